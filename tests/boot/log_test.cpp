/*
 * Drives the static LOG functions against a booted engine and checks what reaches a LogCapture:
 * which calls the enable switch silences, how messages are formatted, and which object they carry.
 * The fixture tests set the switch before they log, because the expected entries depend on it. The
 * last two tests follow the console object that enabling creates.
 */
#include "boot/log.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "tests/boot/boot_engine.h"

namespace orvane {
namespace {

using engine::LogLevel;

class LOGTest : public ::testing::Test {
  protected:
    // Declared before capture, so the engine is built first and destroyed last.
    testing::BootEngine boot;
    engine::LogCapture capture;
};

TEST_F(LOGTest, OptionalOutputOnlyWhileEnabledErrorsAlways) {
    LOG::EnableLog(false);
    LOG::Debug("debug {0}", 1);
    LOG::Warning("warning");
    LOG::LogStackTrace("trace");
    LOG::Log(42);
    LOG::LogWarning(std::string("w"));
    LOG::Erro("erro {0}", "x");
    LOG::LogError(2.5);
    LOG::LogException(engine::IOError("disk"));
    // Only Erro, LogError and LogException get through; the five calls before and between them
    // leave no entry.
    EXPECT_EQ(capture.entries().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "erro x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "2.5"));
    EXPECT_EQ(capture.texts(LogLevel::Exception).size(), 1u);

    capture.Clear();
    LOG::EnableLog(true);
    LOG::Debug("debug {0}", 1);
    LOG::Warning("warning");
    LOG::LogStackTrace("trace {0}", "t");
    LOG::Log(42);
    LOG::LogWarning(std::string("w"));
    // Stack traces share the Info level with Debug and Log, and the entries keep call order.
    EXPECT_EQ(capture.texts(LogLevel::Info), (std::vector<std::string>{"debug 1", "trace t", "42"}));
    EXPECT_EQ(capture.texts(LogLevel::Warning), (std::vector<std::string>{"warning", "w"}));
}

TEST_F(LOGTest, MessagesCarryTheirContextObject) {
    LOG::EnableLog(true);
    engine::SceneObject* screen = engine::SceneObject::Create("LoginScreen");
    LOG::Log(std::string("shown"), screen);
    LOG::LogWarning(3, screen);
    LOG::LogError("failed", screen);
    LOG::LogException(engine::IOError("disk"), screen);
    LOG::Log("no context");
    const std::vector<engine::LogEntry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].context, screen) << i;
        EXPECT_EQ(entries[i].contextName, "LoginScreen") << i;
    }
    EXPECT_EQ(entries[4].context, nullptr);
}

TEST_F(LOGTest, WithoutArgumentsTheTextIsWrittenAsItStands) {
    LOG::EnableLog(true);
    LOG::Debug("{0} and {{ and }");
    // An empty argument vector counts as no arguments, so even the doubled brace stays. With one
    // element, as in the next call, the text is formatted: {0} becomes arg and {{ becomes {.
    LOG::Debug("{0} and {{", std::vector<std::any>{});
    LOG::Debug("{0} and {{", std::vector<std::any>{std::string("arg")});
    // F2 rounds to 3.14, four characters, and width 5 adds one space on the left.
    LOG::Debug("{0,5:F2}|{1}", 3.14159, true);
    LOG::LogStackTrace("{1}{0}", "b", "a");
    EXPECT_EQ(capture.texts(LogLevel::Info),
              (std::vector<std::string>{"{0} and {{ and }", "{0} and {{", "arg and {", " 3.14|True", "ab"}));
}

TEST_F(LOGTest, FormatErrorsReachTheCallerOnlyWhenSomethingIsFormatted) {
    LOG::EnableLog(false);
    EXPECT_NO_THROW(LOG::Debug("{1}", 0));
    EXPECT_NO_THROW(LOG::Warning("{x}", 0));
    EXPECT_THROW(LOG::Erro("{1}", 0), engine::FormatError);
    // Unlike Debug and Warning, LogStackTrace formats before the switch matters: its output is
    // dropped while disabled, yet a bad format still throws.
    EXPECT_THROW(LOG::LogStackTrace("{0", 0), engine::FormatError);
    LOG::EnableLog(true);
    EXPECT_THROW(LOG::Debug("{1}", 0), engine::FormatError);
    EXPECT_THROW(LOG::Warning("}", 0), engine::FormatError);
    // Formatting fails before anything is written, so no partial entry appears.
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(LOGTest, TheConsoleIsCreatedOnceAndShownOrHidden) {
    LOG::EnableLog(true);
    ASSERT_TRUE(LOG::Console());
    const int console = LOG::Console()->instanceId();
    EXPECT_TRUE(LOG::Console()->activeSelf());
    // Disabling hides the console but keeps the object, so the next enable shows the same instance
    // id.
    LOG::EnableLog(false);
    ASSERT_TRUE(LOG::Console());
    EXPECT_FALSE(LOG::Console()->activeSelf());
    LOG::EnableLog(true);
    EXPECT_EQ(LOG::Console()->instanceId(), console);
    EXPECT_TRUE(LOG::Console()->activeSelf());

    // Once destroyed, the next enable makes a new one.
    engine::Object::DestroyNow(LOG::Console().get());
    EXPECT_FALSE(LOG::Console());
    LOG::EnableLog(true);
    ASSERT_TRUE(LOG::Console());
    EXPECT_NE(LOG::Console()->instanceId(), console);
}

// Uses no fixture, since the engine must boot over a tree whose resources folder is empty.
TEST(LOGConsole, AMissingTemplateFailsTheEnable) {
    testing::TempTree empty;
    empty.MakeFolder("resources");
    testing::BootEngine boot(empty.root());
    EXPECT_THROW(LOG::EnableLog(true), engine::Error);
}

}  // namespace
}  // namespace orvane
