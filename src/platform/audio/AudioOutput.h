#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace eng {

// Where the device's voices are heard. The device keeps all bookkeeping (what plays where,
// positions, levels); an output only makes noise on numbered channels. Main thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // "mixer", "silent", ...
    virtual std::string name() const = 0;
    // False when nothing reaches a speaker.
    virtual bool audible() const = 0;
    // Gets a clip ready to start (format conversion); the clip must stay alive until forgetAll().
    virtual void prepare(const AudioClip&) {}
    // Drops everything prepare() made; every channel must be stopped first.
    virtual void forgetAll() {}
    // Starts the clip on the channel, replacing what played there; gain 0..1.
    virtual void start(int channel, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void stop(int channel) = 0;
    // Changes a running channel's gain (0..1) at once.
    virtual void setGain(int channel, float gain) = 0;
    // The channel is still sounding as far as the output knows (false when it cannot tell).
    virtual bool busy(int channel) const = 0;
};

// Plays nothing; the device's bookkeeping still tracks every voice (headless runs, tests,
// machines without sound).
class SilentOutput final : public AudioOutput {
public:
    std::string name() const override { return "silent"; }
    bool audible() const override { return false; }
    void start(int, const AudioClip&, bool, float) override {}
    void stop(int) override {}
    void setGain(int, float) override {}
    bool busy(int) const override { return false; }
};

// SDL_mixer channels fed with the clips' PCM converted to the device's format.
class MixerOutput final : public AudioOutput {
public:
    // Opens SDL audio (if not yet open) and the mixer at sampleRate, 16-bit stereo, with
    // `channels` mixing channels. Returns nullptr and sets error when no device opens.
    static std::unique_ptr<MixerOutput> open(int sampleRate, int channels, std::string& error);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    std::string name() const override { return "mixer"; }
    bool audible() const override { return true; }
    void prepare(const AudioClip& clip) override;
    void forgetAll() override;
    void start(int channel, const AudioClip& clip, bool loop, float gain) override;
    void stop(int channel) override;
    void setGain(int channel, float gain) override;
    bool busy(int channel) const override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string driver() const;

private:
    MixerOutput() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
