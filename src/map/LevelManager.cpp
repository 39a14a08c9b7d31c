/*
 * Runs the level map from stored preferences: Start looks up the canvas parts, shows the stored
 * world and fills its buttons, and Update refreshes coins, side buttons and the level under the
 * character. A click on an open level picks a target waypoint, the character walks there, and the
 * end of the walk opens the play menu and sets levelLoad, which LoadLevels turns into a scene
 * name. The "World" preference is the shared state: updateButton writes it, and the placement,
 * lock and menu steps read it back. Unlocking writes preferences first, then refreshes records and
 * panels from them.
 */
#include "map/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "map/LevelButton.h"
#include "persist/GlobalValue.h"
#include "persist/LevelNumbers.h"
#include "persist/PlayerPrefsExtend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/path/WaypointMover.h"
#include "platform/path/WaypointPath.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/PopIn.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "play/LoadingScreen.h"

using eng::PlayerPrefs;

namespace eng {

// The keys written here are the ones set accepts; a name changed in one must change in the other,
// because set refuses unknown keys.
json FieldCodec<Level>::get(const Level& v) {
    return json{{"levelText", v.levelText}, {"unlock", v.unlock}, {"isInteracthable", v.isInteracthable}};
}

// Reads into a fresh record and assigns it to v only after all keys have passed, so a failed read
// leaves v as it was. Keys absent from the object take the defaults of Level, not v's earlier
// values: an object with only levelText "7" yields unlock 0 and isInteracthable false.
bool FieldCodec<Level>::set(Level& v, const json& j, RefResolver& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected a level record {levelText, unlock, isInteracthable}, got " + std::string(j.type_name());
        return false;
    }
    Level out;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "levelText") ok = FieldCodec<std::string>::set(out.levelText, value, r, err);
        else if (key == "unlock") ok = FieldCodec<int>::set(out.unlock, value, r, err);
        else if (key == "isInteracthable") ok = FieldCodec<bool>::set(out.isInteracthable, value, r, err);
        else {
            err = "a level record has no field '" + key + "'";
            return false;
        }
        if (!ok) {
            // Puts the key before the codec's own message, so the error tells which field failed.
            err = key + ": " + err;
            return false;
        }
    }
    v = out;
    return true;
}

}  // namespace eng

// Binds members to strings, which do not follow when a member is renamed. The steps after a click,
// such as MoveToSelectedLevel and PrepareGame, are not listed; LevelClick and playBoss lead to
// them in code.
ENG_REGISTER(LevelManager) {
    t.field("Path", &LevelManager::Path);
    t.field("totalStar", &LevelManager::totalStar);
    t.field("levelName", &LevelManager::levelName);
    t.field("levelWorld", &LevelManager::levelWorld);
    t.field("coinText", &LevelManager::coinText);
    t.field("World", &LevelManager::World);
    t.field("levelList", &LevelManager::levelList);
    t.field("buttonLevelList", &LevelManager::buttonLevelList);
    t.field("star1", &LevelManager::star1);
    t.field("star2", &LevelManager::star2);
    t.field("star3", &LevelManager::star3);
    t.field("starBackground", &LevelManager::starBackground);
    t.field("boxPrice", &LevelManager::boxPrice);
    t.field("boxPriceUnlock", &LevelManager::boxPriceUnlock);
    t.field("playMenu", &LevelManager::playMenu);
    t.field("nextButton", &LevelManager::nextButton);
    t.field("previousButton", &LevelManager::previousButton);
    t.field("boxImage", &LevelManager::boxImage);
    t.field("boxImageUnlocked", &LevelManager::boxImageUnlocked);
    t.field("listWorldObjs", &LevelManager::listWorldObjs);
    t.field("LevelLock", &LevelManager::LevelLock);
    t.field("WorldLock", &LevelManager::WorldLock);
    t.field("MenuButtonVideo", &LevelManager::MenuButtonVideo);
    t.field("MenuButtonComment", &LevelManager::MenuButtonComment);
    t.field("Unlock", &LevelManager::Unlock);
    t.field("DescripteText", &LevelManager::DescripteText);
    t.field("PriceText", &LevelManager::PriceText);
    t.field("levelLoad", &LevelManager::levelLoad);
    t.field("world", &LevelManager::world);
    t.field("listWorld", &LevelManager::listWorld);
    t.field("worldLevelNum", &LevelManager::worldLevelNum);
    t.field("originLevel", &LevelManager::originLevel);
    t.field("targetLevel", &LevelManager::targetLevel);
    t.field("anim", &LevelManager::anim);
    t.field("character", &LevelManager::character);
    t.field("curPointLevel", &LevelManager::curPointLevel);
    t.field("clearedLevel", &LevelManager::clearedLevel);
    t.method("LevelClick", &LevelManager::LevelClick);
    t.method("CancelLoadLevel", &LevelManager::CancelLoadLevel);
    t.method("LoadLevels", &LevelManager::LoadLevels);
    t.method("BackHome", &LevelManager::BackHome);
    t.method("LoadCoin", &LevelManager::LoadCoin);
    t.method("FillList", &LevelManager::FillList);
    t.method("updateButton", &LevelManager::updateButton);
    t.method("ConfirmNeedStayLevel", &LevelManager::ConfirmNeedStayLevel);
    t.method("ClickToffo", &LevelManager::ClickToffo);
    t.method("CheckButtonsAppeared", &LevelManager::CheckButtonsAppeared);
    t.method("SaveLevel", &LevelManager::SaveLevel);
    t.method("previousWorld", &LevelManager::previousWorld);
    t.method("nextWorld", &LevelManager::nextWorld);
    t.method("CheckWorldLock", &LevelManager::CheckWorldLock);
    t.method("ExitLevelLock", &LevelManager::ExitLevelLock);
    t.method("OpenUnlock", &LevelManager::OpenUnlock);
    t.method("ExitUnlock", &LevelManager::ExitUnlock);
    t.method("NotUnlockWorld", &LevelManager::NotUnlockWorld);
    t.method("UnlockWorld", &LevelManager::UnlockWorld);
    t.method("PlayBoss1", &LevelManager::PlayBoss1);
    t.method("PlayBoss2", &LevelManager::PlayBoss2);
    t.method("PlayBoss3", &LevelManager::PlayBoss3);
}

namespace {

constexpr const char* kMapScene = "LevelManager";
constexpr const char* kHomeScene = "Home";
constexpr int kStartBullets = 3;
constexpr int kWorldLockVideos = 3;
// Slots of TheRecordNumber that open worlds 2 and 3. CheckWorldLock writes the same slots as 3 +
// W, so 3 + 2 = 5 and 3 + 3 = 6 must keep matching these constants.
constexpr int kWorld2FlagSlot = 5;
constexpr int kWorld3FlagSlot = 6;
// X position the character is moved to while the world lock panel is up.
constexpr float kParkedX = -500.0f;
// Growth per frame of the pop-in: five frames of 0.05 make 0.25 per axis.
constexpr float kPopStepScale = 0.05f;
// Waypoints are placed exactly; this only absorbs float noise of the canvas layout.
constexpr float kSamePointTolerance = 1e-3f;

void setActive(const eng::Ref<eng::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

bool isUp(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

// The 45 is fifteen levels of three stars each. The total is read from "TotalStars1",
// "TotalStars2" and so on, not summed here.
std::string starTotalText(int W) {
    return std::to_string(PlayerPrefs::GetInt("TotalStars" + std::to_string(W), 0)) + "/45";
}

// Gives 0 for unreadable or negative text, after a warning, so callers can take 0 as no level:
// LevelClick refuses numbers below 1.
int parseDecimal(const std::string& s, const char* what) {
    const std::optional<int> n = LevelNumbers::FromLevelLoad(s);
    if (!n || *n < 0) {
        eng::log::warn("LevelManager: ", what, " '", s, "' is not a level number");
        return 0;
    }
    return *n;
}

// Moves an element of the canvas to a world point; laid out first, so the move is one the layout keeps.
void placeAt(const eng::Ref<eng::Object>& o, const eng::Vector3& at) {
    if (!o) return;
    if (auto* rt = o->GetComponent<eng::RectTransform>()) rt->worldPosition();
    // Only x and y come from the target; the element keeps its own z.
    const eng::Vector3 was = o->transform().position();
    o->transform().setPosition({at.x, at.y, was.z});
}

// Grows the list to kRecordSlots with zeros and never shrinks it. It runs before the flag slots
// are indexed, since a shorter list would be read past its end.
void ensureRecordNumber() {
    if (GlobalValue::TheRecordNumber.size() < static_cast<size_t>(GlobalValue::kRecordSlots))
        GlobalValue::TheRecordNumber.resize(GlobalValue::kRecordSlots, 0);
}

}  // namespace

LevelManager* LevelManager::Find() {
    eng::Object* o = eng::World::current().Find(kObjectName);
    return o ? o->GetComponent<LevelManager>() : nullptr;
}

std::string LevelManager::VideosToWatchText(int videos) { return "需要看" + std::to_string(videos) + "个广告"; }

// Finds the canvas even while it is inactive. A missing canvas or path gives nullptr, which leaves
// the panel references empty, and setActive then skips them.
eng::Object* LevelManager::canvasChild(const std::string& path) const {
    eng::Object* canvas = eng::Component::world().FindIncludingInactive("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
}

// The references come first, because updateButton already works with the path, the character and
// the lock panels. "Level1" is stored before FillList so that the first level is open even when
// nothing was saved yet, and the bullet count goes back to 3 each time the map starts.
void LevelManager::Start() {
    GlobalValue::TheRecordNumber = PlayerPrefsExtend::GetIntArray(GlobalValue::kRecordKey, 0, GlobalValue::kRecordSlots);
    ensureRecordNumber();

    if (eng::Object* p = canvasChild("Path")) Path.reset(p->GetComponent<eng::WaypointPath>());
    LevelLock.reset(canvasChild("LevelLock"));
    WorldLock.reset(canvasChild("WorldLock"));
    Unlock.reset(canvasChild("Unlock"));
    character.reset(canvasChild("Character"));
    MenuButtonVideo.reset(canvasChild("Buttons/VideoButton"));
    MenuButtonComment.reset(canvasChild("Buttons/RateButton"));
    backButton_.reset(canvasChild("Back Button"));
    buttons_.reset(canvasChild("Buttons"));
    levelLockClose_.reset(canvasChild("LevelLock/close"));
    if (!Path) eng::log::error("LevelManager: the map has no \"Canvas/Path\" with a WaypointPath");
    if (!character) eng::log::error("LevelManager: the map has no \"Canvas/Character\"");
    loadingScreen_.reset(eng::Component::world().FindObjectOfType<LoadingScreen>(true));

    PlayerPrefs::SetInt("Level1", 1);
    PlayerPrefs::SetInt("Bullet", kStartBullets);
    world = PlayerPrefs::GetInt("World", 1);
    updateButton(world);
    showTotalStars(world);
    FillList();
    if (eng::Object* a = eng::Component::world().Find("AudioController"))
        if (auto* audio = a->GetComponent<AudioController>()) audio->MusicPlay(AudioController::kMapMusic);
    setRun(true);
    CheckButtonsAppeared();
}

// Drops only the listener ids; the click actions test their own reference to the map before they
// call it.
void LevelManager::OnDestroy() { clickListeners_.clear(); }

// Coins and side buttons are polled each frame, so a change made elsewhere shows up without a
// notification.
void LevelManager::Update() {
    CheckToffoLevel();
    LoadCoin();
    CheckButtonsAppeared();
}

void LevelManager::clickSound() {
    if (AudioController* a = AudioController::Instance()) a->ButtonClick();
}

void LevelManager::setRun(bool run) {
    if (anim) anim->SetBool("run", run);
}

void LevelManager::showTotalStars(int W) {
    if (totalStar) totalStar->text = starTotalText(W);
}

eng::Transform* LevelManager::waypoint(int index) const { return Path ? Path->point(index) : nullptr; }

// Walks from originLevel to targetLevel and hands finished to the mover. If the character, its
// mover or a waypoint is missing, it returns false and finished is dropped uncalled, so the play
// menu does not open.
bool LevelManager::walk(std::function<void()> finished) {
    eng::WaypointMover* mover = character ? character->GetComponent<eng::WaypointMover>() : nullptr;
    if (!mover || !originLevel || !targetLevel) {
        eng::log::warn("LevelManager: no walk: the character, its mover or a waypoint is missing");
        return false;
    }
    return mover->Walk(&originLevel->transform(), &targetLevel->transform(), std::move(finished));
}

// ---- level selection ----

void LevelManager::LevelClick(std::string level) {
    clickSound();
    const int W = PlayerPrefs::GetInt("World", 1);
    const int n = parseDecimal(level, "level button");
    if (n < 1 || n > static_cast<int>(levelList.size())) {
        eng::log::warn("LevelManager: no level record for '", level, "'");
        return;
    }
    // Level numbers run on through the worlds, while the path has one more waypoint for each
    // earlier world, hence the extra W - 1: level 3 in world 1 is index 2, level 16 in world 2 is
    // index 16 and not 15. The target is picked before the lock test, so a click on a locked level
    // changes targetLevel too.
    if (W >= 1 && W <= LevelNumbers::kWorldCount)
        if (eng::Transform* t = waypoint(n - 1 + (W - 1))) targetLevel.reset(&t->gameObject());
    if (levelList[static_cast<size_t>(n - 1)].unlock == 1) {
        MoveToSelectedLevel(level);
    } else {
        eng::HostBridge::instance().openUI("LevelLock", true);
        setActive(LevelLock, true);
    }
}

// The walk ends after this call has returned, and the map may be gone by then, so the callback
// holds a Ref and tests it. The level text is captured by value.
void LevelManager::MoveToSelectedLevel(std::string level) {
    setRun(true);
    eng::Ref<LevelManager> self(this);
    walk([self, level]() {
        if (self) self->PrepareGame(level);
    });
}

// Runs at the end of the walk: stops the run animation, then fills and opens the play menu.
void LevelManager::PrepareGame(std::string level) {
    setRun(false);
    eng::HostBridge::instance().openUI("PrepareGame", true);
    setActive(playMenu, true);
    const int n = parseDecimal(level, "level");
    // Slot 0 of listWorld is the blank one, so the world number is the index itself; the clamp
    // keeps a stored world beyond the list inside it. Level 18 of world 2 gets that world's title
    // followed by "-3".
    if (levelName)
        levelName->text = listWorld[static_cast<size_t>(std::clamp(PlayerPrefs::GetInt("World", 1), 0,
                                                                   static_cast<int>(listWorld.size()) - 1))] +
                          "-" + std::to_string(LevelNumbers::NumberInWorld(n));
    if (playMenu) StartCoroutine(ScaleObject(playMenu.get()));
    const int s = PlayerPrefs::GetInt("StarLevel" + level, 0);
    setActive(starBackground, true);
    // Star marks are only switched on here. CancelLoadLevel hides them again; without that, a
    // one-star level opened after a three-star one would still show three. A value outside 1 to 3
    // lights none.
    if (s == 3) {
        setActive(star1, true);
        setActive(star2, true);
        setActive(star3, true);
    } else if (s == 2) {
        setActive(star1, true);
        setActive(star2, true);
    } else if (s == 1) {
        setActive(star1, true);
    }
    levelLoad = level;
}

// Undoes PrepareGame and PrepareBoss alike: it hides the stars and the chest pictures, whichever
// were up, and ConfirmNeedStayLevel moves the character back from the walk's target to its stand
// point.
void LevelManager::CancelLoadLevel() {
    eng::HostBridge::instance().openUI("CancelLoadLevel", true);
    clickSound();
    for (const auto* o : {&starBackground, &star1, &star2, &star3, &boxPrice, &boxPriceUnlock}) setActive(*o, false);
    ConfirmNeedStayLevel();
    setActive(playMenu, false);
    setRun(true);
}

void LevelManager::LoadLevels() {
    // Levels and bosses both arrive through levelLoad: its text completes the scene name, and the
    // number parsed from it goes into "CurrentLevel".
    const std::optional<int> current = LevelNumbers::FromLevelLoad(levelLoad);
    if (!current) {
        eng::log::warn("LevelManager: nothing to play ('", levelLoad, "')");
        return;
    }
    // Asked for first: a scene that cannot load leaves the play menu and "CurrentLevel" as they were.
    if (!loadingScreen_) loadingScreen_.reset(eng::Component::world().FindObjectOfType<LoadingScreen>(true));
    if (!loadingScreen_ || !loadingScreen_->LoadLevel("Level" + levelLoad)) return;
    eng::HostBridge::instance().openUI("LoadLevels", true);
    clickSound();
    PlayerPrefs::SetInt("CurrentLevel", *current);
}

void LevelManager::BackHome() {
    // The lookup in Start may have found no loading screen, so it is repeated here. The host hears
    // of the change only once the home scene has been accepted for loading.
    if (!loadingScreen_) loadingScreen_.reset(eng::Component::world().FindObjectOfType<LoadingScreen>(true));
    if (!loadingScreen_ || !loadingScreen_->LoadLevel(kHomeScene)) return;
    eng::HostBridge::instance().openUI("BackHome", true);
}

void LevelManager::LoadCoin() {
    if (coinText) coinText->text = std::to_string(PlayerPrefs::GetInt("Coin", 0));
}

// Carries the stored state into the records and the buttons, and can be run again after a change,
// as UnlockWorld does. Buttons and records are paired by position, so the loop ends with the
// shorter list, and an entry without a LevelButton is skipped.
void LevelManager::FillList() {
    for (int j = 1; j <= kBossCount; ++j) {
        const bool beaten = PlayerPrefs::GetInt("Boss" + std::to_string(j), 0) == 1;
        const size_t k = static_cast<size_t>(j - 1);
        if (k < boxImageUnlocked.size()) setActive(boxImageUnlocked[k], beaten);
        if (k < boxImage.size()) setActive(boxImage[k], !beaten);
    }
    // An id of 0 means that no click action has been added yet; new entries start with it.
    clickListeners_.resize(buttonLevelList.size(), 0);
    for (size_t i = 0; i < buttonLevelList.size() && i < levelList.size(); ++i) {
        Level& r = levelList[i];
        eng::Object* o = buttonLevelList[i].get();
        LevelButton* b = o ? o->GetComponent<LevelButton>() : nullptr;
        if (!b) continue;
        const int n = parseDecimal(r.levelText, "level record");
        if (b->levelText) b->levelText->text = std::to_string(LevelNumbers::NumberInWorld(n));
        const bool open = PlayerPrefs::GetInt("Level" + r.levelText, 0) == 1;
        setActive(b->levelLock, !open);
        setActive(b->levelUnlocked, open);
        // The preference only raises unlock and never clears it. LevelClick and playBoss test this
        // flag, not the preference, so a level newly opened in the preferences stays closed to
        // clicks until this has run.
        if (open) r.unlock = 1;
        b->unLock = r.unlock;
        r.isInteracthable = true;
        eng::Button* button = o->GetComponent<eng::Button>();
        if (button) button->interactable = r.isInteracthable;
        setActive(b->levelUnLock, b->unLock == 1);
        if (button) {
            // One click action per button, however often the list is refreshed.
            if (clickListeners_[i]) button->removeListener(clickListeners_[i]);
            eng::Ref<LevelManager> self(this);
            // A copy for the click action, because r refers into levelList and the action outlives
            // this pass of the loop.
            const std::string text = r.levelText;
            clickListeners_[i] = button->addOnClick([self, text]() {
                if (self) self->LevelClick(text);
            });
        }
        const int s = PlayerPrefs::GetInt("StarLevel" + r.levelText, 0);
        setActive(b->star1, s > 0);
        setActive(b->star2, s > 1);
        setActive(b->star3, s > 2);
    }
}

// Shows world W and stores it. The store must come before ConfirmNeedStayLevel and CheckWorldLock,
// since both read "World" from the preferences and take no argument. ExitLevelLock closes a level
// lock panel still up from the world shown before.
void LevelManager::updateButton(int W) {
    setActive(previousButton, W != 1);
    setActive(nextButton, W != LevelNumbers::kWorldCount);
    if (levelWorld && W >= 0 && W < static_cast<int>(listWorld.size())) levelWorld->text = listWorld[static_cast<size_t>(W)];
    // Entries count from 0 and worlds from 1: for world 2 entry 1 is active and the others are
    // off.
    for (size_t i = 0; i < listWorldObjs.size(); ++i) setActive(listWorldObjs[i], static_cast<int>(i) + 1 == W);
    showTotalStars(W);
    PlayerPrefs::SetInt("World", W);
    const int a = PlayerPrefs::GetInt("World", 1);
    if (a < static_cast<int>(World.size()))
        if (eng::Object* shown = canvasChild("World" + std::to_string(a))) shown->transform().setLocalPosition({0, 0, 0});
    ConfirmNeedStayLevel();
    CheckWorldLock();
    ExitLevelLock();
}

// Picks the waypoint the character stands on, makes it the origin of the next walk and moves the
// character and the focus there. While the world lock is up, the character is parked and the
// origin stays as it was.
void LevelManager::ConfirmNeedStayLevel() {
    if (isUp(WorldLock)) {
        placeAt(character, {kParkedX, 0, 0});
        return;
    }
    const int b = PlayerPrefs::GetInt("World", 1);
    if (b >= 1 && b <= static_cast<int>(World.size())) {
        const int base = LevelNumbers::kWaypointsPerWorld * (b - 1);
        // Preset to the world's last level, which holds if all its levels have stars. Otherwise
        // the character stands one level before the first one without a star: in world 1 with
        // stars on levels 1 to 3, k stops at 3 and stand becomes waypoint 2, the place of level 3.
        // With k at 0 it stays on base, as k - 1 would leave the world.
        int stand = base + LevelNumbers::kLevelsPerWorld - 1;
        for (int k = 0; k < LevelNumbers::kLevelsPerWorld; ++k) {
            const int level = LevelNumbers::FirstLevelOf(b) + k;
            if (PlayerPrefs::GetInt("StarLevel" + std::to_string(level), 0) == 0) {
                stand = k == 0 ? base : base + k - 1;
                break;
            }
        }
        worldLevelNum = stand;
    }
    eng::Transform* t = waypoint(worldLevelNum);
    if (!t) return;
    originLevel.reset(&t->gameObject());
    placeAt(character, Path->position(worldLevelNum));
    focusStandPoint();
}

void LevelManager::focusStandPoint() {
    // Keyboard and pad start on the level the character stands on.
    eng::Object* canvas = eng::Component::world().FindIncludingInactive("Canvas");
    auto* scope = canvas ? canvas->GetComponent<eng::FocusScope>() : nullptr;
    // A negative level turns into a huge size_t and fails the upper bound below, so it needs no
    // test of its own. Level 1 is entry 0.
    const size_t level = static_cast<size_t>(LevelNumbers::LevelAtWaypoint(worldLevelNum));
    if (!scope || level < 1 || level > buttonLevelList.size()) return;
    scope->firstSelected = buttonLevelList[level - 1];
    eng::Component::world().system<eng::UiSystem>().focus().moveTo(*scope, buttonLevelList[level - 1].get());
}

// Finds the level at the walk's origin by comparing positions and keeps it in curPointLevel for
// ClickToffo. The loop goes on after a hit, so among waypoints lying on the same point the last
// accepted one wins.
void LevelManager::CheckToffoLevel() {
    if (!Path || !originLevel) return;
    const int origin = Path->indexOf(&originLevel->transform());
    const eng::Vector3 at = origin >= 0 ? Path->position(origin) : originLevel->transform().position();
    for (int i = 0, n = Path->count(); i < n; ++i) {
        const eng::Vector3 p = Path->position(i);
        if (std::fabs(p.x - at.x) > kSamePointTolerance || std::fabs(p.y - at.y) > kSamePointTolerance) continue;
        const int k = i + 1;
        if (k / LevelNumbers::kWaypointsPerWorld < static_cast<int>(World.size())) curPointLevel = LevelNumbers::LevelAtWaypoint(i);
    }
}

// Works like a click on the button of the level under the character, with the same lock test. A
// curPointLevel of 0 ends in LevelClick's warning.
void LevelManager::ClickToffo() { LevelClick(std::to_string(curPointLevel)); }

// Each button needs its own switch at 1, and both need the cleared count to have reached the same
// threshold.
void LevelManager::CheckButtonsAppeared() {
    clearedLevel = GameController::ClearedLevelCount(clearedLevel);
    const int showAds = GlobalValue::GetShowAdsLevel();
    setActive(MenuButtonVideo, GlobalValue::VideoAppear() == 1 && clearedLevel >= showAds);
    setActive(MenuButtonComment, GlobalValue::CommentAppear() == 1 && clearedLevel >= showAds);
}

// Writes the records' flags as they are, zeros included, so a record still at 0 overwrites a
// stored 1. FillList has to have read the preferences after their last change.
void LevelManager::SaveLevel() {
    for (const Level& r : levelList) PlayerPrefs::SetInt("Level" + r.levelText, r.unlock);
}

eng::Routine LevelManager::ScaleObject(eng::Object* obj) { return PopIn(obj, kPopStepScale); }

// ---- world arrows, locks and unlocking ----

void LevelManager::previousWorld() {
    if (world <= 1) return;
    world -= 1;
    updateButton(world);
}

void LevelManager::nextWorld() {
    // Same as world >= kWorldCount: the last world is the end, and the arrows do not wrap around.
    if (world > LevelNumbers::kWorldCount - 1) return;
    world += 1;
    updateButton(world);
}

void LevelManager::CheckWorldLock() {
    const int W = PlayerPrefs::GetInt("World", 1);
    // The last level of the previous world counts as completed once it has a star: a win without
    // stars opens the next world's first level but leaves the world lock in place.
    const bool firstOpen = PlayerPrefs::GetInt("Level" + std::to_string(LevelNumbers::FirstLevelOf(W)), 0) == 1;
    const bool previousDone =
        PlayerPrefs::GetInt("StarLevel" + std::to_string(LevelNumbers::LastLevelOf(W - 1)), 0) >= 1;
    // The flag is saved before the panel is set below, so a world earned just now shows as open in
    // this same call. It is not cleared here, so later calls find the world open too.
    const int slot = 3 + W;
    if (firstOpen && previousDone && slot >= 0 && slot < GlobalValue::kRecordSlots) {
        ensureRecordNumber();
        GlobalValue::TheRecordNumber[static_cast<size_t>(slot)] = 1;
        GlobalValue::SaveRecordNumber();
    }
    // The flags above are updated in whatever scene is active; the panel is touched only on the
    // map.
    if (eng::Engine::instance().scenes().activeSceneName() != kMapScene) return;
    ensureRecordNumber();
    if (W == 1) setActive(WorldLock, false);
    else if (W == 2) setActive(WorldLock, GlobalValue::TheRecordNumber[kWorld2FlagSlot] == 0);
    else if (W == 3) setActive(WorldLock, GlobalValue::TheRecordNumber[kWorld3FlagSlot] == 0);
}

void LevelManager::ExitLevelLock() {
    if (!isUp(LevelLock)) return;
    eng::HostBridge::instance().openUI("LevelLock", true);
    setActive(LevelLock, false);
}

// Hides the back button, the side buttons and the level lock's close button while the offer is up;
// ExitUnlock brings them back. The texts follow the lock panel beneath: one video for a level
// lock, and for a world lock the number stored under "WorldLock", or 3 if none is stored.
void LevelManager::OpenUnlock() {
    setActive(backButton_, false);
    setActive(buttons_, false);
    if (isUp(levelLockClose_)) setActive(levelLockClose_, false);
    setActive(Unlock, true);
    eng::HostBridge::instance().openUI("Unlock", true);
    if (isUp(LevelLock)) {
        if (DescripteText) DescripteText->text = "是否解锁当前地图？";
        if (PriceText) PriceText->text = VideosToWatchText(1);
    } else if (isUp(WorldLock)) {
        if (DescripteText) DescripteText->text = "是否解锁全部地图？";
        if (PriceText) PriceText->text = VideosToWatchText(PlayerPrefs::GetInt("WorldLock", kWorldLockVideos));
    }
}

void LevelManager::ExitUnlock() {
    eng::HostBridge::instance().openUI("Unlock", false);
    setActive(Unlock, false);
    setActive(backButton_, true);
    setActive(buttons_, true);
    if (levelLockClose_ && !levelLockClose_->activeSelf()) setActive(levelLockClose_, true);
}

// Closes the offer together with the level lock behind it. The world lock panel is left to
// CheckWorldLock.
void LevelManager::NotUnlockWorld() {
    ExitUnlock();
    if (isUp(LevelLock)) setActive(LevelLock, false);
}

// The lock panel that is up decides how much opens: the world lock opens all levels of levelList,
// the boss entry of each world and both world flags; the level lock opens just the levels and the
// boss entry of the shown world.
void LevelManager::UnlockWorld() {
    if (isUp(WorldLock)) {
        for (size_t i = 1; i <= levelList.size(); ++i) PlayerPrefs::SetInt("Level" + std::to_string(i), 1);
        for (size_t j = 1; j <= World.size(); ++j) PlayerPrefs::SetInt("LevelBoss" + std::to_string(j), 1);
        ensureRecordNumber();
        GlobalValue::TheRecordNumber[kWorld2FlagSlot] = 1;
        GlobalValue::TheRecordNumber[kWorld3FlagSlot] = 1;
        GlobalValue::SaveRecordNumber();
    } else if (isUp(LevelLock)) {
        const int W = PlayerPrefs::GetInt("World", 1);
        for (int i = 0; i < LevelNumbers::kLevelsPerWorld; ++i)
            PlayerPrefs::SetInt("Level" + std::to_string(LevelNumbers::FirstLevelOf(W) + i), 1);
        PlayerPrefs::SetInt("LevelBoss" + std::to_string(W), 1);
    }
    // The order matters: FillList lifts the new preferences into the records, CheckWorldLock takes
    // the world lock down, and only then can ConfirmNeedStayLevel place the character, because it
    // parks it while that panel is up.
    FillList();
    CheckWorldLock();
    NotUnlockWorld();
    ConfirmNeedStayLevel();
}

// ---- boss points ----

void LevelManager::PlayBoss1() { playBoss(1); }
void LevelManager::PlayBoss2() { playBoss(2); }
void LevelManager::PlayBoss3() { playBoss(3); }

// A boss opens with the last level of its world, with or without stars there. At fifteen levels
// per world, boss 2 tests record 29, which is level 30.
void LevelManager::playBoss(int boss) {
    clickSound();
    const size_t record = static_cast<size_t>(LevelNumbers::LastLevelOf(boss) - 1);
    if (record < levelList.size() && levelList[record].unlock == 1) {
        worldLevelNum = LevelNumbers::WaypointOfBoss(boss);
        if (eng::Transform* t = waypoint(worldLevelNum)) targetLevel.reset(&t->gameObject());
        MoveToSelectedBoss();
    } else {
        eng::HostBridge::instance().openUI("LevelLock", true);
        setActive(LevelLock, true);
    }
}

// The boss number is not passed on. PrepareBoss takes it from the "World" preference, so the boss
// point clicked must belong to the world shown.
void LevelManager::MoveToSelectedBoss() {
    setRun(true);
    eng::Ref<LevelManager> self(this);
    walk([self]() {
        if (self) self->PrepareBoss();
    });
}

void LevelManager::PrepareBoss() {
    const int W = PlayerPrefs::GetInt("World", 1);
    setRun(false);
    setActive(playMenu, true);
    if (levelName) levelName->text = LevelNumbers::BossTitle(W);
    setActive(boxPrice, true);
    if (PlayerPrefs::GetInt("LevelBoss" + std::to_string(W), 0) == 1) {
        setActive(boxPriceUnlock, true);
        const size_t k = static_cast<size_t>(W - 1);
        // One picture serves the chests of all worlds, so it borrows the sprite of this world's
        // open chest. The test for W >= 1 matters because W - 1 as a size_t wraps to a huge index
        // when W is 0.
        if (boxPriceUnlock && W >= 1 && k < boxImageUnlocked.size() && boxImageUnlocked[k]) {
            auto* to = boxPriceUnlock->GetComponent<eng::Image>();
            auto* from = boxImageUnlocked[k]->GetComponent<eng::Image>();
            if (to && from) to->sprite = from->sprite;
        }
    }
    if (playMenu) StartCoroutine(ScaleObject(playMenu.get()));
    // Lets LoadLevels start a boss in the same way as a level.
    levelLoad = LevelNumbers::LevelLoadOfBoss(W);
}
