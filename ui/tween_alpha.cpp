/*
 * Fades one target, which FindTarget picks on first use and which value and setValue then share.
 * Begin and each update go through that same pair, so start, end and steps all touch the same
 * alpha.
 */
#include "ui/tween_alpha.h"

#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace orvane {

TweenAlpha::TweenAlpha() {
    from = 1.0f;
    to = 1.0f;
}

void TweenAlpha::FindTarget() {
    // A target found earlier ends the search here; with none found, the next call searches again.
    if (group_ || graphic_ || material_) return;
    group_ = sceneObject().GetComponent<engine::CanvasGroup>();
    if (group_) return;
    graphic_ = sceneObject().GetComponent<engine::Graphic>();
    if (graphic_) return;
    if (auto* renderer = sceneObject().GetComponent<engine::Renderer>()) material_ = renderer->material();
}

float TweenAlpha::value() {
    FindTarget();
    if (group_) return group_->alpha();
    if (graphic_) return graphic_->color().a;
    if (material_) return material_->GetColor("_Color").a;
    return 1.0f;
}

void TweenAlpha::setValue(float alpha) {
    FindTarget();
    if (group_) {
        group_->setAlpha(alpha);
    } else if (graphic_) {
        // The whole colour is read and written back so that red, green and blue survive the fade.
        engine::Color color = graphic_->color();
        color.a = alpha;
        graphic_->setColor(color);
    } else if (material_) {
        engine::Color color = material_->GetColor("_Color");
        color.a = alpha;
        material_->SetColor("_Color", color);
    }
}

void TweenAlpha::OnUpdate(float factor, bool) {
    setValue(engine::Mathf::Lerp(from, to, factor));
}

TweenAlpha* TweenAlpha::Begin(engine::SceneObject& object, float duration, float alpha) {
    return BeginTo<TweenAlpha>(object, duration, alpha);
}

}  // namespace orvane
