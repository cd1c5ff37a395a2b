/*
 * Exercises a group that keeps the number of switched-on toggles between a minimum and a maximum,
 * and a helper that shows and hides objects along with one toggle. Group tests call Start first,
 * which sets the limits and then runs the frame in which the group applies them. After that they
 * change toggles either directly, as a user's click would, or through the group's own methods. The
 * outcome is read from the toggles' states, the group's list of active indices and the reports its
 * callback received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_test_support.h"
#include "ui/toggle_group_helper.h"
#include "ui/toggle_helper.h"

namespace orvane {
namespace {

using engine::SceneObject;
using Report = std::pair<int, bool>;

// Five toggles under one parent, the group started by one frame, every report recorded.
class ToggleGroupHelperTest : public ::testing::Test {
  protected:
    // The engine is created in the initializer list because the body already creates scene
    // objects. No frame runs here, so the group has not yet acted on its limits when a test calls
    // Start.
    ToggleGroupHelperTest()
        : engine_(std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60))) {
        parent_ = SceneObject::Create("Tabs");
        group_ = parent_->AddComponent<ToggleGroupHelper>();
        for (int i = 0; i < 5; ++i)
            group_->toggles.emplace_back(NewToggle());
        group_->SetToggleChange([this](int index, bool isOn) { reports_.emplace_back(index, isOn); });
    }

    engine::Toggle* NewToggle() {
        SceneObject* object = SceneObject::Create("Tab");
        object->transform().SetParent(&parent_->transform(), false);
        return object->AddComponent<engine::Toggle>();
    }

    // The limits must be in place before the frame runs: with a minimum of 2, that frame switches
    // on toggles 0 and 1.
    void Start(int minimum, int maximum, bool passive) {
        group_->min_Active = minimum;
        group_->max_Active = maximum;
        group_->passive = passive;
        engine_->RunFrames(1);
    }

    engine::Toggle& At(int i) { return *group_->toggles[i]; }
    // Covers the whole toggles list, including those the group has hidden, so the result can be
    // longer than Count().
    std::vector<bool> States() {
        std::vector<bool> states;
        for (auto& toggle : group_->toggles)
            states.push_back(toggle->isOn());
        return states;
    }

    std::unique_ptr<engine::Engine> engine_;
    SceneObject* parent_ = nullptr;
    ToggleGroupHelper* group_ = nullptr;
    std::vector<Report> reports_;
};

TEST_F(ToggleGroupHelperTest, StartSwitchesOnTheFirstMinimumSilently) {
    Start(2, 3, false);
    EXPECT_EQ(group_->Count(), 5);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false, false, false}));
    // At the start the list is in index order; toggles switched on later go to the front.
    EXPECT_EQ(group_->activeList(), (std::deque<int>{0, 1}));
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(group_->IsAcitve(1));
    // Index 2 exists but is off, while -1 and 5 lie just outside the group; all three simply
    // answer false.
    for (int index : {2, -1, 5})
        EXPECT_FALSE(group_->IsAcitve(index)) << index;
}

TEST_F(ToggleGroupHelperTest, FullGroupEvictsTheOldestAndReportsItOnlyWhenPassive) {
    for (bool passive : {false, true}) {
        SCOPED_TRACE(passive);
        reports_.clear();
        Start(1, 2, passive);
        At(3).setIsOn(true);  // 3 joins 0
        At(1).setIsOn(true);  // full: 0, the oldest, goes although 3 has the higher index
        EXPECT_EQ(States(), (std::vector<bool>{false, true, false, true, false}));
        EXPECT_EQ(group_->activeList(), (std::deque<int>{1, 3}));
        // The active list goes from {0} to {3, 0}, which is full at a maximum of 2. Switching on 1
        // drops 0 from the back and gives {1, 3}. A reported eviction comes before the report of
        // the toggle that caused it.
        std::vector<Report> expected{{3, true}};
        if (passive) expected.emplace_back(0, false);
        expected.emplace_back(1, true);
        EXPECT_EQ(reports_, expected);
        group_->SetToggleCount(5);  // back to the start state for the next round
    }
}

TEST_F(ToggleGroupHelperTest, UserCannotGoBelowTheMinimum) {
    Start(1, 1, true);
    // Toggle 0 is the only one on, so switching it off would fall below the minimum of 1. The
    // group switches it back on and reports nothing, even though it is passive.
    At(0).setIsOn(false);
    EXPECT_TRUE(At(0).isOn());
    EXPECT_TRUE(reports_.empty());

    At(2).setIsOn(true);  // with a maximum of one, switching on moves the single selection
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(reports_, (std::vector<Report>{{0, false}, {2, true}}));
}

TEST_F(ToggleGroupHelperTest, NotInteractiveRevertsTheUsersChange) {
    Start(1, 3, false);
    group_->SetTogglesInteractive(false);
    // The maximum of 3 leaves room for this toggle, so it is the interactive setting that undoes
    // the change, without a report.
    At(4).setIsOn(true);
    EXPECT_FALSE(At(4).isOn());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ToggleGroupHelperTest, ProgrammaticChanges) {
    Start(1, 2, true);
    // The last argument asks for a report. Toggle 2 joins 0 without one, which is why it is
    // missing from the reports compared below.
    group_->SetToggleisOn(2, true, false);
    group_->SetToggleisOn(4, true, true);  // evicts 0, reported because passive
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(reports_, (std::vector<Report>{{0, false}, {4, true}}));
    reports_.clear();
    group_->SetToggleisOn(2, false, true);
    EXPECT_EQ(reports_, (std::vector<Report>{{2, false}}));
    group_->SetToggleisOn(4, false, true);  // the last one on stays on and nothing is reported
    group_->SetToggleisOn(3, false, true);  // already off: reported all the same
    group_->SetToggleisOn(7, true, true);   // outside the group: nothing
    EXPECT_TRUE(At(4).isOn());
    EXPECT_EQ(reports_, (std::vector<Report>{{2, false}, {3, false}}));
}

TEST_F(ToggleGroupHelperTest, ShrinkingHidesTheRestAndGrowingClonesTheTemplate) {
    Start(2, 3, false);
    // Shrinking lowers Count() but leaves all five entries in toggles, so At(3) and At(4) remain
    // valid and can be checked as hidden.
    group_->SetToggleCount(3);
    EXPECT_EQ(group_->Count(), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(i).sceneObject().activeSelf(), i < 3) << i;
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false, false, false}));

    group_->SetToggleCount(7);  // no template: the hidden ones return, and no more than there are
    EXPECT_EQ(group_->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(At(i).sceneObject().activeSelf()) << i;
    EXPECT_FALSE(group_->IsAcitve(6));

    group_->toggleTemplate = &At(4).sceneObject();
    // The unusual position marks the template, so a clone can be recognised by its y of -40.
    At(4).sceneObject().transform().setLocalPosition(engine::Vector3(0, -40, 0));
    group_->SetToggleCount(7);
    ASSERT_EQ(group_->toggles.size(), 7u);
    EXPECT_EQ(group_->Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(At(i).sceneObject().activeSelf()) << i;
    EXPECT_EQ(&At(6).transform().parent()->sceneObject(), parent_);
    EXPECT_EQ(At(6).transform().localPosition().y, -40.0f);
    engine_->RunFrames(1);
    At(6).setIsOn(true);  // a cloned toggle follows the group's rule
    EXPECT_EQ(reports_.back(), (Report{6, true}));
    EXPECT_EQ(group_->activeList().front(), 6);
}

TEST(ToggleHelperTest, ShowsAndHidesWithItsTogglesState) {
    engine::Engine engine(engine::testing::FixedStepSettings(60));
    SceneObject* tab = SceneObject::Create("Tab");
    auto* toggle = tab->AddComponent<engine::Toggle>();
    SceneObject* page = SceneObject::Create("Page");
    SceneObject* hint = SceneObject::Create("Hint");
    auto* helper = tab->AddComponent<ToggleHelper>();  // its target is the toggle beside it
    // The null entries check that the helper skips empty slots in both lists.
    helper->actives = {page, nullptr};
    helper->disactives = {hint, nullptr};
    // The helper was enabled when it was added, while its lists were still empty. Disabling and
    // enabling it makes it apply the toggle's state to the objects listed now.
    helper->setEnabled(false);
    helper->setEnabled(true);  // applies the current state: off
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    toggle->setIsOn(true);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_FALSE(hint->activeSelf());

    helper->setEnabled(false);  // stops listening
    toggle->setIsOn(false);
    // The page was shown when the helper was disabled and stays so, although the toggle is now
    // off.
    EXPECT_TRUE(page->activeSelf());
    SceneObject::DestroyNow(tab);  // toggle and helper go together without trouble
    EXPECT_TRUE(page->activeSelf());
}

}  // namespace
}  // namespace orvane
