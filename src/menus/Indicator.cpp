#include "menus/Indicator.h"

#include <limits>

#include "menus/Jqueryrotate.h"
#include "menus/RewardIcon.h"
#include "menus/ShopManager.h"
#include "persist/Counters.h"
#include "persist/GlobalValue.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"

ENG_REGISTER(Indicator) {
    t.field("isWatchVideo", &Indicator::isWatchVideo);
    t.field("m_collider", &Indicator::m_collider);
    t.field("timer", &Indicator::timer);
    t.field("RewardPopup", &Indicator::RewardPopup);
    t.field("reward", &Indicator::reward);
}

namespace {

constexpr int kCoinsSegment5 = 300;
constexpr int kCoinsSegment6 = 200;

void addCoins(int n) {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->AddCoins(n);
    } else {
        eng::PlayerPrefs::SetInt("Coin", SaturatingAdd(eng::PlayerPrefs::GetInt("Coin", 0), n));
    }
}

}  // namespace

int Indicator::SegmentOf(const std::string& name) {
    static const std::string prefix = "collider";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const int n = name.back() - '0';
    return n >= 1 && n <= kSegments ? n : 0;
}

void Indicator::Grant(int segment) {
    // Segment 2 is the shield (third item) and segment 3 the magnet (second item).
    switch (segment) {
        case 1: GlobalValue::SetItem1(SaturatingAdd(GlobalValue::Item1(), 1)); break;
        case 2: GlobalValue::SetItem3(SaturatingAdd(GlobalValue::Item3(), 1)); break;
        case 3: GlobalValue::SetItem2(SaturatingAdd(GlobalValue::Item2(), 1)); break;
        case 4: GlobalValue::SetItem4(SaturatingAdd(GlobalValue::Item4(), 1)); break;
        case 5: addCoins(kCoinsSegment5); break;
        case 6: addCoins(kCoinsSegment6); break;
        default: break;
    }
}

void Indicator::Awake() {
    instance = this;
    // Cleared whenever the wheel panel is made, with the pointer in it.
    isWatchVideo = false;
    if (!m_collider) m_collider.reset(gameObject().GetComponent<eng::BoxCollider2D>());
    if (!RewardPopup) RewardPopup.reset(world().FindIncludingInactive("MenuChoujiang/RewardPopup"));
    if (!reward && RewardPopup) reward.reset(RewardPopup->GetComponent<RewardIcon>());
}

void Indicator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Indicator::OnTriggerEnter2D(eng::Collider2D& other) {
    if (SegmentOf(other.gameObject().name()) == 0) return;
    touching_.emplace_back(&other);
}

void Indicator::OnTriggerExit2D(eng::Collider2D& other) {
    std::erase_if(touching_, [&](const eng::Ref<eng::Collider2D>& c) { return !c || c.get() == &other; });
}

void Indicator::FixedUpdate() {
    Jqueryrotate* wheel = Jqueryrotate::instance;
    if (!wheel || !wheel->CanGetAward) {
        armedSeen_ = false;
        return;
    }
    // The contacts known now are those of the step before the disc's last turn: let one step report
    // where it came to rest before taking the segment.
    if (!armedSeen_) {
        armedSeen_ = true;
        return;
    }
    std::erase_if(touching_, [](const eng::Ref<eng::Collider2D>& c) { return !c; });
    if (touching_.empty()) return;
    // Segments meet under the pointer: the one whose middle is nearest takes the draw, so the
    // prize is the segment the player sees under the pointer.
    const eng::Vector3 at = transform().position();
    eng::Collider2D* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& c : touching_) {
        const eng::Vector3 p = c->transform().position();
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = c.get();
        }
    }
    const std::string& name = best->gameObject().name();
    eng::log::debug("other.gameObject.name : ", name);
    if (RewardPopup) RewardPopup->SetActive(true);
    if (const int segment = SegmentOf(name)) {
        if (reward) reward->SetReward(segment);
        timer = 0.01f;
        Grant(segment);
    }
    wheel->CanGetAward = false;
}

void Indicator::Update() {
    if (timer <= 0) return;
    timer += eng::Time::deltaTime();
    if (timer < kPopupSeconds) return;
    if (RewardPopup && RewardPopup->activeSelf() && reward) reward->Button_OK();
    timer = 0;
}
