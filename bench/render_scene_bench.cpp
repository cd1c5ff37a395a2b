// CPU time per renderer of a frame of 10,000 mesh renderers that share one material and each carry their
// own property block, through the render pipeline, against a hand-written GL loop drawing the same cubes
// with the same per-object values. The GPU's work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/gles/gl_api.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shader.h"

namespace {

// Sets up a scene of small cubes once and measures the same 10,000 draws twice: through the
// engine's render pipeline and through direct GL calls. The first benchmark to run builds the
// scene, and both then use its camera and objects. The GL loop reads each cube's matrix and colour
// from plain arrays recorded while the objects were made, so both sides submit the same values.
// Both leave the wait for the GPU out of the timing, and the main function turns the two recorded
// times into microseconds per renderer and a ratio.
constexpr int kSide = 100;  // 100 × 100 renderers
constexpr int kCount = kSide * kSide;

constexpr const char* kShader = R"(#shader "Bench/Unlit"
#property _Color color 1 1 1 1
#pass "Forward"
#vertex
in vec3 a_Position;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() { gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 o_color;
uniform vec4 _Color;
void main() { o_color = _Color; }
)";

// One engine with its device and the grid of cubes, shared by both benchmarks.
struct Scene {
    // Everything else in the scene, the raw camera pointer included, is used on the footing that
    // this engine is still alive.
    std::unique_ptr<engine::Engine> engine;
    engine::Camera* camera = nullptr;
    // Entry i of this array and of the colours belongs to cube i, because both are appended in the
    // same loop pass. The hand-written loop relies on that pairing.
    std::vector<engine::Matrix4x4> placements;
    std::vector<engine::Color> colors;

    Scene() {
        engine::LaunchSettings settings;
        settings.fixedFrameRate = 60;
        settings.screenWidth = 128;
        settings.screenHeight = 128;
        engine = std::make_unique<engine::Engine>(settings);
        engine::Shader::Add(engine::Shader::FromSource(kShader, "bench.shader"));
        // The shader is found by the name on its first line, so it has to be added before this
        // look-up. The one material made here goes to every renderer, leaving only the property
        // blocks to differ.
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Bench/Unlit"));
        auto cube = engine::PrimitiveMeshes::Cube(0.05f);
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        for (int i = 0; i < kCount; ++i) {
            engine::SceneObject* object = engine::SceneObject::Create("Cube");
            // Column i % 100 and row i / 100 run from 0 to 99, so x and y go from -5.0 to 4.9 at a
            // depth of 10. Cube 205 is column 5, row 2, and lands at (-4.5, -4.8, 10).
            engine::Vector3 at((i % kSide - kSide / 2) * 0.1f, (i / kSide - kSide / 2) * 0.1f, 10.0f);
            object->transform().setPosition(at);
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->setMesh(cube);
            renderer->setSharedMaterial(material);
            // Each renderer gets a block of its own. The colour follows the grid place, so cube
            // 205 gets (0.05, 0.02, 0.5, 1) and no two cubes share a colour.
            auto block = std::make_shared<engine::MaterialPropertyBlock>();
            engine::Color color(float(i % kSide) / kSide, float(i / kSide) / kSide, 0.5f, 1.0f);
            block->SetColor("_Color", color);
            renderer->setPropertyBlock(block);
            // Taken after the position is set, so the GL loop gets the final matrix.
            placements.push_back(renderer->localToWorldMatrix());
            colors.push_back(color);
        }
        engine->RunFrame();  // makes the device, the program and the mesh's buffers
    }
};

// The static local is built on the first call and lives until the program exits, so setup is paid
// once however often the benchmark functions are re-entered.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_PipelineFrame(benchmark::State& state) {
    // This comes before the pipeline and the device are looked up, since the scene's constructor
    // runs the frame that makes the device.
    Scene& scene = TheScene();
    engine::RenderPipeline& pipeline = engine::RenderPipeline::Current();
    engine::RenderDevice& device = engine::RenderDevice::Current();
    for (auto _ : state) {
        pipeline.RenderFrame();
        state.PauseTiming();
        // Without this wait, GPU work queued by one frame could slow the timed part of the next.
        device.Finish();
        state.ResumeTiming();
    }
    // A frame that culled some cubes would be cheaper than the GL loop, which draws all 10,000, so
    // the comparison would mean nothing. Only the last timed frame is checked.
    if (pipeline.lastVisibleCount() != kCount) state.SkipWithError("not every renderer was drawn");
    // Steady frames allocate nothing: what a frame still allocates, per frame and per renderer.
    constexpr int kCountedFrames = 10;
    // Counted after the timed loop, when repeated frames have already had the chance to grow any
    // buffers they reuse.
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (int frame = 0; frame < kCountedFrames; ++frame)
        pipeline.RenderFrame();
    const double allocationsPerFrame =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / kCountedFrames;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
    state.counters["allocations_per_renderer"] = allocationsPerFrame / kCount;
    // One more frame with the device asking the driver before every change: what it still finds redundant.
    device.SetVerifyStateChanges(true);
    pipeline.RenderFrame();
    // Turned off again because the device is shared with the GL benchmark, where the extra driver
    // queries would be timed.
    device.SetVerifyStateChanges(false);
    state.counters["redundant_state_changes"] =
        static_cast<double>(device.statistics().redundantStateChanges);
    state.SetItemsProcessed(state.iterations() * kCount);
    (void)scene;
}

// The same draws as a game would write them by hand: one program, one vertex array, and per object its
// two uniforms and a draw.
void BM_HandWrittenGl(benchmark::State& state) {
    Scene& scene = TheScene();
    engine::RenderDevice& device = engine::RenderDevice::Current();
    const engine::gles::GlApi gl = engine::gles::LoadGl(engine::gles::LoadEgl("libEGL.so.1"));

    auto compile = [&gl](GLenum kind, const char* source) {
        GLuint shader = gl.CreateShader(kind);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        return shader;
    };
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, compile(GL_VERTEX_SHADER,
                                     "#version 300 es\nin vec3 a_Position;\n"
                                     "uniform mat4 u_Model;\nuniform mat4 u_ViewProjection;\n"
                                     "void main() { gl_Position = u_ViewProjection * (u_Model "
                                     "* vec4(a_Position, 1.0)); }\n"));
    gl.AttachShader(program, compile(GL_FRAGMENT_SHADER,
                                     "#version 300 es\nprecision mediump float;\n"
                                     "uniform vec4 u_Color;\nout vec4 o_color;\n"
                                     "void main() { o_color = u_Color; }\n"));
    // An attribute binding takes effect only at the next link, so this must stay before
    // LinkProgram. Uniform locations, in turn, exist only after it.
    gl.BindAttribLocation(program, 0, "a_Position");
    gl.LinkProgram(program);
    GLint model = gl.GetUniformLocation(program, "u_Model");
    GLint viewProjection = gl.GetUniformLocation(program, "u_ViewProjection");
    GLint color = gl.GetUniformLocation(program, "u_Color");

    auto cube = engine::PrimitiveMeshes::Cube(0.05f);
    GLuint vao = 0, buffers[2] = {0, 0};
    gl.GenVertexArrays(1, &vao);
    // The vertex array stays bound through the setup below, so it records the attribute layout and
    // the index buffer. That is why the draw loop has to bind nothing else.
    gl.BindVertexArray(vao);
    gl.GenBuffers(2, buffers);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube->vertices().size() * sizeof(engine::Vector3)),
                  cube->vertices().data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    // The pointer call captures whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so
    // buffers[0] must already be bound. The null pointer means offset 0 in that buffer.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vector3), nullptr);
    // Copied to 16-bit values to match GL_UNSIGNED_SHORT in the draw call and the two bytes per
    // index in the upload size.
    std::vector<GLushort> indices(cube->GetSubMesh(0).indices.begin(), cube->GetSubMesh(0).indices.end());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);

    engine::Matrix4x4 worldToClip = scene.camera->worldToClipMatrix();
    for (auto _ : state) {
        // Into the same screen target the pipeline draws into (a surfaceless context has no window).
        device.SetRenderTarget(device.ScreenTarget());
        device.Clear(engine::ClearFlags::ColorAndDepth, engine::Color::black());
        gl.UseProgram(program);
        // The camera is the same for all cubes, so this is set once per frame and only the model
        // matrix and colour change per draw.
        gl.UniformMatrix4fv(viewProjection, 1, GL_FALSE, worldToClip.data());
        gl.BindVertexArray(vao);
        for (int i = 0; i < kCount; ++i) {
            gl.UniformMatrix4fv(model, 1, GL_FALSE, scene.placements[i].data());
            // Passes the address of the first component, so the four floats of the colour must lie
            // next to each other, r first.
            gl.Uniform4fv(color, 1, &scene.colors[i].r);
            gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        state.PauseTiming();
        gl.Finish();
        // The next pass begins with calls through the device, which must not skip a change on the
        // strength of state the raw GL calls have since replaced. Doing it here keeps its cost
        // untimed.
        device.InvalidateStateCache();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    gl.BindVertexArray(0);
    gl.DeleteBuffers(2, buffers);
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteProgram(program);
    device.InvalidateStateCache();  // the loop changed the driver's state behind the device
}

BENCHMARK(BM_PipelineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HandWrittenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("BM_PipelineFrame"), theirs = reporter.time("BM_HandWrittenGl");
    // Both times must be positive, which also keeps the ratio from dividing by zero. They are in
    // milliseconds, the unit set at registration, so a 5 ms frame gives 5 * 1000 / 10,000 = 0.50
    // us per renderer.
    if (ours > 0 && theirs > 0) {
        std::printf(
            "10,000 renderers, one material, a property block each: %.2f us per renderer through the "
            "pipeline, %.2f us by hand; %.2fx (goal: at most 1.5x)\n",
            ours * 1000.0 / kCount, theirs * 1000.0 / kCount, ours / theirs);
    }
    benchmark::Shutdown();
    return 0;
}
