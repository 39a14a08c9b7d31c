#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class AudioSource;
}

// The game's one sound player, kept across scene loads: a music source, an effects source, the
// clip table by index and the saved mute switch. Game objects ask for sounds by name.
class AudioController : public eng::Component {
    ENG_COMPONENT(AudioController)
public:
    // Clip table indexes.
    enum Clip : int {
        kLevelMusicA = 0,
        kLevelMusicB = 1,
        kJump = 2,
        kShot = 3,
        kKill = 4,
        kGameOver = 5,
        kHurt = 6,
        kCoin = 7,
        kBullet = 8,
        kStar = 9,
        kBrick = 10,
        kQuestion = 11,
        kCheckpoint = 12,
        kExtraMusic = 13,
        kButton = 14,
        kWin = 17,
        kMapMusic = 18,
        kClipCount = 19,
    };

    static AudioController* instance;
    static AudioController* Instance() { return instance; }

    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> sound;
    // Clip names by index; empty in the scene data means "the audio library's table in order".
    std::vector<std::string> listAudioClip;
    int mute = 0;
    bool isMute = false;
    // Name the host knows the first start of the app by.
    std::string splashLogoName = "SplashLogo";

    void Start() override;
    void OnDestroy() override;

    void PlayerJump();
    void PlayerFire();
    // Also counts the kill in the saved data.
    void PlayerKillBoss();
    void PlayerDie();
    void PlayerBleed();
    void CoinCollected();
    void BulletCollected();
    void StarCollected();
    void BrickBreak();
    void QuestionBreak();
    void CheckPointUnlock();
    void ButtonClick();
    // Stops the music, then plays the win jingle.
    void WinGame();

    // 18: home/map music, 13: the spare track, anything else: one of the two level tracks.
    void MusicPlay(int rd);
    void Mute(bool isMuteSet);
    // Sets both sources to the player's music and effects volumes from the settings.
    void ApplyVolumes();

    // The clip name at an index of the table, "" when there is none.
    std::string clipName(int index) const;

private:
    void playEffect(int index);
    void fillClipList();
};
