#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/wav_codec.h"
#include "engine/core/object.h"

namespace engine {

struct ResourceBytes;

// A sound to play: interleaved float samples at the clip's own sample rate, one-channel or stereo. Clips are
// assets, shared by every source that plays them; the package reads "<path>.wav" files as clips.
class AudioClip final : public Object {
  public:
    AudioClip(PcmSound sound, std::string name = {});

    // From WAV bytes; a FormatError for anything that is not a readable WAV file.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> wav, std::string name = {});
    // The package's and bundles' reader of "<path>.wav".
    static std::shared_ptr<AudioClip> Read(const ResourceBytes& resource);
    // A generated sine tone: `hertz` for `seconds`, at `amplitude` (0..1), one channel at `frequency` samples
    // per second. Argument errors for a length or rate out of range.
    static std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f,
                                           int frequency = 48000, std::string name = "Tone");

    int channels() const { return sound_.channels; }
    int frequency() const { return sound_.frequency; }
    // Sample frames (one sample per channel each).
    int samples() const { return sound_.frameCount(); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency()); }
    // Interleaved by channel.
    std::span<const float> data() const { return sound_.samples; }

  private:
    PcmSound sound_;
};

}  // namespace engine
