#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;

// Whether a renderer's object throws shadows; stored for game code and copies, since this renderer draws
// no shadow maps.
enum class ShadowCastingMode { kOff, kOn, kTwoSided, kShadowsOnly };

// Something the render pipeline draws: materials (one per sub-mesh), an optional per-renderer property
// block that overrides the materials' values without copying them, a place in the 2-D sorting order, and
// world bounds for culling.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    // All renderers of the running scenes that are enabled on active objects, in the order added.
    static std::vector<Renderer*> allRenderers();

    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copies of its shared materials, made on first use, which it then draws with:
    // changing them changes no other renderer. The renderer destroys them with itself; assigning shared
    // materials destroys them too and goes back to drawing with the shared ones.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first of materials().
    std::shared_ptr<Material> material();
    // What the pipeline draws with: the instance copies once made, else the shared materials.
    const std::vector<std::shared_ptr<Material>>& drawnMaterials() const {
        return instanced_ ? instanceMaterials_ : sharedMaterials_;
    }

    // Values that override the materials' for this renderer only (the per-object state of batched
    // drawing). Null clears it.
    const std::shared_ptr<MaterialPropertyBlock>& propertyBlock() const { return propertyBlock_; }
    void setPropertyBlock(std::shared_ptr<MaterialPropertyBlock> block) { propertyBlock_ = std::move(block); }
    bool hasPropertyBlock() const { return propertyBlock_ != nullptr; }
    // What the pipeline draws with: the property block, or what a renderer adds to it of its own.
    virtual const MaterialPropertyBlock* drawnPropertyBlock() { return propertyBlock_.get(); }

    // 2-D ordering: transparent renderers sort by sorting layer, then order, before depth.
    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
    void setShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // The world box around what this renderer draws (its local bounds moved with its object).
    Bounds bounds() const;
    Matrix4x4 localToWorldMatrix() const;

    // What to draw: the geometry in object space and how many sub-meshes it has; null when the renderer
    // has nothing to draw right now.
    virtual const Mesh* drawnMesh() = 0;
    virtual Bounds localBounds() const = 0;

  protected:
    void OnDestroyed() override { DropInstanceMaterials(); }
    // A copy draws like its original, with a property block (and own materials) of its own.
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    void DropInstanceMaterials();

    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    std::vector<std::shared_ptr<Material>> instanceMaterials_;
    bool instanced_ = false;
    std::shared_ptr<MaterialPropertyBlock> propertyBlock_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::kOn;
    bool receiveShadows_ = true;
};

}  // namespace engine
