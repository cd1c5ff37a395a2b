#pragma once

// Turns instantiated scenery templates into drawn objects: every `Block` below a root gets a renderer with
// the shared mesh of its shape and the shared material of its colour. Meshes and materials are made once
// per kind, in the order first asked for, so every run builds the same scene.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/color.h"

namespace engine {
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

    // The shared lit material of a colour.
    std::shared_ptr<engine::Material> Lit(engine::Color color);
    // A unit square pyramid, base at y = -0.5 and tip at y = 0.5, a flat normal per face.
    static std::shared_ptr<engine::Mesh> Pyramid();

  private:
    void DressOne(engine::SceneObject& object, const Block& block);
    std::shared_ptr<engine::Mesh> MeshFor(const std::string& shape);
    std::shared_ptr<engine::Material> MaterialFor(const Block& block);

    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
    // Keyed by the colour's channels and the brightness (0 for lit).
    std::map<std::tuple<float, float, float, float, float>, std::shared_ptr<engine::Material>> materials_;
};

}  // namespace sample
