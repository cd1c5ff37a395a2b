#include "engine/ui/shadow.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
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
    const std::vector<UIVertex> vertices(stream.vertices().begin(), stream.vertices().end());
    const std::vector<uint32_t> indices(stream.indices().begin(), stream.indices().end());
    const Color32 tint(effectColor_);
    stream.Clear();
    const auto addMesh = [&](Vector2 shift, bool recolour) {
        const int base = stream.currentVertCount();
        for (UIVertex v : vertices) {
            v.position.x += shift.x;
            v.position.y += shift.y;
            if (recolour) {
                const auto alpha = static_cast<uint8_t>(useGraphicAlpha_ ? tint.a * v.color.a / 255 : tint.a);
                v.color = Color32(tint.r, tint.g, tint.b, alpha);
            }
            stream.AddVert(v);
        }
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            stream.AddTriangle(base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                               base + static_cast<int>(indices[i + 2]));
        }
    };
    // The copies first, so that the graphic draws over them.
    for (const Vector2 shift : shifts)
        addMesh(shift, true);
    addMesh(Vector2::zero(), false);
}

void Shadow::ModifyMesh(VertexStream& stream) {
    const Vector2 shifts[] = {effectDistance_};
    ApplyShifts(stream, shifts);
}

void Outline::ModifyMesh(VertexStream& stream) {
    const Vector2 d = effectDistance();
    const Vector2 shifts[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    ApplyShifts(stream, shifts);
}

void RegisterShadowTypes() {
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
