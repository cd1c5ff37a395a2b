// The cost of a frame with boot's screens up: the launcher screen alone, the console overlay hidden beside it
// (it should cost next to nothing), and the console shown with a new log line every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boot/log.h"
#include "boot/main.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "tests/boot/boot_engine.h"
#include "tests/boot/temp_tree.h"

namespace {

// A booted shell (a debug build has the console and the frame-rate text) at a phone-like small screen.
struct BootedShell {
    explicit BootedShell(bool console, bool debug = true) {
        std::filesystem::copy(ORVANE_SOURCE_DIR "/package", package.path("package"),
                              std::filesystem::copy_options::recursive);
        package.Write("package/resources/txt/config.json",
                      debug ? R"({"debug": true})" : R"({"debug": false})");
        boot = std::make_unique<orvane::testing::BootEngine>(package.path("package"), "1.0.0",
                                                             engine::Platform::LinuxPlayer, 360, 640);
        boot->engine().LoadScene("boot",
                                 [] { engine::SceneObject::Create("Main")->AddComponent<orvane::Main>(); });
        engine::Log::SetConsoleEnabled(false);
        boot->engine().RunFrames(3);
        if (debug) orvane::LOG::EnableLog(console);
        if (!console) engine::Log::Info("hidden from now on");
        boot->engine().RunFrames(3);
    }
    orvane::testing::TempTree package;
    std::unique_ptr<orvane::testing::BootEngine> boot;
};

// A release build: no console was ever made, and no frame-rate text.
void FrameReleaseNoConsole(benchmark::State& state) {
    BootedShell shell(false, false);
    for (auto _ : state)
        shell.boot->engine().RunFrame();
}

void FrameConsoleHidden(benchmark::State& state) {
    BootedShell shell(false);
    for (auto _ : state)
        shell.boot->engine().RunFrame();
}

void FrameConsoleShownNewLineEachFrame(benchmark::State& state) {
    BootedShell shell(true);
    int n = 0;
    for (auto _ : state) {
        engine::Log::Info("frame " + std::to_string(++n) + ": 加载资源 res/launcher.assets");
        shell.boot->engine().RunFrame();
    }
}

void FrameConsoleShownIdle(benchmark::State& state) {
    BootedShell shell(true);
    for (auto _ : state)
        shell.boot->engine().RunFrame();
}

}  // namespace

BENCHMARK(FrameReleaseNoConsole)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameConsoleHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameConsoleShownIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameConsoleShownNewLineEachFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
