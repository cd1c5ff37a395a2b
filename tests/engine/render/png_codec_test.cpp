#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/errors.h"
#include "engine/render/png_codec.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

PixelImage TwoByOne() {
    PixelImage image;
    image.width = 2;
    image.height = 1;
    image.channels = 4;
    image.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    return image;
}

// Frames are written into folders a user names on the command line; a link planted beside the file must
// not turn the write into an overwrite of whatever it points to.
TEST(PngWriteTest, ALinkPlantedBesideTheFileIsNeitherFollowedNorReplaced) {
    orvane::testing::TempFolder temp;
    std::string victim = temp.Write("victim.txt", std::string("keep me"));
    std::filesystem::create_directories(temp.path() / "out");
    std::filesystem::create_symlink(victim, temp.path() / "out/frame.png.partial");

    WritePng(temp.path() / "out/frame.png", TwoByOne());

    EXPECT_EQ(orvane::testing::TempFolder::Read(victim),
              (std::vector<uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    PixelImage back = DecodePng(orvane::testing::TempFolder::Read(temp / "out/frame.png"));
    EXPECT_EQ(back.pixels, TwoByOne().pixels);
}

TEST(PngWriteTest, AFolderThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    orvane::testing::TempFolder temp;
    EXPECT_THROW(WritePng(temp.path() / "missing/frame.png", TwoByOne()), IOError);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "missing"));
}

}  // namespace
}  // namespace engine::testing
