/*
 * Checks how VisxList sorts paths by its lists of names and extensions, by fixed rules for file
 * system entries, and how it is filled from a packaged asset. The matching tests fill a list by
 * hand; the last one writes the asset as JSON and loads it through the engine.
 */
#include "boot/visx_list.h"

#include <gtest/gtest.h>

#include "engine/resources/package.h"
#include "tests/boot/boot_engine.h"

namespace orvane {
namespace {

// An entry matches when it equals either the file name or its extension with the dot, in exact
// case. So ".dll" takes "x.dll" but not "x.dll.bytes", whose extension is ".bytes".
TEST(VisxList, NameOrExtensionTests) {
    VisxList list;
    list.PCAssets = {".dll", "tool.exe"};
    list.ExcludeVisxs = {".lua", "boot.bytes"};
    list.ExcludeVisx7ZFiles = {"x.bin"};

    EXPECT_TRUE(list.IsPCAssets("a/b/x.dll"));
    EXPECT_FALSE(list.IsPCAssets("a/b/x.dll.bytes"));
    EXPECT_TRUE(list.IsPCAssets("bin/tool.exe"));
    EXPECT_FALSE(list.IsPCAssets("bin/Tool.exe"));
    EXPECT_FALSE(list.IsPCAssets("dll"));
    // ExcludeVisx also consults PCAssets, the list that holds "tool.exe".
    EXPECT_TRUE(list.ExcludeVisx("deep/folder/tool.exe"));

    EXPECT_TRUE(list.GotoFirstZip("scripts/main.lua"));
    EXPECT_TRUE(list.GotoFirstZip("boot.bytes"));
    EXPECT_FALSE(list.GotoFirstZip("data/other.bytes"));

    EXPECT_TRUE(list.Exclude7Z("dir/x.bin"));
    EXPECT_FALSE(list.Exclude7Z("dir/X.bin"));
    EXPECT_FALSE(list.Exclude7Z("dir/y.bin"));  // extensions are not considered
}

// After the last slash nothing is left, so both name and extension are empty and "dir" is not
// matched.
TEST(VisxList, PathEndingInASlashMatchesOnlyAnEmptyEntry) {
    VisxList list;
    list.PCAssets = {".dll"};
    list.ExcludeVisx7ZFiles = {"dir"};
    EXPECT_FALSE(list.IsPCAssets("a/dir/"));
    EXPECT_FALSE(list.Exclude7Z("a/dir/"));
    list.PCAssets.push_back("");
    list.ExcludeVisx7ZFiles.push_back("");
    EXPECT_TRUE(list.IsPCAssets("a/dir/"));
    EXPECT_TRUE(list.Exclude7Z("a/dir/"));
}

TEST(VisxList, FixedDesktopRulesOnFileSystemEntries) {
    VisxList list;
    list.PCAssets = {".psd"};
    struct Case {
        const char* path;
        bool desktopOnly;
    };
    // The last path guards against loose matching: "metadata" contains "meta" but is no ".meta"
    // file.
    const Case cases[] = {
        {"/game/readme.meta", true},
        {"/game/.svn/entries", true},
        {"/game/.github/workflow.yml", true},
        {"/game/a/.gitignore", true},
        {"/game/.clientbuild/x", true},
        {"/game/a/b.pc_assets", true},
        {"/game/a/b.pcsd", true},
        {"/game/art/icon.psd", true},
        {"/game/art/icon.png", false},
        {"/game/metadata/icon.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.IsPCAssets(std::filesystem::directory_entry(c.path)), c.desktopOnly) << c.path;
    }
    // The string form applies the lists only, never the fixed rules.
    EXPECT_FALSE(list.IsPCAssets(std::string_view("/game/readme.meta")));
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(VisxListAsset, IsReadFromAPackagedSettingsAsset) {
    testing::TempTree package;
    package.Write("resources/visx/list.asset.json", R"({
        "type": "VisxList",
        "fields": {
            "VisxTotalSize": 5000000000,
            "Files": [{"File": "ui/atlas.bundle", "Offset": 18446744073709551615, "Size": 42, "SizeLabel": "42 B"}],
            "PCAssets": [".dll"],
            "ExcludeVisx7ZFiles": ["x.bin"]
        }
    })");
    // The engine is started on a finished package, and "visx/list" resolves to the file under
    // "resources" with ".asset.json" added.
    testing::BootEngine boot(package.root());
    std::shared_ptr<VisxList> list = engine::Package::Load<VisxList>("visx/list");
    ASSERT_TRUE(list);
    // Too large for 32 bits, so a narrower field would fail here.
    EXPECT_EQ(list->VisxTotalSize, 5000000000);
    ASSERT_EQ(list->Files.size(), 1u);
    EXPECT_EQ(list->Files[0].File, "ui/atlas.bundle");
    // The largest 64-bit value would not survive a detour through a double.
    EXPECT_EQ(list->Files[0].Offset, UINT64_MAX);
    EXPECT_EQ(list->Files[0].Size, 42);
    EXPECT_EQ(list->Files[0].SizeLabel, "42 B");
    // A field the asset leaves out stays empty.
    EXPECT_TRUE(list->FirstZipFiles.empty());
    EXPECT_TRUE(list->IsPCAssets("a/b/x.dll"));
    EXPECT_TRUE(list->Exclude7Z("dir/x.bin"));
}

}  // namespace
}  // namespace orvane
