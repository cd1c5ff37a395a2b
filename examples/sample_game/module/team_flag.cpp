#include "examples/sample_game/module/team_flag.h"

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "fpmath/fixmath.h"
#include "scene/swing_bone.h"

namespace sample {

namespace {

constexpr float kPoleHeight = 12.0f;
constexpr float kClothLength = 1.8f;  // along the cloth, per bone
constexpr float kClothHeight = 3.2f;

// A box of `size` with its corner at `from`, so that a bone's piece of cloth starts at the bone's joint and
// the pole stands on its foot.
std::shared_ptr<engine::Mesh> Box(engine::Vector3 size, engine::Vector3 from) {
    std::shared_ptr<engine::Mesh> box = engine::PrimitiveMeshes::Cube(1.0f);
    std::vector<engine::Vector3> corners = box->vertices();
    for (engine::Vector3& p : corners)
        p = from + engine::Vector3::Scale(p + engine::Vector3(0.5f, 0.5f, 0.5f), size);
    box->SetVertices(corners);
    return box;
}

void Show(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->setMesh(std::move(mesh));
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
    material->SetColor("_Color", color);
    renderer->setSharedMaterial(std::move(material));
}

}  // namespace

TeamFlag::TeamFlag(const std::string& name, engine::Vector3 foot, float facing, engine::Color color)
    : facing_(facing) {
    engine::SceneObject* pole = engine::SceneObject::Create(name);
    pole->transform().setPosition(foot);
    pole->transform().setLocalEulerAngles({0.0f, facing, 0.0f});
    Show(*pole, Box({0.35f, kPoleHeight, 0.35f}, {-0.175f, 0.0f, -0.175f}),
         engine::Color(0.45f, 0.36f, 0.26f));
    pole_ = engine::Handle<engine::Transform>(&pole->transform());
    const std::shared_ptr<engine::Mesh> cloth =
        Box({kClothLength, kClothHeight, 0.12f}, {0.0f, -kClothHeight, -0.06f});
    engine::Transform* parent = &pole->transform();
    for (int i = 0; i < kBones; ++i) {
        engine::SceneObject* bone = engine::SceneObject::Create(name + " Bone " + std::to_string(i));
        bone->transform().SetParent(parent, false);
        bone->transform().setLocalPosition(i == 0 ? engine::Vector3(0.175f, kPoleHeight - 0.2f, 0.0f)
                                                  : engine::Vector3(kClothLength, 0.0f, 0.0f));
        Show(*bone, cloth, color);
        bones_[i] = engine::Handle<engine::Transform>(&bone->transform());
        parent = &bone->transform();
    }
    bones_[0]->sceneObject().AddComponent<Orvane::Tools::SwingBone>();
}

// A slow swing to and fro, from a sine of the step: a turn is what makes the chain trail.
void TeamFlag::Sway(int step) {
    if (!pole_) return;
    using FPMath::fixmath;
    using FPMath::fp;
    const fp phase = fp(step) * fp::ParseRaw(3277) /* 0.05 rad */;
    const float degrees = 28.0f * fixmath::Sin(phase).AsFloat();
    pole_->setLocalEulerAngles({0.0f, facing_ + degrees, 0.0f});
    // The cloth's pose at rest, as an animation would put it each frame: the chain's trailing is worked out
    // against it late in the frame, and without it the lag of one frame would build on the last.
    for (const engine::Handle<engine::Transform>& bone : bones_) {
        if (bone) bone->setLocalRotation(engine::Quaternion::identity());
    }
}

}  // namespace sample
