/*
 * Builds a figure of six boxes and bakes its motions into a VertexAnimationBaker. Figure joins the
 * boxes into one mesh and remembers which part owns each vertex. For a given frame, Bake works out
 * the phase, the motion's lambda turns that into a Posture, and Figure::Apply moves the vertices
 * by it. A pose follows from the phase alone, so nothing carries over between frames.
 */
#include "scene/procedural_unit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/primitive_meshes.h"

namespace Orvane::Tools::Model {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Indexes both kShapes and Posture::turn, so the rows of kShapes must stay in this order.
enum Part { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };

// Each part is a box of `size` whose top centre hangs from `pivot` (the body and head stand on theirs).
struct PartShape {
    Vector3 pivot;
    Vector3 size;
    bool hangs;
};

// The legs hang 0.7 down from y 0.7, so the feet rest at y 0, the height about which a fall tips
// the figure.
constexpr std::array<PartShape, kPartCount> kShapes = {{
    {{0.0f, 0.7f, 0.0f}, {0.5f, 0.65f, 0.3f}, false},
    {{0.0f, 1.38f, 0.0f}, {0.3f, 0.3f, 0.3f}, false},
    {{-0.33f, 1.3f, 0.0f}, {0.14f, 0.55f, 0.14f}, true},
    {{0.33f, 1.3f, 0.0f}, {0.14f, 0.55f, 0.14f}, true},
    {{-0.13f, 0.7f, 0.0f}, {0.18f, 0.7f, 0.18f}, true},
    {{0.13f, 0.7f, 0.0f}, {0.18f, 0.7f, 0.18f}, true},
}};

// How far each part turns about the forward axis (degrees; positive lifts a right-hand part outward), and
// how the whole figure is lifted and tipped, on one frame.
struct Posture {
    std::array<float, kPartCount> turn{};
    float lift = 0.0f;
    float fall = 0.0f;  // the whole figure tips over sideways about its feet
};

class Figure {
  public:
    Figure() {
        const auto cube = engine::PrimitiveMeshes::Cube(1.0f);
        for (int part = 0; part < kPartCount; ++part) {
            const PartShape& shape = kShapes[part];
            const Vector3 centre =
                shape.pivot + Vector3(0.0f, shape.hangs ? -shape.size.y * 0.5f : shape.size.y * 0.5f, 0.0f);
            // Taken before this box's vertices are added: the cube's indices count from 0, and
            // `first` shifts them to where the box starts in the joined mesh.
            const auto first = static_cast<std::uint32_t>(positions_.size());
            for (std::uint32_t index : cube->GetSubMesh(0).indices)
                indices_.push_back(first + index);
            for (Vector3 p : cube->vertices())
                positions_.push_back(centre + Vector3::Scale(p, shape.size));
            normals_.insert(normals_.end(), cube->normals().begin(), cube->normals().end());
            uv_.insert(uv_.end(), cube->uv().begin(), cube->uv().end());
            partOf_.insert(partOf_.end(), cube->vertices().size(), part);
        }
        mesh_.SetVertices(positions_);
        mesh_.SetNormals(normals_);
        mesh_.SetUV(uv_);
        mesh_.SetTriangles(indices_);
    }

    const engine::Mesh& mesh() const { return mesh_; }

    // Poses in place, so both spans must hold the rest pose on entry, in the mesh's vertex order;
    // posing the same arrays twice would add up the turns.
    void Apply(const Posture& posture, std::span<Vector3> positions, std::span<Vector3> normals) const {
        const Quaternion fall = Quaternion::AngleAxis(posture.fall, Vector3::forward());
        for (std::size_t v = 0; v < positions.size(); ++v) {
            const int part = partOf_[v];
            const Quaternion turn = Quaternion::AngleAxis(posture.turn[part], Vector3::forward());
            const Vector3 pivot = kShapes[part].pivot;
            const Vector3 posed = pivot + turn * (positions[v] - pivot) + Vector3(0.0f, posture.lift, 0.0f);
            // The fall comes last and turns about the origin, so the turned and lifted parts tip
            // over as one piece. Normals take only the rotations, as a shift leaves directions
            // unchanged.
            positions[v] = fall * posed;
            normals[v] = fall * (turn * normals[v]);
        }
    }

  private:
    engine::Mesh mesh_{"Figure"};
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<engine::Vector2> uv_;
    std::vector<std::uint32_t> indices_;
    std::vector<int> partOf_;
};

// 0..1 over a clip of `frames` frames.
float Phase(int frame, int frames) {
    // `frames` must not be 0. Frame 15 of 30 gives 0.5; frame 30 would give 1, where Wave is back
    // at its start, so a loop needs no such frame.
    return static_cast<float>(frame) / static_cast<float>(frames);
}

float Wave(float phase) {
    return std::sin(phase * 2.0f * engine::Mathf::PI);
}

}  // namespace

VertexAnimationBaker ProceduralUnit::Bake() {
    // Built on the first call and kept, so the mesh given to the baker outlives this function.
    static const Figure figure;
    VertexAnimationBaker baker(figure.mesh());
    // The inner callback holds `posture` and `frames` by reference, so it may run only until `add`
    // returns.
    const auto add = [&](MotionState motion, int frames, bool loop, MotionState next, auto posture) {
        baker.AddMotion(motion, frames, loop, next,
                        [&](int frame, std::span<Vector3> positions, std::span<Vector3> normals) {
                            figure.Apply(posture(Phase(frame, frames)), positions, normals);
                        });
    };
    add(MotionState::idle, 30, true, MotionState::max, [](float t) {
        Posture p;
        p.lift = 0.03f * Wave(t);
        p.turn[kLeftArm] = -8.0f - 4.0f * Wave(t);
        p.turn[kRightArm] = 8.0f + 4.0f * Wave(t);
        return p;
    });
    add(MotionState::move, 20, true, MotionState::max, [](float t) {
        Posture p;
        p.lift = 0.04f * std::fabs(Wave(t));
        p.turn[kLeftLeg] = 25.0f * Wave(t);
        p.turn[kRightLeg] = 25.0f * Wave(t);
        p.turn[kLeftArm] = -35.0f * Wave(t);
        p.turn[kRightArm] = -35.0f * Wave(t);
        return p;
    });
    add(MotionState::attack, 15, false, MotionState::max, [](float t) {
        Posture p;
        // Half a sine wave: the arm starts at 0, comes near 150 degrees at frames 7 and 8 of 15,
        // and swings back down.
        p.turn[kRightArm] = 150.0f * std::sin(t * engine::Mathf::PI);
        p.turn[kLeftArm] = -10.0f;
        return p;
    });
    add(MotionState::win, 30, true, MotionState::max, [](float t) {
        Posture p;
        p.turn[kLeftArm] = -160.0f + 15.0f * Wave(t);
        p.turn[kRightArm] = 160.0f - 15.0f * Wave(t);
        p.lift = 0.08f * std::fabs(Wave(t));
        return p;
    });
    add(MotionState::dead, 20, false, MotionState::dead, [](float t) {
        Posture p;
        // The factor 1.25 ends the fall at phase 0.8, which is frame 16 of 20; min then holds it
        // at 90 degrees while the arms go on spreading.
        p.fall = 90.0f * std::min(1.0f, t * 1.25f);
        p.turn[kLeftArm] = -30.0f * t;
        p.turn[kRightArm] = 30.0f * t;
        return p;
    });
    // Last, so that the clips baked before it keep their frames.
    add(MotionState::hurt, 10, false, MotionState::max, [](float t) {
        Posture p;
        const float flinch = std::sin(t * engine::Mathf::PI);
        p.fall = 12.0f * flinch;
        p.turn[kLeftArm] = -50.0f * flinch;
        p.turn[kRightArm] = 50.0f * flinch;
        return p;
    });
    return baker;
}

}  // namespace Orvane::Tools::Model
