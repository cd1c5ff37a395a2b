/*
 * Drives the SDK from C++ and checks what arrives on a Java activity that records its calls. A
 * table row holds a label, one SDK call, the Java calls expected from it and, where the call
 * returns something, the result as text; CheckRows works through the tables. The activity replies
 * with answers set beforehand, so a result can be traced back through the bridge. Two tests go
 * without a table: one follows a config lookup through present, empty and null strings, the other
 * a Java exception that becomes a C++ one. Activity and SDK instance are shared between tests, so
 * the fixture resets answers and record.
 */
#include <gtest/gtest.h>

#include "engine/android/java_environment.h"
#include "engine/android/java_exception.h"
#include "sdk/orvane_sdk.h"
#include "sdk/orvane_sdk_imp.h"
#include "sdk/orvane_support_android.h"
#include "tests/sdk/sdk_test_support.h"

namespace {

using engine::android::JavaObject;
using orvane::test::Descriptor;
using orvane::test::RecordedCalls;
using orvane::test::SdkRow;
using orvane::test::TestJvm;
using orvanesdk::OrvaneSDK;

// One activity for the process: the bridge takes it once, when first used.
class OrvaneSdkTest : public ::testing::Test {
  protected:
    // Needed before each test because the activity outlives them: answers changed or calls
    // recorded by one test would otherwise show up in the next.
    void SetUp() override {
        // The activity picks among these by return type: true for a boolean, 42 for an int,
        // "answer" for a string. Hence isBindVK is expected to give true, channelType 42 and
        // userId "answer" in the tables below.
        activity->Call<void>("setAnswers", true, 42, "answer");
        // Empties the record, so that a test which counts calls starts from zero.
        activity->Call<void>("clearCalls");
    }
    // GoogleTest runs this even after a failed check in the test body, so these two conditions
    // hold for the error paths as well.
    void TearDown() override {
        // ExceptionCheck looks without clearing. An exception still pending here means a Java call
        // threw and nobody handled it, and JNI allows very few calls in that state.
        EXPECT_FALSE(engine::android::JavaEnvironment::Env()->ExceptionCheck());
        // npos means the word was not found. The captured output is printed along with a failure,
        // to show which warning it was.
        EXPECT_EQ(TestJvm::Output().find("WARNING"), std::string::npos) << TestJvm::Output();
    }

    // Not owned; it points at the activity shared by the whole process. Members are initialised in
    // the order they are declared, so the activity is obtained before the SDK instance below it.
    // Keep that order, since the bridge takes its activity on first use.
    const JavaObject* activity = &orvane::test::SdkActivity();
    OrvaneSDK& sdk = OrvaneSDK::getInstance();
};

// Covers operations that pass their arguments on unchanged in a single Java call. C++ and Java
// names often differ (copyData reaches copy, dotEvent reaches addTrackEvent), so a row spells out
// both. The descriptor matters as much as the name: requestFireBaseEvent and trackEvent are each
// expected once with two strings and once with three, and JNI tells such overloads apart by
// descriptor alone.
TEST_F(OrvaneSdkTest, EveryOperationCallsItsJavaMethodWithItsArgumentsInOrder) {
    // The JNI type of a Java string, used here as a return type: "()" + S describes a method
    // without parameters that returns a string. It must be a std::string, because two literals
    // cannot be joined with +.
    const std::string S = "Ljava/lang/String;";
    const std::vector<SdkRow> rows = {
        {"isBindFacebook",
         ORVANE_RESULT(sdk.isBindFacebook()),
         {{"requestIsBindFaceBook", "()Z", {}}},
         "true"},
        {"isBindGoogle", ORVANE_RESULT(sdk.isBindGoogle()), {{"requestIsBindGoogle", "()Z", {}}}, "true"},
        {"showAd", ORVANE_VOID(sdk.showAd("unit")), {{"showAd", Descriptor("S", 'V'), {"unit"}}}},
        {"isReady",
         ORVANE_RESULT(sdk.isReady("unit")),
         {{"isReady", Descriptor("S", 'Z'), {"unit"}}},
         "true"},
        {"copyData", ORVANE_RESULT(sdk.copyData("text")), {{"copy", Descriptor("S", 'Z'), {"text"}}}, "true"},
        {"setOperation",
         ORVANE_VOID(sdk.setOperation("op")),
         {{"requestABServer", Descriptor("S", 'V'), {"op"}}}},
        {"setPackName",
         ORVANE_VOID(sdk.setPackName("pk")),
         {{"setPackageName", Descriptor("S", 'V'), {"pk"}}}},
        {"firebaseEvent",
         ORVANE_VOID(sdk.firebaseEvent("e", "k", "v")),
         {{"requestFireBaseEvent", Descriptor("SSS", 'V'), {"e", "k", "v"}}}},
        {"firebaseEventMoreAttribute",
         ORVANE_VOID(sdk.firebaseEventMoreAttribute("e", "{}")),
         {{"requestFireBaseEvent", Descriptor("SS", 'V'), {"e", "{}"}}}},
        {"setDeviceId",
         ORVANE_VOID(sdk.setDeviceId("d")),
         {{"setChatDeviceId", Descriptor("S", 'V'), {"d"}}}},
        {"loadBindInfo",
         ORVANE_VOID(sdk.loadBindInfo("acc")),
         {{"requestBindInfo", Descriptor("S", 'V'), {"acc"}}}},
        {"login", ORVANE_VOID(sdk.login("google")), {{"requestLogin", Descriptor("S", 'V'), {"google"}}}},
        {"needShowLoginLoading",
         ORVANE_VOID(sdk.needShowLoginLoading(true)),
         {{"needShowLoginLoading", "(Z)V", {"true"}}}},
        {"deleteAccount", ORVANE_VOID(sdk.deleteAccount()), {{"deleteAccount", "()V", {}}}},
        {"enterGame", ORVANE_VOID(sdk.enterGame("c")), {{"enterGame", Descriptor("S", 'V'), {"c"}}}},
        {"verifyAccount",
         ORVANE_VOID(sdk.verifyAccount("c")),
         {{"verifyAccount", Descriptor("S", 'V'), {"c"}}}},
        {"showForum",
         ORVANE_VOID(sdk.showForum(1, 2, 3, 4, "url")),
         {{"showCommunity", Descriptor("IIIIS", 'V'), {"1", "2", "3", "4", "url"}}}},
        {"closeForum", ORVANE_VOID(sdk.closeForum()), {{"dismissCommunity", "()V", {}}}},
        {"goBack", ORVANE_VOID(sdk.goBack()), {{"goBack", "()V", {}}}},
        {"reload", ORVANE_VOID(sdk.reload()), {{"reload", "()V", {}}}},
        {"goForWard", ORVANE_VOID(sdk.goForWard()), {{"goForWard", "()V", {}}}},
        {"loginNewAccount", ORVANE_VOID(sdk.loginNewAccount()), {{"requestLoginNewAccount", "()V", {}}}},
        {"bind", ORVANE_VOID(sdk.bind("vk")), {{"requestBind", Descriptor("S", 'V'), {"vk"}}}},
        {"pay",
         ORVANE_VOID(sdk.pay("g", "o", "s", "r")),
         {{"requestPay", Descriptor("SSSS", 'V'), {"g", "o", "s", "r"}}}},
        {"unbind", ORVANE_VOID(sdk.unbind("vk")), {{"requestUnBind", Descriptor("S", 'V'), {"vk"}}}},
        {"showToast", ORVANE_VOID(sdk.showToast("hi")), {{"showMsg", Descriptor("S", 'V'), {"hi"}}}},
        {"shareAttribution",
         ORVANE_VOID(sdk.shareAttribution("s", "r")),
         {{"uploadShareParams", Descriptor("SS", 'V'), {"s", "r"}}}},
        {"share", ORVANE_VOID(sdk.share(7, "s", "r")), {{"share", Descriptor("ISS", 'V'), {"7", "s", "r"}}}},
        {"loadAllSkuDetails",
         ORVANE_VOID(sdk.loadAllSkuDetails("a,b")),
         {{"requestSkuDetails", Descriptor("S", 'V'), {"a,b"}}}},
        {"loadSubscribeDetail",
         ORVANE_VOID(sdk.loadSubscribeDetail("a")),
         {{"requestSubsDetails", Descriptor("S", 'V'), {"a"}}}},
        {"openSubsCenter",
         ORVANE_VOID(sdk.openSubsCenter("g")),
         {{"openSubsCenter", Descriptor("S", 'V'), {"g"}}}},
        {"getFireBaseToken", ORVANE_VOID(sdk.getFireBaseToken()), {{"getFireBaseToken", "()V", {}}}},
        {"isBindGPG", ORVANE_RESULT(sdk.isBindGPG()), {{"requestIsBindGPG", "()Z", {}}}, "true"},
        {"StartAuthRealName",
         ORVANE_VOID(sdk.StartAuthRealName("u")),
         {{"startAuthRealName", Descriptor("S", 'V'), {"u"}}}},
        {"trackEventMoreAttribute",
         ORVANE_VOID(sdk.trackEventMoreAttribute("e", "i")),
         {{"trackEvent", Descriptor("SS", 'V'), {"e", "i"}}}},
        {"isWindowPlatform",
         ORVANE_RESULT(sdk.isWindowPlatform()),
         {{"isWindowsPlatForm", "()Z", {}}},
         "true"},
        {"trackEvent",
         ORVANE_VOID(sdk.trackEvent("e", "k", "v")),
         {{"trackEvent", Descriptor("SSS", 'V'), {"e", "k", "v"}}}},
        {"logOut", ORVANE_VOID(sdk.logOut()), {{"requestLogout", "()V", {}}}},
        {"isBindVK", ORVANE_RESULT(sdk.isBindVK()), {{"requestIsBindVK", "()Z", {}}}, "true"},
        {"uploadFile", ORVANE_VOID(sdk.uploadFile("/f")), {{"uploadFile", Descriptor("S", 'V'), {"/f"}}}},
        {"initAdSDK", ORVANE_VOID(sdk.initAdSDK()), {{"requestInitAdSDK", "()V", {}}}},
        {"openQuesitonWeb", ORVANE_VOID(sdk.openQuesitonWeb()), {{"requestOpenWebView", "()V", {}}}},
        {"loadQuestionData",
         ORVANE_VOID(sdk.loadQuestionData("q")),
         {{"loadQuestionData", Descriptor("S", 'V'), {"q"}}}},
        {"startDiagnosisNetwork",
         ORVANE_VOID(sdk.startDiagnosisNetwork("u")),
         {{"requestCheckNetWork", Descriptor("S", 'V'), {"u"}}}},
        {"userId", ORVANE_RESULT(sdk.userId()), {{"getUserId", "()" + S, {}}}, "\"answer\""},
        {"getDeviceId", ORVANE_RESULT(sdk.getDeviceId()), {{"getDeviceID", "()" + S, {}}}, "\"answer\""},
        {"getDeviceManuf",
         ORVANE_RESULT(sdk.getDeviceManuf()),
         {{"requestDeviceManuf", "()" + S, {}}},
         "\"answer\""},
        {"getAdId", ORVANE_RESULT(sdk.getAdId()), {{"getAdId", "()" + S, {}}}, "\"answer\""},
        {"getDeviceModel",
         ORVANE_RESULT(sdk.getDeviceModel()),
         {{"requestDeviceModel", "()" + S, {}}},
         "\"answer\""},
        {"getDeviceLanguage",
         ORVANE_RESULT(sdk.getDeviceLanguage()),
         {{"requestDeviceLanguage", "()" + S, {}}},
         "\"answer\""},
        {"getAppsflyerID",
         ORVANE_RESULT(sdk.getAppsflyerID()),
         {{"getAppsFlyerId", "()" + S, {}}},
         "\"answer\""},
        {"callSDKShare",
         ORVANE_VOID(sdk.callSDKShare("img")),
         {{"requestCallSDKShare", Descriptor("S", 'V'), {"img"}}}},
        {"channelName", ORVANE_RESULT(sdk.channelName()), {{"getChannelName", "()" + S, {}}}, "\"answer\""},
        {"channelVersion",
         ORVANE_RESULT(sdk.channelVersion()),
         {{"getChannelVersion", "()" + S, {}}},
         "\"answer\""},
        {"channelType", ORVANE_RESULT(sdk.channelType()), {{"getChannelType", "()I", {}}}, "42"},
        {"SDKVersion", ORVANE_RESULT(sdk.SDKVersion()), {{"getSDKVersion", "()" + S, {}}}, "\"answer\""},
        {"VerifyFlexionOrder",
         ORVANE_VOID(sdk.VerifyFlexionOrder("p")),
         {{"verifyflexionOrder", Descriptor("S", 'V'), {"p"}}}},
        {"BindEmail",
         ORVANE_VOID(sdk.BindEmail("a", "e", "p", "c")),
         {{"bindEmail", Descriptor("SSSS", 'V'), {"a", "e", "p", "c"}}}},
        {"unBindEmail", ORVANE_VOID(sdk.unBindEmail("t")), {{"unBindEmail", Descriptor("S", 'V'), {"t"}}}},
        {"getEmailCode",
         ORVANE_VOID(sdk.getEmailCode("e", "en")),
         {{"getEmailCode", Descriptor("SS", 'V'), {"e", "en"}}}},
        {"verifyEmailCode",
         ORVANE_VOID(sdk.verifyEmailCode("e", "c")),
         {{"verifyEmailCode", Descriptor("SS", 'V'), {"e", "c"}}}},
        {"checkBindEmailStatus",
         ORVANE_VOID(sdk.checkBindEmailStatus("a")),
         {{"checkBindEmailStatus", Descriptor("S", 'V'), {"a"}}}},
        {"checkBindAccountStatus",
         ORVANE_VOID(sdk.checkBindAccountStatus("e")),
         {{"checkBindAccountStatus", Descriptor("S", 'V'), {"e"}}}},
        {"loginByEmail",
         ORVANE_VOID(sdk.loginByEmail("e", "p")),
         {{"requestEmailLogin", Descriptor("SS", 'V'), {"e", "p"}}}},
        {"updatePwdbyEmail",
         ORVANE_VOID(sdk.updatePwdbyEmail("t", "p")),
         {{"requestUpdatePwd", Descriptor("SS", 'V'), {"t", "p"}}}},
        {"initChatConfig",
         ORVANE_VOID(sdk.initChatConfig(1, "k", "g", 2)),
         {{"initConfig", Descriptor("ISSI", 'V'), {"1", "k", "g", "2"}}}},
        {"openChatModule",
         ORVANE_VOID(sdk.openChatModule(1, "g", 2, "h", "n", "l", "k", "u", "c", "p", "s")),
         {{"openChatModule",
           Descriptor("ISISSSSSSSS", 'V'),
           {"1", "g", "2", "h", "n", "l", "k", "u", "c", "p", "s"}}}},
        {"openFAQ",
         ORVANE_VOID(sdk.openFAQ(1, "k", "p", 2, "g")),
         {{"openFAQ", Descriptor("ISSIS", 'V'), {"1", "k", "p", "2", "g"}}}},
        {"queryUnreadMessageNumber",
         ORVANE_VOID(sdk.queryUnreadMessageNumber("a", "b", "c", "d", "e", "f")),
         {{"queryUnreadMessageNumber", Descriptor("SSSSSS", 'V'), {"a", "b", "c", "d", "e", "f"}}}},
        {"uploadLogFile", ORVANE_VOID(sdk.uploadLogFile()), {{"uploadLogFile", "()V", {}}}},
        {"initDotSDK",
         ORVANE_VOID(sdk.initDotSDK(3, "p", "g")),
         {{"initDataSDK", Descriptor("ISS", 'V'), {"3", "p", "g"}}}},
        {"setGameInfo",
         ORVANE_VOID(sdk.setGameInfo("a", "r", "s")),
         {{"setGameInfo", Descriptor("SSS", 'V'), {"a", "r", "s"}}}},
        {"setOtherInfo",
         ORVANE_VOID(sdk.setOtherInfo("a", "b", "c", "d", "e", "f")),
         {{"setOtherInfo", Descriptor("SSSSSS", 'V'), {"a", "b", "c", "d", "e", "f"}}}},
        {"dotEvent",
         ORVANE_VOID(sdk.dotEvent("e", "r", "x")),
         {{"addTrackEvent", Descriptor("SSS", 'V'), {"e", "r", "x"}}}},
        {"NativeShare", ORVANE_VOID(sdk.NativeShare("/p")), {{"sharePic", Descriptor("S", 'V'), {"/p"}}}},
        {"OrvaneSDKImp::exit",
         ORVANE_VOID(orvanesdk::OrvaneSDKImp::getInstance().exit()),
         {{"requestExit", "()V", {}}}},
    };
    // This has to be the activity the bridge holds, as the calls are recorded on the Java object
    // that receives them.
    orvane::test::CheckRows(*activity, rows);
}

// Covers operations whose Java call differs from the C++ one in more than its name. A boolean flag
// becomes a string, "1" for true and "2" for false, so false is neither "0" nor empty. Sizes are
// not altered on the way: -1 and 0 arrive as they are.
TEST_F(OrvaneSdkTest, ConversionsReorderAndTranslateArguments) {
    // iptCoinsPay moves its first argument to the end: goods, order, server, role arrive as order,
    // server, role, goods. The descriptor is four strings either way, so only the recorded values
    // can show a wrong order. One init call makes three Java calls: the country, then the
    // operation, and requestInit last with app and channel.
    const std::vector<SdkRow> rows = {
        {"selectPic(true)", ORVANE_VOID(sdk.selectPic(true)), {{"selectImage", Descriptor("S", 'V'), {"1"}}}},
        {"selectPic(false)",
         ORVANE_VOID(sdk.selectPic(false)),
         {{"selectImage", Descriptor("S", 'V'), {"2"}}}},
        {"selectCustomPic(true)",
         ORVANE_VOID(sdk.selectCustomPic(true, 640, 480)),
         {{"selectCustomImage", Descriptor("SII", 'V'), {"1", "640", "480"}}}},
        {"selectCustomPic(false)",
         ORVANE_VOID(sdk.selectCustomPic(false, -1, 0)),
         {{"selectCustomImage", Descriptor("SII", 'V'), {"2", "-1", "0"}}}},
        {"setDebug(true)", ORVANE_VOID(sdk.setDebug(true)), {{"requestDebug", Descriptor("S", 'V'), {"1"}}}},
        {"setDebug(false)",
         ORVANE_VOID(sdk.setDebug(false)),
         {{"requestDebug", Descriptor("S", 'V'), {"2"}}}},
        {"iptCoinsPay",
         ORVANE_VOID(sdk.iptCoinsPay("goods", "order", "server", "role")),
         {{"iptCoinsPay", Descriptor("SSSS", 'V'), {"order", "server", "role", "goods"}}}},
        {"init",
         ORVANE_VOID(sdk.init("app", "channel", "operation", "country")),
         {
             {"requestCountryCode", Descriptor("S", 'V'), {"country"}},
             {"requestABServer", Descriptor("S", 'V'), {"operation"}},
             {"requestInit", Descriptor("SS", 'V'), {"app", "channel"}},
         }},
    };
    orvane::test::CheckRows(*activity, rows);
}

// Here the empty list of calls is the point: these operations are answered in C++, or do nothing
// visible to Java. The fixture's answers help to prove it, because isBindThird gives false
// although the activity would answer true.
TEST_F(OrvaneSdkTest, OperationsThatAnswerAtOnceMakeNoJavaCall) {
    // For getConfigValue, an empty key and a missing key both end before the bridge calls Java,
    // and both give no value. The rows compare has_value(), which turns the optional into a plain
    // true or false for the result column.
    const std::vector<SdkRow> rows = {
        {"openURL", ORVANE_RESULT(sdk.openURL("https://x")), {}, "false"},
        {"isBindThird", ORVANE_RESULT(sdk.isBindThird("facebook")), {}, "false"},
        {"getOpenAppUrl", ORVANE_RESULT(sdk.getOpenAppUrl()), {}, "\"\""},
        {"sDKGetCountry", ORVANE_RESULT(sdk.sDKGetCountry()), {}, "\"\""},
        {"set_ios_af_params", ORVANE_VOID(sdk.set_ios_af_params("k", "id")), {}},
        {"initStoreKitConversion", ORVANE_VOID(sdk.initStoreKitConversion("{}")), {}},
        {"changeStoreKitConversion", ORVANE_VOID(sdk.changeStoreKitConversion("t", "v")), {}},
        {"saveEmailToFirebase", ORVANE_VOID(sdk.saveEmailToFirebase("e@x")), {}},
        {"getConfigValue(empty)",
         ORVANE_RESULT(orvanesdk::OrvaneSupportAndroid::getInstance().getConfigValue("").has_value()),
         {},
         "false"},
        {"getConfigValue(null)",
         ORVANE_RESULT(
             orvanesdk::OrvaneSupportAndroid::getInstance().getConfigValue(std::nullopt).has_value()),
         {},
         "false"},
    };
    orvane::test::CheckRows(*activity, rows);
}

// A caller can tell three outcomes apart: a text, an empty text that was really configured, and no
// value at all. Folding null into "" on the way from Java would lose the last difference.
TEST_F(OrvaneSdkTest, ConfigValueIsAskedForAKeyAndKeepsNullApartFromEmpty) {
    auto& bridge = orvanesdk::OrvaneSupportAndroid::getInstance();
    EXPECT_EQ(bridge.getConfigValue("store"), std::optional<std::string>("answer"));
    // Changes just the string answer; the boolean and the int repeat the fixture's values. SetUp
    // sets the answers anew before the next test.
    activity->Call<void>("setAnswers", true, 42, "");
    EXPECT_EQ(bridge.getConfigValue("store"), std::optional<std::string>(""));
    // From here on the Java side returns a null reference where it returned an empty string
    // before.
    activity->Call<void>("answerNullString");
    EXPECT_EQ(bridge.getConfigValue("store"), std::nullopt);
    // Three lookups of the same key make three Java calls, so the value is not cached between
    // them. The count also shows that setAnswers and answerNullString are not recorded themselves.
    EXPECT_EQ(RecordedCalls(*activity).size(), 3u);
}

// A Java exception has to be cleared on the JNI side and thrown again as a C++ exception,
// otherwise it would stay pending and disturb later calls. The test checks both halves: the error
// arrives with its text, and the bridge still works afterwards.
TEST_F(OrvaneSdkTest, JavaExceptionOfTheSdkReachesTheCallerAsAnError) {
    // Arms a single failure: the next SDK call throws, the one after it succeeds.
    activity->Call<void>("failNextCall", "store unavailable");
    // A plain try block is used because the message is checked too, not just the exception type.
    try {
        sdk.pay("g", "o", "s", "r");
        // Reached only if pay returns normally. FAIL also leaves the test function, so the checks
        // below are skipped in that case.
        FAIL() << "no error";
    } catch (const engine::android::JavaException& e) {
        // The text is the Java class name, a colon and the Java message. EXPECT_STREQ compares
        // characters, whereas EXPECT_EQ would compare two pointers.
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: store unavailable");
    }
    // Nothing is left pending: the next call goes through.
    EXPECT_TRUE(sdk.isBindVK());
    // The failed pay counts as well as isBindVK, so the activity records a call before it throws.
    EXPECT_EQ(RecordedCalls(*activity).size(), 2u);
}

}  // namespace
