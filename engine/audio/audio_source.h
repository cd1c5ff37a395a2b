#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// Plays a clip into the engine's mixer. Only an enabled source on an active object is heard; disabling one
// pauses it where it is, and enabling it again carries on from there. A source that plays on awake starts
// its clip in its first frame, so a clip set just after the source was added is the one played.
class AudioSource : public Component {
  public:
    AudioSource();

    std::shared_ptr<AudioClip> clip;
    // Loudness 0..1; values outside are clamped when mixed. A change is smoothed over one frame, so a
    // step in volume does not click.
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    // Starts the clip from its beginning (again, when it already plays).
    void Play();
    // Stops and rewinds.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const;

    // Adds this frame's `frames` stereo sample frames of the clip at `frequency` into `out` (interleaved
    // left/right); called by the mixer.
    void MixInto(std::span<float> out, int frames, int frequency);

  protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnLateFrame() override;

  private:
    bool playing_ = false;
    double position_ = 0.0;      // in the clip's sample frames
    float mixedVolume_ = -1.0f;  // the volume the last mix ended at; negative before the first
};

}  // namespace engine
