/*
 * Runs the shop's two panels, the coin balance and item purchases. The balance is kept in
 * PlayerPrefs under "Coin" and the item stock in GlobalValue; itemList and the texts are only
 * copies for display, renewed by SetItem and AddCoins. A purchase goes from BuyItem through
 * AddCoins and GlobalValue::SetItem to ShowPurchase, which starts the timers that Update runs down
 * to hide the messages. Other menu classes reach the shop through Instance and pay or earn through
 * AddCoins.
 */
#include "menus/ShopManager.h"

#include "menus/MenuCalls.h"
#include "persist/Counters.h"
#include "persist/GlobalValue.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"

using eng::PlayerPrefs;

// Reads an item from a JSON object. A key left out keeps the value v already has, and an unknown
// key is an error, so a misspelt one is reported. On failure v may already hold the fields read
// before the bad one.
bool eng::FieldCodec<Item>::set(Item& v, const json& j, RefResolver& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected an item {\"name\", \"count\"}, got " + std::string(j.type_name());
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!FieldCodec<std::string>::set(v.name, value, r, err)) return false;
        } else if (key == "count") {
            if (!FieldCodec<int>::set(v.count, value, r, err)) return false;
        } else {
            err = "unknown item key '" + key + "'";
            return false;
        }
    }
    return true;
}

// Methods are found by these texts at run time, as menus::callOn does, so a changed name breaks
// its callers without a compile error.
ENG_REGISTER(ShopManager) {
    t.field("shopMenu", &ShopManager::shopMenu);
    t.field("CoinPanel", &ShopManager::CoinPanel);
    t.field("ItemPanel", &ShopManager::ItemPanel);
    t.field("coinText", &ShopManager::coinText);
    t.field("purchaseText", &ShopManager::purchaseText);
    t.field("spendText", &ShopManager::spendText);
    t.field("itemList", &ShopManager::itemList);
    t.field("showPurchaseTimer", &ShopManager::showPurchaseTimer);
    t.field("showSpendTimer", &ShopManager::showSpendTimer);
    t.field("stockText", &ShopManager::stockText);
    t.method("OpenItemShop", &ShopManager::OpenItemShop);
    t.method("OpenCoinShop", &ShopManager::OpenCoinShop);
    t.method("CancelClick", &ShopManager::CancelClick);
    t.method("BuyItem", &ShopManager::BuyItem);
    t.method("AddCoins", &ShopManager::AddCoins);
    t.method("SetItem", &ShopManager::SetItem);
    t.method("ShowPurchase", &ShopManager::ShowPurchase);
    t.method("RateGame", &ShopManager::RateGame);
}

namespace {

constexpr const char* kItemNames[ShopManager::kItemCount] = {"跑鞋", "磁铁", "护盾", "大鸡腿"};
constexpr const char* kNotEnoughCoins = "金币不足";
constexpr const char* kMapObject = "LevelManager";

void show(const eng::Ref<eng::Text>& t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// A display timer: 0 hides its text; from the start value up to the limit it runs on frame time;
// past the limit it is set back to 0, so the text hides on the next frame.
void tick(float& timer, float limit, const eng::Ref<eng::Text>& text) {
    // The exact comparison works because 0 is assigned, not reached by adding. While the timer
    // rests at 0 the text is hidden again on every frame, so showing it for longer requires
    // starting the timer too.
    if (timer == 0) {
        show(text, false);
    } else if (timer >= ShopManager::kTimerStart && timer <= limit) {
        timer += eng::Time::deltaTime();
    } else {
        // This also catches values below kTimerStart, including negative ones.
        timer = 0;
    }
}

}  // namespace

std::string ShopManager::PurchaseLine(const std::string& name, int count) {
    return "获得 <color=#FF0000FF>" + name + " x1</color>  已拥有: <color=#FF0000FF>" + std::to_string(count) +
           "</color> 个";
}

std::string ShopManager::PriceLine(int p) { return "<color=#FF0000FF>-" + std::to_string(p) + "</color>"; }

void ShopManager::Awake() { instance = this; }

void ShopManager::Start() { SetItem(); }

void ShopManager::OnDestroy() {
    // Another shop may have taken over instance in its own Awake; its pointer must not be cleared.
    if (instance == this) instance = nullptr;
}

void ShopManager::showCoins() {
    if (coinText) coinText->text = std::to_string(PlayerPrefs::GetInt("Coin", 0));
}

void ShopManager::OpenItemShop() {
    eng::HostBridge::instance().openUI("OpenItemShop", true);
    menus::clickSound();
    menus::setActive(shopMenu, true);
    showCoins();
    menus::setActive(CoinPanel, false);
    menus::setActive(ItemPanel, true);
    // Stock can change outside the shop, for instance through a wheel prize, so the counts are
    // renewed at each opening.
    SetItem();
}

void ShopManager::OpenCoinShop() {
    eng::HostBridge::instance().openUI("OpenCoinShop", true);
    menus::clickSound();
    menus::setActive(shopMenu, true);
    showCoins();
    menus::setActive(CoinPanel, true);
    menus::setActive(ItemPanel, false);
}

// Checking for the map object first keeps callOn from logging a warning on the home menu.
void ShopManager::CancelClick() {
    eng::HostBridge::instance().openUI("CancelClick", true);
    menus::clickSound();
    menus::setActive(shopMenu, false);
    // The map shows coins in its own label; the home menu has no map.
    if (world().FindIncludingInactive(kMapObject)) menus::callOn(kMapObject, "LoadCoin");
}

// A negative amount spends coins. The balance is not checked here, so callers must make sure it
// covers the cost.
void ShopManager::AddCoins(int coinAdd) {
    const int c = SaturatingAdd(PlayerPrefs::GetInt("Coin", 0), coinAdd);
    if (coinText) coinText->text = std::to_string(c);
    PlayerPrefs::SetInt("Coin", c);
    // The sound is for gains only: 50 + 300 = 350 plays it, while spending does not. A gain on a
    // negative balance, such as -100 + 300 = 200, stays silent as well.
    if (coinAdd > 0 && c >= coinAdd)
        if (AudioController* a = AudioController::Instance()) a->CoinCollected();
}

void ShopManager::BuyItem(int number) {
    if (number < 1 || number > kItemCount) return;
    const int coins = PlayerPrefs::GetInt("Coin", 0);
    // Item numbers start at 1 but price starts at 0, so item 3 costs price[2]. ShowPurchase below
    // takes the index from 0.
    const int p = price[number - 1];
    // Strictly more coins than the price are needed: 200 coins do not buy a 200-coin item.
    if (p >= coins) {
        if (purchaseText) purchaseText->text = kNotEnoughCoins;
        return;
    }
    AddCoins(-p);
    if (AudioController* a = AudioController::Instance()) a->BulletCollected();
    // The stock must rise before ShowPurchase, whose closing SetItem reads it for the labels.
    GlobalValue::SetItem(number, SaturatingAdd(GlobalValue::Item(number), 1));
    ShowPurchase(number - 1);
}

void ShopManager::ShowPurchase(int item) {
    showPurchaseTimer = kTimerStart;
    if (item >= 0 && item < static_cast<int>(showSpendTimer.size())) showSpendTimer[item] = kTimerStart;
    if (item >= 0 && item < static_cast<int>(itemList.size())) {
        show(purchaseText, true);
        if (item < static_cast<int>(spendText.size())) show(spendText[item], true);
        // The count was set by the last SetItem as stock + 1, which is the stock after this
        // purchase: with 2 owned it holds 3, and 3 is shown. SetItem therefore has to come after
        // this line; run before it, the text would say 4.
        if (purchaseText) purchaseText->text = PurchaseLine(itemList[item].name, itemList[item].count);
        if (item < static_cast<int>(spendText.size()) && spendText[item])
            spendText[item]->text = PriceLine(price[item]);
    }
    SetItem();
}

void ShopManager::SetItem() {
    // Only grows the list, so the loop below can index all kItemCount entries; names and counts
    // that came with the scene are overwritten.
    if (itemList.size() < kItemCount) itemList.resize(kItemCount);
    for (int i = 0; i < kItemCount; ++i) {
        const int stock = GlobalValue::Item(i + 1);
        itemList[i].name = kItemNames[i];
        // One ahead of the stock, ready for the next purchase message; the stock label shows the
        // real number, so a stock of 2 gives count 3 and "x2".
        itemList[i].count = stock + 1;
        if (i < static_cast<int>(stockText.size()) && stockText[i]) stockText[i]->text = "x" + std::to_string(stock);
    }
}

void ShopManager::Update() {
    tick(showPurchaseTimer, kPurchaseSeconds, purchaseText);
    // The lists may differ in length. A timer without a matching text gets an empty reference and
    // still runs out.
    for (size_t i = 0; i < itemList.size() && i < showSpendTimer.size(); ++i)
        tick(showSpendTimer[i], kSpendSeconds, i < spendText.size() ? spendText[i] : eng::Ref<eng::Text>());
}
