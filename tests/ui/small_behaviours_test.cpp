/*
 * Exercises small UI components one by one: a guide overlay with a hole for clicks, an invisible
 * click taker, a delayed effect request, an animation event relay and export markers. Scene
 * objects are built in the test bodies, on an engine that is new for each test. Nothing advances
 * by itself: whatever waits for a frame happens only when the test runs one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"
#include "ui/animation_event_listener.h"
#include "ui/empty4_raycast.h"
#include "ui/export_attribute.h"
#include "ui/export_group.h"
#include "ui/guide_hollow.h"
#include "ui/ui_effect.h"

namespace orvane {
namespace {

using engine::SceneObject;
using engine::Vector2;

class SmallBehavioursTest : public ::testing::Test {
  protected:
    // Built with the fixture, so it exists before a test body creates its first scene object and
    // outlives that body.
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60));
};

// A true result means that the guide takes the click, so "valid" here is "blocked"; false lets the
// click fall through to what lies below.
TEST_F(SmallBehavioursTest, GuideHollowPassesClicksOnlyInsideItsHole) {
    auto* guide = SceneObject::Create("Guide")->AddComponent<GuideHollow>();
    for (Vector2 point : {Vector2(0, 0), Vector2(500, 300), Vector2(-20, 7)})
        EXPECT_TRUE(guide->IsRaycastLocationValid(point, nullptr));  // no hole: every click is blocked

    SceneObject* hole = SceneObject::Create("Hole");
    engine::UIRect& rect = engine::RectOf(*hole);
    rect.setSizeDelta(Vector2(100, 50));
    rect.setAnchoredPosition(Vector2(200, 100));  // spans 150..250 by 75..125 on an overlay
    guide->hollow = &rect;
    struct Case {
        Vector2 point;
        bool blocked;
    };
    // The second point is one unit inside the left and lower edges. The third misses the hole in x
    // alone and the fourth in y alone, so both axes have to be checked.
    for (const Case& c : {Case{{200, 100}, false}, Case{{151, 76}, false}, Case{{140, 100}, true},
                          Case{{200, 130}, true}, Case{{0, 0}, true}}) {
        EXPECT_EQ(guide->IsRaycastLocationValid(c.point, nullptr), c.blocked)
            << c.point.x << "," << c.point.y;
    }
    // The guide still has its hole assigned, yet the centre point that passed before is now
    // blocked: a destroyed rectangle counts as no hole.
    SceneObject::DestroyNow(hole);
    EXPECT_TRUE(guide->IsRaycastLocationValid(Vector2(200, 100), nullptr));  // the hole is gone
}

// The two components work together through their shared object: the overlay's own raycast gives
// way where the hollow beside it lets a click pass.
TEST_F(SmallBehavioursTest, InvisibleGuideOverlayBlocksClicksExceptThroughItsHole) {
    SceneObject* guide = SceneObject::Create("Guide");
    auto* overlay = guide->AddComponent<Empty4Raycast>();
    auto* hollow = guide->AddComponent<GuideHollow>();
    engine::VertexStream stream;
    overlay->Rebuild(stream);
    EXPECT_EQ(stream.currentVertCount(), 0);  // draws nothing
    EXPECT_TRUE(overlay->raycastTarget());
    EXPECT_TRUE(overlay->Raycast(Vector2(10, 10), nullptr));  // no hole yet: takes the click

    SceneObject* hole = SceneObject::Create("Hole");
    engine::RectOf(*hole).setSizeDelta(Vector2(40, 40));  // -20..20 on an overlay
    hollow->hollow = &engine::RectOf(*hole);
    EXPECT_FALSE(overlay->Raycast(Vector2(10, 10), nullptr));  // reaches what is underneath
    // x = 30 is outside -20..20 although y = 10 is inside, so the overlay keeps this click.
    EXPECT_TRUE(overlay->Raycast(Vector2(30, 10), nullptr));
}

TEST_F(SmallBehavioursTest, UIEffectWithoutDelayAsksOnceOnTheFirstFramePerEnabling) {
    SceneObject* object = SceneObject::Create("Effect");
    auto* effect = object->AddComponent<UIEffect>();
    std::vector<std::string> asked;
    effect->Name = "fx_glow";
    effect->UILoad = [&](const std::string& name) { asked.push_back(name); };
    EXPECT_EQ(effect->EffLayer, EffectLayer::UI);
    EXPECT_TRUE(effect->isWaiting());  // enabled at real time near 0, and waiting all the same

    engine_->RunFrames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"fx_glow"});
    engine_->RunFrames(3);
    EXPECT_EQ(asked.size(), 1u);

    // Enabling is what arms the request, so going off and on again brings exactly one more, two in
    // all.
    effect->setEnabled(false);
    effect->setEnabled(true);
    engine_->RunFrames(2);
    EXPECT_EQ(asked.size(), 2u);

    // With a million seconds to wait, the third enabling leaves the count at two and the effect
    // still waiting.
    effect->delayTime = 1e6f;  // far beyond these frames
    effect->setEnabled(false);
    effect->setEnabled(true);
    engine_->RunFrames(3);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(effect->isWaiting());
}

// One effect has a callback but no name, the other a name but no callback. The second also stops
// waiting, so a request that cannot be made is dropped rather than tried again on later frames.
TEST_F(SmallBehavioursTest, UIEffectWithoutNameOrCallbackAsksNothing) {
    auto* unnamed = SceneObject::Create("A")->AddComponent<UIEffect>();
    int calls = 0;
    unnamed->UILoad = [&](const std::string&) { ++calls; };
    auto* silent = SceneObject::Create("B")->AddComponent<UIEffect>();
    silent->Name = "fx";
    engine_->RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(silent->isWaiting());
}

TEST_F(SmallBehavioursTest, AnimationEventsReachTheListenerByMethodName) {
    SceneObject* object = SceneObject::Create("Hero");
    auto* listener = object->AddComponent<AnimationEventListener>();
    // The message counts as delivered because the method is found by name, even though there is
    // nobody to pass the event on to.
    EXPECT_TRUE(object->DeliverMessage("SendAniEvent", std::string("hit"), false));  // no callback yet
    std::vector<std::string> events;
    listener->RegisterListener([&](const std::string& id) { events.push_back(id); });
    object->DeliverMessage("SendAniEvent", std::string("hit"));
    // A direct call ends in the same callback as a delivered message, so both events land in one
    // list, in call order.
    listener->SendAniEvent("land");
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "land"}));
}

TEST_F(SmallBehavioursTest, ExportMarkers) {
    const ExportAttribute field("Panel/Title", "the title");
    EXPECT_FALSE(field.isGroup);
    EXPECT_EQ(field.path, "Panel/Title");
    EXPECT_TRUE(ExportAttribute(true, "Panel", "").isGroup);

    SceneObject* screen = SceneObject::Create("Screen");
    auto* group = screen->AddComponent<ExportGroup>();
    // The node has a scene object of its own, not parented to the group's, so only the group's
    // references connect the two.
    auto* node = SceneObject::Create("Title")->AddComponent<ExportNode>();
    group->Components["Title"] = node;
    group->children.emplace_back(node);
    // The group refers to the node twice, in its map and in its child list. Neither entry owns it,
    // so the node pointer is still good for the handle below.
    engine::Object::DestroyNow(group);  // drops what it held; the nodes themselves stay
    EXPECT_TRUE(engine::Handle<ExportNode>(node));
}

}  // namespace
}  // namespace orvane
