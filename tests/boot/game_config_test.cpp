/*
 * Checks how the game configuration is parsed, how the gate in use is chosen and how a packaged
 * configuration is loaded. Parse turns JSON text into a GameConfig or throws engine::FormatError.
 * The index of the current fail-back gate lives in the preference store rather than in the object,
 * so the store must be open before gates are read or changed. Initialize reads the package of the
 * running engine, fills the shared instance and resets the index; the static accessors answer from
 * that instance, or with defaults when there is none.
 */
#include "boot/game_config.h"

#include <gtest/gtest.h>

#include "boot/boot_state.h"
#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "engine/core/prefs.h"
#include "tests/boot/boot_engine.h"
#include "tests/boot/temp_tree.h"

namespace orvane {
namespace {

TEST(GameConfigParse, ReadsEveryKeyWithItsType) {
    GameConfig config = GameConfig::Parse(R"({
        "debug": true, "env": 3, "useAB": true, "hotfix": true, "record": true, "res7Z": true,
        "visx": 2, "account": "acc", "version": "1.2.3", "Gate": "https://gate.example",
        "GPStore": "store", "failbackGates": ["https://a", "https://b"], "logintag": -7,
        "severID": "s1", "language": "zh", "CDNPath": "https://cdn.example", "channel": "ch"
    })");
    EXPECT_TRUE(config.debug);
    EXPECT_EQ(config.env, static_cast<int32_t>(GameConfig::EnvType::Production));
    EXPECT_TRUE(config.useAB && config.hotfix && config.record && config.res7Z);
    EXPECT_EQ(config.visx, static_cast<int32_t>(GameConfig::VisxType::Visx));
    EXPECT_EQ(config.account, "acc");
    EXPECT_EQ(config.version, "1.2.3");
    EXPECT_EQ(config.Gate, "https://gate.example");
    EXPECT_EQ(config.GPStore, "store");
    EXPECT_EQ(config.failbackGates, (std::vector<std::string>{"https://a", "https://b"}));
    EXPECT_EQ(config.logintag, -7);
    EXPECT_EQ(config.severID, "s1");
    EXPECT_EQ(config.language, "zh");
    EXPECT_EQ(config.CDNPath, "https://cdn.example");
    EXPECT_EQ(config.channel, "ch");
}

TEST(GameConfigParse, MissingNullAndUnknownMembersKeepDefaults) {
    // Null counts as missing. "DEBUG" does not match "debug", so its number is ignored as unknown
    // instead of failing as a wrong type. The text starts with a byte order mark, which Parse has
    // to skip.
    GameConfig config = GameConfig::Parse(
        "\xEF\xBB\xBF{\"Gate\": null, \"failbackGates\": null, \"DEBUG\": 5, \"extra\": {\"x\": [1]}}");
    EXPECT_FALSE(config.debug);
    EXPECT_EQ(config.env, 0);
    EXPECT_FALSE(config.Gate.has_value());
    EXPECT_FALSE(config.failbackGates.has_value());
    EXPECT_FALSE(config.channel.has_value());
}

TEST(GameConfigParse, AcceptsTheInt32Limits) {
    GameConfig config = GameConfig::Parse(R"({"env": -2147483648, "logintag": 2147483647})");
    EXPECT_EQ(config.env, INT32_MIN);
    EXPECT_EQ(config.logintag, INT32_MAX);
}

TEST(GameConfigParse, WrongTypesNameTheKey) {
    struct Case {
        const char* text;
        const char* key;
    };
    // 2147483648 and -2147483649 lie one beyond the int32 limits, and 18446744073709551615 is 2^64
    // - 1, which a plain cast to int32 would turn into -1. 3.0 is refused although it is whole,
    // and a bad list element is reported under the key of its list.
    const Case cases[] = {
        {R"({"debug": 1})", "debug"},
        {R"({"debug": "true"})", "debug"},
        {R"({"env": 1.5})", "env"},
        {R"({"env": 3.0})", "env"},
        {R"({"env": true})", "env"},
        {R"({"visx": 2147483648})", "visx"},
        {R"({"logintag": -2147483649})", "logintag"},
        {R"({"logintag": 18446744073709551615})", "logintag"},
        {R"({"Gate": 5})", "Gate"},
        {R"({"channel": ["a"]})", "channel"},
        {R"({"failbackGates": "https://a"})", "failbackGates"},
        {R"({"failbackGates": ["https://a", 2]})", "failbackGates"},
        {R"({"failbackGates": [null]})", "failbackGates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand because EXPECT_THROW would give no access to paramName() and the message.
        // ADD_FAILURE is reached only when Parse returns.
        try {
            GameConfig::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(e.paramName(), c.key);
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.key + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(GameConfigParse, TextThatIsNoObjectIsAFormatError) {
    // 100000 nested arrays could exhaust the stack of a parser that recurses without a limit; here
    // they must end in a FormatError, even inside the unknown member "a".
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string("not json"), std::string("[1]"), std::string("null"),
          std::string("{\"debug\": true} trailing"), std::string("{\"a\":") + deep + "}", deep}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(GameConfig::Parse(text), engine::FormatError);
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The gate rule runs over the real preference store, in a file of its own.
class GameConfigGates : public ::testing::Test {
  protected:
    // The store has to be open before the index is written. -1 stands for the primary gate, 0 for
    // the first fail-back.
    void SetUp() override {
        engine::Prefs::Default().Open(tree.path("prefs.db"));
        engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, -1);
        config.Gate = "https://gate/";
    }
    // Members are destroyed after TearDown, so the store closes before the tree that holds its
    // file goes.
    void TearDown() override {
        engine::Prefs::Default().Close();
        BootState::Reset();
    }

    // The gate after each of `changes` successive changes, the first entry before any.
    std::vector<std::string> Cycle(int changes) {
        // "<null>" keeps an absent gate apart from an empty one. The cycle starts at whatever
        // index is stored.
        std::vector<std::string> gates{config.GetGate().value_or("<null>")};
        for (int i = 0; i < changes; ++i) {
            config.ChangeFailBackGateIdx();
            gates.push_back(config.GetGate().value_or("<null>"));
        }
        return gates;
    }

    testing::TempTree tree;
    GameConfig config;
};

TEST_F(GameConfigGates, CyclesThroughPrimaryAndFailBacks) {
    config.failbackGates = std::vector<std::string>{"A", "B", "C"};
    // The index runs -1, 0, 1, 2, -1, 0, so after C comes the primary gate again and the last
    // value is 0.
    EXPECT_EQ(Cycle(5), (std::vector<std::string>{"https://gate/", "A", "B", "C", "https://gate/", "A"}));
    EXPECT_EQ(config.GetFailBackGateIdx(), 0);

    config.failbackGates = std::vector<std::string>{"A"};
    // Replacing the list does not touch the stored index, which is still 0 here.
    engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, -1);
    EXPECT_EQ(Cycle(3), (std::vector<std::string>{"https://gate/", "A", "https://gate/", "A"}));
}

TEST_F(GameConfigGates, WithoutFailBacksTheStoredIndexIsLeftAlone) {
    for (auto gates :
         {std::optional<std::vector<std::string>>{}, std::optional(std::vector<std::string>{})}) {
        config.failbackGates = gates;
        engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, 7);
        // With no list there is nothing to move to, so 7 survives both changes.
        EXPECT_EQ(Cycle(2), (std::vector<std::string>{"https://gate/", "https://gate/", "https://gate/"}));
        EXPECT_EQ(config.GetFailBackGateIdx(), 7);
    }
}

TEST_F(GameConfigGates, OutOfRangeStoredIndexFallsBackToThePrimary) {
    config.failbackGates = std::vector<std::string>{"A", "B", "C"};
    engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, 5);  // the list used to be longer
    EXPECT_EQ(Cycle(1), (std::vector<std::string>{"https://gate/", "https://gate/"}));
    EXPECT_EQ(config.GetFailBackGateIdx(), -1);
    // Adding 1 to INT32_MAX would overflow, so it has to be recognised as out of range before any
    // increment.
    engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, INT32_MAX);
    EXPECT_EQ(Cycle(1), (std::vector<std::string>{"https://gate/", "https://gate/"}));
    engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, -9);
    EXPECT_EQ(Cycle(1), (std::vector<std::string>{"https://gate/", "https://gate/"}));
    EXPECT_EQ(config.GetFailBackGateIdx(), -8);  // moves on from the stored value
}

TEST_F(GameConfigGates, NeverStoredIndexIsThePrimary) {
    // SetUp stored -1, so the key is deleted to reach the built-in default.
    engine::Prefs::Default().DeleteKey(GameConfig::kFailBackGateKey);
    config.failbackGates = std::vector<std::string>{"A"};
    EXPECT_EQ(config.GetFailBackGateIdx(), -1);
    EXPECT_EQ(config.GetGate(), "https://gate/");
}

TEST_F(GameConfigGates, StaticAccessorsWithAndWithoutAConfiguration) {
    GameConfig::instance.reset();
    EXPECT_FALSE(GameConfig::s_debug());
    EXPECT_EQ(GameConfig::s_env(), 0);
    EXPECT_EQ(GameConfig::s_language(), "");
    EXPECT_EQ(GameConfig::s_Gate(), "");
    EXPECT_EQ(GameConfig::s_versionURL(), "");
    EXPECT_EQ(GameConfig::s_channel(), std::nullopt);

    GameConfig::instance = std::make_shared<GameConfig>(
        GameConfig::Parse(R"({"Gate": "https://gate/", "language": "zh", "version": "3.1", "env": 2})"));
    EXPECT_EQ(GameConfig::s_Gate(), "https://gate/");
    EXPECT_EQ(GameConfig::s_versionURL(), "https://gate//version/info");  // nothing normalised
    EXPECT_EQ(GameConfig::s_language(), "zh");
    EXPECT_EQ(GameConfig::s_hotfix_version(), "3.1");
    EXPECT_EQ(GameConfig::s_env(), static_cast<int32_t>(GameConfig::EnvType::Release));
    EXPECT_EQ(GameConfig::s_channel(), std::nullopt);
    EXPECT_EQ(GameConfig::s_account(), "");

    // Without a gate only the fixed suffix remains, whereas without a configuration the whole URL
    // was empty.
    GameConfig::instance->Gate.reset();
    EXPECT_EQ(GameConfig::s_versionURL(), "/version/info");
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Initialize reads the configuration the running engine's package carries.
class GameConfigInitialize : public ::testing::Test {
  protected:
    // Null leaves the folder without a config.json, which makes a package with no configuration.
    // The returned root is what the engine is started with, so the files are in place before
    // Initialize looks for them.
    std::string Package(const char* config) {
        package.MakeFolder("resources/txt");
        if (config) package.Write("resources/txt/config.json", config);
        return package.root();
    }
    testing::TempTree package;
    // Being a fixture member, it exists before the engine of a test and also records what is
    // logged while that one starts.
    engine::LogCapture capture;
};

TEST_F(GameConfigInitialize, ReadsThePackagedConfigurationAndResetsTheGate) {
    testing::BootEngine boot(Package(R"({"debug": true, "failbackGates": ["A", "B"], "Gate": "G"})"));
    // Index 1 would make GetGate answer "B"; Initialize has to put it back.
    engine::Prefs::Default().SetInt(GameConfig::kFailBackGateKey, 1);
    GameConfig::Initialize();
    ASSERT_TRUE(GameConfig::instance);
    EXPECT_EQ(GameConfig::s_Gate(), "G");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Info,
                         "游戏配置：{\"debug\": true, \"failbackGates\": [\"A\", \"B\"], \"Gate\": \"G\"}"));
    EXPECT_FALSE(GameConfig::s_hotfix()) << "a desktop build follows the configuration";
}

TEST_F(GameConfigInitialize, WithoutAConfigurationEveryAccessorHasItsDefault) {
    for (engine::Platform platform : {engine::Platform::LinuxPlayer, engine::Platform::Android}) {
        testing::BootEngine boot(Package(nullptr), "1.0.0", platform);
        GameConfig::instance = std::make_shared<GameConfig>();  // a previous run's configuration goes
        GameConfig::Initialize();
        EXPECT_FALSE(GameConfig::instance);
        EXPECT_FALSE(GameConfig::s_debug());
        EXPECT_EQ(GameConfig::s_channel(), std::nullopt);
        EXPECT_EQ(GameConfig::s_language(), "");
        EXPECT_EQ(GameConfig::s_hotfix(), platform == engine::Platform::Android)
            << "hot update is on for phones";
        // The fallback of 99 would show up if the key were absent, so -1 must have been stored.
        EXPECT_EQ(engine::Prefs::Default().GetInt(GameConfig::kFailBackGateKey, 99), -1);
    }
    // A package without a configuration is a normal case and logs nothing, on either platform.
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(GameConfigInitialize, AMalformedConfigurationLeavesNoInstance) {
    testing::BootEngine boot(Package(R"({"env": "3"})"));
    // The env value is text, not a number, so Parse throws and the error passes through
    // Initialize. The shared instance must stay empty rather than hold a partly read
    // configuration.
    EXPECT_THROW(GameConfig::Initialize(), engine::FormatError);
    EXPECT_FALSE(GameConfig::instance);
}

}  // namespace
}  // namespace orvane
