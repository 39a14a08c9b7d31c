/*
 * Turns score text into a flat list of timed notes and the instruments that play them, throwing an
 * AudioParseError at the first fault. Score::load reads the file and Score::parse has a
 * ScoreParser walk its lines once, top to bottom, filling the Score in place. Instrument and
 * pattern blocks are stored by name, while a voice block is played as soon as it is reached, with
 * repeats and patterns unrolled into single notes. Meter, instruments and patterns must therefore
 * stand above the voices that need them; tempo may come anywhere. One VoiceState carries a voice's
 * octave, length, volume and position through all its tokens.
 */
#include "platform/audio/Score.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/audio/AudioParseError.h"
#include "platform/audio/AudioTextReader.h"

namespace eng {
namespace {
constexpr double kMinTempoBpm = 20.0;
constexpr double kMaxTempoBpm = 400.0;
constexpr int kMaxBeatsPerBar = 16;
// Limits the score's volume and the volume on a voice line; the v command inside a voice has its
// own range of 0..1.
constexpr double kMaxVolume = 4.0;
constexpr int kMaxLengthDenominator = 128;
constexpr int kMaxDots = 3;
constexpr int kMaxRepeat = 64;
constexpr int kMaxTranspose = 48;
constexpr int kMaxOctave = 8;
constexpr int kDefaultOctave = 4;
constexpr int kLowestMidi = 12;   // C0
constexpr int kHighestMidi = 120; // C9
constexpr int kMaxPatternDepth = 16;
// Bounds on what a score may ask of the synthesiser, whatever its repeats and patterns multiply to:
// the game's tunes hold a few thousand notes and last a few minutes at most.
constexpr std::size_t kMaxNotes = 20000;
// Rests and commands count too: a repeat holding only "o4" adds neither a note nor time, so the
// other two caps would never stop it.
constexpr std::size_t kMaxPlayedTokens = 500000;
constexpr double kMaxScoreSeconds = 600.0;
constexpr int kMaxTiedPieces = 16;
// Lengths are sums of powers of two and thirds; this is far below any real difference.
constexpr double kBeatTolerance = 1e-6;
// Indexed by letter - 'a'. Octaves begin at c, so a and b are the highest notes of their octave,
// not the lowest.
constexpr int kSemitonesFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

// One word of a pattern or voice with the line it came from, so a fault inside a pattern is
// reported where it was written, not where it was used. The text is a view into the reader's copy,
// so the reader must outlive every stored token.
struct Token {
    std::string_view text;
    int line;
};
using TokenList = std::vector<Token>;

// Takes the whole string or nothing: "4x", an empty string and a value too large for int all
// return false. The '+' is dropped by hand because from_chars does not accept it. Read out only
// after a true result.
bool parseInt(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "8", "4.", "2+8", "12": beats (quarter notes) of a note length; empty optional when malformed.
std::optional<double> parseLength(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double beats = 0.0;
    std::size_t start = 0;
    int pieces = 0;
    // The <= lets a trailing '+' through for one more round: "8+" leaves an empty last piece,
    // which parseInt refuses, so the length is malformed instead of passing as "8".
    while (start <= s.size()) {
        if (++pieces > kMaxTiedPieces) return std::nullopt;
        std::size_t plus = s.find('+', start);
        std::string_view part = s.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        int dots = 0;
        while (!part.empty() && part.back() == '.') {
            part.remove_suffix(1);
            ++dots;
        }
        int denominator = 0;
        if (dots > kMaxDots || !parseInt(part, denominator) || denominator < 1 || denominator > kMaxLengthDenominator)
            return std::nullopt;
        // A whole note is 4 beats, so "8" is 0.5 and "12" is a third of a beat. "2+8" adds up to 2
        // + 0.5 = 2.5.
        double piece = 4.0 / denominator;
        double add = piece;
        // Each dot adds half of what was added before it: "4." is 1 + 0.5 = 1.5 beats and "4.." is
        // 1.75.
        for (int d = 0; d < dots; ++d) {
            add /= 2.0;
            piece += add;
        }
        beats += piece;
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return beats;
}

struct Pitch {
    // May fall outside 0..11: "cb" gives -1 and "b#" gives 12. The octave stays that of the
    // letter, so "cb4" sounds one semitone below c4.
    int semitone = 0;  // from C of its octave, accidentals applied
    // Empty when the token names none; note() then uses the octave the voice is in.
    std::optional<int> octave;
};

// Letter, accidentals (# sharp, b flat), optional octave digit: "c", "f#", "eb5", "bb3".
std::optional<Pitch> parsePitch(std::string_view s) {
    if (s.empty() || s[0] < 'a' || s[0] > 'g') return std::nullopt;
    Pitch p;
    p.semitone = kSemitonesFromC[s[0] - 'a'];
    std::size_t i = 1;
    int accidentals = 0;
    // Only the first character is read as a letter, so "bb" is b flat. A third accidental makes
    // the token malformed.
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        p.semitone += s[i] == '#' ? 1 : -1;
        ++i;
        if (++accidentals > 2) return std::nullopt;
    }
    if (i < s.size()) {
        // The octave must be a single digit and the last character, so "c10" and "c4x" are
        // refused.
        if (i + 1 != s.size() || s[i] < '0' || s[i] - '0' > kMaxOctave) return std::nullopt;
        p.octave = s[i] - '0';
    }
    return p;
}

struct NoteToken {
    std::vector<Pitch> pitches;  // more than one: a chord
    std::optional<double> lengthBeats;
};

// Pitches joined by commas, then an optional ":length".
std::optional<NoteToken> parseNoteToken(std::string_view s) {
    NoteToken note;
    std::size_t colon = s.find(':');
    std::string_view pitches = s.substr(0, colon);
    if (colon != std::string_view::npos) {
        note.lengthBeats = parseLength(s.substr(colon + 1));
        if (!note.lengthBeats) return std::nullopt;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t comma = pitches.find(',', start);
        // A leading, doubled or trailing comma produces an empty piece, which parsePitch refuses,
        // so "c,e," is not a chord.
        auto p = parsePitch(pitches.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!p) return std::nullopt;
        note.pitches.push_back(*p);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return note;
}

// Tells whether a word has the shape of a rest or command, to keep instruments from taking such
// names. Ranges are not checked, so "o99" counts as a command here although command() would refuse
// it.
bool isCommand(std::string_view s) {
    if (s == "r" || s.starts_with("r:")) return s == "r" || parseLength(s.substr(2)).has_value();
    if (s.size() < 2) return false;
    std::string_view rest = s.substr(1);
    int i = 0;
    double v = 0.0;
    switch (s[0]) {
        case 'o':
        case 'k': return parseInt(rest, i);
        case 'l': return parseLength(rest).has_value();
        case 'v': {
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
            return ec == std::errc() && end == rest.data() + rest.size();
        }
        default: return false;
    }
}

// Leaves out ':', ',', '@', '|' and brackets, so a name cannot contain the marks that play()
// splits or recognises tokens by. The casts are needed because isalpha and isalnum are undefined
// for negative char values.
bool isIdentifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

bool isBlockKeyword(std::string_view s) { return s == "instrument" || s == "pattern" || s == "voice"; }

// Rounds to thousandths for messages, so a position of 5.3333333 reads "5.333" and 4.0 reads "4".
std::string formatBeats(double beats) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(beats * 1000.0) / 1000.0);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Works for one run() on a reader and a Score that the caller keeps alive. A fault leaves the
// Score half filled, which does not matter in Score::parse because the exception discards it.
class ScoreParser {
public:
    ScoreParser(const AudioTextReader& reader, Score& score) : reader_(reader), score_(score) {
        // Patch files are looked up relative to the score's own folder, not the working directory.
        baseDir_ = std::filesystem::path(reader.fileName()).parent_path();
    }

    // The block handlers return the index of the last line they used, and the loop's ++i then
    // steps past it. A handler returning the next line instead would make the loop skip one.
    void run() {
        const auto& lines = reader_.lines();
        std::set<std::string_view> settings;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const AudioTextReader::Line& line = lines[i];
            std::string_view key = line.tokens[0];
            std::size_t values = line.tokens.size() - 1;
            // Called while the value is being fetched, so the count and the duplicate check come
            // before the number is parsed. loop does not go through it and may be repeated without
            // effect.
            auto oneValue = [&] {
                if (values != 1) fail(line.number, std::string(key) + " takes one value");
                if (!settings.insert(key).second) fail(line.number, std::string(key) + " is set twice");
                return line.tokens[1];
            };
            if (key == "tempo") {
                score_.tempoBpm = reader_.number(line.number, oneValue(), kMinTempoBpm, kMaxTempoBpm, "tempo");
            } else if (key == "meter") {
                // Bar lines are checked as voices are read.
                if (!score_.voices.empty()) fail(line.number, "meter must come before the first voice");
                score_.beatsPerBar = static_cast<int>(reader_.number(line.number, oneValue(), 1, kMaxBeatsPerBar, "meter"));
            } else if (key == "volume") {
                score_.volume = reader_.number(line.number, oneValue(), 0.0, kMaxVolume, "volume");
            } else if (key == "loop") {
                if (values != 0) fail(line.number, "loop takes no value");
                score_.loop = true;
            } else if (key == "instrument") {
                i = instrument(i);
            } else if (key == "pattern") {
                i = pattern(i);
            } else if (key == "voice") {
                i = voice(i);
            } else if (key == "end") {
                fail(line.number, "end without an instrument, pattern or voice to close");
            } else {
                fail(line.number, "unknown key '" + std::string(key) + "'");
            }
        }
        if (score_.voices.empty()) fail(0, "the score has no voice");
        if (score_.loop) checkLoopLengths();
        // play() tests the position before each token, so a voice's last note or rest can still
        // cross the limit there. The finished lengths measured here include it.
        for (const Score::Voice& v : score_.voices)
            if (v.lengthBeats * score_.secondsPerBeat() > kMaxScoreSeconds)
                fail(v.line, "voice " + v.name + " lasts longer than " +
                                 std::to_string(static_cast<int>(kMaxScoreSeconds)) + " seconds");
    }

private:
    // Being noreturn, it lets blockEnd() and matchingClose() finish on a failure without returning
    // a value.
    [[noreturn]] void fail(int line, const std::string& message) const { reader_.fail(line, message); }

    // Index of the line that closes the block opened at `open`.
    std::size_t blockEnd(std::size_t open, const std::string& what) const {
        const auto& lines = reader_.lines();
        for (std::size_t j = open + 1; j < lines.size(); ++j) {
            // Only the first word of a line can close or open a block; an "end" further along the
            // line is an ordinary token.
            std::string_view first = lines[j].tokens[0];
            if (first == "end") {
                if (lines[j].tokens.size() != 1) fail(lines[j].number, "end takes no value");
                return j;
            }
            // A forgotten end would otherwise swallow the next block and fault somewhere odd.
            if (isBlockKeyword(first))
                fail(lines[open].number, what + " has no end before the " + std::string(first) + " on line " +
                                             std::to_string(lines[j].number));
        }
        fail(lines[open].number, what + " has no end");
    }

    void checkName(int line, std::string_view name, const char* what) const {
        if (!isIdentifier(name))
            fail(line, std::string(what) + " name '" + std::string(name) +
                           "' must start with a letter and hold only letters, digits, _ and -");
    }

    std::size_t instrument(std::size_t i) {
        const AudioTextReader::Line& line = reader_.lines()[i];
        if (line.tokens.size() < 2 || line.tokens.size() > 3) fail(line.number, "instrument takes a name and an optional patch file");
        std::string_view name = line.tokens[1];
        checkName(line.number, name, "instrument");
        // play() looks for instrument names before anything else, so an instrument called "bb"
        // would take over every b flat. "bed" is allowed, since it does not parse as a note. Block
        // keywords and "end" are refused because blockEnd() would act on them at the start of a
        // line.
        if (parseNoteToken(name) || isCommand(name) || isBlockKeyword(name) || name == "end")
            fail(line.number, "instrument name '" + std::string(name) + "' reads as a note or command");
        if (std::find(score_.instrumentNames.begin(), score_.instrumentNames.end(), name) != score_.instrumentNames.end())
            fail(line.number, "instrument " + std::string(name) + " is defined twice");

        SfxPatch patch;
        // The form with a patch file has no body and no end line, so the instrument line itself is
        // the last one used.
        std::size_t last = i;
        if (line.tokens.size() == 3) {
            // An absolute path replaces baseDir_ when joined, so it is used as written.
            std::string path = (baseDir_ / std::string(line.tokens[2])).string();
            try {
                patch = SfxPatch::parse(AudioTextReader::readFile(path), path, SfxPatch::Use::Instrument);
            } catch (const AudioParseError& e) {
                // Keeps the patch's own file and line inside the message while the error itself
                // points at the score line that asked for the patch.
                fail(line.number, "instrument " + std::string(name) + ": " + e.what());
            }
        } else {
            last = blockEnd(i, "instrument " + std::string(name));
            // Fresh for each block, so a key may appear once in every instrument.
            std::set<std::string_view> seen;
            for (std::size_t j = i + 1; j < last; ++j) {
                const AudioTextReader::Line& l = reader_.lines()[j];
                std::string_view key = l.tokens[0];
                if (!seen.insert(key).second) fail(l.number, std::string(key) + " is set twice");
                std::vector<std::string_view> values(l.tokens.begin() + 1, l.tokens.end());
                if (!patch.apply(reader_, l.number, key, values, SfxPatch::Use::Instrument))
                    fail(l.number, "unknown patch key '" + std::string(key) + "'");
            }
        }
        // The two lists run in parallel: an instrument's place in instrumentNames is its index in
        // instruments and the number stored in its notes. Add to both or neither.
        score_.instrumentNames.emplace_back(name);
        score_.instruments.push_back(std::move(patch));
        return last;
    }

    // Stores the words without interpreting them. A wrong note in a pattern is therefore reported
    // only when a voice plays it, and a pattern takes on the octave, length and transposition of
    // the voice at that point.
    std::size_t pattern(std::size_t i) {
        const AudioTextReader::Line& line = reader_.lines()[i];
        if (line.tokens.size() != 2) fail(line.number, "pattern takes a name");
        std::string name(line.tokens[1]);
        checkName(line.number, name, "pattern");
        if (patterns_.count(name)) fail(line.number, "pattern " + name + " is defined twice");
        std::size_t last = blockEnd(i, "pattern " + name);
        TokenList tokens = collect(i + 1, last);
        if (tokens.empty()) fail(line.number, "pattern " + name + " is empty");
        // Registered only now, so a pattern cannot use itself.
        patterns_[name] = std::move(tokens);
        return last;
    }

    // Joins the lines from..to-1 into one list, so line breaks carry no meaning inside a block and
    // a repeat may span several lines.
    TokenList collect(std::size_t from, std::size_t to) const {
        TokenList tokens;
        for (std::size_t j = from; j < to; ++j)
            for (std::string_view t : reader_.lines()[j].tokens) tokens.push_back({t, reader_.lines()[j].number});
        return tokens;
    }

    int findInstrument(std::string_view name) const {
        for (std::size_t k = 0; k < score_.instrumentNames.size(); ++k)
            if (score_.instrumentNames[k] == name) return static_cast<int>(k);
        return -1;
    }

    // Where a voice stands while it is played. It is passed by reference into repeats and
    // patterns, so changes made there last: from octave 4, "[ > c ]3" plays c in octaves 5, 6 and
    // 7 and leaves the voice in 7.
    struct VoiceState {
        std::string name;
        int instrument = 0;
        double voiceVolume = 1.0;
        int octave = kDefaultOctave;
        // A quarter note, until the first length is given.
        double lengthBeats = 1.0;
        double volume = 1.0;
        int transpose = 0;
        // Beats from the start of the voice, rests included.
        double position = 0.0;
        int notes = 0;
    };

    std::size_t voice(std::size_t i) {
        const AudioTextReader::Line& line = reader_.lines()[i];
        const auto& t = line.tokens;
        if (t.size() != 3 && !(t.size() == 5 && t[3] == "volume"))
            fail(line.number, "voice takes a name, an instrument and optionally 'volume V'");
        VoiceState s;
        s.name = std::string(t[1]);
        checkName(line.number, s.name, "voice");
        for (const Score::Voice& v : score_.voices)
            if (v.name == s.name) fail(line.number, "voice " + s.name + " is defined twice");
        s.instrument = findInstrument(t[2]);
        if (s.instrument < 0) fail(line.number, "voice " + s.name + ": unknown instrument '" + std::string(t[2]) + "'");
        if (t.size() == 5) s.voiceVolume = reader_.number(line.number, t[4], 0.0, kMaxVolume, "voice volume");
        std::size_t last = blockEnd(i, "voice " + s.name);
        TokenList tokens = collect(i + 1, last);
        play(tokens, 0, tokens.size(), s, 0);
        // A voice made only of rests and commands is refused here.
        if (s.notes == 0) fail(line.number, "voice " + s.name + " plays no note");
        // Added only after playing, because addNote() uses the current size of voices as the index
        // of the voice in progress. The stored length is the final position, so closing rests
        // count.
        score_.voices.push_back({s.name, line.number, s.position});
        return last;
    }

    // Longest voice in beats that can still fit kMaxScoreSeconds at the tempo set so far; the tempo may
    // also come after the voices, so the whole score is measured again at the end.
    double maxBeats() const { return kMaxScoreSeconds / score_.secondsPerBeat(); }

    // Does not advance the position, so that chord notes can share one start; the caller moves on
    // afterwards. Notes are appended voice by voice, so the list as a whole is not in time order.
    void addNote(const Token& tok, VoiceState& s, int instrument, double freqHz, bool hit) {
        if (score_.notes.size() >= kMaxNotes)
            fail(tok.line, "the score holds more than " + std::to_string(kMaxNotes) + " notes");
        Score::Note n;
        n.hit = hit;
        n.startBeats = s.position;
        n.lengthBeats = s.lengthBeats;
        n.instrument = instrument;
        n.freqHz = freqHz;
        n.volume = s.volume * s.voiceVolume;
        n.voice = static_cast<int>(score_.voices.size());
        n.line = tok.line;
        score_.notes.push_back(n);
        ++s.notes;
    }

    // The new length stays in force for later notes, rests and hits that give none, whether it
    // came from an l command or from a ":length" suffix.
    void setLength(const Token& tok, VoiceState& s, std::string_view text) {
        auto beats = parseLength(text);
        if (!beats)
            fail(tok.line, "'" + std::string(tok.text) + "': length '" + std::string(text) +
                               "' is not 1..128 with optional dots and up to " + std::to_string(kMaxTiedPieces) +
                               " +ties (e.g. 8, 4., 2+8)");
        s.lengthBeats = *beats;
    }

    // Plays tokens begin..end-1 into the score, calling itself for repeats and patterns. The order
    // of the tests matters: instrument names go first, which is why instrument() refuses names
    // that read as notes.
    void play(const TokenList& tokens, std::size_t begin, std::size_t end, VoiceState& s, int depth) {
        for (std::size_t i = begin; i < end; ++i) {
            const Token& tok = tokens[i];
            // Nested repeats multiply: without a bound a short text plays for ever.
            if (++played_ > kMaxPlayedTokens)
                fail(tok.line, "the score plays more than " + std::to_string(kMaxPlayedTokens) +
                                   " notes, rests and commands once its repeats and patterns are unrolled");
            if (s.position > maxBeats())
                fail(tok.line, "voice " + s.name + " runs past " + std::to_string(static_cast<int>(kMaxScoreSeconds)) +
                                   " seconds");
            std::string_view text = tok.text;
            std::string_view head = text.substr(0, text.find(':'));
            const std::string quoted = "'" + std::string(text) + "'";

            // A hit sounds at the instrument's own frequency, untouched by octave or
            // transposition, and may use a different instrument from the voice's. "kick:8" also
            // sets the length to half a beat for what follows.
            if (int hit = findInstrument(head); hit >= 0) {
                if (head.size() < text.size()) setLength(tok, s, text.substr(head.size() + 1));
                addNote(tok, s, hit, score_.instruments[hit].freqHz, true);
                s.position += s.lengthBeats;
            } else if (text == "[") {
                std::size_t close = matchingClose(tokens, i, end);
                // A bare "]" plays the body twice in all, and "]3" three times.
                int count = 2;
                std::string_view n = tokens[close].text.substr(1);
                if (!n.empty() && (!parseInt(n, count) || count < 1 || count > kMaxRepeat))
                    fail(tokens[close].line, "repeat count in '" + std::string(tokens[close].text) + "' is not 1.." +
                                                 std::to_string(kMaxRepeat));
                for (int r = 0; r < count; ++r) play(tokens, i + 1, close, s, depth);
                // Resumes after the closing bracket, whose count has been used; visited again, it
                // would be reported as unopened.
                i = close;
            } else if (text.front() == ']') {
                fail(tok.line, quoted + " closes a repeat that was not opened with '['");
            } else if (text.front() == '@') {
                auto it = patterns_.find(std::string(text.substr(1)));
                if (it == patterns_.end())
                    fail(tok.line, "unknown pattern " + quoted + " (patterns are defined before the voices that use them)");
                // Only '@' raises the depth, repeats do not. Names are looked up while playing, so
                // a pattern may use one defined below it, and this limit ends a chain of patterns
                // that leads back to itself.
                if (depth >= kMaxPatternDepth) fail(tok.line, "patterns nest deeper than " + std::to_string(kMaxPatternDepth));
                play(it->second, 0, it->second.size(), s, depth + 1);
            } else if (text == "|") {
                // Checks both ends of the bar, because summed triplets can land a hair before or
                // after the line: in a bar of 4, 3.9999999 and 4.0000001 both pass, while 3.5
                // fails.
                double inBar = std::fmod(s.position, score_.beatsPerBar);
                if (inBar > kBeatTolerance && score_.beatsPerBar - inBar > kBeatTolerance)
                    fail(tok.line, "voice " + s.name + ": bar line at beat " + formatBeats(s.position) +
                                       " falls inside a bar of " + std::to_string(score_.beatsPerBar) + " beats");
            } else if (text == ">" || text == "<") {
                s.octave += text == ">" ? 1 : -1;
                if (s.octave < 0 || s.octave > kMaxOctave) fail(tok.line, "octave leaves 0.." + std::to_string(kMaxOctave));
            } else if (head == "r") {
                if (head.size() < text.size()) setLength(tok, s, text.substr(2));
                s.position += s.lengthBeats;
            } else if (text.size() > 1 && (text[0] == 'o' || text[0] == 'l' || text[0] == 'v' || text[0] == 'k')) {
                command(tok, s);
            } else if (text[0] >= 'a' && text[0] <= 'g') {
                note(tok, s);
            } else {
                fail(tok.line, quoted + " is not a note, rest, command or instrument");
            }
        }
    }

    std::size_t matchingClose(const TokenList& tokens, std::size_t open, std::size_t end) const {
        // Counts inner repeats still open. In "[ c [ d ]3 e ]" the inner '[' raises it to 1, "]3"
        // brings it back to 0, and the last ']' finds 0 and is the match.
        int nesting = 0;
        for (std::size_t j = open + 1; j < end; ++j) {
            if (tokens[j].text == "[") ++nesting;
            else if (tokens[j].text.front() == ']' && nesting-- == 0) return j;
        }
        fail(tokens[open].line, "'[' has no matching ']'");
    }

    // play() passes only words of two or more characters starting with o, l, v or k, so the switch
    // needs no default.
    void command(const Token& tok, VoiceState& s) {
        std::string_view arg = tok.text.substr(1);
        const std::string quoted = "'" + std::string(tok.text) + "'";
        int n = 0;
        switch (tok.text[0]) {
            case 'o':
                if (!parseInt(arg, n) || n < 0 || n > kMaxOctave)
                    fail(tok.line, quoted + ": octave is 0.." + std::to_string(kMaxOctave));
                s.octave = n;
                break;
            case 'l': setLength(tok, s, arg); break;
            case 'v': s.volume = reader_.number(tok.line, arg, 0.0, 1.0, quoted + " volume"); break;
            case 'k':
                if (!parseInt(arg, n) || std::abs(n) > kMaxTranspose)
                    fail(tok.line, quoted + ": transposition is -" + std::to_string(kMaxTranspose) + "..+" +
                                       std::to_string(kMaxTranspose) + " semitones");
                // Replaces the earlier transposition instead of adding to it: "k+12" given twice
                // still means 12 semitones.
                s.transpose = n;
                break;
        }
    }

    void note(const Token& tok, VoiceState& s) {
        if (std::size_t colon = tok.text.find(':'); colon != std::string_view::npos)
            setLength(tok, s, tok.text.substr(colon + 1));  // a bad length gets its own message
        auto parsed = parseNoteToken(tok.text);
        if (!parsed)
            fail(tok.line, "'" + std::string(tok.text) +
                               "' is not a note: letter a-g, then # or b, an octave 0-8 and :length (e.g. f#5:8)");
        if (parsed->lengthBeats) s.lengthBeats = *parsed->lengthBeats;
        for (const Pitch& p : parsed->pitches) {
            // An octave carries over to the rest of the chord and to later notes: in "c4,e,g5" the
            // e is in octave 4, and the voice goes on in octave 5.
            if (p.octave) s.octave = *p.octave;
            // a4 gives (4 + 1) * 12 + 9 = 69, which is 440 Hz; after "k-12" it gives 57, or 220
            // Hz. The range is tested on the transposed result.
            int midi = (s.octave + 1) * 12 + p.semitone + s.transpose;
            if (midi < kLowestMidi || midi > kHighestMidi)
                fail(tok.line, "'" + std::string(tok.text) + "' is outside C0..C9");
            addNote(tok, s, s.instrument, midiToHz(midi), false);
        }
        // Moves once for the whole chord, after its pitches were all added at the same start.
        s.position += s.lengthBeats;
    }

    // Needs at least one voice for front(); run() refuses a score without voices before calling
    // this.
    void checkLoopLengths() const {
        const Score::Voice& first = score_.voices.front();
        for (const Score::Voice& v : score_.voices)
            if (std::abs(v.lengthBeats - first.lengthBeats) > kBeatTolerance)
                fail(v.line, "voice " + v.name + " lasts " + formatBeats(v.lengthBeats) + " beats but " + first.name +
                                 " lasts " + formatBeats(first.lengthBeats) + "; a looping score needs its voices to end together");
    }

    const AudioTextReader& reader_;
    Score& score_;
    std::filesystem::path baseDir_;
    std::map<std::string, TokenList> patterns_;
    // Runs on across all voices of the score, not afresh for each one.
    std::size_t played_ = 0;
};
}  // namespace

// Equal temperament: each 12 steps double the frequency, so 69 gives 440 Hz, 81 gives 880 Hz and
// 60 about 261.6 Hz. Fractions of a note work too.
double midiToHz(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

// The longest voice decides, including rests after its last note; 0 when there are no voices.
double Score::lengthBeats() const {
    double beats = 0.0;
    for (const Voice& v : voices) beats = std::max(beats, v.lengthBeats);
    return beats;
}

// fileName is more than a label for errors: its folder is where relative patch paths start. The
// reader is declared first and outlives the parser, whose tokens point into it.
Score Score::parse(std::string_view text, const std::string& fileName) {
    AudioTextReader reader(text, fileName);
    Score score;
    ScoreParser(reader, score).run();
    return score;
}

Score Score::load(const std::string& path) { return parse(AudioTextReader::readFile(path), path); }

}  // namespace eng
