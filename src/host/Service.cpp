/*
 * Carries out rewards ordered in the game and applies answers sent by the host. A CallPay or
 * CallVideo method puts an order number in a static field, some only after a rewarded video has
 * ended, and the matching callback switches on it, makes the grant and resets it to kNoOrder.
 * Video callbacks hold a Ref to the service and grant nothing once it is gone. Coins and unlocks
 * go to whichever shop, level data or map the current scene has, and are logged and dropped when
 * there is none. Host texts are parsed strictly before they change anything.
 */
#include "host/Service.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "map/LevelManager.h"
#include "persist/Counters.h"
#include "menus/ShopManager.h"
#include "persist/GameDataController.h"
#include "persist/GlobalValue.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/GameController.h"

ENG_REGISTER(Service) {
    t.method("CallPay2", &Service::CallPay2);
    t.method("CallPay5", &Service::CallPay5);
    t.method("CallPay7", &Service::CallPay7);
    t.method("CallPay8", &Service::CallPay8);
    t.method("CallPay9", &Service::CallPay9);
    t.method("GetPayCallback", &Service::GetPayCallback);
    t.method("CallVideo", &Service::CallVideo);
    t.method("GetVideoCallback", &Service::GetVideoCallback);
    t.method("CallComment", &Service::CallComment);
    t.method("ClickUnlockWorld", &Service::ClickUnlockWorld);
    t.method("OpenInfo", &Service::OpenInfo);
    t.method("CallShowAds", &Service::CallShowAds);
    t.method("CallCheckAgain", &Service::CallCheckAgain);
    t.method("CallInMenu", &Service::CallInMenu);
    t.method("CallInGame", &Service::CallInGame);
    t.method("CallVideoAppeared", &Service::CallVideoAppeared);
    t.method("CallCommentAppeared", &Service::CallCommentAppeared);
    t.method("CallGetNoTest", &Service::CallGetNoTest);
    t.method("CallGetNoTest_BL", &Service::CallGetNoTest_BL);
    t.method("CallShowAdsLevel", &Service::CallShowAdsLevel);
    t.method("GameExit", &Service::GameExit);
    t.method("OpenMoreGame", &Service::OpenMoreGame);
    t.method("GetCmCallback", &Service::GetCmCallback);
    t.method("GetValueOfCommentCallback", &Service::GetValueOfCommentCallback);
    t.method("GetScaleCallback", &Service::GetScaleCallback);
    t.method("GetValueOfVideoCallback", &Service::GetValueOfVideoCallback);
    t.method("GetPercentCallback", &Service::GetPercentCallback);
    t.method("GetShowAdsLevel", &Service::GetShowAdsLevel);
}

namespace {

constexpr int kOrderVideoCoins = 2;
constexpr int kOrderLevelUnlock = 5;
constexpr int kOrderSmallGift = 7;
constexpr int kOrderLargeGift = 8;
constexpr int kOrderWorldUnlock = 9;
constexpr int kSmallGiftItems = 3;
constexpr int kLargeGiftItems = 10;
// Order numbers of the video dispatch, matched against order_num1 and separate from the order_num
// values above.
constexpr int kVideoOrderCoins = 1;
constexpr int kVideoOrderContinue = 2;

std::string trimmed(const std::string& s) {
    // The character is taken as unsigned char because std::isspace is undefined for negative
    // values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For blank text b is the end and e the beginning, so the test yields an empty string instead
    // of a reversed range.
    return b < e ? std::string(b, e) : std::string();
}

// Accepts a whole decimal int only: " +42 " gives 42, while "12px", blank text and values beyond
// int give nullopt.
std::optional<int> parseInt(const std::string& text) {
    const std::string s = trimmed(text);
    int v = 0;
    const char* first = s.data();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
    if (!s.empty() && s[0] == '+') ++first;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Case and outer blanks are ignored, so " True " is true; "1" or "yes" gives nullopt rather than
// false.
std::optional<bool> parseBool(const std::string& text) {
    std::string s = trimmed(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

// Adds to each of the items 1 to 4, so a small gift of 3 hands out 12 in all.
void addGiftItems(int each) {
    for (int n = 1; n <= 4; ++n) GlobalValue::SetItem(n, SaturatingAdd(GlobalValue::Item(n), each));
}

constexpr int kVideoCoins = 1500;
constexpr int kVideoOrderCoinsAmount = 500;
constexpr int kRatingCoins = 5000;

// Coin grants go through the scene's shop, which also refreshes its label. A level has no shop:
// there the level's coin counter takes them, so a video watched from a level's menu still pays
// and the HUD stays in step with the store.
void addCoins(int n) {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->AddCoins(n);
        return;
    }
    if (GameDataController* data = GameDataController::instance) {
        data->coin = SaturatingAdd(data->coin, n);
        data->UpdateData();
        if (AudioController* a = AudioController::Instance()) a->CoinCollected();
        return;
    }
    eng::log::warn("host service: no shop or level here to take ", n, " coins");
}

void grantWithoutReceiver(const char* what) { eng::log::warn("host service: no receiver here for the ", what, " grant"); }

// The unlock grants act on the map of the current scene.
void unlockOnMap(const char* what) {
    if (LevelManager* map = LevelManager::Find()) map->UnlockWorld();
    else grantWithoutReceiver(what);
}

// Serves as the count when none is stored and as the value restored after an unlock.
constexpr int kWorldLockVideos = 3;

}  // namespace

Service* Service::Find() {
    eng::Object* o = eng::World::current().Find(kObjectName);
    return o ? o->GetComponent<Service>() : nullptr;
}

void Service::Awake() { GlobalValue::ReadLastChoujiangTime(); }

void Service::CallPay2(int) {
    eng::Ref<Service> self(this);
    eng::HostBridge::instance().requestVideo("AdGetCoin", [self]() {
        if (!self) return;
        // Set only when the video has ended, so an order placed meanwhile cannot replace it before
        // the grant.
        order_num = kOrderVideoCoins;
        self->GetPayCallback();
    });
}

void Service::CallPay5(int) {
    order_num = kOrderLevelUnlock;
    GetPayCallback();
}

void Service::CallPay7(int) {
    order_num = kOrderSmallGift;
    GetPayCallback();
}

void Service::CallPay8(int) {
    order_num = kOrderLargeGift;
    GetPayCallback();
}

void Service::CallPay9(int) {
    order_num = kOrderWorldUnlock;
    GetPayCallback();
}

// Grants by order_num and then clears it, so a second call without a new order falls to default
// and grants nothing.
void Service::GetPayCallback() {
    switch (order_num) {
        case kOrderVideoCoins: addCoins(kVideoCoins); break;
        case kOrderLevelUnlock: unlockOnMap("level unlock"); break;
        case kOrderSmallGift: addGiftItems(kSmallGiftItems); break;
        case kOrderLargeGift: addGiftItems(kLargeGiftItems); break;
        case kOrderWorldUnlock: unlockOnMap("world unlock"); break;
        default: break;
    }
    order_num = kNoOrder;
}

void Service::CallVideo(int num) {
    eng::Ref<Service> self(this);
    eng::HostBridge::instance().requestVideo("CallVideo", [self, num]() {
        // The grant belongs to the scene that asked; a video finished after it closed grants nothing.
        if (!self) return;
        // The number travels in the capture until now, so two open requests do not overwrite each
        // other's order.
        order_num1 = num;
        self->GetVideoCallback();
    });
}

void Service::GetVideoCallback() {
    switch (order_num1) {
        case kVideoOrderCoins: addCoins(kVideoOrderCoinsAmount); break;
        case kVideoOrderContinue:
            // The continue order respawns the player; with no level running it is only logged, and
            // the order is still cleared.
            if (GameController::instance) {
                GameController::instance->RespawnPlayer();
            } else {
                eng::log::warn("host service: continue video finished outside a level");
            }
            break;
        default: break;
    }
    order_num1 = kNoOrder;
}

void Service::CallComment(int) {}

void Service::ClickUnlockWorld() {
    LevelManager* map = LevelManager::Find();
    if (!map) {
        eng::log::warn("host service: ClickUnlockWorld outside the map");
        return;
    }
    eng::Ref<Service> self(this);
    // A level lock costs a single video, whose end goes straight to the unlock order.
    if (map->LevelLock && map->LevelLock->activeSelf()) {
        eng::HostBridge::instance().requestVideo("LevelLock", [self]() {
            if (self) self->CallPay5(0);
        });
    }
    if (map->WorldLock && map->WorldLock->activeSelf()) {
        // The map is held by its own Ref because it can close while the video is running.
        eng::Ref<LevelManager> asked(map);
        eng::HostBridge::instance().requestVideo("WorldLock", [self, asked]() {
            // A video that ends after its map has closed counts for nothing: the counter stays, so
            // no watched video is lost by resetting it with no map to unlock.
            if (!self || !asked) {
                eng::log::warn("host service: world-lock video finished after the map closed");
                return;
            }
            // With nothing stored the first video leaves 2, the second 1 and the third 0, which
            // places the unlock order and puts 3 back for the next lock.
            const int left = eng::PlayerPrefs::GetInt("WorldLock", kWorldLockVideos) - 1;
            eng::PlayerPrefs::SetInt("WorldLock", left);
            if (asked->PriceText) asked->PriceText->text = LevelManager::VideosToWatchText(left);
            if (left <= 0) {
                self->CallPay9(0);
                eng::PlayerPrefs::SetInt("WorldLock", kWorldLockVideos);
            }
        });
    }
}

void Service::OpenInfo() {
    // Stops at the first canvas with a match, so at most one panel opens per call.
    for (eng::Canvas* canvas : world().FindObjectsOfType<eng::Canvas>(true)) {
        if (eng::Object* info = canvas->gameObject().Find("Information")) {
            info->SetActive(true);
            return;
        }
    }
}

void Service::GetCmCallback(std::string str) {
    const std::optional<bool> value = parseBool(str);
    if (!value) {
        eng::log::error("host service: GetCmCallback expects true or false, got '", str, "'");
        return;
    }
    // False leaves the rating order pending; true clears it after any payment, so a repeated true
    // pays once.
    if (!*value) return;
    if (order_num2 == 1) addCoins(kRatingCoins);
    order_num2 = kNoOrder;
}

void Service::GetValueOfCommentCallback(std::string str) {
    const std::optional<int> value = parseInt(str);
    if (!value) {
        eng::log::error("host service: GetValueOfCommentCallback expects a decimal number, got '", str, "'");
        return;
    }
    GlobalValue::SetCommentAppear(*value);
}

void Service::GetScaleCallback(std::string str) {
    const std::optional<int> value = parseInt(str);
    if (!value) {
        eng::log::error("host service: GetScaleCallback expects a decimal number, got '", str, "'");
        return;
    }
    // Only 1 sets the flag; any other number clears it, and unreadable text leaves it as it was.
    GlobalValue::SetGetNoTest(*value == 1);
}
