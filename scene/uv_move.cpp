/*
 * Moves a material's texture offset a little each frame on the axes switched on, and switches
 * itself off at start-up when there is no material to move.
 */
#include "scene/uv_move.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "scene/scene_types.h"

namespace Orvane::Tools {

namespace {

// Past 1 or -1 the overshoot is dropped: 0.95 plus 0.1 gives 0, not 0.05.
float Scroll(float value, float step) {
    value += step;
    return value > 1.0f || value < -1.0f ? 0.0f : value;
}

}  // namespace

UVMove::UVMove() {
    orvane::RegisterSceneTypes();
}

void UVMove::OnStart() {
    if (engine::Renderer* renderer = sceneObject().GetComponent<engine::Renderer>())
        material = renderer->sharedMaterial();
    if (!material) setEnabled(false);
}

void UVMove::OnFrame() {
    if (!material) return;
    const float delta = engine::Time::frameTime();
    if (offsetX) uv.x = Scroll(uv.x, delta * scrollSpeedx);
    if (offsetY) uv.y = Scroll(uv.y, delta * scrollSpeedy);
    material->SetTextureOffset("_MainTex", uv);
}

}  // namespace Orvane::Tools
