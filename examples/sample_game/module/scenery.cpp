/*
 * Makes objects that carry a Block drawable, by one of two routes. Dress walks a tree and gives
 * each block its own renderer, with a point light where the block asks for one. Gather walks a
 * tree but only collects world-space geometry, grouped by material, and Merge then makes one
 * object for each group. Both routes draw on the same mesh and material caches, and the grouping
 * relies on equal blocks getting the same material object. Gather all the roots that belong
 * together before calling Merge, which empties the groups.
 */
#include "examples/sample_game/module/scenery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "examples/sample_game/module/block.h"

namespace sample {

using engine::Vector3;

// The layer goes to every object of the tree, with or without a block; children follow their
// parent, depth first.
void Scenery::Dress(engine::SceneObject& root, int layer) {
    root.setLayer(layer);
    if (const Block* block = root.GetComponent<Block>()) DressOne(root, *block);
    engine::Transform& transform = root.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        Dress(transform.GetChild(i).sceneObject(), layer);
}

// The source objects are only read. Their transforms must be final by now, because positions are
// baked in world space.
void Scenery::Gather(engine::SceneObject& root) {
    if (const Block* block = root.GetComponent<Block>()) GatherOne(root, *block);
    engine::Transform& transform = root.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        Gather(transform.GetChild(i).sceneObject());
}

void Scenery::GatherOne(engine::SceneObject& object, const Block& block) {
    std::shared_ptr<engine::Material> material = MaterialFor(block);
    // Compares pointers, not colours, which works because MaterialFor returns one cached material
    // for equal blocks.
    auto into = std::find_if(gathered_.begin(), gathered_.end(),
                             [&](const Gathered& g) { return g.material == material; });
    if (into == gathered_.end()) into = gathered_.insert(gathered_.end(), Gathered{material, {}, {}, {}});
    const std::shared_ptr<engine::Mesh> mesh = MeshFor(block.shape);
    const engine::Matrix4x4 place = object.transform().localToWorldMatrix();
    // Normals follow the inverse transpose, so that a block scaled unevenly keeps its faces' shading.
    const engine::Matrix4x4 turn = place.inverse().transpose();
    // Taken before the new vertices are added, to shift the mesh's own indices past those already
    // there. A pyramid has 18 vertices, so index 0 of a second one in the group becomes 18.
    const auto first = static_cast<std::uint32_t>(into->positions.size());
    for (const Vector3& p : mesh->vertices())
        into->positions.push_back(place.MultiplyPoint3x4(p));
    for (const Vector3& n : mesh->normals())
        into->normals.push_back(turn.MultiplyVector(n).normalized());
    for (std::uint32_t index : mesh->GetSubMesh(0).indices)
        into->indices.push_back(first + index);
}

void Scenery::Merge(const std::string& name, int layer) {
    for (std::size_t i = 0; i < gathered_.size(); ++i) {
        Gathered& g = gathered_[i];
        auto mesh = engine::Mesh::Create(name);
        mesh->SetVertices(g.positions);
        mesh->SetNormals(g.normals);
        mesh->SetTriangles(g.indices);
        // Numbered from 1 in the order the materials were first met. The object gets no transform
        // of its own, as its vertices are already in world space; with nothing gathered, none is
        // made.
        engine::SceneObject* object = engine::SceneObject::Create(name + " " + std::to_string(i + 1));
        object->setLayer(layer);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(std::move(mesh));
        renderer->setSharedMaterial(g.material);
    }
    gathered_.clear();
}

void Scenery::DressOne(engine::SceneObject& object, const Block& block) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    // An existing renderer is reused, so that an object does not end up with two.
    if (!renderer) renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->setMesh(MeshFor(block.shape));
    renderer->setSharedMaterial(MaterialFor(block));
    if (block.brightness > 0.0f && block.lightRange > 0.0f) {
        auto* light = object.GetComponent<engine::Light>();
        if (!light) light = object.AddComponent<engine::Light>();
        light->setType(engine::LightType::kPoint);
        light->setColor(block.color);
        light->setRange(block.lightRange);
        // The light starts dark and is listed in lamps_, so dressing a block does not yet light
        // its surroundings.
        light->setIntensity(0.0f);
        lamps_.emplace_back(light);
    }
}

// Any name but "pyramid" shares the one box mesh. The warning for an unknown name comes with each
// request, not once per name.
std::shared_ptr<engine::Mesh> Scenery::MeshFor(const std::string& shape) {
    const std::string kind = shape == "pyramid" ? shape : "box";
    if (kind != shape) engine::Log::Warning("Launcher: no scenery shape '" + shape + "', drawn as a box");
    auto& mesh = meshes_[kind];
    if (!mesh) mesh = kind == "pyramid" ? Pyramid() : engine::PrimitiveMeshes::Cube();
    return mesh;
}

std::shared_ptr<engine::Material> Scenery::Lit(engine::Color color) {
    // The last part of the key is the brightness. Lit materials use 0 and glowing ones more than
    // 0, so both kinds share the map without mixing.
    auto& material = materials_[{color.r, color.g, color.b, color.a, 0.0f}];
    if (!material) {
        material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
        material->SetColor("_Color", color);
    }
    return material;
}

std::shared_ptr<engine::Material> Scenery::MaterialFor(const Block& block) {
    if (block.brightness <= 0.0f) return Lit(block.color);
    const engine::Color c = block.color;
    auto& material = materials_[{c.r, c.g, c.b, c.a, block.brightness}];
    if (!material) {
        material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
        const float b = block.brightness;
        // Brightness scales the colour but not the alpha: a red of 0.4 at brightness 2 becomes
        // 0.8.
        material->SetColor("_Color", engine::Color(c.r * b, c.g * b, c.b * b, c.a));
    }
    return material;
}

// Four sides and two base triangles, 18 vertices in all. Corners are repeated for each triangle,
// so that each face keeps its own normal and shades flat.
std::shared_ptr<engine::Mesh> Scenery::Pyramid() {
    const Vector3 tip(0.0f, 0.5f, 0.0f);
    const std::array<Vector3, 4> base = {Vector3(-0.5f, -0.5f, -0.5f), Vector3(-0.5f, -0.5f, 0.5f),
                                         Vector3(0.5f, -0.5f, 0.5f), Vector3(0.5f, -0.5f, -0.5f)};
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    // Front faces are clockwise seen from outside: the face normal is (b − a) × (c − a).
    auto triangle = [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
        for (Vector3 p : {a, b, c}) {
            indices.push_back(static_cast<std::uint32_t>(positions.size()));
            positions.push_back(p);
            normals.push_back(normal);
        }
    };
    // (i + 3) % 4 is the corner before i. For i = 0 the triangle is base[3], base[0], tip, whose
    // normal points along (0, 0.5, -1): up and out of the side at z = -0.5.
    for (std::size_t i = 0; i < 4; ++i)
        triangle(base[(i + 3) % 4], base[i], tip);
    // The base's corners run the other way round, 0, 2, 1 and 0, 3, 2, so that both normals come
    // out as (0, -1, 0) and the base faces down.
    triangle(base[0], base[2], base[1]);
    triangle(base[0], base[3], base[2]);
    auto mesh = engine::Mesh::Create("Pyramid");
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetTriangles(indices);
    return mesh;
}

}  // namespace sample
