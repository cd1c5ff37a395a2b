#include "sdk/orvane_support_android.h"

namespace orvanesdk {

OrvaneSupportAndroid& OrvaneSupportAndroid::getInstance() {
    if (instance == nullptr) instance = new OrvaneSupportAndroid();
    return *instance;
}

void OrvaneSupportAndroid::setListener(OrvaneSDKListener* listener) {
    RegisterListener(listener);
}

std::optional<std::string> OrvaneSupportAndroid::getConfigValue(const std::optional<std::string>& key) {
    if (!key || key->empty()) return std::nullopt;
    return Call<std::optional<std::string>>("getConfigValue", *key);
}

bool OrvaneSupportAndroid::isBindFacebook() {
    return Call<bool>("requestIsBindFaceBook");
}

bool OrvaneSupportAndroid::isBindGoogle() {
    return Call<bool>("requestIsBindGoogle");
}

void OrvaneSupportAndroid::showAd(const std::string& adunitID) {
    Call("showAd", adunitID);
}

bool OrvaneSupportAndroid::isReady(const std::string& adunitID) {
    return Call<bool>("isReady", adunitID);
}

void OrvaneSupportAndroid::selectPic(const std::string& type) {
    Call("selectImage", type);
}

void OrvaneSupportAndroid::selectCustomPic(const std::string& type, std::int32_t width, std::int32_t height) {
    Call("selectCustomImage", type, width, height);
}

bool OrvaneSupportAndroid::copyData(const std::string& content) {
    return Call<bool>("copy", content);
}

void OrvaneSupportAndroid::requestCountryCode(const std::string& country_code_operation) {
    Call("requestCountryCode", country_code_operation);
}

void OrvaneSupportAndroid::init(const std::string& platAppId, const std::string& platChannel) {
    Call("requestInit", platAppId, platChannel);
}

void OrvaneSupportAndroid::setOperation(const std::string& operation) {
    Call("requestABServer", operation);
}

void OrvaneSupportAndroid::setPackName(const std::string& packName) {
    Call("setPackageName", packName);
}

void OrvaneSupportAndroid::firebaseEvent(const std::string& eventName, const std::string& key,
                                         const std::string& values) {
    Call("requestFireBaseEvent", eventName, key, values);
}

void OrvaneSupportAndroid::firebaseEventMoreAttribute(const std::string& eventName,
                                                      const std::string& jsonValues) {
    Call("requestFireBaseEvent", eventName, jsonValues);
}

void OrvaneSupportAndroid::setDeviceId(const std::string& deviceId) {
    Call("setChatDeviceId", deviceId);
}

void OrvaneSupportAndroid::loadBindInfo(const std::string& account_id) {
    Call("requestBindInfo", account_id);
}

void OrvaneSupportAndroid::setDebug(bool isDebug) {
    // The SDK takes its flags as "1" (on) and "2" (off).
    Call("requestDebug", isDebug ? "1" : "2");
}

void OrvaneSupportAndroid::login(const std::string& channel) {
    Call("requestLogin", channel);
}

void OrvaneSupportAndroid::needShowLoginLoading(bool showLoading) {
    Call("needShowLoginLoading", showLoading);
}

void OrvaneSupportAndroid::deleteAccount() {
    Call("deleteAccount");
}

void OrvaneSupportAndroid::enterGame(const std::string& channel) {
    Call("enterGame", channel);
}

void OrvaneSupportAndroid::verifyAccount(const std::string& channel) {
    Call("verifyAccount", channel);
}

void OrvaneSupportAndroid::showForum(std::int32_t topMargin, std::int32_t marginLeft,
                                     std::int32_t marginRight, std::int32_t marginBottom,
                                     const std::string& url) {
    Call("showCommunity", topMargin, marginLeft, marginRight, marginBottom, url);
}

void OrvaneSupportAndroid::closeForum() {
    Call("dismissCommunity");
}

void OrvaneSupportAndroid::goBack() {
    Call("goBack");
}

void OrvaneSupportAndroid::reload() {
    Call("reload");
}

void OrvaneSupportAndroid::goForWard() {
    Call("goForWard");
}

void OrvaneSupportAndroid::loginNewAccount() {
    Call("requestLoginNewAccount");
}

void OrvaneSupportAndroid::bind(const std::string& channel) {
    Call("requestBind", channel);
}

void OrvaneSupportAndroid::pay(const std::string& goodsId, const std::string& cpOrderId,
                               const std::string& serverId, const std::string& roleId) {
    Call("requestPay", goodsId, cpOrderId, serverId, roleId);
}

void OrvaneSupportAndroid::iptCoinsPay(const std::string& cpOrderId, const std::string& serverId,
                                       const std::string& roleId, const std::string& goodsId) {
    Call("iptCoinsPay", cpOrderId, serverId, roleId, goodsId);
}

void OrvaneSupportAndroid::unbind(const std::string& channel) {
    Call("requestUnBind", channel);
}

void OrvaneSupportAndroid::showToast(const std::string& msg) {
    Call("showMsg", msg);
}

void OrvaneSupportAndroid::shareAttribution(const std::string& serverId, const std::string& roleId) {
    Call("uploadShareParams", serverId, roleId);
}

void OrvaneSupportAndroid::share(std::int32_t activityId, const std::string& serverId,
                                 const std::string& roleId) {
    Call("share", activityId, serverId, roleId);
}

void OrvaneSupportAndroid::loadAllSkuDetails(const std::string& ids) {
    Call("requestSkuDetails", ids);
}

void OrvaneSupportAndroid::loadSubscribeDetail(const std::string& ids) {
    Call("requestSubsDetails", ids);
}

void OrvaneSupportAndroid::openSubsCenter(const std::string& goodid) {
    Call("openSubsCenter", goodid);
}

void OrvaneSupportAndroid::getFireBaseToken() {
    Call("getFireBaseToken");
}

bool OrvaneSupportAndroid::isBindGPG() {
    return Call<bool>("requestIsBindGPG");
}

void OrvaneSupportAndroid::StartAuthRealName(const std::string& url) {
    Call("startAuthRealName", url);
}

void OrvaneSupportAndroid::trackEventMoreAttribute(const std::string& eventName,
                                                   const std::string& eventInfo) {
    Call("trackEvent", eventName, eventInfo);
}

bool OrvaneSupportAndroid::isWindowPlatform() {
    return Call<bool>("isWindowsPlatForm");
}

void OrvaneSupportAndroid::trackEvent(const std::string& eventName, const std::string& eventKey,
                                      const std::string& eventValue) {
    Call("trackEvent", eventName, eventKey, eventValue);
}

void OrvaneSupportAndroid::logOut() {
    Call("requestLogout");
}

bool OrvaneSupportAndroid::isBindVK() {
    return Call<bool>("requestIsBindVK");
}

void OrvaneSupportAndroid::uploadFile(const std::string& filePath) {
    Call("uploadFile", filePath);
}

void OrvaneSupportAndroid::initAdSDK() {
    Call("requestInitAdSDK");
}

void OrvaneSupportAndroid::openQuesitonWeb() {
    Call("requestOpenWebView");
}

void OrvaneSupportAndroid::loadQuestionData(const std::string& queJson) {
    Call("loadQuestionData", queJson);
}

void OrvaneSupportAndroid::startDiagnosisNetwork(const std::string& url) {
    Call("requestCheckNetWork", url);
}

std::string OrvaneSupportAndroid::userId() {
    return Call<std::string>("getUserId");
}

std::string OrvaneSupportAndroid::getDeviceId() {
    return Call<std::string>("getDeviceID");
}

std::string OrvaneSupportAndroid::getDeviceManuf() {
    return Call<std::string>("requestDeviceManuf");
}

std::string OrvaneSupportAndroid::getAdId() {
    return Call<std::string>("getAdId");
}

std::string OrvaneSupportAndroid::getDeviceModel() {
    return Call<std::string>("requestDeviceModel");
}

std::string OrvaneSupportAndroid::getDeviceLanguage() {
    return Call<std::string>("requestDeviceLanguage");
}

std::string OrvaneSupportAndroid::getAppsflyerID() {
    return Call<std::string>("getAppsFlyerId");
}

void OrvaneSupportAndroid::callSDKShare(const std::string& imgUrl) {
    Call("requestCallSDKShare", imgUrl);
}

std::string OrvaneSupportAndroid::channelName() {
    return Call<std::string>("getChannelName");
}

std::string OrvaneSupportAndroid::channelVersion() {
    return Call<std::string>("getChannelVersion");
}

std::int32_t OrvaneSupportAndroid::channelType() {
    return Call<std::int32_t>("getChannelType");
}

std::string OrvaneSupportAndroid::SDKVersion() {
    return Call<std::string>("getSDKVersion");
}

void OrvaneSupportAndroid::VerifyFlexionOrder(const std::string& parms) {
    Call("verifyflexionOrder", parms);
}

void OrvaneSupportAndroid::checkDeviceSupportASTC(bool supported) {
    Call("supportASTC", supported);
}

void OrvaneSupportAndroid::BindEmail(const std::string& account, const std::string& email,
                                     const std::string& password, const std::string& code) {
    Call("bindEmail", account, email, password, code);
}

void OrvaneSupportAndroid::unBindEmail(const std::string& auth_token) {
    Call("unBindEmail", auth_token);
}

void OrvaneSupportAndroid::getEmailCode(const std::string& email, const std::string& language) {
    Call("getEmailCode", email, language);
}

void OrvaneSupportAndroid::verifyEmailCode(const std::string& email, const std::string& code) {
    Call("verifyEmailCode", email, code);
}

void OrvaneSupportAndroid::checkBindEmailStatus(const std::string& account_id) {
    Call("checkBindEmailStatus", account_id);
}

void OrvaneSupportAndroid::checkBindAccountStatus(const std::string& email) {
    Call("checkBindAccountStatus", email);
}

void OrvaneSupportAndroid::loginByEmail(const std::string& email, const std::string& password) {
    Call("requestEmailLogin", email, password);
}

void OrvaneSupportAndroid::updatePwdbyEmail(const std::string& auth_token, const std::string& password) {
    Call("requestUpdatePwd", auth_token, password);
}

void OrvaneSupportAndroid::initChatConfig(std::int32_t environmentType, const std::string& appKey,
                                          const std::string& gameId, std::int32_t languageId) {
    Call("initConfig", environmentType, appKey, gameId, languageId);
}

void OrvaneSupportAndroid::openChatModule(std::int32_t environmentType, const std::string& gameid,
                                          std::int32_t languageId, const std::string& head_base64,
                                          const std::string& finalName, const std::string& loginType,
                                          const std::string& app_key, const std::string& account_user_id,
                                          const std::string& cp_account_id,
                                          const std::string& cp_active_player_id,
                                          const std::string& service_id) {
    Call("openChatModule", environmentType, gameid, languageId, head_base64, finalName, loginType, app_key,
         account_user_id, cp_account_id, cp_active_player_id, service_id);
}

void OrvaneSupportAndroid::openFAQ(std::int32_t environment_type, const std::string& appKey,
                                   const std::string& playId, std::int32_t language_id,
                                   const std::string& gameid) {
    Call("openFAQ", environment_type, appKey, playId, language_id, gameid);
}

void OrvaneSupportAndroid::queryUnreadMessageNumber(const std::string& loginType, const std::string& name,
                                                    const std::string& sdk_account_id,
                                                    const std::string& cp_account_id,
                                                    const std::string& cp_active_player_id,
                                                    const std::string& service_id) {
    Call("queryUnreadMessageNumber", loginType, name, sdk_account_id, cp_account_id, cp_active_player_id,
         service_id);
}

void OrvaneSupportAndroid::uploadLogFile() {
    Call("uploadLogFile");
}

void OrvaneSupportAndroid::initDotSDK(std::int32_t environmentType, const std::string& streamPrefix,
                                      const std::string& gameId) {
    Call("initDataSDK", environmentType, streamPrefix, gameId);
}

void OrvaneSupportAndroid::setGameInfo(const std::string& account_id, const std::string& role_id,
                                       const std::string& server_id) {
    Call("setGameInfo", account_id, role_id, server_id);
}

void OrvaneSupportAndroid::setOtherInfo(const std::string& idfa, const std::string& idfv,
                                        const std::string& af_sdk_id, const std::string& af_sdk_version,
                                        const std::string& device_token, const std::string& res_version) {
    Call("setOtherInfo", idfa, idfv, af_sdk_id, af_sdk_version, device_token, res_version);
}

void OrvaneSupportAndroid::dotEvent(const std::string& eventName, const std::string& roleId,
                                    const std::string& extension) {
    Call("addTrackEvent", eventName, roleId, extension);
}

void OrvaneSupportAndroid::NativeShare(const std::string& path) {
    Call("sharePic", path);
}

void OrvaneSupportAndroid::exit() {
    Call("requestExit");
}
}  // namespace orvanesdk
