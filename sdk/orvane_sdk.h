#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/orvane_sdk_listener.h"

namespace orvanesdk {

// What the game calls to reach the publisher's SDK: login and account binding, payments and store details,
// advertising, event tracking, sharing, customer service and device information. Each operation either goes
// to the SDK through OrvaneSDKImp or answers at once; the SDK's asynchronous answers come back as strings to
// the listener registered with setListener. Main thread only.
class OrvaneSDK {
  public:
    // Login channels.
    static constexpr std::string_view FACEBOOK = "facebook";
    static constexpr std::string_view GOOGLE = "google";
    static constexpr std::string_view APPLE = "apple";
    static constexpr std::string_view LINE = "line";
    static constexpr std::string_view VK = "vk";
    static constexpr std::string_view GPG = "gpg";
    static constexpr std::string_view TOURIST = "tourist";
    static constexpr std::string_view GAMECENTER = "gamecenter";
    // Reward-advert states.
    static constexpr std::string_view LOADING = "loading";
    static constexpr std::string_view LOADED = "loaded";
    static constexpr std::string_view LOAD_FAILED = "load_failed";
    static constexpr std::string_view PLAY_CLOSE = "play_close";
    static constexpr std::string_view PLAY_END = "play_end";
    static constexpr std::string_view PLAY_FAILED = "play_failed";
    static constexpr std::string_view PLAY_SUCCESS = "play_success";
    // Environments.
    static constexpr std::string_view RELEASE = "Release";
    static constexpr std::string_view BETA = "Beta";
    static constexpr std::string_view FORMAL = "formal";
    static constexpr std::string_view ADVANCE = "advance";

    static OrvaneSDK& getInstance();

    // Registers the listener's scene object as the receiver of the SDK's answers. An absent listener or a
    // missing activity is logged and registers nothing.
    void setListener(OrvaneSDKListener* listener);

    bool isBindFacebook();
    bool isBindGoogle();
    void showAd(const std::string& adunitID);
    bool isReady(const std::string& adunitID);
    bool openURL(const std::string& url);
    void selectPic(bool isCamera);
    void selectCustomPic(bool isCamera, std::int32_t width, std::int32_t height);
    bool copyData(const std::string& content);
    void init(const std::string& platAppId, const std::string& platChannel, const std::string& operation,
              const std::string& country_code_operation);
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
    void iptCoinsPay(const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
                     const std::string& roleId);
    void unbind(const std::string& channel);
    void showToast(const std::string& msg);
    void shareAttribution(const std::string& serverId, const std::string& roleId);
    void share(std::int32_t activityId, const std::string& serverId, const std::string& roleId);
    void loadAllSkuDetails(const std::string& ids);
    void loadSubscribeDetail(const std::string& ids);
    void openSubsCenter(const std::string& goodid);
    void getFireBaseToken();
    void set_ios_af_params(const std::string& af_dev_key, const std::string& af_app_id);
    bool isBindGPG();
    bool isBindThird(const std::string& channel);
    void StartAuthRealName(const std::string& url);
    void trackEventMoreAttribute(const std::string& eventName, const std::string& eventInfo);
    bool isWindowPlatform();
    void trackEvent(const std::string& eventName, const std::string& eventKey, const std::string& eventValue);
    void logOut();
    bool isBindVK();
    void uploadFile(const std::string& filePath);
    void initStoreKitConversion(const std::string& configString);
    void changeStoreKitConversion(const std::string& type, const std::string& value);
    void initAdSDK();
    void openQuesitonWeb();
    void loadQuestionData(const std::string& queJson);
    void startDiagnosisNetwork(const std::string& url);
    std::string getOpenAppUrl();
    void saveEmailToFirebase(const std::string& email);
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
    std::string sDKGetCountry();
    void VerifyFlexionOrder(const std::string& parms);
    void checkDeviceSupportASTC();
    bool ISSupportASTC();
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

  private:
    OrvaneSDK() = default;

    // Whether the graphics device supports every ASTC block size from 4x4 to 12x12.
    static bool SupportsAstc();

    static inline OrvaneSDK* _instance = nullptr;
};

}  // namespace orvanesdk
