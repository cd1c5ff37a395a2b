#include "scene/sprite_animation.h"

#include <cmath>

#include "engine/core/time.h"
#include "scene/scene_types.h"

namespace orvane {

SpriteAnimation::SpriteAnimation() {
    RegisterSceneTypes();
}

float SpriteAnimation::Now() const {
    return ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
}

std::int32_t SpriteAnimation::FirstFrame() const {
    return framerate < 0 ? static_cast<std::int32_t>(frames.size()) - 1 : 0;
}

bool SpriteAnimation::Inside(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < frames.size();
}

std::int32_t SpriteAnimation::RepeatIndex(std::int32_t val, std::int32_t max) {
    if (max <= 0) return 0;
    // A remainder rather than adding max again and again: the same wrap for any val, in one step.
    const std::int32_t wrapped = val % max;
    return wrapped < 0 ? wrapped + max : wrapped;
}

void SpriteAnimation::UpdateSprite() {
    mUpdate = Now() + std::abs(1.0f / static_cast<float>(framerate));
    // An index outside the list (an empty list, or one authored too far) shows nothing new.
    if (animImage && Inside(frameIndex)) animImage->setSprite(frames[static_cast<std::size_t>(frameIndex)]);
}

void SpriteAnimation::OnFrame() {
    const float now = Now();
    if (!(now > mUpdate)) return;
    mUpdate = now;
    const std::int32_t next = frameIndex + Step();
    if (!isLoop && !Inside(next)) {
        setEnabled(false);
        return;
    }
    frameIndex = RepeatIndex(next, static_cast<std::int32_t>(frames.size()));
    UpdateSprite();
}

void SpriteAnimation::Play() {
    if (!enabled() && !isLoop && !Inside(frameIndex + Step())) frameIndex = FirstFrame();
    setEnabled(true);
    UpdateSprite();
}

void SpriteAnimation::Pause() {
    setEnabled(false);
}

void SpriteAnimation::ResetToBeginning() {
    frameIndex = FirstFrame();
    UpdateSprite();
}

}  // namespace orvane
