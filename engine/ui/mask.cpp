/*
 * Makes both mask components refuse pointers outside their object's rectangle, and has the canvas
 * renderer track them while they are enabled. Enabling and disabling make the same Track call with
 * true and false, so the two sides must stay matched.
 */
#include "engine/ui/mask.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {
// Without a UIRect transform there is no rectangle to test, so every point passes.
bool InsideOwnRect(const Component& component, Vector2 screenPoint, const Camera* eventCamera) {
    const auto* rect = dynamic_cast<const UIRect*>(&component.transform());
    return !rect || rect_utility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}
}  // namespace

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

// Without a current engine there is no renderer to tell, and the call does nothing.
void Mask::OnEnabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, true);
}

void Mask::OnDisabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, false);
}

void RectMask2D::OnEnabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, true);
}

void RectMask2D::OnDisabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, false);
}

void RegisterMaskTypes() {
    TypeRegistry::Instance().Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic_);
    TypeRegistry::Instance().Register<RectMask2D>("RectMask2D");
}

namespace {
// The comma expression runs the registration while statics are initialised; the value itself
// carries nothing.
[[maybe_unused]] const bool kRegistered = (RegisterMaskTypes(), true);
}  // namespace

}  // namespace engine
