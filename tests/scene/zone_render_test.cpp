/*
 * Checks through rendered pixels that a zone's random positions land on the cells its grid names.
 * The test draws seven cells from one zone, stands a green cube on each, runs a frame and reads
 * the screen back. It then compares all 16 cells with the set that was drawn, so a missing cube
 * and a cube on the wrong cell both show. Zone size, camera and screen size depend on one another:
 * changing one of them breaks the pixel arithmetic at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/box_collider.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/shader.h"
#include "scene/big_world_zone_info.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"

namespace Orvane::Tools::Model {
namespace {

using engine::Vector3;

// A 4 x 4 zone (8 x 8 units from the origin) seen straight from above by an orthographic camera that maps
// it onto the whole 64 x 64 screen: 8 pixels a unit, 16 a cell, +x to the right and +z up.
TEST(ZoneRenderTest, PropsPlacedAtRandomCellsStandOnThoseCellsSeenFromAbove) {
    orvane::RegisterSceneTypes();
    engine::LaunchSettings settings = engine::testing::FixedStepSettings(60);
    settings.resourcesFolder = (std::filesystem::path(ORVANE_SOURCE_DIR) / "package/resources").string();
    settings.screenWidth = 64;
    settings.screenHeight = 64;
    engine::Engine engine(settings);

    engine::SceneObject* object = engine::SceneObject::Create("Zone_0_0");
    // The collider is centred on the object, so position 4 less half the collider's size of 8 puts
    // the grid's corner at 0 on x and z.
    object->transform().setPosition(Vector3(4, 0, 4));
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->setSize(Vector3(8, 1, 8));
    auto* zone = object->AddComponent<BigWorldZoneInfo>();
    zone->size = 4;
    zone->Init();

    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform().setPosition(Vector3(4, 20, 4));
    camera->transform().setEulerAngles(Vector3(90, 0, 0));
    camera->setOrthographic(true);
    camera->setOrthographicSize(4);
    camera->setBackgroundColor(engine::Color::black());

    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Orvane/Unlit"));
    material->SetColor("_Color", engine::Color(0.2f, 0.9f, 0.3f));
    engine::Random::Shared().InitState(19);
    std::set<std::pair<int, int>> placed;  // (row, column)
    for (int i = 0; i < 7; ++i) {
        const Vector3 at = zone->RandomPos();
        // Turns a cell centre back into its indices: x = 5 gives 5 / 2 = 2, the third row.
        placed.insert({static_cast<int>(at.x) / 2, static_cast<int>(at.z) / 2});
        engine::SceneObject* prop = engine::SceneObject::Create("Prop");
        prop->transform().SetParent(&zone->normalProp->transform(), false);
        // The world position is set after parenting. SetParent with false keeps local values, so a
        // position set earlier would be shifted by the zone's own (4, 0, 4).
        prop->transform().setPosition(at);
        auto* renderer = prop->AddComponent<engine::MeshRenderer>();
        renderer->setMesh(engine::PrimitiveMeshes::Cube(1.2f));
        renderer->setSharedMaterial(material);
    }
    ASSERT_EQ(placed.size(), 7u);
    zone->RefreshPorpList();
    EXPECT_EQ(zone->currentProp.size(), 7u);
    engine.RunFrames(1);

    engine::RenderDevice& device = engine::RenderDevice::Current();
    const engine::PixelImage image = engine::PixelImage::ReadBack(device, device.ScreenTarget());
    const std::filesystem::path out = std::filesystem::path(ORVANE_BINARY_DIR) / "render-output";
    std::filesystem::create_directories(out);
    engine::WritePng(out / "zone_props_from_above.png", image);

    // The material's 0.2 red and 0.9 green come to about 51 and 230 as bytes, well clear of both
    // limits, while the black background fails the green one.
    const auto green = [&](int x, int y) {
        const std::uint8_t* p = image.row(y) + static_cast<std::size_t>(x) * image.channels;
        return p[1] > 200 && p[0] < 80;
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x = 8 + 16 * row;            // world x = 1 + 2 row
            const int y = 64 - (8 + 16 * column);  // world z = 1 + 2 column, counted from the top
            EXPECT_EQ(green(x, y), placed.count({row, column}) == 1) << "cell " << row * 4 + column;
            EXPECT_FALSE(green(16 * row, y)) << "the border before row " << row;  // props fit inside cells
        }
    }
}

}  // namespace
}  // namespace Orvane::Tools::Model
