#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "scene/scene_types.h"
#include "scene/swing_bone.h"
#include "tests/support/engine_test_support.h"

namespace Orvane::Tools {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// A character whose body an animation turns (and moves) each frame: Body → A (the chain root) → B → C, one
// unit apart upward. Every frame the "animation" puts the bones back in their rest pose first, as a real
// one would, so what the chain shows is the swing alone.
class SwingBoneTest : public ::testing::Test {
  protected:
    void Build(int fps) {
        orvane::RegisterSceneTypes();
        engine::testing::RegisterTestTypes();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(fps));
        body_ = SceneObject::Create("Body");
        a_ = Child(*body_, "A");
        b_ = Child(*a_, "B");
        c_ = Child(*b_, "C");
        auto* pose = body_->AddComponent<engine::testing::Recorder>();
        pose->onFrame = [this](engine::testing::Recorder&) {
            if (frame_ < static_cast<int>(poses_.size())) {
                body_->transform().setPosition(poses_[frame_].position);
                body_->transform().setRotation(Quaternion::Euler(0, 0, poses_[frame_].degrees));
            }
            ++frame_;
            for (SceneObject* bone : {a_, b_, c_})
                bone->transform().setLocalRotation(Quaternion::identity());
        };
        swing_ = a_->AddComponent<SwingBone>();
    }

    static SceneObject* Child(SceneObject& parent, const char* name) {
        SceneObject* child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        child->transform().setLocalPosition(Vector3(0, 1, 0));
        return child;
    }

    static float ZDegrees(const SceneObject& bone) {
        float z = bone.transform().rotation().eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    struct Pose {
        Vector3 position;
        float degrees;
    };

    std::unique_ptr<engine::Engine> engine_;
    SceneObject* body_ = nullptr;
    SceneObject* a_ = nullptr;
    SceneObject* b_ = nullptr;
    SceneObject* c_ = nullptr;
    SwingBone* swing_ = nullptr;
    std::vector<Pose> poses_;
    int frame_ = 0;
};

struct TrailCase {
    std::string name;
    int fps;
    float expectedDegrees;
};

// The body turns from 30° to 40°. The first update only records; on the second the bone's rotation first
// follows its recorded one by angelDrag × dt (30° → 32.5° at 60 fps: 25 %), is then turned back by the 10°
// its position swung through (22.5°), and eases from there toward the animated pose by drag × dt
// (7/60 ≈ 11.7 % of the way: 23.67°). At 7 fps both blends reach 100 %: no lag at all.
TEST_F(SwingBoneTest, TrailsByTheDragFractionsOfEachFrame) {
    const std::vector<TrailCase> cases = {
        {"60 fps", 60, 22.5f + 10.0f * 7.0f / 60.0f},
        {"7 fps", 7, 40.0f},
        {"5 fps", 5, 40.0f},
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        poses_ = {{Vector3::zero(), 30.0f}, {Vector3::zero(), 40.0f}};
        frame_ = 0;
        Build(c.fps);
        engine_->RunFrame();
        EXPECT_NEAR(ZDegrees(*a_), 30.0f, 1e-3f);  // first update: recorded, not moved
        engine_->RunFrame();
        EXPECT_NEAR(ZDegrees(*a_), c.expectedDegrees, 0.02f);
        engine_.reset();
    }
}

// Only a turn swings the chain: moving the reference with it, or moving the parent without turning it,
// leaves every bone in its animated pose.
TEST_F(SwingBoneTest, MovingWithoutTurningGivesNoSwing) {
    poses_ = {{Vector3(0, 0, 0), 30.0f},
              {Vector3(2, 1, 0), 30.0f},
              {Vector3(5, 3, 1), 30.0f},
              {Vector3(5, 3, 1), 40.0f}};
    Build(60);
    for (int frame = 0; frame < 3; ++frame) {
        engine_->RunFrame();
        for (SceneObject* bone : {a_, b_, c_})
            EXPECT_NEAR(ZDegrees(*bone), 30.0f, 1e-3f) << frame;
    }
    engine_->RunFrame();
    EXPECT_LT(ZDegrees(*a_), 39.0f);  // the turn trails

    // A reference that stays behind while the body moves: still no swing without a turn.
    poses_ = {{Vector3(0, 0, 0), 30.0f}, {Vector3(2, 1, 0), 30.0f}, {Vector3(4, 2, 0), 30.0f}};
    frame_ = 0;
    Build(60);
    SceneObject* world = SceneObject::Create("World");
    swing_->Root = engine::Handle<engine::Transform>(&world->transform());
    for (int frame = 0; frame < 3; ++frame) {
        engine_->RunFrame();
        EXPECT_NEAR(ZDegrees(*a_), 30.0f, 1e-3f) << frame;
    }
}

TEST_F(SwingBoneTest, BuildsTheChainAndPushesTheRootsSettingsDown) {
    poses_ = {{Vector3::zero(), 0.0f}};
    Build(60);
    swing_->drag = 3.0f;
    engine_->RunFrames(3);  // each bone builds its own children a frame after it was added
    auto* b = b_->GetComponent<SwingBone>();
    auto* c = c_->GetComponent<SwingBone>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(swing_->isRoot());
    EXPECT_FALSE(b->isRoot());
    EXPECT_FALSE(c->isRoot());
    ASSERT_EQ(swing_->bones().size(), 1u);
    EXPECT_EQ(swing_->bones()[0].get(), b);
    EXPECT_EQ(b->bones()[0].get(), c);
    EXPECT_EQ(b->Root.get(), &body_->transform());  // the top of the hierarchy

    swing_->drag = 4.5f;
    swing_->angelDrag = 9.0f;
    engine_->RunFrame();
    EXPECT_EQ(c->drag, 4.5f);
    EXPECT_EQ(c->angelDrag, 9.0f);

    // Without affectChild the root stops giving; the bones below keep theirs (and B still gives to C).
    swing_->affectChild = false;
    swing_->drag = 1.0f;
    engine_->RunFrame();
    EXPECT_EQ(b->drag, 4.5f);
    EXPECT_EQ(c->drag, 4.5f);
    EXPECT_TRUE(c->affectChild);
}

// With the quality switch off, a chain on layer 9 holds the animated pose, and swings again once it is on.
TEST_F(SwingBoneTest, ShowHighSwitchesHighDetailLayersOff) {
    poses_ = {{Vector3::zero(), 30.0f},
              {Vector3::zero(), 40.0f},
              {Vector3::zero(), 50.0f},
              {Vector3::zero(), 60.0f}};
    Build(60);
    a_->setLayer(9);
    SwingBone::ShowHigh = false;
    engine_->RunFrames(2);
    EXPECT_NEAR(ZDegrees(*a_), 40.0f, 1e-3f);
    SwingBone::ShowHigh = true;
    engine_->RunFrame();  // records its first pose
    EXPECT_NEAR(ZDegrees(*a_), 50.0f, 1e-3f);
    engine_->RunFrame();
    EXPECT_LT(ZDegrees(*a_), 59.0f);

    // Layer 11 is not a high-detail layer: the switch leaves it alone.
    poses_ = {{Vector3::zero(), 30.0f}, {Vector3::zero(), 40.0f}};
    frame_ = 0;
    Build(60);
    a_->setLayer(11);
    SwingBone::ShowHigh = false;
    engine_->RunFrames(2);
    SwingBone::ShowHigh = true;
    EXPECT_LT(ZDegrees(*a_), 39.0f);
}

}  // namespace
}  // namespace Orvane::Tools
