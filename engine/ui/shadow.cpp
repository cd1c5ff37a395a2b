/*
 * Adds coloured, shifted copies of a graphic's mesh to draw a shadow or an outline. The setters
 * mark the graphic on the same object dirty, and ModifyMesh passes one shift for a shadow or four
 * for an outline to ApplyShifts, which does the shared work.
 */
#include "engine/ui/shadow.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

void Shadow::Changed() {
    if (Graphic* graphic = sceneObject().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Shadow::setEffectColor(Color color) {
    effectColor_ = color;
    Changed();
}

void Shadow::setEffectDistance(Vector2 distance) {
    // Far shadows would only stretch the mesh's bounds without looking like shadows.
    effectDistance_ =
        Vector2(std::clamp(distance.x, -600.0f, 600.0f), std::clamp(distance.y, -600.0f, 600.0f));
    Changed();
}

void Shadow::setUseGraphicAlpha(bool value) {
    useGraphicAlpha_ = value;
    Changed();
}

void Shadow::ApplyShifts(VertexStream& stream, std::span<const Vector2> shifts) const {
    // One colour per shift, all the same, since the two lists are passed side by side.
    const std::vector<Color32> colours(shifts.size(), Color32(effectColor_));
    AddShiftedCopies(stream, shifts, colours, useGraphicAlpha_);
}

void Shadow::ModifyMesh(VertexStream& stream) {
    const Vector2 shifts[] = {effectDistance_};
    ApplyShifts(stream, shifts);
}

void Outline::ModifyMesh(VertexStream& stream) {
    const Vector2 d = effectDistance();
    // A distance of (1, -1) gives the four diagonals (1, -1), (1, 1), (-1, -1) and (-1, 1), so its
    // signs do not matter. With one part 0 the shifts coincide in pairs.
    const Vector2 shifts[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    ApplyShifts(stream, shifts);
}

void RegisterShadowTypes() {
    // Going through the setters keeps the distance limit and the dirty mark for registry writes.
    TypeRegistry::Instance()
        .Register<Shadow>("Shadow")
        .Property("effectColor", &Shadow::effectColor, &Shadow::setEffectColor)
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::setEffectDistance)
        .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::setUseGraphicAlpha);
    TypeRegistry::Instance().Register<Outline, Shadow>("Outline");
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterShadowTypes(), true);
}  // namespace

}  // namespace engine
