/*
 * Blends a volume and writes it to the audio source that audioSource looks up once and then keeps.
 * With no source, reading gives 0 and writing does nothing.
 */
#include "ui/tween_volume.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace orvane {

namespace {

// Quieter than this a source is switched off rather than mixed.
constexpr float kInaudible = 0.01f;

}  // namespace

TweenVolume::TweenVolume() {
    from = 1.0f;
    to = 1.0f;
}

engine::AudioSource* TweenVolume::audioSource() {
    if (source_) return source_.get();
    source_ = sceneObject().GetComponent<engine::AudioSource>();
    if (!source_) {
        engine::Log::Error("TweenVolume needs an AudioSource to work with", &sceneObject());
        // Switching off here keeps a tweener without a source from running on and logging the same
        // error at each update.
        setEnabled(false);
    }
    return source_.get();
}

float TweenVolume::value() {
    engine::AudioSource* source = audioSource();
    return source ? source->volume : 0.0f;
}

void TweenVolume::setValue(float volume) {
    engine::AudioSource* source = audioSource();
    if (!source) return;
    source->volume = volume;
    // The limit itself counts as silent: at 0.01 the source is off, at 0.02 it is on.
    source->setEnabled(volume > kInaudible);
}

void TweenVolume::OnUpdate(float factor, bool) {
    setValue(from * (1.0f - factor) + to * factor);
}

TweenVolume* TweenVolume::Begin(engine::SceneObject& object, float duration, float targetVolume) {
    return BeginTo<TweenVolume>(object, duration, targetVolume);
}

}  // namespace orvane
