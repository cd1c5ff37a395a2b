#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class Canvas;
class GlyphAtlas;
class Material;
class Texture;
class UIRect;
class VertexStream;

// Something a canvas draws: it fills a vertex stream with its mesh in the local space of its rectangle,
// tinted by its colour, and lets the mesh modifiers beside it change that mesh. Changes mark the vertices
// or the material dirty; the canvas rebuilds only dirty graphics before it draws.
class Graphic : public Component {
  public:
    Graphic();
    ~Graphic() override;

    Color color() const { return color_; }
    void setColor(Color color);

    // A colour the graphic is drawn multiplied by, on top of its own (selectables show their state with it).
    Color tint() const { return tint_; }
    void setTint(Color tint);

    // The material to draw with; null draws with the canvas's default UI material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);
    // The texture the mesh samples; null for a plain white texture.
    virtual const Texture* mainTexture() const { return nullptr; }
    // A coverage atlas the canvas keeps a texture of, for graphics that draw glyphs; null for the others.
    virtual const GlyphAtlas* coverageAtlas() const { return nullptr; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // The rectangle of this graphic's object (made in the place of a plain transform on first use).
    UIRect& rectTransform() const;
    // The nearest canvas among the object and its ancestors; null outside any canvas.
    Canvas* canvas() const;
    // The rectangle with its corners on whole pixels of the canvas when the canvas snaps to pixels.
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 point) const;

    // Marks the mesh for a rebuild before the next draw; graphics that derive state from their content
    // (a text's links, say) recompute it here, so it is current whenever the mesh is built.
    virtual void SetVerticesDirty();
    void SetMaterialDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // Fills the stream with the graphic's mesh and runs the modifiers; clears the vertex mark. When the fill
    // fails the stream is left empty and the mark cleared too (the graphic draws nothing until it changes
    // again), and the error goes on to the caller.
    void Rebuild(VertexStream& stream);
    // Clears the material mark, once the canvas took the new material.
    void MaterialRebuilt() { materialDirty_ = false; }

    // Whether a pointer at this screen point hits the graphic: raycast filters on the object and its
    // ancestors may refuse the point. The rectangle test is the caller's.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The size the graphic would like for its content; layout code and templates ask for it.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    // Bumped by every change that can alter what the canvas batches (mesh or material).
    unsigned changeCount() const { return changeCount_; }

  protected:
    // Sets a value the mesh is built from, marking the mesh dirty only when it changed.
    template <class T>
    void SetMeshProperty(T& member, T value) {
        if (member == value) return;
        member = std::move(value);
        SetVerticesDirty();
    }
    // The graphic's own mesh; the default is a quad over the rectangle in the graphic's colour.
    virtual void FillMesh(VertexStream& stream);
    void OnEnabled() override;
    void OnDisabled() override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterGraphicTypes();

    Color color_ = Color::white();
    Color tint_ = Color::white();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    unsigned changeCount_ = 0;
};

}  // namespace engine
