/*
 * Turns a glyph sheet into hidden template objects, one per sheet entry. Each template gets its
 * own mesh, because the entry's size and texture window are baked into the vertices, while one
 * material serves them all. The base mesh and the material come from the config when set and are
 * made here otherwise. Errors for a missing sheet or shader are thrown before the container object
 * is created.
 */
#include "ui/hud_glyph_set.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace orvane {

namespace {

// The unit quad from (0, 0) to (1, 1), facing -Z, wound as the engine's front faces are.
std::shared_ptr<engine::Mesh> UnitQuad() {
    const std::array<engine::Vector3, 4> corners = {engine::Vector3(0, 0, 0), engine::Vector3(0, 1, 0),
                                                    engine::Vector3(1, 1, 0), engine::Vector3(1, 0, 0)};
    const std::array<engine::Vector2, 4> uvs = {engine::Vector2(0, 0), engine::Vector2(0, 1),
                                                engine::Vector2(1, 1), engine::Vector2(1, 0)};
    // Both triangles share the diagonal from corner 0 to corner 2.
    const std::array<std::uint32_t, 6> triangles = {0, 1, 2, 0, 2, 3};
    auto mesh = engine::Mesh::Create("GlyphQuad");
    mesh->SetVertices(corners);
    mesh->SetUV(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

// The base mesh sized to the entry, its 0..1 texture coordinates mapped into the entry's part of the sheet.
std::shared_ptr<engine::Mesh> GlyphMesh(const engine::Mesh& base, const MeshInfo& info) {
    std::vector<engine::Vector3> positions = base.vertices();
    for (auto& p : positions)
        p = engine::Vector3::Scale(p, info.scale);
    std::vector<engine::Vector2> uvs = base.uv();
    // Keeps one texture coordinate per vertex even when the base mesh carries fewer; the added
    // ones are default values.
    uvs.resize(positions.size());
    // The entry's uv holds an offset in x and y and a size in z and w: with x 0.25 and z 0.5, a
    // base coordinate of 0 becomes 0.25 and 1 becomes 0.75.
    for (auto& uv : uvs)
        uv = engine::Vector2(info.uv.x + uv.x * info.uv.z, info.uv.y + uv.y * info.uv.w);
    auto mesh = engine::Mesh::Create(info.name);
    mesh->SetVertices(positions);
    mesh->SetUV(uvs);
    // Vertices are scaled but never added or reordered, so the base mesh's indices stay valid and
    // are copied per submesh with their topology.
    mesh->setSubMeshCount(base.subMeshCount());
    for (int i = 0; i < base.subMeshCount(); ++i)
        mesh->SetIndices(base.GetSubMesh(i).indices, base.GetSubMesh(i).topology, i);
    return mesh;
}

// A material from the config is returned as it is, without being given the sheet's texture. The
// fallback reads the sheet through meshInfo, so the caller must have checked that first.
std::shared_ptr<engine::Material> SheetMaterial(const HudArtConfig& config) {
    if (config.material) return config.material;
    auto shader = engine::Shader::Find("Orvane/Unlit Transparent");
    if (!shader)
        throw engine::InvalidOperationError("The shader \"Orvane/Unlit Transparent\" is not loaded.");
    auto material = std::make_shared<engine::Material>(std::move(shader), "HudGlyphs");
    material->SetTexture("_MainTex", config.meshInfo->texture);
    return material;
}

}  // namespace

engine::SceneObject* HudGlyphSet::CreateTemplates(const HudArtConfig& config) {
    if (!config.meshInfo) throw engine::ArgumentNullError("meshInfo");
    const auto material = SheetMaterial(config);
    const auto base = config.mesh ? config.mesh : UnitQuad();
    engine::SceneObject* container = engine::SceneObject::Create("HudGlyphs");
    container->SetActive(false);  // templates are copied, never drawn themselves
    for (const MeshInfo& info : config.meshInfo->meshes) {
        engine::SceneObject* glyph = engine::SceneObject::Create(info.name);
        glyph->transform().SetParent(&container->transform(), false);
        auto* renderer = glyph->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(GlyphMesh(*base, info));
        renderer->setSharedMaterial(material);
    }
    return container;
}

}  // namespace orvane
