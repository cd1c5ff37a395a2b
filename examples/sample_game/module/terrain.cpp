/*
 * Shapes the ground as a pure function, Height, and derives everything visible from it. Build
 * makes the scene object; BuildMesh samples Height on a regular grid for vertices and normals, and
 * Paint samples it again at texel centres to choose colours. Both map the same kMin to kMax square
 * onto 0..1, which keeps the colours over the shapes they belong to. The methods only read the
 * arena size and the lake, so Height gives the same answer before and after Build.
 */
#include "examples/sample_game/module/terrain.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"

namespace sample {

using engine::Color;
using engine::Vector3;
using engine::Mathf::Clamp;

namespace {

// Each texel covers 280 / 128, about 2.2 units, finer than the 4 unit mesh grid.
constexpr int kTextureSize = 128;
constexpr float kFloorMargin = 6.0f;  // flat ground around the floor before the slope starts
constexpr float kRimHeight = 10.0f;
constexpr float kRimWidth = 55.0f;
constexpr float kBasinDepth = 3.0f;

// Eases from 0 to 1 with no slope at either end, so blended regions meet without a crease. `from`
// and `to` must differ, as their difference is the divisor.
float SmoothStep(float from, float to, float t) {
    const float x = Clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A value in [-1, 1] that looks random from texel to texel and is the same on every run.
float Grain(int column, int row) {
    // Unsigned arithmetic wraps by definition, which keeps the hash the same everywhere. The
    // shifts fold high bits down because only the low 16 are kept: 0 maps to -1 and 65535 to 1.
    auto h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

// Scaled by the radii, so this is no distance in world units: from the default centre, 46 along x
// and 16 along z both give 1.
float Lake::Reach(float x, float z) const {
    const float dx = (x - centerX) / radiusX;
    const float dz = (z - centerZ) / radiusZ;
    return std::sqrt(dx * dx + dz * dz);
}

float Terrain::Height(float x, float z) const {
    x = Clamp(x, kMinX, kMaxX);
    z = Clamp(z, kMinZ, kMaxZ);
    // Distance from the flat square around the floor.
    const float low = -kFloorMargin;
    const float high = arenaSize_ + kFloorMargin;
    // Over the flat square both differences are negative and the outer fmax makes them 0. With an
    // arena of 100, x = 116 lies 10 beyond the edge at 106.
    const float dx = std::fmax(std::fmax(low - x, x - high), 0.0f);
    const float dz = std::fmax(std::fmax(low - z, z - high), 0.0f);
    const float away = std::sqrt(dx * dx + dz * dz);
    const float rise = SmoothStep(0.0f, kRimWidth, away);
    const float hills =
        1.8f * std::sin(x * 0.061f + 0.7f) * std::cos(z * 0.047f) + 0.9f * std::sin(z * 0.13f);
    // The hills fade in over the first 25 units; unfaded, their waves would make the floor uneven.
    float height = kRimHeight * rise + hills * SmoothStep(0.0f, 25.0f, away);
    // The basin: below the water line inside the shore, back to the hills a little outside it.
    const float reach = lake_.Reach(x, z);
    // With the default lake the bed is -3.6 at the centre and climbs to the water line, -0.6, at
    // reach 1, staying there beyond it.
    const float bed = lake_.level - kBasinDepth * (1.0f - std::fmin(reach, 1.0f));
    // Pure bed up to reach 0.85 and pure hills from 1.35. At the shore itself the hills already
    // weigh about 0.22.
    return engine::Mathf::Lerp(bed, height, SmoothStep(0.85f, 1.35f, reach));
}

bool Terrain::OnFloor(float x, float z, float margin) const {
    return x > -margin && z > -margin && x < arenaSize_ + margin && z < arenaSize_ + margin;
}

// Takes the slopes from heights half a grid step to each side. The order of the cross product
// matters: along x across points up, the reverse would point down.
Vector3 Terrain::Normal(float x, float z) const {
    const float e = kStep * 0.5f;
    const Vector3 across(2.0f * e, Height(x + e, z) - Height(x - e, z), 0.0f);
    const Vector3 along(0.0f, Height(x, z + e) - Height(x, z - e), 2.0f * e);
    return Vector3::Cross(along, across).normalized();
}

std::shared_ptr<engine::Mesh> Terrain::BuildMesh() const {
    const int columns = static_cast<int>((kMaxX - kMinX) / kStep) + 1;
    const int rows = static_cast<int>((kMaxZ - kMinZ) / kStep) + 1;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uv;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = kMinX + static_cast<float>(column) * kStep;
            const float z = kMinZ + static_cast<float>(row) * kStep;
            positions.emplace_back(x, Height(x, z), z);
            normals.push_back(Normal(x, z));
            uv.emplace_back((x - kMinX) / (kMaxX - kMinX), (z - kMinZ) / (kMaxZ - kMinZ));
        }
    }
    // Two triangles a quad, clockwise seen from above.
    std::vector<std::uint32_t> indices;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            // Vertices lie row by row, so adding `columns` reaches the same column one step
            // further in z.
            const auto a = static_cast<std::uint32_t>(row * columns + column);
            const auto b = a + static_cast<std::uint32_t>(columns);
            for (std::uint32_t index : {a, b, b + 1, a, b + 1, a + 1})
                indices.push_back(index);
        }
    }
    auto mesh = engine::Mesh::Create("Terrain");
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    mesh->SetTriangles(indices);
    return mesh;
}

// Sand on the floor, grass around it turning to dry hill tops, mud on the lake's bed; a slight grain keeps
// the ground from looking like one flat colour.
std::shared_ptr<engine::Texture2D> Terrain::Paint() const {
    const Color sand(0.74f, 0.65f, 0.48f);
    const Color grass(0.36f, 0.52f, 0.26f);
    const Color hill(0.55f, 0.55f, 0.38f);
    const Color mud(0.32f, 0.30f, 0.24f);
    std::vector<Color> texels;
    texels.reserve(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (int row = 0; row < kTextureSize; ++row) {
        for (int column = 0; column < kTextureSize; ++column) {
            const float x = kMinX + (static_cast<float>(column) + 0.5f) / kTextureSize * (kMaxX - kMinX);
            const float z = kMinZ + (static_cast<float>(row) + 0.5f) / kTextureSize * (kMaxZ - kMinZ);
            const float height = Height(x, z);
            // The blend starts from grass at height 3 and reaches the hill colour at 9.
            Color color = Color::Lerp(grass, hill, (height - 3.0f) / 6.0f);
            // The later test wins: sand replaces the blend, and mud replaces either one up to 0.3
            // above the water line.
            if (OnFloor(x, z, 1.0f)) color = sand;
            if (height < lake_.level + 0.3f) color = mud;
            // Scales by 0.94 to 1, so grain only darkens and no channel rises above its base
            // colour.
            const float grain = 0.97f + 0.03f * Grain(column, row);
            texels.emplace_back(color.r * grain, color.g * grain, color.b * grain, 1.0f);
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(
        kTextureSize, kTextureSize, engine::TextureFormat::RGBA32, false, true, "Terrain Colours");
    texture->SetPixels(texels);
    texture->setFilterMode(engine::FilterMode::Bilinear);
    // Border vertices have coordinates of exactly 0 or 1, where a repeating texture would filter
    // in colours from the opposite edge.
    texture->setWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

// Each call creates another object with its own mesh, texture and material.
engine::SceneObject* Terrain::Build() const {
    engine::SceneObject* ground = engine::SceneObject::Create("Terrain");
    auto* renderer = ground->AddComponent<engine::MeshRenderer>();
    renderer->setMesh(BuildMesh());
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Lit"));
    material->SetTexture("_MainTex", Paint());
    renderer->setSharedMaterial(std::move(material));
    return ground;
}

}  // namespace sample
