#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine {

// The mesh a graphic builds and its modifiers change: vertices and a list of triangles by vertex index.
// Clearing keeps the storage, so a graphic rebuilt every frame allocates nothing once it has its size.
class VertexStream {
  public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    std::span<const UIVertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }

    void Clear();
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) {
        AddVert(UIVertex::At(position, color, uv0));
    }
    // Indices must name vertices that exist.
    void AddTriangle(int a, int b, int c);
    // Four vertices in order around the quad, as two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
    // Every three vertices one triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> triangles);
    // Replaces the contents with a triangle list.
    void SetUIVertexTriangleStream(std::span<const UIVertex> triangles);
    // The mesh as a triangle list: three vertices per triangle, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& triangles) const;

    // Reading and writing one vertex by index (an index-out-of-range error when there is none).
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);
    UIVertex& vertex(int index);

  private:
    void CheckIndex(int index) const;

    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
