#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// The level's coin, bullet and star counters, mirrored into the preference store so the store
// always matches the HUD. A new one starts with every level scene and reloads from the store.
class GameDataController : public eng::Component {
    ENG_COMPONENT(GameDataController)
public:
    static GameDataController* instance;
    // The scene's controller; creates an object "Game Data" carrying one when there is none.
    static GameDataController* Instance();

    int bullet = 0;
    int coin = 0;
    int starsInLevel = 0;
    int totalStars = 0;
    int world = 0;
    int coinAchievement = 0;
    int enemyKilled = 0;
    eng::Ref<eng::Text> txtBullet;
    eng::Ref<eng::Text> txtCoin;

    int _Bullet() const { return bullet; }
    int _Coin() const { return coin; }
    int _StarInLevel() const { return starsInLevel; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows coin and bullet on the HUD and stores "Coin" and "Bullet".
    void UpdateData();
    // Coins collected in the level also count towards "CoinAchievement".
    void AddCoin(int coinAdd);
    void SubCoin(int coinSub);
    void AddBullet(int bulletAdd);
    void SubBullet(int bulletSub);
    // Stars are kept in memory until the level is won.
    void AddStarInLevel(int starAdd);
    void AddEnemyKill();
    // Stores the level's best star count and grows the world and all-time totals by the gain.
    void SaveStar(int currentLevel);
};
