#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Button;
class ParticleBurst;
class Text;
}  // namespace eng
class PlayerController;
class LoadingScreen;

// The level's referee: owns the hero's blood and hearts, the level title, the pause, continue,
// game-over and win menus, the respawn point and the kill floor under the level. Every object of
// the level reaches it through its static instance.
class GameController : public eng::Component {
    ENG_COMPONENT(GameController)
public:
    static constexpr int kMaxBlood = 3;
    static constexpr int kStartBullets = 3;
    static constexpr int kContinueCoins = 100;
    static constexpr float kKillFloorPushY = 500.0f;
    static constexpr float kGameOverDelaySeconds = 0.5f;
    static constexpr float kRespawnDelaySeconds = 1.0f;
    static constexpr float kStarDelaySeconds = 0.7f;
    static constexpr float kSparkleSeconds = 1.0f;

    static GameController* instance;
    // The scene's controller; creates an object "GameController" carrying one when there is none.
    static GameController* Instance();

    eng::Ref<eng::Button> CloseButton;
    int currentLevel = 0;
    std::string world;
    eng::Ref<eng::ParticleBurst> bulletGun;
    eng::Ref<eng::ParticleBurst> coinSelected;
    eng::Ref<eng::ParticleBurst> starwin1;
    eng::Ref<eng::ParticleBurst> starwin2;
    eng::Ref<eng::ParticleBurst> heartCollected;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::Object> currentCheckpoint;
    eng::Ref<eng::Object> blood1, blood2, blood3;
    eng::Ref<eng::Object> star1, star2, star3;
    eng::Ref<eng::Object> buttonsWin;
    eng::Ref<eng::Object> buttonContinue;
    eng::Ref<eng::Object> pauseMenu, gameOverMenu, winGameMenu, continueMenu;
    eng::Ref<eng::Object> ramie;
    eng::Ref<eng::Text> levelInWingame, levelInGameOver, continueTime;
    eng::Ref<eng::Object> ReliveByCoin, ReliveByVideo;
    eng::Ref<eng::Object> WinVideo, WinComment;
    eng::Ref<eng::Object> FailVideo, FailComment;
    int clearedLevel = 0;
    int timeContinue = 5;
    int turn = 0;
    int blood = kMaxBlood;
    bool isGameOver = false;
    bool isCheckPoint = false;
    bool isContinue = false;
    eng::Ref<LoadingScreen> loadingScreen;

    int Blood() const { return blood; }
    void SetBlood(int b) { blood = b; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDestroy() override;

    // Blood and hearts.
    void PlayerBleed();
    void AddBlood(eng::Transform& tf);
    void UpdateBlood();

    // Shared effects.
    void BulletGun(eng::Transform& tf);
    void CoinSelectedParticle(eng::Transform& tf);

    void CheckPointUnlock();
    void SetLevelName(eng::Text& levelText);
    // The level title: "Pimbo世界 W-n", or "Pimbo首领" on a boss level.
    std::string LevelName();

    // Death, continue and respawn.
    void GameOver();
    void RespawnPlayer();
    void UseCoin();
    void SelectHowToRelive();
    void Reset();
    void ResetCo();
    void ResetToCheckPoint();

    // Win, stars, next level, map.
    void WinGame();
    void ShowStar(int stars);
    void OneStar();
    void TwoStars();
    void ThreeStars();
    void PlayStarParticle(eng::Transform& tf);
    void NextLevel();
    void BackToMap();

    // Menus.
    void Pause();
    void Resume();
    void Replay();

    // Pop-in: grows the object by 0.5 per axis over five frames and shrinks it back over five.
    eng::Routine ScaleObject(eng::Object* obj);

    // A level scene opened directly (command line, a script) is played as that level: "CurrentLevel"
    // and "World" are stored as the map stores them. A path counts by its file name; other scenes
    // change nothing.
    static void PrepareDirectStart(const std::string& sceneName);
    // Index of the first of levels 1..45 without stars; `previous` when every level has some.
    static int ClearedLevelCount(int previous);

private:
    void chooseOptionalButtons();
    void pauseOnFocusLoss();
    void pauseByKey();
    void closeContinue();
    // Starts the loading screen towards `name`; false (logged, nothing changed) when it cannot load.
    bool loadScene(const std::string& name);
    void callShowAdsIfDue();
    eng::Routine GameOverCo();
    eng::Routine RespawnPlayerCo();
    eng::Routine ClearCountdown();
    eng::Routine ResetRoutine();
    eng::Routine StarRoutine(int stars);
    void showStar(const eng::Ref<eng::Object>& star);
    void hideWinMenu();

    bool won_ = false;
};
