/*
 * Runs a level from its start to the next scene: blood, death, continue and respawn, pausing,
 * winning and the menus for each. Start gathers the scene's objects, and Update refreshes the
 * optional buttons and looks for reasons to pause. GameOver offers a continue when a checkpoint
 * was reached and otherwise leads to the game over menu, while WinGame saves the result and shows
 * the stars before the buttons. The time scale, isGameOver, won_ and the open menus together tell
 * whether the level is being played. Replay, NextLevel and BackToMap ask for their scene before
 * they touch menus or saves.
 */
#include "play/GameController.h"

#include "play/PopIn.h"

#include "persist/GameDataController.h"
#include "persist/GlobalValue.h"
#include "persist/LevelNumbers.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/LoadingScreen.h"
#include "player/PlayerController.h"

using eng::PlayerPrefs;

GameController* GameController::instance = nullptr;

// The strings are lookup names. callHostService finds methods on other components through the same
// kind of table, so a changed string breaks callers that use the old one.
ENG_REGISTER(GameController) {
    t.field("CloseButton", &GameController::CloseButton);
    t.field("currentLevel", &GameController::currentLevel);
    t.field("world", &GameController::world);
    t.field("bulletGun", &GameController::bulletGun);
    t.field("coinSelected", &GameController::coinSelected);
    t.field("starwin1", &GameController::starwin1);
    t.field("starwin2", &GameController::starwin2);
    t.field("heartCollected", &GameController::heartCollected);
    t.field("player", &GameController::player);
    t.field("currentCheckpoint", &GameController::currentCheckpoint);
    t.field("blood1", &GameController::blood1);
    t.field("blood2", &GameController::blood2);
    t.field("blood3", &GameController::blood3);
    t.field("star1", &GameController::star1);
    t.field("star2", &GameController::star2);
    t.field("star3", &GameController::star3);
    t.field("buttonsWin", &GameController::buttonsWin);
    t.field("buttonContinue", &GameController::buttonContinue);
    t.field("pauseMenu", &GameController::pauseMenu);
    t.field("gameOverMenu", &GameController::gameOverMenu);
    t.field("winGameMenu", &GameController::winGameMenu);
    t.field("continueMenu", &GameController::continueMenu);
    t.field("ramie", &GameController::ramie);
    t.field("levelInWingame", &GameController::levelInWingame);
    t.field("levelInGameOver", &GameController::levelInGameOver);
    t.field("continueTime", &GameController::continueTime);
    t.field("ReliveByCoin", &GameController::ReliveByCoin);
    t.field("ReliveByVideo", &GameController::ReliveByVideo);
    t.field("WinVideo", &GameController::WinVideo);
    t.field("WinComment", &GameController::WinComment);
    t.field("FailVideo", &GameController::FailVideo);
    t.field("FailComment", &GameController::FailComment);
    t.field("clearedLevel", &GameController::clearedLevel);
    t.field("timeContinue", &GameController::timeContinue);
    t.field("turn", &GameController::turn);
    t.field("blood", &GameController::blood);
    t.field("isGameOver", &GameController::isGameOver);
    t.field("isCheckPoint", &GameController::isCheckPoint);
    t.field("isContinue", &GameController::isContinue);
    t.field("loadingScreen", &GameController::loadingScreen);
    t.property("Blood", &GameController::Blood);
    t.method("PlayerBleed", &GameController::PlayerBleed);
    t.method("UpdateBlood", &GameController::UpdateBlood);
    t.method("CheckPointUnlock", &GameController::CheckPointUnlock);
    t.method("GameOver", &GameController::GameOver);
    t.method("RespawnPlayer", &GameController::RespawnPlayer);
    t.method("UseCoin", &GameController::UseCoin);
    t.method("SelectHowToRelive", &GameController::SelectHowToRelive);
    t.method("Reset", &GameController::Reset);
    t.method("ResetCo", &GameController::ResetCo);
    t.method("ResetToCheckPoint", &GameController::ResetToCheckPoint);
    t.method("WinGame", &GameController::WinGame);
    t.method("ShowStar", &GameController::ShowStar);
    t.method("OneStar", &GameController::OneStar);
    t.method("TwoStars", &GameController::TwoStars);
    t.method("ThreeStars", &GameController::ThreeStars);
    t.method("NextLevel", &GameController::NextLevel);
    t.method("BackToMap", &GameController::BackToMap);
    t.method("Pause", &GameController::Pause);
    t.method("Resume", &GameController::Resume);
    t.method("Replay", &GameController::Replay);
}

namespace {

constexpr const char* kBossWinText = "完   成";
constexpr const char* kMapScene = "LevelManager";
constexpr float kPopStepScale = 0.1f;

// A missing object is passed over, so a level may lack some of the menu parts.
void setActive(const eng::Ref<eng::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

// A missing menu counts as closed.
bool isUp(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

void moveAndPlay(const eng::Ref<eng::ParticleBurst>& effect, const eng::Vector3& at) {
    if (!effect) return;
    effect->transform().setPosition(at);
    effect->Play();
}

AudioController* audio() { return AudioController::Instance(); }

// The host service sits above the level, on the camera: its hooks are reached by name (it skips
// them itself in the editor).
void callHostService(const char* method) {
    eng::Object* camera = eng::World::current().FindIncludingInactive("Main Camera");
    if (!camera) return;
    for (const auto& c : camera->components()) {
        // The first living component whose type registers the method gets the call and ends the
        // search. If none does, nothing happens.
        if (c->alive() && c->type().method(method)) {
            c->CallMethod(method);
            return;
        }
    }
}

void clickSound() {
    if (AudioController* a = audio()) a->ButtonClick();
}

}  // namespace

// Finds the controller, or creates one when the world has none. Only Start stores the pointer, so
// until it has run each call searches the world again and finds the same object.
GameController* GameController::Instance() {
    if (instance && instance->alive()) return instance;
    // A controller whose Start has not run yet still counts as existing.
    if (GameController* found = eng::World::current().FindObjectOfType<GameController>(true)) return found;
    eng::Object* o = eng::World::current().CreateObject("GameController");
    return o->AddComponent<GameController>();
}

// Sets the saved level and world from a scene's name, for a level opened without going through the
// map. It has to run before Start, which reads both values. A name that gives no level number
// changes nothing.
void GameController::PrepareDirectStart(const std::string& sceneName) {
    std::string_view stem = sceneName;
    // The folder part goes first, because a dot in it could be taken for the one before the
    // extension: a.b/c must give c.
    if (const size_t slash = stem.find_last_of("/\\"); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    const std::optional<int> level = LevelNumbers::FromSceneName(stem);
    if (!level) return;
    PlayerPrefs::SetInt("CurrentLevel", *level);
    const int world = LevelNumbers::WorldOf(*level);
    // A world number beyond the last world is not saved, so World then keeps its earlier value
    // although CurrentLevel has changed.
    if (world <= LevelNumbers::kWorldCount) PlayerPrefs::SetInt("World", world);
}

// Counts the levels with stars up to the first one without. Stars in levels 1, 2 and 4 give 2,
// since the loop stops at level 3. When no level lacks stars, previous comes back unchanged.
int GameController::ClearedLevelCount(int previous) {
    for (int i = 0; i < LevelNumbers::kLevelCount; ++i)
        if (PlayerPrefs::GetInt("StarLevel" + std::to_string(i + 1), 0) == 0) return i;
    return previous;
}

void GameController::Start() {
    // The controller that starts last becomes the shared one. OnDestroy compares before clearing,
    // so an older one going away later does not wipe this pointer.
    instance = this;
    blood = kMaxBlood;
    // The qualified call is needed because this class has a field named world, which hides the
    // inherited function.
    player.reset(eng::Component::world().FindObjectOfType<PlayerController>());
    // 1 is not a fixed track here: MusicPlay answers it with a random choice of the two level
    // tracks.
    if (AudioController* a = audio()) a->MusicPlay(1);
    currentLevel = PlayerPrefs::GetInt("CurrentLevel", 1);
    world = LevelNumbers::WorldTitle(PlayerPrefs::GetInt("World", 1));
    eng::log::debug(world);
    loadingScreen.reset(eng::Component::world().FindObjectOfType<LoadingScreen>(true));

    if (eng::Object* canvas = eng::Component::world().FindIncludingInactive("Control Canvas")) {
        ReliveByCoin.reset(canvas->Find("Continue Menu/UseCoin"));
        ReliveByVideo.reset(canvas->Find("Continue Menu/WatchVideo"));
        eng::Object* close = canvas->Find("Continue Menu/CloseButton");
        CloseButton.reset(close ? close->GetComponent<eng::Button>() : nullptr);
        WinVideo.reset(canvas->Find("WinGame Menu/Buttons/Video"));
        WinComment.reset(canvas->Find("WinGame Menu/Buttons/Comment"));
        FailVideo.reset(canvas->Find("GameOver Menu/Video"));
        FailComment.reset(canvas->Find("GameOver Menu/Comment"));
    } else {
        eng::log::warn("GameController: the level has no \"Control Canvas\"");
    }
    // The lambda keeps a bare pointer to this controller, so the button must not be clicked after
    // the controller is gone.
    if (CloseButton) CloseButton->addOnClick([this]() { closeContinue(); });

    callHostService("CallCheckAgain");
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::Update() {
    chooseOptionalButtons();
    pauseOnFocusLoss();
    pauseByKey();
}

// Runs each frame, so the buttons follow the saved stars and settings without being told of a
// change. The fail buttons come one level earlier than the win buttons, because a level just
// failed is not among the cleared ones. With a threshold of 5, failing level 5 with four cleared
// shows them, while the win buttons wait until the fifth level has its stars.
void GameController::chooseOptionalButtons() {
    clearedLevel = ClearedLevelCount(clearedLevel);
    const int showAds = GlobalValue::GetShowAdsLevel();
    const bool video = GlobalValue::VideoAppear() == 1;
    setActive(WinVideo, video && clearedLevel >= showAds);
    setActive(FailVideo, video && clearedLevel >= showAds - 1);
    const bool comment = GlobalValue::CommentAppear() == 1;
    setActive(WinComment, comment && clearedLevel >= showAds);
    setActive(FailComment, comment && clearedLevel >= showAds - 1);
}

void GameController::pauseOnFocusLoss() {
    // Leaving the app mid-jump must not cost a life: pause exactly as the pause button would,
    // but only while the level is actually being played.
    if (!eng::Input::instance().focusLost()) return;
    // A time scale of 0 means the game is already stopped.
    if (eng::Time::timeScale() == 0 || isGameOver || won_) return;
    // Without a pause menu the player would have no button to start the time again, so the game is
    // not paused then.
    if (!pauseMenu || isUp(pauseMenu) || isUp(gameOverMenu) || isUp(winGameMenu) || isUp(continueMenu)) return;
    Pause();
}

void GameController::pauseByKey() {
    // Escape (and a pad's Start, folded into it) works the pause button and the pause menu's resume.
    if (!eng::Input::instance().getKeyDown(eng::Key::Escape)) return;
    // This must come before the time scale test: the scale is 0 while the pause menu is up, and
    // the other order would keep Escape from resuming.
    if (isUp(pauseMenu)) {
        Resume();
        return;
    }
    if (eng::Time::timeScale() == 0 || isGameOver || won_) return;
    if (!pauseMenu || isUp(gameOverMenu) || isUp(winGameMenu) || isUp(continueMenu)) return;
    Pause();
}

void GameController::callShowAdsIfDue() {
    // Uses the count from the last Update. When WinGame calls this, the stars it has just saved
    // are not yet included.
    if (clearedLevel >= GlobalValue::GetShowAdsLevel() - 1) callHostService("CallShowAds");
}

bool GameController::loadScene(const std::string& name) {
    // Searches once more in case Start found no loading screen or the one it found has gone.
    if (!loadingScreen) loadingScreen.reset(eng::Component::world().FindObjectOfType<LoadingScreen>(true));
    if (loadingScreen) return loadingScreen->LoadLevel(name);
    eng::log::warn("GameController: no loading screen in the level; loading ", name, " directly");
    // Preparing the scene first shows whether it can be loaded. A failure returns false and leaves
    // the present scene running, which callers rely on to keep their menus open.
    if (!eng::Engine::instance().scenes().PrepareSceneAsync(name)->failed()) {
        eng::Engine::instance().scenes().LoadScene(name);
        return true;
    }
    return false;
}

// ---- blood and hearts ----

void GameController::PlayerBleed() {
    blood -= 1;
    // The marks are redrawn before Die, so the last one is already gone when the death begins.
    UpdateBlood();
    if (blood <= 0 && player) player->Die();
}

void GameController::AddBlood(eng::Transform& tf) {
    // At full blood a heart adds nothing, but its effect below still plays where it was picked up.
    if (blood <= kMaxBlood - 1) {
        blood += 1;
        UpdateBlood();
    }
    moveAndPlay(heartCollected, tf.position());
}

void GameController::UpdateBlood() {
    // Each mark stands for one unit: with blood at 2, the first two show and the third is hidden.
    setActive(blood1, blood > 0);
    setActive(blood2, blood > 1);
    setActive(blood3, blood > 2);
}

// ---- shared effects ----

void GameController::BulletGun(eng::Transform& tf) { moveAndPlay(bulletGun, tf.position()); }

void GameController::CoinSelectedParticle(eng::Transform& tf) {
    if (!coinSelected) return;
    // Each coin gets its own copy, so several sparkles can play at once. moveAndPlay instead moves
    // one shared effect, which would pull an earlier sparkle away. The copy is destroyed after
    // kSparkleSeconds.
    eng::Object* clone = eng::Component::world().Instantiate(coinSelected->gameObject(), tf.position(),
                                                             coinSelected->transform().rotation());
    if (auto* burst = clone->GetComponent<eng::ParticleBurst>()) burst->Play();
    eng::Component::world().Destroy(clone, kSparkleSeconds);
}

void GameController::CheckPointUnlock() {
    // From now on GameOver offers a continue, until GameOverCo clears the flag.
    isCheckPoint = true;
    if (AudioController* a = audio()) a->CheckPointUnlock();
}

std::string GameController::LevelName() {
    const int shownWorld = PlayerPrefs::GetInt("World", 1);
    // Reads the saved world again and also updates the field, which WinGame uses for its title.
    world = LevelNumbers::WorldTitle(shownWorld);
    return LevelNumbers::LevelTitle(shownWorld, currentLevel);
}

void GameController::SetLevelName(eng::Text& levelText) { levelText.text = LevelName(); }

// ---- pop-in ----

eng::Routine GameController::ScaleObject(eng::Object* obj) { return PopIn(obj, kPopStepScale); }

// ---- menus ----

void GameController::Pause() {
    eng::HostBridge::instance().openUI("Pause", true);
    // The time scale doubles as the sign of a stopped game for the focus and key checks, so
    // whatever leaves the pause must set it back to 1.
    eng::Time::setTimeScale(0);
    clickSound();
    setActive(pauseMenu, true);
    if (pauseMenu) StartCoroutine(ScaleObject(pauseMenu.get()));
    callShowAdsIfDue();
}

void GameController::Resume() {
    eng::HostBridge::instance().openUI("Resume", true);
    clickSound();
    setActive(pauseMenu, false);
    eng::Time::setTimeScale(1);
}

void GameController::Replay() {
    // The scene is asked for first: one that cannot load leaves the menus, time and saves alone.
    const std::string scene = LevelNumbers::SceneName(currentLevel);
    // An empty name skips only the loading; the steps below still run.
    if (!scene.empty() && !loadScene(scene)) return;
    eng::HostBridge::instance().openUI("Replay", true);
    // A replay starts with the standard number of bullets, not with those left from the last try.
    PlayerPrefs::SetInt("Bullet", kStartBullets);
    clickSound();
    // Pause may have left the scale at 0.
    eng::Time::setTimeScale(1);
    setActive(buttonsWin, false);
    setActive(gameOverMenu, false);
    hideWinMenu();
}

// ---- death, continue and respawn ----

void GameController::GameOver() {
    eng::HostBridge::instance().openUI("GameOver", true);
    isGameOver = true;
    // This test has to stand before isDead is set below, or it would never pass.
    if (player && !player->isDead) {
        // A fall rather than a death by blood.
        eng::Application::Vibrate();
    }
    if (levelInGameOver) SetLevelName(*levelInGameOver);
    if (player) {
        player->isDead = true;
        if (auto* anim = player->gameObject().GetComponent<eng::Animator>()) anim->SetBool("isBleed", true);
    }
    // With a checkpoint reached, the player chooses how to go on and the game over menu waits
    // until that choice is declined. Without one it follows after a delay.
    if (isCheckPoint) {
        isContinue = true;
        setActive(continueMenu, true);
        SelectHowToRelive();
        if (buttonContinue)
            if (auto* image = buttonContinue->GetComponent<eng::Image>()) image->color = eng::Color::white();
        // turn lets the countdown text be cleared just once, at the first continue offered.
        if (turn == 0) {
            turn = 1;
            StartCoroutine(ClearCountdown());
        }
    } else {
        StartCoroutine(GameOverCo());
        callShowAdsIfDue();
    }
}

eng::Routine GameController::ClearCountdown() {
    // There is no running countdown: the menu waits for the player's choice.
    if (continueTime) continueTime->text = "";
    co_return;
}

eng::Routine GameController::GameOverCo() {
    // Cleared before the wait, so another GameOver takes the branch without a continue unless a
    // new checkpoint is reached.
    isCheckPoint = false;
    co_await eng::WaitForSeconds(kGameOverDelaySeconds);
    if (AudioController* a = audio()) a->PlayerDie();
    setActive(gameOverMenu, true);
}

void GameController::closeContinue() {
    setActive(continueMenu, false);
    // Declining the continue joins the path of a death without a checkpoint, including its delay
    // and sound.
    StartCoroutine(GameOverCo());
}

void GameController::SelectHowToRelive() {
    setActive(ReliveByCoin, false);
    setActive(ReliveByVideo, true);
}

void GameController::UseCoin() {
    // With too few coins nothing happens, and the menu stays open for another choice.
    if (PlayerPrefs::GetInt("Coin", 0) < kContinueCoins) return;
    eng::log::debug("ok");
    GameDataController* data = GameDataController::Instance();
    data->coin -= kContinueCoins;
    data->UpdateData();
    StartCoroutine(RespawnPlayerCo());
}

void GameController::RespawnPlayer() { StartCoroutine(RespawnPlayerCo()); }

eng::Routine GameController::RespawnPlayerCo() {
    timeContinue = 5;
    setActive(continueMenu, false);
    // The kill floor became a trigger when the hero hit it. It has to be solid again, or his next
    // fall would pass through without a collision.
    if (auto* floor = gameObject().GetComponent<eng::BoxCollider2D>()) floor->isTrigger = false;
    co_await eng::WaitForSeconds(kRespawnDelaySeconds);
    // Cleared only after the delay: until then the level cannot be paused, and touching the kill
    // floor cannot start a second game over.
    isGameOver = false;
    blood = kMaxBlood;
    UpdateBlood();
    isContinue = false;
    if (continueTime) continueTime->text = std::to_string(timeContinue);
    // Blood and flags are already restored here, so without a checkpoint only the move and the
    // player's own respawn are left out.
    if (!currentCheckpoint) {
        eng::log::warn("GameController: respawn without a checkpoint");
        co_return;
    }
    const eng::Vector3 at = currentCheckpoint->transform().position();
    if (player) {
        player->transform().setPosition(at);
        player->PlayerRespawn();
    }
    // Placed one unit to the side of the hero: a checkpoint at x 12 puts it at 11.
    if (ramie) ramie->transform().setPosition({at.x - 1, at.y, at.z});
}

void GameController::Reset() {
    if (currentLevel >= 1) loadScene(LevelNumbers::SceneName(currentLevel));
}

// Returns at once; the scene is asked for a second later, from the coroutine.
void GameController::ResetCo() { StartCoroutine(ResetRoutine()); }

eng::Routine GameController::ResetRoutine() {
    co_await eng::WaitForSeconds(1.0f);
    Reset();
}

void GameController::ResetToCheckPoint() {
    // Moves the hero and nothing else. Blood, menus and the game over flag are restored by
    // RespawnPlayerCo, not here.
    if (player && currentCheckpoint) player->transform().setPosition(currentCheckpoint->transform().position());
}

// ---- kill floor ----

void GameController::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::Object* other = collision.gameObject;
    // The hero can carry either tag, since WinGame changes his to "Bleed".
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Bleed"))) return;
    if (collision.rigidbody) collision.rigidbody->AddForce({0, kKillFloorPushY});
    // As a trigger the floor lets the body fall on through and stops reporting collisions with it.
    if (auto* floor = gameObject().GetComponent<eng::BoxCollider2D>()) floor->isTrigger = true;
    // A hero already dead for another reason may still land here, and the flag keeps GameOver from
    // running twice.
    if (!isGameOver) {
        isGameOver = true;
        GameOver();
    }
}

// ---- win ----

void GameController::WinGame() {
    eng::HostBridge::instance().openUI("WinGame", true);
    // From here on, neither lost focus nor Escape opens the pause menu.
    won_ = true;
    if (player) {
        // With the tag changed, checks for "Player" no longer match the hero, and the kinematic
        // body below keeps forces from moving him during the win menu.
        player->gameObject().setTag("Bleed");
        if (auto* body = player->gameObject().GetComponent<eng::Rigidbody2D>()) {
            body->setVelocity({0, 0});
            body->setKinematic(true);
        }
    }
    if (levelInWingame)
        levelInWingame->text =
            currentLevel < 0 ? std::string(kBossWinText)
                             : world + "-" + std::to_string(LevelNumbers::NumberInWorld(currentLevel));
    if (AudioController* a = audio()) a->WinGame();
    GameDataController* data = GameDataController::Instance();
    data->SaveStar(currentLevel);
    // Marks the following level: winning level 4 writes 1 under "Level5", whatever the number of
    // stars.
    PlayerPrefs::SetInt("Level" + std::to_string(currentLevel + 1), 1);
    setActive(winGameMenu, true);
    ShowStar(data->starsInLevel);
    callShowAdsIfDue();
}

void GameController::ShowStar(int stars) {
    // For 1 to 3 stars, StarRoutine shows the buttons after the last star. For other counts it is
    // not started, so they must be shown here.
    if (stars >= 1 && stars <= 3) {
        StartCoroutine(StarRoutine(stars));
    } else {
        setActive(buttonsWin, true);
    }
}

void GameController::OneStar() { StartCoroutine(StarRoutine(1)); }
void GameController::TwoStars() { StartCoroutine(StarRoutine(2)); }
void GameController::ThreeStars() { StartCoroutine(StarRoutine(3)); }

// stars also indexes an array of three, so it must not exceed 3: ShowStar checks this and the
// fixed methods pass 1 to 3. Two stars mean two delays, and then the buttons appear.
eng::Routine GameController::StarRoutine(int stars) {
    const eng::Ref<eng::Object> order[3] = {star1, star2, star3};
    for (int i = 0; i < stars; ++i) {
        co_await eng::WaitForSeconds(kStarDelaySeconds);
        showStar(order[i]);
    }
    setActive(buttonsWin, true);
}

void GameController::showStar(const eng::Ref<eng::Object>& star) {
    if (!star) return;
    star->SetActive(true);
    // The growth runs as its own coroutine, so the delay before the next star starts without
    // waiting for it.
    StartCoroutine(ScaleObject(star.get()));
    PlayStarParticle(star->transform());
}

void GameController::hideWinMenu() {
    setActive(winGameMenu, false);
    // The star sparkles are the win menu's: they end with it instead of drifting over what comes next.
    if (starwin1) starwin1->Stop();
    if (starwin2) starwin2->Stop();
}

void GameController::PlayStarParticle(eng::Transform& tf) {
    // The two effects are shared by the stars, so each new star takes them over from the one
    // before.
    moveAndPlay(starwin1, tf.position());
    moveAndPlay(starwin2, tf.position());
}

void GameController::NextLevel() {
    // After the last level of a world comes that world's boss; a boss ends its world, and the map
    // opens on the next world (its lock decides what follows) or stays on the last one.
    const int n = currentLevel;
    std::string scene = kMapScene;
    int next = n;
    // Zero means that no boss follows level n.
    if (const int boss = LevelNumbers::BossAfter(n)) {
        next = LevelNumbers::BossLevel(boss);
        scene = LevelNumbers::SceneName(next);
    } else if (n >= 1) {
        // For an ordinary level such as 4 with no boss after it, this gives 5. A number below 1
        // gets here neither way and keeps the map scene and next as set above.
        next = n + 1;
        scene = LevelNumbers::SceneName(next);
    }
    // Asked for first, so that a scene that cannot load leaves the win menu and the saves as they were.
    if (!loadScene(scene)) return;
    eng::HostBridge::instance().openUI("NextLevel", true);
    clickSound();
    setActive(buttonsWin, false);
    hideWinMenu();
    // Only an ordinary level moves CurrentLevel on. After a boss it stays, and World moves on
    // instead: beating the boss of world 1 saves 2, while the last world's boss leaves World
    // alone.
    if (n >= 1) PlayerPrefs::SetInt("CurrentLevel", next);
    if (LevelNumbers::IsBoss(n) && LevelNumbers::BossWorld(n) < LevelNumbers::kWorldCount)
        PlayerPrefs::SetInt("World", LevelNumbers::BossWorld(n) + 1);
    PlayerPrefs::SetInt("Bullet", kStartBullets);
}

void GameController::BackToMap() {
    if (!loadScene(kMapScene)) return;
    eng::HostBridge::instance().openUI("BackToMap", true);
    // The way back may start from the pause menu, with the scale at 0.
    eng::Time::setTimeScale(1);
    clickSound();
    // The audio controller survives the scene change, so the map music started here goes on
    // playing in the next scene.
    if (AudioController* a = audio()) a->MusicPlay(AudioController::kMapMusic);
    setActive(buttonsWin, false);
    setActive(gameOverMenu, false);
    hideWinMenu();
}
