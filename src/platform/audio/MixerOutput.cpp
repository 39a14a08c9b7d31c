/*
 * Plays clips through SDL_mixer. open() starts SDL audio if needed and opens the device, prepare()
 * converts a mono 16-bit clip to the device's format once and caches the result, and start(),
 * stop() and setGain() work on mixer channels. The cache is keyed by the clip's address, so a clip
 * must stay where it is, with its samples unchanged, until forgetAll() drops the entries.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"

namespace eng {
namespace {
// About 23 ms at 44.1 kHz: short enough that effects feel tied to the action.
constexpr int kBufferFrames = 1024;
// Speaker channels (stereo), unlike the `channels` argument of open(), which is the number of
// mixer channels that can sound together.
constexpr int kOutputChannels = 2;
// Starting or cutting a wave mid-swing clicks; a few milliseconds of ramp is inaudible
// otherwise. Looping tunes begin with the wrapped tail of their last bar, so they need it.
constexpr int kFadeInMs = 6;
constexpr int kFadeOutMs = 12;
}  // namespace

struct MixerOutput::Impl {
    struct Chunk {
        std::vector<Uint8> pcm;  // owned here: Mix_QuickLoad_RAW only borrows it
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Chunk> chunks;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Set when open() started the audio subsystem itself; otherwise shutting it down is left to
    // whoever started it.
    bool startedSdlAudio = false;
};

std::unique_ptr<MixerOutput> MixerOutput::open(int sampleRate, int channels, std::string& error) {
    std::unique_ptr<MixerOutput> out(new MixerOutput());
    out->impl_ = std::make_unique<Impl>();
    Impl& m = *out->impl_;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio did not start: ") + SDL_GetError();
            // Without impl_ the destructor returns early and does not close a device that was
            // never opened.
            out->impl_.reset();
            return nullptr;
        }
        m.startedSdlAudio = true;
    }
    // No changes allowed: SDL converts to the hardware itself, so the clips' format is known.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        error = std::string("no audio device opened: ") + Mix_GetError();
        if (m.startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        out->impl_.reset();
        return nullptr;
    }
    Mix_QuerySpec(&m.frequency, &m.format, &m.channels);
    Mix_AllocateChannels(channels);
    return out;
}

MixerOutput::~MixerOutput() {
    if (!impl_) return;
    Mix_HaltChannel(-1);
    // The chunks go while the mixer is still open, and the audio subsystem is shut down last.
    forgetAll();
    Mix_CloseAudio();
    if (impl_->startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::prepare(const AudioClip& clip) {
    if (impl_->chunks.count(&clip) || clip.samples.empty()) return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, impl_->format, static_cast<Uint8>(impl_->channels),
                          impl_->frequency) < 0) {
        log::warn("audio: clip ", clip.name, " cannot be converted for the device: ", SDL_GetError());
        return;
    }
    Impl::Chunk c;
    const std::size_t bytes = clip.samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. len_cvt
    // then gives the final one: 1000 mono samples are 2000 bytes and end as 4000 in 16-bit stereo
    // at the same rate.
    c.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.pcm.data(), clip.samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = c.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::warn("audio: clip ", clip.name, " conversion failed: ", SDL_GetError());
            return;
        }
        c.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        c.pcm.resize(bytes);
    }
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) {
        log::warn("audio: clip ", clip.name, " could not be handed to the mixer: ", Mix_GetError());
        return;
    }
    // Moving the vector keeps its heap block, so the pointer held by the chunk stays valid.
    impl_->chunks.emplace(&clip, std::move(c));
}

void MixerOutput::forgetAll() {
    // Channels must be silent before the PCM they read is freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : impl_->chunks) Mix_FreeChunk(c.chunk);
    impl_->chunks.clear();
}

void MixerOutput::start(int channel, const AudioClip& clip, bool loop, float gain) {
    auto it = impl_->chunks.find(&clip);
    if (it == impl_->chunks.end()) {
        prepare(clip);
        it = impl_->chunks.find(&clip);
        if (it == impl_->chunks.end()) return;
    }
    // Set before the fade, which ramps up to the channel's current volume.
    setGain(channel, gain);
    if (Mix_FadeInChannel(channel, it->second.chunk, loop ? -1 : 0, kFadeInMs) < 0)
        log::warn("audio: clip ", clip.name, " did not start: ", Mix_GetError());
}

// The channel still counts as busy() until the fade has run out.
void MixerOutput::stop(int channel) { Mix_FadeOutChannel(channel, kFadeOutMs); }

void MixerOutput::setGain(int channel, float gain) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerOutput::busy(int channel) const { return Mix_Playing(channel) != 0; }

std::string MixerOutput::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

}  // namespace eng
