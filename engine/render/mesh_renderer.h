#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws a mesh with its object's placement, sub-mesh i with material i (the last material for the rest).
class MeshRenderer : public Renderer {
  public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const Mesh* drawnMesh() override { return mesh_.get(); }
    Bounds localBounds() const override { return mesh_ ? mesh_->bounds() : Bounds(); }

  protected:
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
