// Feeds arbitrary bytes to the score and patch parsers (instrument files resolve against the game's
// own instruments) and synthesises what parses: nothing may crash, hang or allocate without bound,
// and every fault must be an AudioParseError.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/AudioParseError.h"
#include "platform/audio/Score.h"
#include "platform/audio/ScoreSynth.h"
#include "platform/audio/SfxPatch.h"
#include "platform/audio/SfxSynth.h"

namespace {
// Synthesis is the slow part: only short pieces are rendered, at a low rate.
constexpr int kFuzzSampleRate = 4000;
constexpr double kMaxRenderedSeconds = 20.0;
constexpr std::size_t kMaxRenderedNotes = 200;
const std::string kScoreName = std::string(PIMBO_ASSET_DIR) + "/audio/fuzz.score";
const std::string kPatchName = std::string(PIMBO_ASSET_DIR) + "/audio/fuzz.sfx";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const eng::Score score = eng::Score::parse(text, kScoreName);
        if (score.voices.empty() || score.notes.empty()) std::abort();  // parse promises a voice that plays
        if (score.lengthSeconds() > 600.0) std::abort();
        if (score.notes.size() <= kMaxRenderedNotes && score.lengthSeconds() <= kMaxRenderedSeconds)
            (void)eng::ScoreSynth::render(score, kFuzzSampleRate);
    } catch (const eng::AudioParseError&) {
    }
    for (auto use : {eng::SfxPatch::Use::Effect, eng::SfxPatch::Use::Instrument}) {
        try {
            const eng::SfxPatch patch = eng::SfxPatch::parse(text, kPatchName, use);
            if (use == eng::SfxPatch::Use::Effect) (void)eng::SfxSynth::renderEffect(patch, kFuzzSampleRate);
        } catch (const eng::AudioParseError&) {
        }
    }
    return 0;
}
