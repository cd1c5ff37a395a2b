/*
 * Holds the answer names as compile-time string views, so game code can compare an incoming name
 * by content without allocating. The views point at string literals, which live as long as the
 * program, and the constants are implicitly inline, so including them in several places needs no
 * separate definition.
 */
#pragma once

#include <string_view>

namespace orvanesdk {

// The event names the publisher SDK's answers carry. The bridge itself never reads them; the game matches
// answers against them.
class OrvaneEvent {
  public:
    // Comparison is exact and case-sensitive, so each text has to stay letter for letter what the
    // SDK sends.
    static constexpr std::string_view INITSUCCESS = "onInitSuccess";
    static constexpr std::string_view INITFAILED = "onInitFailed";
    static constexpr std::string_view LOGINSUCCESS = "onOrvaneLoginSuccess";
    static constexpr std::string_view LOGINFAILED = "onOrvaneLoginFailed";
    static constexpr std::string_view CANCELLOGIN = "onOrvaneCancelLogin";
    static constexpr std::string_view BINDSUCCESS = "onOrvaneBindSuccess";
    static constexpr std::string_view BINDFAILED = "onOrvaneBindFailed";
    static constexpr std::string_view BINDCANCEL = "onOrvaneBindCancel";
    // The unbind names do not share one pattern: failure and success start with "unbind", while
    // cancel starts with "on" and has a capital B. Building them from a common prefix would miss
    // answers.
    static constexpr std::string_view UNBINDFAILED = "unbindOrvaneFailed";
    static constexpr std::string_view UNBINDSUCCESS = "unbindOrvaneSuccess";
    static constexpr std::string_view UNBINDCANCEL = "onOrvaneUnBindCancel";
    static constexpr std::string_view PAYSUCCESS = "onOrvanePaySuccess";
    static constexpr std::string_view PAYFAILED = "onOrvanePayFailed";
    static constexpr std::string_view PAYCANCEL = "onOrvanePayCancel";
    static constexpr std::string_view SKUSUCCESS = "onOrvaneSkuSuccess";
    static constexpr std::string_view SKUFAILED = "onOrvaneSkuFailed";
    static constexpr std::string_view FIREBASETOKEN = "fireBaseToken";
    static constexpr std::string_view REWARDADLOADSTATECHANGED = "onRewardLoadStateChanged";
    static constexpr std::string_view REWARDADPLAYSTATECHANGED = "onRewardPlayStateChanged";
    static constexpr std::string_view VERIFYRESULT = "verifyResult";
    // The constant and its text differ in spelling; only the text takes part in a match.
    static constexpr std::string_view SIMPEHEAD = "sampleHead";
    static constexpr std::string_view BINDINFO = "loadBindInfo";
    static constexpr std::string_view QUESTIONINFO = "loadQuestionDataForResult";
    static constexpr std::string_view FINISHQUESTION = "finishExamine";
    static constexpr std::string_view DIAGNOSISNETWORKEND = "diagnosisNetworkEnd";
};

}  // namespace orvanesdk
