/*
 * Finds the canvas an object belongs to and fits screen-space canvases to the screen. Parent, root
 * and sorting order are worked out by climbing the transforms at each call, with nothing cached,
 * so reparenting or disabling a canvas takes effect at once. Enabled canvases register with the
 * engine's CanvasRenderer, through which FitAllToScreen works. FitScreen changes root canvases
 * only and leaves world-space ones where they are.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::setScaleFactor(float factor) {
    // A zero or negative factor would fold the canvas onto a point or mirror it; keep the last good one.
    if (std::isfinite(factor) && factor > 0.0f) scaleFactor_ = factor;
}

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

Camera* Canvas::eventCamera() const {
    // The root's mode and camera decide, so a nested canvas's own settings are ignored here. The
    // cast is needed because rootCanvas() is not const; nothing is changed through it.
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root.renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // May be null when no camera is set, which matches FitScreen: it then places the
            // canvas in screen pixels like an overlay.
            return root.worldCamera_.get();
        case RenderMode::WorldSpace:
            return root.worldCamera_ ? root.worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::FitAllToScreen(Engine& engine) {
    CanvasRenderer::Of(engine).FitScreens(engine.screenWidth(), engine.screenHeight());
}

void Canvas::OnEnabled() {
    // With no current engine there is no renderer to tell, so the step is skipped; OnDisabled does
    // the same.
    if (Engine* engine = Engine::currentOrNull()) {
        CanvasRenderer::Of(*engine).Register(*this);
        CanvasRenderer::Of(*engine).Track(*this, true);
    }
}

void Canvas::OnDisabled() {
    if (Engine* engine = Engine::currentOrNull()) {
        CanvasRenderer::Of(*engine).Unregister(*this);
        CanvasRenderer::Of(*engine).Track(*this, false);
    }
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        Canvas* canvas = t->sceneObject().GetComponent<Canvas>();
        // A disabled canvas is passed over and the climb goes on, so its children draw in the next
        // enabled one above.
        if (canvas && canvas->enabled()) return canvas;
    }
    return nullptr;
}

// Starts at the parent, so a canvas never finds itself; the climb in rootCanvas() relies on this
// to end.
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

// Climbs until a canvas overrides or is the root: under a root of order 5, a child of order 9
// draws at 5, or at 9 if it overrides, and its own children then follow it at 9.
int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = parentCanvas();
    if (!parent || overrideSorting_) return sortingOrder_;
    return parent->effectiveSortingOrder();
}

void Canvas::FitScreen(int screenWidth, int screenHeight) {
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    // Must come before the size is computed, since the scaler may change scaleFactor_.
    if (CanvasScaler* scaler = sceneObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaler->Apply(screenWidth, screenHeight);
    UIRect& rect = RectOf(sceneObject());
    // Size times scale covers the screen: 1920 by 1080 at factor 2 gives 960 by 540 units, each 2
    // pixels wide.
    const Vector2 size(static_cast<float>(screenWidth) / scaleFactor_,
                       static_cast<float>(screenHeight) / scaleFactor_);
    rect.SetAnchors(Vector2::zero(), Vector2::zero());
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta(size);
    rect.setLocalScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
    const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (!camera) {
        // Overlay canvases live in screen pixels: the lower-left corner of the screen is the origin.
        rect.setLocalRotation(Quaternion::identity());
        // The pivot is the centre, so half the screen size puts the lower-left corner at the
        // origin.
        rect.setLocalPosition(Vector3(screenWidth * 0.5f, screenHeight * 0.5f, 0.0f));
        return;
    }
    // In front of the camera, sized so that one canvas unit covers scaleFactor screen pixels.
    const Transform& eye = camera->transform();
    const float distance = planeDistance_;
    // World height seen by the camera divided by the screen's pixel height. An orthographic size
    // of 5 on 1080 pixels gives 10 / 1080, about 0.0093, at any distance; a 60 degree view at
    // distance 100 gives 115.47 / 1080, about 0.107.
    float worldPerPixel = 0.0f;
    if (camera->orthographic()) {
        worldPerPixel = 2.0f * camera->orthographicSize() / static_cast<float>(screenHeight);
    } else {
        worldPerPixel = 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad) /
                        static_cast<float>(screenHeight);
    }
    rect.setPosition(eye.position() + eye.forward() * distance);
    rect.setRotation(eye.rotation());
    const float unit = worldPerPixel * scaleFactor_;
    // Replaces the pixel scale set above, which holds only for canvases without a camera.
    rect.setLocalScale(Vector3(unit, unit, unit));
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
