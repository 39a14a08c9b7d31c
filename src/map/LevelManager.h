#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
class Text;
class Transform;
class WaypointPath;
}  // namespace eng
class LoadingScreen;

// One level button's record on the map: its global number as text ("1".."45"), its open flag and
// whether its button may be touched.
struct Level {
    std::string levelText;
    int unlock = 0;
    bool isInteracthable = false;
};

namespace eng {
template <>
struct FieldCodec<Level> {
    static const char* typeName() { return "Level"; }
    static json get(const Level& v);
    static bool set(Level& v, const json& j, RefResolver&, std::string& err);
    static void copy(Level& d, const Level& s, const RemapFn&) { d = s; }
};
}  // namespace eng

// The world map "LevelManager": one world at a time with its title, fifteen level buttons with
// locks and best stars, the world's star total, coins, the boss chests and the map character on
// the drawn path. A touched open level walks the character there and opens the play menu; the
// play button loads the level. World arrows and the lock and unlock panels, and the boss points,
// are part of it too.
class LevelManager : public eng::Component {
    ENG_COMPONENT(LevelManager)
public:
    static constexpr const char* kObjectName = "LevelManager";
    static constexpr int kBossCount = 3;

    // The map of the current scene (the component on the object "LevelManager"), or nullptr.
    static LevelManager* Find();

    eng::Ref<eng::WaypointPath> Path;
    eng::Ref<eng::Text> totalStar;
    eng::Ref<eng::Text> levelName;
    eng::Ref<eng::Text> levelWorld;
    eng::Ref<eng::Text> coinText;
    std::vector<eng::Ref<eng::Object>> World;
    std::vector<Level> levelList;
    std::vector<eng::Ref<eng::Object>> buttonLevelList;
    eng::Ref<eng::Object> star1, star2, star3;
    eng::Ref<eng::Object> starBackground;
    eng::Ref<eng::Object> boxPrice;
    eng::Ref<eng::Object> boxPriceUnlock;
    eng::Ref<eng::Object> playMenu;
    eng::Ref<eng::Object> nextButton, previousButton;
    std::vector<eng::Ref<eng::Object>> boxImage;
    std::vector<eng::Ref<eng::Object>> boxImageUnlocked;
    std::vector<eng::Ref<eng::Object>> listWorldObjs;
    eng::Ref<eng::Object> LevelLock;
    eng::Ref<eng::Object> WorldLock;
    eng::Ref<eng::Object> MenuButtonVideo;
    eng::Ref<eng::Object> MenuButtonComment;
    eng::Ref<eng::Object> Unlock;
    eng::Ref<eng::Text> DescripteText, PriceText;
    std::string levelLoad;
    int world = 1;
    std::vector<std::string> listWorld{"", "Pimbo世界 1", "Pimbo世界 2", "Pimbo世界 3", "Pimbo世界 4", "Pimbo世界 5"};
    int worldLevelNum = 0;
    eng::Ref<eng::Object> originLevel;
    eng::Ref<eng::Object> targetLevel;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Object> character;
    int curPointLevel = 0;
    int clearedLevel = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Level selection and the play menu.
    void LevelClick(std::string level);
    void MoveToSelectedLevel(std::string level);
    void PrepareGame(std::string level);
    void CancelLoadLevel();
    void LoadLevels();
    void BackHome();
    void LoadCoin();
    void FillList();
    void updateButton(int W);
    void ConfirmNeedStayLevel();
    void CheckToffoLevel();
    void ClickToffo();
    void CheckButtonsAppeared();
    void SaveLevel();
    // Map pop-in: grows the object by 0.25 per axis over five frames and shrinks it back over five.
    eng::Routine ScaleObject(eng::Object* obj);

    // World arrows, locks and unlocking.
    void previousWorld();
    void nextWorld();
    void CheckWorldLock();
    void ExitLevelLock();
    void OpenUnlock();
    void ExitUnlock();
    void NotUnlockWorld();
    void UnlockWorld();

    // Boss points.
    void PlayBoss1();
    void PlayBoss2();
    void PlayBoss3();
    void MoveToSelectedBoss();
    void PrepareBoss();

    // The texts of the unlock panel's price for a number of videos still to watch.
    static std::string VideosToWatchText(int videos);

private:
    void playBoss(int boss);
    eng::Transform* waypoint(int index) const;
    bool walk(std::function<void()> finished);
    void setRun(bool run);
    void clickSound();
    void showTotalStars(int W);
    void focusStandPoint();
    eng::Object* canvasChild(const std::string& path) const;

    eng::Ref<LoadingScreen> loadingScreen_;
    eng::Ref<eng::Object> backButton_, buttons_, levelLockClose_;
    std::vector<int> clickListeners_;
};
