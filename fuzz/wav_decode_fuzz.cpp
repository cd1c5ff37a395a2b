// Sounds come from packaged and downloaded files: any bytes must decode to whole frames of finite samples
// at a supported rate, or give a format error, never a crash, a hang or a huge allocation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/wav_codec.h"
#include "engine/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::PcmSound sound = engine::DecodeWav(std::span<const std::uint8_t>(data, size));
        if (sound.channels < 1 || sound.channels > engine::kMaxWavChannels) std::abort();
        if (sound.frequency < engine::kMinWavFrequency || sound.frequency > engine::kMaxWavFrequency)
            std::abort();
        if (sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0) std::abort();
        if (sound.samples.size() > size) std::abort();  // never more samples than bytes
        for (float sample : sound.samples) {
            if (!std::isfinite(sample)) std::abort();
        }
        // What decodes encodes again and decodes to as many frames.
        if (engine::DecodeWav(engine::EncodeWav(sound)).samples.size() != sound.samples.size()) std::abort();
    } catch (const engine::FormatError&) {
    }
    return 0;
}
