/*
 * Plays a clip by resampling it into the mixer's stereo buffer, keeping a fractional read position
 * between frames. Enabling and disabling only add the source to the mixer or remove it, so
 * position and playing state survive a pause. Each late step asks the mixer for the frame's mix,
 * and the mixer calls back into MixInto.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    return true;
}();

}  // namespace

AudioSource::AudioSource() = default;

void AudioSource::Play() {
    // Without a clip the source stays stopped, and setting one later needs another Play.
    playing_ = clip != nullptr;
    position_ = 0.0;
    // A negative value makes the next mix start at the target volume instead of ramping from that
    // of the earlier playback.
    mixedVolume_ = -1.0f;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0.0;
}

float AudioSource::time() const {
    return clip ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

void AudioSource::OnEnabled() {
    AudioMixer::Of(Engine::current()).Add(*this);
}

void AudioSource::OnStart() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
    // The mixer holds a plain pointer, so a source has to be taken out before it goes away.
    AudioMixer::Of(Engine::current()).Remove(*this);
}

void AudioSource::OnLateFrame() {
    AudioMixer::Of(Engine::current()).MixFrame();
}

void AudioSource::MixInto(std::span<float> out, int frames, int frequency) {
    if (!playing_ || !clip || frames <= 0) return;
    const int length = clip->samples();
    const int channels = clip->channels();
    const std::span<const float> data = clip->data();
    // A NaN or infinite volume counts as silence, since it would otherwise spoil the whole shared
    // buffer.
    const float target = Mathf::Clamp01(std::isfinite(volume) ? volume : 0.0f);
    const float start = mixedVolume_ < 0.0f ? target : mixedVolume_;
    // Clip frames per output frame: 0.91875 for a 44100 Hz clip at 48000.
    const double step = static_cast<double>(clip->frequency()) / frequency;
    for (int i = 0; i < frames; ++i) {
        if (position_ >= length) {
            // An empty clip stops even when looping, because fmod by a length of 0 gives NaN.
            if (!loop || length == 0) {
                Stop();
                break;
            }
            // The remainder keeps the fraction, so position 100.5 in a clip of 100 frames goes on
            // at 0.5 and the loop stays in time.
            position_ = std::fmod(position_, static_cast<double>(length));
        }
        const auto first = static_cast<int>(position_);
        const auto fraction = static_cast<float>(position_ - first);
        // The last frame blends into the first when looping, and into itself otherwise, so no read
        // passes the end.
        const int next = first + 1 < length ? first + 1 : (loop ? 0 : first);
        // Going from 1 to 0.5 over four frames gives 0.875, 0.75, 0.625 and 0.5, so the target is
        // reached exactly on the last one.
        const float gain = start + (target - start) * static_cast<float>(i + 1) / static_cast<float>(frames);
        for (int side = 0; side < 2; ++side) {
            const int channel = std::min(side, channels - 1);  // a single channel plays on both sides
            const float a = data[static_cast<std::size_t>(first * channels + channel)];
            const float b = data[static_cast<std::size_t>(next * channels + channel)];
            out[static_cast<std::size_t>(i * 2 + side)] += gain * (a + (b - a) * fraction);
        }
        position_ += step;
    }
    mixedVolume_ = target;
}

}  // namespace engine
