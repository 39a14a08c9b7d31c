#pragma once
#include "play/PlayTestSupport.h"
#include "host/Service.h"
#include "menus/HomeControl.h"
#include "menus/ShopManager.h"
#include "platform/core/DateTime.h"
#include "persist/GlobalValue.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Text.h"

namespace hometest {

// The shipped home scene ("scenes/Home.json" with its shop prefab), loaded into a fresh world with
// a recording host, run to its first frame.
class HomeFixture : public playtest::PlayFixture {
public:
    HomeFixture() {
        Service::order_num = Service::order_num1 = Service::order_num2 = Service::kNoOrder;
        eng::Physics2D::ResetLayerCollisions();
        eng::Assets::setRoot(PIMBO_ASSET_DIR);
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        playtest::useGameClips();
        GlobalValue::TheRecordNumber.clear();
    }
    ~HomeFixture() override { eng::DateTime::setClockForTests(nullptr); }

    void load() {
        ASSERT_TRUE(eng::loadScene(world(), "scenes/Home.json"));
        frames(1);
        home = world().FindObjectOfType<HomeControl>();
        shop = ShopManager::Instance();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(shop, nullptr);
    }
    // The scene loaded again in place of the current one (a later visit, or a new run of the app).
    void reload() {
        eng::Engine::instance().scenes().setResolver(eng::makeSceneResolver());
        ASSERT_TRUE(eng::Engine::instance().scenes().loadNow("Home", world()));
        eng::Engine::instance().scenes().setResolver(nullptr);
        frames(1);
        home = world().FindObjectOfType<HomeControl>();
        shop = ShopManager::Instance();
    }
    eng::Object* at(const std::string& path) { return world().FindIncludingInactive(path); }
    bool shown(const std::string& path) {
        eng::Object* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        eng::Object* o = at(path);
        auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    static int coins() { return eng::PlayerPrefs::GetInt("Coin", 0); }
    static std::vector<int> stocks() {
        std::vector<int> s;
        for (int n = 1; n <= 4; ++n) s.push_back(GlobalValue::Item(n));
        return s;
    }
    // The host reports the video under `key` as watched.
    void watched(const std::string& key) { eng::HostBridge::instance().deliverReward(key); }

    // Runs frames until done() holds, at most `maxSeconds`; false when it never did.
    template <typename F>
    bool until(F done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    HomeControl* home = nullptr;
    ShopManager* shop = nullptr;
};

}  // namespace hometest
