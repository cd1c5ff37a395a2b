// The sample's world as the shell shows it: the zone placed from its packaged records, the weather taking it
// from day to night, every effect of the packaged profile drawing, and the same pictures on every run.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/render/png_codec.h"
#include "engine/resources/file_bytes.h"
#include "tests/support/command.h"
#include "tests/support/temp_folder.h"

namespace {

using orvane::testing::CommandResult;

CommandResult Shell(const std::string& arguments) {
    return orvane::testing::RunCommand(std::string(ORVANE_SHELL) + " " + arguments);
}

std::string Common(const std::string& data) {
    return "--package '" + std::string(SAMPLE_GAME) + "/package' --platform android --data '" + data + "' ";
}

engine::PixelImage Frame(const std::string& path) {
    return engine::DecodePng(engine::ReadFileBytes(path)).WithChannels(4);
}

// What the middle band of the screen shows, below the HUD's top line: the arena's far half, the lake and the
// buildings around it.
struct Band {
    double red = 0, green = 0, blue = 0;  // mean channels, 0..255
    int roofs = 0;  // red pixels left of the arena, where only the houses' roofs are red
};

Band Measure(const engine::PixelImage& image) {
    Band band;
    int count = 0;
    for (int y = image.height / 4; y < image.height * 58 / 100; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * 4;
            band.red += p[0];
            band.green += p[1];
            band.blue += p[2];
            // Left of the arena: the houses' roofs, clear of the red team, its flag and the HUD's panels.
            const bool beside = x < image.width * 16 / 100;
            if (beside && p[0] > p[1] + 50 && p[0] > p[2] + 50) ++band.roofs;
            ++count;
        }
    }
    band.red /= count;
    band.green /= count;
    band.blue /= count;
    return band;
}

// Bright blue pixels of the lake, above the middle of the arena: the sky the water mirrors. The water's own
// colour alone is far darker.
int MirroredSky(const engine::PixelImage& image) {
    int count = 0;
    for (int y = image.height * 14 / 100; y < image.height * 22 / 100; ++y) {
        for (int x = image.width * 35 / 100; x < image.width * 63 / 100; ++x) {
            const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * 4;
            if (p[2] > 150 && p[2] > p[0] + 60) ++count;
        }
    }
    return count;
}

TEST(SampleWorldTest, TheZoneTurnsFromDayToNightUnderEveryEffect) {
    orvane::testing::TempFolder data;
    // The packaged weather rests 2.5 s on the day and blends 1.2 s: at 30 frames a second frame 5 is day,
    // frame 120 (4 s) night.
    CommandResult run = Shell(Common(data / "d") + "--fps 30 --frames 120 --size 320x180 --stats --out '" +
                              (data / "frames") + "' --frames-at 5,120");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Printed("Launcher: zone of 17 buildings, ")) << run.output;
    EXPECT_TRUE(run.Printed(" props and 11 decorations")) << run.output;
    EXPECT_TRUE(run.Printed("Launcher: night falls")) << run.output;
    for (const char* effect : {"Bloom", "Blur", "Motion", "DOF", "FXAA", "effect ColorGrading"}) {
        EXPECT_TRUE(std::regex_search(run.output, std::regex(std::string("\\n *") + effect + " +119 ")))
            << effect << "\n"
            << run.output;
    }

    const engine::PixelImage dayFrame = Frame(data / "frames/frame-000005.png");
    const engine::PixelImage nightFrame = Frame(data / "frames/frame-000120.png");
    const Band day = Measure(dayFrame);
    const Band night = Measure(nightFrame);
    // By day the sunlit zone is bright and the red roofs stand out; by night it is dark, moonlit blue, and
    // the grade leaves no red.
    EXPECT_GT(day.red + day.green + day.blue, 2 * (night.red + night.green + night.blue));
    EXPECT_GT(day.roofs, 40);
    EXPECT_LT(night.roofs, day.roofs / 10);
    EXPECT_GT(night.blue, night.red + 15);
    EXPECT_GT(day.green, day.blue);  // grass and sand, not the night's blue
    // The lake mirrors the day's sky, and the night's dark one.
    EXPECT_GT(MirroredSky(dayFrame), 30);
    EXPECT_EQ(MirroredSky(nightFrame), 0);
}

TEST(SampleWorldTest, TwoRunsDrawTheSameFrames) {
    orvane::testing::TempFolder data;
    for (const char* name : {"a", "b"}) {
        CommandResult run = Shell(Common(data / name) + "--frames 12 --size 160x90 --out '" + (data / name) +
                                  "/frames' --frames-at 12");
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const engine::PixelImage a = Frame(data / "a/frames/frame-000012.png");
    const engine::PixelImage b = Frame(data / "b/frames/frame-000012.png");
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_TRUE(a.pixels == b.pixels);
}

}  // namespace
