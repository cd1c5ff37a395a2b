#include "boot/game_config.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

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
    GameConfig config =
        GameConfig::Parse("\xEF\xBB\xBF{\"Gate\": null, \"failbackGates\": null, \"DEBUG\": 5, \"extra\": {\"x\": [1]}}");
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
        try {
            GameConfig::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(e.paramName(), c.key);
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.key + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(GameConfigParse, TextThatIsNoObjectIsAFormatError) {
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
