#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boot/console_view.h"
#include "boot/launcher_screen.h"
#include "boot/log.h"
#include "boot/main.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/render/device.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "tests/boot/boot_engine.h"

namespace orvane {
namespace {

// The screens boot puts up, booted for real from a copy of the shell's package and read back from the screen.
class BootScreens : public ::testing::Test {
  protected:
    void Start(const std::string& config, int width, int height) {
        std::filesystem::copy(ORVANE_SOURCE_DIR "/package", package.path("package"),
                              std::filesystem::copy_options::recursive);
        package.Write("package/resources/txt/config.json", config);
        boot = std::make_unique<testing::BootEngine>(package.path("package"), "1.0.0",
                                                     engine::Platform::LinuxPlayer, width, height);
        boot->engine().LoadScene("boot", [] { engine::SceneObject::Create("Main")->AddComponent<Main>(); });
    }
    // The frame just drawn, rows from the top; also left in the build folder to look at.
    engine::PixelImage Frame(const std::string& name) {
        engine::RenderDevice& device = engine::RenderDevice::Current();
        engine::PixelImage frame = engine::PixelImage::ReadBack(device, device.ScreenTarget());
        const std::filesystem::path folder = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
        std::filesystem::create_directories(folder);
        engine::WritePng(folder / (name + ".png"), frame);
        return frame;
    }
    // How many pixels of the band between the fractions `top` and `bottom` of the height (from the top),
    // and between `left` and `right` of the width, pass `test`.
    static int Count(const engine::PixelImage& frame, float top, float bottom, float left, float right,
                     const std::function<bool(const uint8_t*)>& test) {
        int count = 0;
        for (int y = static_cast<int>(top * frame.height); y < static_cast<int>(bottom * frame.height); ++y)
            for (int x = static_cast<int>(left * frame.width); x < static_cast<int>(right * frame.width); ++x)
                count += test(frame.row(y) + x * 4) ? 1 : 0;
        return count;
    }
    static bool Light(const uint8_t* p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; }
    static bool Gold(const uint8_t* p) { return p[0] > 150 && p[1] > 110 && p[2] < 140; }
    static bool Green(const uint8_t* p) { return p[1] > 150 && p[0] < 150 && p[2] < 150; }
    std::string Status() const { return LauncherScreen::Status(engine::SceneObject::Find("main")); }

    testing::TempTree package;
    std::unique_ptr<testing::BootEngine> boot;
    engine::LogCapture capture;
};

// Portrait and landscape: the background fills the screen, the name sits in the upper half and the status
// line near the bottom. The screen is up, "starting", from the scene's creation; boot runs in the first
// frame, and when loading gives up (this package carries no launcher bundle) the failure line stays up, the
// details left to the log.
TEST_F(BootScreens, TheLauncherScreenShowsWhatBootDoesAndStaysUpWhenLoadingFails) {
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{180, 320}, Size{320, 180}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Start(R"({"debug": false})", size.width, size.height);
        EXPECT_EQ(Status(), LauncherScreen::kStarting);

        boot->engine().RunFrames(3);
        EXPECT_FALSE(Main::handedOver());
        EXPECT_EQ(Status(), LauncherScreen::kFailed);
        ASSERT_FALSE(capture.texts(engine::LogLevel::Error).empty());
        for (const std::string& error : capture.texts(engine::LogLevel::Error))
            EXPECT_NE(error, LauncherScreen::kFailed)
                << "the screen's line is for players, the log has details";
        const engine::PixelImage frame =
            Frame("launcher_" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_failed");
        const uint8_t* corner = frame.row(0);
        EXPECT_NEAR(corner[0], 20, 4);
        EXPECT_NEAR(corner[1], 28, 4);
        EXPECT_NEAR(corner[2], 51, 4);
        EXPECT_GT(Count(frame, 0.25f, 0.45f, 0, 1, Gold), 20) << "the name";
        EXPECT_EQ(Count(frame, 0, 0.25f, 0, 1, Gold) + Count(frame, 0.45f, 1, 0, 1, Gold), 0);
        EXPECT_GT(Count(frame, 0.82f, 0.94f, 0, 1, Light), 40) << "the status line";
        EXPECT_EQ(Count(frame, 0, 0.82f, 0, 1, Light), 0) << "nothing but the status line is light";

        // The line follows what boot says.
        LauncherScreen::SetStatus(engine::SceneObject::Find("main"), "");
        boot->engine().RunFrame();
        EXPECT_EQ(Count(Frame("launcher_blank_status"), 0.82f, 0.94f, 0, 1, Light), 0);
        boot.reset();
        std::filesystem::remove_all(package.path("package"));
    }
}

// The rate sits at the top-left corner of a debug build's screen and is absent from a release build's.
TEST_F(BootScreens, TheFrameRateIsShownOnlyInDebugBuilds) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        Start(debug ? R"({"debug": true})" : R"({"debug": false})", 320, 180);
        boot->engine().RunFrames(40);
        const engine::PixelImage frame = Frame(debug ? "fps_debug" : "fps_release");
        const int green = Count(frame, 0, 0.3f, 0, 0.4f, Green);
        if (debug) {
            EXPECT_GT(green, 10);
        } else {
            EXPECT_EQ(green, 0);
        }
        EXPECT_EQ(Count(frame, 0.3f, 1, 0, 1, Green), 0) << "nowhere but the corner";
        boot.reset();
        std::filesystem::remove_all(package.path("package"));
    }
}

// The console of a debug build: the latest lines in the lower part of the screen, errors in red; hidden by
// EnableLog(false), and the same instance back, with what was logged meanwhile, when it is enabled again.
TEST_F(BootScreens, TheConsoleShowsTheLatestLinesAndHidesWithTheLogSwitch) {
    Start(R"({"debug": true})", 320, 180);
    boot->engine().RunFrames(2);
    const engine::Handle<engine::SceneObject> console = LOG::Console();
    ASSERT_TRUE(console);
    engine::Log::Error("a red line");
    LOG::Debug("中文的日志行，很长很长，" + std::string(600, 'x'));
    boot->engine().RunFrames(2);
    const engine::PixelImage shown = Frame("console_shown");
    const auto red = [](const uint8_t* p) { return p[0] > 180 && p[1] < 130 && p[2] < 130; };
    EXPECT_GT(Count(shown, 0.6f, 1, 0, 1, red), 10) << "errors in red, in the lower part";
    EXPECT_EQ(Count(shown, 0, 0.6f, 0, 1, red), 0);

    LOG::EnableLog(false);
    boot->engine().RunFrame();
    EXPECT_EQ(Count(Frame("console_hidden"), 0, 1, 0, 1, red), 0);
    engine::Log::Error("logged while hidden");

    LOG::EnableLog(true);
    EXPECT_EQ(LOG::Console().get(), console.get()) << "one instance, reused";
    boot->engine().RunFrame();
    EXPECT_GT(Count(Frame("console_again"), 0.6f, 1, 0, 1, red), 10);
}

TEST(ConsoleLine, ColoursCutsAndKeepsTagsAsText) {
    struct Case {
        engine::LogLevel level;
        std::string text;
        std::string line;
    };
    std::string chinese;
    for (int i = 0; i < 150; ++i)
        chinese += "日";  // 450 bytes: cut after 133 whole characters
    const Case cases[] = {
        {engine::LogLevel::Info, "ready", "<color=#e6e6e6>ready</color>"},
        {engine::LogLevel::Warning, "slow", "<color=#ffd24d>slow</color>"},
        {engine::LogLevel::Exception, "boom", "<color=#ff6666>boom</color>"},
        {engine::LogLevel::Info, "<b>x", "<color=#e6e6e6><\u200Bb>x</color>"},
        {engine::LogLevel::Info, chinese, "<color=#e6e6e6>" + chinese.substr(0, 399) + "…</color>"},
    };
    for (const Case& c : cases) {
        engine::LogEntry entry;
        entry.level = c.level;
        entry.text = c.text;
        EXPECT_EQ(ConsoleView::Line(entry), c.line) << c.text.substr(0, 20);
    }
}

}  // namespace
}  // namespace orvane
