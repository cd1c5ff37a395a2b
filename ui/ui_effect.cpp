/*
 * Enabling stamps the real time and arms one wait; the frame that ends it disarms even when
 * `UILoad` or `Name` is empty.
 */
#include "ui/ui_effect.h"

#include "engine/core/time.h"
#include "ui/ui_types.h"

namespace orvane {

UIEffect::UIEffect() {
    RegisterUITypes();
}

void UIEffect::OnEnabled() {
    time_ = engine::Time::realTimeSinceStartup();
    armed_ = true;
}

void UIEffect::OnFrame() {
    if (!armed_ || engine::Time::realTimeSinceStartup() - time_ < delayTime) return;
    armed_ = false;
    time_ = -1.0f;
    if (UILoad && !Name.empty()) UILoad(Name);
}

}  // namespace orvane
