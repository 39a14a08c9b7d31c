#pragma once
#include <string>

#include "platform/core/Component.h"

namespace eng {

struct AudioClip;

// A sound emitter on an object: one main clip (Play/Stop, optionally looping) and any number
// of overlapping one-shots, all through the process-wide AudioDevice. Muting silences the
// main clip and running one-shots at once; they keep their place and are heard again when
// unmuted. Disabling or destroying the component stops its sounds.
class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    // Scene data. Writes to the fields take effect by the end of the frame; the setters at once.
    std::string clip;        // name of the clip Play() plays
    bool loop = false;       // Play() repeats the clip until Stop()
    bool mute = false;
    float volume = 1.0f;     // 0..1
    bool playOnAwake = true;  // Play() when the component is enabled (with a clip set)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Starts `clip` from its beginning (restarting it if it plays). An unknown name is
    // logged once per name and plays nothing.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Plays the named clip once over whatever this source plays; volumeScale 0..1.
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(const std::string& clipName, float volumeScale);
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    void setMute(bool muted);
    void setVolume(float v);

    // Something of this source is sounding (main clip or one-shot), muted or not.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it does not play.
    float time() const;
    // Name of the clip this source started most recently, "" before the first.
    std::string lastPlayed() const;
    // Voices of this source sounding now.
    int voiceCount() const;
    // RMS (0..1) of what this source put out during the device's last update.
    float outputLevel() const;
    // Its id on the AudioDevice (0 before Awake).
    int sourceId() const { return source_; }

private:
    void sync();
    const AudioClip* resolve(const std::string& name);
    int source_ = 0;
    std::string warnedName_;
};

}  // namespace eng
