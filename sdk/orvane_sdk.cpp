/*
 * Gives the game one object for the SDK and passes its calls to OrvaneSDKImp. Calls that need no
 * change are generated from a shared list; those written out here convert, reorder or combine
 * arguments, or return at once without reaching OrvaneSDKImp. Texture support is worked out here
 * from the graphics device.
 */
#include "sdk/orvane_sdk.h"

#include <array>

#include "engine/render/graphics_capabilities.h"
#include "sdk/orvane_sdk_imp.h"

namespace orvanesdk {

OrvaneSDK& OrvaneSDK::getInstance() {
    // Created on the first call; later calls return the same object.
    if (_instance == nullptr) _instance = new OrvaneSDK();
    return *_instance;
}

bool OrvaneSDK::SupportsAstc() {
    static constexpr std::array<engine::TextureFormat, 6> blockSizes = {
        engine::TextureFormat::ASTC_4x4, engine::TextureFormat::ASTC_5x5,   engine::TextureFormat::ASTC_6x6,
        engine::TextureFormat::ASTC_8x8, engine::TextureFormat::ASTC_10x10, engine::TextureFormat::ASTC_12x12,
    };
    const engine::GraphicsCapabilities& device = engine::GraphicsCapabilities::Current();
    // All six block sizes must be supported: a device that takes every size but 12x12 gives false.
    for (engine::TextureFormat format : blockSizes) {
        if (!device.SupportsCompressed(format)) return false;
    }
    return true;
}

// Has to be defined before the include below, which expands it once per listed call. The row's
// kind is pasted into a macro name, so a new kind needs a matching ORVANE_SDK_IN_FACADE_ macro.
#define ORVANE_SDK_ROW(kind, ...) \
    ORVANE_SDK_IN_FACADE_##kind(ORVANE_SDK_HAND_ON, OrvaneSDK, OrvaneSDKImp, __VA_ARGS__)
// The calls the facade hands on unchanged.
#include "sdk/orvane_sdk_calls.h"

// The facade's own methods.

bool OrvaneSDK::openURL(const std::string& /*url*/) {
    return false;
}

void OrvaneSDK::selectPic(bool isCamera) {
    // The flag travels as text: true becomes "1" and false "2", the same coding selectCustomPic
    // uses.
    OrvaneSDKImp::getInstance().selectPic(isCamera ? "1" : "2");
}

void OrvaneSDK::selectCustomPic(bool isCamera, std::int32_t width, std::int32_t height) {
    OrvaneSDKImp::getInstance().selectCustomPic(isCamera ? "1" : "2", width, height);
}

void OrvaneSDK::init(const std::string& platAppId, const std::string& platChannel,
                     const std::string& operation, const std::string& country_code_operation) {
    // Country code first, then the operation (as setOperation sends it), then the initialisation itself.
    OrvaneSDKImp& imp = OrvaneSDKImp::getInstance();
    imp.requestCountryCode(country_code_operation);
    imp.setOperation(operation);
    imp.init(platAppId, platChannel);
}

void OrvaneSDK::iptCoinsPay(const std::string& goodsId, const std::string& cpOrderId,
                            const std::string& serverId, const std::string& roleId) {
    // This store takes the goods identifier last.
    OrvaneSDKImp::getInstance().iptCoinsPay(cpOrderId, serverId, roleId, goodsId);
}

// Accepts its arguments and does nothing, so shared game code can call it here.
void OrvaneSDK::set_ios_af_params(const std::string& /*af_dev_key*/, const std::string& /*af_app_id*/) {}

bool OrvaneSDK::isBindThird(const std::string& /*channel*/) {
    return false;
}

void OrvaneSDK::initStoreKitConversion(const std::string& /*configString*/) {}

void OrvaneSDK::changeStoreKitConversion(const std::string& /*type*/, const std::string& /*value*/) {}

std::string OrvaneSDK::getOpenAppUrl() {
    return "";
}

void OrvaneSDK::saveEmailToFirebase(const std::string& /*email*/) {}

std::string OrvaneSDK::sDKGetCountry() {
    return "";
}

void OrvaneSDK::checkDeviceSupportASTC() {
    // Sends on the same result that ISSupportASTC returns, so the two cannot disagree about a
    // device.
    OrvaneSDKImp::getInstance().checkDeviceSupportASTC(SupportsAstc());
}

bool OrvaneSDK::ISSupportASTC() {
    return SupportsAstc();
}

}  // namespace orvanesdk
