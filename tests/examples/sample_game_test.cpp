// The sample game as `make run` boots it: the same checksum on every run, from a package folder or from the
// packaged files inside an application package.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "engine/audio/wav_codec.h"
#include "engine/render/png_codec.h"
#include "engine/resources/file_bytes.h"
#include "engine/ui/font.h"
#include "tests/support/command.h"
#include "tests/support/temp_folder.h"

namespace {

using orvane::testing::CommandResult;

// Starts the shell program as a separate process with different flags and judges it by its exit
// code, its printed log and the files it leaves. The tests build a command line, usually around a
// temporary data folder, pass it through this helper, and then read the checksum from the log or
// decode the pictures and sound. Runs meant to match are compared by that checksum, which stands
// in for the state of the simulation. Paths are wrapped in single quotes by the callers, since the
// arguments are joined on as they are.
CommandResult Shell(const std::string& arguments) {
    return orvane::testing::RunCommand(std::string(ORVANE_SHELL) + " " + arguments);
}

// Gives an empty string when the log has no checksum line. Two runs that both lack it would
// compare equal, so the tests also check that one side is not empty.
std::string Checksum(const std::string& log) {
    std::smatch match;
    return std::regex_search(log, match, std::regex("sample checksum: ([0-9a-f]{16})")) ? match[1].str() : "";
}

// The names of the files in `folder`, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order, and the tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SampleGameTest, BootsHeadlessAndGivesTheSameChecksumEveryRun) {
    orvane::testing::TempFolder data;
    const std::string package = std::string(SAMPLE_GAME) + "/package";
    // The pictures do not matter here: a small screen keeps the three runs short.
    const std::string common =
        "--package '" + package + "' --frames 120 --size 160x90 --platform android --data ";

    CommandResult first = Shell(common + "'" + (data / "a") + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("LoadMetadataForAOTAssembly:sample_units.bytes. ret:Success"),
              std::string::npos);
    std::string checksum = Checksum(first.output);
    // Without this, the comparisons below could pass on two missing checksums.
    ASSERT_FALSE(checksum.empty()) << first.output;
    // The count is of the frames that ran; the battle steps from the second, once the boot has loaded it.
    EXPECT_TRUE(first.Printed("after 120 frames (119 battle steps, ")) << first.output;

    CommandResult again = Shell(common + "'" + (data / "a") + "'");  // a second start over the same data
    EXPECT_EQ(Checksum(again.output), checksum);
    // Uses a data folder of its own, so nothing the first two runs left behind can help this one.
    CommandResult phone =
        Shell(common + "'" + (data / "b") + "' --apk '" + std::string(SAMPLE_GAME) + "/sample.apk'");
    EXPECT_EQ(phone.exitCode, 0) << phone.output;
    EXPECT_EQ(Checksum(phone.output), checksum);

    CommandResult help = Shell("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--frames", "--fps", "--package", "--data", "--platform", "--apk"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
}

TEST(SampleGameTest, ThePackageCarriesTheFontsItsTextIsDrawnWith) {
    const std::string resources = std::string(SAMPLE_GAME) + "/package/resources";
    EXPECT_EQ(engine::Font::DefaultFontFiles(resources),
              (std::vector<std::string>{resources + "/fonts/DejaVuSans.ttf",
                                        resources + "/fonts/NotoSansCJK-Regular.ttc#2"}));
    // Without them, the build machine's copies.
    const std::vector<std::string> fallback = engine::Font::DefaultFontFiles("/no/such/package");
    // A package folder that does not exist must not appear in the answer, and the file named
    // instead must really be there.
    EXPECT_EQ(fallback[0].find("/no/such/package"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(fallback[0])) << fallback[0];
}

TEST(SampleGameTest, WritesTheScreenOfEveryNthFrameAsPng) {
    orvane::testing::TempFolder data;
    const std::string package = std::string(SAMPLE_GAME) + "/package";
    const std::filesystem::path out = data / "frames";
    // Frames are counted from 1 and written at multiples of 3, so a run of 7 leaves frames 3 and 6
    // and nothing for the seventh.
    CommandResult run = Shell("--package '" + package + "' --frames 7 --every 3 --data '" + (data / "d") +
                              "' --out '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> written = FileNames(out);
    EXPECT_EQ(written, (std::vector<std::string>{"frame-000003.png", "frame-000006.png"}));
    engine::PixelImage frame = engine::DecodePng(engine::ReadFileBytes((out / "frame-000003.png").string()));
    EXPECT_GT(frame.width, 0);
    EXPECT_GT(frame.height, 0);

    // No frame is a multiple of zero, so the run must end with an error code.
    CommandResult zero = Shell("--package '" + package + "' --every 0 --out '" + out.string() + "'");
    EXPECT_NE(zero.exitCode, 0);
}

TEST(SampleGameTest, WritesShotsSpreadOverTheRunAndAContactSheetOfThem) {
    orvane::testing::TempFolder data;
    const std::string common = "--package '" + std::string(SAMPLE_GAME) +
                               "/package' --frames 12 --platform android --size 96x54 --data ";
    const std::filesystem::path out = data / "frames";
    const std::filesystem::path sheet = out / "contact-sheet.png";
    // Three shots over 12 frames fall every 12 / 3 = 4 frames, at 4, 8 and 12, so the last shot is
    // the run's last frame. The sheet goes into the same folder and therefore appears in the
    // listing.
    CommandResult run = Shell(common + "'" + (data / "a") + "' --out '" + out.string() +
                              "' --shots 3 --contact-sheet '" + sheet.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> written = FileNames(out);
    EXPECT_EQ(written, (std::vector<std::string>{"contact-sheet.png", "frame-000004.png", "frame-000008.png",
                                                 "frame-000012.png"}));
    engine::PixelImage frame = engine::DecodePng(engine::ReadFileBytes((out / "frame-000012.png").string()));
    EXPECT_EQ(frame.width, 96);
    EXPECT_EQ(frame.height, 54);
    // Three thumbnails (no larger than the frames) in one row, with room for their numbers under them.
    engine::PixelImage contact = engine::DecodePng(engine::ReadFileBytes(sheet.string()));
    // An 8 pixel margin, then three thumbnails of 96 with 8 after each: 8 + 3 * 104 = 320.
    EXPECT_EQ(contact.width, 8 + 3 * (96 + 8));
    EXPECT_GT(contact.height, 54 + 16);
    EXPECT_LT(contact.height, 54 + 64);
    // The output ends by naming where the pictures are.
    EXPECT_TRUE(run.Printed("3 frames written to " + out.string())) << run.output;
    EXPECT_TRUE(run.Printed("contact sheet " + sheet.string())) << run.output;

    // Writing frames and timing stages leave the simulation as it is.
    CommandResult plain = Shell(common + "'" + (data / "b") + "' --stats");
    // Each stage needs a row with its name, a count of 12, one for each frame, and two figures
    // with three decimals.
    for (const char* stage : {"frame", "simulation", "rendering", "ui update", "ui draw"}) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(
            plain.output, match,
            std::regex(std::string("\\n *") + stage + " +12 +[0-9]+\\.[0-9]{3} +[0-9]+\\.[0-9]{3}\\n")))
            << stage << "\n"
            << plain.output;
    }
    EXPECT_EQ(plain.exitCode, 0) << plain.output;
    // Keeps the equality below from holding between two empty strings.
    EXPECT_FALSE(Checksum(run.output).empty()) << run.output;
    EXPECT_EQ(Checksum(plain.output), Checksum(run.output));

    // Picks frames by number instead of spreading them, so neither has to lie at an even interval.
    CommandResult listed =
        Shell(common + "'" + (data / "a") + "' --out '" + (data / "listed") + "' --frames-at 2,5");
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_TRUE(std::filesystem::exists(data / "listed/frame-000002.png"));
    EXPECT_TRUE(std::filesystem::exists(data / "listed/frame-000005.png"));
}

TEST(SampleGameTest, BadFrameChoicesAreRefusedBeforeTheGameStarts) {
    orvane::testing::TempFolder data;
    const std::string common =
        "--package '" + std::string(SAMPLE_GAME) + "/package' --frames 12 --data '" + (data / "d") + "' ";
    const std::string out = "--out '" + (data / "out") + "' ";
    // Each case pairs bad arguments with part of the message they must bring. 13 is one past the
    // run's last frame, and the doubled comma leaves an empty entry between 1 and 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {out + "--shots 0", "--shots must be at least 1"},
        {out + "--shots 13", "more frames than the run has (12)"},
        {out + "--frames-at 1,,3", "'' is not a frame number"},
        {out + "--frames-at 3x", "'3x' is not a frame number"},
        {out + "--frames-at 13", "outside the run's frames 1..12"},
        {out + "--size 0x10", "not '0x10'"},
        {out + "--size 64", "not '64'"},
        {"--shots 2", "need --out"},
    };
    for (const auto& [arguments, message] : cases) {
        CommandResult result = Shell(common + arguments);
        // Exit code 2 marks a refused command line, and the missing checksum shows that no battle
        // was played.
        EXPECT_EQ(result.exitCode, 2) << arguments << ": " << result.output;
        EXPECT_TRUE(result.Printed(message)) << arguments << ": " << result.output;
        EXPECT_FALSE(result.Printed("sample checksum")) << arguments;
    }
    // Two ways of choosing frames at once are refused as well; only failure is asked for here, not
    // a message.
    EXPECT_NE(Shell(common + out + "--every 2 --shots 2").exitCode, 0);
}

TEST(SampleGameTest, ARunThatEndsOnTheBootsFrameEndsCleanly) {
    orvane::testing::TempFolder data;
    // The battle steps from the second frame on, so a single frame ends the run before there is
    // any battle to report.
    CommandResult result = Shell("--package '" + std::string(SAMPLE_GAME) + "/package' --frames 1 --data '" +
                                 (data / "d") + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(result.Printed("sample checksum")) << "no battle step ran: " << result.output;
}

TEST(SampleGameTest, AFolderThatCannotBeMadeIsReportedNotACrash) {
    orvane::testing::TempFolder data;
    // A plain file stands where the data path needs a parent folder, so creating file/data is
    // bound to fail.
    data.Write("file", std::string("not a folder"));
    CommandResult result = Shell("--package '" + std::string(SAMPLE_GAME) + "/package' --frames 1 --data '" +
                                 (data / "file/data") + "'");
    // The message must carry the program's name and the path at fault, which a crash would not
    // print.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("orvane-shell: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("file/data"), std::string::npos) << result.output;
}

// Loudness of the left channel over [from, to) seconds.
float Level(const engine::PcmSound& sound, double from, double to) {
    // Seconds become frame numbers: 0.1 s at 48000 a second is frame 4800. The range must hold at
    // least one frame, because the sum is divided by its length, and must end within the sound,
    // because the samples are read without a bounds check.
    const auto first = static_cast<std::size_t>(from * sound.frequency);
    const auto last = static_cast<std::size_t>(to * sound.frequency);
    double sum = 0;
    for (std::size_t frame = first; frame < last; ++frame) {
        // Channels are interleaved, so frame times channels lands on the left sample of that
        // frame.
        const float sample = sound.samples[frame * static_cast<std::size_t>(sound.channels)];
        sum += static_cast<double>(sample) * sample;
    }
    // The root of the mean square, so swings above and below zero both add to the loudness.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}

TEST(SampleGameTest, WritesTheGamesSoundAsWavWhenAsked) {
    orvane::testing::TempFolder data;
    const std::string package = std::string(SAMPLE_GAME) + "/package";
    const std::string wav = data / "sound.wav";
    // 150 frames last 2.5 s, just enough to reach past the two second fade and fill the last range
    // measured below.
    CommandResult run = Shell("--package '" + package + "' --frames 150 --size 160x90 --data '" +
                              (data / "d") + "' --audio-out '" + wav + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::PcmSound sound = engine::DecodeWav(engine::ReadFileBytes(wav));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.frequency, 48000);
    // Each frame adds 48000 / 60 = 800 sound frames, 120000 in all, which is exactly where the
    // range ending at 2.5 s stops.
    EXPECT_EQ(sound.frameCount(), 150 * 800);  // 150 frames at 60 a second
    // The hum fades in over two seconds once the game has started.
    EXPECT_LT(Level(sound, 0.0, 0.1), 0.02f);
    EXPECT_GT(Level(sound, 2.1, 2.5), 0.1f);
    // The earlier range lies inside the fade, so the full hum must be more than twice as loud; a
    // hum that began at full strength would fail.
    EXPECT_GT(Level(sound, 2.1, 2.5), 2.0f * Level(sound, 0.6, 1.0));

    // The folders in this path do not exist. The failure has its own exit code, 5, apart from the
    // 2 given for a bad command line.
    CommandResult nowhere = Shell("--package '" + package + "' --frames 2 --data '" + (data / "d") +
                                  "' --audio-out '" + (data / "no/folder/sound.wav") + "'");
    EXPECT_EQ(nowhere.exitCode, 5) << nowhere.output;
    EXPECT_NE(nowhere.output.find("cannot write the sound"), std::string::npos) << nowhere.output;
}

}  // namespace
