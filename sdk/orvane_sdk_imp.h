#pragma once

#include <cstdint>
#include <string>

#include "sdk/orvane_sdk_listener.h"

namespace orvanesdk {

// The Android implementation of OrvaneSDK: one operation per SDK method, handed to the Android bridge with
// the arguments the SDK takes.
class OrvaneSDKImp {
  public:
    static OrvaneSDKImp& getInstance();

    void setListener(OrvaneSDKListener* listener);

    bool isBindFacebook();
    bool isBindGoogle();
    void showAd(const std::string& adunitID);
    bool isReady(const std::string& adunitID);
    void selectPic(const std::string& type);
    void selectCustomPic(const std::string& type, std::int32_t width, std::int32_t height);
    bool copyData(const std::string& content);
    void requestCountryCode(const std::string& country_code_operation);
    void init(const std::string& platAppId, const std::string& platChannel);
    void setOperation(const std::string& operation);
    void setPackName(const std::string& packName);
    void firebaseEvent(const std::string& eventName, const std::string& key, const std::string& values);
    void firebaseEventMoreAttribute(const std::string& eventName, const std::string& jsonValues);
    void setDeviceId(const std::string& deviceId);
    void loadBindInfo(const std::string& account_id);
    void setDebug(bool isDebug);
    void login(const std::string& channel);
    void needShowLoginLoading(bool showLoading);
    void deleteAccount();
    void enterGame(const std::string& channel);
    void verifyAccount(const std::string& channel);
    void showForum(std::int32_t topMargin, std::int32_t marginLeft, std::int32_t marginRight,
                   std::int32_t marginBottom, const std::string& url);
    void closeForum();
    void goBack();
    void reload();
    void goForWard();
    void loginNewAccount();
    void bind(const std::string& channel);
    void pay(const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
             const std::string& roleId);
    void iptCoinsPay(const std::string& cpOrderId, const std::string& serverId, const std::string& roleId,
                     const std::string& goodsId);
    void unbind(const std::string& channel);
    void showToast(const std::string& msg);
    void shareAttribution(const std::string& serverId, const std::string& roleId);
    void share(std::int32_t activityId, const std::string& serverId, const std::string& roleId);
    void loadAllSkuDetails(const std::string& ids);
    void loadSubscribeDetail(const std::string& ids);
    void openSubsCenter(const std::string& goodid);
    void getFireBaseToken();
    bool isBindGPG();
    void StartAuthRealName(const std::string& url);
    void trackEventMoreAttribute(const std::string& eventName, const std::string& eventInfo);
    bool isWindowPlatform();
    void trackEvent(const std::string& eventName, const std::string& eventKey, const std::string& eventValue);
    void logOut();
    bool isBindVK();
    void uploadFile(const std::string& filePath);
    void initAdSDK();
    void openQuesitonWeb();
    void loadQuestionData(const std::string& queJson);
    void startDiagnosisNetwork(const std::string& url);
    std::string userId();
    std::string getDeviceId();
    std::string getDeviceManuf();
    std::string getAdId();
    std::string getDeviceModel();
    std::string getDeviceLanguage();
    std::string getAppsflyerID();
    void callSDKShare(const std::string& imgUrl);
    std::string channelName();
    std::string channelVersion();
    std::int32_t channelType();
    std::string SDKVersion();
    void VerifyFlexionOrder(const std::string& parms);
    void checkDeviceSupportASTC(bool supported);
    void BindEmail(const std::string& account, const std::string& email, const std::string& password,
                   const std::string& code);
    void unBindEmail(const std::string& auth_token);
    void getEmailCode(const std::string& email, const std::string& language);
    void verifyEmailCode(const std::string& email, const std::string& code);
    void checkBindEmailStatus(const std::string& account_id);
    void checkBindAccountStatus(const std::string& email);
    void loginByEmail(const std::string& email, const std::string& password);
    void updatePwdbyEmail(const std::string& auth_token, const std::string& password);
    void initChatConfig(std::int32_t environmentType, const std::string& appKey, const std::string& gameId,
                        std::int32_t languageId);
    void openChatModule(std::int32_t environmentType, const std::string& gameid, std::int32_t languageId,
                        const std::string& head_base64, const std::string& finalName,
                        const std::string& loginType, const std::string& app_key,
                        const std::string& account_user_id, const std::string& cp_account_id,
                        const std::string& cp_active_player_id, const std::string& service_id);
    void openFAQ(std::int32_t environment_type, const std::string& appKey, const std::string& playId,
                 std::int32_t language_id, const std::string& gameid);
    void queryUnreadMessageNumber(const std::string& loginType, const std::string& name,
                                  const std::string& sdk_account_id, const std::string& cp_account_id,
                                  const std::string& cp_active_player_id, const std::string& service_id);
    void uploadLogFile();
    void initDotSDK(std::int32_t environmentType, const std::string& streamPrefix, const std::string& gameId);
    void setGameInfo(const std::string& account_id, const std::string& role_id, const std::string& server_id);
    void setOtherInfo(const std::string& idfa, const std::string& idfv, const std::string& af_sdk_id,
                      const std::string& af_sdk_version, const std::string& device_token,
                      const std::string& res_version);
    void dotEvent(const std::string& eventName, const std::string& roleId, const std::string& extension);
    void NativeShare(const std::string& path);
    void exit();

  private:
    OrvaneSDKImp() = default;

    static inline OrvaneSDKImp* _instance = nullptr;
};

}  // namespace orvanesdk
