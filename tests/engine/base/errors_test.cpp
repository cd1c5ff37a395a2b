/*
 * Checks the error classes: the text each builds from its argument, the parameter name it keeps,
 * and the base classes through which it can be caught.
 */
#include "engine/base/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(Errors, ArgumentKindsNameTheirParameter) {
    // The message quotes the parameter name, while paramName() returns it bare.
    engine::ArgumentNullError null("key");
    EXPECT_STREQ(null.what(), "Value cannot be null. (Parameter 'key')");
    EXPECT_EQ(null.paramName(), "key");

    engine::ArgumentOutOfRangeError range("index");
    EXPECT_EQ(range.paramName(), "index");
    EXPECT_STREQ(range.what(),
                 "Specified argument was out of the range of valid values. (Parameter 'index')");
}

TEST(Errors, EveryKindIsCaughtAsTheEngineError) {
    // Catches the common base only; an error outside that hierarchy would escape the lambda and
    // fail the test.
    auto throwsAsError = [](auto&& raise) {
        try {
            raise();
        } catch (const engine::Error&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(throwsAsError([] { throw engine::KeyNotFoundError(); }));
    EXPECT_TRUE(throwsAsError([] { throw engine::ObjectDisposedError("Map"); }));
    EXPECT_TRUE(throwsAsError([] { throw engine::FileNotFoundError("missing"); }));
    EXPECT_TRUE(throwsAsError([] { throw engine::ArgumentOutOfRangeError("i"); }));
}

TEST(Errors, DisposedObjectIsAnInvalidOperation) {
    try {
        // Thrown as the derived type and caught by reference as its base, so the specific message
        // is kept.
        throw engine::ObjectDisposedError("CEventManager");
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cannot access a disposed object. Object name: 'CEventManager'.");
    }
}

}  // namespace
