/*
 * Drives small widgets through simulated touches and frames of 1/60 s: a pointer-area checker, a
 * canvas order sync, a mask that feeds a material, a typewriter animation, and text and toggle
 * variants. Components are set up before frames run, and delays are crossed by counting frames.
 * The event fixture supplies the canvas, the boxes and the touches; the typewriter tests add a
 * text and a clock in seconds on top of it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "ui/c_styled_text_ui.h"
#include "ui/c_text.h"
#include "ui/c_text_animation.h"
#include "ui/canvas_sorting_sync.h"
#include "ui/cicrle_mask.h"
#include "ui/pointer_checker.h"

namespace orvane {
namespace {

using engine::SceneObject;
using engine::Vector2;

class SmallWidgetsTest : public engine::testing::UIEventTest {
  protected:
    // A checker of the area 50..150 × 25..75 that writes each report.
    PointerChecker& Checker() {
        // The checker sits on an object of its own and knows the area only through its rectangle
        // list, so more rectangles can be added later.
        SceneObject& area = Box("Area", {50, 25, 100, 50});
        auto* checker = SceneObject::Create("Checker")->AddComponent<PointerChecker>();
        checker->checkRect = {&engine::RectOf(area)};
        checker->InitCallBack([this](bool inside) { reports.push_back(inside); }, nullptr);
        return *checker;
    }
    std::vector<bool> reports;
};

// The press, the held frame and the release bring one report each, which makes the three expected
// below.
TEST_F(SmallWidgetsTest, PointerCheckerReportsWhereANewTouchBegins) {
    PointerChecker& checker = Checker();
    engine.RunFrame();
    EXPECT_TRUE(reports.empty());  // no finger, no report

    Down({100, 50});  // finger 0, the first finger of all, inside
    EXPECT_EQ(reports, std::vector<bool>{true});
    engine.RunFrame();  // held: nothing new began, and the frame still reports
    Up({100, 50});
    EXPECT_EQ(reports, (std::vector<bool>{true, true, true}));

    reports.clear();
    Down({10, 10});
    EXPECT_EQ(reports, std::vector<bool>{false});
    Up({10, 10});

    // A finger already down when the checker is enabled is not a new touch.
    reports.clear();
    checker.setEnabled(false);
    // Disabling forgets the fingers, so a touch made in the meantime has to be picked up again on
    // enabling.
    EXPECT_EQ(checker.fingerIds()[0], PointerChecker::kNoFinger);
    Down({10, 10}, 3);
    checker.setEnabled(true);
    // Entries go by the order of touches, not by finger number: finger 3 is the only one down and
    // takes entry 0.
    EXPECT_EQ(checker.fingerIds()[0], 3);
    engine.RunFrame();
    // The finger rests at (10, 10), outside the area, where a new touch would report false. True
    // shows that the position of a finger already held is not checked.
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(SmallWidgetsTest, PointerCheckerNeedsThePointInsideEveryRectangle) {
    PointerChecker& checker = Checker();
    SceneObject& left = Box("Left", {0, 0, 100, 100});
    checker.checkRect.push_back(&engine::RectOf(left));
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Both rectangles contain x = 60. Only the area, 50..150, contains 120, and only the left one,
    // 0..100, contains 20.
    for (const Case& c : {Case{{60, 50}, true}, Case{{120, 50}, false}, Case{{20, 50}, false}}) {
        reports.clear();
        Down(c.point);
        Up(c.point);
        ASSERT_FALSE(reports.empty());
        // The first report is the one for the press; the release adds its own behind it.
        EXPECT_EQ(reports.front(), c.inside) << c.point.x;
    }
    // The destroyed rectangle keeps its place in the list and fails the check, so the point at 60
    // that passed above now reports false.
    SceneObject::DestroyNow(&left);  // a rectangle that is gone contains nothing
    reports.clear();
    Down({60, 50});
    EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(SmallWidgetsTest, CanvasSortingSyncSetsItsOrderATenthOfASecondAfterEnabling) {
    canvas->GetComponent<engine::Canvas>()->setSortingOrder(3);
    SceneObject* panel = SceneObject::Create("Panel");
    engine::RectOf(*panel).SetParent(&canvas->transform(), false);
    auto* own = panel->AddComponent<engine::Canvas>();
    own->setOverrideSorting(true);
    auto* model = SceneObject::Create("Model")->AddComponent<engine::MeshRenderer>();
    auto* sync = panel->AddComponent<CanvasSortingSync>();
    // The empty entry must be skipped without keeping the model from getting its order.
    sync->otherSortOrdinglist = {model, nullptr};
    sync->offsetOrdring = 2;
    // The canvas on the panel itself does not count: the order is taken from the one above it.
    EXPECT_EQ(sync->PCanvas(), canvas->GetComponent<engine::Canvas>());

    // Five frames are about 0.083 s, short of the tenth; seven are about 0.117 s, past it. The
    // order is then 3 from the canvas above plus the offset of 2.
    engine.RunFrames(5);  // 1/60 s each
    EXPECT_EQ(own->sortingOrder(), 0);
    engine.RunFrames(2);
    EXPECT_EQ(own->sortingOrder(), 5);
    EXPECT_EQ(model->sortingOrder(), 5);

    // INT_MAX + 3 would overflow, so the sum stops at INT_MAX. INT_MIN + 3 fits and comes out
    // exact. The direct call applies the offset at once, without the delay.
    for (const auto& [offset, expected] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MIN, INT_MIN + 3}}) {
        sync->offsetOrdring = offset;
        sync->UpdateOrding();
        EXPECT_EQ(own->sortingOrder(), expected);
    }
}

TEST_F(SmallWidgetsTest, CanvasSortingSyncWithoutACanvasAboveChangesNothing) {
    SceneObject* lone = SceneObject::Create("Lone");
    auto* own = lone->AddComponent<engine::Canvas>();
    own->setSortingOrder(7);
    auto* sync = lone->AddComponent<CanvasSortingSync>();
    sync->offsetOrdring = 2;
    // Ten frames are about 0.167 s, so the delay has passed and the order of 7 was left alone, not
    // merely not reached yet.
    engine.RunFrames(10);
    EXPECT_EQ(sync->PCanvas(), nullptr);
    EXPECT_EQ(own->sortingOrder(), 7);
}

TEST_F(SmallWidgetsTest, CicrleMaskHandsAChangedRadiusToTheImagesMaterial) {
    // The default of 9 differs from the mask's starting radius of 0, which makes it visible
    // whether the mask has written anything.
    auto shader = engine::Shader::FromSource(R"(#shader "Test/Radius"
#property _Radius int 9
#pass "UI"
#vertex
in vec3 a_Position;
void main() { gl_Position = vec4(a_Position, 1.0); }
#fragment
out vec4 o_color;
uniform int _Radius;
void main() { o_color = vec4(float(_Radius)); }
)");
    SceneObject& object = Box("Avatar", {0, 0, 32, 32});
    // The box comes with a plain image; it is removed so that the raw image is the one the mask
    // finds.
    SceneObject::DestroyNow(object.GetComponent<engine::Image>());
    auto* image = object.AddComponent<engine::RawImage>();
    image->setMaterial(std::make_shared<engine::Material>(shader));
    auto* mask = object.AddComponent<CicrleMask>();
    engine.RunFrame();
    EXPECT_EQ(mask->material(), image->material());
    EXPECT_EQ(image->material()->GetInt("_Radius"), 9);  // a radius of 0 leaves the material's own
    mask->Radius = 12;
    engine.RunFrame();
    EXPECT_EQ(image->material()->GetInt("_Radius"), 12);
    // The mask's radius is still the 12 it sent last, so it writes nothing and the 4 survives the
    // frame.
    image->material()->SetInt("_Radius", 4);  // changed elsewhere: the mask sends only its own changes
    engine.RunFrame();
    EXPECT_EQ(image->material()->GetInt("_Radius"), 4);

    auto* bare = SceneObject::Create("Bare")->AddComponent<CicrleMask>();  // no image: nothing to drive
    bare->Radius = 3;
    engine.RunFrames(2);
    EXPECT_EQ(bare->material(), nullptr);
}

class TextAnimationTest : public SmallWidgetsTest {
  protected:
    // A typewriter on a CText: 0.5 s delay, 1 s of typing, replayed every 1.5 s; frames of 1/60 s.
    CTextAnimation& Typewriter() {
        SceneObject* object = SceneObject::Create("Line");
        auto* animation = object->AddComponent<CTextAnimation>();
        text = object->AddComponent<CText>();  // added after it, and found all the same
        // The tags are markup, not typed letters: what shows is "Go now". A partly typed text must
        // still carry whole tags.
        animation->Value = "<color=#ff0000>Go</color> now";
        animation->Delay = 0.5f;
        animation->Duration = 1.0f;
        return *animation;
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.4 s is 24 frames.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    CText* text = nullptr;
};

// Typing runs from 0.5 s to 1.5 s and starts again at 2.0 s. The checks fall at 0.4 s, in the
// delay; at 1.0 s, half-way; at 1.55 s, just after the end; and at 2.05 s, just into the second
// round.
TEST_F(TextAnimationTest, TypesAfterItsDelayAndReplaysAfterAPause) {
    CTextAnimation& animation = Typewriter();
    RunSeconds(0.4);
    EXPECT_EQ(animation.Text.get(), text);
    EXPECT_EQ(text->text(), "");
    RunSeconds(0.6);  // half-way through the typing: the colour tag is whole and closed
    EXPECT_NE(text->text(), "");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the tag.
    EXPECT_EQ(text->text().rfind("<color=#ff0000>", 0), 0u) << text->text();
    EXPECT_NE(text->text(), animation.Value);
    RunSeconds(0.55);
    EXPECT_EQ(text->text(), animation.Value);
    RunSeconds(0.5);  // the second typing starts over from nothing
    EXPECT_NE(text->text(), animation.Value);
    EXPECT_TRUE(animation.IsScheduled("TypeText"));
}

TEST_F(TextAnimationTest, StopEndsTypingAndPlayStartsAgain) {
    CTextAnimation& animation = Typewriter();
    RunSeconds(1.0);
    animation.Stop();
    const std::string cut = text->text();
    // Three seconds reach well past the replay that was due at 2.0 s, so stopping has to cancel
    // the repeat as well as the typing under way.
    RunSeconds(3.0);
    EXPECT_EQ(text->text(), cut);
    EXPECT_FALSE(animation.IsScheduled());

    animation.Play();
    // Playing waits out the delay again, so 0.6 s is about 0.1 s into the typing.
    RunSeconds(0.6);
    animation.TypeText();  // a typing under way is cut off and starts from nothing
    EXPECT_EQ(text->text(), "");
    // Longer than the full second of typing, yet short of the next replay, so the whole text is
    // standing.
    RunSeconds(1.1);
    EXPECT_EQ(text->text(), animation.Value);

    animation.Duration = -5.0f;  // no hang and no error: typed at once, repeated every pause
    animation.Play();
    RunSeconds(0.6);
    EXPECT_EQ(text->text(), animation.Value);
    // The animation sits on the same object and goes with its text while still set to repeat. The
    // last second gives a pending call time to come due.
    SceneObject::DestroyNow(&text->sceneObject());
    RunSeconds(1.0);
}

TEST_F(SmallWidgetsTest, TextVariantsAreTextsWithTheirSettingsAndToggleExIsAToggle) {
    auto& registry = engine::TypeRegistry::Instance();
    for (const char* type : {"CText", "CStyledTextUI", "CStyledText", "ToggleEx", "CTextAnimation"})
        EXPECT_NE(registry.Find(type), nullptr) << type;

    SceneObject* object = SceneObject::Create("Label");
    // The lookup by name returns a general component, and the cast is unchecked: it holds only if
    // the registry builds a CText for that name.
    auto* label = static_cast<CText*>(object->AddComponent("CText"));
    EXPECT_NE(dynamic_cast<engine::Text*>(label), nullptr);
    EXPECT_EQ(label->TextType, 0);

    auto* styled = SceneObject::Create("Styled")->AddComponent<CStyledTextUI>();
    styled->setText("Short");
    const float shortWidth = styled->GetPreferredWidthOnly();
    styled->setText("A much longer line");
    EXPECT_GT(styled->GetPreferredWidthOnly(), shortWidth);
    EXPECT_FLOAT_EQ(styled->GetPreferredWidthOnly(), styled->preferredWidth());

    SceneObject& box = Box("Check", {0, 0, 20, 20});
    // Cast to the engine's toggle, since a single tap has to switch it on through the ordinary
    // toggle behaviour.
    auto* toggle = static_cast<engine::Toggle*>(box.AddComponent("ToggleEx"));
    Tap({10, 10});
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace orvane
