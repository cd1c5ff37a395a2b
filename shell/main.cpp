// orvane-shell: boots a packaged game headless, the way a player's phone does, and runs its frames.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "boot/main.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/launch_settings.h"
#include "engine/core/platform.h"
#include "engine/core/scene_object.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

extern "C" const char* orvane_shell_version();

namespace {

// Exit code when the game never took over (boot stopped before `Launcher` was attached).
constexpr int kGameDidNotStart = 3;

struct Options {
    int frames = 600;
    int fps = 60;
    std::string package;
    std::string data;
    std::string apk;
    std::string platform = "linux";
    std::string input;
    std::string out;
    int every = 1;
    std::string audioOut;
};

// Writes the screen of every `every`-th frame as "frame-NNNNNN.png" in `folder`, counting frames from 1.
// Frames are drawn only where a graphics device exists: without one, the first frame to write says why.
class FrameWriter {
  public:
    FrameWriter(std::filesystem::path folder, int every) : folder_(std::move(folder)), every_(every) {}

    // False once writing failed; the game keeps running either way.
    bool AfterFrame(int frame) {
        if (failed_ || frame % every_ != 0) return !failed_;
        try {
            engine::RenderDevice& device = engine::RenderDevice::Current();
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06d.png", frame);
            engine::WritePng(folder_ / name, engine::PixelImage::ReadBack(device, device.ScreenTarget()));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "orvane-shell: cannot write frame %d to %s: %s\n", frame, folder_.c_str(),
                         error.what());
            failed_ = true;
        }
        return !failed_;
    }

  private:
    std::filesystem::path folder_;
    int every_;
    bool failed_ = false;
};

// Exit code when frames were asked for with --out and could not be written.
constexpr int kFramesNotWritten = 4;
// Exit code when the sound was asked for with --audio-out and could not be written.
constexpr int kAudioNotWritten = 5;

// Writes what the mixer recorded; false, having said why, when it cannot.
bool WriteAudio(engine::Engine& engine, const std::string& path) {
    try {
        engine::AudioMixer::Of(engine).WriteRecording(path);
        return true;
    } catch (const engine::Error& error) {
        std::fprintf(stderr, "orvane-shell: cannot write the sound to %s: %s\n", path.c_str(), error.what());
        return false;
    }
}

engine::LaunchSettings SettingsFor(const Options& options) {
    engine::LaunchSettings settings;
    settings.platform = *engine::ParsePlatform(options.platform);
    settings.fixedFrameRate = options.fps;
    settings.UsePackageFolder(std::filesystem::absolute(options.package).string());
    if (!options.apk.empty()) {
        // As on a phone: the packaged files are entries of the application package, not plain files.
        settings.packagedAssetsFolder =
            "jar:file://" + std::filesystem::absolute(options.apk).string() + "!/assets";
    }
    std::string data =
        std::filesystem::absolute(options.data.empty() ? options.package + "/../data" : options.data)
            .lexically_normal()
            .string();
    std::filesystem::create_directories(data);
    settings.dataFolder = data;
    settings.persistentDataFolder = data;
    return settings;
}

int Run(int argc, char** argv) {
    CLI::App app{"orvane-shell: boots a packaged game headless and runs its frames"};
    Options options;
    bool version = false;
    app.add_flag("--version", version, "Print the shell's version and exit");
    app.add_option("--frames", options.frames, "Frames to run before exiting")->check(CLI::NonNegativeNumber);
    app.add_option("--fps", options.fps, "Fixed frame rate: each frame advances time by 1/fps seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--package", options.package, "Packaged folder: resources/ and streaming/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", options.data, "Persistent data folder (default: data/ beside the package)");
    app.add_option("--apk", options.apk,
                   "Application package (zip) whose assets/ entries are the packaged files")
        ->check(CLI::ExistingFile);
    app.add_option("--platform", options.platform,
                   "android, ios, linux, windows, windows-authoring or mac-authoring")
        ->check([](const std::string& name) {
            return engine::ParsePlatform(name) ? std::string() : "unknown platform '" + name + "'";
        });
    app.add_option("--input", options.input,
                   "Touch script: lines of \"<seconds> <down|move|up> <finger> <x> <y>\", fed to the UI as "
                   "they fall due")
        ->check(CLI::ExistingFile);
    app.add_option("--out", options.out, "Folder to write the screen of chosen frames to, as PNG");
    app.add_option("--every", options.every, "With --out: write every N-th frame (default: every frame)")
        ->check(CLI::PositiveNumber);
    app.add_option(
        "--audio-out", options.audioOut,
        "WAV file to write the game's sound to (48 kHz stereo, 16-bit); without it the run is silent");
    CLI11_PARSE(app, argc, argv);

    if (version || options.package.empty()) {
        std::printf("orvane-shell %s\n", orvane_shell_version());
        return 0;
    }

    engine::Engine engine(SettingsFor(options));
    if (!options.input.empty()) {
        try {
            engine::Input::Of(engine).QueueScriptFile(options.input);
        } catch (const engine::Error& e) {
            std::fprintf(stderr, "orvane-shell: %s\n", e.what());
            return 2;
        }
    }
    engine.LoadScene("boot", [&] {
        engine::SceneObject::Create("Main")->AddComponent<orvane::Main>();
        if (!options.input.empty()) {
            // The touches reach the screens through an event system that outlives the boot scene.
            engine::SceneObject* events = engine::SceneObject::Create("EventSystem");
            events->AddComponent<engine::EventSystem>();
            events->KeepAcrossSceneLoads();
        }
    });
    if (!options.audioOut.empty()) engine::AudioMixer::Of(engine).StartRecording();
    const auto finish = [&](int code) {
        if (!options.audioOut.empty() && !WriteAudio(engine, options.audioOut) && code == 0)
            return kAudioNotWritten;
        return code;
    };
    if (options.out.empty()) {
        engine.RunFrames(options.frames);
        return finish(orvane::Main::handedOver() ? 0 : kGameDidNotStart);
    }
    std::filesystem::create_directories(options.out);
    FrameWriter writer(options.out, options.every);
    bool written = true;
    for (int frame = 1; frame <= options.frames && engine.RunFrames(1) == 1; ++frame) {
        written = writer.AfterFrame(frame) && written;
    }
    if (!orvane::Main::handedOver()) return finish(kGameDidNotStart);
    return finish(written ? 0 : kFramesNotWritten);
}

}  // namespace

int main(int argc, char** argv) {
    // A data folder that cannot be made, or an engine that cannot start, is the user's to fix: say so and
    // exit, rather than abort with a core dump.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane-shell: %s\n", e.what());
        return 2;
    }
}
