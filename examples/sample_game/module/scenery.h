#pragma once

// Turns instantiated scenery templates into drawn objects: every `Block` below a root gets a renderer with
// the shared mesh of its shape and the shared material of its colour. Meshes and materials are made once
// per kind, in the order first asked for, so every run builds the same scene.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Light;
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace sample {

class Block;

class Scenery {
  public:
    // Gives `root` and everything below it that carries a Block its renderer, and puts them all on render
    // layer `layer`. An unknown shape is logged and drawn as a box, so a typo in a template shows as a
    // wrong shape rather than a hole in the scene.
    void Dress(engine::SceneObject& root, int layer);

    // Like Dress, but the blocks' triangles, placed where the blocks stand now, join one mesh per material
    // instead of getting renderers: hundreds of small props that never move then cost a few draws. The
    // objects stay, for what lists or finds them. Merge() draws what was gathered.
    void Gather(engine::SceneObject& root);
    // One object on `layer` per material gathered since the last call, drawing its gathered triangles.
    void Merge(const std::string& name, int layer);

    // The lights of the glowing blocks dressed so far, in the order dressed.
    const std::vector<engine::Handle<engine::Light>>& lamps() const { return lamps_; }

    // The shared lit material of a colour.
    std::shared_ptr<engine::Material> Lit(engine::Color color);
    // A unit square pyramid, base at y = -0.5 and tip at y = 0.5, a flat normal per face.
    static std::shared_ptr<engine::Mesh> Pyramid();

  private:
    // Triangles of one material, in world space.
    struct Gathered {
        std::shared_ptr<engine::Material> material;
        std::vector<engine::Vector3> positions;
        std::vector<engine::Vector3> normals;
        std::vector<std::uint32_t> indices;
    };

    void GatherOne(engine::SceneObject& object, const Block& block);
    void DressOne(engine::SceneObject& object, const Block& block);
    std::shared_ptr<engine::Mesh> MeshFor(const std::string& shape);
    std::shared_ptr<engine::Material> MaterialFor(const Block& block);

    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
    // Keyed by the colour's channels and the brightness (0 for lit).
    std::map<std::tuple<float, float, float, float, float>, std::shared_ptr<engine::Material>> materials_;
    // In the order first gathered, so that every run draws them in the same order.
    std::vector<Gathered> gathered_;
    std::vector<engine::Handle<engine::Light>> lamps_;
};

}  // namespace sample
