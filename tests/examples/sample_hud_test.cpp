// The sample's HUD as `make run` drives it: its touch script taps the news link and the look toggles, and the
// frames it leaves are the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/png_codec.h"
#include "engine/resources/file_bytes.h"
#include "tests/support/command.h"
#include "tests/support/temp_folder.h"

namespace {

using orvane::testing::CommandResult;
using Pixel = std::array<int, 3>;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kScale = kWidth / 1280.0f;  // the HUD and its script are laid out for 1280 × 720

// The sample's touch script with every place scaled to the small screen the test runs on.
std::string ScaledScript() {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/examples/sample_game/touches.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string seconds, phase;
        int finger = 0;
        float x = 0, y = 0;
        if (line.empty() || line[0] == '#' || !(fields >> seconds >> phase >> finger >> x >> y)) continue;
        out << seconds << ' ' << phase << ' ' << finger << ' ' << x * kScale << ' ' << y * kScale << '\n';
    }
    return out.str();
}

engine::PixelImage Frame(const std::filesystem::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return engine::DecodePng(engine::ReadFileBytes((folder / name).string())).WithChannels(4);
}

// The pixel at a place of the 1280 × 720 layout, counted from the lower-left corner.
Pixel At(const engine::PixelImage& image, float designX, float designY) {
    const int x = static_cast<int>(designX * kScale);
    const int y = static_cast<int>(designY * kScale);
    const std::uint8_t* p = image.row(image.height - 1 - y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

bool IsCheckOrange(Pixel p) {
    return p[0] > 200 && p[1] > 140 && p[1] < 220 && p[2] < 90;
}

// Pixels of the battle in the middle of the screen, clear of every panel, whose channels differ markedly.
int Coloured(const engine::PixelImage& image) {
    int coloured = 0;
    for (float y = 200; y < 520; y += 4) {
        for (float x = 420; x < 860; x += 4) {
            const Pixel p = At(image, x, y);
            coloured += std::max({std::abs(p[0] - p[1]), std::abs(p[1] - p[2]), std::abs(p[0] - p[2])}) > 24;
        }
    }
    return coloured;
}

class SampleHudTest : public ::testing::Test {
  protected:
    // The script's times are seconds, so a run at 10 frames a second reaches them in a sixth of the frames.
    CommandResult Run(const std::string& name, int frames, const std::string& framesAt) {
        const std::string script = data_.Write("touches.txt", ScaledScript());
        return orvane::testing::RunCommand(
            std::string(ORVANE_SHELL) + " --package '" + SAMPLE_GAME +
            "/package' --platform android --fps 10 --data '" + (data_ / (name + "-data")) + "' --frames " +
            std::to_string(frames) + " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
            " --input '" + script + "' --out '" + (data_ / name) + "' --frames-at " + framesAt);
    }
    std::filesystem::path Out(const std::string& name) const { return data_ / name; }

    orvane::testing::TempFolder data_;
};

TEST_F(SampleHudTest, TheTouchScriptOpensTheNewsAndSwitchesTheLookTheSameWayEveryRun) {
    const CommandResult first = Run("first", 25, "10,25");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(first.Printed("Launcher: open news 7")) << first.output;
    EXPECT_TRUE(first.Printed("Launcher: look grayscale")) << first.output;

    // The toggle that is on shows its orange check: the full look's until the tap, then grayscale's.
    const float checkX = 1280 - 16 - 220 + 10 + 22;
    const float cinematicY = 720 - 16 - 34 - 19, grayscaleY = cinematicY - 2 * 44;
    const engine::PixelImage before = Frame(Out("first"), 10);
    const engine::PixelImage after = Frame(Out("first"), 25);
    EXPECT_TRUE(IsCheckOrange(At(before, checkX, cinematicY)));
    EXPECT_FALSE(IsCheckOrange(At(before, checkX, grayscaleY)));
    EXPECT_FALSE(IsCheckOrange(At(after, checkX, cinematicY)));
    EXPECT_TRUE(IsCheckOrange(At(after, checkX, grayscaleY)));
    // And the camera's picture lost its colours, while the HUD drawn over it kept its own.
    EXPECT_GT(Coloured(before), 50);
    EXPECT_EQ(Coloured(after), 0);

    // Nothing of what is drawn hangs on a thread's timing or the clock: a second run leaves the same pixels.
    const CommandResult second = Run("second", 25, "10,25");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    for (int frame : {10, 25})
        EXPECT_EQ(Frame(Out("first"), frame).pixels, Frame(Out("second"), frame).pixels) << "frame " << frame;
}

}  // namespace
