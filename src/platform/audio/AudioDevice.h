#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"

namespace eng {

// The game's sound output: numbered sources (one per AudioSource) play clips on a pool of
// channels, each source with one main clip and any number of overlapping one-shots. It keeps
// the same bookkeeping whether the output is real or silent, so headless runs and tests can
// ask what plays where, how far along, and how loud it came out. Main thread only.
class AudioDevice {
public:
    static constexpr int kChannels = 32;
    // Plays remembered by history(); older ones are forgotten.
    static constexpr std::size_t kHistoryCapacity = 256;

    struct Options {
        bool headless = false;  // silent output, whatever devices exist
        int sampleRate = SfxSynth::kSampleRate;
    };
    struct PlayRecord {
        std::string source;  // the source's name (its object's name)
        std::string clip;
        bool oneShot = false;
        double atSeconds = 0.0;  // device clock
    };

    // The process-wide device; silent until open() picks an output.
    static AudioDevice& instance();

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Picks the output: silent when headless, when SDL_AUDIODRIVER is "dummy", or when no
    // audio device opens (logged as a warning). Never fails. Stops what was playing, and from
    // now on advances with the engine's frames (attachToEngine).
    void open(const Options& options);
    // Uses this output from now on (nullptr: silent). Stops what was playing.
    void setOutput(std::unique_ptr<AudioOutput> output);
    // Releases the output and returns to silent; call before SDL_Quit.
    void close() { setOutput(nullptr); }
    const AudioOutput& output() const { return *output_; }
    bool audible() const { return output_->audible(); }
    int sampleRate() const { return sampleRate_; }

    // The clips sources play by name. Stops everything first (clips may go away).
    void setLibrary(std::shared_ptr<const AudioLibrary> library);
    // Synthesises the clip list at the device's rate and uses it. A faulty list or patch is
    // logged as an error naming file and line, and the game goes on without those sounds
    // (the previous library stays). Returns whether it loaded.
    bool loadLibrary(const std::string& clipListPath);
    const AudioLibrary* library() const { return library_.get(); }
    // The library's clip with this name, or nullptr.
    const AudioClip* findClip(const std::string& name) const;

    // A new source; `name` labels it in history(). Returns its id (> 0).
    int addSource(const std::string& name);
    // Stops the source's voices and forgets it; unknown ids are ignored.
    void removeSource(int source);
    // Volume (0..1) and mute of the source; applies to its running voices at once.
    void setSourceLevel(int source, float volume, bool mute);

    // Starts clip as the source's main clip from its beginning, replacing the previous one.
    // False when the source is unknown or the clip is empty.
    bool play(int source, const AudioClip& clip, bool loop);
    // Starts clip once over whatever the source plays (one-shots overlap). volumeScale 0..1.
    bool playOneShot(int source, const AudioClip& clip, float volumeScale = 1.0f);
    // Stops the source's main clip and every one-shot.
    void stop(int source);

    // Something of the source is sounding (main clip or a one-shot), muted or not.
    bool isPlaying(int source) const;
    // The main clip, while it plays; nullptr otherwise.
    const AudioClip* mainClip(int source) const;
    // Seconds into the main clip (within the clip for loops); 0 when none plays.
    double mainTime(int source) const;
    // Voices of the source sounding now.
    int voiceCount(int source) const;
    // The clip the source started most recently (main or one-shot), or nullptr.
    const AudioClip* lastPlayed(int source) const;
    // RMS level (0..1 of full scale) of what the source put out during the last update,
    // after volume and mute: 0 for a muted or idle source.
    float outputLevel(int source) const;
    // The same over all sources mixed together.
    float mixLevel() const { return mixLevel_; }

    // The most recent plays, oldest first.
    const std::deque<PlayRecord>& history() const { return history_; }

    // Advances every voice by realSeconds: positions move on, finished clips end, levels are
    // measured. Called once per frame with unscaled time (audio does not pause with the game).
    void update(double realSeconds);
    // Seconds update() has advanced in total.
    double clock() const { return clock_; }
    // Calls update() at the end of every engine frame with the unscaled frame time.
    void attachToEngine();
    void detachFromEngine();

    // Stops everything and forgets sources, history and clock; keeps output and library.
    void reset();

private:
    struct Voice {
        int channel = 0;
        int source = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool oneShot = false;
        float scale = 1.0f;
        double seconds = 0.0;  // played so far (keeps growing for loops)
        uint64_t serial = 0;
    };
    struct Source {
        std::string name;
        float volume = 1.0f;
        bool mute = false;
        const AudioClip* last = nullptr;
        float level = 0.0f;
    };

    float gainOf(const Voice& v) const;
    int takeChannel();
    void startVoice(Voice v);
    void endVoice(std::size_t i, bool stopOutput);
    void stopAllVoices();
    void record(const Source& s, const AudioClip& clip, bool oneShot);
    const Voice* mainVoice(int source) const;

    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<const AudioLibrary> library_;
    int sampleRate_ = SfxSynth::kSampleRate;
    std::map<int, Source> sources_;
    std::vector<Voice> voices_;
    std::deque<PlayRecord> history_;
    std::vector<float> scratch_;
    int nextSource_ = 1;
    uint64_t nextSerial_ = 1;
    double clock_ = 0.0;
    float mixLevel_ = 0.0f;
    int engineHook_ = 0;
};

}  // namespace eng
