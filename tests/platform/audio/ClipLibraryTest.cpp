/*
 * Tests the audio library by measuring the samples it makes, the notes its scores hold and the
 * faults it reports. The GameClips tests share one library, loaded before the first of them runs
 * and released after the last, so a test must leave it as it found it. The ClipList tests write
 * small patches and a clips.json into a temporary directory, load that list and remove the
 * directory at the end. Between them they use both ways of loading: the strict one, which throws
 * AudioParseError, and the one that collects faults in a vector and carries on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioParseError.h"
#include "platform/audio/Score.h"

using audiotest::assetPath;
using audiotest::pitchHz;
using audiotest::rms;
using audiotest::toFloat;
using eng::AudioClip;
using eng::AudioLibrary;
using Kind = eng::AudioClip::Kind;

namespace {

// The game's clip table, synthesised once for the whole suite.
class GameClips : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the cost of synthesis is paid once and not
    // per test. The library has to be static, because gtest makes a new fixture object for each
    // test.
    static void SetUpTestSuite() {
        library = std::make_unique<AudioLibrary>(AudioLibrary::load(assetPath("audio/clips.json")));
        std::cout << "[ audio    ] " << library->size() << " clips synthesised in " << library->synthSeconds() * 1000.0
                  << " ms\n";
        // Set PIMBO_AUDIO_DUMP_DIR to listen to what the game plays.
        if (const char* dir = std::getenv("PIMBO_AUDIO_DUMP_DIR")) library->writeWav(dir);
    }
    // Frees the samples when the suite ends instead of leaving them to the destruction of statics
    // at exit.
    static void TearDownTestSuite() { library.reset(); }
    // Turns the null that get() returns for an unknown index into an exception, so a missing clip
    // fails the test with its number instead of dereferencing null.
    static const AudioClip& clip(int index) {
        const AudioClip* c = library->get(index);
        if (!c) throw std::out_of_range("no clip " + std::to_string(index));
        return *c;
    }
    static inline std::unique_ptr<AudioLibrary> library;
};

// Gives a test an empty directory of its own. The process id in the name keeps test processes that
// run side by side apart, and the removal first clears what an earlier process with the same id
// may have left behind.
std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("pimbo-clips-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement. A load on
// the next line therefore reads the whole text.
void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST_F(GameClips, TableHoldsTheNineteenClipsTheGameAsksForByIndex) {
    struct Row {
        int index;
        const char* name;
        Kind kind;
    };
    // The index is what the game asks by, so moving a row here means that the game would play
    // another sound.
    const std::vector<Row> table = {
        {0, "LevelMusic1", Kind::Tune},       {1, "LevelMusic2", Kind::Tune},     {2, "Jump", Kind::Effect},
        {3, "Shot", Kind::Effect},            {4, "EnemyKill", Kind::Effect},     {5, "GameOver", Kind::Jingle},
        {6, "PlayerHurt", Kind::Effect},      {7, "Coin", Kind::Effect},          {8, "BulletCollected", Kind::Effect},
        {9, "Star", Kind::Effect},            {10, "BrickBreak", Kind::Effect},   {11, "QuestionBlock", Kind::Effect},
        {12, "CheckPoint", Kind::Effect},     {13, "BossMusic", Kind::Tune},      {14, "ButtonClick", Kind::Effect},
        {15, "PowerUp", Kind::Effect},        {16, "Spring", Kind::Effect},       {17, "LevelWin", Kind::Jingle},
        {18, "HomeMusic", Kind::Tune},
    };
    // Stops here on a wrong count. With nineteen clips and nineteen distinct indices looked up
    // below, a surplus clip cannot go unnoticed.
    ASSERT_EQ(library->size(), table.size());
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(clip(r.index).name, r.name);
        EXPECT_EQ(clip(r.index).kind, r.kind);
        // Compares addresses: lookup by name must lead to the very clip that lookup by index
        // gives, not to an equal copy.
        EXPECT_EQ(library->get(std::string(r.name)), &clip(r.index));
    }
    // 19 is one past the last index and -1 one before the first, so both edges of the range must
    // answer null.
    EXPECT_EQ(library->get(19), nullptr);
    EXPECT_EQ(library->get(-1), nullptr);
    EXPECT_EQ(library->get(std::string("jump")), nullptr);  // names match exactly
}

TEST_F(GameClips, EveryClipIsAudibleUnclippedAndOfAPlausibleLength) {
    // The ceiling is a fraction of full scale, turned into a 16-bit sample value. A fraction of
    // 0.5, for example, would give 16383.5, which lround takes to 16384.
    const int ceiling = static_cast<int>(std::lround(AudioLibrary::kPeakCeiling * 32767.0));
    for (const AudioClip& c : library->clips()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sampleRate, audiotest::kRate);
        const auto s = toFloat(c.samples);
        // A floor on the average level catches a clip that is nearly silent, which the peak check
        // below would accept.
        EXPECT_GT(rms(s), 0.03);
        int loudest = 0;
        // Widened to int before taking the magnitude, since 32768, the magnitude of the sample
        // -32768, does not fit in an int16_t.
        for (int16_t x : c.samples) loudest = std::max(loudest, std::abs(static_cast<int>(x)));
        // One step of slack allows for rounding when a sample is converted to 16 bits.
        EXPECT_LE(loudest, ceiling + 1);
        const double seconds = c.lengthSeconds();
        // The bounds depend on the kind, so a clip listed under the wrong kind tends to fail here:
        // a one-minute tune marked as an effect breaks the limit of 2 seconds.
        switch (c.kind) {
            case Kind::Effect:
                EXPECT_GE(seconds, 0.05);
                EXPECT_LE(seconds, 2.0);
                break;
            case Kind::Jingle:
                EXPECT_GE(seconds, 1.0);
                EXPECT_LE(seconds, 6.0);
                break;
            case Kind::Tune:
                EXPECT_GE(seconds, 15.0);
                EXPECT_LE(seconds, 60.0);
                break;
        }
    }
}

TEST_F(GameClips, ClipsStartAndEndWithoutAClickAndTunesLoopSeamlessly) {
    constexpr int kQuiet = 33;  // 0.1% of full scale
    for (const AudioClip& c : library->clips()) {
        SCOPED_TRACE(c.name);
        // front() and back() need a non-empty vector. ASSERT leaves the whole test, so the clips
        // after a failing one are not looked at.
        ASSERT_GT(c.samples.size(), 2u);
        if (c.kind == Kind::Tune) {
            EXPECT_TRUE(c.seamlessLoop);
            // Across the seam the wave moves no more than it does from sample to sample on
            // either side of it; a tail that did not wrap would jump from its level to zero.
            constexpr std::size_t kNear = 32;
            const std::size_t n = c.samples.size();
            int localStep = 0;
            // Finds the largest step among the 31 at each end. For i = 1 these are the step from
            // sample 0 to 1 and the one from n-2 to n-1; larger i moves inwards from both ends.
            for (std::size_t i = 1; i < kNear; ++i)
                localStep = std::max({localStep, std::abs(c.samples[i] - c.samples[i - 1]),
                                      std::abs(c.samples[n - i] - c.samples[n - i - 1])});
            // The seam may be twice as steep as its surroundings, plus 2 for rounding. With a
            // largest local step of 40 the jump from last to first sample may reach 82; with flat
            // ends it may reach 2.
            EXPECT_LE(std::abs(c.samples.back() - c.samples.front()), 2 * localStep + 2);
        } else {
            EXPECT_FALSE(c.seamlessLoop);
            // A clip that does not loop comes out of silence and returns to it. A first or last
            // sample far from zero would be a sudden step, heard as a click.
            EXPECT_LE(std::abs(c.samples.front()), kQuiet);
            EXPECT_LE(std::abs(c.samples.back()), kQuiet);
        }
    }
}

TEST_F(GameClips, EffectsSoundAtTheirIntendedPitches) {
    // A fourth is five semitones, a factor of about 1.335, which takes 1318.5 Hz to about 1760 Hz.
    const double fourthUp = std::exp2(5.0 / 12.0);
    struct Tone {
        int index;
        double fromSec, toSec, hz;
    };
    // The windows leave gaps around the note changes, such as 0.065 to 0.08 s in the coin, so that
    // each measurement hears a single note.
    const std::vector<Tone> tones = {
        {7, 0.01, 0.065, 1318.5},            // coin: E6 ...
        {7, 0.08, 0.2, 1318.5 * fourthUp},   // ... then A6
        {8, 0.005, 0.04, 1046.5},            // bullets: C6 E6 G6 C7
        {8, 0.05, 0.085, 1318.5},
        {8, 0.095, 0.13, 1568.0},
        {8, 0.14, 0.3, 2093.0},
    };
    for (const Tone& t : tones) {
        SCOPED_TRACE(clip(t.index).name + " at " + std::to_string(t.fromSec));
        // One percent is about 13 Hz at 1318.5 Hz. A semitone is nearly 6 percent, so the
        // neighbouring note cannot pass.
        EXPECT_NEAR(pitchHz(toFloat(clip(t.index).samples), t.fromSec, t.toSec), t.hz, t.hz * 0.01);
    }
    // The jump rises and the shot falls, each by more than a fifth.
    const double fifth = std::exp2(7.0 / 12.0);
    const auto jump = toFloat(clip(2).samples);
    // Compares late pitch with early pitch, so the test holds the size of the sweep and leaves its
    // absolute pitch open. A fifth is a factor of about 1.498.
    EXPECT_GT(pitchHz(jump, 0.13, 0.16) / pitchHz(jump, 0.0, 0.03), fifth);
    const auto shot = toFloat(clip(3).samples);
    // Falling by more than a fifth means that the late pitch is below about 0.667 of the early
    // one.
    EXPECT_LT(pitchHz(shot, 0.1, 0.14) / pitchHz(shot, 0.0, 0.02), 1.0 / fifth);
}

TEST_F(GameClips, SynthesisGivesTheSameSamplesEveryRun) {
    // Clips are made on several threads; which thread takes which clip must not matter.
    const AudioLibrary again = AudioLibrary::load(assetPath("audio/clips.json"));
    // Must hold before the loop, which uses an index from one library to read the other.
    ASSERT_EQ(again.size(), library->size());
    // The comparison sits inside EXPECT_TRUE so that a failure prints the clip's name and not the
    // contents of two long sample vectors.
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(again.clips()[i].samples == library->clips()[i].samples) << again.clips()[i].name;
}

TEST_F(GameClips, TheTwoLevelTunesAreDifferentMusic) {
    const auto a = toFloat(clip(0).samples);
    const auto b = toFloat(clip(1).samples);
    // Compares at most the first ten seconds, and no more than the shorter tune has, so both are
    // read within their length.
    const std::size_t n = std::min({a.size(), b.size(), std::size_t(10 * audiotest::kRate)});
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // This is the normalised correlation: 1 for the same music at whatever volume, -1 for an
    // inverted copy, near 0 for unrelated signals. The absolute value catches the inverted copy
    // too. If either tune were silent, the division would give NaN and the check would fail.
    EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.2);
    EXPECT_GT(std::abs(clip(0).lengthSeconds() - clip(1).lengthSeconds()), 1.0);
}

// Reads the notes from the score files and not from the sound, so a wrong note is reported with
// the line it is written on.
TEST_F(GameClips, PitchedNotesOfTheTunesStayInTheirKeys) {
    // Pitch classes from C = 0. The boss tune is in A minor with the raised seventh (G#).
    struct Key {
        const char* source;
        std::set<int> pitchClasses;
    };
    const std::vector<Key> keys = {
        {"level1.score", {0, 2, 4, 5, 7, 9, 11}},       // C major
        {"level2.score", {7, 9, 11, 0, 2, 4, 6}},       // G major
        {"boss.score", {9, 11, 0, 2, 4, 5, 7, 8}},      // A minor + G#
        {"home.score", {5, 7, 9, 10, 0, 2, 4}},         // F major
        {"win.score", {0, 2, 4, 5, 7, 9, 11}},          // C major
        {"checkpoint.score", {0, 4, 7}},                // a C major chord
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.source);
        const eng::Score score = eng::Score::load(assetPath(std::string("audio/") + k.source));
        int pitched = 0;
        for (const eng::Score::Note& n : score.notes) {
            // Notes marked as hits are left out of the key check and of the count.
            if (n.hit) continue;
            ++pitched;
            // Turns a frequency into a note number, with 440 Hz as 69 and twelve steps to the
            // octave. 392 Hz lies two steps lower, at 67, and 67 % 12 is 7, which is G. Rounding
            // absorbs small errors in the frequency.
            const int midi = static_cast<int>(std::lround(69.0 + 12.0 * std::log2(n.freqHz / 440.0)));
            EXPECT_TRUE(k.pitchClasses.count(midi % 12)) << "midi note " << midi << " written on line " << n.line;
        }
        // Without this a score with no pitched notes at all would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(pitched, 0);
    }
}

TEST(ClipList, FaultsNameTheFileAndTheClip) {
    const auto dir = freshDir("faults");
    // Three patches for three outcomes: one that loads, one that parses but makes no sound, and
    // one with a bad value on its second line, which is why its case expects ":2" after the path.
    writeText(dir / "beep.sfx", "wave sine\nfreq 880\n");
    writeText(dir / "quiet.sfx", "wave sine\nvolume 0\n");
    writeText(dir / "broken.sfx", "wave sine\nfreq high\n");
    // A valid first entry. Cases that append another entry to it put the fault in the second, such
    // as an index that is repeated or skipped.
    const std::string beep = R"({"index": 0, "name": "Beep", "source": "beep.sfx", "kind": "effect"})";
    struct Case {
        std::string json;
        std::string file;    // the file the message starts with
        std::string reason;
    };
    const std::string list = (dir / "clips.json").string();
    // Messages number a clip by its position in the list, so the entry without an index is still
    // "clip 0". Listing the same entry twice repeats both its index and its name, and the expected
    // message is the one about the name; the case for a repeated index therefore uses a different
    // name.
    const std::vector<Case> cases = {
        {R"({"version": 1, "clips": [)", list, "not valid JSON"},
        {R"({"version": 2, "clips": [)" + beep + "]}", list, "version must be 1"},
        {R"({"version": 1, "clips": []})", list, "\"clips\" must be a non-empty list"},
        {R"({"version": 1, "clips": [{"name": "Beep", "source": "beep.sfx", "kind": "effect"}]})", list,
         "clip 0 (Beep): \"index\" is missing or of the wrong type"},
        {R"({"version": 1, "clips": [)" + beep + R"(, {"index": 2, "name": "B", "source": "beep.sfx", "kind": "effect"}]})",
         list, "index 1 is missing"},
        {R"({"version": 1, "clips": [)" + beep + R"(, {"index": 0, "name": "B", "source": "beep.sfx", "kind": "effect"}]})",
         list, "index 0 is used twice"},
        {R"({"version": 1, "clips": [)" + beep + "," + beep + "]}", list, "clip 1 (Beep): the name is used twice"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Beep", "source": "beep.sfx", "kind": "sound"}]})", list,
         "kind 'sound' is not effect, jingle or tune"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Beep", "source": "beep.sfx", "kind": "effect", "loud": 2}]})",
         list, "unknown key \"loud\""},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Beep", "source": "beep.sfx", "kind": "effect", "level": 9}]})",
         list, "level must be a number in 0.05 .. 4"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Beep", "source": "beep.wav", "kind": "effect"}]})", list,
         "neither a .sfx patch nor a .score"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Beep", "source": "gone.sfx", "kind": "effect"}]})",
         (dir / "gone.sfx").string(), "cannot open the file"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "Q", "source": "quiet.sfx", "kind": "effect"}]})",
         (dir / "quiet.sfx").string(), "silent"},
        {R"({"version": 1, "clips": [{"index": 0, "name": "X", "source": "broken.sfx", "kind": "effect"}]})",
         (dir / "broken.sfx").string() + ":2", "'high' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeText(dir / "clips.json", c.json);
        try {
            // Must throw, so reaching the next line is a failure. An exception of another type is
            // not caught here and ends the test.
            AudioLibrary::load(list);
            ADD_FAILURE() << "loaded";
        } catch (const eng::AudioParseError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.file + ":", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(ClipList, LevelScalesLoudnessAndWavFilesHoldTheSamples) {
    const auto dir = freshDir("wav");
    writeText(dir / "beep.sfx", "wave sine\nfreq 880\nsustain 0.2\n");
    writeText(dir / "clips.json", R"({"version": 1, "clips": [
        {"index": 0, "name": "Loud", "source": "beep.sfx", "kind": "effect"},
        {"index": 1, "name": "Soft", "source": "beep.sfx", "kind": "effect", "level": 0.5}]})");
    const AudioLibrary lib = AudioLibrary::load((dir / "clips.json").string());
    ASSERT_EQ(lib.size(), 2u);
    // Both clips come from one patch, so the ratio of their levels shows the effect of "level"
    // alone: 0.5 must halve the loudness.
    EXPECT_NEAR(rms(toFloat(lib.get(1)->samples)) / rms(toFloat(lib.get(0)->samples)), 0.5, 0.01);

    lib.writeWav((dir / "out").string());
    // File names are made of the index in two digits and the clip's name.
    std::ifstream in(dir / "out" / "01-Soft.wav", std::ios::binary);
    ASSERT_TRUE(in) << "01-Soft.wav was not written";
    // The extra parentheses keep this from being read as a function declaration. The empty braces
    // make the end-of-stream iterator.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The header takes 44 bytes, and the fixed offsets read below lie within it.
    ASSERT_GE(bytes.size(), 44u);
    // WAV numbers have their lowest byte first: 44100 is stored as 44 AC 00 00 in hex. The top
    // byte is made unsigned before the shift, because a byte of 128 or more moved up by 24 bits
    // would not fit in an int.
    auto u32 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
    auto u16 = [&](std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // Bytes 4 to 7 hold a size and are skipped; these eight cover the format name and the tag of
    // the first chunk.
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);  // bits
    const auto& samples = lib.get(1)->samples;
    // The data size counts bytes, two for each 16-bit mono sample. The next check adds the header
    // and so shows that nothing follows the samples.
    ASSERT_EQ(u32(40), samples.size() * 2);
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    // Compares one sample in 997, enough to notice a shift without walking through them all.
    // Sample 997 lies at byte 44 + 1994 = 2038. The cast back to int16_t restores the sign, so
    // FFFF in hex reads as -1.
    for (std::size_t i = 0; i < samples.size(); i += 997) EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), samples[i]);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "00-Loud.wav"));
    std::filesystem::remove_all(dir);
}

TEST(ClipList, TheGameKeepsAClipThatFailsSilentAndLoadsTheRest) {
    const auto dir = freshDir("silent");
    writeText(dir / "beep.sfx", "wave sine\nfreq 880\nsustain 0.2\n");
    // /dev/zero never reaches an end, so a loader that tried to read it whole would not return.
    // The instrument has to be refused for not being a regular file.
    writeText(dir / "endless.score", "instrument tone /dev/zero\nvoice v tone\nc4\nend\n");
    // Five nested repeats of 64 ask for 64 to the fifth, over a thousand million notes, from one
    // short line. The third level alone makes 262144, far beyond the limit of 20000.
    writeText(dir / "huge.score", "instrument tone\nend\nvoice v tone\n[ [ [ [ [ c:128 ]64 ]64 ]64 ]64 ]64\nend\n");
    writeText(dir / "clips.json", R"({"version": 1, "clips": [
        {"index": 0, "name": "Beep", "source": "beep.sfx", "kind": "effect"},
        {"index": 1, "name": "Endless", "source": "endless.score", "kind": "tune"},
        {"index": 2, "name": "Huge", "source": "huge.score", "kind": "tune"}]})");
    std::vector<std::string> faults;
    // Passing a vector for faults selects the forgiving load: a clip that fails adds a line there
    // and the others still load.
    const AudioLibrary lib = AudioLibrary::load((dir / "clips.json").string(), 44100, faults);
    // Failed clips keep their place and name, so lookups still find them and the indices of the
    // others do not shift. They just have no samples.
    ASSERT_EQ(lib.size(), 3u);
    EXPECT_FALSE(lib.get("Beep")->samples.empty());
    EXPECT_TRUE(lib.get("Endless")->samples.empty());
    EXPECT_TRUE(lib.get("Huge")->samples.empty());
    // The faults come in the order of the list, Endless before Huge, and the checks below rely on
    // that.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("clip Endless is silent: "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("not a regular file"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("more than 20000 notes"), std::string::npos) << faults[1];
    // The same list without a vector for the faults must throw.
    EXPECT_THROW(AudioLibrary::load((dir / "clips.json").string()), eng::AudioParseError)
        << "the strict load used by the asset checks still fails";
    std::filesystem::remove_all(dir);
}
