#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_buffers.h"
#include "engine/render/primitive_meshes.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

constexpr const char* kVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_Color;
out vec4 o_color;
void main() { o_color = u_Color; }
)";

// Meshes through their GPU copies, seen by a real camera 5 units in front of the origin.
class MeshBuffersTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera_ = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera_->transform().setPosition({0, 0, -5});
        program_ = device().CreateProgram({"mesh test", kVertex, kFragment});
        target_ = device().CreateRenderTarget({64, 64, RenderTextureFormat::ARGB32, 24});
        device().SetRenderTarget(target_);
        device().Clear(ClearFlags::ColorAndDepth, Color::black());
        device().UseProgram(program_);
    }

    void Draw(MeshBuffers& buffers, const Mesh& mesh, Vector3 position, Color color, PipelineState state) {
        Matrix4x4 mvp = camera_->worldToClipMatrix() * Matrix4x4::Translate(position);
        for (const ProgramUniform& uniform : device().programUniforms(program_)) {
            if (uniform.name == "u_MVP") device().SetUniform(uniform.location, UniformType::Mat4, mvp.data());
            if (uniform.name == "u_Color") device().SetUniform(uniform.location, UniformType::Vec4, &color.r);
        }
        device().SetPipelineState(state);
        buffers.Draw(mesh, 0);
    }

    static PipelineState Opaque(bool clockwiseFront = true) {
        PipelineState state;
        state.frontFaceClockwise = clockwiseFront;
        return state;
    }

    Camera* camera_ = nullptr;
    ProgramHandle program_;
    RenderTargetHandle target_;
};

TEST_F(MeshBuffersTest, TheNearerCubeHidesTheFartherWhateverTheDrawingOrder) {
    MeshBuffers buffers(device());
    auto cube = PrimitiveMeshes::Cube(2.0f);
    Draw(buffers, *cube, {0.5f, 0, 0}, Color::red(), Opaque());     // nearer, drawn first
    Draw(buffers, *cube, {-0.5f, 0, 2}, Color::green(), Opaque());  // farther, overlapping on the left
    Save(target_, "mesh_buffers_depth");
    ExpectPixel(PixelAt(target_, 34, 32), {255, 0, 0, 255});  // where both overlap: the nearer
    ExpectPixel(PixelAt(target_, 20, 32), {0, 255, 0, 255});  // only the farther
    ExpectPixel(PixelAt(target_, 2, 2), {0, 0, 0, 255});
    EXPECT_EQ(buffers.meshCount(), 1u);  // one GPU copy for both draws
}

TEST_F(MeshBuffersTest, FrontFacesAreTheClockwiseOnes) {
    MeshBuffers buffers(device());
    auto quad = PrimitiveMeshes::Quad({2, 2});  // faces the camera
    Draw(buffers, *quad, {}, Color::red(), Opaque(false));
    ExpectPixel(PixelAt(target_, 32, 32), {0, 0, 0, 255});  // counter-clockwise fronts: culled as a back
    Draw(buffers, *quad, {}, Color::white(), Opaque(true));
    ExpectPixel(PixelAt(target_, 32, 32), {255, 255, 255, 255});
}

TEST_F(MeshBuffersTest, ADynamicMeshIsRewrittenInPlaceAndUnusedCopiesAreFreed) {
    MeshBuffers buffers(device());
    auto quad = PrimitiveMeshes::Quad({1, 1});
    quad->MarkDynamic();
    std::vector<Vector3> positions = quad->vertices();
    Draw(buffers, *quad, {}, Color::white(), Opaque());
    const auto created = device().statistics().bufferCreations;
    for (int frame = 1; frame <= 10; ++frame) {
        for (Vector3& p : positions)
            p.x += 0.05f;
        quad->SetVertices(positions);
        Draw(buffers, *quad, {}, Color::white(), Opaque());
        buffers.EndFrame();
    }
    EXPECT_EQ(device().statistics().bufferCreations, created);
    // The quad moved right by half a unit: its left edge left pixel column 28 behind.
    device().Clear(ClearFlags::ColorAndDepth, Color::black());
    Draw(buffers, *quad, {}, Color::white(), Opaque());
    ExpectPixel(PixelAt(target_, 30, 32), {0, 0, 0, 255});
    ExpectPixel(PixelAt(target_, 36, 32), {255, 255, 255, 255});

    // Positions of a new length need larger buffers, and the indices follow.
    auto cube = PrimitiveMeshes::Cube(1.0f);
    quad->SetVertices(cube->vertices());
    quad->SetTriangles(cube->GetSubMesh(0).indices);
    Draw(buffers, *quad, {}, Color::white(), Opaque());
    EXPECT_GT(device().statistics().bufferCreations, created);

    buffers.EndFrame();  // the frame that drew it
    buffers.EndFrame();
    buffers.EndFrame();
    EXPECT_EQ(buffers.meshCount(), 1u);  // two frames unused: kept
    buffers.EndFrame();
    EXPECT_EQ(buffers.meshCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
