/*
 * Checks the second SDK against the same recording Java activity, with one table that pairs each
 * C++ call with the Java calls and result expected from it. Most operations pass their arguments
 * straight on; the exceptions are a reordered event and a few operations that make no Java call.
 * The fixture sets the activity's answers first and afterwards looks for leftover Java exceptions
 * and JVM warnings.
 */
#include <gtest/gtest.h>

#include "engine/android/java_environment.h"
#include "sdk/quillo_sdk.h"
#include "sdk/quillo_sdk_imp.h"
#include "tests/sdk/sdk_test_support.h"

namespace {

using engine::android::JavaObject;
using orvane::test::Descriptor;
using orvane::test::SdkRow;
using orvane::test::TestJvm;
using orvanesdk::QuilloSDK;

// Activity and SDK instance are both shared with other tests in the process, so nothing here owns
// or destroys them. The activity is declared first and therefore obtained before the SDK.
class QuilloSdkTest : public ::testing::Test {
  protected:
    // The string is the answer that getThirdAccount returns below; no row here reads the boolean
    // or the int.
    void SetUp() override { activity->Call<void>("setAnswers", true, 42, "account"); }
    void TearDown() override {
        // The check does not clear the exception, it only reports that one was left pending.
        EXPECT_FALSE(engine::android::JavaEnvironment::Env()->ExceptionCheck());
        EXPECT_EQ(TestJvm::Output().find("WARNING"), std::string::npos) << TestJvm::Output();
    }

    const JavaObject* activity = &orvane::test::SdkActivity();
    QuilloSDK& sdk = QuilloSDK::getInstance();
};

TEST_F(QuilloSdkTest, EveryOperationCallsItsJavaMethodWithItsArgumentsInOrder) {
    // Level and amount-like values such as "9" and "100" are strings in C++ and in Java, hence
    // seven S in the descriptors and no I.
    const std::vector<std::string> seven = {"server", "role", "serverName", "roleName", "9", "vip", "100"};
    // A copy, so that the role rows keep their seven values while pay gets nine: the same seven
    // followed by "product" and "cp".
    auto withProduct = seven;
    withProduct.insert(withProduct.end(), {"product", "cp"});
    // An empty list of calls, as for DeleteAccount, setSuitablAge and realName, demands that
    // nothing reaches Java. The JSON text of trackOrvaneAFEvent must arrive with its quotes
    // intact.
    const std::vector<SdkRow> rows = {
        {"init", ORVANE_VOID(sdk.init()), {{"init", "()V", {}}}},
        {"login", ORVANE_VOID(sdk.login()), {{"login", "()V", {}}}},
        {"pay",
         ORVANE_VOID(sdk.pay("server", "role", "serverName", "roleName", "9", "vip", "100", "product", "cp")),
         {{"pay", Descriptor("SSSSSSSSS", 'V'), withProduct}}},
        // Capital O, unlike the first SDK's "requestLogout".
        {"logout", ORVANE_VOID(sdk.logout()), {{"logOut", "()V", {}}}},
        {"showBallMenu", ORVANE_VOID(sdk.showBallMenu()), {{"showBallMenu", "()V", {}}}},
        {"hideBallMenu", ORVANE_VOID(sdk.hideBallMenu()), {{"hideBallMenu", "()V", {}}}},
        {"createRole",
         ORVANE_VOID(sdk.createRole("server", "role", "serverName", "roleName", "9", "vip", "100")),
         {{"createRole", Descriptor("SSSSSSS", 'V'), seven}}},
        {"upgradeRole",
         ORVANE_VOID(sdk.upgradeRole("server", "role", "serverName", "roleName", "9", "vip", "100")),
         {{"upgradeRole", Descriptor("SSSSSSS", 'V'), seven}}},
        {"loginRole",
         ORVANE_VOID(sdk.loginRole("server", "role", "serverName", "roleName", "9", "vip", "100")),
         {{"loginRole", Descriptor("SSSSSSS", 'V'), seven}}},
        {"getThirdAccount",
         ORVANE_RESULT(sdk.getThirdAccount()),
         {{"getThirdAccount", "()Ljava/lang/String;", {}}},
         "\"account\""},
        {"loginGuest", ORVANE_VOID(sdk.loginGuest()), {{"loginGuest", "()V", {}}}},
        // The event name moves last.
        {"trackEvent",
         ORVANE_VOID(sdk.trackEvent("event", "role", "server")),
         {{"trackEvent", Descriptor("SSS", 'V'), {"role", "server", "event"}}}},
        {"loadSkuDetail",
         ORVANE_VOID(sdk.loadSkuDetail("a,b")),
         {{"loadSkuDetail", Descriptor("S", 'V'), {"a,b"}}}},
        {"OpenCustomer", ORVANE_VOID(sdk.OpenCustomer()), {{"openCustomer", "()V", {}}}},
        {"GetFireBaseToken", ORVANE_VOID(sdk.GetFireBaseToken()), {{"getFireBaseToken", "()V", {}}}},
        {"DeleteAccount", ORVANE_VOID(sdk.DeleteAccount()), {}},
        {"PopBindAccount", ORVANE_VOID(sdk.PopBindAccount()), {{"popBindAccount", "()V", {}}}},
        {"sampleHead",
         ORVANE_VOID(sdk.sampleHead(1, 128, 64)),
         {{"sampleHead", Descriptor("III", 'V'), {"1", "128", "64"}}}},
        {"initAF", ORVANE_VOID(sdk.initAF()), {{"initAF", "()V", {}}}},
        {"trackOrvaneAFEvent",
         ORVANE_VOID(sdk.trackOrvaneAFEvent("purchase", "{\"v\":1}")),
         {{"trackOrvaneAFEvent", Descriptor("SS", 'V'), {"purchase", "{\"v\":1}"}}}},
        {"setSuitablAge", ORVANE_VOID(orvanesdk::QuilloSDKImp::getInstance().setSuitablAge(18)), {}},
        {"realName", ORVANE_VOID(orvanesdk::QuilloSDKImp::getInstance().realName()), {}},
    };
    orvane::test::CheckRows(*activity, rows);
}

}  // namespace
