// The render layer against plain GL on the same device: a full-screen copy blit through the engine (a
// material pass with its uniforms, state and texture) against the same draw written directly in GL, at two
// screen sizes (goal: at most 1.1x the time), and the redundant GL state changes of a frame of blits
// (goal: 0). Each iteration waits for the GPU, so the times are of the whole draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/device.h"
#include "engine/render/gles/gles_device.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace {

engine::Engine& TheEngine() {
    static engine::Engine engine([] {
        engine::LaunchSettings settings;
        settings.fixedFrameRate = 60;
        settings.screenWidth = 64;
        settings.screenHeight = 64;
        return settings;
    }());
    return engine;
}

engine::gles::GlesDevice& Device() {
    TheEngine();
    return dynamic_cast<engine::gles::GlesDevice&>(engine::RenderDevice::Current());
}

struct Targets {
    std::shared_ptr<engine::RenderTexture> source, destination;
};

Targets MakeTargets(int width, int height) {
    Targets targets{std::make_shared<engine::RenderTexture>(width, height, 0),
                    std::make_shared<engine::RenderTexture>(width, height, 0)};
    engine::RenderDevice& device = Device();
    device.SetRenderTarget(targets.source->target());
    device.Clear(engine::ClearFlags::Color, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    targets.destination->Create();
    return targets;
}

void BM_EngineCopyBlit(benchmark::State& state) {
    Targets targets = MakeTargets(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Material copy(engine::Shader::Find("Hidden/Orvane/BlitCopy"));
    for (auto _ : state) {
        engine::Graphics::Blit(targets.source, targets.destination.get(), &copy, 0);
        Device().Finish();
    }
}

// The same draw in plain GL: program, framebuffer, viewport, state, texture, uniforms, triangle.
void BM_HandWrittenGlCopyBlit(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Targets targets = MakeTargets(width, height);
    engine::gles::GlesDevice& device = Device();
    const engine::gles::GlApi& gl = device.gl();
    const char* vertex = R"(#version 300 es
in vec4 a_Position;
in vec2 a_TexCoord0;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() { v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)";
    const char* fragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(_MainTex, v_uv); }
)";
    auto compile = [&](GLenum stage, const char* text) {
        GLuint shader = gl.CreateShader(stage);
        gl.ShaderSource(shader, 1, &text, nullptr);
        gl.CompileShader(shader);
        return shader;
    };
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    gl.AttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    gl.BindAttribLocation(program, 0, "a_Position");
    gl.BindAttribLocation(program, 4, "a_TexCoord0");
    gl.LinkProgram(program);
    GLint scaleOffset = gl.GetUniformLocation(program, "_MainTex_ST");
    GLint sampler = gl.GetUniformLocation(program, "_MainTex");
    const float triangle[] = {-1, -1, 0, 0, 3, -1, 2, 0, -1, 3, 0, 2};
    GLuint vao = 0, buffer = 0;
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    gl.EnableVertexAttribArray(4);
    gl.VertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    GLuint source = device.glTexture(targets.source->deviceTexture());
    GLuint destination = device.glFramebuffer(targets.destination->target());
    const float st[4] = {1, 1, 0, 0};
    for (auto _ : state) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, destination);
        gl.Viewport(0, 0, width, height);
        gl.Disable(GL_BLEND);
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.UseProgram(program);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, source);
        gl.Uniform1iv(sampler, 1, std::array<GLint, 1>{0}.data());
        gl.Uniform4fv(scaleOffset, 1, st);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        gl.Finish();
    }
    gl.DeleteBuffers(1, &buffer);
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteProgram(program);
    device.InvalidateStateCache();
}

// A frame of typical post-processing work, with the device asking the driver before each change.
void BM_FrameOfBlitsStateChanges(benchmark::State& state) {
    engine::gles::GlesDevice& device = Device();
    engine::RenderDevice& base = device;
    Targets full = MakeTargets(256, 256);
    Targets half = MakeTargets(128, 128);
    engine::Material copy(engine::Shader::Find("Hidden/Orvane/BlitCopy"));
    auto frame = [&] {
        base.SetRenderTarget(full.source->target());
        base.Clear(engine::ClearFlags::Color, engine::Color::black());
        engine::Graphics::Blit(full.source, half.source.get(), &copy, 0);
        engine::Graphics::Blit(half.source, half.destination.get(), &copy, 0);
        engine::Graphics::Blit(half.destination, full.destination.get(), &copy, 0);
        engine::Graphics::Blit(full.destination, nullptr);
        base.Finish();
    };
    // One frame first: what it leaves behind is what every later frame starts from.
    frame();
    device.SetVerifyStateChanges(true);
    double redundant = 0, changes = 0, skipped = 0, frames = 0;
    for (auto _ : state) {
        base.BeginFrame();
        frame();
        redundant += static_cast<double>(base.statistics().redundantStateChanges);
        changes += static_cast<double>(base.statistics().stateChanges);
        skipped += static_cast<double>(base.statistics().stateRequestsSkipped);
        ++frames;
    }
    device.SetVerifyStateChanges(false);
    state.counters["redundant_per_frame"] = redundant / frames;
    state.counters["changes_per_frame"] = changes / frames;
    state.counters["skipped_per_frame"] = skipped / frames;
}

// The console report, keeping every repetition's time so that ratios compare medians: the GPU here is
// the CPU, shared with whatever else the machine runs, and single runs wander.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name + "/" + run.run_name.args].push_back(
                    run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) const {
        auto found = times_.find(name);
        if (found == times_.end()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
    void PrintRatio(const std::string& ours, const std::string& theirs) const {
        double a = Median(ours), b = Median(theirs);
        if (a > 0 && b > 0)
            std::printf("%-28s takes %5.2fx the time of %s (medians)\n", ours.c_str(), a / b, theirs.c_str());
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

BENCHMARK(BM_EngineCopyBlit)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7);
BENCHMARK(BM_HandWrittenGlCopyBlit)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7);
BENCHMARK(BM_FrameOfBlitsStateChanges)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the engine's and the hand-written blit take turns, so that a busy moment of the
    // machine does not fall on one side only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("goal: the engine's blit takes at most 1.10x the time of the hand-written one\n");
    reporter.PrintRatio("BM_EngineCopyBlit/1280/720", "BM_HandWrittenGlCopyBlit/1280/720");
    reporter.PrintRatio("BM_EngineCopyBlit/1920/1080", "BM_HandWrittenGlCopyBlit/1920/1080");
    std::printf("goal: 0 redundant GL state changes per frame (see redundant_per_frame)\n");
    benchmark::Shutdown();
    return 0;
}
