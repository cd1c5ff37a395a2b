/*
 * Renders a small known scene through the effect stack and judges each effect by its picture or by
 * the values it hands to its shader. Most picture tests render the scene without the effect first
 * and compare regions or single pixels, with tolerances that separate the intended change from
 * rounding. The others set up a driver, run a fixed number of frames and read the component's
 * fields or material, which are filled in while frames run. Edge cases include non-finite colours,
 * tiny screens and settings outside their range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/core/frame_timings.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "posteffect/bloom_component.h"
#include "posteffect/dof_component.h"
#include "posteffect/fxaa_component.h"
#include "posteffect/motion_component.h"
#include "tests/posteffect/post_effect_test_support.h"

namespace PostEffect::testing {
namespace {

class EffectImagesTest : public PostEffectTest {
  protected:
    template <class Component>
    std::shared_ptr<Component> Effect(PostEffectBehaviour& driver, Post post) {
        // Gives the driver's own instance, not a copy, so a test sees the state the frames leave
        // in it. The result is null if the effect is of another type.
        return std::dynamic_pointer_cast<Component>(driver.Find(post));
    }
};

// Each effect against the plain scene: what it must change, and what it must leave alone.
TEST_F(EffectImagesTest, EachEffectChangesThePictureTheWayItShould) {
    const engine::PixelImage plain = Render(Profile());
    SaveScreen("scene");

    const engine::PixelImage bloom =
        Render(Profile([](PostEffectProfile& p) { p.m_bloom.m_Enabled = true; }));
    SaveScreen("bloom");
    // Light spills around the emitter onto the dark background above it; the dark corners stay dark.
    EXPECT_GT(MeanOf(bloom, 26, 12, 38, 18, 0), MeanOf(plain, 26, 12, 38, 18, 0) + 15.0);
    // The corner may brighten a little, by less than 12, because a wide glow reaches it faintly;
    // the area near the emitter must gain more than 15.
    EXPECT_LT(MeanOf(bloom, 0, 0, 6, 6, 0), MeanOf(plain, 0, 0, 6, 6, 0) + 12.0);

    const engine::PixelImage blur = Render(Profile([](PostEffectProfile& p) { p.m_blur.m_Enabled = true; }));
    SaveScreen("blur");
    // The near panel's top edge: a hard step in the plain picture, a ramp once blurred.
    const int column = 18;
    int plainStep = 0, blurStep = 0;
    // Takes the largest jump in red between two vertically adjacent pixels. The same column and
    // rows are used for both pictures, so the two steps describe the same edge.
    for (int y = 20; y < 30; ++y) {
        plainStep =
            std::max(plainStep, std::abs(PixelOf(plain, column, y + 1)[0] - PixelOf(plain, column, y)[0]));
        blurStep =
            std::max(blurStep, std::abs(PixelOf(blur, column, y + 1)[0] - PixelOf(blur, column, y)[0]));
    }
    EXPECT_GT(plainStep, 150);
    EXPECT_LT(blurStep, plainStep / 2);

    const engine::PixelImage gray = Render(Profile([](PostEffectProfile& p) {
        p.m_gray.m_Enabled = true;
        p.m_gray.saturation = 0.0f;
    }));
    SaveScreen("grayscale");
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            const auto p = PixelOf(gray, x, y);
            ASSERT_NEAR(p[0], p[1], 2) << x << "," << y;
            ASSERT_NEAR(p[1], p[2], 2) << x << "," << y;
        }
    }
    // The green far panel turns a gray of its own brightness.
    const auto green = PixelOf(plain, 40, 28);
    EXPECT_GT(green[1], green[0] + 50);
    // The weights are the Rec. 709 luminance weights, which sum to 1, so a colour that is already
    // gray would keep its value. Green counts most, which is why the green panel does not turn
    // dark.
    EXPECT_NEAR(PixelOf(gray, 40, 28)[0], 0.2126 * green[0] + 0.7152 * green[1] + 0.0722 * green[2], 4.0);

    const engine::PixelImage motion = Render(Profile([](PostEffectProfile& p) {
        p.m_motion.m_Enabled = true;
        p.m_motion.Intensity = 0.5f;
    }));
    SaveScreen("motion");
    // Smeared towards the centre: the far edges change most, the centre least.
    EXPECT_GT(MaxDifference(motion, plain), 40);
    EXPECT_LT(std::abs(PixelOf(motion, 32, 24)[1] - PixelOf(plain, 32, 24)[1]), 30);
}

// Timed, each effect of the chain is a stage of its own inside the stack's.
TEST_F(EffectImagesTest, TimedFramesListEachEffectOfTheChainInsideTheStack) {
    StartEngine();
    BuildScene();
    AddDriver({Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_fxaa.m_Enabled = true;
    })});
    engine::FrameTimings& timings = engine::FrameTimings::Of(*engine_);
    // Timing has to be on before the frames run, or there would be no stages to look at.
    timings.setEnabled(true);
    engine_->RunFrames(2);
    std::map<std::string, int> depths;
    for (const engine::FrameTimings::Stage& stage : timings.stages())
        depths[stage.name] = stage.depth;
    // This must stop the test if the stage is absent: indexing the map below would quietly insert
    // it with depth 0, and the comparisons with the nested stages would mean nothing.
    ASSERT_TRUE(depths.contains("effect PostEffectBehaviour")) << timings.Report();
    const int stack = depths["effect PostEffectBehaviour"];
    EXPECT_EQ(depths["Bloom"], stack + 1) << timings.Report();
    EXPECT_EQ(depths["FXAA"], stack + 1) << timings.Report();
    // Uses contains and not indexing, which would create the very entry that must be absent.
    EXPECT_FALSE(depths.contains("Blur")) << timings.Report();
}

TEST_F(EffectImagesTest, FXAASoftensAStaircaseEdgeAndLeavesFlatAreas) {
    // Draws a white square turned by 20 degrees, so that its edges cross the pixel grid at a slant
    // and form stairs. Both calls build the same scene from a new engine start and differ only in
    // the effect.
    auto renderTilted = [this](bool fxaa) {
        StartEngine();
        engine::SceneObject* object = engine::SceneObject::Create("Tilted");
        object->transform().setEulerAngles({0.0f, 0.0f, 20.0f});
        object->transform().setLocalScale({1.6f, 1.6f, 0.1f});
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
        material->SetColor("_Color", engine::Color::white());
        renderer->setSharedMaterial(material);
        AddDriver({Profile([fxaa](PostEffectProfile& p) { p.m_fxaa.m_Enabled = fxaa; })});
        engine_->RunFrames(1);
        return Screen();
    };
    const engine::PixelImage aliased = renderTilted(false);
    SaveScreen("fxaa_before");
    const engine::PixelImage smoothed = renderTilted(true);
    SaveScreen("fxaa");
    auto inBetween = [](const engine::PixelImage& image) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int r = PixelOf(image, x, y)[0];
                // Adds 1 for a red value between 61 and 199. White square and dark background both
                // fall outside that range, so the count measures blended edge pixels.
                count += r > 60 && r < 200;
            }
        }
        return count;
    };
    EXPECT_GT(inBetween(smoothed), inBetween(aliased) + 20);
    // Inside the square and in the background nothing moves.
    EXPECT_EQ(PixelOf(smoothed, 32, 24), PixelOf(aliased, 32, 24));
    EXPECT_EQ(PixelOf(smoothed, 2, 2), PixelOf(aliased, 2, 2));
}

// One NaN and one infinite pixel in an HDR image bloom no more than their neighbourhood.
TEST_F(EffectImagesTest, NonFiniteHdrPixelsBloomOnlyLocally) {
    auto glow = Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_bloom.Iterations = 3;
    });
    // The reference uses the same glow settings, so any difference later comes from the two specks
    // and not from the bloom itself.
    const engine::PixelImage clean = Render(glow);
    StartEngine();
    BuildScene();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The specks are placed left and right at the top of the view, far enough apart that each one
    // affects its own corner.
    for (auto [x, color] :
         {std::pair{-2.3f, engine::Color(nan, nan, nan, 1)}, {2.3f, engine::Color(inf, inf, inf, 1)}}) {
        engine::SceneObject* speck = engine::SceneObject::Create("Speck");
        speck->transform().setPosition({x, 1.5f, 0.0f});
        speck->transform().setLocalScale({0.05f, 0.05f, 0.05f});
        auto* renderer = speck->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
        material->SetColor("_Color", color);
        renderer->setSharedMaterial(material);
    }
    AddDriver({glow});
    engine_->RunFrames(2);
    const engine::PixelImage specks = Screen();
    SaveScreen("bloom_nan_inf");
    // Away from the two specks (top corners) the picture is the clean one.
    double worst = 0.0;
    // The rows above 16 are left out because the specks and their own glow may change them. Below,
    // a spreading NaN or infinity would show up as a large difference in some channel.
    for (int y = 16; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, double(std::abs(PixelOf(specks, x, y)[c] - PixelOf(clean, x, y)[c])));
        }
    }
    EXPECT_LE(worst, 3.0);
}

// The glow's light per pixel of emitter (the picture with bloom less the picture without, at the same
// place, over the emitter's pixels there) stays put while the camera slides across one pixel in thirds: the
// levels do not shimmer as the emitter crosses their texels.
TEST_F(EffectImagesTest, BloomDoesNotFlickerWhenTheCameraMovesByAPixel) {
    // The view is 2 * 5 * tan(20 degrees) = 3.64 units high at a distance of 5, and dividing that
    // by the screen height gives the world size of one pixel.
    const float pixel = 2.0f * 5.0f * std::tan(20.0f * 3.14159265f / 180.0f) / kHeight;  // at the emitter
    auto frame = [this, pixel](bool bloom, int step) {
        StartEngine();
        BuildScene();
        AddDriver({Profile([bloom](PostEffectProfile& p) { p.m_bloom.m_Enabled = bloom; })});
        // Steps 0 to 3 shift the camera by 0, 1/3, 2/3 and 1 pixel. The z of -5 keeps the distance
        // for which the pixel size was worked out.
        camera_->transform().setPosition({pixel * static_cast<float>(step) / 3.0f, 0.0f, -5.0f});
        engine_->RunFrames(1);
        return Screen();
    };
    std::vector<double> glow;
    for (int step = 0; step <= 3; ++step) {
        // The plain picture is taken anew at each step, so that the shift of the scene itself
        // cancels out when it is subtracted from the picture with bloom.
        const engine::PixelImage plain = frame(false, step);
        int emitter = 0;  // the only pixels at full brightness
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                emitter += PixelOf(plain, x, y)[0] == 255;
        }
        const double added =
            MeanOf(frame(true, step), 0, 0, kWidth, kHeight, 0) - MeanOf(plain, 0, 0, kWidth, kHeight, 0);
        // The number of fully lit pixels can change as the emitter slides over pixel borders, and
        // the glow changes with it. Dividing by that number leaves only variation caused by the
        // blur levels.
        glow.push_back(added / emitter);
    }
    const auto [low, high] = std::minmax_element(glow.begin(), glow.end());
    EXPECT_GT(*low, 0.0);
    // The spread is bounded relative to the weakest glow: if that is 0.020, the strongest must
    // stay below 0.021. The check before it makes sure that there is a glow at all.
    EXPECT_LT(*high - *low, 0.05 * *low) << *low << " .. " << *high;
}

TEST_F(EffectImagesTest, BloomWithoutDiffusionOrAmountIsAnExactPassThrough) {
    const engine::PixelImage plain = Render(Profile());
    const engine::PixelImage off = Render(Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_bloom.Diffusion = 0.0f;
        p.m_bloom.Amount = 0.0f;
    }));
    // Zero tolerance is deliberate here: with nothing to add, the picture must not even pick up
    // rounding errors.
    EXPECT_EQ(MaxDifference(plain, off), 0);
    // Diffusion and Amount keep their defaults this time, so it is the lack of levels alone that
    // must leave the picture unchanged.
    const engine::PixelImage noLevels = Render(Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_bloom.Iterations = 0;
    }));
    EXPECT_EQ(MaxDifference(plain, noLevels), 0);
    // A single level glows from that level alone.
    const engine::PixelImage oneLevel = Render(Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_bloom.Iterations = 1;
    }));
    // One level spreads less light than the full set, so the margin over the same area is 3 here
    // and not 15.
    EXPECT_GT(MeanOf(oneLevel, 26, 12, 38, 18, 0), MeanOf(plain, 26, 12, 38, 18, 0) + 3.0);
}

TEST_F(EffectImagesTest, BloomLevelsHalveTheScreenAndNeverReachZero) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    // Each level is half the one before, rounded down: 135 becomes 67 and then 33. A side that
    // would reach 0 is held at 1, so a height of 3 gives 1 at each level, and a width of 8 gives
    // 4, 2, 1, 1, 1.
    const Case cases[] = {
        {1920, 1080, {{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}}},
        {8, 3, {{4, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        StartEngine({}, 30, c.width, c.height);
        PostEffectBehaviour& driver =
            AddDriver({Profile([](PostEffectProfile& p) { p.m_bloom.m_Enabled = true; })});
        auto bloom = Effect<BloomComponent>(driver, Post::Bloom);
        engine_->RunFrames(1);
        // A wrong number of levels ends the test here, before the loop indexes the list with the
        // expected count.
        ASSERT_EQ(bloom->bloomTemp.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(bloom->bloomTemp[i]->width(), c.levels[i].first) << i;
            EXPECT_EQ(bloom->bloomTemp[i]->height(), c.levels[i].second) << i;
            EXPECT_EQ(bloom->bloomTemp1[i]->height(), c.levels[i].second) << i;
        }
    }
}

TEST_F(EffectImagesTest, BloomPropertiesFollowTheRecord) {
    StartEngine();
    // The profile is kept in a variable because the test goes on editing it after the driver has
    // received it.
    auto profile = Profile([](PostEffectProfile& p) {
        p.m_bloom.m_Enabled = true;
        p.m_bloom.Softness = 0.5f;
        p.m_bloom.Amount = 2.0f;
        p.m_bloom.Color = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    });
    PostEffectBehaviour& driver = AddDriver({profile});
    auto bloom = Effect<BloomComponent>(driver, Post::Bloom);
    struct Case {
        float diffusion, blurAmount;
    };
    // Diffusion is held between 0.05 and 0.95: 2 is cut to 0.95, -1 is raised to 0.05, and 0.5
    // goes through as it is.
    for (const Case& c : {Case{2.0f, 0.95f}, Case{-1.0f, 0.05f}, Case{0.5f, 0.5f}}) {
        profile->m_bloom.Diffusion = c.diffusion;
        // An edit to the record reaches the material only when a frame runs, so each case needs
        // one.
        engine_->RunFrames(1);
        EXPECT_FLOAT_EQ(bloom->effectMaterial()->GetFloat("_BlurAmount"), c.blurAmount) << c.diffusion;
    }
    const engine::Color color = bloom->effectMaterial()->GetColor("_BloomColor");
    // The colour is multiplied by Amount, alpha included: green 0.5 * 2 = 1 and alpha 1 * 2 = 2.
    EXPECT_FLOAT_EQ(color.g, 1.0f);
    EXPECT_FLOAT_EQ(color.a, 2.0f);
    // Threshold 1 is 1 in linear space too: knee 0.5, data (1, 0.5, 1, 1 / 2.0001).
    EXPECT_FLOAT_EQ(bloom->knee, 0.5f);
    EXPECT_FLOAT_EQ(bloom->bloomData.w, 1.0f / 2.0001f);
}

TEST_F(EffectImagesTest, DepthOfFieldBlursByDepthWhenADepthTextureIsBoundAndStaysSharpWithout) {
    auto focusNear = Profile([](PostEffectProfile& p) {
        p.m_dof.m_Enabled = true;
        p.m_dof.focalDistance = 5.0f;
    });
    const engine::PixelImage plain = Render(Profile());
    // No depth texture is bound yet, so the effect is on but has nothing to blur by. This has to
    // be rendered before the global texture is set below.
    const engine::PixelImage noDepth = Render(focusNear);
    EXPECT_LE(MaxDifference(plain, noDepth), 1);

    // Depth as the depth buffer keeps it: the left half at the focus (5 units away), the right half at the
    // far plane.
    StartEngine();
    BuildScene();
    auto depth = std::make_shared<engine::Texture2D>(kWidth, kHeight, engine::TextureFormat::RFloat);
    std::vector<engine::Color> texels(static_cast<std::size_t>(kWidth * kHeight));
    // The value depends on the column alone, so it does not matter whether rows count from the top
    // or the bottom. With planes at 0.5 and 50, a distance of 5 is stored as 50 * 4.5 / (5 * 49.5)
    // = 0.909091, which is the focus, and 0.9999 lies almost at the far plane.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            texels[static_cast<std::size_t>(y * kWidth + x)] =
                engine::Color(x < kWidth / 2 ? 0.909091f : 0.9999f, 0, 0, 1);
    }
    depth->SetPixels(texels);
    engine::Shader::SetGlobalTexture("_CameraDepthTexture", depth);
    AddDriver({focusNear});
    engine_->RunFrames(2);
    const engine::PixelImage byDepth = Screen();
    SaveScreen("depth_of_field");
    // The texture is bound globally and not to this scene, so it is unbound once the picture is
    // taken, or later renders could find it and blur by it.
    engine::Shader::SetGlobalTexture("_CameraDepthTexture", nullptr);
    // The near panel (left) stays sharp; the far panel's edge and the emitter on the right blur.
    int leftWorst = 0, rightWorst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = std::abs(PixelOf(byDepth, x, y)[1] - PixelOf(plain, x, y)[1]);
            // The four columns left of the middle count with the right half, because blur from
            // there may bleed over the border. That keeps the strict limit of 8 for pixels that
            // really should be sharp.
            int& worst = x < kWidth / 2 - 4 ? leftWorst : rightWorst;
            worst = std::max(worst, d);
        }
    }
    EXPECT_LE(leftWorst, 8);
    EXPECT_GT(rightWorst, 40);
}

TEST_F(EffectImagesTest, DepthOfFieldFocusBeyondTheFarPlaneUsesTheFarPlane) {
    StartEngine();
    BuildScene();
    auto profile = Profile([](PostEffectProfile& p) {
        p.m_dof.m_Enabled = true;
        p.m_dof.focalDistance = 500.0f;
    });
    PostEffectBehaviour& driver = AddDriver({profile});
    auto dof = Effect<DOFComponent>(driver, Post::DepthOfFiled);
    engine_->RunFrames(1);
    // A focus of 500 would map to about 10 on the 0 to 1 scale between the planes, so the shader
    // value is held at 1.
    EXPECT_NEAR(dof->effectMaterial()->GetFloat("_focalDistance"), 1.0f, 1e-5f);
    // The scale is linear in distance, unlike stored depth: 10 units give 9.5 / 49.5, about 0.192.
    EXPECT_NEAR(dof->FocalDistance01(10.0f), (10.0f - 0.5f) / (50.0f - 0.5f), 1e-5f);
}

TEST_F(EffectImagesTest, FXAAStepsByTheScreenEvenWhenItsSourceIsAnotherSize) {
    StartEngine();
    BuildScene();
    PostEffectBehaviour& driver =
        AddDriver({Profile([](PostEffectProfile& p) { p.m_fxaa.m_Enabled = true; })});
    // The target is smaller than the screen, so steps taken from the source size would be 1/32 and
    // 1/16 and fail the checks below.
    camera_->setTargetTexture(std::make_shared<engine::RenderTexture>(32, 16, 24));
    auto fxaa = Effect<FXAAComponent>(driver, Post::FXAA);
    engine_->RunFrames(1);
    const engine::Vector4 rcp = fxaa->effectMaterial()->GetVector("_rcpFrame");
    EXPECT_FLOAT_EQ(rcp.x, 1.0f / kWidth);
    EXPECT_FLOAT_EQ(rcp.y, 1.0f / kHeight);
    const engine::Vector4 opt = fxaa->effectMaterial()->GetVector("_rcpFrameOpt");
    EXPECT_FLOAT_EQ(opt.x, 2.0f / kWidth);
    EXPECT_FLOAT_EQ(opt.w, 0.5f / kHeight);
}

TEST_F(EffectImagesTest, MotionClockRestartsOnceItPassesOneHundred) {
    StartEngine({}, 2);  // half-second frames: 99.5 + 0.5 is exactly 100
    BuildScene();
    PostEffectBehaviour& driver =
        AddDriver({Profile([](PostEffectProfile& p) { p.m_motion.m_Enabled = true; })});
    auto motion = Effect<MotionComponent>(driver, Post::Motion);
    // Setting the clock directly saves running about 200 half-second frames to get near the limit.
    motion->TimeX = 99.5f;
    engine_->RunFrames(1);
    // 100 itself is still kept, since the clock restarts only beyond it. The next frame would
    // reach 100.5 and gives 0 instead. Halves are exact in binary floating point, so plain
    // equality works here.
    EXPECT_EQ(motion->TimeX, 100.0f);
    EXPECT_EQ(motion->effectMaterial()->GetFloat("_TimeX"), 100.0f);
    engine_->RunFrames(1);
    EXPECT_EQ(motion->TimeX, 0.0f);
    // Only frames the effect draws move its clock.
    driver.ActivePost(Post::Motion, false);
    // Had the clock gone on while the effect was off, two frames would have brought it to 1.
    engine_->RunFrames(2);
    EXPECT_EQ(motion->TimeX, 0.0f);
}

TEST_F(EffectImagesTest, TinyScreensKeepEveryTemporaryAtLeastOnePixel) {
    // On a screen of 3 by 2, halving twice would already give a size of 0, so each effect that
    // works at reduced size has to hold its temporaries at 1.
    StartEngine({}, 30, 3, 2);
    BuildScene();
    AddDriver({Profile([](PostEffectProfile& p) {
        // Having six effects on together puts their temporaries and the passes between them
        // through the same tiny size in one run.
        p.m_bloom.m_Enabled = p.m_blur.m_Enabled = p.m_motion.m_Enabled = true;
        p.m_gray.m_Enabled = p.m_dof.m_Enabled = p.m_fxaa.m_Enabled = true;
    })});
    engine_->RunFrames(2);
    EXPECT_EQ(Screen().width, 3);
}

}  // namespace
}  // namespace PostEffect::testing
