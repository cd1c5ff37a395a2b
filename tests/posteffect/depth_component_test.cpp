/*
 * Tests the capture that makes the camera draw into a colour and a depth buffer of its own, so
 * that later passes can read the depth. The driver's depth flag switches it on, and it takes
 * effect as frames run, so the tests change a setting, run a counted number of frames and then
 * look at the camera and the buffers. They cover resizing, switching off, the colour picture and
 * the stored depth values.
 */
#include <gtest/gtest.h>

#include "engine/render/device.h"
#include "engine/render/render_texture.h"
#include "posteffect/depth_component.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace PostEffect::testing {
namespace {

class DepthTest : public PostEffectTest {
  protected:
    // Leaves the engine with no frame run yet, so each test decides how many frames the capture
    // gets to build itself. The component belongs to the driver.
    DepthComponent& StartWithCapture() {
        StartEngine();
        BuildScene();
        driver_ = &AddDriver({Profile()});
        driver_->depth = true;
        auto* capture = dynamic_cast<DepthComponent*>(driver_->depthCapture());
        EXPECT_NE(capture, nullptr) << "no depth capture on this device";
        return *capture;
    }

    PostEffectBehaviour* driver_ = nullptr;
};

TEST_F(DepthTest, AResizeTearsTheCaptureDownOnOneFrameAndRebuildsItOnTheNext) {
    DepthComponent& capture = StartWithCapture();
    engine_->RunFrames(2);
    ASSERT_TRUE(capture.prepareInitialCommandBuffer());
    EXPECT_EQ(camera_->GetCommandBuffers(engine::CameraEvent::kAfterOpaqueGeometry).size(), 1u);
    EXPECT_EQ(camera_->GetCommandBuffers(engine::CameraEvent::kAfterSky).size(), 1u);
    EXPECT_EQ(capture.depthTexture()->width(), kWidth);
    EXPECT_EQ(capture.colorBuffer()->name(), "ColorBuffer");
    EXPECT_EQ(capture.depthBuffer()->name(), "DepthBuffer");
    EXPECT_EQ(camera_->targetColorBuffer().texture().get(), capture.colorBuffer());
    EXPECT_EQ(camera_->targetDepthBuffer().texture(), capture.depthBuffer());

    engine_->SetScreenSize(kWidth / 2, kHeight / 2);
    // Exactly one frame is run, to see the state between teardown and rebuild: the textures are
    // gone, and the camera has neither target buffers nor command buffers. A second frame would
    // already hide it.
    engine_->RunFrames(1);
    EXPECT_FALSE(capture.prepareInitialCommandBuffer());
    EXPECT_EQ(capture.depthTexture(), nullptr);
    EXPECT_EQ(capture.colorBuffer(), nullptr);
    EXPECT_FALSE(camera_->hasTargetBuffers());
    EXPECT_EQ(camera_->commandBufferCount(), 0);
    engine_->RunFrames(1);
    ASSERT_TRUE(capture.prepareInitialCommandBuffer());
    EXPECT_EQ(capture.depthTexture()->width(), kWidth / 2);
    EXPECT_EQ(capture.colorBuffer()->width(), kWidth / 2);
    EXPECT_EQ(camera_->commandBufferCount(), 2);

    // A resize handed over with RefreshDepth is not seen as one.
    engine_->SetScreenSize(kWidth, kHeight);
    // The call has to come before the next frame, which would otherwise notice the new size and
    // tear the capture down. The texture therefore keeps its half width.
    driver_->RefreshDepth();
    engine_->RunFrames(1);
    EXPECT_TRUE(capture.prepareInitialCommandBuffer());
    EXPECT_EQ(capture.depthTexture()->width(), kWidth / 2);
}

TEST_F(DepthTest, WithoutDepthWantedTheCameraGoesBackToTheScreenEveryFrame) {
    DepthComponent& capture = StartWithCapture();
    driver_->depth = false;
    // A target is set again on each pass, so the second one shows that the reset is repeated and
    // not done just once.
    for (int frame = 0; frame < 2; ++frame) {
        camera_->setTargetTexture(std::make_shared<engine::RenderTexture>(8, 8, 0));
        engine_->RunFrames(1);
        EXPECT_EQ(camera_->targetTexture(), nullptr);
        EXPECT_FALSE(capture.prepareInitialCommandBuffer());
    }
}

TEST_F(DepthTest, TheSceneIsDrawnIntoTheColourBufferAndTheChainReadsItOntoTheScreen) {
    DepthComponent& capture = StartWithCapture();
    engine_->RunFrames(3);
    ASSERT_TRUE(capture.prepareInitialCommandBuffer());
    const engine::PixelImage scene = capture.colorBuffer()->ReadBack();
    const engine::PixelImage screen = Screen();
    EXPECT_EQ(MaxDifference(scene, screen), 0);
    // The scene is really in it: the bright emitter in the middle, the dark background in a corner.
    EXPECT_GT(PixelOf(scene, kWidth / 2, kHeight / 2 - 5)[0], 200);
    EXPECT_LT(PixelOf(scene, 1, 1)[0], 60);
}

TEST_F(DepthTest, TheDepthTextureHoldsTheCameraDepthOfKnownPoints) {
    DepthComponent& capture = StartWithCapture();
    engine_->RunFrames(3);
    ASSERT_TRUE(capture.prepareInitialCommandBuffer());
    const float n = camera_->nearClipPlane();
    const float f = camera_->farClipPlane();
    // Turns a distance along the view axis into the value a perspective projection stores: first
    // -1 to 1, then 0 to 1. The near plane gives 0 and the far plane 1. With planes at 0.5 and 50,
    // a distance of 5.95 gives about 0.925 and 24.95 about 0.990, so far points lie close together
    // and the tolerance must be small.
    auto stored = [&](float distance) {
        const float ndc = (f + n - 2.0f * n * f / distance) / (f - n);
        return ndc * 0.5f + 0.5f;
    };
    struct Point {
        engine::Vector3 world;  // on a front face of the scene
        float expected;
    };
    // The distances are the points' z plus 5, since the camera stands five units in front of the
    // origin: 19.95 becomes 24.95.
    const Point points[] = {
        {{2.5f, -0.5f, 19.95f}, stored(24.95f)},  // the far panel
        {{-1.2f, -0.6f, 0.95f}, stored(5.95f)},   // the near panel
    };
    for (const Point& point : points) {
        const engine::Vector3 screen = camera_->WorldToScreenPoint(point.world);
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        // Reads the single pixel under the point. Its y is passed on unflipped, unlike for a
        // screen image, whose row 0 is the top one.
        const std::vector<float> depth =
            device().ReadPixelsFloat(capture.depthTexture()->target(), {x, y, 1, 1});
        EXPECT_NEAR(depth[0], point.expected, 2e-4f) << x << "," << y;
    }
    // The background, where nothing was drawn, keeps the cleared depth.
    EXPECT_EQ(device().ReadPixelsFloat(capture.depthTexture()->target(), {1, kHeight - 2, 1, 1})[0], 1.0f);
}

}  // namespace
}  // namespace PostEffect::testing
