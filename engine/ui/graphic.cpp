/*
 * Keeps the dirty marks and change count of a drawable component and builds its mesh. The setters
 * here compare with the stored value first, so setting the same value again costs no rebuild; a
 * real change raises the change count, and a mesh or material change sets its mark too. Enabling
 * and disabling enters or removes the graphic at the canvas renderer. Rebuild clears the stream,
 * calls FillMesh and passes the result through the modifiers on the same object.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/color32.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::setColor(Color color) {
    if (color.Exactly(color_)) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::setTint(Color tint) {
    if (tint.Exactly(tint_)) return;
    tint_ = tint;
    ++changeCount_;  // the canvas applies the tint when it batches: the mesh stays
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    if (material == material_) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

UIRect& Graphic::rectTransform() const {
    return RectOf(sceneObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(sceneObject());
}

// The renderer is told only while an engine exists, so a graphic can be enabled or disabled
// without one.
void Graphic::OnEnabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, true);
    SetAllDirty();
}

void Graphic::OnDisabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, false);
    SetAllDirty();
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    ++changeCount_;
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    ++changeCount_;
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

// Points move only on a pixel-perfect canvas that is not in world space. Depth is left unrounded:
// a world position of (10.4, 20.6, 5.5) becomes (10, 21, 5.5).
Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect() || c->renderMode() == Canvas::RenderMode::WorldSpace) return point;
    // Round in screen pixels: through the world position and back.
    const UIRect& rect = rectTransform();
    const Vector3 world = rect.TransformPoint(Vector3(point.x, point.y, 0.0f));
    const Vector3 snapped(std::round(world.x), std::round(world.y), world.z);
    const Vector3 local = rect.InverseTransformPoint(snapped);
    return {local.x, local.y};
}

// Both corners are rounded on their own, so the size can change too: on an unscaled rectangle,
// edges at 10.4 and 20.6 land on 10 and 21, and a width of 10.2 becomes 11.
Rect Graphic::GetPixelAdjustedRect() const {
    const Rect r = rectTransform().rect();
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect() || c->renderMode() == Canvas::RenderMode::WorldSpace) return r;
    const Vector2 min = PixelAdjustPoint(r.min());
    const Vector2 max = PixelAdjustPoint(r.max());
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void Graphic::FillMesh(VertexStream& stream) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 tint(color_);
    stream.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), tint, {0.0f, 0.0f});
    stream.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), tint, {0.0f, 1.0f});
    stream.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), tint, {1.0f, 1.0f});
    stream.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), tint, {1.0f, 0.0f});
    // The indices count from 0, which holds because Rebuild empties the stream before the fill.
    // The two triangles share the diagonal from the lower left to the upper right corner.
    stream.AddTriangle(0, 1, 2);
    stream.AddTriangle(2, 3, 0);
}

void Graphic::Rebuild(VertexStream& stream) {
    stream.Clear();
    try {
        FillMesh(stream);
        // One by one rather than a copied list: a chart or a counter rebuilds every frame it changes.
        const SceneObject& object = sceneObject();
        // Modifiers run in component order and each gets the mesh the one before it left, so
        // reordering components can change the result.
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.componentAt(i);
            auto* modifier = dynamic_cast<MeshModifier*>(component);
            if (modifier && component->enabled()) modifier->ModifyMesh(stream);
        }
    } catch (...) {
        // Half a mesh would draw garbage; retrying each frame would repeat the same error.
        stream.Clear();
        verticesDirty_ = false;
        throw;
    }
    verticesDirty_ = false;
}

// Walks from this object up to the root, and the first active filter that refuses the point
// decides; disabled filters have no say.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Component* component : t->sceneObject().components()) {
            const auto* filter = dynamic_cast<const RaycastFilter*>(component);
            if (filter && component->isActiveAndEnabled() &&
                !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
    }
    return true;
}

// The material is shared with the original, and the marks make the copy build its own mesh.
void Graphic::CopyFrom(const Component& original, const ObjectRemap&) {
    material_ = static_cast<const Graphic&>(original).material_;
    SetAllDirty();
}

void RegisterGraphicTypes() {
    TypeRegistry::Instance()
        .Register<Graphic>("Graphic")
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterGraphicTypes(), true);
}  // namespace

}  // namespace engine
