#include "engine/render/renderer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// The axis-aligned box around `box` once moved by the affine `m`: each world extent sums the absolute
// contributions of the local extents, which is exact for the eight corners.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& box) {
    Vector3 center = m.MultiplyPoint3x4(box.center);
    Vector3 e = box.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    }
    Bounds moved;
    moved.center = center;
    moved.extents = extents;
    return moved;
}

const std::shared_ptr<Material> kNoMaterial;

// Renderers are cloned with the objects that carry them (crowds stamped from one template).
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance().Register<MeshRenderer, Renderer>("MeshRenderer");
    return true;
}();

}  // namespace

void Renderer::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Component::CopyFrom(original, remap);
    const auto& source = static_cast<const Renderer&>(original);
    sharedMaterials_ = source.sharedMaterials_;
    // Materials of the original's own stay its own: the copy gets copies of them.
    DropInstanceMaterials();
    if (source.instanced_) {
        for (const auto& own : source.instanceMaterials_) {
            auto copy = own ? Material::CopyOf(*own) : nullptr;
            if (copy) copy->setDontSave(true);
            instanceMaterials_.push_back(std::move(copy));
        }
        instanced_ = true;
    }
    // Blocks hold per-renderer values: sharing one would make every copy draw with the last one's.
    propertyBlock_ =
        source.propertyBlock_ ? std::make_shared<MaterialPropertyBlock>(*source.propertyBlock_) : nullptr;
    sortingLayer_ = source.sortingLayer_;
    sortingOrder_ = source.sortingOrder_;
    shadowCasting_ = source.shadowCasting_;
    receiveShadows_ = source.receiveShadows_;
}

void MeshRenderer::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Renderer::CopyFrom(original, remap);
    mesh_ = static_cast<const MeshRenderer&>(original).mesh_;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::vector<Renderer*> Renderer::allRenderers() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindComponents<Renderer>() : std::vector<Renderer*>{};
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return sharedMaterials_.empty() ? kNoMaterial : sharedMaterials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    DropInstanceMaterials();
    if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
    sharedMaterials_.front() = std::move(material);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    DropInstanceMaterials();
    sharedMaterials_ = std::move(materials);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        instanceMaterials_.clear();
        for (const auto& shared : sharedMaterials_) {
            auto copy = shared ? Material::CopyOf(*shared) : nullptr;
            if (copy) copy->setDontSave(true);
            instanceMaterials_.push_back(std::move(copy));
        }
        instanced_ = true;
    }
    return instanceMaterials_;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

void Renderer::DropInstanceMaterials() {
    for (const auto& copy : instanceMaterials_)
        Object::DestroyNow(copy.get());
    instanceMaterials_.clear();
    instanced_ = false;
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    return transform().localToWorldMatrix();
}

Bounds Renderer::bounds() const {
    return TransformBounds(localToWorldMatrix(), localBounds());
}

}  // namespace engine
