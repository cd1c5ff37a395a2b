#include "ui/c_text_animation.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/tween_runner.h"
#include "ui/c_text.h"
#include "ui/ui_types.h"

namespace orvane {

CTextAnimation::CTextAnimation() {
    RegisterUITypes();
    RegisterMethod("TypeText", [this] { TypeText(); });
}

void CTextAnimation::FindText() {
    if (!Text) Text = sceneObject().GetComponent<CText>();
}

void CTextAnimation::OnStart() {
    // Looked for again: code that builds the object may add the text after the animation.
    FindText();
    ScheduleTyping();
}

void CTextAnimation::ScheduleTyping() {
    // A negative duration types at once; the period stays above zero so the repeats never pile up.
    const double duration = std::max(0.0f, Duration);
    ScheduleRepeating("TypeText", std::max(0.0f, Delay), duration + kPause);
}

void CTextAnimation::TypeText() {
    engine::Text* text = Text.get();
    if (!text) return;
    if (TextTween && TextTween->IsActive()) {
        text->setText("");
        TextTween->Kill();
    }
    TextTween = engine::DOText(*text, Value, std::max(0.0f, Duration), true);
}

void CTextAnimation::Stop() {
    CancelScheduled("TypeText");
    if (TextTween) TextTween->Kill();
}

void CTextAnimation::Play() {
    Stop();
    ScheduleTyping();
}

}  // namespace orvane
