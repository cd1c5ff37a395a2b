/*
 * Runs one set of behaviour tests over both the plain and the atomic multicast callback, so that
 * the two keep the same rules for order, removal by token and changes made while a call is
 * running. The fixture holds the callback under test and a log of strings; recorders append to
 * that log, and comparing it with an expected list checks who ran, in what order and with which
 * argument. Untyped tests at the end cover tokens used on the wrong list, copying and argument
 * passing.
 */
#include "engine/base/multicast_callback.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/atomic_multicast_callback.h"

namespace {

template <class Callback>
class MulticastCallbackTest : public testing::Test {
  protected:
    Callback callback;
    std::vector<std::string> calls;

    // The recorder keeps its own copy of the name, since the caller's string may be gone by the
    // time of the call, and writes to the fixture's log through this. Name "a" invoked with "1"
    // logs "a:1".
    engine::CallbackToken addRecorder(const std::string& name) {
        return callback.Add([this, name](const std::string& text) { calls.push_back(name + ":" + text); });
    }
};

using CallbackKinds = testing::Types<engine::MulticastCallback<const std::string&>,
                                     engine::AtomicMulticastCallback<const std::string&>>;
TYPED_TEST_SUITE(MulticastCallbackTest, CallbackKinds);

// The fixture is a dependent base class in a typed test, so its members have to be reached through
// this->.
TYPED_TEST(MulticastCallbackTest, CallsInTheOrderAddedAndRemovesByToken) {
    this->callback.Invoke("nobody");
    const auto a = this->addRecorder("a");
    const auto b = this->addRecorder("b");
    const auto c = this->addRecorder("c");
    EXPECT_EQ(this->callback.size(), 3u);
    this->callback.Invoke("1");
    EXPECT_TRUE(this->callback.Remove(b));
    EXPECT_FALSE(this->callback.Remove(b));
    // Zero is the token Add returns when it adds nothing, so it must never match an entry.
    EXPECT_FALSE(this->callback.Remove(0));
    this->callback.Invoke("2");
    EXPECT_TRUE(this->callback.Remove(a));
    EXPECT_TRUE(this->callback.Remove(c));
    EXPECT_TRUE(this->callback.empty());
    this->callback.Invoke("3");
    // No entry for "nobody" or "3": invoking an empty list is allowed, both before the first Add
    // and after the last Remove.
    EXPECT_EQ(this->calls, (std::vector<std::string>{"a:1", "b:1", "c:1", "a:2", "c:2"}));
}

TYPED_TEST(MulticastCallbackTest, TheSameFunctionAddedTwiceRunsTwiceAndLeavesOneByOne) {
    const auto first = this->addRecorder("x");
    this->addRecorder("x");
    this->callback.Invoke("1");
    // A token stands for one registration, not for the function, so the equal second recorder
    // stays and logs the single "x:2".
    this->callback.Remove(first);
    this->callback.Invoke("2");
    EXPECT_EQ(this->calls, (std::vector<std::string>{"x:1", "x:1", "x:2"}));
}

TYPED_TEST(MulticastCallbackTest, AddingDuringACallTakesEffectOnTheNextCall) {
    this->callback.Add([this](const std::string& text) {
        this->calls.push_back("adder:" + text);
        // Adding only on "1" keeps the second call from registering another recorder. "late:1" is
        // missing from the expected log because a running call does not pick up new entries.
        if (text == "1") this->addRecorder("late");
    });
    this->callback.Invoke("1");
    this->callback.Invoke("2");
    EXPECT_EQ(this->calls, (std::vector<std::string>{"adder:1", "adder:2", "late:2"}));
}

TYPED_TEST(MulticastCallbackTest, RemovingDuringACallStopsTheRemovedOneAtOnce) {
    // The lambda captures both tokens by reference because their values are known only after the
    // Add calls return; they are set by the time Invoke runs it.
    engine::CallbackToken second = 0;
    engine::CallbackToken self = 0;
    self = this->callback.Add([&](const std::string& text) {
        this->calls.push_back("first:" + text);
        this->callback.Remove(second);
        this->callback.Remove(self);  // the running callback stays alive until it returns
        this->calls.push_back("still here");
    });
    second = this->addRecorder("second");
    this->addRecorder("third");
    this->callback.Invoke("1");
    this->callback.Invoke("2");
    // "third:1" shows that removing two entries in mid-call does not make the loop skip the one
    // after them.
    EXPECT_EQ(this->calls, (std::vector<std::string>{"first:1", "still here", "third:1", "third:2"}));
}

TYPED_TEST(MulticastCallbackTest, ClearingDuringACallStopsTheRest) {
    this->callback.Add([this](const std::string&) { this->callback.Clear(); });
    // This recorder would log "never:1" if Clear took effect only from the next call on.
    this->addRecorder("never");
    this->callback.Invoke("1");
    EXPECT_TRUE(this->calls.empty());
    EXPECT_TRUE(this->callback.empty());
}

TYPED_TEST(MulticastCallbackTest, AnEmptyFunctionAddsNothing) {
    // nullptr becomes an empty function. Were it stored, the Invoke below would try to call it.
    EXPECT_EQ(this->callback.Add(nullptr), 0u);
    EXPECT_TRUE(this->callback.empty());
    this->callback.Invoke("1");
}

TYPED_TEST(MulticastCallbackTest, AnExceptionStopsTheCallAndLeavesTheListIntact) {
    this->callback.Add([](const std::string& text) {
        if (text == "boom") throw std::runtime_error("boom");
    });
    this->addRecorder("after");
    // The exception passes through Invoke to the caller, and "after" is not reached for "boom".
    // Both callbacks stay registered, so the next call logs "after:ok".
    EXPECT_THROW(this->callback.Invoke("boom"), std::runtime_error);
    this->callback.Invoke("ok");
    EXPECT_EQ(this->calls, (std::vector<std::string>{"after:ok"}));
}

TEST(MulticastCallback, TokensOfOneListRemoveNothingFromAnother) {
    engine::MulticastCallback<> one;
    engine::MulticastCallback<> other;
    engine::AtomicMulticastCallback<int> otherKind;
    int calls = 0;
    const auto token = one.Add([&] { ++calls; });
    other.Add([&] { ++calls; });
    otherKind.Add([&](int) { ++calls; });
    // Both lists hold exactly one entry, so tokens counted per list would be equal here and Remove
    // would wrongly succeed. Tokens therefore have to differ across lists, and across callback
    // kinds and signatures too.
    EXPECT_FALSE(other.Remove(token));
    EXPECT_FALSE(otherKind.Remove(token));
    other.Invoke();
    otherKind.Invoke(0);
    EXPECT_EQ(calls, 2);
}

TEST(MulticastCallback, ACopyIsIndependentAndKeepsTheTokens) {
    engine::MulticastCallback<> original;
    std::vector<std::string> calls;
    const auto a = original.Add([&] { calls.push_back("a"); });
    const auto b = original.Add([&] { calls.push_back("b"); });
    original.Add([&] { calls.push_back("c"); });
    original.Remove(b);
    engine::MulticastCallback<> copy = original.Copy();
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_TRUE(copy.Remove(a));  // removed from the copy only: no shared flag silences the original
    copy.Add([&] { calls.push_back("d"); });
    original.Invoke();
    copy.Invoke();
    // The original still runs a and c, giving "a", "c"; the copy lost a and gained d, giving "c",
    // "d". The removed b was not carried into the copy.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c", "d"}));
    EXPECT_TRUE(engine::MulticastCallback<>().Copy().empty());
}

TEST(MulticastCallback, EachCallbackGetsTheArgumentsUnmoved) {
    engine::MulticastCallback<std::string> callback;
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        // Each callback moves from its own by-value parameter. If Invoke passed its argument on as
        // an rvalue, the first callback could empty it and the second would not see "payload".
        callback.Add([&](std::string text) { seen.push_back(std::move(text)); });
    }
    callback.Invoke(std::string("payload"));
    EXPECT_EQ(seen, (std::vector<std::string>{"payload", "payload"}));
}

}  // namespace
