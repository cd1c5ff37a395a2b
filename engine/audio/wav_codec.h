#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Sound as the mixer handles it: interleaved float samples, nominally within -1..1.
struct PcmSound {
    int channels = 1;
    int frequency = 0;  // sample frames per second
    std::vector<float> samples;

    int frameCount() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

// Sample rates and channel counts a WAV file may have; anything else is refused as a format error.
inline constexpr int kMinWavFrequency = 1000;
inline constexpr int kMaxWavFrequency = 192000;
inline constexpr int kMaxWavChannels = 2;

// Reads a RIFF WAVE file: 8-, 16-, 24- or 32-bit integer PCM or 32-bit float, one or two channels. Unknown
// chunks are skipped. A FormatError says what is wrong with anything else (a truncated file, a chunk that
// runs past the end, an unsupported encoding).
PcmSound DecodeWav(std::span<const std::uint8_t> bytes);

// 16-bit PCM WAV bytes of the sound; samples outside -1..1 are clipped.
std::vector<std::uint8_t> EncodeWav(const PcmSound& sound);

}  // namespace engine
