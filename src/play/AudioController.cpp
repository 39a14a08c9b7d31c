/*
 * Plays the game's music and sound effects through two audio sources, finding each clip by its
 * index in a table of names. Start finds the sources, fills the table, claims the shared instance
 * and then applies the saved mute and volumes. The effect methods pass an index to playEffect,
 * which stays silent when the source or the name is missing, so they need no checks of their own.
 * The mute state lives in two fields, in both sources and in the player prefs, and Mute writes
 * them all together.
 */
#include "play/AudioController.h"

#include "persist/GameSettings.h"

#include "persist/GameDataController.h"
#include "platform/core/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/prefs/PlayerPrefs.h"

AudioController* AudioController::instance = nullptr;

// The strings are the names these members go by outside C++, so they must stay the same when a
// member is renamed.
ENG_REGISTER(AudioController) {
    t.field("music", &AudioController::music);
    t.field("sound", &AudioController::sound);
    t.field("listAudioClip", &AudioController::listAudioClip);
    t.field("mute", &AudioController::mute);
    t.field("isMute", &AudioController::isMute);
    t.field("splashLogoName", &AudioController::splashLogoName);
    t.method("PlayerJump", &AudioController::PlayerJump);
    t.method("PlayerFire", &AudioController::PlayerFire);
    t.method("PlayerKillBoss", &AudioController::PlayerKillBoss);
    t.method("PlayerDie", &AudioController::PlayerDie);
    t.method("PlayerBleed", &AudioController::PlayerBleed);
    t.method("CoinCollected", &AudioController::CoinCollected);
    t.method("BulletCollected", &AudioController::BulletCollected);
    t.method("StarCollected", &AudioController::StarCollected);
    t.method("BrickBreak", &AudioController::BrickBreak);
    t.method("QuestionBreak", &AudioController::QuestionBreak);
    t.method("CheckPointUnlock", &AudioController::CheckPointUnlock);
    t.method("ButtonClick", &AudioController::ButtonClick);
    t.method("WinGame", &AudioController::WinGame);
    t.method("MusicPlay", &AudioController::MusicPlay);
    t.method("Mute", &AudioController::Mute);
}

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

void setSourceMute(const eng::Ref<eng::AudioSource>& s, bool muted) {
    if (s) s->setMute(muted);
}

}  // namespace

void AudioController::fillClipList() {
    // Scene data may list the clips; otherwise the audio library's table is the list, in order.
    if (!listAudioClip.empty()) return;
    const eng::AudioLibrary* lib = eng::AudioDevice::instance().library();
    if (!lib) return;
    for (const eng::AudioClip& c : lib->clips()) {
        // A negative index would turn into a huge size_t in the cast below, so such a clip is
        // dropped first.
        if (c.index < 0) continue;
        // The table grows to the highest index met: clips at 0 and 17 give 18 entries. The gaps
        // hold empty names, which playEffect skips.
        if (static_cast<size_t>(c.index) >= listAudioClip.size()) listAudioClip.resize(c.index + 1);
        listAudioClip[c.index] = c.name;
    }
}

std::string AudioController::clipName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= listAudioClip.size()) return "";
    return listAudioClip[index];
}

void AudioController::Start() {
    // Sources already set are kept. A missing music source is the object's first one and a missing
    // effects source the second, so with a single source the effects stay silent.
    if (!music || !sound) {
        auto sources = gameObject().GetComponents<eng::AudioSource>();
        if (!music && !sources.empty()) music.reset(sources[0]);
        if (!sound && sources.size() > 1) sound.reset(sources[1]);
    }
    fillClipList();

    // The first controller to start becomes the shared one. A later copy finds instance taken and
    // gives up its object, though the rest of Start still runs on its own sources.
    if (!instance) {
        instance = this;
        world().DontDestroyOnLoad(&gameObject());
        eng::HostBridge::instance().openUI(splashLogoName, true);
        // The player's own choice of screen mode, once made, replaces the first-start default.
        const int chosen = GameSettings::Fullscreen();
        eng::Application::setResolution(kScreenWidth, kScreenHeight, chosen != 0);
    } else if (instance != this) {
        world().Destroy(&gameObject());
    }

    // Only a saved 1 mutes. A missing key reads as 0, so a first start is not muted.
    mute = eng::PlayerPrefs::GetInt("Mute", 0);
    isMute = mute == 1;
    setSourceMute(music, isMute);
    setSourceMute(sound, isMute);
    ApplyVolumes();
}

void AudioController::ApplyVolumes() {
    // The settings are percentages and the source gets a fraction: 80 becomes 0.8.
    if (music) music->setVolume(GameSettings::MusicVolume() / 100.0f);
    if (sound) sound->setVolume(GameSettings::EffectsVolume() / 100.0f);
}

void AudioController::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the controller that lives on.
    if (instance == this) instance = nullptr;
}

void AudioController::playEffect(int index) {
    if (!sound) return;
    const std::string name = clipName(index);
    if (!name.empty()) sound->PlayOneShot(name);
}

void AudioController::PlayerJump() { playEffect(kJump); }
void AudioController::PlayerFire() { playEffect(kShot); }

void AudioController::PlayerKillBoss() {
    playEffect(kKill);
    // The kill is counted even when no sound could be played, because playEffect returns quietly
    // in that case.
    GameDataController::Instance()->AddEnemyKill();
}

void AudioController::PlayerDie() { playEffect(kGameOver); }
void AudioController::PlayerBleed() { playEffect(kHurt); }
void AudioController::CoinCollected() { playEffect(kCoin); }
void AudioController::BulletCollected() { playEffect(kBullet); }
void AudioController::StarCollected() { playEffect(kStar); }
void AudioController::BrickBreak() { playEffect(kBrick); }
void AudioController::QuestionBreak() { playEffect(kQuestion); }
void AudioController::CheckPointUnlock() { playEffect(kCheckpoint); }
void AudioController::ButtonClick() { playEffect(kButton); }

void AudioController::WinGame() {
    // Only the music source is stopped. The jingle goes through the effects source, so this stop
    // cannot cut it off.
    if (music) music->Stop();
    playEffect(kWin);
}

void AudioController::MusicPlay(int rd) {
    if (!music) return;
    if (music->isPlaying()) music->Stop();
    int index;
    if (rd == kMapMusic) {
        index = kMapMusic;
    } else if (rd == kExtraMusic) {
        index = kExtraMusic;
    } else {
        // The call is Range(0, 2), whose upper bound is meant to be exclusive, giving 0 or 1.
        // Passing 1 as rd therefore does not ask for track 1 but for a random level track.
        index = eng::Random::Range(kLevelMusicA, kLevelMusicB + 1);
    }
    music->clip = clipName(index);
    music->Play();
}

void AudioController::Mute(bool isMuteSet) {
    setSourceMute(music, isMuteSet);
    setSourceMute(sound, isMuteSet);
    mute = isMuteSet ? 1 : 0;
    isMute = isMuteSet;
    // Stored as 1 or 0 because Start compares the saved value with 1.
    eng::PlayerPrefs::SetInt("Mute", mute);
}
