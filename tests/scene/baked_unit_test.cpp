#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_property.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_error.h"
#include "scene/procedural_unit.h"
#include "scene/scene_types.h"
#include "scene/vertex_animation_asset.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace Orvane::Tools::Model {
namespace {

using engine::Vector3;

// The stand-in figure baked into a package folder with the packaged unit shader, drawn by the real device.
class BakedUnitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orvane::RegisterSceneTypes();
        const VertexAnimationBaker baker = ProceduralUnit::Bake();
        VertexAnimationAsset::Write(folder_.path(), "units/figure", baker.bake(), baker.clips());
        std::filesystem::create_directories(folder_.path() / "shaders");
        std::filesystem::copy_file(
            std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources/shaders/vertex_animation.shader",
            folder_.path() / "shaders/vertex_animation.shader");
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
        settings.resourcesFolder = folder_.path().string();
        settings.screenWidth = 240;
        settings.screenHeight = 160;
        engine_ = std::make_unique<engine::Engine>(settings);
        engine::RenderSettings& ambient = engine::RenderSettings::current();
        ambient.ambientSkyColor = ambient.ambientEquatorColor = ambient.ambientGroundColor =
            engine::Color(0.3f, 0.3f, 0.3f);
        auto* light = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        light->setType(engine::LightType::kDirectional);
        light->transform().setEulerAngles({30, 20, 0});
        camera_ = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera_->setBackgroundColor(engine::Color::black());
        asset_ = engine::Package::Load<VertexAnimationAsset>("units/figure");
        ASSERT_TRUE(asset_);
        material_ = asset_->CreateMaterial();
        material_->SetColor("_Color", engine::Color(1.0f, 0.8f, 0.4f));
    }

    void TearDown() override {
        asset_.reset();
        material_.reset();
        engine_.reset();
    }

    MeshAnimator& AddUnit(Vector3 position, MotionState motion) {
        engine::SceneObject* unit = engine::SceneObject::Create("Unit");
        unit->transform().setPosition(position);
        return asset_->AddUnitComponents(*unit, material_, motion);
    }

    engine::PixelImage Screen(const std::string& name) {
        engine::RenderDevice& device = engine::RenderDevice::Current();
        engine::PixelImage image = engine::PixelImage::ReadBack(device, device.ScreenTarget());
        const std::filesystem::path out = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
        std::filesystem::create_directories(out);
        engine::WritePng(out / (name + ".png"), image);
        return image;
    }

    static bool Lit(const engine::PixelImage& image, int x, int y) {
        const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * image.channels;
        return p[0] + p[1] + p[2] > 60;
    }

    // Pixels covered by a unit in `a` but not in `b`, or the other way round.
    static int SilhouetteDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
        int differ = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                differ += Lit(a, x, y) != Lit(b, x, y);
        return differ;
    }

    static int Covered(const engine::PixelImage& image) {
        int covered = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                covered += Lit(image, x, y);
        return covered;
    }

    orvane::testing::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<VertexAnimationAsset> asset_;
    std::shared_ptr<engine::Material> material_;
};

TEST_F(BakedUnitTest, BakeCarriesEveryMotionAndSurvivesThePackage) {
    const VertexAnimationBake& bake = asset_->bake();
    EXPECT_EQ(bake.vertexCount, 6 * 24);
    EXPECT_EQ(bake.frameCount, 30 + 20 + 15 + 30 + 20 + 10);
    ASSERT_EQ(asset_->clips.size(), 6u);
    const MAClip& attack = *asset_->clips[2];
    EXPECT_EQ(attack.Motion, MotionState::attack);
    EXPECT_EQ(attack.StartFrame, 50);
    EXPECT_EQ(attack.FrameCount, 15);
    EXPECT_EQ(attack.EndFrame, 64);
    EXPECT_FALSE(attack.Loop);
    EXPECT_EQ(attack.NextMotion, MotionState::max);
    EXPECT_EQ(asset_->clips[4]->NextMotion, MotionState::dead);  // the fall holds its last frame
    EXPECT_EQ(asset_->clips[5]->Motion, MotionState::hurt);
    EXPECT_EQ(asset_->clips[5]->NextMotion, MotionState::max);  // a flinch goes back to what it was doing

    // What was baked is what comes back, to the bit.
    const VertexAnimationBaker again = ProceduralUnit::Bake();
    EXPECT_EQ(VertexAnimationBake::Decode(again.bake().Encode()).Encode(), bake.Encode());
    EXPECT_EQ(asset_->texture()->width(), bake.vertexCount);
    EXPECT_EQ(asset_->texture()->height(), bake.frameCount * 2);
    // The mesh's bounds hold every frame, so culling never drops a unit mid-motion (the fall lies down).
    const engine::Bounds bounds = asset_->mesh()->bounds();
    for (Vector3 p : bake.positions) {
        EXPECT_TRUE(bounds.Contains(p));
        if (!bounds.Contains(p)) break;
    }
}

// A crowd with one material: each renderer's own block carries its frame, and the silhouettes change as the
// motions advance.
TEST_F(BakedUnitTest, ACrowdSharesOneMaterialAndItsSilhouettesMoveWithTheirMotions) {
    camera_->transform().setPosition({0, 2.2f, -34});
    const MotionState motions[] = {MotionState::idle, MotionState::move, MotionState::attack,
                                   MotionState::win, MotionState::dead};
    std::vector<MeshAnimator*> crowd;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 25; ++column) {
            MeshAnimator& unit =
                AddUnit({(column - 12) * 1.3f, (row - 4) * 1.1f, row * 0.5f}, motions[(row + column) % 5]);
            unit.Speed = 0.5f + static_cast<float>(column % 4) * 0.5f;
            crowd.push_back(&unit);
        }
    }
    ASSERT_EQ(crowd.size(), 300u);
    engine_->RunFrames(8);
    const engine::PixelImage early = Screen("baked_crowd_early");
    engine_->RunFrames(12);
    const engine::PixelImage later = Screen("baked_crowd_later");

    static const int currentFrame = engine::PropertyId("_CurrentFrame");
    std::vector<float> frames;
    for (MeshAnimator* unit : crowd) {
        engine::MeshRenderer* renderer = unit->Renderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial(), material_);
        EXPECT_EQ(renderer->propertyBlock(), unit->MaterialBlock());
        frames.push_back(renderer->propertyBlock()->sheet().Find(currentFrame)->asFloat());
    }
    EXPECT_EQ(material_->GetFloat(currentFrame), 0.0f);  // the frames live in the blocks only
    std::sort(frames.begin(), frames.end());
    EXPECT_GE(std::unique(frames.begin(), frames.end()) - frames.begin(), 15);

    EXPECT_GT(Covered(early), 2000);
    EXPECT_GT(SilhouetteDifference(early, later), 400);
}

// The shader reads the frame it is given: the win pose lifts both arms over the shoulders, where the idle
// pose leaves the background.
TEST_F(BakedUnitTest, EachUnitShowsThePoseOfItsCurrentFrame) {
    camera_->transform().setPosition({0, 1.0f, -4});
    MeshAnimator& unit = AddUnit({0, 0, 0}, MotionState::idle);
    engine_->RunFrames(2);
    const auto pixel = [this](const engine::PixelImage& image, Vector3 world) {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        return Lit(image, static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    };
    // Anything lit along a row beside the head, over the right shoulder.
    const auto overShoulder = [&](const engine::PixelImage& image) {
        for (float x = 0.2f; x < 0.8f; x += 0.02f) {
            if (pixel(image, {x, 1.72f, 0})) return true;
        }
        return false;
    };
    const Vector3 chest(0.0f, 1.0f, 0.0f);
    const engine::PixelImage idle = Screen("baked_unit_idle");
    EXPECT_TRUE(pixel(idle, chest));
    EXPECT_FALSE(overShoulder(idle));
    unit.Play(MotionState::win, 1.0f);
    engine_->RunFrames(2);
    const engine::PixelImage win = Screen("baked_unit_win");
    EXPECT_TRUE(pixel(win, chest));
    EXPECT_TRUE(overShoulder(win));
}

TEST(VertexAnimationBakeTest, MalformedFramesAreFormatErrors) {
    const VertexAnimationBaker baker = ProceduralUnit::Bake();
    const std::vector<std::uint8_t> good = baker.bake().Encode();
    const auto with = [&](std::size_t at, std::uint32_t word) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
        return bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> notANumber = good;
    const std::size_t firstPosition = 20 + 8 * 144 + 4 * baker.bake().indices.size();
    for (std::size_t i = 0; i < 4; ++i)
        notANumber[firstPosition + i] = 0xff;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"wrong magic", with(0, 0x12345678)},
        {"unknown version", with(4, 2)},
        {"no vertices", with(8, 0)},
        {"too many vertices", with(8, 4096)},
        {"an index count that is no multiple of three", with(12, 7)},
        {"a huge index count", with(12, 0xfffffff0)},
        {"no frames", with(16, 0)},
        {"one byte short", truncated},
        {"one byte long", longer},
        {"an index past the last vertex", with(20 + 8 * 144, 144)},
        {"a position that is not a number", notANumber},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(VertexAnimationBake::Decode(c.bytes), engine::FormatError) << c.name;
    }
}

TEST(VertexAnimationBakeTest, BakerRefusesWhatTheTableCannotHoldAndKeepsWhatItHas) {
    VertexAnimationBaker baker = ProceduralUnit::Bake();
    const int frames = baker.bake().frameCount;
    const auto still = [](int, std::span<Vector3>, std::span<Vector3>) {};
    EXPECT_THROW(baker.AddMotion(MotionState::idle, 5, true, MotionState::max, still), engine::ArgumentError);
    EXPECT_THROW(baker.AddMotion(MotionState::max, 5, true, MotionState::max, still), engine::ArgumentError);
    EXPECT_THROW(baker.AddMotion(MotionState::stun, 0, true, MotionState::max, still), engine::ArgumentError);
    EXPECT_THROW(baker.AddMotion(MotionState::stun, 2000, true, MotionState::max, still),
                 engine::ArgumentError);
    EXPECT_THROW(baker.AddMotion(MotionState::stun, 5, true, MotionState::max,
                                 [](int frame, std::span<Vector3>, std::span<Vector3>) {
                                     if (frame == 3) throw engine::InvalidOperationError("pose failed");
                                 }),
                 engine::InvalidOperationError);
    EXPECT_EQ(baker.bake().frameCount, frames);
    EXPECT_EQ(baker.bake().positions.size(), static_cast<std::size_t>(frames) * baker.bake().vertexCount);
    EXPECT_EQ(baker.clips().size(), 6u);
    baker.AddMotion(MotionState::stun, 5, true, MotionState::max, still);
    EXPECT_EQ(baker.clips().back()->StartFrame, frames);
}

TEST(VertexAnimationAssetTest, ClipsPastTheBakedFramesAreRefused) {
    orvane::RegisterSceneTypes();
    orvane::testing::TempFolder folder;
    const VertexAnimationBaker baker = ProceduralUnit::Bake();
    auto clips = baker.clips();
    auto longer = std::make_shared<MAClip>(*clips.back());
    longer->Motion = MotionState::stun;
    longer->FrameCount = 40;  // starts on the last motion and runs past the end
    clips.push_back(longer);
    VertexAnimationAsset::Write(folder.path(), "units/bad", baker.bake(), clips);
    EXPECT_THROW(VertexAnimationAsset::Write(folder.path(), "../outside", baker.bake(), clips),
                 engine::ArgumentError);
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    settings.resourcesFolder = folder.path().string();
    engine::Engine engine(settings);
    auto asset = engine::Package::Load<VertexAnimationAsset>("units/bad");
    ASSERT_TRUE(asset);
    EXPECT_THROW(asset->bake(), engine::FormatError);
}

}  // namespace
}  // namespace Orvane::Tools::Model
