#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/vertex_stream.h"
#include "tests/engine/ui/ui_event_fixture.h"
#include "ui/mul_selectable_button.h"
#include "ui/mul_selectable_button_item.h"
#include "ui/non_rectangular_button_image.h"
#include "ui/scroll_child_button.h"
#include "ui/scroll_child_view.h"

namespace orvane {
namespace {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::ScrollRect;
using engine::Vector2;

// A vertical list (the outer view, 200×100) holding a horizontal strip (the inner view, 200×40 at screen
// y 30), each with content larger than its view and no coasting, so that only a drag moves it. A drag
// moves a view by how far the finger went after the drag started.
class NestedScrollTest : public engine::testing::UIEventTest {
  protected:
    NestedScrollTest() {
        outer = View(Box("Outer", {0, 0, 200, 100}), {200, 400}, false, true);
        inner =
            View(Box("Inner", {0, 330, 200, 40}, &outer->content()->sceneObject()), {800, 40}, true, false);
    }

    ScrollRect* View(SceneObject& object, Vector2 contentSize, bool horizontal, bool vertical) {
        SceneObject* content = SceneObject::Create(object.name() + "Content");
        engine::UIRect& rect = engine::RectOf(*content);
        rect.SetParent(&object.transform(), false);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.setPivot({0, 1});
        rect.setSizeDelta(contentSize);
        rect.setAnchoredPosition({0, 0});
        auto* view = object.AddComponent<ScrollRect>();
        view->setContent(&rect);
        view->setHorizontal(horizontal);
        view->setVertical(vertical);
        view->setInertia(false);
        view->setMovementType(ScrollRect::MovementType::Unrestricted);
        return view;
    }
    // A press at `from`, a move far enough to drag, then a second move and the release.
    void Drag(Vector2 from, Vector2 by) {
        Down(from);
        Move(from + by * 0.5f);
        Move(from + by);
        Up(from + by);
    }
    Vector2 Moved(const ScrollRect* view) const { return view->content()->anchoredPosition(); }

    ScrollRect* outer = nullptr;
    ScrollRect* inner = nullptr;
};

TEST_F(NestedScrollTest, ARoutedDragGoesWhereItsStartPointsAndStaysThere) {
    SceneObject& item = Box("Item", {10, 0, 40, 40}, &inner->content()->sceneObject());
    auto* router = item.AddComponent<ScrollChildView>();
    router->Parent = outer;
    router->Child = inner;
    item.SetActive(false);  // gathered again when shown
    item.SetActive(true);
    ASSERT_EQ(router->parentDragStartHandlers.size(), 1u);  // once, however often it was enabled
    ASSERT_EQ(router->childDragStartHandlers.size(), 1u);

    Drag({30, 50}, {4, 30});  // mostly upwards: the outer list
    EXPECT_EQ(Moved(outer), Vector2(0, 15));
    EXPECT_EQ(Moved(inner), Vector2(0, 0));
    EXPECT_FALSE(router->m_Draging);
    EXPECT_EQ(router->isVerticalSlide, ScrollChildView::kNone);

    Down({30, 50});
    Move({50, 55});  // starts sideways; the rest of the drag goes up, and stays with the strip
    EXPECT_EQ(router->isVerticalSlide, ScrollChildView::kHorizontal);
    Move({60, 90});
    Up({60, 90});
    EXPECT_EQ(Moved(outer), Vector2(0, 15));
    EXPECT_EQ(Moved(inner), Vector2(10, 0));
}

TEST_F(NestedScrollTest, ADragNoViewScrollsGoesNowhere) {
    outer->setVertical(false);
    SceneObject& item = Box("Item", {10, 0, 40, 40}, &inner->content()->sceneObject());
    item.SetActive(false);
    auto* router = item.AddComponent<ScrollChildView>();
    router->Parent = outer;
    router->Child = inner;
    item.SetActive(true);
    ASSERT_EQ(router->parentDragStartHandlers.size(), 1u);
    Drag({30, 50}, {0, 30});
    EXPECT_EQ(Moved(outer), Vector2(0, 0));
    EXPECT_EQ(Moved(inner), Vector2(0, 0));
}

TEST_F(NestedScrollTest, ARouterOnAViewItselfDoesNotCallItself) {
    auto* router = inner->sceneObject().AddComponent<ScrollChildView>();
    router->Parent = outer;
    router->Child = inner;
    router->setEnabled(false);
    router->setEnabled(true);
    ASSERT_EQ(router->childDragStartHandlers.size(), 1u);  // the strip's scroll view, not the router
    Drag({30, 50}, {30, 2});  // sideways: the strip, whose own view also hears the drag directly
    EXPECT_GT(Moved(inner).x, 0);
    EXPECT_EQ(Moved(outer), Vector2(0, 0));
}

TEST_F(NestedScrollTest, AButtonInAStripHandsDragsToTheOuterViewAndStillClicks) {
    SceneObject& item = Box("Item", {10, 0, 40, 40}, &inner->content()->sceneObject());
    auto* button = item.AddComponent<ScrollChildButton>();
    button->upperscroll = outer;
    button->childscroll = inner;
    button->isvertical = false;
    button->ishorizontal = true;
    int clicks = 0;
    button->onClick().Add([&] { ++clicks; });

    Down({30, 50});
    Move({30, 65});
    Move({30, 80});
    EXPECT_FALSE(inner->horizontal());  // the strip holds still while the outer view drags
    EXPECT_FALSE(inner->vertical());
    Up({30, 80});
    EXPECT_EQ(Moved(outer), Vector2(0, 15));
    EXPECT_TRUE(inner->horizontal());
    EXPECT_FALSE(inner->vertical());
    EXPECT_EQ(clicks, 0);  // a drag is no click

    Tap({30, 80});
    EXPECT_EQ(clicks, 1);
    button->isClick = false;
    Tap({30, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPointerDown());  // released all the same
}

class MulSelectableButtonTest : public engine::testing::UIEventTest {};

TEST_F(MulSelectableButtonTest, ItemsShowEveryStateOfTheButtonInTheirOwnColours) {
    SceneObject& object = Box("Button", {20, 20, 60, 40});
    engine::ColorBlock instant;
    instant.fadeDuration = 0;
    // Two parts of the button's look, one of them hidden for now; neither takes the pointer.
    std::vector<engine::Image*> parts;
    std::vector<engine::ColorBlock> blocks;
    for (const char* name : {"Icon", "Badge"}) {
        SceneObject& part = Box(name, {0, 0, 10, 10}, &object);
        parts.push_back(part.GetComponent<engine::Image>());
        parts.back()->setRaycastTarget(false);
        engine::ColorBlock block = instant;
        block.pressedColor = name == std::string("Icon") ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
        block.disabledColor = Color(0.25f, 0.25f, 0.25f, 1);
        part.AddComponent<MulSelectableButtonItem>()->setColors(block);
        blocks.push_back(block);
    }
    parts[1]->sceneObject().SetActive(false);
    auto* button = object.AddComponent<MulSelectableButton>();
    button->setColors(instant);
    ASSERT_EQ(button->mMulSelectables().size(), 2u);

    Down({30, 30});
    EXPECT_TRUE(parts[0]->tint().Exactly(blocks[0].pressedColor));
    EXPECT_TRUE(parts[1]->tint().Exactly(blocks[1].pressedColor));
    Up({30, 30});
    EXPECT_TRUE(parts[0]->tint().Exactly(blocks[0].selectedColor));
    button->setInteractable(false);
    for (engine::Image* part : parts)
        EXPECT_TRUE(part->tint().Exactly(Color(0.25f, 0.25f, 0.25f, 1))) << part->name();
}

TEST_F(MulSelectableButtonTest, ItemsFadeAlongWithTheButton) {
    SceneObject& object = Box("Button", {20, 20, 60, 40});
    SceneObject& part = Box("Icon", {0, 0, 10, 10}, &object);
    part.GetComponent<engine::Image>()->setRaycastTarget(false);
    engine::ColorBlock block;
    block.pressedColor = Color(0, 0, 0, 1);
    block.fadeDuration = 0.5f;
    part.AddComponent<MulSelectableButtonItem>()->setColors(block);
    object.AddComponent<MulSelectableButton>();
    Down({30, 30});
    engine.RunFrame();
    const Color halfway = part.GetComponent<engine::Image>()->tint();
    EXPECT_GT(halfway.r, 0.0f);  // fading, not there at once
    EXPECT_LT(halfway.r, 1.0f);
}

// A diamond of a button over a plain one: only the diamond's shape takes the pointer.
TEST_F(MulSelectableButtonTest, AShapedButtonTakesThePointerOnlyInsideItsPolygon) {
    Listen(Box("Under", {0, 0, 200, 100}));
    SceneObject* diamond = SceneObject::Create("Diamond");
    engine::UIRect& rect = engine::RectOf(*diamond);
    rect.SetParent(&canvas->transform(), false);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.setSizeDelta({40, 40});
    rect.setAnchoredPosition({100, 50});  // centred on (100, 50)
    diamond->AddComponent<engine::PolygonCollider2D>()->setPoints({{0, -20}, {20, 0}, {0, 20}, {-20, 0}});
    auto* shape = diamond->AddComponent<NonRectangularButtonImage>();
    Listen(*diamond);
    engine::VertexStream stream;
    shape->Rebuild(stream);
    EXPECT_EQ(stream.currentVertCount(), 0);

    struct Case {
        Vector2 point;
        const char* taker;
    };
    for (const Case& c : {Case{{100, 50}, "Diamond"}, Case{{110, 55}, "Diamond"}, Case{{100, 69}, "Diamond"},
                          Case{{115, 65}, "Under"}, Case{{82, 33}, "Under"}}) {
        log.clear();
        Tap(c.point);
        std::vector<std::string> clicks;
        for (const std::string& entry : log) {
            if (entry.ends_with(".click")) clicks.push_back(entry);
        }
        EXPECT_EQ(clicks, std::vector<std::string>{std::string(c.taker) + ".click"})
            << c.point.x << "," << c.point.y;
    }
    diamond->GetComponent<engine::PolygonCollider2D>()->setPoints({{-20, -20}, {20, -20}, {20, 20}});
    EXPECT_TRUE(shape->Raycast({115, 45}, nullptr));  // the same collider, read as it is now
    EXPECT_FALSE(shape->Raycast({85, 65}, nullptr));
    SceneObject::DestroyNow(diamond->GetComponent<engine::PolygonCollider2D>());
    EXPECT_EQ(shape->Polygon(), nullptr);
    EXPECT_FALSE(shape->Raycast({100, 50}, nullptr));  // no shape: no pointer
}

}  // namespace
}  // namespace orvane
