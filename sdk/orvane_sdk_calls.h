// The publisher SDK's calls, one row each, in the form sdk_call_table.h describes; the facade OrvaneSDK,
// OrvaneSDKImp and OrvaneSupportAndroid each include this table once, with their own ORVANE_SDK_ROW, to
// declare and define their methods. Included more than once on purpose: no include guard.
//
// The bridge passes the arguments on as the Java method's parameters: strings as Java strings, std::int32_t
// as int, bool as boolean; a result comes back the same way.
#include "sdk/sdk_call_table.h"

// clang-format off
// Registers the listener's scene object as the receiver of the SDK's answers. An absent listener or a
// missing activity is logged and registers nothing.
ORVANE_SDK_ROW(FORWARD, void, setListener, (OrvaneSDKListener* listener), (listener))
ORVANE_SDK_ROW(CALL, bool, isBindFacebook, (), (), "requestIsBindFaceBook")
ORVANE_SDK_ROW(CALL, bool, isBindGoogle, (), (), "requestIsBindGoogle")
ORVANE_SDK_ROW(CALL, void, showAd, (const std::string& adunitID), (adunitID), "showAd")
ORVANE_SDK_ROW(CALL, bool, isReady, (const std::string& adunitID), (adunitID), "isReady")
// The facade takes whether to use the camera: "1" (camera) or "2" (gallery).
ORVANE_SDK_ROW(BRIDGE_CALL, void, selectPic, (const std::string& type), (type), "selectImage")
ORVANE_SDK_ROW(BRIDGE_CALL, void, selectCustomPic,
    (const std::string& type, std::int32_t width, std::int32_t height),
    (type, width, height), "selectCustomImage")
ORVANE_SDK_ROW(CALL, bool, copyData, (const std::string& content), (content), "copy")
ORVANE_SDK_ROW(BRIDGE_CALL, void, requestCountryCode,
    (const std::string& country_code_operation),
    (country_code_operation), "requestCountryCode")
// The facade's init also sends the country code and the operation first.
ORVANE_SDK_ROW(BRIDGE_CALL, void, init,
    (const std::string& platAppId, const std::string& platChannel),
    (platAppId, platChannel), "requestInit")
ORVANE_SDK_ROW(CALL, void, setOperation, (const std::string& operation), (operation), "requestABServer")
ORVANE_SDK_ROW(CALL, void, setPackName, (const std::string& packName), (packName), "setPackageName")
ORVANE_SDK_ROW(CALL, void, firebaseEvent,
    (const std::string& eventName, const std::string& key, const std::string& values),
    (eventName, key, values), "requestFireBaseEvent")
ORVANE_SDK_ROW(CALL, void, firebaseEventMoreAttribute,
    (const std::string& eventName, const std::string& jsonValues),
    (eventName, jsonValues), "requestFireBaseEvent")
ORVANE_SDK_ROW(CALL, void, setDeviceId, (const std::string& deviceId), (deviceId), "setChatDeviceId")
ORVANE_SDK_ROW(CALL, void, loadBindInfo, (const std::string& account_id), (account_id), "requestBindInfo")
// The bridge sends the flag as "1" (on) or "2" (off).
ORVANE_SDK_ROW(FORWARD, void, setDebug, (bool isDebug), (isDebug))
ORVANE_SDK_ROW(CALL, void, login, (const std::string& channel), (channel), "requestLogin")
ORVANE_SDK_ROW(CALL, void, needShowLoginLoading, (bool showLoading), (showLoading), "needShowLoginLoading")
ORVANE_SDK_ROW(CALL, void, deleteAccount, (), (), "deleteAccount")
ORVANE_SDK_ROW(CALL, void, enterGame, (const std::string& channel), (channel), "enterGame")
ORVANE_SDK_ROW(CALL, void, verifyAccount, (const std::string& channel), (channel), "verifyAccount")
ORVANE_SDK_ROW(CALL, void, showForum,
    (std::int32_t topMargin, std::int32_t marginLeft, std::int32_t marginRight, std::int32_t marginBottom,
     const std::string& url),
    (topMargin, marginLeft, marginRight, marginBottom, url), "showCommunity")
ORVANE_SDK_ROW(CALL, void, closeForum, (), (), "dismissCommunity")
ORVANE_SDK_ROW(CALL, void, goBack, (), (), "goBack")
ORVANE_SDK_ROW(CALL, void, reload, (), (), "reload")
ORVANE_SDK_ROW(CALL, void, goForWard, (), (), "goForWard")
ORVANE_SDK_ROW(CALL, void, loginNewAccount, (), (), "requestLoginNewAccount")
ORVANE_SDK_ROW(CALL, void, bind, (const std::string& channel), (channel), "requestBind")
ORVANE_SDK_ROW(CALL, void, pay,
    (const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
     const std::string& roleId),
    (goodsId, cpOrderId, serverId, roleId), "requestPay")
// The facade takes the goods identifier first, as pay does.
ORVANE_SDK_ROW(BRIDGE_CALL, void, iptCoinsPay,
    (const std::string& cpOrderId, const std::string& serverId, const std::string& roleId,
     const std::string& goodsId),
    (cpOrderId, serverId, roleId, goodsId), "iptCoinsPay")
ORVANE_SDK_ROW(CALL, void, unbind, (const std::string& channel), (channel), "requestUnBind")
ORVANE_SDK_ROW(CALL, void, showToast, (const std::string& msg), (msg), "showMsg")
ORVANE_SDK_ROW(CALL, void, shareAttribution,
    (const std::string& serverId, const std::string& roleId),
    (serverId, roleId), "uploadShareParams")
ORVANE_SDK_ROW(CALL, void, share,
    (std::int32_t activityId, const std::string& serverId, const std::string& roleId),
    (activityId, serverId, roleId), "share")
ORVANE_SDK_ROW(CALL, void, loadAllSkuDetails, (const std::string& ids), (ids), "requestSkuDetails")
ORVANE_SDK_ROW(CALL, void, loadSubscribeDetail, (const std::string& ids), (ids), "requestSubsDetails")
ORVANE_SDK_ROW(CALL, void, openSubsCenter, (const std::string& goodid), (goodid), "openSubsCenter")
ORVANE_SDK_ROW(CALL, void, getFireBaseToken, (), (), "getFireBaseToken")
ORVANE_SDK_ROW(CALL, bool, isBindGPG, (), (), "requestIsBindGPG")
ORVANE_SDK_ROW(CALL, void, StartAuthRealName, (const std::string& url), (url), "startAuthRealName")
ORVANE_SDK_ROW(CALL, void, trackEventMoreAttribute,
    (const std::string& eventName, const std::string& eventInfo),
    (eventName, eventInfo), "trackEvent")
ORVANE_SDK_ROW(CALL, bool, isWindowPlatform, (), (), "isWindowsPlatForm")
ORVANE_SDK_ROW(CALL, void, trackEvent,
    (const std::string& eventName, const std::string& eventKey, const std::string& eventValue),
    (eventName, eventKey, eventValue), "trackEvent")
ORVANE_SDK_ROW(CALL, void, logOut, (), (), "requestLogout")
ORVANE_SDK_ROW(CALL, bool, isBindVK, (), (), "requestIsBindVK")
ORVANE_SDK_ROW(CALL, void, uploadFile, (const std::string& filePath), (filePath), "uploadFile")
ORVANE_SDK_ROW(CALL, void, initAdSDK, (), (), "requestInitAdSDK")
ORVANE_SDK_ROW(CALL, void, openQuesitonWeb, (), (), "requestOpenWebView")
ORVANE_SDK_ROW(CALL, void, loadQuestionData, (const std::string& queJson), (queJson), "loadQuestionData")
ORVANE_SDK_ROW(CALL, void, startDiagnosisNetwork, (const std::string& url), (url), "requestCheckNetWork")
ORVANE_SDK_ROW(CALL, std::string, userId, (), (), "getUserId")
ORVANE_SDK_ROW(CALL, std::string, getDeviceId, (), (), "getDeviceID")
ORVANE_SDK_ROW(CALL, std::string, getDeviceManuf, (), (), "requestDeviceManuf")
ORVANE_SDK_ROW(CALL, std::string, getAdId, (), (), "getAdId")
ORVANE_SDK_ROW(CALL, std::string, getDeviceModel, (), (), "requestDeviceModel")
ORVANE_SDK_ROW(CALL, std::string, getDeviceLanguage, (), (), "requestDeviceLanguage")
ORVANE_SDK_ROW(CALL, std::string, getAppsflyerID, (), (), "getAppsFlyerId")
ORVANE_SDK_ROW(CALL, void, callSDKShare, (const std::string& imgUrl), (imgUrl), "requestCallSDKShare")
ORVANE_SDK_ROW(CALL, std::string, channelName, (), (), "getChannelName")
ORVANE_SDK_ROW(CALL, std::string, channelVersion, (), (), "getChannelVersion")
ORVANE_SDK_ROW(CALL, std::int32_t, channelType, (), (), "getChannelType")
ORVANE_SDK_ROW(CALL, std::string, SDKVersion, (), (), "getSDKVersion")
ORVANE_SDK_ROW(CALL, void, VerifyFlexionOrder, (const std::string& parms), (parms), "verifyflexionOrder")
// The facade asks the graphics device and sends its answer.
ORVANE_SDK_ROW(BRIDGE_CALL, void, checkDeviceSupportASTC, (bool supported), (supported), "supportASTC")
ORVANE_SDK_ROW(CALL, void, BindEmail,
    (const std::string& account, const std::string& email, const std::string& password,
     const std::string& code),
    (account, email, password, code), "bindEmail")
ORVANE_SDK_ROW(CALL, void, unBindEmail, (const std::string& auth_token), (auth_token), "unBindEmail")
ORVANE_SDK_ROW(CALL, void, getEmailCode,
    (const std::string& email, const std::string& language),
    (email, language), "getEmailCode")
ORVANE_SDK_ROW(CALL, void, verifyEmailCode,
    (const std::string& email, const std::string& code),
    (email, code), "verifyEmailCode")
ORVANE_SDK_ROW(CALL, void, checkBindEmailStatus,
    (const std::string& account_id),
    (account_id), "checkBindEmailStatus")
ORVANE_SDK_ROW(CALL, void, checkBindAccountStatus,
    (const std::string& email),
    (email), "checkBindAccountStatus")
ORVANE_SDK_ROW(CALL, void, loginByEmail,
    (const std::string& email, const std::string& password),
    (email, password), "requestEmailLogin")
ORVANE_SDK_ROW(CALL, void, updatePwdbyEmail,
    (const std::string& auth_token, const std::string& password),
    (auth_token, password), "requestUpdatePwd")
ORVANE_SDK_ROW(CALL, void, initChatConfig,
    (std::int32_t environmentType, const std::string& appKey, const std::string& gameId,
     std::int32_t languageId),
    (environmentType, appKey, gameId, languageId), "initConfig")
ORVANE_SDK_ROW(CALL, void, openChatModule,
    (std::int32_t environmentType, const std::string& gameid, std::int32_t languageId,
     const std::string& head_base64, const std::string& finalName, const std::string& loginType,
     const std::string& app_key, const std::string& account_user_id, const std::string& cp_account_id,
     const std::string& cp_active_player_id, const std::string& service_id),
    (environmentType, gameid, languageId, head_base64, finalName, loginType, app_key, account_user_id,
     cp_account_id, cp_active_player_id, service_id), "openChatModule")
ORVANE_SDK_ROW(CALL, void, openFAQ,
    (std::int32_t environment_type, const std::string& appKey, const std::string& playId,
     std::int32_t language_id, const std::string& gameid),
    (environment_type, appKey, playId, language_id, gameid), "openFAQ")
ORVANE_SDK_ROW(CALL, void, queryUnreadMessageNumber,
    (const std::string& loginType, const std::string& name, const std::string& sdk_account_id,
     const std::string& cp_account_id, const std::string& cp_active_player_id, const std::string& service_id),
    (loginType, name, sdk_account_id, cp_account_id, cp_active_player_id,
     service_id), "queryUnreadMessageNumber")
ORVANE_SDK_ROW(CALL, void, uploadLogFile, (), (), "uploadLogFile")
ORVANE_SDK_ROW(CALL, void, initDotSDK,
    (std::int32_t environmentType, const std::string& streamPrefix, const std::string& gameId),
    (environmentType, streamPrefix, gameId), "initDataSDK")
ORVANE_SDK_ROW(CALL, void, setGameInfo,
    (const std::string& account_id, const std::string& role_id, const std::string& server_id),
    (account_id, role_id, server_id), "setGameInfo")
ORVANE_SDK_ROW(CALL, void, setOtherInfo,
    (const std::string& idfa, const std::string& idfv, const std::string& af_sdk_id,
     const std::string& af_sdk_version, const std::string& device_token, const std::string& res_version),
    (idfa, idfv, af_sdk_id, af_sdk_version, device_token, res_version), "setOtherInfo")
ORVANE_SDK_ROW(CALL, void, dotEvent,
    (const std::string& eventName, const std::string& roleId, const std::string& extension),
    (eventName, roleId, extension), "addTrackEvent")
ORVANE_SDK_ROW(CALL, void, NativeShare, (const std::string& path), (path), "sharePic")
ORVANE_SDK_ROW(BRIDGE_CALL, void, exit, (), (), "requestExit")
// clang-format on

#undef ORVANE_SDK_ROW
