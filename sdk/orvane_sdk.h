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

    // setListener and the calls handed on unchanged to the implementation layer, one row each in the table.
#define ORVANE_SDK_ROW(kind, ...) ORVANE_SDK_IN_FACADE_##kind(ORVANE_SDK_DECLARE, __VA_ARGS__)
#include "sdk/orvane_sdk_calls.h"

    // The facade's own methods.
    bool openURL(const std::string& url);
    void selectPic(bool isCamera);
    void selectCustomPic(bool isCamera, std::int32_t width, std::int32_t height);
    void init(const std::string& platAppId, const std::string& platChannel, const std::string& operation,
              const std::string& country_code_operation);
    void iptCoinsPay(const std::string& goodsId, const std::string& cpOrderId, const std::string& serverId,
                     const std::string& roleId);
    void set_ios_af_params(const std::string& af_dev_key, const std::string& af_app_id);
    bool isBindThird(const std::string& channel);
    void initStoreKitConversion(const std::string& configString);
    void changeStoreKitConversion(const std::string& type, const std::string& value);
    std::string getOpenAppUrl();
    void saveEmailToFirebase(const std::string& email);
    std::string sDKGetCountry();
    void checkDeviceSupportASTC();
    bool ISSupportASTC();

  private:
    OrvaneSDK() = default;

    // Whether the graphics device supports every ASTC block size from 4x4 to 12x12.
    static bool SupportsAstc();

    static inline OrvaneSDK* _instance = nullptr;
};

}  // namespace orvanesdk
