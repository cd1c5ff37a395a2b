#include "sdk/orvane_sdk_imp.h"

#include "sdk/orvane_support_android.h"

namespace orvanesdk {

OrvaneSDKImp& OrvaneSDKImp::getInstance() {
    if (_instance == nullptr) _instance = new OrvaneSDKImp();
    return *_instance;
}

void OrvaneSDKImp::setListener(OrvaneSDKListener* listener) {
    OrvaneSupportAndroid::getInstance().setListener(listener);
}

bool OrvaneSDKImp::isBindFacebook() {
    return OrvaneSupportAndroid::getInstance().isBindFacebook();
}

bool OrvaneSDKImp::isBindGoogle() {
    return OrvaneSupportAndroid::getInstance().isBindGoogle();
}

void OrvaneSDKImp::showAd(const std::string& adunitID) {
    OrvaneSupportAndroid::getInstance().showAd(adunitID);
}

bool OrvaneSDKImp::isReady(const std::string& adunitID) {
    return OrvaneSupportAndroid::getInstance().isReady(adunitID);
}

void OrvaneSDKImp::selectPic(const std::string& type) {
    OrvaneSupportAndroid::getInstance().selectPic(type);
}

void OrvaneSDKImp::selectCustomPic(const std::string& type, std::int32_t width, std::int32_t height) {
    OrvaneSupportAndroid::getInstance().selectCustomPic(type, width, height);
}

bool OrvaneSDKImp::copyData(const std::string& content) {
    return OrvaneSupportAndroid::getInstance().copyData(content);
}

void OrvaneSDKImp::requestCountryCode(const std::string& country_code_operation) {
    OrvaneSupportAndroid::getInstance().requestCountryCode(country_code_operation);
}

void OrvaneSDKImp::init(const std::string& platAppId, const std::string& platChannel) {
    OrvaneSupportAndroid::getInstance().init(platAppId, platChannel);
}

void OrvaneSDKImp::setOperation(const std::string& operation) {
    OrvaneSupportAndroid::getInstance().setOperation(operation);
}

void OrvaneSDKImp::setPackName(const std::string& packName) {
    OrvaneSupportAndroid::getInstance().setPackName(packName);
}

void OrvaneSDKImp::firebaseEvent(const std::string& eventName, const std::string& key,
                                 const std::string& values) {
    OrvaneSupportAndroid::getInstance().firebaseEvent(eventName, key, values);
}

void OrvaneSDKImp::firebaseEventMoreAttribute(const std::string& eventName, const std::string& jsonValues) {
    OrvaneSupportAndroid::getInstance().firebaseEventMoreAttribute(eventName, jsonValues);
}

void OrvaneSDKImp::setDeviceId(const std::string& deviceId) {
    OrvaneSupportAndroid::getInstance().setDeviceId(deviceId);
}

void OrvaneSDKImp::loadBindInfo(const std::string& account_id) {
    OrvaneSupportAndroid::getInstance().loadBindInfo(account_id);
}

void OrvaneSDKImp::setDebug(bool isDebug) {
    OrvaneSupportAndroid::getInstance().setDebug(isDebug);
}

void OrvaneSDKImp::login(const std::string& channel) {
    OrvaneSupportAndroid::getInstance().login(channel);
}

void OrvaneSDKImp::needShowLoginLoading(bool showLoading) {
    OrvaneSupportAndroid::getInstance().needShowLoginLoading(showLoading);
}

void OrvaneSDKImp::deleteAccount() {
    OrvaneSupportAndroid::getInstance().deleteAccount();
}

void OrvaneSDKImp::enterGame(const std::string& channel) {
    OrvaneSupportAndroid::getInstance().enterGame(channel);
}

void OrvaneSDKImp::verifyAccount(const std::string& channel) {
    OrvaneSupportAndroid::getInstance().verifyAccount(channel);
}

void OrvaneSDKImp::showForum(std::int32_t topMargin, std::int32_t marginLeft, std::int32_t marginRight,
                             std::int32_t marginBottom, const std::string& url) {
    OrvaneSupportAndroid::getInstance().showForum(topMargin, marginLeft, marginRight, marginBottom, url);
}

void OrvaneSDKImp::closeForum() {
    OrvaneSupportAndroid::getInstance().closeForum();
}

void OrvaneSDKImp::goBack() {
    OrvaneSupportAndroid::getInstance().goBack();
}

void OrvaneSDKImp::reload() {
    OrvaneSupportAndroid::getInstance().reload();
}

void OrvaneSDKImp::goForWard() {
    OrvaneSupportAndroid::getInstance().goForWard();
}

void OrvaneSDKImp::loginNewAccount() {
    OrvaneSupportAndroid::getInstance().loginNewAccount();
}

void OrvaneSDKImp::bind(const std::string& channel) {
    OrvaneSupportAndroid::getInstance().bind(channel);
}

void OrvaneSDKImp::pay(const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
                       const std::string& roleId) {
    OrvaneSupportAndroid::getInstance().pay(goodsId, cpOrderId, serverId, roleId);
}

void OrvaneSDKImp::iptCoinsPay(const std::string& cpOrderId, const std::string& serverId,
                               const std::string& roleId, const std::string& goodsId) {
    OrvaneSupportAndroid::getInstance().iptCoinsPay(cpOrderId, serverId, roleId, goodsId);
}

void OrvaneSDKImp::unbind(const std::string& channel) {
    OrvaneSupportAndroid::getInstance().unbind(channel);
}

void OrvaneSDKImp::showToast(const std::string& msg) {
    OrvaneSupportAndroid::getInstance().showToast(msg);
}

void OrvaneSDKImp::shareAttribution(const std::string& serverId, const std::string& roleId) {
    OrvaneSupportAndroid::getInstance().shareAttribution(serverId, roleId);
}

void OrvaneSDKImp::share(std::int32_t activityId, const std::string& serverId, const std::string& roleId) {
    OrvaneSupportAndroid::getInstance().share(activityId, serverId, roleId);
}

void OrvaneSDKImp::loadAllSkuDetails(const std::string& ids) {
    OrvaneSupportAndroid::getInstance().loadAllSkuDetails(ids);
}

void OrvaneSDKImp::loadSubscribeDetail(const std::string& ids) {
    OrvaneSupportAndroid::getInstance().loadSubscribeDetail(ids);
}

void OrvaneSDKImp::openSubsCenter(const std::string& goodid) {
    OrvaneSupportAndroid::getInstance().openSubsCenter(goodid);
}

void OrvaneSDKImp::getFireBaseToken() {
    OrvaneSupportAndroid::getInstance().getFireBaseToken();
}

bool OrvaneSDKImp::isBindGPG() {
    return OrvaneSupportAndroid::getInstance().isBindGPG();
}

void OrvaneSDKImp::StartAuthRealName(const std::string& url) {
    OrvaneSupportAndroid::getInstance().StartAuthRealName(url);
}

void OrvaneSDKImp::trackEventMoreAttribute(const std::string& eventName, const std::string& eventInfo) {
    OrvaneSupportAndroid::getInstance().trackEventMoreAttribute(eventName, eventInfo);
}

bool OrvaneSDKImp::isWindowPlatform() {
    return OrvaneSupportAndroid::getInstance().isWindowPlatform();
}

void OrvaneSDKImp::trackEvent(const std::string& eventName, const std::string& eventKey,
                              const std::string& eventValue) {
    OrvaneSupportAndroid::getInstance().trackEvent(eventName, eventKey, eventValue);
}

void OrvaneSDKImp::logOut() {
    OrvaneSupportAndroid::getInstance().logOut();
}

bool OrvaneSDKImp::isBindVK() {
    return OrvaneSupportAndroid::getInstance().isBindVK();
}

void OrvaneSDKImp::uploadFile(const std::string& filePath) {
    OrvaneSupportAndroid::getInstance().uploadFile(filePath);
}

void OrvaneSDKImp::initAdSDK() {
    OrvaneSupportAndroid::getInstance().initAdSDK();
}

void OrvaneSDKImp::openQuesitonWeb() {
    OrvaneSupportAndroid::getInstance().openQuesitonWeb();
}

void OrvaneSDKImp::loadQuestionData(const std::string& queJson) {
    OrvaneSupportAndroid::getInstance().loadQuestionData(queJson);
}

void OrvaneSDKImp::startDiagnosisNetwork(const std::string& url) {
    OrvaneSupportAndroid::getInstance().startDiagnosisNetwork(url);
}

std::string OrvaneSDKImp::userId() {
    return OrvaneSupportAndroid::getInstance().userId();
}

std::string OrvaneSDKImp::getDeviceId() {
    return OrvaneSupportAndroid::getInstance().getDeviceId();
}

std::string OrvaneSDKImp::getDeviceManuf() {
    return OrvaneSupportAndroid::getInstance().getDeviceManuf();
}

std::string OrvaneSDKImp::getAdId() {
    return OrvaneSupportAndroid::getInstance().getAdId();
}

std::string OrvaneSDKImp::getDeviceModel() {
    return OrvaneSupportAndroid::getInstance().getDeviceModel();
}

std::string OrvaneSDKImp::getDeviceLanguage() {
    return OrvaneSupportAndroid::getInstance().getDeviceLanguage();
}

std::string OrvaneSDKImp::getAppsflyerID() {
    return OrvaneSupportAndroid::getInstance().getAppsflyerID();
}

void OrvaneSDKImp::callSDKShare(const std::string& imgUrl) {
    OrvaneSupportAndroid::getInstance().callSDKShare(imgUrl);
}

std::string OrvaneSDKImp::channelName() {
    return OrvaneSupportAndroid::getInstance().channelName();
}

std::string OrvaneSDKImp::channelVersion() {
    return OrvaneSupportAndroid::getInstance().channelVersion();
}

std::int32_t OrvaneSDKImp::channelType() {
    return OrvaneSupportAndroid::getInstance().channelType();
}

std::string OrvaneSDKImp::SDKVersion() {
    return OrvaneSupportAndroid::getInstance().SDKVersion();
}

void OrvaneSDKImp::VerifyFlexionOrder(const std::string& parms) {
    OrvaneSupportAndroid::getInstance().VerifyFlexionOrder(parms);
}

void OrvaneSDKImp::checkDeviceSupportASTC(bool supported) {
    OrvaneSupportAndroid::getInstance().checkDeviceSupportASTC(supported);
}

void OrvaneSDKImp::BindEmail(const std::string& account, const std::string& email,
                             const std::string& password, const std::string& code) {
    OrvaneSupportAndroid::getInstance().BindEmail(account, email, password, code);
}

void OrvaneSDKImp::unBindEmail(const std::string& auth_token) {
    OrvaneSupportAndroid::getInstance().unBindEmail(auth_token);
}

void OrvaneSDKImp::getEmailCode(const std::string& email, const std::string& language) {
    OrvaneSupportAndroid::getInstance().getEmailCode(email, language);
}

void OrvaneSDKImp::verifyEmailCode(const std::string& email, const std::string& code) {
    OrvaneSupportAndroid::getInstance().verifyEmailCode(email, code);
}

void OrvaneSDKImp::checkBindEmailStatus(const std::string& account_id) {
    OrvaneSupportAndroid::getInstance().checkBindEmailStatus(account_id);
}

void OrvaneSDKImp::checkBindAccountStatus(const std::string& email) {
    OrvaneSupportAndroid::getInstance().checkBindAccountStatus(email);
}

void OrvaneSDKImp::loginByEmail(const std::string& email, const std::string& password) {
    OrvaneSupportAndroid::getInstance().loginByEmail(email, password);
}

void OrvaneSDKImp::updatePwdbyEmail(const std::string& auth_token, const std::string& password) {
    OrvaneSupportAndroid::getInstance().updatePwdbyEmail(auth_token, password);
}

void OrvaneSDKImp::initChatConfig(std::int32_t environmentType, const std::string& appKey,
                                  const std::string& gameId, std::int32_t languageId) {
    OrvaneSupportAndroid::getInstance().initChatConfig(environmentType, appKey, gameId, languageId);
}

void OrvaneSDKImp::openChatModule(std::int32_t environmentType, const std::string& gameid,
                                  std::int32_t languageId, const std::string& head_base64,
                                  const std::string& finalName, const std::string& loginType,
                                  const std::string& app_key, const std::string& account_user_id,
                                  const std::string& cp_account_id, const std::string& cp_active_player_id,
                                  const std::string& service_id) {
    OrvaneSupportAndroid::getInstance().openChatModule(environmentType, gameid, languageId, head_base64,
                                                       finalName, loginType, app_key, account_user_id,
                                                       cp_account_id, cp_active_player_id, service_id);
}

void OrvaneSDKImp::openFAQ(std::int32_t environment_type, const std::string& appKey,
                           const std::string& playId, std::int32_t language_id, const std::string& gameid) {
    OrvaneSupportAndroid::getInstance().openFAQ(environment_type, appKey, playId, language_id, gameid);
}

void OrvaneSDKImp::queryUnreadMessageNumber(const std::string& loginType, const std::string& name,
                                            const std::string& sdk_account_id,
                                            const std::string& cp_account_id,
                                            const std::string& cp_active_player_id,
                                            const std::string& service_id) {
    OrvaneSupportAndroid::getInstance().queryUnreadMessageNumber(
        loginType, name, sdk_account_id, cp_account_id, cp_active_player_id, service_id);
}

void OrvaneSDKImp::uploadLogFile() {
    OrvaneSupportAndroid::getInstance().uploadLogFile();
}

void OrvaneSDKImp::initDotSDK(std::int32_t environmentType, const std::string& streamPrefix,
                              const std::string& gameId) {
    OrvaneSupportAndroid::getInstance().initDotSDK(environmentType, streamPrefix, gameId);
}

void OrvaneSDKImp::setGameInfo(const std::string& account_id, const std::string& role_id,
                               const std::string& server_id) {
    OrvaneSupportAndroid::getInstance().setGameInfo(account_id, role_id, server_id);
}

void OrvaneSDKImp::setOtherInfo(const std::string& idfa, const std::string& idfv,
                                const std::string& af_sdk_id, const std::string& af_sdk_version,
                                const std::string& device_token, const std::string& res_version) {
    OrvaneSupportAndroid::getInstance().setOtherInfo(idfa, idfv, af_sdk_id, af_sdk_version, device_token,
                                                     res_version);
}

void OrvaneSDKImp::dotEvent(const std::string& eventName, const std::string& roleId,
                            const std::string& extension) {
    OrvaneSupportAndroid::getInstance().dotEvent(eventName, roleId, extension);
}

void OrvaneSDKImp::NativeShare(const std::string& path) {
    OrvaneSupportAndroid::getInstance().NativeShare(path);
}

void OrvaneSDKImp::exit() {
    OrvaneSupportAndroid::getInstance().exit();
}
}  // namespace orvanesdk
