/*
 * Renders short patches and scores given as text and measures the result: length, pitch, peak, RMS
 * and equality of samples. Effects and single notes go through the patch parser to the effect
 * synthesiser, while scores have a parser and synthesiser of their own. Expected values are worked
 * out from the text, so a patch and the time windows measured on it must be changed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/Score.h"
#include "platform/audio/ScoreSynth.h"
#include "platform/audio/SfxPatch.h"
#include "platform/audio/SfxSynth.h"

using audiotest::kRate;
using audiotest::pitchHz;
using audiotest::rms;
using eng::Score;
using eng::ScoreSynth;
using eng::SfxPatch;
using eng::SfxSynth;

namespace {
SfxPatch effect(const std::string& text) { return SfxPatch::parse(text, "test.sfx"); }
// Parsed as an instrument, the text needs no frequency: renderNote is handed the pitch and the
// length of the note.
SfxPatch instrument(const std::string& text) { return SfxPatch::parse(text, "test.sfx", SfxPatch::Use::Instrument); }
double peak(const std::vector<float>& s) {
    double p = 0.0;
    for (float x : s) p = std::max(p, static_cast<double>(std::abs(x)));
    return p;
}
}  // namespace

TEST(SfxSynth, EveryPitchedWaveSoundsAtItsNote) {
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        for (double hz : {110.0, 440.0, 1318.5}) {
            SCOPED_TRACE(std::string(wave) + " " + std::to_string(hz));
            // Pitch is measured from 0.05 to 0.25 s, away from both ends of the note.
            const auto s = SfxSynth::renderNote(instrument(std::string("wave ") + wave), hz, 0.3);
            EXPECT_NEAR(pitchHz(s, 0.05, 0.25), hz, hz * 0.003);
        }
    }
}

TEST(SfxSynth, EffectRunsAttackSustainDecayAndEndsSilent) {
    const auto s = SfxSynth::renderEffect(effect("wave sine\nfreq 500\nattack 0.01\nsustain 0.1\ndecay 0.2\nvolume 0.8"));
    // Attack, sustain and decay add up: 0.01 + 0.1 + 0.2 = 0.31 s.
    EXPECT_NEAR(s.size() / double(kRate), 0.31, 0.001);
    EXPECT_NEAR(s.front(), 0.0f, 1e-6);
    EXPECT_LT(std::abs(s.back()), 1e-3);
    EXPECT_NEAR(peak(s), 0.8, 0.01);
    // Full level through the sustain, fading through the decay.
    EXPECT_NEAR(rms(s, 0.02 * kRate, 0.1 * kRate), 0.8 / std::sqrt(2.0), 0.01);
    // This window lies just before the end at 0.31 s, where the decay must have taken the level
    // below a tenth of the sustain.
    EXPECT_LT(rms(s, 0.26 * kRate, 0.3 * kRate), 0.1 * rms(s, 0.02 * kRate, 0.1 * kRate));
}

TEST(SfxSynth, SlideArpeggioAndFreqMinShapeThePitch) {
    // Two octaves a second upward: the pitch doubles every half second.
    const auto up = SfxSynth::renderEffect(effect("wave sine\nfreq 300\nslide 2\nsustain 0.6\ndecay 0.05"));
    // The windows start 0.5 s apart, which is one octave at two octaves a second. They are equally
    // wide, so the slide inside each raises both averages by the same factor.
    EXPECT_NEAR(pitchHz(up, 0.5, 0.52) / pitchHz(up, 0.0, 0.02), 2.0, 0.05);

    // Coin-style step up a fourth after 70 ms.
    const auto coin = SfxSynth::renderEffect(
        effect("wave square\nfreq 1318.5\narp_step 5\narp_time 0.07\nsustain 0.2\ndecay 0.05"));
    EXPECT_NEAR(pitchHz(coin, 0.01, 0.065), 1318.5, 5.0);
    EXPECT_NEAR(pitchHz(coin, 0.08, 0.2), 1318.5 * std::exp2(5.0 / 12.0), 6.0);

    // A downward slide that reaches freq_min stops there, without a click.
    const auto fall = SfxSynth::renderEffect(effect("wave square\nfreq 1000\nfreq_min 250\nslide -10\nsustain 1\ndecay 1"));
    // Sustain and decay alone would last 2 s, so a length near 0.2 s shows that reaching freq_min
    // ended the effect.
    EXPECT_NEAR(fall.size() / double(kRate), 0.2, 0.01);  // two octaves at 10 octaves a second
    EXPECT_LT(std::abs(fall.back()), 1e-3);
}

TEST(SfxSynth, FiltersRemoveTheBandTheyShouldAndNoiseFollowsItsSeed) {
    const std::string buzz = "wave square\nfreq 3000\nsustain 0.2\ndecay 0.01\n";
    const double open = rms(SfxSynth::renderEffect(effect(buzz)));
    // The cutoff is almost three octaves below the 3000 Hz fundamental, and a square wave's
    // harmonics lie higher still, so little may remain.
    EXPECT_LT(rms(SfxSynth::renderEffect(effect(buzz + "lowpass 400"))), 0.1 * open);

    const std::string hum = "wave sine\nfreq 150\nsustain 0.2\ndecay 0.01\n";
    const double low = rms(SfxSynth::renderEffect(effect(hum)));
    // The mirror case: a 150 Hz sine lies more than four octaves below the cutoff.
    EXPECT_LT(rms(SfxSynth::renderEffect(effect(hum + "highpass 3000"))), 0.05 * low);

    const std::string noise = "wave noise\nfreq 10000\nsustain 0.1\ndecay 0.01\n";
    EXPECT_EQ(SfxSynth::renderEffect(effect(noise + "seed 5")), SfxSynth::renderEffect(effect(noise + "seed 5")));
    EXPECT_NE(SfxSynth::renderEffect(effect(noise + "seed 5")), SfxSynth::renderEffect(effect(noise + "seed 6")));
}

TEST(ScoreSynth, NotesStartOnTheirBeatsAtTheirPitchAndTheClipEndsWithTheLastRelease) {
    // 150 bpm: a beat is 0.4 s. The instrument holds half of each note and releases in 0.05 s.
    const Score score = Score::parse(
        "tempo 150\n"
        "instrument tone\n  wave triangle\n  gate 0.5\n  release 0.05\nend\n"
        "voice v tone\n  c5:4 r:4 g4:4\nend\n",
        "t.score");
    const auto s = ScoreSynth::render(score);
    // The second note starts after two beats, at 0.8 s, is held for 0.2 s and released in 0.05 s,
    // giving 1.05 s. The clip ends there and not at 1.2 s, where the written beat ends.
    EXPECT_NEAR(s.size() / double(kRate), 0.8 + 0.2 + 0.05, 0.002);
    EXPECT_NEAR(pitchHz(s, 0.02, 0.18), eng::midiToHz(72), 1.0);
    EXPECT_NEAR(pitchHz(s, 0.82, 0.98), eng::midiToHz(67), 1.0);
    EXPECT_GT(rms(s, 0.0, 0.2 * kRate), 0.3);
    EXPECT_EQ(rms(s, 0.26 * kRate, 0.8 * kRate), 0.0);  // released; the rest is silent
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 1e-3);
}

TEST(ScoreSynth, LoopingScoreWrapsItsTailsSoTheSeamIsWhatASecondPassWouldHear) {
    // 147 bpm makes a beat exactly 18000 samples, so note starts fall on whole samples.
    const std::string body =
        "tempo 147\n"
        "instrument pad\n  wave saw\n  attack 0.05\n  release 0.3\n  lowpass 2000\nend\n"
        "instrument kick\n  wave sine\n  freq 120\n  slide -8\n  decay 0.3\n  sustain_level 0\nend\n";
    const std::string notes = "voice melody pad\n  c4:4 e4 g4 c5\nend\nvoice beat kick\n  kick:4 kick kick kick\nend\n";
    const auto looped = ScoreSynth::render(Score::parse(body + "loop\n" + notes, "loop.score"));
    const std::string twice =
        "voice melody pad\n  [ c4:4 e4 g4 c5 ]2\nend\nvoice beat kick\n  [ kick:4 kick kick kick ]2\nend\n";
    const auto straight = ScoreSynth::render(Score::parse(body + twice, "twice.score"));

    // Four beats of 60 / 147 s at 44100 Hz are 4 * 18000 = 72000 samples.
    const std::size_t length = 4 * 18000;
    ASSERT_EQ(looped.size(), length);
    ASSERT_GE(straight.size(), 2 * length);
    EXPECT_GT(std::abs(looped.front()), 1e-3);  // the last note's release sounds at the start
    // The second pass of the straight render begins while the first pass's releases still sound.
    // The loop must hold the same mix from its first sample, so each of its samples is compared
    // with the one a pass later.
    double worst = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        worst = std::max(worst, static_cast<double>(std::abs(looped[i] - straight[length + i])));
    EXPECT_LT(worst, 1e-5);
}

TEST(ScoreSynth, VoiceAndNoteVolumesScaleTheirNotes) {
    const std::string head = "instrument tone\n  wave sine\nend\n";
    // All four renders play the same note, so their RMS ratios show the volume factors alone.
    // Score and voice volume multiply, 0.5 * 0.5 = 0.25, which equals the single note volume of
    // 0.25 tested last.
    const double full = rms(ScoreSynth::render(Score::parse(head + "voice v tone\n a4:2\nend\n", "t.score")));
    const double half = rms(ScoreSynth::render(Score::parse(head + "voice v tone volume 0.5\n a4:2\nend\n", "t.score")));
    const double quarter =
        rms(ScoreSynth::render(Score::parse(head + "volume 0.5\nvoice v tone volume 0.5\n a4:2\nend\n", "t.score")));
    const double noteVolume = rms(ScoreSynth::render(Score::parse(head + "voice v tone\n v0.25 a4:2\nend\n", "t.score")));
    EXPECT_NEAR(half / full, 0.5, 1e-3);
    EXPECT_NEAR(quarter / full, 0.25, 1e-3);
    EXPECT_NEAR(noteVolume / full, 0.25, 1e-3);
}
