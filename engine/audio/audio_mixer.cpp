/*
 * Mixes the registered sources into one buffer per engine frame and optionally keeps the result as
 * a recording. All positions are sample frames counted from unscaled time 0, and mixedUntil_ marks
 * how far output has got. MixFrame and recorded both move that mark forward, and Record relies on
 * being given stretches in order, because it only appends.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/resources/file_bytes.h"

namespace engine {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {}

AudioMixer& AudioMixer::Of(Engine& engine) {
    return engine.Extension<AudioMixer>();
}

std::int64_t AudioMixer::SampleAt(double seconds) const {
    // Rounding absolute times, not durations, keeps fractions of a sample from adding up to drift
    // over many frames.
    return std::llround(seconds * kFrequency);
}

void AudioMixer::MixFrame() {
    const FrameClock& clock = engine_.clock();
    if (clock.frameCount() == mixedFrame_) return;
    // A mixedFrame_ of 0 means nothing has been mixed yet, so frame 1 doesn't count as following a
    // mix.
    const bool followsLastMix = mixedFrame_ != 0 && clock.frameCount() == mixedFrame_ + 1;
    mixedFrame_ = clock.frameCount();
    // Consecutive frames join sample for sample; after frames in which nothing mixed, this one starts where
    // its own time does, and the gap is silence.
    const std::int64_t begin =
        followsLastMix ? mixedUntil_
                       : std::max(mixedUntil_, SampleAt(clock.unscaledTime() - clock.unscaledFrameTime()));
    // At 60 frames a second a frame spans 800 sample frames, or 1600 floats. The max keeps the
    // count from going negative.
    const std::int64_t end = std::max(begin, SampleAt(clock.unscaledTime()));
    // The gap must be recorded before this frame's samples, or everything after it would sit too
    // early in the recording.
    if (recording_ && begin > mixedUntil_) Record(mixedUntil_, begin - mixedUntil_, {});
    const auto frames = static_cast<int>(end - begin);
    frame_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0f);
    for (AudioSource* source : sources_)
        source->MixInto(frame_, frames, kFrequency);
    if (recording_) Record(begin, frames, frame_);
    mixedUntil_ = end;
}

void AudioMixer::StartRecording() {
    recording_ = true;
    recorded_.clear();
    // MixFrame ends a frame's buffer at this same time, so recording begins with the frame after
    // the current one.
    recordFrom_ = std::max(mixedUntil_, SampleAt(engine_.clock().unscaledTime()));
}

void AudioMixer::Record(std::int64_t at, std::int64_t count, std::span<const float> samples) {
    // With recordFrom_ 1000, at 800 and count 800, skip is 200 and 600 sample frames (1200 floats)
    // are kept. A stretch wholly before the start is skipped entirely.
    const std::int64_t skip = std::clamp<std::int64_t>(recordFrom_ - at, 0, count);
    const auto kept = static_cast<std::size_t>(count - skip) * kChannels;
    if (samples.empty()) {
        recorded_.resize(recorded_.size() + kept, 0.0f);
    } else {
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(skip * kChannels);
        recorded_.insert(recorded_.end(), first, first + static_cast<std::ptrdiff_t>(kept));
    }
}

PcmSound AudioMixer::recorded() {
    const std::int64_t now = SampleAt(engine_.clock().unscaledTime());
    if (recording_ && now > mixedUntil_ && mixedFrame_ != engine_.clock().frameCount()) {
        Record(mixedUntil_, now - mixedUntil_, {});
        // Moving the mark stops a second call or the next mix from adding the same silence again.
        mixedUntil_ = now;
    }
    PcmSound sound;
    sound.channels = kChannels;
    sound.frequency = kFrequency;
    sound.samples = recorded_;
    return sound;
}

void AudioMixer::WriteRecording(const std::string& path) {
    const std::vector<std::uint8_t> wav = EncodeWav(recorded());
    WriteFileAtomically(path, wav.data(), wav.size());
}

void AudioMixer::Add(AudioSource& source) {
    // A source listed twice would be mixed twice, sounding louder and running through its clip at
    // double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

}  // namespace engine
