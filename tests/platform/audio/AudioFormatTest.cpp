/*
 * Checks the text formats for sound effects and scores: SfxPatch and Score turn text or files into
 * values, and bad input has to raise an AudioParseError that carries the file, the line and a
 * reason. The fault tables go through expectFaults, which takes the parser to run as a callable,
 * so patches, instruments and scores share one set of checks. Tests that need real files write
 * them with writeText into a directory from freshDir and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioParseError.h"
#include "platform/audio/AudioTextReader.h"
#include "platform/audio/Score.h"
#include "platform/audio/SfxPatch.h"

using eng::AudioParseError;
using eng::Score;
using eng::SfxPatch;

namespace {

struct BadText {
    std::string text;
    int line;            // expected fault line (0: the whole file)
    std::string reason;  // part of the message
};

// Runs parse on each case and checks that it fails at the stated line with the stated reason,
// and that the message starts with "file:line:" so an author can jump to it.
template <typename Parse>
void expectFaults(const std::vector<BadText>& cases, const std::string& file, Parse parse) {
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse(c.text);
            // Reached only when parse returns normally. It records a failure without leaving the
            // loop, so the remaining cases still run; an exception of another type is not caught
            // here and ends the whole test.
            ADD_FAILURE() << "parsed without complaint";
        } catch (const AudioParseError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(e.file(), file);
            const std::string where = c.line ? file + ":" + std::to_string(c.line) + ": " : file + ": ";
            // rfind with position 0 can match only at the very start, which makes this a
            // starts-with check.
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

std::filesystem::path freshDir(const std::string& name) {
    // The process id keeps test processes that run at the same time apart, and remove_all clears
    // whatever an earlier process with the same id left there.
    auto dir = std::filesystem::temp_directory_path() / ("pimbo-audio-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before the caller loads it.
    std::ofstream(path) << text;
}

}  // namespace

TEST(SfxPatchFormat, ReadsEveryKindOfValue) {
    const SfxPatch p = SfxPatch::parse(
        "# jump\n"
        "wave triangle     # a comment after a value\n"
        "freq 330\n"
        "slide +2.5\n"
        "slide_accel -1\n"
        "arp_step 4 3 -7\n"
        "arp_time 0.05\n"
        "duty 0.25\n"
        "sustain 0.2\n"
        "seed 77\n",
        "jump.sfx");
    EXPECT_EQ(p.wave, SfxPatch::Wave::Triangle);
    EXPECT_DOUBLE_EQ(p.freqHz, 330.0);
    EXPECT_DOUBLE_EQ(p.slideOctavesPerSec, 2.5);
    EXPECT_DOUBLE_EQ(p.slideAccelOctavesPerSec2, -1.0);
    EXPECT_EQ(p.arpStepsSemitones, (std::vector<double>{4, 3, -7}));
    EXPECT_DOUBLE_EQ(p.duty, 0.25);
    EXPECT_DOUBLE_EQ(p.sustainSec, 0.2);
    EXPECT_EQ(p.seed, 77u);
    // Untouched keys keep their defaults.
    EXPECT_DOUBLE_EQ(p.volume, 1.0);
}

TEST(SfxPatchFormat, FaultsNameTheLineAndTheReason) {
    expectFaults(
        {
            {"wave sqare", 1, "'sqare' is not square, saw, sine, triangle or noise"},
            {"freq 440\n\nfreq 880", 3, "freq is set twice"},
            {"freq abc", 1, "'abc' is not a number"},
            {"duty 1.5", 1, "outside 0 .. 1"},
            {"freq", 1, "freq takes one value"},
            {"# fine\nbogus 1", 2, "unknown key 'bogus'"},
            {"arp_step", 1, "arp_step takes 1 to"},
            {"gate 0.5", 1, "belongs to score instruments"},
            {"attack 0\nsustain 0\ndecay 0", 0, "has no length"},
        },
        "fx.sfx", [](const std::string& t) { SfxPatch::parse(t, "fx.sfx"); });
    // The allowed keys depend on the use: sustain is fine in the effect patch above but refused
    // for an instrument, just as gate is refused for an effect.
    expectFaults({{"wave sine\nsustain 0.3", 2, "belongs to effects"}}, "fx.sfx",
                 [](const std::string& t) { SfxPatch::parse(t, "fx.sfx", SfxPatch::Use::Instrument); });
}

TEST(ScoreFormat, NotesRestsChordsCommandsRepeatsPatternsAndHits) {
    // Covers the score syntax in one voice, whose position moves on by the length of each item.
    // c4:8 lasts half a beat and d takes over both octave 4 and :8. The rest moves the start from
    // 2 to 2.5, and the chord of 1.5 beats ends at 4, exactly on the bar line. k2 raises c4 from
    // 60 to 62, ]3 plays g4 three times, and v0.5 multiplies the voice's own 0.5 to 0.25.
    const Score s = Score::parse(
        "tempo 120\n"
        "instrument sq\n  wave square\nend\n"
        "instrument kick\n  wave noise\n  freq 100\nend\n"
        "pattern p\n  a4:4\nend\n"
        "voice v sq volume 0.5\n"
        "  c4:8 d e:4 r:8 f#5,a5:4. |   # octave and length carry on\n"
        "  k2 c4:16+16 k0 [ g4:8 ]3 v0.5 @p kick:2\n"
        "end\n",
        "t.score");
    struct Expect {
        double start, length;
        int midi;  // -1: a hit
        // Index in order of definition: sq is 0 and kick is 1.
        int instrument;
        double volume;
    };
    const std::vector<Expect> want = {
        {0.0, 0.5, 60, 0, 0.5},  {0.5, 0.5, 62, 0, 0.5},  {1.0, 1.0, 64, 0, 0.5},
        {2.5, 1.5, 78, 0, 0.5},  {2.5, 1.5, 81, 0, 0.5},  // chord: both at once
        {4.0, 0.5, 62, 0, 0.5},                             // transposed, tied 16+16
        {4.5, 0.5, 67, 0, 0.5},  {5.0, 0.5, 67, 0, 0.5},  {5.5, 0.5, 67, 0, 0.5},
        {6.0, 1.0, 69, 0, 0.25},                            // from the pattern, at half volume
        {7.0, 2.0, -1, 1, 0.25},                            // the kick at its own pitch
    };
    // Stops the test on a wrong count, because the loop below indexes s.notes by the size of want.
    ASSERT_EQ(s.notes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const Score::Note& n = s.notes[i];
        EXPECT_NEAR(n.startBeats, want[i].start, 1e-9);
        EXPECT_NEAR(n.lengthBeats, want[i].length, 1e-9);
        EXPECT_EQ(n.instrument, want[i].instrument);
        EXPECT_NEAR(n.volume, want[i].volume, 1e-9);
        EXPECT_EQ(n.hit, want[i].midi < 0);
        EXPECT_NEAR(n.freqHz, want[i].midi < 0 ? 100.0 : eng::midiToHz(want[i].midi), 1e-9);
    }
    // The last hit starts at beat 7 and lasts 2, which makes 9 beats; at tempo 120 a beat is half
    // a second, hence 4.5 seconds.
    EXPECT_NEAR(s.lengthBeats(), 9.0, 1e-9);
    EXPECT_NEAR(s.lengthSeconds(), 4.5, 1e-9);
    EXPECT_EQ(s.instrumentNames, (std::vector<std::string>{"sq", "kick"}));
}

TEST(ScoreFormat, LengthsWithDotsTiesAndTriplets) {
    // A quarter note is one beat, so length n lasts 4/n beats. Each dot adds half of the part
    // before it, so 4.. is 1 + 0.5 + 0.25 = 1.75, and a tie adds up its parts, each with its own
    // dots: 2+8. is 2 + 0.75 = 2.75.
    const std::vector<std::pair<std::string, double>> cases = {
        {"1", 4.0}, {"2", 2.0}, {"4", 1.0}, {"16", 0.25}, {"2.", 3.0}, {"4..", 1.75},
        {"12", 1.0 / 3.0}, {"8+16", 0.75}, {"2+8.", 2.75}, {"128", 1.0 / 32.0},
    };
    for (const auto& [length, beats] : cases) {
        SCOPED_TRACE(length);
        const Score s = Score::parse("instrument tone\nend\nvoice v tone\n c4:" + length + " d\nend\n", "t.score");
        ASSERT_EQ(s.notes.size(), 2u);
        EXPECT_NEAR(s.notes[0].lengthBeats, beats, 1e-12);
        EXPECT_NEAR(s.notes[1].startBeats, beats, 1e-12);  // the next note starts after it
    }
}

TEST(ScoreFormat, PitchesFollowEqualTemperament) {
    EXPECT_DOUBLE_EQ(eng::midiToHz(69), 440.0);
    EXPECT_NEAR(eng::midiToHz(60), 261.6256, 1e-4);
    const Score s = Score::parse("instrument tone\nend\nvoice v tone\n a4 a5 bb3 cb4 b#3 e##4 o2 g > c < < f\nend\n", "t.score");
    // The octave number belongs to the letter and the accidental is applied afterwards, so cb4 is
    // 60 - 1 = 59 and b#3 is 59 + 1 = 60. o2 makes g 43, > moves up to octave 3 for c (48), and
    // the two < go down to octave 1 for f (29).
    const std::vector<int> midi = {69, 81, 58, 59, 60, 66, 43, 48, 29};
    ASSERT_EQ(s.notes.size(), midi.size());
    for (std::size_t i = 0; i < midi.size(); ++i) EXPECT_NEAR(s.notes[i].freqHz, eng::midiToHz(midi[i]), 1e-9) << i;
}

TEST(ScoreFormat, FaultsNameTheLineAndTheReason) {
    const std::string ins = "instrument tone\nend\n";  // lines 1-2
    // A block or repeat left open is reported where it was opened, not where the text ends. The
    // pitch range is checked after transposing: b8 is 119 and within C0..C9, but k12 takes it to
    // 131. In the looping score v lasts 4 beats and w only 3, and the fault is placed at w, the
    // voice that differs.
    expectFaults(
        {
            {"tempo 1000\n" + ins + "voice v tone\nc4\nend", 1, "tempo: 1000 is outside 20 .. 400"},
            {"tempo 120\ntempo 130\n" + ins + "voice v tone\nc4\nend", 2, "tempo is set twice"},
            {"swing 0.5", 1, "unknown key 'swing'"},
            {ins + "voice v tone\nc4\nend\nmeter 3", 6, "meter must come before the first voice"},
            {ins + "voice v nope\nc4\nend", 3, "unknown instrument 'nope'"},
            {"instrument tone\nwave sine\n", 1, "instrument tone has no end"},
            {"instrument tone\nwave sine\nwave saw\nend", 3, "wave is set twice"},
            {"instrument tone\nsustain 1\nend", 2, "belongs to effects"},
            {"instrument tone\nwobble 1\nend", 2, "unknown patch key 'wobble'"},
            {"instrument bb\nend", 1, "reads as a note or command"},
            {"instrument tone\nend\ninstrument tone\nend", 3, "instrument tone is defined twice"},
            {ins + "voice v tone\nc4\n\n  c4 xyz\nend", 6, "'xyz' is not a note, rest, command or instrument"},
            {ins + "voice v tone\nc4:0\nend", 4, "length '0'"},
            {ins + "voice v tone\nc4 h#4\nend", 4, "'h#4' is not a note, rest"},
            {ins + "voice v tone\nc#9\nend", 4, "'c#9' is not a note"},
            {ins + "voice v tone\nk12 b8\nend", 4, "outside C0..C9"},
            {ins + "voice v tone\nc4:4 |\nend", 4, "bar line at beat 1 falls inside a bar of 4 beats"},
            {ins + "voice v tone\n[ c4\nd4\nend", 4, "'[' has no matching ']'"},
            {ins + "voice v tone\nc4 ]\nend", 4, "closes a repeat that was not opened"},
            {ins + "voice v tone\n[ c4 ]99\nend", 4, "repeat count"},
            {ins + "voice v tone\n@nope\nend", 4, "unknown pattern '@nope'"},
            {ins + "voice v tone\nr:4\nend", 3, "voice v plays no note"},
            {ins + "voice v tone\nc4\n", 3, "voice v has no end"},
            {ins + "voice v tone\nc4\nvoice w tone\nd4\nend", 3, "voice v has no end before the voice on line 5"},
            {ins + "voice v tone\nc4\nend\nvoice v tone\nc4\nend", 6, "voice v is defined twice"},
            {"loop\n" + ins + "voice v tone\nc4:1\nend\nvoice w tone\nc4:2.\nend", 7,
             "voice w lasts 3 beats but v lasts 4; a looping score needs its voices to end together"},
            {ins, 0, "the score has no voice"},
            {"end", 1, "end without an instrument, pattern or voice"},
            {"instrument tone missing.sfx", 1, "cannot open the file"},
        },
        "t.score", [](const std::string& t) { Score::parse(t, "t.score"); });
}

TEST(ScoreFormat, InstrumentFilesAreReadNextToTheScoreAndTheirFaultsNameBothFiles) {
    const auto dir = freshDir("score");
    writeText(dir / "ins" / "lead.sfx", "wave saw\nsustain_level 0.5\n");
    writeText(dir / "ins" / "bad.sfx", "wave saw\ngate 2\n");
    writeText(dir / "good.score", "instrument lead ins/lead.sfx\nvoice v lead\n c4\nend\n");
    writeText(dir / "bad.score", "tempo 90\ninstrument lead ins/bad.sfx\nvoice v lead\n c4\nend\n");

    // The score names its patch as ins/lead.sfx, which is looked up from the score's own directory
    // and not from the working directory.
    const Score s = Score::load((dir / "good.score").string());
    ASSERT_EQ(s.instruments.size(), 1u);
    EXPECT_EQ(s.instruments[0].wave, SfxPatch::Wave::Saw);
    EXPECT_DOUBLE_EQ(s.instruments[0].sustainLevel, 0.5);

    try {
        Score::load((dir / "bad.score").string());
        ADD_FAILURE() << "a patch with gate 2 loaded";
    } catch (const AudioParseError& e) {
        const std::string what = e.what();
        // This is the line of the instrument statement in the score, while the patch's own
        // position appears only inside the message. Both are 2 here, so the two searches below
        // include the file names to tell them apart.
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(what.find("bad.score:2: instrument lead: "), std::string::npos) << what;
        EXPECT_NE(what.find("bad.sfx:2: gate: 2 is outside"), std::string::npos) << what;
    }
    std::filesystem::remove_all(dir);
}

namespace {
// Puts joint between the pieces but not after the last: "1", 3 and "+" give 1+1+1. With times at 0
// or below the result is empty.
std::string repeatText(const std::string& piece, int times, const std::string& joint) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? joint : "") + piece;
    return out;
}
}  // namespace

// Scores that once allocated until the process died: each is now refused at once with a line.
TEST(ScoreFormat, ScoresThatAskForUnboundedWorkAreRefused) {
    const std::string ins = "instrument tone\nend\n";  // lines 1-2
    // Five nested repeats of 64 ask for 64^5, over a billion passes. The second case repeats only
    // a volume command, which adds no notes, so it needs the separate limit on all items. At tempo
    // 20 a whole rest lasts 12 seconds, so 64 * 64 of them go far past 600. /dev/zero never
    // reaches an end of file, so it has to be refused by its kind and not by reading it.
    expectFaults(
        {
            {ins + "voice v tone\n[ [ [ [ [ c:128 ]64 ]64 ]64 ]64 ]64\nend", 4, "more than 20000 notes"},
            {ins + "voice v tone\nc4 [ [ [ [ [ v0.5 ]64 ]64 ]64 ]64 ]64\nend", 4, "more than 500000 notes, rests"},
            {ins + "voice v tone\nc4:" + repeatText("1", 20000, "+") + "\nend", 4, "up to 16 +ties"},
            {"tempo 20\n" + ins + "voice v tone\nc4 [ [ r:1 ]64 ]64\nend", 5, "runs past 600 seconds"},
            // The tempo comes after the voice, so only the whole score shows it too long.
            {ins + "voice v tone\nc4 [ r:1 ]64 [ r:1 ]64 [ r:1 ]64 [ r:1 ]64\nend\ntempo 20", 3,
             "lasts longer than 600 seconds"},
            {"instrument tone /dev/zero\n", 1, "not a regular file"},
            {"instrument tone /tmp\n", 1, "not a regular file"},
        },
        "t.score", [](const std::string& t) { Score::parse(t, "t.score"); });
}

TEST(ScoreFormat, PatchAndScoreFilesOverTheSizeCapAreRefused) {
    const auto dir = freshDir("huge");
    // The filler alone is as long as the cap, and the wave line and last newline take the file
    // just over it. It is one long comment, so it adds bytes but no keys.
    writeText(dir / "big.sfx", "wave sine\n" + std::string(eng::AudioTextReader::kMaxFileBytes, '#') + "\n");
    try {
        SfxPatch::load((dir / "big.sfx").string());
        ADD_FAILURE() << "a patch over the size cap loaded";
    } catch (const AudioParseError& e) {
        EXPECT_NE(std::string(e.what()).find("is larger than"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}
