/*
 * Drives audio sources through whole engine frames on a headless device and checks voices, levels,
 * play history and warnings. The fixture resets the engine and opens the shared device before each
 * test and clears both again afterwards, so a test starts without the sources of the one before.
 * Tests build sources from scene-style fields or directly in code, move time on by running frames
 * of a sixtieth of a second, and read results back through the source, the device or the type
 * registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using audiotest::toneClip;
using eng::AudioDevice;
using eng::AudioLibrary;
using eng::AudioSource;
using eng::Engine;
using eng::Object;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Scene data needs no references here; anything asked of it is a test fault.
class NoRefs final : public eng::RefResolver {
public:
    void defer(std::function<void()>) override { ADD_FAILURE() << "unexpected reference"; }
    Object* resolve(const eng::json&, std::string&) override { return nullptr; }
    void fail(const std::string&, const std::string& message) override { ADD_FAILURE() << message; }
};

// The game's setup: the process-wide device, opened headless, which then follows the engine's frames.
class AudioSourceTest : public ::testing::Test {
protected:
    // The tests' numbers rest on these clips: Theme lasts 2 s at amplitude 0.4, Jump 0.2 s and
    // Coin 0.3 s. Changing one shifts the frame counts and levels expected further down.
    AudioSourceTest() {
        Engine::instance().reset();
        AudioDevice& d = AudioDevice::instance();
        d.reset();
        d.open({.headless = true});
        d.setLibrary(std::make_shared<AudioLibrary>(
            AudioLibrary::fromClips({toneClip("Theme", 2.0, 0.4), toneClip("Jump", 0.2), toneClip("Coin", 0.3)})));
    }
    ~AudioSourceTest() override {
        Engine::instance().reset();  // destroys the sources, which leave the device
        AudioDevice::instance().detachFromEngine();
        AudioDevice::instance().setLibrary(nullptr);
        AudioDevice::instance().reset();
    }
    static eng::World& world() { return Engine::instance().world(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::instance().runFrame(kFrame);
    }
    // Creates an object with a source whose fields are set the way a scene file sets them.
    static AudioSource* loadSource(const std::string& name, const eng::json& fields) {
        // The fields are written inside a batch so that clip and playOnAwake are in place before
        // the source starts; callers expect playback as soon as this returns, with no frame run.
        world().beginBatch();
        Object* o = world().CreateObject(name);
        auto* source = o->AddComponent<AudioSource>();
        NoRefs refs;
        for (const auto& [key, value] : fields.items()) {
            const eng::FieldInfo* f = AudioSource::staticType().field(key);
            // An unknown key fails the test but not the load, so the remaining fields are still
            // set and checked.
            if (!f) {
                ADD_FAILURE() << "AudioSource has no field " << key;
                continue;
            }
            std::string error;
            EXPECT_TRUE(f->set(*source, value, refs, error)) << key << ": " << error;
        }
        world().endBatch();
        return source;
    }
};

}  // namespace

TEST_F(AudioSourceTest, SceneDataFieldsAndPlayOnAwakeStartTheClip) {
    AudioSource* music = loadSource("Music", {{"clip", "Theme"}, {"loop", true}, {"volume", 0.5}, {"playOnAwake", true}});
    AudioSource* sound = loadSource("Sound", {{"clip", "Jump"}, {"playOnAwake", false}, {"mute", false}});
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->lastPlayed(), "Theme");
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->lastPlayed(), "");
    frames(150);  // 2.5 s of a 2 s clip: it loops
    EXPECT_TRUE(music->isPlaying());
    // 150 frames are 2.5 s, and one pass of the 2 s clip leaves 0.5 s.
    EXPECT_NEAR(music->time(), 0.5, 1e-3);
    // Volume 0.5 times amplitude 0.4 gives a peak of 0.2; the RMS of a sine is its peak over root
    // two, so about 0.141.
    EXPECT_NEAR(music->outputLevel(), 0.5 * 0.4 / std::sqrt(2.0), 0.01);
    // Dumps and scripts read the state through the registry.
    EXPECT_EQ(AudioSource::staticType().field("isPlaying")->get(*music), true);
    EXPECT_EQ(AudioSource::staticType().field("lastPlayed")->get(*music), "Theme");
}

TEST_F(AudioSourceTest, PlayStopAndOverlappingOneShotsThroughCodeAndRegisteredMethods) {
    AudioSource* sound = world().CreateObject("Sound")->AddComponent<AudioSource>();
    sound->clip = "Coin";
    sound->Play();
    sound->PlayOneShot("Jump");
    ASSERT_TRUE(sound->CallMethod("PlayOneShot", "Jump"));
    // Coin from Play and the two Jumps sound together, as a one-shot adds a voice instead of
    // replacing one.
    EXPECT_EQ(sound->voiceCount(), 3);
    EXPECT_EQ(sound->lastPlayed(), "Jump");
    frames(13);  // 0.217 s: both jumps are over, the coin is not
    EXPECT_EQ(sound->voiceCount(), 1);
    ASSERT_TRUE(sound->CallMethod("Play"));  // restarts the coin
    EXPECT_NEAR(sound->time(), 0.0, 1e-9);
    ASSERT_TRUE(sound->CallMethod("Stop"));
    EXPECT_FALSE(sound->isPlaying());

    const auto& h = AudioDevice::instance().history();
    // Play, two one-shots and the second Play make four entries; Stop adds none. Entry 1 is the
    // first Jump and entry 3 the restarted Coin.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[1].source, "Sound");
    EXPECT_EQ(h[1].clip, "Jump");
    EXPECT_TRUE(h[1].oneShot);
    EXPECT_FALSE(h[3].oneShot);
}

TEST_F(AudioSourceTest, MutingBothSourcesSilencesMusicAndRunningEffectsUntilUnmuted) {
    AudioSource* music = loadSource("Music", {{"clip", "Theme"}, {"loop", true}});
    AudioSource* sound = world().CreateObject("Sound")->AddComponent<AudioSource>();
    // Coin runs for 18 frames and this test for four, so the effect is still sounding when it is
    // unmuted.
    sound->PlayOneShot("Coin");
    frames(2);
    EXPECT_GT(music->outputLevel(), 0.1f);
    EXPECT_GT(sound->outputLevel(), 0.1f);

    // The sound switch sets both sources' mute flags; a plain field write counts by frame end.
    music->setMute(true);
    sound->mute = true;
    // Started while muted: the source still takes the voice, which makes two below, and just stays
    // silent.
    sound->PlayOneShot("Jump");
    frames(1);
    EXPECT_EQ(music->outputLevel(), 0.0f);
    EXPECT_EQ(sound->outputLevel(), 0.0f);
    EXPECT_EQ(AudioDevice::instance().mixLevel(), 0.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sound->voiceCount(), 2);

    // The flag is passed as text here, so the level check below fails unless "false" is converted
    // to the boolean.
    ASSERT_TRUE(music->CallMethod("SetMute", "false"));
    sound->setMute(false);
    frames(1);
    EXPECT_GT(music->outputLevel(), 0.1f);
    EXPECT_GT(sound->outputLevel(), 0.1f);  // the effects still running are heard again
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsItsSoundsButKeptObjectsPlayOn) {
    AudioSource* music = loadSource("Music", {{"clip", "Theme"}, {"loop", true}});
    AudioSource* sound = loadSource("Sound", {{"clip", "Coin"}, {"loop", true}});
    AudioSource* other = loadSource("Other", {{"clip", "Coin"}, {"loop", true}});
    // The id is kept because the source must not be touched once its object is destroyed; from
    // then on the device is asked by id.
    const int soundId = sound->sourceId();
    frames(1);
    sound->gameObject().SetActive(false);
    EXPECT_FALSE(sound->isPlaying());
    sound->gameObject().SetActive(true);  // enabled again: playOnAwake starts it afresh
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->time(), 0.0, 1e-9);

    world().Destroy(&sound->gameObject());
    frames(1);
    EXPECT_FALSE(AudioDevice::instance().isPlaying(soundId));
    // A one-shot for the id of a destroyed source has to be refused, even though the clip itself
    // exists.
    EXPECT_FALSE(AudioDevice::instance().playOneShot(soundId, *AudioDevice::instance().findClip("Jump")));

    // The music object survives a scene change, as the audio controller's does.
    world().DontDestroyOnLoad(&music->gameObject());
    const int otherId = other->sourceId();
    world().unloadScene();
    frames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(AudioDevice::instance().isPlaying(otherId));
}

TEST_F(AudioSourceTest, AnUnknownClipNameWarnsOnceAndPlaysNothing) {
    std::vector<std::string> warnings;
    eng::log::setSink([&](eng::log::Level level, std::string_view text) {
        if (level == eng::log::Level::Warn) warnings.emplace_back(text);
    });
    AudioSource* sound = world().CreateObject("Sound")->AddComponent<AudioSource>();
    sound->PlayOneShot("Jumpp");
    sound->PlayOneShot("Jumpp");
    sound->clip = "Theme2";
    sound->Play();
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns.
    eng::log::setSink(nullptr);
    EXPECT_FALSE(sound->isPlaying());
    // The two misspelt one-shots share one warning; the failed Play of Theme2 gives the second.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Sound has no clip named 'Jumpp'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'Theme2'"), std::string::npos) << warnings[1];
}
