#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The lucky wheel of the home menu's panel "MenuChoujiang": a paid draw (150 coins) spins the disc
// at a random speed that falls in fixed steps per frame until it stops; the pointer then grants the
// segment under it. Paid draws are counted per day in slot 0 of the record array.
class Jqueryrotate : public eng::Component {
    ENG_COMPONENT(Jqueryrotate)
public:
    static constexpr float kDegreesPerSpeed = 300.0f;
    static constexpr float kBandedBelow = 1.8f;
    static constexpr int kMinSpeed = 4, kMaxSpeed = 9;
    static constexpr int kDrawsShown = 4;

    static inline Jqueryrotate* instance = nullptr;
    // The pointer's object (it holds the Indicator, which reads this wheel).
    eng::Ref<eng::Object> indicator;
    eng::Ref<eng::Image> m_turntable;
    eng::Ref<eng::Button> m_closeBtn;
    eng::Ref<eng::Button> m_choujiang;
    eng::Ref<eng::Text> m_choujiang_Label;
    eng::Ref<eng::Image> m_num;
    eng::Ref<eng::Text> m_num_Label;
    std::array<int, 4> a{0, 50, 100, 150};
    float InitVelocity = 0;
    float DelayVelocity = 0.03f;
    bool isRotate = false;
    bool CanGetAward = false;
    eng::Ref<eng::Text> showCoinText;
    eng::Ref<eng::Text> spendCoinText;
    int clearedLevel = 0;

    int Cost() const { return a.back(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnJqueryrBtnClick();

    // The speed after one frame's slow-down from v: a plain step above 1.8, then smaller steps
    // by band, so the disc coasts to a stop.
    static float SlowDown(float v, float step);

private:
    void spinStep();
    void resetCountOnNewDay();
};
