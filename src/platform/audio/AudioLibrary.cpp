/*
 * Turns a JSON clip list into a table of 16-bit clips at a common loudness. The whole list is
 * checked first; then a few threads render each patch or score to floats and master the result. A
 * faulty list throws, while a faulty clip either throws or, if the caller collects faults, stays
 * in the table without samples. Each worker writes only to the entry and fault slot of the clip it
 * took, so no lock is needed, and the results are read after all have joined. A clip's index
 * equals its place in the table.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioParseError.h"
#include "platform/audio/AudioTextReader.h"
#include "platform/audio/Score.h"
#include "platform/audio/ScoreSynth.h"
#include "platform/audio/SfxPatch.h"

namespace eng {
namespace {
constexpr int kClipListVersion = 1;
// Loudness is judged over the loudest short window, so a long quiet tail does not make a
// short hit louder, and noise and square effects come out about equally loud.
constexpr double kLoudnessWindowSec = 0.05;
// Target RMS per kind as a fraction of full scale, before the clip's own level is applied.
constexpr double kEffectRms = 0.24;
constexpr double kJingleRms = 0.20;
constexpr double kTuneRms = 0.14;
// Limits for a clip's optional level. The error text in readClipList spells them out and has to
// change with them.
constexpr double kMinLevel = 0.05;
constexpr double kMaxLevel = 4.0;
// Counts the calling thread as well.
constexpr unsigned kMaxSynthThreads = 4;

double targetRms(AudioClip::Kind kind) {
    switch (kind) {
        case AudioClip::Kind::Effect: return kEffectRms;
        case AudioClip::Kind::Jingle: return kJingleRms;
        case AudioClip::Kind::Tune: return kTuneRms;
    }
    return kEffectRms;
}

// Matches the exact lower-case words and leaves kind untouched when it returns false.
bool parseKind(const std::string& text, AudioClip::Kind& kind) {
    if (text == "effect") kind = AudioClip::Kind::Effect;
    else if (text == "jingle") kind = AudioClip::Kind::Jingle;
    else if (text == "tune") kind = AudioClip::Kind::Tune;
    else return false;
    return true;
}

// The level multiplies the loudness target while mastering and is not needed afterwards, so it
// stays out of the finished clip.
struct Entry {
    AudioClip clip;
    double level = 1.0;
};

// Returns the entries sorted by index, with indices exactly 0 to n - 1 and unique names. The first
// fault found is thrown, with 0 as its line because the checks work on parsed JSON.
std::vector<Entry> readClipList(const std::string& path) {
    using nlohmann::json;
    json doc;
    try {
        doc = json::parse(AudioTextReader::readFile(path));
    } catch (const json::exception& e) {
        throw AudioParseError(path, 0, std::string("not valid JSON: ") + e.what());
    }
    // Does not return, so the code after each call can rely on the condition just tested.
    auto fail = [&](const std::string& message) { throw AudioParseError(path, 0, message); };
    if (!doc.is_object()) fail("expected an object with \"version\" and \"clips\"");
    if (!doc.contains("version") || doc["version"] != kClipListVersion)
        fail("version must be " + std::to_string(kClipListVersion));
    if (!doc.contains("clips") || !doc["clips"].is_array() || doc["clips"].empty()) fail("\"clips\" must be a non-empty list");

    std::vector<Entry> entries;
    std::set<std::string> names;
    for (std::size_t i = 0; i < doc["clips"].size(); ++i) {
        const json& c = doc["clips"][i];
        std::string where = "clip " + std::to_string(i);
        if (!c.is_object()) fail(where + ": expected an object");
        // The name joins the position as soon as it is known to be usable, which makes the later
        // messages easier to match to the list.
        if (c.contains("name") && c["name"].is_string()) where += " (" + c["name"].get<std::string>() + ")";
        auto need = [&](const char* key, bool ok) {
            if (!c.contains(key) || !ok) fail(where + ": \"" + key + "\" is missing or of the wrong type");
        };
        // Each test asks contains first because c is const, and indexing a const JSON object needs
        // the key to exist. After these four lines the required keys can be read without further
        // checks.
        need("index", c.contains("index") && c["index"].is_number_integer());
        need("name", c.contains("name") && c["name"].is_string() && !c["name"].get<std::string>().empty());
        need("source", c.contains("source") && c["source"].is_string());
        need("kind", c.contains("kind") && c["kind"].is_string());
        // A misspelt optional key such as "levle" is reported here instead of silently leaving the
        // level at 1.
        for (const auto& [key, value] : c.items())
            if (key != "index" && key != "name" && key != "source" && key != "kind" && key != "level")
                fail(where + ": unknown key \"" + key + "\"");
        Entry e;
        e.clip.index = c["index"].get<int>();
        e.clip.name = c["name"].get<std::string>();
        e.clip.source = c["source"].get<std::string>();
        if (!parseKind(c["kind"].get<std::string>(), e.clip.kind))
            fail(where + ": kind '" + c["kind"].get<std::string>() + "' is not effect, jingle or tune");
        if (c.contains("level")) {
            if (!c["level"].is_number() || c["level"].get<double>() < kMinLevel || c["level"].get<double>() > kMaxLevel)
                fail(where + ": level must be a number in 0.05 .. 4");
            e.level = c["level"].get<double>();
        }
        // Lookup by name returns the first match, so a second clip of the same name could not be
        // reached.
        if (!names.insert(e.clip.name).second) fail(where + ": the name is used twice");
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.clip.index < b.clip.index; });
    // After sorting, each index must equal its position. Indices 0, 2, 2 fail at position 1 as
    // "index 1 is missing"; 0, 1, 1 fail at position 2 as "index 1 is used twice".
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].clip.index != static_cast<int>(i))
            fail("clip indices must run 0.." + std::to_string(entries.size() - 1) + " once each; " +
                 (entries[i].clip.index < static_cast<int>(i) ? "index " + std::to_string(entries[i].clip.index) + " is used twice"
                                                              : "index " + std::to_string(i) + " is missing"));
    return entries;
}
}  // namespace

// Scales the raw sound so that its loudest window meets the target for its kind, unless the peak
// limit is reached first.
std::vector<int16_t> AudioLibrary::master(const std::vector<float>& raw, AudioClip::Kind kind, double level,
                                          int sampleRate) {
    double peak = 0.0;
    for (float x : raw) peak = std::max(peak, static_cast<double>(std::abs(x)));
    // About 2205 samples at 44100 Hz, and at least 1 so that very low rates do not give an empty
    // window.
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(kLoudnessWindowSec * sampleRate));
    // Sliding sum of squares; a clip shorter than the window is judged as a whole.
    double sum = 0.0, loudest = 0.0;
    // Each step adds the newest square and drops the one that left the window, so one pass is
    // enough. A 1000-sample clip never fills a 2205-sample window and is measured once, at its
    // last sample, over all 1000.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        sum += static_cast<double>(raw[i]) * raw[i];
        if (i >= window) sum -= static_cast<double>(raw[i - window]) * raw[i - window];
        if (i + 1 >= window || i + 1 == raw.size())
            loudest = std::max(loudest, sum / static_cast<double>(std::min(window, i + 1)));
    }
    const double rms = std::sqrt(std::max(loudest, 0.0));
    // Silent or empty input has no usable gain, as both divisions below would be by zero or nearly
    // so.
    if (peak <= 0.0 || rms < 1e-9) throw std::invalid_argument("the sound is silent");
    // An effect at level 1 with a loudest RMS of 0.12 wants a gain of 2. If that would lift the
    // peak above kPeakCeiling, the smaller gain wins and the clip ends up quieter than its target.
    const double gain = std::min(targetRms(kind) * level / rms, kPeakCeiling / peak);
    std::vector<int16_t> out(raw.size());
    // Full scale maps to 32767 and -32767, so both ends fit in 16 bits.
    for (std::size_t i = 0; i < raw.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(raw[i] * gain, -1.0, 1.0) * 32767.0));
    return out;
}

namespace {
// Reads and synthesises one clip in place; throws AudioParseError.
void synthesise(Entry& e, const std::filesystem::path& dir, const std::string& clipListPath, int sampleRate) {
    // Sources are relative to the folder of the clip list, not to the working directory.
    const std::string path = (dir / e.clip.source).string();
    // The extension alone picks the synthesiser, and it is compared with case: "hit.SFX" is
    // refused.
    const std::string ext = std::filesystem::path(e.clip.source).extension().string();
    std::vector<float> raw;
    if (ext == ".sfx") {
        raw = SfxSynth::renderEffect(SfxPatch::load(path), sampleRate);
    } else if (ext == ".score") {
        Score score = Score::load(path);
        // Only scores can set this; patches keep the default of false.
        e.clip.seamlessLoop = score.loop;
        raw = ScoreSynth::render(score, sampleRate);
    } else {
        // Blames the clip list and not the source, since the list holds the unusable name.
        throw AudioParseError(clipListPath, 0, "clip " + e.clip.name + ": source '" + e.clip.source +
                                                   "' is neither a .sfx patch nor a .score");
    }
    try {
        e.clip.samples = AudioLibrary::master(raw, e.clip.kind, e.level, sampleRate);
    } catch (const std::invalid_argument& err) {
        // master knows no file name, so its complaint is given the source's path here.
        throw AudioParseError(path, 0, err.what());
    }
    e.clip.sampleRate = sampleRate;
}
}  // namespace

AudioLibrary AudioLibrary::load(const std::string& clipListPath, int sampleRate) {
    // Without a fault list the first faulty clip in index order makes the load throw.
    return load(clipListPath, sampleRate, nullptr);
}

AudioLibrary AudioLibrary::load(const std::string& clipListPath, int sampleRate, std::vector<std::string>& clipFaults) {
    // Here each faulty clip adds one message and the rest of the table stays usable; a faulty list
    // still throws.
    return load(clipListPath, sampleRate, &clipFaults);
}

AudioLibrary AudioLibrary::load(const std::string& clipListPath, int sampleRate, std::vector<std::string>* clipFaults) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<Entry> entries = readClipList(clipListPath);
    const std::filesystem::path dir = std::filesystem::path(clipListPath).parent_path();

    // The tunes take most of the time and are independent: a few workers share the list.
    // Each clip's fault is kept, and the lowest-numbered one is reported, as a serial load would.
    // Tunes go first so no worker picks up a long one last.
    std::vector<std::size_t> order(entries.size());
    // Only indices are reordered, so the entries keep their table order. Effect, tune, effect
    // gives the order 1, 0, 2.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return entries[i].clip.kind == AudioClip::Kind::Tune; });
    std::vector<std::exception_ptr> faults(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each position to exactly one worker, and a worker stops when
        // the number it draws is past the end.
        for (std::size_t k = next++; k < order.size(); k = next++) {
            Entry& e = entries[order[k]];
            // Whatever a clip's data makes go wrong (memory included) is that clip's fault, reported
            // as a parse error naming its file, never an abort of the game.
            try {
                synthesise(e, dir, clipListPath, sampleRate);
            } catch (const AudioParseError&) {
                // Kept as it is, because it already says where the fault lies.
                faults[order[k]] = std::current_exception();
            } catch (const std::bad_alloc&) {
                faults[order[k]] = std::make_exception_ptr(
                    AudioParseError((dir / e.clip.source).string(), 0, "needs more memory than there is"));
            } catch (const std::exception& err) {
                faults[order[k]] = std::make_exception_ptr(AudioParseError((dir / e.clip.source).string(), 0, err.what()));
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    const unsigned workers = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxSynthThreads);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 workers mean 3 extra threads.
    for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    // The faults and clips may be read only after this, when no worker writes to them any more.
    for (std::thread& t : pool) t.join();
    for (std::size_t i = 0; i < faults.size(); ++i) {
        if (!faults[i]) continue;
        if (!clipFaults) std::rethrow_exception(faults[i]);
        try {
            // Rethrowing is how the message is reached. One catch is enough, since the workers
            // store nothing but AudioParseError.
            std::rethrow_exception(faults[i]);
        } catch (const AudioParseError& err) {
            clipFaults->push_back("clip " + entries[i].clip.name + " is silent: " + err.what());
        }
        // The clip keeps its place so that the indices after it do not shift. With no samples,
        // AudioDevice refuses to play it.
        entries[i].clip.samples.clear();
        entries[i].clip.sampleRate = sampleRate;
    }

    AudioLibrary lib;
    lib.sampleRate_ = sampleRate;
    // The entries are already in index order, so get(int) can use the index as the position.
    for (Entry& e : entries) lib.clips_.push_back(std::move(e.clip));
    lib.synthSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return lib;
}

AudioLibrary AudioLibrary::fromClips(std::vector<AudioClip> clips) {
    AudioLibrary lib;
    // Whatever indices the clips came with are overwritten by their positions, which keeps
    // get(int) correct.
    for (std::size_t i = 0; i < clips.size(); ++i) clips[i].index = static_cast<int>(i);
    // Taken from the first clip only; the others are not compared with it.
    if (!clips.empty()) lib.sampleRate_ = clips.front().sampleRate;
    lib.clips_ = std::move(clips);
    return lib;
}

const AudioClip* AudioLibrary::get(int index) const {
    if (index < 0 || index >= static_cast<int>(clips_.size())) return nullptr;
    // Points into the table, so it is good only as long as the library's clips are.
    return &clips_[index];
}

const AudioClip* AudioLibrary::get(const std::string& name) const {
    for (const AudioClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void AudioLibrary::writeWav(const std::string& dir) const {
    std::error_code ec;
    // With an error code this call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error(dir + ": cannot create the folder: " + ec.message());
    for (const AudioClip& c : clips_) {
        char prefix[16];
        // Pads to two digits so files sort in table order up to 99: index 7 named "jump" becomes
        // 07-jump.wav.
        std::snprintf(prefix, sizeof prefix, "%02d-", c.index);
        // The namespace is needed because the member of the same name hides the free function.
        eng::writeWav(c, (std::filesystem::path(dir) / (prefix + c.name + ".wav")).string());
    }
}

}  // namespace eng
