#pragma once

#include "engine/core/handle.h"
#include "ui/value_tweener.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace orvane {

// Fades the volume of the object's audio source, which plays only while it is loud enough to hear. Without
// an audio source the tweener says so in the log and switches itself off.
class TweenVolume : public ValueTweener<float> {
  public:
    TweenVolume();

    float value() override;
    void setValue(float volume) override;

    static TweenVolume* Begin(engine::SceneObject& object, float duration, float targetVolume);

  protected:
    void OnUpdate(float factor, bool isFinished) override;

  private:
    engine::AudioSource* audioSource();

    engine::Handle<engine::AudioSource> source_;
};

}  // namespace orvane
