/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
 * rectangles, and the canvas scale derived from the screen size. The rectangle tests run on a
 * small tree without an engine, resizing the root by hand in place of a screen and comparing the
 * children with values worked out on paper. The scaler test needs an engine, since the screen size
 * comes from there.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Position and size are compared apart, so a failure tells whether the rectangle was misplaced or
// mis-sized.
void ExpectNear(const Rect& actual, const Rect& expected) {
    ExpectNear(actual.position(), expected.position());
    ExpectNear(actual.size(), expected.size());
}

// A detached root rectangle of `size` (pivot in the middle) with children added under it.
struct Layout {
    // Must stay declared before rootRect, which is initialised from it.
    SceneObject root{"Root"};
    UIRect& rootRect = RectOf(root);

    explicit Layout(Vector2 size) { rootRect.setSizeDelta(size); }

    // The rectangle is fetched before the child is handed over. The reference outlives the move
    // because only the owning pointer changes hands; from then on the parent keeps the object
    // alive.
    UIRect& Add(Transform& parent, const char* name) {
        auto child = std::make_unique<SceneObject>(name);
        UIRect& rect = RectOf(*child);
        parent.AddChild(std::move(child));
        return rect;
    }
};

TEST(UIRectTest, AnchoredAndStretchedRectsFollowTheParentAtTwoScreenSizes) {
    struct Case {
        Vector2 screen;
        Rect corner;   // anchored to the lower-left corner: keeps its size
        Rect stretch;  // stretched with a 10-unit margin
        // Measured from the parent's pivot in its middle: on a 200×100 parent the lower-left
        // corner is (-100, -50), and the anchored position (10, 5) makes it (-90, -45).
        Vector2 cornerLocal;
    };
    // A rect is given relative to its own pivot. The stretched one is 200 - 20 = 180 by 100 - 20 =
    // 80, and with the pivot in its middle it starts at (-90, -40).
    const Case cases[] = {
        {{200, 100}, {0, 0, 50, 20}, {-90, -40, 180, 80}, {-90, -45}},
        {{640, 360}, {0, 0, 50, 20}, {-310, -170, 620, 340}, {-310, -175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Layout layout({100, 100});
        UIRect& corner = layout.Add(layout.rootRect, "Corner");
        corner.SetAnchors({0, 0}, {0, 0});
        corner.setPivot({0, 0});
        corner.setSizeDelta({50, 20});
        corner.setAnchoredPosition({10, 5});
        UIRect& stretch = layout.Add(layout.rootRect, "Stretch");
        stretch.SetAnchors({0, 0}, {1, 1});
        stretch.setSizeDelta({-20, -20});
        stretch.setAnchoredPosition({0, 0});

        // The children were laid out against a 100×100 root, so a size or position kept from that
        // time would fail the checks below.
        layout.rootRect.setSizeDelta(c.screen);  // the screen changes after layout

        ExpectNear(corner.rect(), c.corner);
        ExpectNear(corner.anchoredPosition(), {10, 5});
        ExpectNear({corner.localPosition().x, corner.localPosition().y}, c.cornerLocal);
        ExpectNear(stretch.rect(), c.stretch);
        ExpectNear(stretch.anchoredPosition(), {0, 0});
        // The size delta of -20 is shared evenly around the middle pivot: 10 inwards from the
        // lower-left anchor and 10 inwards from the upper-right one.
        ExpectNear(stretch.offsetMin(), {10, 10});
        ExpectNear(stretch.offsetMax(), {-10, -10});
    }
}

TEST(UIRectTest, GrandchildrenFollowAChangeTwoLevelsUp) {
    Layout layout({100, 100});
    UIRect& panel = layout.Add(layout.rootRect, "Panel");
    panel.SetAnchors({0, 0}, {1, 1});
    panel.setSizeDelta({0, 0});
    UIRect& button = layout.Add(panel, "Button");
    button.SetAnchors({1, 1}, {1, 1});  // the top-right corner
    button.setPivot({1, 1});
    button.setSizeDelta({30, 10});
    button.setAnchoredPosition({-5, -5});

    // Only the root is touched; the stretched panel has to pass the change on. The root's
    // top-right corner becomes (150, 100), the button's own corner sits 5 inside it at (145, 95),
    // and its 30×10 size puts the lower-left corner at (115, 85).
    layout.rootRect.setSizeDelta({300, 200});
    const auto corners = button.GetWorldCorners();  // root at the origin: world = root space
    ExpectNear({corners[2].x, corners[2].y}, {145, 95});
    ExpectNear({corners[0].x, corners[0].y}, {115, 85});
}

TEST(UIRectTest, OffsetsSizesAndPivotsKeepWhatTheyPromise) {
    Layout layout({200, 100});
    UIRect& rect = layout.Add(layout.rootRect, "Rect");
    // The anchors span half of the 200-unit width and the full height, so a zero size delta gives
    // a 100×100 rectangle.
    rect.SetAnchors({0.25f, 0}, {0.75f, 1});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});

    rect.setOffsetMin({10, 20});  // the lower-left corner moves; the upper-right stays
    ExpectNear(rect.offsetMin(), {10, 20});
    ExpectNear(rect.offsetMax(), {0, 0});
    // The anchored span less the offsets: 100 - 10 = 90 wide and 100 - 20 = 80 high.
    ExpectNear(rect.rect().size(), {90, 80});

    rect.setOffsetMax({-10, -5});
    ExpectNear(rect.offsetMin(), {10, 20});
    ExpectNear(rect.offsetMax(), {-10, -5});

    rect.SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, 40);
    EXPECT_NEAR(rect.rect().width, 40, 1e-3f);
    // The size delta is the size less the anchored span: 40 - 100 = -60.
    EXPECT_NEAR(rect.sizeDelta().x, -60, 1e-3f);

    const Vector2 anchored = rect.anchoredPosition();
    rect.setPivot({0, 0});  // the pivot moves, the anchored position stays
    ExpectNear(rect.anchoredPosition(), anchored);
    // A rect starts at minus pivot times size, so a zero pivot puts its corner at the origin.
    ExpectNear(rect.rect().position(), {0, 0});
}

TEST(UIRectTest, MovingTheTransformMovesTheRectangle) {
    Layout layout({200, 100});
    UIRect& rect = layout.Add(layout.rootRect, "Rect");
    rect.SetAnchors({0, 1}, {0, 1});
    rect.setLocalPosition(Vector3(-80, 30, 0));
    // The anchor, the parent's top-left corner, is at (-100, 50) in parent space, so (-80, 30)
    // lies 20 to the right of it and 20 below.
    ExpectNear(rect.anchoredPosition(), {20, -20});  // from the top-left corner of the parent
}

TEST(UIRectTest, ARectangleTakesThePlaceOfThePlainTransformWithItsChildren) {
    SceneObject root("Root");
    auto child = std::make_unique<SceneObject>("Child");
    // Kept because ownership moves to the root on the next line, while the child is still
    // inspected at the end.
    SceneObject* childObject = child.get();
    root.transform().AddChild(std::move(child));
    root.transform().setLocalPosition(Vector3(1, 2, 3));

    UIRect& rect = RectOf(root);
    EXPECT_EQ(&root.transform(), &rect);
    EXPECT_EQ(&RectOf(root), &rect);  // only once
    EXPECT_EQ(rect.childCount(), 1);
    EXPECT_EQ(childObject->transform().parent(), &rect);
    EXPECT_EQ(rect.localPosition(), Vector3(1, 2, 3));
    // The rectangle replaces the plain transform in the component list; it is not added beside it.
    EXPECT_EQ(root.components().size(), 1u);
}

TEST(CanvasScalerTest, ScaleWithScreenSizeMatchesWidthHeightOrBetween) {
    Engine engine(FixedStepSettings());
    engine.SetScreenSize(1600, 900);
    SceneObject* root = SceneObject::Create("Canvas");
    Canvas& canvas = *root->AddComponent<Canvas>();
    CanvasScaler& scaler = *root->AddComponent<CanvasScaler>();
    scaler.setUIScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({800, 600});
    struct Case {
        float match, scale;
    };
    // The width ratio is 1600 / 800 = 2 and the height ratio 900 / 600 = 1.5. Halfway between is
    // their geometric mean, √(2 × 1.5) = √3 ≈ 1.732, not the average 1.75.
    for (const Case& c : {Case{0, 2}, Case{1, 1.5f}, Case{0.5f, std::sqrt(3.0f)}}) {
        scaler.setMatchWidthOrHeight(c.match);
        engine.RunFrame();
        Canvas::FitAllToScreen(engine);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.match;
        // The canvas is measured in scaled units: at scale 2 the 1600-pixel screen is 800 units
        // wide, the reference width.
        EXPECT_NEAR(RectOf(*root).rect().width, 1600 / c.scale, 0.01f);
    }
    scaler.setUIScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.setScaleFactor(-3);  // refused: keeps 1
    Canvas::FitAllToScreen(engine);
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
