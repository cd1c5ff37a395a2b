#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace orvane {

// Types `Value` into a text over `Duration` seconds, starting `Delay` seconds after it starts and again
// every `Duration` + 0.5 seconds (a typewriter line that replays after a short pause). Rich-text tags come
// whole, so colours show from the first letter.
class CTextAnimation : public engine::Component {
  public:
    static constexpr double kPause = 0.5;

    CTextAnimation();

    std::string Value;
    float Delay = 0.0f;
    float Duration = 0.0f;
    engine::Handle<engine::Text> Text;  // the CText on the same object when unset
    std::shared_ptr<engine::Tween> TextTween;

    // Starts one typing now: a typing under way is cut off and its text cleared first.
    void TypeText();
    // Ends the repeats and the typing under way (its text stays as far as it got).
    void Stop();
    // Starts over: stops, then types again after `Delay` and every period after.
    void Play();

  protected:
    void OnCreate() override { FindText(); }
    void OnStart() override;
    void OnDestroyed() override { Stop(); }

  private:
    void FindText();
    void ScheduleTyping();
};

}  // namespace orvane
