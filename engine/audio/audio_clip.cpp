/*
 * Turns WAV bytes or a generated sine tone into shared clips, and hooks clips into type
 * registration and resource loading. Packaged audio goes from Read through FromWav and DecodeWav
 * to the constructor, which Tone also ends in. The limits on channels, rate and whole frames are
 * therefore checked there for every clip, however it was made.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <numbers>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_reader.h"

namespace engine {

namespace {

// The longest clip a tone may be: enough for any effect, small enough never to exhaust memory by a typo.
constexpr float kMaxToneSeconds = 600.0f;

}  // namespace

// The channel check must come before the remainder below, which would otherwise divide by zero. An
// empty sample list passes and gives a clip of length 0.
AudioClip::AudioClip(PcmSound sound, std::string name) : Object(std::move(name)), sound_(std::move(sound)) {
    if (sound_.channels < 1 || sound_.channels > kMaxWavChannels) throw ArgumentOutOfRangeError("channels");
    if (sound_.frequency < kMinWavFrequency || sound_.frequency > kMaxWavFrequency)
        throw ArgumentOutOfRangeError("frequency");
    if (sound_.samples.size() % static_cast<std::size_t>(sound_.channels) != 0)
        throw ArgumentError("The samples are not a whole number of frames.", "sound");
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> wav, std::string name) {
    return std::make_shared<AudioClip>(DecodeWav(wav), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Read(const ResourceBytes& resource) {
    try {
        return FromWav(resource.bytes, resource.name());
    } catch (const FormatError& error) {
        // The decoder knows only bytes, so its message is rethrown together with the name of the
        // resource's file.
        throw ResourceError(resource.fileName, "", error.what());
    }
}

std::shared_ptr<AudioClip> AudioClip::Tone(float hertz, float seconds, float amplitude, int frequency,
                                           std::string name) {
    // These tests are written as negated ranges so that NaN, which fails every comparison, is
    // refused too.
    if (!(seconds > 0.0f && seconds <= kMaxToneSeconds)) throw ArgumentOutOfRangeError("seconds");
    // A rate can carry tones only up to half of itself: 24000 Hz at 48000.
    if (!(hertz >= 0.0f && hertz <= frequency / 2.0f)) throw ArgumentOutOfRangeError("hertz");
    if (!(amplitude >= 0.0f && amplitude <= 1.0f)) throw ArgumentOutOfRangeError("amplitude");
    PcmSound sound;
    sound.channels = 1;
    sound.frequency = frequency;
    sound.samples.resize(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency))));
    // Phase advance per sample in radians, about 0.0576 for 440 Hz at 48000. Multiplying it by the
    // index avoids the rounding error that a running sum would build up.
    const double step = 2.0 * std::numbers::pi * hertz / frequency;
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    return std::make_shared<AudioClip>(std::move(sound), std::move(name));
}

namespace {

// Packaged and bundled "<path>.wav" files are clips; any use of a clip brings the reader in.
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance().Register<AudioClip>("AudioClip");
    ResourceReader::SetReader(ResourceKind::Audio,
                              [](const ResourceBytes& resource, const ResourceResolver&) {
                                  return std::static_pointer_cast<Object>(AudioClip::Read(resource));
                              });
    return true;
}();

}  // namespace

}  // namespace engine
