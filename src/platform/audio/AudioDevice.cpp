/*
 * Plays clips as voices on a fixed pool of channels and tracks each voice's position by its own
 * clock beside the real output. A play call takes a channel, starts the output there and adds a
 * voice; update then meters the levels, moves the positions on and drops voices that have ended.
 * Voices and sources hold bare clip pointers, so a clip must outlive its use, and all voices are
 * stopped before the library or the output is swapped. Opening the device hooks update to the end
 * of each engine frame.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "platform/audio/AudioParseError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
// Level meters look at most this much of one update; a long stall needs no longer measure.
constexpr double kMaxMeterSeconds = 1.0;

// The comparison ignores case, and an unset variable counts as no.
bool dummyDriverRequested() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && strcasecmp(driver, "dummy") == 0;
}

// Lets the destructor tell the process-wide device from any other instance.
AudioDevice* gInstance = nullptr;
}  // namespace

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    gInstance = &device;
    return device;
}

// Starts with a silent output because the other methods use output_ without a null check;
// setOutput keeps it non-null too.
AudioDevice::AudioDevice() : output_(std::make_unique<SilentOutput>()) {}

AudioDevice::~AudioDevice() {
    // The process-wide device goes at exit, possibly after the engine; it must not call it.
    if (this != gInstance) detachFromEngine();
    stopAllVoices();
    output_->forgetAll();
}

void AudioDevice::open(const Options& options) {
    // Stored on the silent paths as well, since update meters at this rate and loadLibrary
    // synthesises at it.
    sampleRate_ = options.sampleRate;
    attachToEngine();  // without frames nothing would ever finish playing
    if (options.headless || dummyDriverRequested()) {
        setOutput(nullptr);
        log::info("audio: silent output (", options.headless ? "headless" : "SDL_AUDIODRIVER=dummy", ")");
        return;
    }
    setOutput(nullptr);  // the old mixer must close before a new one opens
    std::string error;
    auto mixer = MixerOutput::open(options.sampleRate, kChannels, error);
    if (!mixer) {
        log::warn("audio: ", error, "; playing silently");
        return;
    }
    log::info("audio: mixer output on ", mixer->driver());
    setOutput(std::move(mixer));
}

void AudioDevice::setOutput(std::unique_ptr<AudioOutput> output) {
    stopAllVoices();
    output_->forgetAll();
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
    // A new output has not been given the clips yet, so they are prepared again here. This lets
    // the library be loaded before or after the output is chosen.
    if (library_)
        for (const AudioClip& c : library_->clips()) output_->prepare(c);
}

void AudioDevice::setLibrary(std::shared_ptr<const AudioLibrary> library) {
    // Running voices point into the old library's clips, so they must end before it is released
    // below.
    stopAllVoices();
    output_->forgetAll();
    // These pointers would dangle as well. The sources themselves, with their volume and mute,
    // carry on.
    for (auto& [id, s] : sources_) s.last = nullptr;
    library_ = std::move(library);
    if (library_)
        for (const AudioClip& c : library_->clips()) output_->prepare(c);
}

bool AudioDevice::loadLibrary(const std::string& clipListPath) {
    try {
        std::vector<std::string> faults;
        auto library = std::make_shared<AudioLibrary>(AudioLibrary::load(clipListPath, sampleRate_, faults));
        for (const std::string& f : faults) log::error("audio: ", f);
        log::info("audio: ", library->size(), " clips synthesised in ", std::lround(library->synthSeconds() * 1000.0),
                  " ms");
        // Reached only once loading has succeeded, so a throw above leaves the old library and its
        // running voices untouched. Faults in single clips are only logged, and the result is
        // still true.
        setLibrary(std::move(library));
        return true;
    } catch (const std::exception& e) {
        log::error("audio: ", e.what());
        return false;
    }
}

const AudioClip* AudioDevice::findClip(const std::string& name) const {
    return library_ ? library_->get(name) : nullptr;
}

int AudioDevice::addSource(const std::string& name) {
    // Ids are not handed out twice, even after reset, so an old id finds no source instead of
    // somebody else's.
    const int id = nextSource_++;
    sources_[id].name = name;
    return id;
}

void AudioDevice::removeSource(int source) {
    // The voices go first: without its source a voice would have gain 0 yet still occupy a
    // channel.
    stop(source);
    sources_.erase(source);
}

float AudioDevice::gainOf(const Voice& v) const {
    auto it = sources_.find(v.source);
    if (it == sources_.end() || it->second.mute) return 0.0f;
    // Volume 0.5 with a one-shot scale of 0.5 gives 0.25. Main voices keep the default scale of 1.
    return std::clamp(it->second.volume, 0.0f, 1.0f) * v.scale;
}

void AudioDevice::setSourceLevel(int source, float volume, bool mute) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    // An unchanged level costs no output calls, so it can be set again every frame.
    if (it->second.volume == volume && it->second.mute == mute) return;
    it->second.volume = volume;
    it->second.mute = mute;
    for (const Voice& v : voices_)
        if (v.source == source) output_->setGain(v.channel, gainOf(v));
}

// Returns a channel that no voice holds, ending a voice if it must, so a play is not refused for
// lack of channels. Voices and output are asked separately because update can drop a voice by the
// clock while the mixer still plays its tail.
int AudioDevice::takeChannel() {
    std::vector<bool> used(kChannels, false);
    for (const Voice& v : voices_) used[v.channel] = true;
    for (int c = 0; c < kChannels; ++c)
        if (!used[c] && !output_->busy(c)) return c;
    for (int c = 0; c < kChannels; ++c)
        if (!used[c]) return c;  // only a finished clip's last buffer is still draining there
    // Every channel is taken: the oldest one-shot gives way (music keeps playing).
    std::size_t victim = voices_.size();
    // The lowest serial is the earliest start; victim equal to the size means no one-shot has been
    // found yet.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].oneShot && (victim == voices_.size() || voices_[i].serial < voices_[victim].serial)) victim = i;
    // With main voices on all channels the first in the list ends. That is the oldest, as voices
    // are appended on start and erasing keeps their order.
    if (victim == voices_.size()) victim = 0;
    const int channel = voices_[victim].channel;
    endVoice(victim, true);
    return channel;
}

void AudioDevice::startVoice(Voice v) {
    // Comes before the new voice is appended, because taking a channel may erase another voice
    // from the list.
    v.channel = takeChannel();
    v.serial = nextSerial_++;
    output_->start(v.channel, *v.clip, v.loop, gainOf(v));
    voices_.push_back(v);
}

// stopOutput is false when the channel has finished or may play out its last buffer. Erasing
// shifts the later indices, so loops that end several voices run backwards.
void AudioDevice::endVoice(std::size_t i, bool stopOutput) {
    if (stopOutput) output_->stop(voices_[i].channel);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioDevice::stopAllVoices() {
    for (const Voice& v : voices_) output_->stop(v.channel);
    voices_.clear();
}

void AudioDevice::record(const Source& s, const AudioClip& clip, bool oneShot) {
    // Names are copied, so a record outlives its source and clip. The clock moves only in update,
    // so plays between two updates carry the same time.
    history_.push_back({s.name, clip.name, oneShot, clock_});
    if (history_.size() > kHistoryCapacity) history_.pop_front();
}

bool AudioDevice::play(int source, const AudioClip& clip, bool loop) {
    auto it = sources_.find(source);
    // Checked before anything is stopped, so a refused play leaves the current main clip running.
    // Library clips that failed to synthesise have no samples and end here.
    if (it == sources_.end() || clip.samples.empty()) return false;
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].source == source && !voices_[i].oneShot) {
            // A source has at most one main voice, so the search can stop. Ending it first also
            // frees its channel for the new clip.
            endVoice(i, true);
            break;
        }
    Voice v;
    v.source = source;
    v.clip = &clip;
    v.loop = loop;
    startVoice(v);
    it->second.last = &clip;
    record(it->second, clip, false);
    return true;
}

bool AudioDevice::playOneShot(int source, const AudioClip& clip, float volumeScale) {
    auto it = sources_.find(source);
    if (it == sources_.end() || clip.samples.empty()) return false;
    Voice v;
    v.source = source;
    v.clip = &clip;
    v.oneShot = true;
    v.scale = std::clamp(volumeScale, 0.0f, 1.0f);
    startVoice(v);
    it->second.last = &clip;
    record(it->second, clip, true);
    return true;
}

void AudioDevice::stop(int source) {
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == source) endVoice(i, true);
    // Clears the meter at once instead of leaving the old reading until the next update.
    if (auto it = sources_.find(source); it != sources_.end()) it->second.level = 0.0f;
}

const AudioDevice::Voice* AudioDevice::mainVoice(int source) const {
    for (const Voice& v : voices_)
        if (v.source == source && !v.oneShot) return &v;
    return nullptr;
}

bool AudioDevice::isPlaying(int source) const {
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; });
}

const AudioClip* AudioDevice::mainClip(int source) const {
    const Voice* v = mainVoice(source);
    return v ? v->clip : nullptr;
}

double AudioDevice::mainTime(int source) const {
    const Voice* v = mainVoice(source);
    if (!v) return 0.0;
    const double length = v->clip->lengthSeconds();
    // A loop's seconds keep growing and are wrapped only here: 7.5 seconds into a 3-second loop
    // reads as 1.5.
    return v->loop && length > 0.0 ? std::fmod(v->seconds, length) : v->seconds;
}

int AudioDevice::voiceCount(int source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; }));
}

const AudioClip* AudioDevice::lastPlayed(int source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : it->second.last;
}

float AudioDevice::outputLevel(int source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? 0.0f : it->second.level;
}

void AudioDevice::update(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    // At 44100 Hz an update of 0.5 seconds meters 22050 frames. One of 5 seconds meters just the
    // first 44100, though the voices still move on by the full 5.
    const std::size_t frames =
        static_cast<std::size_t>(std::min(realSeconds, kMaxMeterSeconds) * sampleRate_);
    // Meter what each source put out over this stretch, mixing its voices as the output would.
    std::vector<double> mix(frames, 0.0);
    scratch_.assign(frames, 0.0f);
    double mixSum = 0.0;
    for (auto& [id, s] : sources_) {
        bool any = false;
        std::fill(scratch_.begin(), scratch_.end(), 0.0f);
        for (const Voice& v : voices_) {
            if (v.source != id) continue;
            const float gain = gainOf(v);
            // Muted voices do not set the flag, so a source with nothing audible reads exactly 0.
            if (gain <= 0.0f) continue;
            any = true;
            const auto& pcm = v.clip->samples;
            // Clip samples per output frame. A 22050 Hz clip on a 44100 Hz device gives 0.5, so
            // each sample is read twice, without interpolation.
            const double ratio = static_cast<double>(v.clip->sampleRate) / sampleRate_;
            const int64_t first = static_cast<int64_t>(v.seconds * v.clip->sampleRate);
            const int64_t size = static_cast<int64_t>(pcm.size());
            for (std::size_t k = 0; k < frames; ++k) {
                int64_t at = first + static_cast<int64_t>(k * ratio);
                if (at >= size) {
                    if (!v.loop) break;
                    // The size cannot be 0 here, as both play methods refuse empty clips.
                    at %= size;
                }
                scratch_[k] += gain * pcm[at] * (1.0f / 32768.0f);
            }
        }
        double sum = 0.0;
        if (any)
            for (std::size_t k = 0; k < frames; ++k) {
                sum += static_cast<double>(scratch_[k]) * scratch_[k];
                mix[k] += scratch_[k];
            }
        s.level = frames && any ? static_cast<float>(std::sqrt(sum / frames)) : 0.0f;
    }
    // Squared only after the sources were added sample by sample, so the mix level is not the sum
    // of the source levels.
    for (double x : mix) mixSum += x * x;
    mixLevel_ = frames ? static_cast<float>(std::sqrt(mixSum / frames)) : 0.0f;

    clock_ += realSeconds;
    // A mixer restores a channel's volume when its start-up fade ends; a mute that came in
    // during the fade must win, so every frame the gains are set again.
    if (output_->audible())
        for (const Voice& v : voices_) output_->setGain(v.channel, gainOf(v));
    // Positions move after the metering, which measures from where each voice stood at the start
    // of this stretch. The loop runs backwards because endVoice erases.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        v.seconds += realSeconds;
        const bool ranOut = !v.loop && v.seconds >= v.clip->lengthSeconds();
        // A real mixer knows best when it has finished; the silent one follows the clock.
        const bool outputDone = output_->audible() && !output_->busy(v.channel);
        // The output is not told to stop, so a clip that ran out by the clock can still play its
        // last buffer instead of being cut off.
        if (ranOut || outputDone) endVoice(i, false);
    }
}

void AudioDevice::attachToEngine() {
    // A hook id of 0 means not attached, which makes attaching twice harmless.
    if (engineHook_) return;
    engineHook_ = Engine::instance().addEndFrameHook([this] { update(Time::unscaledDeltaTime()); });
}

void AudioDevice::detachFromEngine() {
    if (!engineHook_) return;
    Engine::instance().removeEndFrameHook(engineHook_);
    engineHook_ = 0;
}

void AudioDevice::reset() {
    stopAllVoices();
    sources_.clear();
    history_.clear();
    clock_ = 0.0;
    mixLevel_ = 0.0f;
}

}  // namespace eng
