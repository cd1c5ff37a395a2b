// orvane-shell: boots a packaged game headless, the way a player's phone does, and runs its frames.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "boot/main.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/frame_timings.h"
#include "engine/core/launch_settings.h"
#include "engine/core/platform.h"
#include "engine/core/scene_object.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "shell/contact_sheet.h"
#include "shell/frame_selection.h"

// Reads the command line, boots the game in an engine and turns the outcome into an exit code. Run
// checks the size and the choice of frames first, then builds the engine, loads the boot scene and
// runs the frames: in one call without an output folder, one at a time with it, so that
// FrameWriter can read the screen after each. A picture that fails does not stop the game but
// shows in the exit code. Whatever needs the engine is collected before it is destroyed, and the
// closing lines are printed after. Exceptions that escape Run end in main.
extern "C" const char* orvane_shell_version();

namespace {

// Exit code when the game never took over (boot stopped before `Launcher` was attached).
constexpr int kGameDidNotStart = 3;

// The command line's values with their defaults. An empty string or optional means "not given",
// which lets Run tell an explicit `--every 1` from no --every at all and refuse it without --out.
struct Options {
    int frames = 600;
    int fps = 60;
    std::string package;
    std::string data;
    std::string apk;
    std::string platform = "linux";
    std::string input;
    std::string out;
    std::optional<int> every;
    std::optional<int> shots;
    std::string framesAt;
    std::string contactSheet;
    std::string size;
    bool stats = false;
    std::string audioOut;
};

// Writes the screen of the chosen frames as "frame-NNNNNN.png" in `folder`, and keeps a thumbnail of each
// for the contact sheet. Frames are drawn only where a graphics device exists: without one, the first frame
// to write says why.
class FrameWriter {
  public:
    // Makes no folder itself: Run creates it before building the writer.
    FrameWriter(std::filesystem::path folder, orvane::shell::FrameSelection selection, bool sheet)
        : folder_(std::move(folder)), selection_(std::move(selection)), sheet_(sheet) {}

    // False once writing failed; the game keeps running either way.
    bool AfterFrame(int frame) {
        // After a failure each later call returns false here without touching the device, so the
        // user reads one message rather than one per frame.
        if (failed_ || !selection_.Contains(frame)) return !failed_;
        try {
            engine::RenderDevice& device = engine::RenderDevice::Current();
            // Six digits keep the names in frame order when sorted, up to frame 999999. Even a
            // ten-digit number needs only 20 characters and the terminator.
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06d.png", frame);
            const engine::PixelImage image = engine::PixelImage::ReadBack(device, device.ScreenTarget());
            engine::WritePng(folder_ / name, image);
            // Counted as soon as the PNG is written, so a thumbnail that fails afterwards does not
            // take the frame out of the total.
            ++written_;
            if (sheet_) contactSheet_.Add(frame, image);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "orvane-shell: cannot write frame %d to %s: %s\n", frame, folder_.c_str(),
                         error.what());
            failed_ = true;
        }
        return !failed_;
    }

    // After the run: says which chosen frames the run never reached (it quit early); false when some.
    bool CheckReached(int ran) const {
        // Empty whenever the frames were chosen by a step, so only --shots and --frames-at can
        // report missed frames.
        const std::set<int> missed = selection_.After(ran);
        if (missed.empty()) return true;
        std::string list;
        for (int frame : missed)
            list += (list.empty() ? "" : ", ") + std::to_string(frame);
        std::fprintf(stderr, "orvane-shell: the run ended after %d frames; frames %s were not written\n", ran,
                     list.c_str());
        return false;
    }

    // Fails too when no frame was added, because composing an empty sheet throws: `--every 100`
    // over 60 frames chooses none.
    bool WriteContactSheet(const std::filesystem::path& file) const {
        try {
            contactSheet_.Write(file);
            return true;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "orvane-shell: cannot write the contact sheet %s: %s\n", file.c_str(),
                         error.what());
            return false;
        }
    }

    int written() const { return written_; }

  private:
    std::filesystem::path folder_;
    orvane::shell::FrameSelection selection_;
    bool sheet_;
    orvane::shell::ContactSheet contactSheet_;
    int written_ = 0;
    bool failed_ = false;
};

// "WIDTHxHEIGHT" in pixels, each side 1..8192; an argument error naming the value otherwise.
std::pair<int, int> ParseSize(const std::string& text) {
    // Splits at the first 'x'. A second one, as in "1280x720x2", is left in the height part and
    // refused below.
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    bool valid = x != std::string::npos;
    if (valid) {
        const char* end = text.data() + text.size();
        auto w = std::from_chars(text.data(), text.data() + x, width);
        auto h = std::from_chars(text.data() + x + 1, end, height);
        // Each number must end exactly where its part ends, so blanks, units and empty sides fail;
        // a number too large for int is caught by its error code.
        valid = w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end &&
                width >= 1 && height >= 1 && width <= 8192 && height <= 8192;
    }
    if (!valid)
        throw engine::ArgumentError("--size takes WIDTHxHEIGHT in pixels, each 1..8192, not '" + text + "'",
                                    "size");
    return {width, height};
}

// Exit code when frames were asked for with --out and could not be written.
constexpr int kFramesNotWritten = 4;
// Exit code when the sound was asked for with --audio-out and could not be written.
constexpr int kAudioNotWritten = 5;

// Writes what the mixer recorded; false, having said why, when it cannot.
bool WriteAudio(engine::Engine& engine, const std::string& path) {
    // Handles engine errors only; any other exception goes up to main. The recording belongs to
    // the engine's mixer, so this must run while the engine exists.
    try {
        engine::AudioMixer::Of(engine).WriteRecording(path);
        return true;
    } catch (const engine::Error& error) {
        std::fprintf(stderr, "orvane-shell: cannot write the sound to %s: %s\n", path.c_str(), error.what());
        return false;
    }
}

// Turns the options into launch settings and, as a side effect, creates the data folder. Call it
// after the options have been checked, as a bad size throws here too.
engine::LaunchSettings SettingsFor(const Options& options) {
    engine::LaunchSettings settings;
    // The check on --platform has already refused names that do not parse, so the optional is read
    // without a test.
    settings.platform = *engine::ParsePlatform(options.platform);
    settings.fixedFrameRate = options.fps;
    if (!options.size.empty())
        std::tie(settings.screenWidth, settings.screenHeight) = ParseSize(options.size);
    settings.UsePackageFolder(std::filesystem::absolute(options.package).string());
    // Assigned after UsePackageFolder, so with --apk this value is the one that stands.
    if (!options.apk.empty()) {
        // As on a phone: the packaged files are entries of the application package, not plain files.
        settings.packagedAssetsFolder =
            "jar:file://" + std::filesystem::absolute(options.apk).string() + "!/assets";
    }
    // With no --data, the package "games/demo/package" gives "games/demo/data". The ".." is
    // resolved in the text alone, so for a linked package folder the data lies beside the link,
    // not its target.
    std::string data =
        std::filesystem::absolute(options.data.empty() ? options.package + "/../data" : options.data)
            .lexically_normal()
            .string();
    std::filesystem::create_directories(data);
    settings.dataFolder = data;
    settings.persistentDataFolder = data;
    return settings;
}

// Returns the process's exit code: 2 for a refused value or touch script, otherwise 0 or one of
// the constants above. Errors in the command line's form return the parser's own code.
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
    // Kept so that the next two options can exclude it. At most one of the three gets past
    // parsing, so the order in which they are tested below does not matter.
    CLI::Option* every =
        app.add_option("--every", options.every, "With --out: write every N-th frame (default: every frame)");
    CLI::Option* shots =
        app.add_option("--shots", options.shots, "With --out: write K frames spread evenly over the run")
            ->excludes(every);
    app.add_option("--frames-at", options.framesAt, "With --out: write the frames listed, e.g. 1,30,60")
        ->excludes(every)
        ->excludes(shots);
    app.add_option("--contact-sheet", options.contactSheet,
                   "With --out: also write the written frames side by side, numbered, as one PNG");
    app.add_flag("--stats", options.stats,
                 "At the end, print each stage's mean and max milliseconds per frame (simulation, rendering, "
                 "each camera image effect, UI update and draw); stages wait for the GPU at their edges");
    app.add_option("--size", options.size, "Screen size in pixels, WIDTHxHEIGHT (default: 1280x720)");
    app.add_option(
        "--audio-out", options.audioOut,
        "WAV file to write the game's sound to (48 kHz stereo, 16-bit); without it the run is silent");
    // The macro contains a return: on --help or a parse error it leaves Run at this point.
    CLI11_PARSE(app, argc, argv);

    // A missing package is not an error: it prints the version and exits with 0, just as --version
    // does.
    if (version || options.package.empty()) {
        std::printf("orvane-shell %s\n", orvane_shell_version());
        return 0;
    }

    // Every value is checked before the engine starts, so a typo costs no boot.
    std::optional<orvane::shell::FrameSelection> selection;
    try {
        // Called only for its exception; SettingsFor parses the text again for the values.
        if (!options.size.empty()) ParseSize(options.size);
        if (options.out.empty() &&
            (options.every || options.shots || !options.framesAt.empty() || !options.contactSheet.empty()))
            throw engine::ArgumentError("--every, --shots, --frames-at and --contact-sheet need --out",
                                        "out");
        if (options.shots) {
            selection = orvane::shell::FrameSelection::Spread(*options.shots, options.frames);
        } else if (!options.framesAt.empty()) {
            selection = orvane::shell::FrameSelection::Parse(options.framesAt, options.frames);
        } else {
            // Also reached without --out, where the selection is made but not used.
            selection = orvane::shell::FrameSelection::Every(options.every.value_or(1));
        }
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "orvane-shell: %s\n", e.what());
        return 2;
    }

    int status = 0;
    // Declared outside the engine's block, like the timings, because the closing lines need both
    // once the engine is gone.
    std::optional<FrameWriter> writer;
    std::string timings;
    {
        // The engine lives until the end of this block, so its timings and recorded sound must be
        // fetched inside it.
        engine::Engine engine(SettingsFor(options));
        if (!options.input.empty()) {
            try {
                // Queued before any frame runs, so touches due at the very start are not late.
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
        // Recording and timing are switched on before the first frame, so they cover each frame of
        // the run.
        if (!options.audioOut.empty()) engine::AudioMixer::Of(engine).StartRecording();
        if (options.stats) engine::FrameTimings::Of(engine).setEnabled(true);
        if (options.out.empty()) {
            engine.RunFrames(options.frames);
        } else {
            std::filesystem::create_directories(options.out);
            writer.emplace(options.out, std::move(*selection), !options.contactSheet.empty());
            bool written = true;
            int ran = 0;
            // Any result but 1 from RunFrames ends the loop, and `ran` counts only the frames that
            // ran. If the 41st does not run, `ran` stays at 40 and CheckReached lists the chosen
            // frames from 41 on. The writer counts from 1, hence `ran + 1`.
            for (; ran < options.frames && engine.RunFrames(1) == 1; ++ran)
                written = writer->AfterFrame(ran + 1) && written;
            // The call stands left of the `&&`, so missed frames are named even when writing had
            // already failed.
            written = writer->CheckReached(ran) && written;
            // Skipped after any failure, so a sheet with frames missing is not written.
            if (!options.contactSheet.empty() && written)
                written = writer->WriteContactSheet(options.contactSheet);
            if (!written) status = kFramesNotWritten;
        }
        if (options.stats) timings = engine::FrameTimings::Of(engine).Report();
        // Replaces a status set for unwritten frames: that the game never started matters more to
        // the caller.
        if (!orvane::Main::handedOver()) status = kGameDidNotStart;
        // WriteAudio stands before the status test, so the sound is written even after another
        // failure; its own failure sets the code only when nothing else has.
        if (!options.audioOut.empty() && !WriteAudio(engine, options.audioOut) && status == 0)
            status = kAudioNotWritten;
    }
    if (options.stats) std::printf("orvane-shell: frame times\n%s", timings.c_str());
    // Last, after the game's own farewell lines: where the pictures are.
    if (writer) {
        // Printed after a failure as well, with the number of frames that did get written.
        std::printf("orvane-shell: %d frames written to %s\n", writer->written(),
                    std::filesystem::absolute(options.out).lexically_normal().c_str());
        if (!options.contactSheet.empty() && status == 0)
            std::printf("orvane-shell: contact sheet %s\n",
                        std::filesystem::absolute(options.contactSheet).lexically_normal().c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A data folder that cannot be made, or an engine that cannot start, is the user's to fix: say so and
    // exit, rather than abort with a core dump.
    try {
        // When an exception leaves Run, its locals, the engine among them, are destroyed before
        // the message below is printed.
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane-shell: %s\n", e.what());
        return 2;
    }
}
