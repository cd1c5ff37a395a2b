/*
 * Stores a mesh as vertices plus triangle indices and converts it to and from a flat triangle
 * list. The adding methods append and number new triangles from the current vertex count, so
 * pieces can be built one after another. Indices are checked or generated on entry, which lets
 * GetUIVertexStream look them up unchecked.
 */
#include "engine/ui/vertex_stream.h"

#include <string>

#include "engine/base/errors.h"

namespace engine {

void VertexStream::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexStream::CheckIndex(int index) const {
    if (index < 0 || index >= currentVertCount()) {
        throw IndexOutOfRangeError("Vertex " + std::to_string(index) + " is outside the stream of " +
                                   std::to_string(currentVertCount()) + ".");
    }
}

void VertexStream::AddTriangle(int a, int b, int c) {
    // All three are checked before any is stored, so a throw leaves no partial triangle.
    CheckIndex(a);
    CheckIndex(b);
    CheckIndex(c);
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexStream::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    // With 4 vertices already present, this adds 4, 5, 6 and 6, 7, 4.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void VertexStream::AddUIVertexTriangleStream(std::span<const UIVertex> triangles) {
    // Tested before anything is appended; an empty list passes and adds nothing.
    if (triangles.size() % 3 != 0)
        throw ArgumentError("A triangle stream holds three vertices per triangle.", "triangles");
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
    for (uint32_t i = 0; i < triangles.size(); ++i)
        indices_.push_back(first + i);
}

void VertexStream::SetUIVertexTriangleStream(std::span<const UIVertex> triangles) {
    // The input must not view this stream's own vertices, which are emptied before it is read.
    Clear();
    AddUIVertexTriangleStream(triangles);
}

void VertexStream::GetUIVertexStream(std::vector<UIVertex>& triangles) const {
    triangles.clear();
    // Shared vertices are repeated: a quad's 4 become 6. Vertices that no triangle uses are left
    // out.
    triangles.reserve(indices_.size());
    for (uint32_t index : indices_)
        triangles.push_back(vertices_[index]);
}

void VertexStream::PopulateUIVertex(UIVertex& vertex, int index) const {
    CheckIndex(index);
    vertex = vertices_[static_cast<std::size_t>(index)];
}

void VertexStream::SetUIVertex(const UIVertex& vertex, int index) {
    CheckIndex(index);
    vertices_[static_cast<std::size_t>(index)] = vertex;
}

// The reference lasts only until the vertex list is cleared or grows into new storage.
UIVertex& VertexStream::vertex(int index) {
    CheckIndex(index);
    return vertices_[static_cast<std::size_t>(index)];
}

}  // namespace engine
