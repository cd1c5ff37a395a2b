#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class Engine;
class UIRect;

// The root of a tree of UI graphics, and how it reaches the screen:
//   ScreenSpaceOverlay  the rectangle covers the screen, in pixels divided by the scale factor, drawn last
//                       over every camera;
//   ScreenSpaceCamera   the same rectangle, placed `planeDistance` in front of a camera and drawn by it;
//   WorldSpace          the rectangle stays where the object puts it and cameras draw it like any object.
// A canvas inside another canvas draws with it unless it overrides the sorting; canvases draw in order of
// their sorting order, lower first.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { renderMode_ = mode; }
    // The camera of the camera mode, and of the world mode's events (the main camera when none is set).
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);
    // The camera that sees this canvas: null for an overlay, whose world units are screen pixels.
    Camera* eventCamera() const;
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance) { planeDistance_ = distance; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value) { overrideSorting_ = value; }
    bool pixelPerfect() const { return pixelPerfect_; }
    void setPixelPerfect(bool value) { pixelPerfect_ = value; }

    // Screen pixels per canvas unit in the screen modes (set by a scaler, or by hand).
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    // Sprite pixels that make one canvas unit at a sprite's own pixels-per-unit of the same value.
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The nearest enabled canvas above this one, and the outermost one.
    Canvas* parentCanvas() const;
    Canvas& rootCanvas();
    // The sorting order this canvas draws with: its own when it is a root or overrides, else its parent's.
    int effectiveSortingOrder() const;

    // Sizes and places a screen-space canvas's rectangle to cover the screen; done each frame before drawing.
    void FitScreen(int screenWidth, int screenHeight);

    // Fits every root screen-space canvas of the engine to its screen (before events and drawing).
    static void FitAllToScreen(Engine& engine);

    // The canvas an object draws in: the nearest enabled canvas among the object and its ancestors.
    static Canvas* Of(const SceneObject& object);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend void RegisterCanvasTypes();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
