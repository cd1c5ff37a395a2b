// The include rule, checked on the real tree and shown to catch each kind of fault on a small fixture tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/layers/layer_check.h"
#include "tools/layers/layer_rules.h"

namespace {

using orvane::layers::CheckTree;
using orvane::layers::LayerReport;
using orvane::layers::LayerRuleError;
using orvane::layers::LayerRules;
using orvane::layers::LayerViolation;

const std::string kSourceDir = ORVANE_SOURCE_DIR;

LayerRules TreeRules() {
    return LayerRules::Load(kSourceDir + "/tools/layers/layers.txt");
}

std::string Describe(const std::vector<LayerViolation>& violations) {
    std::string text;
    for (const LayerViolation& violation : violations)
        text += violation.ToString() + "\n";
    return text;
}

TEST(LayerCheckTest, TheTreeKeepsTheRule) {
    LayerReport report = CheckTree(kSourceDir, TreeRules());

    EXPECT_TRUE(report.violations.empty()) << Describe(report.violations);
    // The check read the tree itself: its sources, its tests, and not the deliberately broken fixture.
    for (const char* file : {"engine/core/engine.h", "boot/main.cpp", "tests/tools/layer_check_test.cpp"})
        EXPECT_TRUE(std::count(report.files.begin(), report.files.end(), file)) << file;
    for (const std::string& file : report.files)
        EXPECT_EQ(file.find("layers_fixture"), std::string::npos) << file;
}

TEST(LayerCheckTest, TheFixtureTreeIsCaughtAtEachForbiddenInclude) {
    LayerReport report = CheckTree(kSourceDir + "/tests/tools/layers_fixture", TreeRules());

    struct Expected {
        const char* file;
        int line;
        const char* message;
    };
    const Expected expected[] = {
        {"boot/main.cpp", 1, "\"main.h\" is in no folder of the layer rule"},
        {"engine/base/text.h", 3, "engine/base may not include \"engine/core/object.h\" (engine/core)"},
        {"engine/core/object.cpp", 2,
         "\"engine/resources/internal/reader.h\" is private to engine/resources"},
        {"engine/core/object.cpp", 7, "<GLES3/gl3.h> is included only below engine/render/gles"},
        {"framework/map.h", 3, "framework may not include \"fpmath/fp.h\" (fpmath)"},
        {"gadgets/widget.cpp", 1, "\"gadgets/widget.cpp\" is in no folder of the layer rule"},
        {"shell/main.cpp", 2, "shell may not include \"tests/support/temp_folder.h\" (tests)"},
    };
    ASSERT_EQ(report.violations.size(), std::size(expected)) << Describe(report.violations);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const LayerViolation& violation = report.violations[i];
        EXPECT_EQ(violation.file, expected[i].file);
        EXPECT_EQ(violation.line, expected[i].line) << violation.ToString();
        EXPECT_NE(violation.message.find(expected[i].message), std::string::npos) << violation.ToString();
    }
    EXPECT_EQ(report.violations[1].ToString(),
              "engine/base/text.h:3: engine/base may not include \"engine/core/object.h\" (engine/core)");
}

TEST(LayerCheckTest, ReachIsTransitiveAndExclusionsHold) {
    LayerRules rules = LayerRules::Parse(
        "low ->\nmid -> low\nhigh -> mid\nall -> * !high\nside/a -> low\nside/b -> side/a\ntop -> side/*\n"
        "checks -> *\nprivate hidden checks\n");
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"high/x.cpp", "low/y.h", true},       // through mid
        {"low/x.cpp", "mid/y.h", false},       // never upwards
        {"all/x.cpp", "side/b/y.h", true},     // every folder...
        {"all/x.cpp", "high/y.h", false},      // ...but the one excluded
        {"top/x.cpp", "low/y.h", true},        // a folder group, and what its members reach
        {"side/b/x.cpp", "side/a/y.h", true},  // the longest folder is the file's own
        {"side/a/x.cpp", "side/b/y.h", false},
        {"mid/x.cpp", "low/hidden/y.h", false},  // private even to a folder that may include low
        {"low/x.cpp", "low/hidden/y.h", true},
        {"checks/low/x_test.cpp", "low/hidden/y.h", true},
        {"checks/mid/x_test.cpp", "low/hidden/y.h", false},
        {"mid/x.cpp", "low/deeper/hidden/y.h", true},  // only the folder's own private subfolder is private
    };
    for (const Case& c : cases)
        EXPECT_EQ(!rules.CheckQuoted(c.file, c.target), c.allowed) << c.file << " -> " << c.target;
}

TEST(LayerCheckTest, RuleMistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a ->\nb -> a\na -> b\n", "layer rule:3: \"a\" has a rule already"},
        {"a -> b\nb -> a\n", "layer rule:1: the rule goes round in a circle: a -> b -> a"},
        {"a ->\nb -> c\n", "layer rule:2: \"c\" is no folder of the rule"},
        {"a ->\nb -> !c\n", "layer rule:2: \"c\" is no folder of the rule"},
        {"a ->\nb -> x/*\n", "layer rule:2: no folder of the rule lies below \"x\""},
        {"a b\n", "layer rule:1: expected \"<folder> -> <target> ...\""},
        {"# a comment\n../a ->\n", "layer rule:2: \"../a\" is not a folder path"},
        {"a ->\nonly a EGL/\n", "layer rule:2: expected \"only <path> ... includes <prefix> ...\""},
        {"a ->\nprivate internal\n", "layer rule:2: expected \"private <name> <tests folder>\""},
        {"skip\n", "layer rule:1: expected \"skip <path>\""},
    };
    for (const Case& c : cases) {
        try {
            LayerRules::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayerRuleError& error) {
            EXPECT_EQ(std::string(error.what()).find(c.message), 0u) << error.what();
        }
    }
    EXPECT_THROW(LayerRules::Load(kSourceDir + "/tools/layers/no-such-rule.txt"), LayerRuleError);
}

}  // namespace
