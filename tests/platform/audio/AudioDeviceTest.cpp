/*
 * Drives the audio device on simulated time: tests start clips on numbered sources, step the clock
 * with update, then read back voices, positions, levels and play history. A fixture supplies two
 * sources and three generated tones, so the expected lengths and levels can be worked out by hand.
 * Where the calls made to the output matter, a recording output is installed before anything is
 * played. The tests outside the fixture cover choosing an output, the SDL mixer itself, which
 * needs a real wait, and loading the clip list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using audiotest::toneClip;
using eng::AudioClip;
using eng::AudioDevice;
using eng::AudioLibrary;

namespace {

// Step used by frames(), so 60 steps make one second and n steps make n/60 seconds.
constexpr double kFrame = 1.0 / 60.0;

// Records what the device asks of an output, and pretends to be audible.
class RecordingOutput final : public eng::AudioOutput {
public:
    // One request in the order it arrived. A stop carries no gain of its own and is logged with 0,
    // so counts of silenced voices must also check what.
    struct Call {
        std::string what;  // "start", "stop", "gain"
        int channel;
        float gain;
    };
    // Not owned: the vector must outlive the output, which writes to it on every start, stop and
    // gain change.
    std::vector<Call>* calls;
    explicit RecordingOutput(std::vector<Call>* log) : calls(log) {}
    std::string name() const override { return "recording"; }
    bool audible() const override { return true; }
    void start(int channel, const AudioClip&, bool, float gain) override { calls->push_back({"start", channel, gain}); }
    void stop(int channel) override { calls->push_back({"stop", channel, 0.0f}); }
    void setGain(int channel, float gain) override { calls->push_back({"gain", channel, gain}); }
    // Claims that every channel is still sounding, so a voice can end only by the device's own
    // clock or by being stopped, not because the output reports it finished.
    bool busy(int) const override { return true; }
};

// Sets an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that did not exist before is removed again rather than left behind as an empty
    // one.
    ~EnvVar() {
        if (old_.empty()) unsetenv(name_.c_str());
        else setenv(name_.c_str(), old_.c_str(), 1);
    }

private:
    std::string name_, old_;
};

class AudioDeviceTest : public ::testing::Test {
protected:
    // The library goes in first, as clip() looks names up in it. The lengths are chosen to end at
    // different times: Blip after 0.2 s, Long after 1 s, Music after 2 s.
    AudioDeviceTest() {
        device.setLibrary(std::make_shared<AudioLibrary>(AudioLibrary::fromClips(
            {toneClip("Music", 2.0, 0.4, 220.0), toneClip("Blip", 0.2, 0.5, 880.0), toneClip("Long", 1.0)})));
        music = device.addSource("Music Source");
        sound = device.addSource("Sound Source");
    }
    // The name must be one of the fixture's three clips, since the lookup result is dereferenced
    // unchecked. Tests compare addresses taken from here with the device's pointers, so repeated
    // lookups must return the same object.
    const AudioClip& clip(const std::string& name) { return *device.findClip(name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) device.update(kFrame);
    }

    std::vector<RecordingOutput::Call> calls;  // outlives the device, which stops voices as it goes
    AudioDevice device;
    int music = 0, sound = 0;
};

}  // namespace

// The first run takes 60 + 61 = 121 steps, about 2.017 s. The extra step puts the clock clearly
// past the 2 s length, so the result does not hang on rounding at the exact end. Once over, the
// main clip is null and its time is 0.
TEST_F(AudioDeviceTest, MainClipEndsAtItsLengthUnlessLooping) {
    ASSERT_TRUE(device.play(music, clip("Music"), false));
    frames(60);
    EXPECT_TRUE(device.isPlaying(music));
    EXPECT_NEAR(device.mainTime(music), 1.0, 1e-9);
    EXPECT_EQ(device.mainClip(music), &clip("Music"));
    frames(61);
    EXPECT_FALSE(device.isPlaying(music));
    EXPECT_EQ(device.mainClip(music), nullptr);
    EXPECT_EQ(device.mainTime(music), 0.0);

    ASSERT_TRUE(device.play(music, clip("Music"), true));
    frames(180);  // three seconds of a two-second loop
    EXPECT_TRUE(device.isPlaying(music));
    // The position wraps at the clip length: 3 s into a 2 s loop reads 1 s.
    EXPECT_NEAR(device.mainTime(music), 1.0, 1e-6);
    EXPECT_GT(device.outputLevel(music), 0.2);  // still sounding after the wrap
}

// The main clip counts as a voice, so Long and three blips make 4. The fourth blip starts at 0.1 s
// and is only about 0.117 s old when the first three have passed their 0.2 s.
TEST_F(AudioDeviceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    device.play(sound, clip("Long"), false);
    for (int i = 0; i < 3; ++i) device.playOneShot(sound, clip("Blip"));
    EXPECT_EQ(device.voiceCount(sound), 4);
    frames(6);
    device.playOneShot(sound, clip("Blip"));
    EXPECT_EQ(device.voiceCount(sound), 5);
    frames(7);  // 0.217 s: the first three blips are over, the fourth is not
    EXPECT_EQ(device.voiceCount(sound), 2);
    EXPECT_EQ(device.mainClip(sound), &clip("Long"));
    // A one-shot never replaces the main clip, and playing a new main clip keeps the one-shots.
    device.play(sound, clip("Music"), false);
    // Still 2: Music takes the place of Long, and the fourth blip plays on beside it.
    EXPECT_EQ(device.voiceCount(sound), 2);
    EXPECT_EQ(device.mainClip(sound), &clip("Music"));
    EXPECT_NEAR(device.mainTime(sound), 0.0, 1e-9);
}

TEST_F(AudioDeviceTest, OverlappingVoicesAddUpInTheLevelMeter) {
    device.playOneShot(sound, clip("Long"));
    frames(1);
    // Baseline for a single voice. Stopping the source afterwards clears it, so the next reading
    // holds just the two new voices, started together and therefore in phase.
    const float one = device.outputLevel(sound);
    device.stop(sound);
    device.playOneShot(sound, clip("Long"));
    device.playOneShot(sound, clip("Long"));
    frames(1);
    EXPECT_NEAR(device.outputLevel(sound) / one, 2.0, 0.01);  // same tone in phase: twice the amplitude
    // The meter reads RMS, not peak: a sine of amplitude 0.5 gives 0.5 / 1.414, about 0.354.
    EXPECT_NEAR(one, 0.5 / std::sqrt(2.0), 0.01);
}

// Muting must act on voices already running and must not stop them. Four voices are live here: the
// looping music, Long and two blips.
TEST_F(AudioDeviceTest, MuteSilencesMainClipAndRunningOneShotsAtOnceAndUnmuteResumesInPlace) {
    device.setOutput(std::make_unique<RecordingOutput>(&calls));
    device.play(music, clip("Music"), true);
    device.play(sound, clip("Long"), false);
    device.playOneShot(sound, clip("Blip"));
    device.playOneShot(sound, clip("Blip"));
    frames(3);
    EXPECT_GT(device.outputLevel(music), 0.1);
    EXPECT_GT(device.outputLevel(sound), 0.1);

    // Drops the start calls logged so far, leaving only what the mute itself sends.
    calls.clear();
    device.setSourceLevel(music, 1.0f, true);
    device.setSourceLevel(sound, 1.0f, true);
    // Every voice of both sources went to zero gain before any more time passed.
    int zeroed = 0;
    // Needs both conditions, because a stop is also logged with gain 0 and would otherwise be
    // counted as a mute.
    for (const auto& c : calls) zeroed += c.what == "gain" && c.gain == 0.0f;
    EXPECT_EQ(zeroed, 4);
    frames(1);
    EXPECT_EQ(device.outputLevel(music), 0.0f);
    EXPECT_EQ(device.outputLevel(sound), 0.0f);
    EXPECT_EQ(device.mixLevel(), 0.0f);
    EXPECT_TRUE(device.isPlaying(music));
    // Long and both blips are still counted: only 4 frames, about 0.067 s, have passed, less than
    // a blip's 0.2 s.
    EXPECT_EQ(device.voiceCount(sound), 3);
    // A one-shot started while muted is silent too.
    device.playOneShot(sound, clip("Blip"));
    EXPECT_EQ(calls.back().what, "start");
    // The zero gain has to come with the start call itself. A start at full gain followed by a
    // correction would leave a gain call last in the log and could let a click through.
    EXPECT_EQ(calls.back().gain, 0.0f);

    frames(2);
    // Only the music is unmuted, which also shows that muting belongs to a source and not to the
    // whole device.
    device.setSourceLevel(music, 1.0f, false);
    frames(1);
    EXPECT_GT(device.outputLevel(music), 0.1);
    EXPECT_EQ(device.outputLevel(sound), 0.0f);
    // The frames run so far are 3 + 1 + 2 + 1 = 7, and the four spent muted or waiting to be
    // unmuted count like the rest.
    EXPECT_NEAR(device.mainTime(music), 7 * kFrame, 1e-9);  // time went on while muted
}

// Levels are compared as ratios to a full-volume reading of the same clip, so the tone's own
// amplitude cancels out.
TEST_F(AudioDeviceTest, VolumeScalesTheOutputAndOneShotsScaleWithinIt) {
    device.play(music, clip("Long"), true);
    frames(1);
    const float full = device.outputLevel(music);
    device.setSourceLevel(music, 0.5f, false);
    frames(1);
    EXPECT_NEAR(device.outputLevel(music) / full, 0.5, 0.01);

    device.setSourceLevel(sound, 0.5f, false);
    device.playOneShot(sound, clip("Long"), 0.5f);
    frames(1);
    // Source volume and one-shot volume multiply: 0.5 * 0.5 = 0.25 of the full level.
    EXPECT_NEAR(device.outputLevel(sound) / full, 0.25, 0.01);
}

// The last clip covers main clips and one-shots alike and survives the end of playback. A source
// that has played nothing yet gives null.
TEST_F(AudioDeviceTest, TracksTheLastClipOfEachSourceAndAHistoryOfPlays) {
    EXPECT_EQ(device.lastPlayed(sound), nullptr);
    device.play(music, clip("Music"), true);
    frames(30);
    device.playOneShot(sound, clip("Blip"));
    device.playOneShot(sound, clip("Long"));
    EXPECT_EQ(device.lastPlayed(music), &clip("Music"));
    EXPECT_EQ(device.lastPlayed(sound), &clip("Long"));
    // These 120 frames add 2 s, well past the 1 s of Long.
    frames(120);  // everything of `sound` is over; the last clip is still known
    EXPECT_FALSE(device.isPlaying(sound));
    EXPECT_EQ(device.lastPlayed(sound), &clip("Long"));

    const auto& h = device.history();
    // Plays of both sources share one list, oldest first. Only starts are entered, so clips
    // running out in the meantime add nothing.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].source, "Music Source");
    EXPECT_EQ(h[0].clip, "Music");
    EXPECT_FALSE(h[0].oneShot);
    EXPECT_NEAR(h[0].atSeconds, 0.0, 1e-9);
    EXPECT_EQ(h[2].source, "Sound Source");
    EXPECT_EQ(h[2].clip, "Long");
    EXPECT_TRUE(h[2].oneShot);
    // Stamped with the device clock at the start of the play: 30 frames had passed, which is 0.5
    // s.
    EXPECT_NEAR(h[2].atSeconds, 0.5, 1e-9);

    // Ten more plays than the list can hold. The size must stay at the capacity and the newest
    // entry must remain at the back, so it is the old entries that are dropped.
    for (std::size_t i = 0; i < AudioDevice::kHistoryCapacity + 10; ++i) device.playOneShot(sound, clip("Blip"));
    EXPECT_EQ(device.history().size(), AudioDevice::kHistoryCapacity);
    EXPECT_EQ(device.history().back().clip, "Blip");
}

// Stopping leaves the source usable, as the blip played right after it shows. Removing it ends its
// voices and retires the id, after which a play is refused with false and a query simply answers
// that nothing is playing.
TEST_F(AudioDeviceTest, StopAndRemoveSilenceOnlyTheirSource) {
    device.play(music, clip("Music"), true);
    device.play(sound, clip("Long"), false);
    device.playOneShot(sound, clip("Blip"));
    device.stop(sound);
    EXPECT_FALSE(device.isPlaying(sound));
    EXPECT_TRUE(device.isPlaying(music));
    device.playOneShot(sound, clip("Blip"));
    device.removeSource(sound);
    EXPECT_FALSE(device.isPlaying(sound));
    EXPECT_FALSE(device.playOneShot(sound, clip("Blip")));  // the id is gone
    EXPECT_TRUE(device.isPlaying(music));
}

TEST_F(AudioDeviceTest, WhenChannelsRunOutTheOldestOneShotGivesWayAndMusicKeepsPlaying) {
    device.setOutput(std::make_unique<RecordingOutput>(&calls));
    device.play(music, clip("Music"), true);
    // The first 8 one-shots are blips and the following kChannels are Long. With the music holding
    // one channel, kChannels - 1 one-shots fit, so nine must give way: the eight blips and then
    // the first Long.
    for (int i = 0; i < AudioDevice::kChannels + 8; ++i) device.playOneShot(sound, clip(i < 8 ? "Blip" : "Long"));
    EXPECT_EQ(device.voiceCount(sound), AudioDevice::kChannels - 1);
    EXPECT_TRUE(device.isPlaying(music));
    // The eight blips went first: once their time is up, every remaining voice is still there.
    frames(15);
    // 15 frames are 0.25 s, longer than a blip and shorter than Long. Had a blip kept its channel,
    // it would have ended by now and lowered the count.
    EXPECT_EQ(device.voiceCount(sound), AudioDevice::kChannels - 1);
    // No channel ever played two voices at once.
    std::vector<int> starts(AudioDevice::kChannels, 0), stops(AudioDevice::kChannels, 0);
    for (const auto& c : calls) {
        ASSERT_GE(c.channel, 0);
        ASSERT_LT(c.channel, AudioDevice::kChannels);
        if (c.what == "start") ++starts[c.channel];
        if (c.what == "stop") ++stops[c.channel];
    }
    // A channel that was taken over needs a stop for every start except the last, so the
    // difference is 1 for a channel in use and 0 for a free one.
    for (int ch = 0; ch < AudioDevice::kChannels; ++ch) EXPECT_LE(starts[ch] - stops[ch], 1) << "channel " << ch;
}

TEST_F(AudioDeviceTest, TheEngineHookAdvancesTheDeviceWithUnscaledFrameTime) {
    eng::Engine& engine = eng::Engine::instance();
    // The engine is a single shared instance, so it is reset before and after to keep hooks and
    // state from passing between tests.
    engine.reset();
    device.attachToEngine();
    device.play(music, clip("Music"), false);
    eng::Time::setTimeScale(0.0f);  // a paused game still hears its music move on
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    device.detachFromEngine();
    // Runs after detaching and must not count. If the hook were still in place the clock would
    // read about 0.517 s, far outside the tolerance.
    engine.runFrame(kFrame);
    EXPECT_NEAR(device.clock(), 0.5, 1e-4);
    EXPECT_NEAR(device.mainTime(music), 0.5, 1e-4);
    engine.reset();
}

// Opening the device never fails outright in these three cases; it falls back to the silent
// output. Only the unusable driver is checked for a warning, and there must be exactly one.
TEST(AudioOutputChoice, HeadlessDummyDriverAndMissingDevicesAllGiveTheSilentOutput) {
    AudioDevice device;
    device.open({.headless = true});
    EXPECT_EQ(device.output().name(), "silent");
    {
        // The inner scope limits the changed variable to this one open call.
        EnvVar driver("SDL_AUDIODRIVER", "dummy");
        device.open({});
        EXPECT_EQ(device.output().name(), "silent");
    }
    std::vector<std::string> warnings;
    eng::log::setSink([&](eng::log::Level level, std::string_view text) {
        if (level == eng::log::Level::Warn) warnings.emplace_back(text);
    });
    {
        EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
        device.open({});
    }
    // The sink refers to the local warnings vector, so it is removed before the first ASSERT that
    // could leave the test early.
    eng::log::setSink(nullptr);
    EXPECT_EQ(device.output().name(), "silent");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("playing silently"), std::string::npos) << warnings[0];
    // The silent output still keeps the books.
    auto lib = std::make_shared<AudioLibrary>(AudioLibrary::fromClips({toneClip("Tone", 0.5)}));
    device.setLibrary(lib);
    const int s = device.addSource("s");
    device.play(s, *device.findClip("Tone"), false);
    device.update(0.25);
    EXPECT_TRUE(device.isPlaying(s));
    EXPECT_NEAR(device.mainTime(s), 0.25, 1e-9);
}

TEST(MixerOutput, PlaysThroughSdlMixerOnTheDummyDriverAndReportsWhenAClipHasFinished) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    // Opened directly, the mixer accepts the dummy driver, whereas AudioDevice::open picks the
    // silent output for it. That makes the real mixer code testable without sound hardware.
    auto mixer = eng::MixerOutput::open(audiotest::kRate, AudioDevice::kChannels, error);
    ASSERT_NE(mixer, nullptr) << error;
    EXPECT_EQ(mixer->driver(), "dummy");
    EXPECT_TRUE(mixer->audible());

    AudioDevice device;
    device.setLibrary(std::make_shared<AudioLibrary>(
        AudioLibrary::fromClips({toneClip("Short", 0.1), toneClip("Loop", 0.05)})));
    // Ownership of the mixer moves to the device here, so the local pointer must not be used
    // afterwards.
    device.setOutput(std::move(mixer));
    const int s = device.addSource("s");
    device.play(s, *device.findClip("Loop"), true);
    device.playOneShot(s, *device.findClip("Short"));
    EXPECT_EQ(device.voiceCount(s), 2);
    // The device clock has not moved, but the mixer has played the short clip to its end.
    SDL_Delay(400);
    // A step of zero leaves the device clock alone, so the only way the 0.1 s clip can be dropped
    // is the output reporting its channel idle. The 400 ms wait gives the mixer ample real time to
    // finish it.
    device.update(0.0);
    EXPECT_EQ(device.voiceCount(s), 1);
    EXPECT_TRUE(device.isPlaying(s));  // the loop goes on
    device.stop(s);
    EXPECT_FALSE(device.isPlaying(s));
    device.close();
    EXPECT_EQ(device.output().name(), "silent");
}

TEST(AudioDeviceLibrary, LoadsTheGameClipsAndKeepsThemWhenALaterListIsBroken) {
    AudioDevice device;
    ASSERT_TRUE(device.loadLibrary(audiotest::assetPath("audio/clips.json")));
    ASSERT_NE(device.findClip("Jump"), nullptr);
    // Ties a clip number to its name, so renumbering the list in clips.json shows up here.
    EXPECT_EQ(device.library()->get(18)->name, "HomeMusic");

    std::vector<std::string> errors;
    eng::log::setSink([&](eng::log::Level level, std::string_view text) {
        if (level == eng::log::Level::Error) errors.emplace_back(text);
    });
    // A failed load returns false, logs one error and leaves the library loaded before it in
    // place, which the last lookup of Jump confirms.
    const bool loaded = device.loadLibrary("/nonexistent/clips.json");
    eng::log::setSink(nullptr);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/clips.json: cannot open the file"), std::string::npos) << errors[0];
    EXPECT_NE(device.findClip("Jump"), nullptr);
}
