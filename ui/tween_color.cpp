/*
 * Blends a colour from start to end and writes it to the single target FindTarget settled on.
 * Reading and writing test the targets in the same order, so the start value comes from what is
 * later tinted.
 */
#include "ui/tween_color.h"

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace orvane {

namespace {

// Below this much red, green and blue together a light gives nothing worth drawing.
constexpr float kDarkLight = 0.01f;

}  // namespace

TweenColor::TweenColor() {
    from = engine::Color::white();
    to = engine::Color::white();
}

void TweenColor::FindTarget() {
    if (graphic_ || sprite_ || material_ || light_) return;
    engine::SceneObject& object = sceneObject();
    if ((graphic_ = object.GetComponent<engine::Graphic>())) return;
    if ((sprite_ = object.GetComponent<engine::SpriteRenderer>())) return;
    // A renderer ends the search even if it gives no material, so the light and the children are
    // then not tried.
    if (auto* renderer = object.GetComponent<engine::Renderer>()) {
        material_ = renderer->material();
        return;
    }
    if ((light_ = object.GetComponent<engine::Light>())) return;
    graphic_ = object.GetComponentInChildren<engine::Graphic>();
}

engine::Color TweenColor::value() {
    FindTarget();
    if (graphic_) return graphic_->color();
    if (sprite_) return sprite_->color();
    if (material_) return material_->GetColor("_Color");
    if (light_) return light_->color();
    return engine::Color::black();
}

void TweenColor::setValue(engine::Color color) {
    FindTarget();
    if (graphic_) {
        graphic_->setColor(color);
    } else if (sprite_) {
        sprite_->setColor(color);
    } else if (material_) {
        material_->SetColor("_Color", color);
    } else if (light_) {
        light_->setColor(color);
        // Alpha does not count here: red, green and blue of 0.003 each sum to 0.009, which
        // switches the light off, and a brighter step switches it on again.
        light_->setEnabled(color.r + color.g + color.b > kDarkLight);
    }
}

void TweenColor::OnUpdate(float factor, bool) {
    setValue(engine::Color::Lerp(from, to, factor));
}

TweenColor* TweenColor::Begin(engine::SceneObject& object, float duration, engine::Color color) {
    return BeginTo<TweenColor>(object, duration, color);
}

}  // namespace orvane
