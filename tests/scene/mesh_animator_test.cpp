#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_property.h"
#include "scene/mesh_animator.h"
#include "scene/scene_types.h"
#include "tests/support/engine_test_support.h"

namespace Orvane::Tools::Model {
namespace {

constexpr int kNoWrite = -1;

struct ClipSetup {
    MotionState motion;
    int startFrame;
    int frameCount;
    bool loop;
    MotionState next = MotionState::max;
    float speed = 1.0f;
};

std::shared_ptr<MAClip> MakeClip(const ClipSetup& setup) {
    auto clip = std::make_shared<MAClip>();
    clip->Motion = setup.motion;
    clip->StartFrame = setup.startFrame;
    clip->EndFrame = setup.startFrame + setup.frameCount - 1;
    clip->FrameCount = setup.frameCount;
    clip->Loop = setup.loop;
    clip->NextMotion = setup.next;
    clip->Speed = setup.speed;
    return clip;
}

// A unit on a 60 fps fixed step: a mesh renderer and an animator with the given clips.
class MeshAnimatorTest : public ::testing::Test {
  protected:
    MeshAnimatorTest() : engine_(engine::testing::FixedStepSettings(60)) { orvane::RegisterSceneTypes(); }

    MeshAnimator& MakeUnit(const std::vector<ClipSetup>& clips, MotionState defaultMotion,
                           bool withRenderer = true) {
        engine::SceneObject* unit = engine::SceneObject::Create("Unit");
        renderer_ = withRenderer ? unit->AddComponent<engine::MeshRenderer>() : nullptr;
        animator_ = unit->AddComponent<MeshAnimator>();
        for (const ClipSetup& setup : clips)
            animator_->AddClip(MakeClip(setup));
        animator_->DefaultMotion = defaultMotion;
        animator_->Initialize();
        return *animator_;
    }

    // Runs `ticks` frames and gives, per frame, the frame written to the renderer, or kNoWrite.
    std::vector<int> Run(int ticks) {
        static const int currentFrame = engine::PropertyId("_CurrentFrame");
        std::vector<int> written;
        for (int i = 0; i < ticks; ++i) {
            engine_.RunFrame();
            const auto& block = renderer_ ? renderer_->propertyBlock() : nullptr;
            const engine::PropertyValue* value = block ? block->sheet().Find(currentFrame) : nullptr;
            written.push_back(value ? static_cast<int>(value->asFloat()) : kNoWrite);
            if (block) block->Clear();  // so that the next frame shows whether it wrote again
        }
        return written;
    }

    engine::Engine engine_;
    engine::MeshRenderer* renderer_ = nullptr;
    MeshAnimator* animator_ = nullptr;
};

constexpr int N = kNoWrite;

struct SteppingCase {
    std::string name;
    ClipSetup clip;
    float animatorSpeed;
    std::vector<int> written;
};

// At 60 fps a clip at speed 1 moves half a baked frame per tick, so it shows each frame for two ticks and
// writes only when the frame changes.
TEST_F(MeshAnimatorTest, StepsWholeFramesAndWritesOnlyChanges) {
    const std::vector<SteppingCase> cases = {
        {"speed 1: a frame every second tick",
         {MotionState::idle, 100, 10, true},
         1.0f,
         {100, 101, N, 102, N, 103, N, 104, N, 105, N, 106, N, 107, N, 108, N, 109, N, 100, N, 101}},
        {"speed 2: a frame every tick, the first frame passed over",
         {MotionState::idle, 100, 10, true},
         2.0f,
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 100, 101}},
        {"the clip's own speed multiplies the animator's",
         {MotionState::idle, 100, 10, true, MotionState::max, 2.0f},
         1.0f,
         {101, 102, 103, 104, 105, 106, 107, 108, 109, 100, 101}},
        // 0.75 frames a tick: 10.5 wraps to 0.5, so tick 15 reaches 1.25. Dropping the fraction would show
        // frame 100 again.
        {"the loop wrap keeps the fraction",
         {MotionState::idle, 100, 10, true},
         1.5f,
         {100, 101, 102, 103, N, 104, 105, 106, N, 107, 108, 109, N, 100, 101}},
        {"a one-shot shows its last frame, then finishes and writes nothing",
         {MotionState::idle, 40, 3, false, MotionState::idle},
         2.0f,
         {41, 42, N, N, N}},
        // A clip running backwards stays inside itself: a loop wraps to its end, a one-shot finishes.
        {"a negative speed wraps a loop backwards",
         {MotionState::idle, 100, 4, true},
         -2.0f,
         {103, 102, 101, 100, 103, 102}},
        {"a negative speed finishes a one-shot",
         {MotionState::idle, 100, 4, false, MotionState::idle},
         -2.0f,
         {N, N, N}},
        {"a loop of no frames holds its first frame", {MotionState::idle, 7, 0, true}, 1.0f, {7, N, N, N}},
    };
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshAnimator& animator = MakeUnit({c.clip}, MotionState::idle);
        animator.Speed = c.animatorSpeed;
        EXPECT_EQ(Run(static_cast<int>(c.written.size())), c.written);
        const MAClip* clip = animator.CurClip();
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Frame(), c.clip.startFrame);
        EXPECT_LE(clip->Frame(), c.clip.startFrame + std::max(c.clip.frameCount - 1, 0));
        engine::Object::DestroyNow(&animator.sceneObject());
    }
}

struct ChainCase {
    std::string name;
    MotionState next;
    MotionState defaultMotion;
    std::vector<int> written;
    MotionState motionAfter;
};

// attack (frames 20..22, one-shot) played at speed 2 after an idle loop (0..3) and a win loop (50..53).
TEST_F(MeshAnimatorTest, FinishedOneShotChainsAndResetsTheSpeed) {
    const std::vector<ChainCase> cases = {
        {"to its next motion", MotionState::win, MotionState::idle, {21, 22, N, 50, 51, N}, MotionState::win},
        {"to the default motion for max",
         MotionState::max,
         MotionState::idle,
         {21, 22, N, 0, 1, N},
         MotionState::idle},
        {"a default one-shot restarts itself",
         MotionState::max,
         MotionState::attack,
         {21, 22, N, 20, 21, N},
         MotionState::attack},
        {"chaining to itself freezes on the last frame",
         MotionState::attack,
         MotionState::idle,
         {21, 22, N, N, N, N},
         MotionState::attack},
        {"a next motion without a clip stays finished",
         MotionState::dead,
         MotionState::idle,
         {21, 22, N, N, N, N},
         MotionState::attack},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshAnimator& animator = MakeUnit({{MotionState::idle, 0, 4, true},
                                           {MotionState::win, 50, 4, true},
                                           {MotionState::attack, 20, 3, false, c.next}},
                                          c.defaultMotion);
        animator.Play(MotionState::attack, 2.0f);
        EXPECT_EQ(Run(static_cast<int>(c.written.size())), c.written);
        EXPECT_EQ(animator.CurMotion(), c.motionAfter);
        const bool chained = c.motionAfter != MotionState::attack || c.defaultMotion == MotionState::attack;
        EXPECT_EQ(animator.Speed, chained ? 1.0f : 2.0f);
        if (!chained) {
            EXPECT_TRUE(animator.CurClip()->Finsh());
            EXPECT_EQ(animator.CurClip()->Frame(), 22);
        }
        engine::Object::DestroyNow(&animator.sceneObject());
    }
}

TEST_F(MeshAnimatorTest, TableTakesTheLaterDuplicateAndSkipsClipsWithoutASlot) {
    MeshAnimator& animator = MakeUnit({{MotionState::idle, 0, 4, true},
                                       {MotionState::idle, 60, 4, true},
                                       {MotionState::max, 90, 4, true},
                                       {static_cast<MotionState>(-3), 90, 4, true}},
                                      MotionState::idle);
    EXPECT_EQ(animator.GetClips().size(), 4u);
    ASSERT_NE(animator.GetClip(MotionState::idle), nullptr);
    EXPECT_EQ(animator.GetClip(MotionState::idle)->StartFrame, 60);
    EXPECT_EQ(animator.GetClip(MotionState::max), nullptr);
    EXPECT_EQ(animator.GetClip(static_cast<MotionState>(-3)), nullptr);
    EXPECT_EQ(animator.GetClip(MotionState::attack), nullptr);
    EXPECT_EQ(Run(2), (std::vector<int>{60, 61}));

    // Playing a motion without a clip keeps the current one going.
    animator.Play(MotionState::max, 3.0f);
    animator.Play(MotionState::skill, 3.0f);
    EXPECT_EQ(animator.CurMotion(), MotionState::idle);
    EXPECT_EQ(animator.Speed, 1.0f);
    EXPECT_EQ(Run(2), (std::vector<int>{N, 62}));
    // Playing the current motion restarts it.
    animator.Play(MotionState::idle, 1.0f);
    EXPECT_EQ(animator.Frame(), 59);
    EXPECT_EQ(Run(2), (std::vector<int>{60, 61}));
}

TEST_F(MeshAnimatorTest, StaysIdleWithoutClipsOrRenderer) {
    MeshAnimator& empty = MakeUnit({}, MotionState::idle);
    EXPECT_TRUE(empty.Initialized());
    EXPECT_EQ(empty.CurClip(), nullptr);
    EXPECT_EQ(empty.GetClip(MotionState::idle), nullptr);
    Run(5);
    EXPECT_EQ(renderer_->propertyBlock(), nullptr);
    engine::Object::DestroyNow(&empty.sceneObject());

    MeshAnimator& blind = MakeUnit({{MotionState::idle, 0, 4, true}}, MotionState::idle, false);
    ASSERT_NE(blind.CurClip(), nullptr);
    Run(5);
    EXPECT_EQ(blind.CurClip()->Frame(), 0);  // never advanced
    EXPECT_EQ(blind.Renderer(), nullptr);
}

// Units stamped from one template each play their own clip, on a block of their own.
TEST_F(MeshAnimatorTest, ClonesPlayTheirOwnCopiesOfTheClips) {
    MeshAnimator& original = MakeUnit({{MotionState::idle, 0, 8, true}}, MotionState::idle);
    original.Speed = 2.0f;
    Run(3);
    engine::SceneObject* copy = engine::SceneObject::Clone(original.sceneObject());
    auto* copied = copy->GetComponent<MeshAnimator>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->CurClip(), nullptr);
    EXPECT_NE(copied->CurClip(), original.CurClip());
    EXPECT_NE(copied->MaterialBlock(), original.MaterialBlock());
    EXPECT_EQ(copied->CurClip()->StartFrame, 0);
    EXPECT_EQ(copied->CurClip()->Frame(), 0);  // the copy starts from the top, the original is at 3
    EXPECT_EQ(copied->Speed, 1.0f);
    Run(2);
    EXPECT_EQ(original.CurClip()->Frame(), 5);
    EXPECT_EQ(copied->CurClip()->Frame(), 1);
}

TEST(MAClipTest, CopyTakesTheAuthoredClipAndTheRateButNotThePlayback) {
    engine::Engine engine(engine::testing::FixedStepSettings(60));
    MAClip clip;
    clip.Motion = MotionState::move;
    clip.NextMotion = MotionState::idle;
    clip.StartFrame = 10;
    clip.EndFrame = 19;
    clip.FrameCount = 10;
    clip.Loop = true;
    clip.Speed = 0.5f;
    clip.SetSpeed(4.0f);
    clip.Play(true, 3);
    EXPECT_EQ(clip.Frame(), 13);  // the offset shows until the next tick
    engine.RunFrame();
    clip.Advance();  // 4 × 0.5 × 0.5 = one frame
    EXPECT_EQ(clip.Frame(), 11);

    const MAClip copy(clip);
    EXPECT_EQ(copy.Motion, MotionState::move);
    EXPECT_EQ(copy.NextMotion, MotionState::idle);
    EXPECT_EQ(copy.StartFrame, 10);
    EXPECT_EQ(copy.EndFrame, 19);
    EXPECT_EQ(copy.FrameCount, 10);
    EXPECT_TRUE(copy.Loop);
    EXPECT_EQ(copy.Speed, 0.5f);
    EXPECT_EQ(copy.playSpeed(), 4.0f);
    EXPECT_EQ(copy.Frame(), 0);
    EXPECT_EQ(copy.elapsedFrames(), 0.0f);

    clip.Stop();
    EXPECT_TRUE(clip.Finsh());
    EXPECT_EQ(clip.Frame(), 10);
    clip.Advance();
    EXPECT_EQ(clip.Frame(), 10);
}

}  // namespace
}  // namespace Orvane::Tools::Model
