/*
 * Checks a baked animation, converts it to and from bytes, and builds the mesh and texture it is
 * drawn with. Validate is the common gate: Encode, CreateMesh and CreateTexture run it before they
 * touch the streams, and Decode runs it on what it has read. The frame accessors rely on the
 * stream lengths it checks. Encode, Decode and CreateTexture go through the frames in the same
 * order, a frame's positions and then its normals, so a change to that order has to be made in
 * each.
 */
#include "scene/vertex_animation_bake.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/errors.h"
#include "engine/math/bounds.h"

namespace Orvane::Tools::Model {

namespace {

constexpr char kMagic[4] = {'O', 'V', 'A', 'B'};
// Decode accepts this number alone, so a change to the byte layout needs a new one.
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4 + 4 * 4;  // magic, then the version and three counts

class Writer {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    // Shifting puts the lowest byte first whatever the machine's own byte order: 258 is written as
    // 2, 1, 0, 0.
    void U32(std::uint32_t v) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        Bytes(b, 4);
    }
    void F32(float f) {
        std::uint32_t bits;
        // Copies the bit pattern, since reading a float through an integer pointer is undefined
        // behaviour.
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    std::vector<std::uint8_t> take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t U32() {
        // The position never passes the end, so this subtraction cannot wrap below zero.
        if (bytes_.size() - at_ < 4) throw engine::FormatError("The baked animation ends early.");
        const std::uint8_t* b = bytes_.data() + at_;
        at_ += 4;
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    float F32() {
        const std::uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    std::size_t remaining() const { return bytes_.size() - at_; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The frame must lie in 0..frameCount-1 and the stream must have its full length; neither is
// checked here. With 100 vertices, frame 2 covers elements 200 to 299.
std::span<const engine::Vector3> VertexAnimationBake::FramePositions(int frame) const {
    return std::span(positions).subspan(static_cast<std::size_t>(frame) * vertexCount, vertexCount);
}

std::span<const engine::Vector3> VertexAnimationBake::FrameNormals(int frame) const {
    return std::span(normals).subspan(static_cast<std::size_t>(frame) * vertexCount, vertexCount);
}

// The checks run from counts to lengths to contents because each relies on the one before: the
// expected lengths come from the counts, and the loop over positions and normals indexes by those
// lengths. An empty index list passes.
void VertexAnimationBake::Validate() const {
    if (vertexCount < 1 || vertexCount > kMaxVertices)
        throw engine::ArgumentError("A baked mesh has 1 to " + std::to_string(kMaxVertices) +
                                        " vertices, not " + std::to_string(vertexCount) + ".",
                                    "vertexCount");
    if (frameCount < 1 || frameCount > kMaxFrames)
        throw engine::ArgumentError("A bake has 1 to " + std::to_string(kMaxFrames) + " frames, not " +
                                        std::to_string(frameCount) + ".",
                                    "frameCount");
    // Widened before multiplying; the limits above keep it to 2048 × 1024 = 2,097,152 at most.
    const std::size_t frameValues = static_cast<std::size_t>(vertexCount) * frameCount;
    if (uv.size() != static_cast<std::size_t>(vertexCount))
        throw engine::ArgumentError("The bake needs one texture coordinate per vertex.", "uv");
    if (positions.size() != frameValues || normals.size() != frameValues)
        throw engine::ArgumentError("The bake needs a position and a normal per vertex and frame.",
                                    "positions");
    if (indices.size() % 3 != 0)
        throw engine::ArgumentError("Triangles take a multiple of three indices.", "indices");
    for (std::uint32_t index : indices) {
        if (index >= static_cast<std::uint32_t>(vertexCount))
            throw engine::ArgumentError("The index " + std::to_string(index) + " is past the last vertex.",
                                        "indices");
    }
    for (std::size_t i = 0; i < frameValues; ++i) {
        if (!Finite(positions[i]) || !Finite(normals[i]))
            throw engine::ArgumentError("A baked position or normal is not a finite number.", "positions");
    }
    for (engine::Vector2 t : uv) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y))
            throw engine::ArgumentError("A texture coordinate is not a finite number.", "uv");
    }
}

std::vector<std::uint8_t> VertexAnimationBake::Encode() const {
    Validate();
    Writer out;
    out.Bytes(kMagic, 4);
    out.U32(kVersion);
    out.U32(static_cast<std::uint32_t>(vertexCount));
    out.U32(static_cast<std::uint32_t>(indices.size()));
    out.U32(static_cast<std::uint32_t>(frameCount));
    for (engine::Vector2 t : uv) {
        out.F32(t.x);
        out.F32(t.y);
    }
    for (std::uint32_t index : indices)
        out.U32(index);
    for (int frame = 0; frame < frameCount; ++frame) {
        for (const auto& stream : {FramePositions(frame), FrameNormals(frame)}) {
            for (engine::Vector3 v : stream) {
                out.F32(v.x);
                out.F32(v.y);
                out.F32(v.z);
            }
        }
    }
    return out.take();
}

VertexAnimationBake VertexAnimationBake::Decode(std::span<const std::uint8_t> bytes) {
    // The length test comes first, so that the magic and the header counts are there to be read.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw engine::FormatError("This is not a baked animation.");
    Reader in(bytes.subspan(4));
    if (const std::uint32_t version = in.U32(); version != kVersion)
        throw engine::FormatError("The baked animation's version " + std::to_string(version) +
                                  " is not known.");
    const std::uint32_t vertices = in.U32();
    const std::uint32_t indexCount = in.U32();
    const std::uint32_t frames = in.U32();
    if (vertices < 1 || vertices > kMaxVertices || frames < 1 || frames > kMaxFrames || indexCount % 3 != 0)
        throw engine::FormatError("The baked animation's counts are out of range.");
    // Every count is bounded, so the sizes cannot wrap; checking the whole length first means a huge index
    // count cannot make us allocate before the file is known to hold it.
    const std::uint64_t expected = 8ull * vertices + 4ull * indexCount + 24ull * vertices * frames;
    // The header has been read by now, so only the body is compared. 3 vertices, 3 indices and 2
    // frames need 24 + 12 + 144 = 180 bytes, which makes a file of 200 with the 20-byte header.
    // The factor 24 is two streams of three 4-byte floats.
    if (in.remaining() != expected)
        throw engine::FormatError("The baked animation is " + std::to_string(bytes.size()) +
                                  " bytes long, which does not fit its counts.");

    VertexAnimationBake bake;
    bake.vertexCount = static_cast<int>(vertices);
    bake.frameCount = static_cast<int>(frames);
    bake.uv.resize(vertices);
    for (engine::Vector2& t : bake.uv) {
        t.x = in.F32();
        t.y = in.F32();
    }
    bake.indices.resize(indexCount);
    for (std::uint32_t& index : bake.indices)
        index = in.U32();
    const std::size_t frameValues = static_cast<std::size_t>(vertices) * frames;
    bake.positions.resize(frameValues);
    bake.normals.resize(frameValues);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        for (auto* stream : {&bake.positions, &bake.normals}) {
            for (std::uint32_t v = 0; v < vertices; ++v) {
                engine::Vector3& value = (*stream)[static_cast<std::size_t>(frame) * vertices + v];
                value.x = in.F32();
                value.y = in.F32();
                value.z = in.F32();
            }
        }
    }
    // The counts and lengths already fit, so what this can still find is an index past the last
    // vertex or a value that is not finite. Here that is a fault of the file and not of a caller's
    // argument, hence the change of error type.
    try {
        bake.Validate();
    } catch (const engine::ArgumentError& error) {
        throw engine::FormatError(error.what());
    }
    return bake;
}

std::shared_ptr<engine::Mesh> VertexAnimationBake::CreateMesh() const {
    Validate();
    auto mesh = engine::Mesh::Create("Baked");
    mesh->SetVertices(FramePositions(0));
    mesh->SetNormals(FrameNormals(0));
    mesh->SetUV(uv);
    mesh->SetTriangles(indices);
    // Starts from the mesh's own box and grows it over the positions of every frame, as a later
    // pose may reach outside the first.
    engine::Bounds bounds = mesh->bounds();
    for (engine::Vector3 p : positions)
        bounds.Encapsulate(p);
    // A hair wider than the frames, so that rounding in the box never leaves a vertex on its outside.
    bounds.Expand(1e-3f);
    mesh->setBounds(bounds);
    return mesh;
}

std::shared_ptr<engine::Texture2D> VertexAnimationBake::CreateTexture() const {
    Validate();
    // Two rows a frame: frame 3 has its positions in row 6 and its normals in row 7. At the limit
    // of 1024 frames the height is 2048.
    auto texture = std::make_shared<engine::Texture2D>(
        vertexCount, frameCount * 2, engine::TextureFormat::RGBAFloat, false, true, "BakedFrames");
    // Float texels cannot be filtered on every device; the shader fetches them one by one anyway.
    texture->setFilterMode(engine::FilterMode::Point);
    texture->setWrapMode(engine::TextureWrapMode::Clamp);
    std::vector<float> texels;
    texels.reserve(static_cast<std::size_t>(vertexCount) * frameCount * 2 * 4);
    // Appending in this order makes each stream exactly one row, with vertex v in column v. The 1
    // fills the fourth channel, which the format has and a Vector3 lacks.
    for (int frame = 0; frame < frameCount; ++frame) {
        for (const auto& stream : {FramePositions(frame), FrameNormals(frame)}) {
            for (engine::Vector3 v : stream)
                texels.insert(texels.end(), {v.x, v.y, v.z, 1.0f});
        }
    }
    // The size is given in bytes: 16 a texel, four floats of four bytes.
    texture->SetPixelData(
        std::span(reinterpret_cast<const std::uint8_t*>(texels.data()), texels.size() * sizeof(float)));
    return texture;
}

}  // namespace Orvane::Tools::Model
