#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/wav_codec.h"

namespace engine {

class AudioSource;
class Engine;

// The engine's one output: each frame it adds every enabled, playing source into a stereo buffer that spans
// the frame's unscaled time, at a fixed sample rate. A run can record that output and write it out as a
// WAV file; otherwise each frame's buffer is all there is (a device would be fed from it).
class AudioMixer {
  public:
    static constexpr int kFrequency = 48000;
    static constexpr int kChannels = 2;

    explicit AudioMixer(Engine& engine);
    static AudioMixer& Of(Engine& engine);

    // Mixes the current frame, once: the first source to reach its late step does it, after every
    // component's frame step has set this frame's volumes. Later calls in the same frame do nothing.
    void MixFrame();
    // The last mixed frame's samples, interleaved left/right.
    std::span<const float> frameBuffer() const { return frame_; }
    // Frame count of the last mixed frame (0 before the first).
    int mixedFrame() const { return mixedFrame_; }

    // Keeps every sample mixed from now on, with silence where nothing played.
    void StartRecording();
    bool isRecording() const { return recording_; }
    // The recording so far, padded with silence to the end of the current frame.
    PcmSound recorded();
    // Writes the recording as a 16-bit WAV file, atomically; an IOError when it cannot.
    void WriteRecording(const std::string& path);

    // Sources register while enabled.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

  private:
    // Appends `count` sample frames starting at output sample frame `at` (silence when `samples` is empty),
    // dropping any that lie before the recording began.
    void Record(std::int64_t at, std::int64_t count, std::span<const float> samples);
    std::int64_t SampleAt(double seconds) const;

    Engine& engine_;
    std::vector<AudioSource*> sources_;
    std::vector<float> frame_;
    int mixedFrame_ = 0;
    std::int64_t mixedUntil_ = 0;  // output sample frames mixed so far, from unscaled time 0
    bool recording_ = false;
    std::int64_t recordFrom_ = 0;
    std::vector<float> recorded_;
};

}  // namespace engine
