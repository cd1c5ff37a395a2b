/*
 * Checks how the SDK decides on ASTC support and reports it to Java. The texture formats come from
 * the launch settings or, without those, from the reported device, and a live Engine carries them
 * while ExpectAstcAnswer asks the SDK twice: once locally, once through Java.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/launch_settings.h"
#include "engine/render/graphics_capabilities.h"
#include "sdk/orvane_sdk.h"
#include "tests/sdk/sdk_test_support.h"

namespace {

using engine::TextureFormat;
using orvane::test::RecordedCall;
using orvane::test::RecordedCalls;

// Lacks just 12x12, the block size the answer turns on.
const std::set<TextureFormat> kUpToTenByTen = {TextureFormat::ASTC_4x4, TextureFormat::ASTC_5x5,
                                               TextureFormat::ASTC_6x6, TextureFormat::ASTC_8x8,
                                               TextureFormat::ASTC_10x10};

std::set<TextureFormat> AllAstc() {
    std::set<TextureFormat> formats = kUpToTenByTen;
    formats.insert(TextureFormat::ASTC_12x12);
    return formats;
}

// An empty optional means no override; a set replaces the device's own answer.
engine::LaunchSettings WithCompressedFormats(std::optional<std::set<TextureFormat>> formats) {
    engine::LaunchSettings settings;
    settings.compressedTextureFormats = std::move(formats);
    return settings;
}

// What the local test answers and what checkDeviceSupportASTC then sends to the SDK.
void ExpectAstcAnswer(bool expected) {
    const engine::android::JavaObject& activity = orvane::test::SdkActivity();
    // Drops earlier calls, so the check for an empty record below concerns ISSupportASTC alone.
    activity.Call<void>("clearCalls");
    auto& sdk = orvanesdk::OrvaneSDK::getInstance();
    EXPECT_EQ(sdk.ISSupportASTC(), expected);
    EXPECT_TRUE(RecordedCalls(activity).empty()) << "the local test asks no Java";
    sdk.checkDeviceSupportASTC();
    EXPECT_EQ(RecordedCalls(activity),
              (std::vector<RecordedCall>{{"supportASTC", "(Z)V", {expected ? "true" : "false"}}}));
}

TEST(OrvaneSdkAstc, DeviceWithoutTwelveByTwelveIsNotAstcCapable) {
    engine::Engine engine(WithCompressedFormats(kUpToTenByTen));
    ExpectAstcAnswer(false);
}

TEST(OrvaneSdkAstc, DeviceWithEveryBlockSizeIsAstcCapable) {
    engine::Engine engine(WithCompressedFormats(AllAstc()));
    ExpectAstcAnswer(true);
}

// The inner block ends the first engine before the second starts.
TEST(OrvaneSdkAstc, TheDevicesOwnAnswerCountsUnlessTheLaunchSettingsOverrideIt) {
    engine::GraphicsCapabilities device = engine::GraphicsCapabilities::Baseline();
    device.compressedTextureFormats = AllAstc();
    {
        engine::Engine engine(WithCompressedFormats(std::nullopt));
        ExpectAstcAnswer(false);  // the baseline every device offers has no ASTC
        // The answer changes from false to true on the same engine, so it is not fixed at start.
        engine::GraphicsCapabilities::ReportDevice(device);
        ExpectAstcAnswer(true);
    }
    engine::Engine engine(WithCompressedFormats(kUpToTenByTen));
    // The device offers 12x12 again, yet the override without it wins.
    engine::GraphicsCapabilities::ReportDevice(device);
    ExpectAstcAnswer(false);
}

}  // namespace
