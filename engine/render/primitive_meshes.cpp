/*
 * Builds simple meshes out of rectangles. Each shape describes its faces by centre, normal and two
 * half-edges; the builder collects them in parallel vertex arrays plus an index list, then copies
 * the lot into a new mesh. Faces share no vertices, which keeps normals and UVs separate at the
 * cube's edges.
 */
#include "engine/render/primitive_meshes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

struct MeshBuilder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices;

    // A rectangle around `center` facing along `normal`, `right` and `up` its half-edges as seen from the
    // front: bottom-left, top-left, top-right, bottom-right, as two clockwise triangles.
    void AddFace(Vector3 center, Vector3 normal, Vector3 right, Vector3 up) {
        // Taken before the corners are added, so the indices count from this face's own first
        // vertex: the second face gets 4, 5, 6, 4, 6, 7.
        auto first = static_cast<std::uint32_t>(positions.size());
        const std::array<Vector3, 4> corners = {center - right - up, center - right + up, center + right + up,
                                                center + right - up};
        const std::array<Vector2, 4> uvs = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
        for (int i = 0; i < 4; ++i) {
            positions.push_back(corners[i]);
            normals.push_back(normal);
            uv.push_back(uvs[i]);
        }
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
    }

    std::shared_ptr<Mesh> Build(std::string name) const {
        auto mesh = Mesh::Create(std::move(name));
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUV(uv);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube(float size) {
    float h = size * 0.5f;
    MeshBuilder builder;
    // The top and bottom faces need an up vector other than Vector3::up(): one parallel to the
    // normal would make the cross product below zero and flatten the face.
    const std::array<std::pair<Vector3, Vector3>, 6> faces = {{
        {Vector3::forward(), Vector3::up()},
        {Vector3::back(), Vector3::up()},
        {Vector3::right(), Vector3::up()},
        {Vector3::left(), Vector3::up()},
        {Vector3::up(), Vector3::forward()},
        {Vector3::down(), Vector3::back()},
    }};
    for (const auto& [normal, up] : faces) {
        // Seen from outside the viewer looks along -normal; in this left-handed frame right = up × forward.
        Vector3 right = Vector3::Cross(up, -normal);
        // With size 2, h is 1: the forward face is centred on (0, 0, 1), its right is -X, and its
        // bottom-left corner is (1, -1, 1).
        builder.AddFace(normal * h, normal, right * h, up * h);
    }
    return builder.Build("Cube");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad(Vector2 size) {
    MeshBuilder builder;
    builder.AddFace(Vector3::zero(), Vector3::back(), Vector3::right() * (size.x * 0.5f),
                    Vector3::up() * (size.y * 0.5f));
    return builder.Build("Quad");
}

}  // namespace engine
