#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace orvane {

// Flips a UI image through a list of sprites at `framerate` frames a second; a negative rate plays them
// backwards. Looping wraps around; a one-shot animation switches itself off on its last frame, which stays
// shown. By default it runs on unscaled time, so it keeps moving while the game is paused.
class SpriteAnimation : public engine::Component {
  public:
    SpriteAnimation();

    std::vector<std::shared_ptr<engine::Sprite>> frames;
    std::int32_t frameIndex = 0;
    bool isLoop = true;
    bool ignoreTimeScale = true;
    float mUpdate = 0.0f;  // when the next frame is due
    engine::Handle<engine::Image> animImage;
    std::int32_t framerate = 20;

    // Starts (or resumes) playing; a finished one-shot animation starts again from its beginning.
    void Play();
    void Pause();
    // Back to the first frame (the last one when playing backwards), shown at once.
    void ResetToBeginning();
    // `val` wrapped into 0..max-1; 0 when max is not positive.
    static std::int32_t RepeatIndex(std::int32_t val, std::int32_t max);

  protected:
    void OnFrame() override;

  private:
    float Now() const;
    std::int32_t Step() const { return framerate > 0 ? 1 : -1; }
    std::int32_t FirstFrame() const;
    bool Inside(std::int32_t index) const;
    void UpdateSprite();
};

}  // namespace orvane
