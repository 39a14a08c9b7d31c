#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SfxPatch.h"

namespace eng {

// A note score: tempo, instruments (patches), and voices that play note lists on them.
// Text form (see docs/audio-formats.md): top-level `tempo`, `meter`, `loop`, `volume`;
// `instrument NAME [FILE]` (inline patch keys until `end` when no file), `pattern NAME` ...
// `end`, `voice NAME INSTRUMENT [volume V]` ... `end`. Beats are quarter notes.
struct Score {
    struct Note {
        double startBeats = 0.0;
        double lengthBeats = 0.0;  // the written length; the instrument's gate and release shape it
        int instrument = 0;        // index into instruments
        int voice = 0;             // index into voices
        double freqHz = 0.0;       // hits play the instrument's own freq
        bool hit = false;          // written as an instrument name (a drum hit), not a pitch
        double volume = 1.0;       // note volume × voice volume
        int line = 0;              // where the note was written
    };
    struct Voice {
        std::string name;
        int line = 0;
        double lengthBeats = 0.0;
    };

    double tempoBpm = 120.0;
    int beatsPerBar = 4;
    bool loop = false;  // the clip repeats seamlessly: its length is the voices' length, tails wrap
    double volume = 1.0;
    std::vector<std::string> instrumentNames;
    std::vector<SfxPatch> instruments;
    std::vector<Voice> voices;
    std::vector<Note> notes;  // of every voice, in the order written

    // Parses score text. Instrument files are read relative to fileName's folder.
    // Throws AudioParseError naming the file and line (and the patch file for a bad instrument).
    static Score parse(std::string_view text, const std::string& fileName);
    // Reads and parses a .score file; throws AudioParseError.
    static Score load(const std::string& path);

    double secondsPerBeat() const { return 60.0 / tempoBpm; }
    // Beats until the longest voice ends.
    double lengthBeats() const;
    double lengthSeconds() const { return lengthBeats() * secondsPerBeat(); }
};

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz, 60 = middle C).
double midiToHz(double midiNote);

}  // namespace eng
