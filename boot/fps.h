#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace orvane {

// Measures the frame rate over intervals of updateInterval seconds; the last measured value is fps() for the
// game code. With a text component on its object or below it, a debug build also shows the rate there.
class FPS : public engine::Component {
  public:
    float updateInterval = 0.5f;

    static int32_t fps() { return fps_; }

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    friend class BootState;  // resets the process-wide state below

    void EndInterval(float timeScale);
    void ShowRate();

    float accum = 0;     // seconds accumulated in the current interval
    float frames = 0;    // frames counted in the current interval
    float timeleft = 0;  // seconds left in the current interval
    engine::Handle<engine::Text> font;

    static inline int32_t fps_ = 0;
};

}  // namespace orvane
