/*
 * Takes the price of a draw, spins the disc frame by frame and signals when it has stopped.
 * OnJqueryrBtnClick sets isRotate and a random speed, Update then calls spinStep until SlowDown
 * brings the speed to zero, and spinStep raises CanGetAward. Indicator polls that flag in
 * FixedUpdate, grants the prize and lowers it again. The day's draw count lives in slot 0 of
 * GlobalValue::TheRecordNumber, which RewardIcon also reads.
 */
#include "menus/Jqueryrotate.h"

#include "menus/MenuCalls.h"
#include "menus/ShopManager.h"
#include "persist/GlobalValue.h"
#include "persist/PlayerPrefsExtend.h"
#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"

using eng::PlayerPrefs;

ENG_REGISTER(Jqueryrotate) {
    t.field("indicator", &Jqueryrotate::indicator);
    t.field("m_turntable", &Jqueryrotate::m_turntable);
    t.field("m_closeBtn", &Jqueryrotate::m_closeBtn);
    t.field("m_choujiang", &Jqueryrotate::m_choujiang);
    t.field("m_choujiang_Label", &Jqueryrotate::m_choujiang_Label);
    t.field("m_num", &Jqueryrotate::m_num);
    t.field("m_num_Label", &Jqueryrotate::m_num_Label);
    t.field("InitVelocity", &Jqueryrotate::InitVelocity);
    t.field("DelayVelocity", &Jqueryrotate::DelayVelocity);
    t.field("isRotate", &Jqueryrotate::isRotate);
    t.field("CanGetAward", &Jqueryrotate::CanGetAward);
    t.field("showCoinText", &Jqueryrotate::showCoinText);
    t.field("spendCoinText", &Jqueryrotate::spendCoinText);
    t.field("clearedLevel", &Jqueryrotate::clearedLevel);
    t.method("OnJqueryrBtnClick", &Jqueryrotate::OnJqueryrBtnClick);
}

namespace {

constexpr const char* kNotEnoughCoins = "金币不足";
constexpr const char* kDrawLabel = "150金币抽奖";

eng::Text* textAt(eng::World& w, const char* path) {
    eng::Object* o = w.FindIncludingInactive(path);
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

// Grows the shared array to kRecordSlots before use, keeping stored counts and filling new slots
// with 0, so slot 0 can be indexed even when nothing was loaded. It returns a reference, so
// callers change the shared counts directly.
std::vector<int>& records() {
    if (GlobalValue::TheRecordNumber.size() < static_cast<size_t>(GlobalValue::kRecordSlots))
        GlobalValue::TheRecordNumber.resize(GlobalValue::kRecordSlots, 0);
    return GlobalValue::TheRecordNumber;
}

}  // namespace

// With a step of 0.03, a speed of 5 drops to 4.97, while 0.9 lies above 0.8 (band 4), gets m =
// -0.5 and drops to 0.885. At 0.2 or less no band matches and a call still takes off 0.003, so the
// speed does reach zero and the spin ends.
float Jqueryrotate::SlowDown(float v, float step) {
    if (v > kBandedBelow) return v - step;
    // Bands of 0.2 from 1.8 down: -0.9 just below 1.8, one tenth less per band, -0.1 at 0.2 or less.
    float m = -0.1f;
    for (int band = 8; band >= 1; --band) {
        const float lower = 0.2f * static_cast<float>(band);
        if (v > lower) {
            m = -0.1f * static_cast<float>(band + 1);
            break;
        }
    }
    return v + step * m;
}

void Jqueryrotate::Awake() {
    instance = this;
    GlobalValue::LoadRecordNumber();
    if (!showCoinText) showCoinText.reset(textAt(world(), "MenuChoujiang/ShowCoin/Text"));
    if (!spendCoinText) spendCoinText.reset(textAt(world(), "MenuChoujiang/SpendCoinText"));
}

void Jqueryrotate::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Jqueryrotate::OnJqueryrBtnClick() {
    if (isRotate) return;
    // Exactly 150 coins are enough here, unlike in ShopManager::BuyItem, which wants more than the
    // price.
    if (PlayerPrefs::GetInt("Coin", 0) < Cost()) {
        if (spendCoinText) spendCoinText->text = kNotEnoughCoins;
        return;
    }
    if (spendCoinText) {
        spendCoinText->gameObject().SetActive(true);
        spendCoinText->text = "金币 -" + std::to_string(Cost());
    }
    menus::clickSound();
    InitVelocity = static_cast<float>(eng::Random::Range(kMinSpeed, kMaxSpeed + 1));
    isRotate = true;
    // A prize flag still up from the last stop would let Indicator grant a segment while the disc
    // turns.
    CanGetAward = false;
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->AddCoins(-Cost());
    } else {
        PlayerPrefs::SetInt("Coin", PlayerPrefs::GetInt("Coin", 0) - Cost());
    }
    records()[0] += 1;
    GlobalValue::SaveRecordNumber();
    // The time stamp must move with the count: with yesterday's date left in it,
    // resetCountOnNewDay would wipe this draw in the next Update.
    GlobalValue::LastChoujiangTime = eng::DateTime::Now();
    GlobalValue::RefreshLastChoujiangTime();
}

void Jqueryrotate::resetCountOnNewDay() {
    if (eng::DateTime::Now().Date() > GlobalValue::LastChoujiangTime.Date() && records()[0] != 0) {
        records()[0] = 0;
        GlobalValue::SaveRecordNumber();
    }
}

void Jqueryrotate::Update() {
    if (eng::Input::instance().getKeyDown(eng::Key::W)) {
        InitVelocity = static_cast<float>(eng::Random::Range(kMinSpeed, kMaxSpeed + 1));
        isRotate = true;
    }
    if (showCoinText) showCoinText->text = std::to_string(PlayerPrefs::GetInt("Coin", 0));
    if (isRotate) {
        spinStep();
        if (m_closeBtn) m_closeBtn->gameObject().SetActive(false);
    } else if (m_closeBtn) {
        m_closeBtn->gameObject().SetActive(true);
    }
    resetCountOnNewDay();
    clearedLevel = GameController::ClearedLevelCount(clearedLevel);
    if (m_choujiang_Label) m_choujiang_Label->text = kDrawLabel;
    if (m_num) m_num->gameObject().SetActive(false);
    // Two draws today show 4 - 2 = 2. The number is only displayed; a click is checked against the
    // coins, not against it.
    if (m_num_Label) m_num_Label->text = std::to_string(kDrawsShown - records()[0]);
}

void Jqueryrotate::spinStep() {
    if (m_turntable) {
        eng::Transform& t = m_turntable->transform();
        const eng::Vector3 e = t.localEulerAngles();
        // A speed of 5 over a 0.02 s frame turns the disc by 5 * 300 * 0.02 = 30 degrees.
        t.setLocalEulerAngles({e.x, e.y, e.z + InitVelocity * kDegreesPerSpeed * eng::Time::deltaTime()});
    }
    InitVelocity = SlowDown(InitVelocity, DelayVelocity);
    if (InitVelocity <= 0) {
        isRotate = false;
        CanGetAward = true;
        if (spendCoinText) spendCoinText->gameObject().SetActive(false);
    }
}
