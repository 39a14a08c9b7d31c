/*
 * Turns a component's play, stop and level requests into calls on the process-wide AudioDevice,
 * which knows the component by the integer id in source_. An id of 0 means not registered: calls
 * that enable the component or start a sound then register it through Awake first, while the
 * queries answer false, zero or an empty name. Volume and mute are public fields that can change
 * without a call, so sync() copies them to the device before a start, in the setters and in
 * LateUpdate.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace eng {

ENG_REGISTER(AudioSource) {
    // The cast picks the one-argument string overload of PlayOneShot; the bare name would be
    // ambiguous.
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("time", &AudioSource::time)
        .property("lastPlayed", &AudioSource::lastPlayed)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot))
        .method("SetMute", &AudioSource::setMute);
}

void AudioSource::Awake() {
    if (!source_) source_ = AudioDevice::instance().addSource(gameObject().name());
    sync();
}

void AudioSource::OnEnable() {
    if (!source_) Awake();
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (!source_) return;
    AudioDevice::instance().removeSource(source_);
    // Clearing the id makes a second call do nothing and sends later queries back to their
    // defaults.
    source_ = 0;
}

void AudioSource::LateUpdate() { sync(); }

void AudioSource::sync() {
    if (source_) AudioDevice::instance().setSourceLevel(source_, volume, mute);
}

const AudioClip* AudioSource::resolve(const std::string& name) {
    const AudioClip* c = AudioDevice::instance().findClip(name);
    // Remembering the last missing name keeps a clip that is requested every frame from filling
    // the log.
    if (!c && warnedName_ != name) {
        log::warn("audio: ", gameObject().name(), " has no clip named '", name, "'");
        warnedName_ = name;
    }
    return c;
}

void AudioSource::Play() {
    if (!source_) Awake();
    // Hands over field writes made since the last LateUpdate before the clip starts.
    sync();
    if (const AudioClip* c = resolve(clip)) AudioDevice::instance().play(source_, *c, loop);
}

void AudioSource::Stop() {
    if (source_) AudioDevice::instance().stop(source_);
}

void AudioSource::PlayOneShot(const std::string& clipName) { PlayOneShot(clipName, 1.0f); }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (const AudioClip* c = resolve(clipName)) PlayOneShot(*c, volumeScale);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!source_) Awake();
    sync();
    AudioDevice::instance().playOneShot(source_, c, volumeScale);
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    sync();
}

void AudioSource::setVolume(float v) {
    volume = v;
    sync();
}

bool AudioSource::isPlaying() const { return source_ && AudioDevice::instance().isPlaying(source_); }

float AudioSource::time() const { return source_ ? static_cast<float>(AudioDevice::instance().mainTime(source_)) : 0.0f; }

std::string AudioSource::lastPlayed() const {
    const AudioClip* c = source_ ? AudioDevice::instance().lastPlayed(source_) : nullptr;
    return c ? c->name : std::string();
}

int AudioSource::voiceCount() const { return source_ ? AudioDevice::instance().voiceCount(source_) : 0; }

float AudioSource::outputLevel() const { return source_ ? AudioDevice::instance().outputLevel(source_) : 0.0f; }

}  // namespace eng
