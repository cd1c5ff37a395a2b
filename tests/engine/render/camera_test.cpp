/*
 * Checks the camera's matrices, conversions, culling and registration against numbers worked out
 * by hand, without reading back a pixel. A world point passes through the view matrix and the
 * projection to a viewport position in 0..1, then to screen pixels, with its distance ahead of the
 * camera as z; the way back is checked with the same tables. Expected values rest on the 64 × 32
 * screen, which gives aspect 2, and on the default lens: 60° of vertical view, near plane 0.3, far
 * plane 1000. Half the view height at distance d is d * tan(30°), and half the width is twice
 * that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/math/math_expect.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// gtest builds a new fixture for each test, so every test starts with its own engine and the same
// screen size.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { engine_.SetScreenSize(64, 32); }

    Camera& MakeCamera(Vector3 position = {0, 0, -10}, Vector3 euler = {}, const char* name = "Camera") {
        SceneObject* object = SceneObject::Create(name);
        object->transform().setPosition(position);
        object->transform().setEulerAngles(euler);
        return *object->AddComponent<Camera>();
    }

    Engine engine_{FixedStepSettings()};
};

TEST_F(CameraTest, MatricesFollowThePropertiesUntilSetAndAgainOnceReset) {
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);  // from the 64 × 32 screen
    EXPECT_EQ(camera.projectionMatrix(), Matrix4x4::Perspective(60.0f, 2.0f, 0.3f, 1000.0f));
    // Camera space looks down -Z: the world origin, 10 in front, is at z = -10.
    EXPECT_TRUE(Near3(camera.worldToCameraMatrix().MultiplyPoint3x4(Vector3::zero()), {0, 0, -10}));

    camera.setOrthographic(true);
    camera.setOrthographicSize(4.0f);
    // The orthographic size is half the height: 4 gives -4 to 4, and aspect 2 widens that to -8 to
    // 8.
    EXPECT_EQ(camera.projectionMatrix(), Matrix4x4::Ortho(-8.0f, 8.0f, -4.0f, 4.0f, 0.3f, 1000.0f));

    Matrix4x4 custom = Matrix4x4::Scale({2, 2, 2});
    camera.setProjectionMatrix(custom);
    camera.setWorldToCameraMatrix(custom);
    // Neither this change nor the move below may show while the custom matrices are set. Both must
    // be remembered, though, since the resets bring them into effect.
    camera.setOrthographicSize(1.0f);
    camera.transform().setPosition({5, 5, 5});
    EXPECT_EQ(camera.projectionMatrix(), custom);
    EXPECT_EQ(camera.worldToCameraMatrix(), custom);

    camera.ResetProjectionMatrix();
    camera.ResetWorldToCameraMatrix();
    // The size of 1 set while the custom matrix was in force now counts: half-height 1, half-width
    // 2.
    EXPECT_EQ(camera.projectionMatrix(), Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.3f, 1000.0f));
    EXPECT_TRUE(Near3(camera.worldToCameraMatrix().MultiplyPoint3x4({5, 5, 6}), {0, 0, -1}));

    camera.setAspect(1.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    camera.ResetAspect();
    // An aspect that was set stays fixed, but after the reset it follows the screen again: 30 / 60
    // = 0.5.
    engine_.SetScreenSize(30, 60);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
    EXPECT_EQ(camera.pixelWidth(), 30);
    EXPECT_EQ(camera.pixelHeight(), 60);
}

TEST_F(CameraTest, WorldPointsLandWhereTheViewVolumeSaysAndComeBack) {
    Camera& perspective = MakeCamera();
    const float t = std::tan(30.0f * Mathf::Deg2Rad);  // half the 60° field of view
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At distance 10 the half-height is 10t and the half-width 20t, so those offsets land on the
    // edges. At distance 20 the half-width is 40t, so 5t is an eighth of it: 0.5 + 0.125 / 2 =
    // 0.5625.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10 * t, 0}, {0.5f, 1.0f, 10}},         // top edge
        {{-20 * t, -10 * t, 0}, {0.0f, 0.0f, 10}},  // bottom-left corner (aspect 2)
        {{5 * t, 0, 10}, {0.5625f, 0.5f, 20}},      // further away, an eighth of the half-width right
        {{0, 0, -11}, {0.5f, 0.5f, -1}},            // behind the camera: negative depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
        EXPECT_TRUE(Near3(perspective.WorldToViewportPoint(c.world), c.viewport, 1e-4f));
        // The case behind the camera is checked one way only, as its depth is negative.
        if (c.viewport.z > 0) {
            EXPECT_TRUE(Near3(perspective.ViewportToWorldPoint(c.viewport), c.world, 1e-3f));
        }
    }
    EXPECT_TRUE(Near3(perspective.WorldToScreenPoint({0, 10 * t, 0}), {32, 32, 10}, 1e-3f));
    // Pixel (16, 8) is a quarter of the way across and up, halfway from the centre to the left and
    // bottom edges: -20t / 2 and -10t / 2.
    EXPECT_TRUE(Near3(perspective.ScreenToWorldPoint({16, 8, 10}), {-10 * t, -5 * t, 0}, 1e-3f));

    Camera& orthographic = MakeCamera({1, 2, -10}, {0, 90, 0}, "Side");  // looks along +X
    orthographic.setOrthographic(true);
    orthographic.setOrthographicSize(2.0f);
    // Half-height 2 and aspect 2 give half-width 4. Without perspective the offsets mean the same
    // at depth 5 as at depth 30; z still carries the distance along +X.
    const Case sideCases[] = {
        {{11, 2, -10}, {0.5f, 0.5f, 10}},
        {{6, 4, -14}, {1.0f, 1.0f, 5}},  // up 2, right (world -Z) 4
        {{31, 0, -6}, {0.0f, 0.0f, 30}},
    };
    for (const Case& c : sideCases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
        EXPECT_TRUE(Near3(orthographic.WorldToViewportPoint(c.world), c.viewport, 1e-4f));
        EXPECT_TRUE(Near3(orthographic.ViewportToWorldPoint(c.viewport), c.world, 1e-3f));
    }
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndRunThroughThePixel) {
    Camera& camera = MakeCamera({0, 1, 0}, {0, 0, 0});
    Ray centre = camera.ScreenPointToRay({32, 16, 0});
    EXPECT_TRUE(Near3(centre.origin, {0, 1, 0.3f}, 1e-4f));
    EXPECT_TRUE(Near3(centre.direction, Vector3::forward(), 1e-4f));
    Ray corner = camera.ScreenPointToRay({64, 32, 0});
    const float t = std::tan(30.0f * Mathf::Deg2Rad);
    // Dividing by direction.z turns the remaining distance in z into a distance along the slanted
    // ray, so the point lies at z = 10, where the corner is 20t across and 10t above the camera's
    // height of 1.
    Vector3 atDepth10 = corner.GetPoint((10.0f - corner.origin.z) / corner.direction.z);
    EXPECT_TRUE(Near3(atDepth10, {20 * t, 1 + 10 * t, 10}, 1e-3f));

    camera.setOrthographic(true);
    Ray parallel = camera.ScreenPointToRay({0, 0, 0});
    EXPECT_TRUE(Near3(parallel.direction, Vector3::forward(), 1e-4f));
    // The default orthographic size of 5 gives half-width 10, so pixel (0, 0) starts at x = -10
    // and y = 1 - 5 = -4. Parallel rays differ in origin, not in direction.
    EXPECT_TRUE(Near3(parallel.origin, {-10, -4, 0.3f}, 1e-4f));
}

TEST_F(CameraTest, AnObliqueProjectionClipsAtThePlaneAndKeepsWhatLiesAbove) {
    // A reflection's camera below a mirror at y = 0, looking up at 30°: the clip plane is the mirror,
    // facing up, away from the camera.
    Camera& camera = MakeCamera({0, -5, -10}, {-30, 0, 0});
    Matrix4x4 w2c = camera.worldToCameraMatrix();
    Vector3 normal = w2c.MultiplyVector(Vector3::up()).normalized();
    Vector3 point = w2c.MultiplyPoint3x4(Vector3::zero());
    // The plane is given in camera space, so the normal and a point on the mirror are transformed
    // first. The fourth part makes dot(normal, p) + w zero for each p on the plane.
    Vector4 clipPlane(normal.x, normal.y, normal.z, -Vector3::Dot(point, normal));
    Matrix4x4 oblique = camera.CalculateObliqueMatrix(clipPlane);
    // Only the depth row changes: every point stays where it was on screen.
    for (int row : {0, 1, 3})
        EXPECT_TRUE(Near4(oblique.GetRow(row), camera.projectionMatrix().GetRow(row)));

    // Clip depth after the divide by w runs from -1 at the near plane to 1 at the far plane, so
    // anything below -1 is cut away.
    auto clipDepth = [&](Vector3 world) {
        Vector4 clip = oblique * Vector4(w2c.MultiplyPoint3x4(world), 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(clipDepth({0, 0, 3}), -1.0f, 1e-3f);  // on the mirror: exactly at the near plane
    EXPECT_NEAR(clipDepth({2, 0, 8}), -1.0f, 1e-3f);
    EXPECT_LT(clipDepth({0, -0.5f, 3}), -1.0f);  // below it: clipped
    float above = clipDepth({0, 1, 5});
    EXPECT_GT(above, -1.0f);  // above it: kept
    EXPECT_LT(above, 1.0f);

    // A plane straight across the view axis (no x or y part) still gives a finite matrix.
    Matrix4x4 straight = camera.CalculateObliqueMatrix({0, 0, -1, -2});
    for (float value : straight.m)
        EXPECT_TRUE(std::isfinite(value));
    // The plane satisfies -z - 2 = 0, so (0, 0, -2) lies on it and must come out at the near
    // depth.
    Vector4 clip = straight * Vector4(0, 0, -2, 1);
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
}

TEST_F(CameraTest, CullingHonoursTheMaskTheFrustumAndEachLayersDistance) {
    Camera& camera = MakeCamera({0, 0, 0});
    std::array<float, 32> distances{};
    // The other layers keep 0, which means no distance of their own: they are culled at the far
    // plane.
    distances[14] = 50.0f;
    camera.setLayerCullDistances(distances);
    camera.setCullingMask(LayerMask::Everything().Without(3));
    Frustum frustum = camera.CalculateFrustum();
    struct Case {
        Vector3 center;
        int layer;
        bool visible;
    };
    // Each box has sides of 1, so it reaches 0.5 either way from its centre. At z = 49.6 it spans
    // 49.1 to 50.1 and still touches the layer's range, while at 1001 it begins at 1000.5, past
    // the far plane. A box counts as visible when any part is inside.
    const Case cases[] = {
        {{0, 0, 10}, 0, true},     {{0, 0, -10}, 0, false},    // behind
        {{0, 0, 10}, 3, false},                                // masked out
        {{40, 0, 10}, 0, false},                               // beside the view
        {{0, 0, 40}, 14, true},    {{0, 0, 60}, 14, false},    // within and beyond layer 14's distance
        {{0, 0, 49.6f}, 14, true},                             // straddles the layer's plane
        {{0, 0, 60}, 15, true},    {{0, 0, 1001}, 15, false},  // other layers: the far plane
        {{0, 0, 0.2f}, 0, true},                               // crosses the near plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "z " << c.center.z << " layer " << c.layer);
        EXPECT_EQ(camera.PassesCulling(frustum, Bounds(c.center, {1, 1, 1}), c.layer), c.visible);
    }
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndTheMainOneIsMarked) {
    Camera& late = MakeCamera({}, {}, "Late");
    late.setDepth(5);
    Camera& early = MakeCamera({}, {}, "Early");
    early.setDepth(-1);
    Camera& middle = MakeCamera({}, {}, "Middle");
    EXPECT_EQ(Camera::main(), nullptr);
    engine_.RunFrame();
    // They were created as late, early, middle; the list is sorted by depth, lowest first.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&early, &middle, &late}));

    late.setMainCamera(true);
    middle.setMainCamera(true);
    EXPECT_EQ(Camera::main(), &middle);
    // Several cameras may be marked at once. Disabling the current main one lets another marked
    // camera take over, and it also leaves the list of all cameras.
    middle.setEnabled(false);
    EXPECT_EQ(Camera::main(), &late);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, TemplatesMakeCamerasLightsAndRenderersByNameWithTheirSettings) {
    TypeRegistry& registry = TypeRegistry::Instance();
    std::unique_ptr<Component> made = registry.Create<Component>("Camera");
    auto* camera = dynamic_cast<Camera*>(made.get());
    ASSERT_NE(camera, nullptr);
    const TypeInfo& info = registry.Get("Camera");
    // std::any holds exactly the type it is given, so the value is written as a float, 45.0f, and
    // not as a double.
    info.FindField("fieldOfView")->set(camera, std::any(45.0f));
    info.FindField("clearFlags")->set(camera, std::any(CameraClearFlags::kDepthOnly));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::kDepthOnly);

    EXPECT_NE(dynamic_cast<Light*>(registry.Create<Component>("Light").get()), nullptr);
    EXPECT_NE(dynamic_cast<MeshRenderer*>(registry.Create<Component>("MeshRenderer").get()), nullptr);
    auto sprite = registry.Create<Component>("SpriteRenderer");
    ASSERT_NE(dynamic_cast<SpriteRenderer*>(sprite.get()), nullptr);
    // Settings go through the accessors, so a bad one is refused as it would be in code.
    EXPECT_THROW(registry.Get("SpriteRenderer")
                     .FindField("pixelsPerUnit")
                     ->set(static_cast<SpriteRenderer*>(sprite.get()), std::any(-1.0f)),
                 ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace engine::testing
