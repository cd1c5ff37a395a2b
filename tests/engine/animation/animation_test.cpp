/*
 * Tests the animator's state machine and the cutscene player by running the engine in fixed frames
 * of 0.1 s and comparing what happened after each step. A journal behaviour, created by the
 * animator from its registered class name, writes every state entry and exit into the running
 * test's list through a global pointer. The machine tests cover triggers, exit times, refused
 * controllers and the animator's private copy of its controller. The cutscene test binds tracks to
 * scene objects by name and follows activation and triggers along the timeline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/cutscene_asset.h"
#include "engine/animation/cutscene_player.h"
#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "tests/support/engine_test_support.h"

namespace engine {
namespace {

// Writes "<enter|exit> <state hash> <seconds in state>" for every call it gets.
std::vector<std::string>* gCalls = nullptr;

// The animator creates behaviours from their class name, so a test cannot hand one its list; the
// global gCalls takes that role and must be set before any state is entered.
class JournalBehaviour : public StateBehaviour {
  public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { Write("enter", state); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override { Write("exit", state); }

  private:
    static void Write(const char* what, const AnimatorStateInfo& state) {
        const char* name = state.shortNameHash == AnimatorController::NameHash("idle")     ? "idle"
                           : state.shortNameHash == AnimatorController::NameHash("attack") ? "attack"
                                                                                           : "?";
        // The time is written in tenths of a second. Adding 0.5 before the cut to int rounds it,
        // so a sum of frame times slightly below 0.3 still gives 3.
        gCalls->push_back(std::string(what) + " " + name + " " +
                          std::to_string(static_cast<int>(state.time * 10 + 0.5f)));
    }
};

std::shared_ptr<AnimatorController> Machine() {
    auto machine = std::make_shared<AnimatorController>();
    machine->defaultState = "idle";
    // Each transition holds a target state, a trigger name and an exit time in seconds, where -1
    // means no exit time. "attack" is listed first although "idle" is the default, so a machine
    // that simply started in its first state would be noticed. The second transition of "idle" has
    // neither condition and must stay unused.
    machine->states = {
        {"attack", {"JournalBehaviour"}, {{"idle", "", 0.25f}}},
        {"idle", {"JournalBehaviour"}, {{"attack", "attack", -1}, {"attack", "", -1}}},
    };
    return machine;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // The types have to be registered before a test adds an Animator or assigns a controller,
    // because behaviours are looked up by name then. The list and the engine already exist, since
    // members are built before this body runs.
    AnimatorTest() {
        RegisterAnimatorType();
        TypeRegistry::Instance().Register<JournalBehaviour, StateBehaviour>("JournalBehaviour");
        gCalls = &calls_;
    }
    ~AnimatorTest() override { gCalls = nullptr; }

    std::vector<std::string> calls_;
    Engine engine_{testing::FixedStepSettings(10)};
};

TEST_F(AnimatorTest, TriggersAndExitTimesMoveTheMachineAndBehavioursHearEachStep) {
    auto* animator = SceneObject::Create("Unit")->AddComponent<Animator>();
    animator->setController(Machine());
    engine_.RunFrames(1);  // enters the named default, not the first state
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter idle 0"}));
    engine_.RunFrames(2);  // a transition with neither trigger nor time never fires
    animator->SetTrigger("attack");
    engine_.RunFrames(1);
    // Idle was entered at 0, ran two frames and left in the third, at 0.3 s. Attack then counts
    // 0.1, 0.2 and 0.3; the third frame is the first to reach 0.25 s, so it logs "exit attack 3".
    // The fourth frame is already spent in idle.
    engine_.RunFrames(4);  // exit time 0.25 s at 0.1 s a frame
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter idle 0", "exit idle 3", "enter attack 0",
                                                "exit attack 3", "enter idle 0"}));
    EXPECT_EQ(animator->currentState().shortNameHash, AnimatorController::NameHash("idle"));

    animator->Play("attack");  // at once, with both behaviours told
    // No frame runs between Play and this check, so the new state was entered inside the call
    // itself.
    EXPECT_EQ(calls_.back(), "enter attack 0");
    EXPECT_THROW(animator->Play("jump"), InvalidOperationError);
}

TEST_F(AnimatorTest, ABrokenMachineIsRefusedAndTheOldOneKept) {
    auto* animator = SceneObject::Create("Unit")->AddComponent<Animator>();
    const auto good = Machine();
    animator->setController(good);
    struct Case {
        std::string what;
        void (*breakIt)(AnimatorController&);
    };
    const Case cases[] = {
        {"a default state it lacks", [](AnimatorController& m) { m.defaultState = "run"; }},
        {"a transition to nowhere", [](AnimatorController& m) { m.states[0].transitions[0].to = "fly"; }},
        {"an unknown behaviour class",
         [](AnimatorController& m) { m.states[0].behaviours = {"NoSuchThing"}; }},
        {"a class that is no state behaviour",
         [](AnimatorController& m) { m.states[0].behaviours = {"Animator"}; }},
    };
    // Each case breaks a fresh machine, so exactly one fault is tested at a time.
    for (const Case& c : cases) {
        auto bad = Machine();
        c.breakIt(*bad);
        EXPECT_THROW(animator->setController(bad), InvalidOperationError) << c.what;
        // A refused controller must leave the animator as it was, with the same shared pointer
        // still assigned.
        EXPECT_EQ(animator->controller(), good) << c.what;
    }
    engine_.RunFrames(1);
    // The four refused assignments have neither entered a state nor restarted the good machine.
    EXPECT_EQ(calls_, (std::vector<std::string>{"enter idle 0"}));
}

TEST_F(AnimatorTest, AMachineEditedAfterAssignmentChangesNothingUntilAssignedAgain) {
    auto* animator = SceneObject::Create("Unit")->AddComponent<Animator>();
    auto machine = Machine();
    animator->setController(machine);
    engine_.RunFrames(1);
    // The edited machine has no "idle" and its "attack" has no behaviours, so an animator that
    // read it directly could not take the idle-to-attack transition below.
    machine->states.clear();  // the animator runs its own copy
    machine->states.push_back({"attack", {}, {}});
    animator->SetTrigger("attack");
    engine_.RunFrames(1);
    EXPECT_EQ(animator->currentState().shortNameHash, AnimatorController::NameHash("attack"));
    // The default still names "idle", which the edited machine lacks, and such a machine is
    // refused. With the name cleared, the machine starts in its only state.
    machine->defaultState.clear();
    animator->setController(machine);  // now the edit counts: one state, no behaviours
    engine_.RunFrames(1);
    EXPECT_EQ(animator->currentState().shortNameHash, AnimatorController::NameHash("attack"));
    // The current state is "attack" before and after the assignment, so the missing behaviours are
    // what proves that the new machine is in use.
    EXPECT_TRUE(animator->BehavioursOf("attack").empty());
}

TEST_F(AnimatorTest, CutsceneTracksDriveTheObjectsBoundByName) {
    auto cutscene = std::make_shared<CutsceneAsset>();
    // A clip holds its start, its length and, for trigger tracks, the trigger name. The tracks end
    // at 0.45, 0.45 and 1.0 s, and the cutscene lasts as long as the latest of them, even though
    // that track is bound to nothing.
    cutscene->tracks = {
        {"Hero", CutsceneTrackKind::Activation, {{0.15f, 0.3f, ""}}},
        {"HeroMotion", CutsceneTrackKind::AnimatorTrigger, {{0.0f, 0.1f, "attack"}, {0.35f, 0.1f, "attack"}}},
        {"Unbound", CutsceneTrackKind::Activation, {{0.0f, 1.0f, ""}}},
    };
    EXPECT_FLOAT_EQ(cutscene->duration(), 1.0f);
    SceneObject* hero = SceneObject::Create("Hero");
    auto* animator = SceneObject::Create("Rig")->AddComponent<Animator>();
    animator->setController(Machine());
    auto* player = SceneObject::Create("Director")->AddComponent<CutscenePlayer>();
    player->cutscene = cutscene;
    player->SetBinding("Hero", hero);
    // A trigger track is bound to the scene object that carries the animator, not to the animator
    // itself.
    player->SetBinding("HeroMotion", &animator->sceneObject());
    EXPECT_FALSE(player->GetBinding("Unbound"));

    player->Play();  // time 0: the hero is outside its clip, the first trigger fires
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_TRUE(animator->IsTriggerSet("attack"));
    // The trigger is cleared here and after every frame, so a true entry in the list can only come
    // from that frame.
    animator->ResetTrigger("attack");
    std::vector<bool> shown;
    std::vector<bool> triggered;
    for (int frame = 0; frame < 6; ++frame) {
        engine_.RunFrames(1);
        shown.push_back(hero->activeSelf());
        triggered.push_back(animator->IsTriggerSet("attack"));
        animator->ResetTrigger("attack");
    }
    // Frames end at 0.1 ... 0.6 s: shown from 0.15 up to 0.45, the second trigger inside (0.3, 0.4].
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(triggered, (std::vector<bool>{false, false, false, true, false, false}));
    // 0.6 s have passed and the cutscene lasts 1.0 s, so it goes on although both bound tracks are
    // finished.
    EXPECT_TRUE(player->isPlaying());
    // Five more frames end at 1.1 s, clearly past the end, so the check does not depend on how
    // rounding falls at exactly 1.0 s.
    engine_.RunFrames(5);
    EXPECT_FALSE(player->isPlaying());  // past the last clip

    player->Play();
    player->cutscene = nullptr;  // taken away while playing: the player stops
    engine_.RunFrames(1);
    EXPECT_FALSE(player->isPlaying());
    player->cutscene = cutscene;

    Object::DestroyNow(hero);
    EXPECT_FALSE(player->GetBinding("Hero"));  // a destroyed target leaves an empty binding
    // Three frames reach 0.3 s, past the start of the hero's clip at 0.15 s, so the player does
    // come to a track whose target has been destroyed.
    player->Play();
    engine_.RunFrames(3);  // and a track bound to nothing is skipped
}

}  // namespace
}  // namespace engine
