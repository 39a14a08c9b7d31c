/*
 * Runs the pause menu's buttons and its sound switch. Resume, Replay and BackToMap pass straight
 * to GameController, while the switch state lives in the "Mute" preference, with mute and isMute
 * as copies of it.
 */
#include "play/PauseManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/GameController.h"

ENG_REGISTER(PauseManager) {
    t.field("soundOn", &PauseManager::soundOn);
    t.field("levelText", &PauseManager::levelText);
    t.field("mute", &PauseManager::mute);
    t.field("isMute", &PauseManager::isMute);
    t.method("Resume", &PauseManager::Resume);
    t.method("Replay", &PauseManager::Replay);
    t.method("BackToMap", &PauseManager::BackToMap);
    t.method("ChangeSound", &PauseManager::ChangeSound);
}

void PauseManager::Start() {
    mute = eng::PlayerPrefs::GetInt("Mute", 0);
    isMute = mute == 1;
    // Only a saved 1 means muted; a missing key reads as 0 and shows the icon.
    if (soundOn) soundOn->SetActive(mute != 1);
    if (levelText) GameController::Instance()->SetLevelName(*levelText);
}

void PauseManager::Resume() {
    eng::log::debug("Resume");
    GameController::Instance()->Resume();
}

void PauseManager::Replay() {
    eng::log::debug("Replay");
    GameController::Instance()->Replay();
}

void PauseManager::BackToMap() { GameController::Instance()->BackToMap(); }

// Rereads the preference before flipping, so the result follows the saved value and not the copy
// taken in Start. A saved 0 gives muteNow true, mute 1 and a hidden icon.
void PauseManager::ChangeSound() {
    mute = eng::PlayerPrefs::GetInt("Mute", 0);
    const bool muteNow = mute != 1;
    isMute = muteNow;
    mute = muteNow ? 1 : 0;
    if (AudioController* audio = AudioController::Instance()) {
        audio->Mute(muteNow);
    } else {
        // No audio controller in this scene (a level started directly): keep the switch saved.
        eng::PlayerPrefs::SetInt("Mute", mute);
    }
    if (soundOn) soundOn->SetActive(!muteNow);
}
