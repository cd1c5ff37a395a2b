/*
 * Checks the world-space bounds of a box collider under parent movement, parent scale and its own
 * rotation, and the defaults of a collider added by name. Each table case builds a parent and a
 * child, puts the collider on the child, and compares the axis-aligned result corner by corner.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/box_collider.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "tests/support/engine_test_support.h"

namespace engine {
namespace {

// The tolerance absorbs rounding from the rotations, and the text names the failing case and
// corner.
void ExpectNear(Vector3 got, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-4f) << what;
}

TEST(BoxColliderTest, WorldBoundsFollowTheObjectAndEveryParent) {
    Engine engine(testing::FixedStepSettings());
    struct Case {
        std::string name;
        Vector3 parentPosition, parentScale, ownEuler, center, size;
        Vector3 min, max;
    };
    // In the scaled case the box spans x from 0 to 2 around its centre at 1, and the parent's
    // factor 2 makes that 0 to 4. In the eighth turn, a half size of 1 on x and z reaches cos 45 +
    // sin 45 = 1.41421 along each of those axes, while y is unchanged.
    const Case cases[] = {
        {"unit box at the origin",
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"moved, with an offset centre",
         {10, 0, 20},
         {1, 1, 1},
         {0, 0, 0},
         {3, 1, 3},
         {6, 2, 6},
         {10, 0, 20},
         {16, 2, 26}},
        {"scaled by the parent",
         {0, 0, 0},
         {2, 3, 1},
         {0, 0, 0},
         {1, 0, 0},
         {2, 2, 2},
         {0, -3, -1},
         {4, 3, 1}},
        {"turned a quarter about y",
         {0, 0, 0},
         {1, 1, 1},
         {0, 90, 0},
         {0, 0, 0},
         {4, 2, 2},
         {-1, -1, -2},
         {1, 1, 2}},
        {"turned an eighth: the box grows to hold the corners",
         {0, 0, 0},
         {1, 1, 1},
         {0, 45, 0},
         {0, 0, 0},
         {2, 2, 2},
         {-1.41421f, -1, -1.41421f},
         {1.41421f, 1, 1.41421f}},
    };
    for (const Case& c : cases) {
        SceneObject* parent = SceneObject::Create("Parent");
        parent->transform().setPosition(c.parentPosition);
        parent->transform().setLocalScale(c.parentScale);
        SceneObject* object = SceneObject::Create("Box");
        object->transform().SetParent(&parent->transform(), false);
        object->transform().setLocalEulerAngles(c.ownEuler);
        auto* box = object->AddComponent<BoxCollider>();
        box->setCenter(c.center);
        box->setSize(c.size);
        const Bounds bounds = box->bounds();
        ExpectNear(bounds.min(), c.min, c.name + " (min)");
        ExpectNear(bounds.max(), c.max, c.name + " (max)");
    }
}

TEST(BoxColliderTest, StartsAsAUnitBoxAndIsNamedInTemplates) {
    Engine engine(testing::FixedStepSettings());
    SceneObject* object = SceneObject::Create("Box");
    // Adding by name gives no BoxCollider pointer directly, hence the cast. It yields null if
    // another type came back, and the ASSERT then stops the test before box is used.
    auto* box = dynamic_cast<BoxCollider*>(object->AddComponent("BoxCollider"));
    ASSERT_NE(box, nullptr);
    // The defaults are compared exactly, since no arithmetic has touched them.
    EXPECT_EQ(box->center(), Vector3::zero());
    EXPECT_EQ(box->size(), Vector3::one());
}

}  // namespace
}  // namespace engine
