#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::setScaleFactor(float factor) {
    // A zero or negative factor would fold the canvas onto a point or mirror it; keep the last good one.
    if (std::isfinite(factor) && factor > 0.0f) scaleFactor_ = factor;
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        Canvas* canvas = t->sceneObject().GetComponent<Canvas>();
        if (canvas && canvas->enabled()) return canvas;
    }
    return nullptr;
}

Canvas* Canvas::parentCanvas() const {
    const Transform* parent = transform().parent();
    return parent ? Of(parent->sceneObject()) : nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = root->parentCanvas())
        root = above;
    return *root;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = parentCanvas();
    if (!parent || overrideSorting_) return sortingOrder_;
    return parent->effectiveSortingOrder();
}

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    UIRect& rect = RectOf(sceneObject());
    const Vector2 size(static_cast<float>(screenWidth) / scaleFactor_,
                       static_cast<float>(screenHeight) / scaleFactor_);
    rect.SetAnchors(Vector2::zero(), Vector2::zero());
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta(size);
    rect.setLocalScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
    rect.setLocalRotation(Quaternion::identity());
    // Overlay canvases live in screen pixels: the lower-left corner of the screen is the origin.
    rect.setLocalPosition(Vector3(screenWidth * 0.5f, screenHeight * 0.5f, 0.0f));
}

void RegisterCanvasTypes() {
    TypeRegistry::Instance()
        .Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("pixelPerfect", &Canvas::pixelPerfect_)
        .Field("scaleFactor", &Canvas::scaleFactor_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterCanvasTypes(), true);
}  // namespace

}  // namespace engine
