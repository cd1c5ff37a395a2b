#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/device_handle.h"

namespace engine {

// The vertex inputs every shader program may declare, each at a fixed location, so that one vertex layout
// fits every program.
enum class VertexAttribute : int {
    Position = 0,   // "a_Position"
    Normal = 1,     // "a_Normal"
    Tangent = 2,    // "a_Tangent"
    Color = 3,      // "a_Color"
    TexCoord0 = 4,  // "a_TexCoord0"
    TexCoord1 = 5,  // "a_TexCoord1"
};
inline constexpr int kVertexAttributeCount = 6;
// The name a shader gives the input at that location.
const char* VertexAttributeName(VertexAttribute attribute);

enum class VertexComponentType : int { Float, UnsignedByteNormalized };

// Where one attribute sits in a vertex buffer.
struct VertexElement {
    VertexAttribute attribute = VertexAttribute::Position;
    int components = 3;  // 1..4
    VertexComponentType type = VertexComponentType::Float;
    int offset = 0;  // bytes from the start of the vertex

    friend bool operator==(const VertexElement&, const VertexElement&) = default;
};

struct VertexLayout {
    std::vector<VertexElement> elements;
    int stride = 0;  // bytes per vertex

    friend bool operator==(const VertexLayout&, const VertexLayout&) = default;
};

enum class PrimitiveTopology : int { Triangles, Lines, Points };
enum class IndexType : int { UInt16, UInt32 };

// One draw from buffers. Without an index buffer, `first` and `count` count vertices; with one, indices.
struct DrawCall {
    BufferHandle vertexBuffer;
    const VertexLayout* layout = nullptr;
    BufferHandle indexBuffer;
    IndexType indexType = IndexType::UInt16;
    PrimitiveTopology topology = PrimitiveTopology::Triangles;
    int first = 0;
    int count = 0;
};

}  // namespace engine
