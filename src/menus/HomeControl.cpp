/*
 * Drives the home menu: it opens the map, shows the coins and swaps the menu buttons for one of
 * three panels. Awake looks up the parts, Start begins the music, and the button methods do the
 * rest. Both gift packs are paid for with videos: the request goes to the host, and its callback
 * sends the grant order to the service object. One pack is granted after a single video, the other
 * counts down through a stored counter that outlasts the panel and the scene.
 */
#include "menus/HomeControl.h"

#include "menus/MenuCalls.h"
#include "persist/GlobalValue.h"
#include "persist/LevelNumbers.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "play/LoadingScreen.h"

using eng::PlayerPrefs;

// "CloePanel" has to keep this spelling, because BuyChangwan starts the method by that string
// through Invoke.
ENG_REGISTER(HomeControl) {
    t.field("Panel", &HomeControl::Panel);
    t.field("Background", &HomeControl::Background);
    t.field("Logo", &HomeControl::Logo);
    t.field("Canvas", &HomeControl::Canvas);
    t.field("MenuButtons", &HomeControl::MenuButtons);
    t.field("MenuButtonVideo", &HomeControl::MenuButtonVideo);
    t.field("MenuButtonComment", &HomeControl::MenuButtonComment);
    t.field("MenuChoujiang", &HomeControl::MenuChoujiang);
    t.field("GiftMengmeng", &HomeControl::GiftMengmeng);
    t.field("GiftChangwantext", &HomeControl::GiftChangwantext);
    t.field("GiftChangwan", &HomeControl::GiftChangwan);
    t.field("clearedLevel", &HomeControl::clearedLevel);
    t.field("coinLabel", &HomeControl::coinLabel);
    t.field("loadingScreen", &HomeControl::loadingScreen);
    t.method("PlayGame", &HomeControl::PlayGame);
    t.method("RateGame", &HomeControl::RateGame);
    t.method("OpenChoujiang", &HomeControl::OpenChoujiang);
    t.method("ExitChoujiang", &HomeControl::ExitChoujiang);
    t.method("OpenMengmeng", &HomeControl::OpenMengmeng);
    t.method("BuyMengmeng", &HomeControl::BuyMengmeng);
    t.method("ExitMengmeng", &HomeControl::ExitMengmeng);
    t.method("OpenChangwan", &HomeControl::OpenChangwan);
    t.method("BuyChangwan", &HomeControl::BuyChangwan);
    t.method("ExitChangwan", &HomeControl::ExitChangwan);
    t.method("CloePanel", &HomeControl::CloePanel);
    t.method("CheckButtonsAppeared", &HomeControl::CheckButtonsAppeared);
}

namespace {

// The host service lives on the camera; the gift packs are its grant orders 7 and 8.
constexpr const char* kServiceObject = "Main Camera";

eng::Object* child(eng::Object* canvas, const char* path) { return canvas ? canvas->Find(path) : nullptr; }

}  // namespace

std::string HomeControl::CounterText(int videosLeft) { return "观看" + std::to_string(videosLeft) + "个视频解锁"; }

// The lookups overwrite references set beforehand, except for the loading screen, which is
// searched for only if none is assigned. The counter falls back to the full number of videos when
// nothing is stored.
void HomeControl::Awake() {
    GlobalValue::LoadRecordNumber();
    Background.reset(world().FindIncludingInactive("Background"));
    Canvas.reset(world().FindIncludingInactive("Canvas"));
    eng::Object* canvas = Canvas.get();
    MenuButtons.reset(child(canvas, "MenuButtons"));
    MenuButtonVideo.reset(child(canvas, "MenuButtons/VideoButton"));
    MenuButtonComment.reset(child(canvas, "MenuButtons/RateButton"));
    MenuChoujiang.reset(child(canvas, "MenuChoujiang"));
    GiftMengmeng.reset(child(canvas, "GiftMengmeng"));
    GiftChangwan.reset(child(canvas, "GiftChangwan"));
    showCounter(PlayerPrefs::GetInt(kCounterKey, kLargeGiftVideos));
    if (!loadingScreen) loadingScreen.reset(world().FindObjectOfType<LoadingScreen>(true));
}

void HomeControl::Start() {
    // After the audio controller of the first scene has started, so it is the surviving one.
    AudioController* audio = AudioController::Instance();
    // With no running instance, the controller is taken from the scene object, even if that is
    // inactive.
    if (!audio)
        if (eng::Object* a = world().FindIncludingInactive("AudioController")) audio = a->GetComponent<AudioController>();
    if (audio) audio->MusicPlay(AudioController::kMapMusic);
}

void HomeControl::Update() {
    if (coinLabel) coinLabel->text = std::to_string(PlayerPrefs::GetInt("Coin", 0));
}

void HomeControl::showCounter(int videosLeft) {
    if (GiftChangwantext) GiftChangwantext->text = CounterText(videosLeft);
}

// The menu buttons and a panel take turns, so each swapIn needs its swapOut; otherwise the menu is
// left without buttons.
void HomeControl::swapIn(const eng::Ref<eng::Object>& panel) {
    menus::setActive(MenuButtons, false);
    menus::setActive(panel, true);
}

void HomeControl::swapOut(const eng::Ref<eng::Object>& panel) {
    menus::setActive(panel, false);
    menus::setActive(MenuButtons, true);
}

void HomeControl::PlayGame() {
    eng::HostBridge::instance().openUI("PlayGame", true);
    menus::clickSound();
    if (!loadingScreen) {
        eng::log::warn("home: no loading screen; the map is not loaded");
        return;
    }
    // The result tells whether the map could be loaded. If not, the stored "CurrentLevel" is used,
    // or level 1 when none is stored, and an empty scene name ends the attempt.
    if (loadingScreen->LoadLevel(kMapScene)) return;
    // Without a world map in this build the player still gets to play: the chosen level opens.
    const std::string level = LevelNumbers::SceneName(PlayerPrefs::GetInt("CurrentLevel", 1));
    eng::log::warn("home: no world map; opening ", level, " instead");
    if (!level.empty()) loadingScreen->LoadLevel(level);
}

void HomeControl::RateGame() { eng::Application::OpenURL(eng::Settings::get(eng::Settings::kRateUrl)); }

void HomeControl::OpenChoujiang() {
    eng::HostBridge::instance().openUI("OpenChoujiang", true);
    menus::clickSound();
    swapIn(MenuChoujiang);
}

void HomeControl::ExitChoujiang() {
    eng::HostBridge::instance().openUI("ExitChoujiang", true);
    menus::clickSound();
    swapOut(MenuChoujiang);
}

void HomeControl::OpenMengmeng() {
    eng::HostBridge::instance().openUI("OpenMengmeng", true);
    menus::clickSound();
    swapIn(GiftMengmeng);
}

// Nothing is granted until the host calls back. The order then goes out with "1", while
// ExitMengmeng sends the same order with "0" when the panel is closed.
void HomeControl::BuyMengmeng() {
    eng::Ref<HomeControl> self(this);
    eng::HostBridge::instance().requestVideo("BuyMengmeng", [self] {
        // The grant belongs to the home menu that asked; after it closed there is nobody to show it.
        if (!self) return;
        menus::clickSound();
        self->swapOut(self->GiftMengmeng);
        menus::callOn(kServiceObject, "CallPay7", "1");
    });
}

void HomeControl::ExitMengmeng() {
    eng::HostBridge::instance().openUI("ExitMengmeng", true);
    menus::clickSound();
    swapOut(GiftMengmeng);
    menus::callOn(kServiceObject, "CallPay7", "0");
}

void HomeControl::OpenChangwan() {
    eng::HostBridge::instance().openUI("OpenChangwan", true);
    menus::clickSound();
    swapIn(GiftChangwan);
}

// Each call back from the host takes one off the stored counter and closes the panel. With 2 left,
// the first video stores 1 and stops there; the second stores 0 and goes on to the grant, after
// which the counter starts again at kLargeGiftVideos.
void HomeControl::BuyChangwan() {
    eng::Ref<HomeControl> self(this);
    eng::HostBridge::instance().requestVideo("BuyChangwan", [self] {
        if (!self) return;
        // Read when the video is done, not when it was asked for, so the countdown starts from the
        // value stored at that moment.
        const int left = PlayerPrefs::GetInt(kCounterKey, kLargeGiftVideos) - 1;
        PlayerPrefs::SetInt(kCounterKey, left);
        self->showCounter(left);
        menus::clickSound();
        self->swapOut(self->GiftChangwan);
        // Also lets counts below 0 through to the grant, so a stored 0 cannot block the pack.
        if (left > 0) return;
        menus::callOn(kServiceObject, "CallPay8", "1");
        PlayerPrefs::SetInt(kCounterKey, kLargeGiftVideos);
        self->showCounter(kLargeGiftVideos);
        menus::setActive(self->Panel, true);
        // Hides the notice panel again after kNoticeSeconds, without a further click.
        self->Invoke("CloePanel", kNoticeSeconds);
    });
}

// Leaves the counter alone, so videos already watched still count when the panel is opened again.
void HomeControl::ExitChangwan() {
    eng::HostBridge::instance().openUI("ExitChangwan", true);
    menus::clickSound();
    swapOut(GiftChangwan);
    menus::callOn(kServiceObject, "CallPay8", "0");
}

void HomeControl::CloePanel() { menus::setActive(Panel, false); }
