#include "sdk/orvane_sdk.h"

#include <array>

#include "engine/render/graphics_capabilities.h"
#include "sdk/orvane_sdk_imp.h"

namespace orvanesdk {

OrvaneSDK& OrvaneSDK::getInstance() {
    if (_instance == nullptr) _instance = new OrvaneSDK();
    return *_instance;
}

bool OrvaneSDK::SupportsAstc() {
    static constexpr std::array<engine::TextureFormat, 6> blockSizes = {
        engine::TextureFormat::ASTC_4x4, engine::TextureFormat::ASTC_5x5,   engine::TextureFormat::ASTC_6x6,
        engine::TextureFormat::ASTC_8x8, engine::TextureFormat::ASTC_10x10, engine::TextureFormat::ASTC_12x12,
    };
    const engine::GraphicsCapabilities& device = engine::GraphicsCapabilities::Current();
    for (engine::TextureFormat format : blockSizes) {
        if (!device.SupportsCompressed(format)) return false;
    }
    return true;
}

void OrvaneSDK::setListener(OrvaneSDKListener* listener) {
    OrvaneSDKImp::getInstance().setListener(listener);
}

bool OrvaneSDK::isBindFacebook() {
    return OrvaneSDKImp::getInstance().isBindFacebook();
}

bool OrvaneSDK::isBindGoogle() {
    return OrvaneSDKImp::getInstance().isBindGoogle();
}

void OrvaneSDK::showAd(const std::string& adunitID) {
    OrvaneSDKImp::getInstance().showAd(adunitID);
}

bool OrvaneSDK::isReady(const std::string& adunitID) {
    return OrvaneSDKImp::getInstance().isReady(adunitID);
}

bool OrvaneSDK::openURL(const std::string& /*url*/) {
    return false;
}

void OrvaneSDK::selectPic(bool isCamera) {
    OrvaneSDKImp::getInstance().selectPic(isCamera ? "1" : "2");
}

void OrvaneSDK::selectCustomPic(bool isCamera, std::int32_t width, std::int32_t height) {
    OrvaneSDKImp::getInstance().selectCustomPic(isCamera ? "1" : "2", width, height);
}

bool OrvaneSDK::copyData(const std::string& content) {
    return OrvaneSDKImp::getInstance().copyData(content);
}

void OrvaneSDK::init(const std::string& platAppId, const std::string& platChannel,
                     const std::string& operation, const std::string& country_code_operation) {
    // Country code first, then the operation (as setOperation sends it), then the initialisation itself.
    OrvaneSDKImp& imp = OrvaneSDKImp::getInstance();
    imp.requestCountryCode(country_code_operation);
    imp.setOperation(operation);
    imp.init(platAppId, platChannel);
}

void OrvaneSDK::setOperation(const std::string& operation) {
    OrvaneSDKImp::getInstance().setOperation(operation);
}

void OrvaneSDK::setPackName(const std::string& packName) {
    OrvaneSDKImp::getInstance().setPackName(packName);
}

void OrvaneSDK::firebaseEvent(const std::string& eventName, const std::string& key,
                              const std::string& values) {
    OrvaneSDKImp::getInstance().firebaseEvent(eventName, key, values);
}

void OrvaneSDK::firebaseEventMoreAttribute(const std::string& eventName, const std::string& jsonValues) {
    OrvaneSDKImp::getInstance().firebaseEventMoreAttribute(eventName, jsonValues);
}

void OrvaneSDK::setDeviceId(const std::string& deviceId) {
    OrvaneSDKImp::getInstance().setDeviceId(deviceId);
}

void OrvaneSDK::loadBindInfo(const std::string& account_id) {
    OrvaneSDKImp::getInstance().loadBindInfo(account_id);
}

void OrvaneSDK::setDebug(bool isDebug) {
    OrvaneSDKImp::getInstance().setDebug(isDebug);
}

void OrvaneSDK::login(const std::string& channel) {
    OrvaneSDKImp::getInstance().login(channel);
}

void OrvaneSDK::needShowLoginLoading(bool showLoading) {
    OrvaneSDKImp::getInstance().needShowLoginLoading(showLoading);
}

void OrvaneSDK::deleteAccount() {
    OrvaneSDKImp::getInstance().deleteAccount();
}

void OrvaneSDK::enterGame(const std::string& channel) {
    OrvaneSDKImp::getInstance().enterGame(channel);
}

void OrvaneSDK::verifyAccount(const std::string& channel) {
    OrvaneSDKImp::getInstance().verifyAccount(channel);
}

void OrvaneSDK::showForum(std::int32_t topMargin, std::int32_t marginLeft, std::int32_t marginRight,
                          std::int32_t marginBottom, const std::string& url) {
    OrvaneSDKImp::getInstance().showForum(topMargin, marginLeft, marginRight, marginBottom, url);
}

void OrvaneSDK::closeForum() {
    OrvaneSDKImp::getInstance().closeForum();
}

void OrvaneSDK::goBack() {
    OrvaneSDKImp::getInstance().goBack();
}

void OrvaneSDK::reload() {
    OrvaneSDKImp::getInstance().reload();
}

void OrvaneSDK::goForWard() {
    OrvaneSDKImp::getInstance().goForWard();
}

void OrvaneSDK::loginNewAccount() {
    OrvaneSDKImp::getInstance().loginNewAccount();
}

void OrvaneSDK::bind(const std::string& channel) {
    OrvaneSDKImp::getInstance().bind(channel);
}

void OrvaneSDK::pay(const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
                    const std::string& roleId) {
    OrvaneSDKImp::getInstance().pay(goodsId, cpOrderId, serverId, roleId);
}

void OrvaneSDK::iptCoinsPay(const std::string& goodsId, const std::string& cpOrderId,
                            const std::string& serverId, const std::string& roleId) {
    // This store takes the goods identifier last.
    OrvaneSDKImp::getInstance().iptCoinsPay(cpOrderId, serverId, roleId, goodsId);
}

void OrvaneSDK::unbind(const std::string& channel) {
    OrvaneSDKImp::getInstance().unbind(channel);
}

void OrvaneSDK::showToast(const std::string& msg) {
    OrvaneSDKImp::getInstance().showToast(msg);
}

void OrvaneSDK::shareAttribution(const std::string& serverId, const std::string& roleId) {
    OrvaneSDKImp::getInstance().shareAttribution(serverId, roleId);
}

void OrvaneSDK::share(std::int32_t activityId, const std::string& serverId, const std::string& roleId) {
    OrvaneSDKImp::getInstance().share(activityId, serverId, roleId);
}

void OrvaneSDK::loadAllSkuDetails(const std::string& ids) {
    OrvaneSDKImp::getInstance().loadAllSkuDetails(ids);
}

void OrvaneSDK::loadSubscribeDetail(const std::string& ids) {
    OrvaneSDKImp::getInstance().loadSubscribeDetail(ids);
}

void OrvaneSDK::openSubsCenter(const std::string& goodid) {
    OrvaneSDKImp::getInstance().openSubsCenter(goodid);
}

void OrvaneSDK::getFireBaseToken() {
    OrvaneSDKImp::getInstance().getFireBaseToken();
}

void OrvaneSDK::set_ios_af_params(const std::string& /*af_dev_key*/, const std::string& /*af_app_id*/) {}

bool OrvaneSDK::isBindGPG() {
    return OrvaneSDKImp::getInstance().isBindGPG();
}

bool OrvaneSDK::isBindThird(const std::string& /*channel*/) {
    return false;
}

void OrvaneSDK::StartAuthRealName(const std::string& url) {
    OrvaneSDKImp::getInstance().StartAuthRealName(url);
}

void OrvaneSDK::trackEventMoreAttribute(const std::string& eventName, const std::string& eventInfo) {
    OrvaneSDKImp::getInstance().trackEventMoreAttribute(eventName, eventInfo);
}

bool OrvaneSDK::isWindowPlatform() {
    return OrvaneSDKImp::getInstance().isWindowPlatform();
}

void OrvaneSDK::trackEvent(const std::string& eventName, const std::string& eventKey,
                           const std::string& eventValue) {
    OrvaneSDKImp::getInstance().trackEvent(eventName, eventKey, eventValue);
}

void OrvaneSDK::logOut() {
    OrvaneSDKImp::getInstance().logOut();
}

bool OrvaneSDK::isBindVK() {
    return OrvaneSDKImp::getInstance().isBindVK();
}

void OrvaneSDK::uploadFile(const std::string& filePath) {
    OrvaneSDKImp::getInstance().uploadFile(filePath);
}

void OrvaneSDK::initStoreKitConversion(const std::string& /*configString*/) {}

void OrvaneSDK::changeStoreKitConversion(const std::string& /*type*/, const std::string& /*value*/) {}

void OrvaneSDK::initAdSDK() {
    OrvaneSDKImp::getInstance().initAdSDK();
}

void OrvaneSDK::openQuesitonWeb() {
    OrvaneSDKImp::getInstance().openQuesitonWeb();
}

void OrvaneSDK::loadQuestionData(const std::string& queJson) {
    OrvaneSDKImp::getInstance().loadQuestionData(queJson);
}

void OrvaneSDK::startDiagnosisNetwork(const std::string& url) {
    OrvaneSDKImp::getInstance().startDiagnosisNetwork(url);
}

std::string OrvaneSDK::getOpenAppUrl() {
    return "";
}

void OrvaneSDK::saveEmailToFirebase(const std::string& /*email*/) {}

std::string OrvaneSDK::userId() {
    return OrvaneSDKImp::getInstance().userId();
}

std::string OrvaneSDK::getDeviceId() {
    return OrvaneSDKImp::getInstance().getDeviceId();
}

std::string OrvaneSDK::getDeviceManuf() {
    return OrvaneSDKImp::getInstance().getDeviceManuf();
}

std::string OrvaneSDK::getAdId() {
    return OrvaneSDKImp::getInstance().getAdId();
}

std::string OrvaneSDK::getDeviceModel() {
    return OrvaneSDKImp::getInstance().getDeviceModel();
}

std::string OrvaneSDK::getDeviceLanguage() {
    return OrvaneSDKImp::getInstance().getDeviceLanguage();
}

std::string OrvaneSDK::getAppsflyerID() {
    return OrvaneSDKImp::getInstance().getAppsflyerID();
}

void OrvaneSDK::callSDKShare(const std::string& imgUrl) {
    OrvaneSDKImp::getInstance().callSDKShare(imgUrl);
}

std::string OrvaneSDK::channelName() {
    return OrvaneSDKImp::getInstance().channelName();
}

std::string OrvaneSDK::channelVersion() {
    return OrvaneSDKImp::getInstance().channelVersion();
}

std::int32_t OrvaneSDK::channelType() {
    return OrvaneSDKImp::getInstance().channelType();
}

std::string OrvaneSDK::SDKVersion() {
    return OrvaneSDKImp::getInstance().SDKVersion();
}

std::string OrvaneSDK::sDKGetCountry() {
    return "";
}

void OrvaneSDK::VerifyFlexionOrder(const std::string& parms) {
    OrvaneSDKImp::getInstance().VerifyFlexionOrder(parms);
}

void OrvaneSDK::checkDeviceSupportASTC() {
    OrvaneSDKImp::getInstance().checkDeviceSupportASTC(SupportsAstc());
}

bool OrvaneSDK::ISSupportASTC() {
    return SupportsAstc();
}

void OrvaneSDK::BindEmail(const std::string& account, const std::string& email, const std::string& password,
                          const std::string& code) {
    OrvaneSDKImp::getInstance().BindEmail(account, email, password, code);
}

void OrvaneSDK::unBindEmail(const std::string& auth_token) {
    OrvaneSDKImp::getInstance().unBindEmail(auth_token);
}

void OrvaneSDK::getEmailCode(const std::string& email, const std::string& language) {
    OrvaneSDKImp::getInstance().getEmailCode(email, language);
}

void OrvaneSDK::verifyEmailCode(const std::string& email, const std::string& code) {
    OrvaneSDKImp::getInstance().verifyEmailCode(email, code);
}

void OrvaneSDK::checkBindEmailStatus(const std::string& account_id) {
    OrvaneSDKImp::getInstance().checkBindEmailStatus(account_id);
}

void OrvaneSDK::checkBindAccountStatus(const std::string& email) {
    OrvaneSDKImp::getInstance().checkBindAccountStatus(email);
}

void OrvaneSDK::loginByEmail(const std::string& email, const std::string& password) {
    OrvaneSDKImp::getInstance().loginByEmail(email, password);
}

void OrvaneSDK::updatePwdbyEmail(const std::string& auth_token, const std::string& password) {
    OrvaneSDKImp::getInstance().updatePwdbyEmail(auth_token, password);
}

void OrvaneSDK::initChatConfig(std::int32_t environmentType, const std::string& appKey,
                               const std::string& gameId, std::int32_t languageId) {
    OrvaneSDKImp::getInstance().initChatConfig(environmentType, appKey, gameId, languageId);
}

void OrvaneSDK::openChatModule(std::int32_t environmentType, const std::string& gameid,
                               std::int32_t languageId, const std::string& head_base64,
                               const std::string& finalName, const std::string& loginType,
                               const std::string& app_key, const std::string& account_user_id,
                               const std::string& cp_account_id, const std::string& cp_active_player_id,
                               const std::string& service_id) {
    OrvaneSDKImp::getInstance().openChatModule(environmentType, gameid, languageId, head_base64, finalName,
                                               loginType, app_key, account_user_id, cp_account_id,
                                               cp_active_player_id, service_id);
}

void OrvaneSDK::openFAQ(std::int32_t environment_type, const std::string& appKey, const std::string& playId,
                        std::int32_t language_id, const std::string& gameid) {
    OrvaneSDKImp::getInstance().openFAQ(environment_type, appKey, playId, language_id, gameid);
}

void OrvaneSDK::queryUnreadMessageNumber(const std::string& loginType, const std::string& name,
                                         const std::string& sdk_account_id, const std::string& cp_account_id,
                                         const std::string& cp_active_player_id,
                                         const std::string& service_id) {
    OrvaneSDKImp::getInstance().queryUnreadMessageNumber(loginType, name, sdk_account_id, cp_account_id,
                                                         cp_active_player_id, service_id);
}

void OrvaneSDK::uploadLogFile() {
    OrvaneSDKImp::getInstance().uploadLogFile();
}

void OrvaneSDK::initDotSDK(std::int32_t environmentType, const std::string& streamPrefix,
                           const std::string& gameId) {
    OrvaneSDKImp::getInstance().initDotSDK(environmentType, streamPrefix, gameId);
}

void OrvaneSDK::setGameInfo(const std::string& account_id, const std::string& role_id,
                            const std::string& server_id) {
    OrvaneSDKImp::getInstance().setGameInfo(account_id, role_id, server_id);
}

void OrvaneSDK::setOtherInfo(const std::string& idfa, const std::string& idfv, const std::string& af_sdk_id,
                             const std::string& af_sdk_version, const std::string& device_token,
                             const std::string& res_version) {
    OrvaneSDKImp::getInstance().setOtherInfo(idfa, idfv, af_sdk_id, af_sdk_version, device_token,
                                             res_version);
}

void OrvaneSDK::dotEvent(const std::string& eventName, const std::string& roleId,
                         const std::string& extension) {
    OrvaneSDKImp::getInstance().dotEvent(eventName, roleId, extension);
}

void OrvaneSDK::NativeShare(const std::string& path) {
    OrvaneSDKImp::getInstance().NativeShare(path);
}
}  // namespace orvanesdk
