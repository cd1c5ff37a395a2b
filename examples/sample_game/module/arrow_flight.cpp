#include "examples/sample_game/module/arrow_flight.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"

namespace sample {

namespace {

constexpr float kSpeed = 40.0f;  // world units a second along the ground
constexpr float kRise = 0.12f;   // the arc's height as a share of the distance
constexpr float kLength = 2.2f;  // of an arrow, long enough to be seen from over the arena
constexpr float kThickness = 0.3f;

// The place an arrow is at `share` of the way, on an arc over the straight line.
engine::Vector3 Along(engine::Vector3 from, engine::Vector3 to, float share) {
    const float height = kRise * engine::Vector3::Distance(from, to) * 4.0f * share * (1.0f - share);
    return engine::Vector3::Lerp(from, to, share) + engine::Vector3(0.0f, height, 0.0f);
}

}  // namespace

ArrowFlight::ArrowFlight(int capacity) {
    std::shared_ptr<engine::Mesh> shaft = engine::PrimitiveMeshes::Cube(1.0f);
    std::vector<engine::Vector3> corners = shaft->vertices();
    for (engine::Vector3& p : corners)
        p = engine::Vector3::Scale(p, {kThickness, kThickness, kLength});
    shaft->SetVertices(corners);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
    material->SetColor("_Color", engine::Color(0.95f, 0.9f, 0.75f));
    arrows_.resize(static_cast<std::size_t>(std::max(capacity, 1)));
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("Arrow " + std::to_string(i));
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(shaft);
        renderer->setSharedMaterial(material);
        object->SetActive(false);
        arrows_[i].object = engine::Handle<engine::SceneObject>(object);
    }
}

void ArrowFlight::Loose(engine::Vector3 from, engine::Vector3 to) {
    Arrow& arrow = arrows_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % static_cast<int>(arrows_.size());
    arrow.from = from;
    arrow.to = to;
    arrow.flown = 0.0f;
    arrow.duration = std::max(engine::Vector3::Distance(from, to) / kSpeed, 0.05f);
    if (arrow.object) arrow.object->SetActive(true);
    Show(arrow);
}

void ArrowFlight::Advance(float seconds) {
    for (Arrow& arrow : arrows_) {
        if (arrow.duration == 0.0f) continue;
        arrow.flown += seconds;
        if (arrow.flown >= arrow.duration) {
            arrow.duration = 0.0f;
            if (arrow.object) arrow.object->SetActive(false);
        } else {
            Show(arrow);
        }
    }
}

int ArrowFlight::inFlight() const {
    return static_cast<int>(std::count_if(arrows_.begin(), arrows_.end(),
                                          [](const Arrow& arrow) { return arrow.duration > 0.0f; }));
}

// Placed on its arc, pointing the way it flies: along the arc's slope at this point.
void ArrowFlight::Show(Arrow& arrow) const {
    if (!arrow.object) return;
    const float share = arrow.flown / arrow.duration;
    const engine::Vector3 here = Along(arrow.from, arrow.to, share);
    const engine::Vector3 ahead = Along(arrow.from, arrow.to, std::min(share + 0.02f, 1.0f));
    engine::Transform& transform = arrow.object->transform();
    transform.setPosition(here);
    if (engine::Vector3::Distance(ahead, here) > 1e-4f)
        transform.setRotation(engine::Quaternion::LookRotation(ahead - here));
}

}  // namespace sample
