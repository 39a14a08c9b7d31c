/*
 * Writes a clip as a WAV file: a fixed header, then the samples, with every number split into
 * bytes from the lowest up by put16 and put32.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <stdexcept>

namespace eng {
namespace {
void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

void writeWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot create the file");
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBitsPerSample = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // Counts everything after this field: 36 more header bytes plus the samples, so 100 samples
    // give 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, kChannels);
    put32(out, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second: 44100 samples of two bytes make 88200.
    put32(out, static_cast<uint32_t>(clip.sampleRate) * kChannels * kBitsPerSample / 8);
    put16(out, kChannels * kBitsPerSample / 8);
    put16(out, kBitsPerSample);
    out.write("data", 4);
    put32(out, dataBytes);
    // WAV is little-endian; write sample by sample so the file is right on any host.
    for (int16_t s : clip.samples) put16(out, static_cast<uint16_t>(s));
    // Stream errors persist, so this one test covers every write above.
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace eng
