/*
 * Builds a clipped vertical scroll view around one template row and lets a circular list reuse
 * rows for the battle's units. Update notes where the roster lives, then asks the list to lay
 * itself out for a new count or to refresh; the list fills its rows through the callback to Fill,
 * which writes one unit into one row. Fill finds the parts by child index, so the order in
 * MakeRowTemplate and the RowPart values must change together. Until the first Update there is no
 * roster and Fill returns at once.
 */
#include "examples/sample_game/module/hud_unit_list.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "examples/sample_game/module/hud_teams.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "ui/ui_circular_scroll_view.h"

namespace sample {

namespace {

constexpr float kWidth = 300;
// The looks panel starts 16 down and is 170 high, so it ends at 186. One more look of 44 units
// would take it to 230, over the top of this list.
constexpr float kTop = 220;  // from the screen's top edge, under the looks
constexpr float kHeight = 272;
constexpr float kTitleHeight = 30;
constexpr float kRowHeight = 34;
constexpr float kBarWidth = 90;
constexpr int kRefreshFrames = 6;

// The row's parts, in the order the template makes them.
enum RowPart { kSwatch = 0, kName = 1, kBarBack = 2 };

void MakeRowTemplate(engine::SceneObject& content) {
    engine::SceneObject& row = MakeBox("Row", &content, TopLeft(0, 0, kWidth - 12, kRowHeight));
    row.AddComponent<engine::Image>()->setColor(engine::Color(1, 1, 1, 0.06f));
    MakePanel("Swatch", row, {{0, 0.5f}, {0, 0.5f}, {6, 0}, {8, kRowHeight - 10}}, engine::Color(1, 1, 1));
    // The name is 300 - 90 - 48 = 162 wide and ends at 184; the bar starts at 288 - 10 - 90 = 188,
    // so the two never overlap.
    MakeLabel("Name", row, {{0, 0.5f}, {0, 0.5f}, {22, 0}, {kWidth - kBarWidth - 48, kRowHeight}}, "", 18,
              engine::TextAnchor::MiddleLeft);
    engine::Image& back = MakePanel("Bar", row, {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {kBarWidth, 10}},
                                    engine::Color(0.15f, 0.05f, 0.05f));
    // Anchored and pivoted at the bar's left edge, so that narrowing it empties the bar from the
    // right.
    MakePanel("Health", back.sceneObject(), {{0, 0.5f}, {0, 0.5f}, {0, 0}, {kBarWidth, 10}},
              engine::Color(0.35f, 0.9f, 0.35f));
}

// The row must have this child with a T on it: callers use the result without testing it.
template <class T>
T* PartOf(engine::SceneObject& row, RowPart part) {
    return row.transform().GetChild(part).sceneObject().GetComponent<T>();
}

}  // namespace

void HudUnitList::Build(engine::SceneObject& canvas) {
    engine::Image& panel = MakePanel("Units", canvas, {{1, 1}, {1, 1}, {-kMargin, -kTop}, {kWidth, kHeight}},
                                     engine::Color(0, 0, 0, 0.45f));
    MakeLabel("Title", panel.sceneObject(), TopLeft(12, 0, kWidth - 24, kTitleHeight), "units", 20,
              engine::TextAnchor::MiddleLeft, engine::Color(0.75f, 0.8f, 0.85f));
    engine::SceneObject& view = MakeBox("View", &panel.sceneObject(),
                                        TopLeft(6, kTitleHeight, kWidth - 12, kHeight - kTitleHeight - 6));
    // The view takes the drag over its whole area, rows or not.
    view.AddComponent<engine::Image>()->setColor(engine::Color(0, 0, 0, 0));
    view.AddComponent<engine::RectMask2D>();
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    engine::SceneObject& content =
        MakeBox("Content", &view, TopLeft(0, 0, kWidth - 12, kHeight - kTitleHeight));
    scroll->setContent(&engine::RectOf(content));
    scroll->setHorizontal(false);
    scroll->setVertical(true);
    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    // The row has to be in the content before Init, since nothing here names it to the list.
    MakeRowTemplate(content);
    auto* list = view.AddComponent<orvane::UICircularScrollView>();
    list->m_Direction = orvane::e_Direction::Vertical;
    list->m_Spacing = 2;
    list->Init([this](engine::SceneObject& row, int item) { Fill(row, item); });
    list_ = engine::Handle<orvane::UICircularScrollView>(list);
}

void HudUnitList::Update(const Battle& battle) {
    orvane::UICircularScrollView* list = list_.get();
    if (!list) return;
    // A pointer, not a copy: the battle must outlive any refill the list may ask for.
    roster_ = &battle.roster();
    const int count = static_cast<int>(roster_->size());
    // A new count is laid out at once. Otherwise every sixth such call refreshes, so a bar can lag
    // by five calls.
    if (count != list->maxCount()) {
        list->ShowList(count);
    } else if (++frames_ % kRefreshFrames == 0) {
        list->UpdateList();
    }
}

void HudUnitList::Fill(engine::SceneObject& row, int item) const {
    // Items count from 1, so item 1 is roster entry 0.
    if (!roster_ || item < 1 || item > static_cast<int>(roster_->size())) return;
    const UnitStatus& unit = (*roster_)[static_cast<std::size_t>(item - 1)];
    const bool alive = unit.health > 0;
    PartOf<engine::Image>(row, kSwatch)->setColor(TeamColour(unit.team));
    auto* name = PartOf<engine::Text>(row, kName);
    if (name->text() != unit.name)
        name->setText(unit.name);  // a row refilled with its own unit copies nothing
    name->setColor(alive ? engine::Color(1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f));
    // Health below zero counts as zero, and a unit without a maximum shows an empty bar. 30 of 120
    // gives 0.25, a bar 22.5 units wide.
    const float share =
        unit.maxHealth > 0 ? static_cast<float>(std::max(unit.health, 0)) / static_cast<float>(unit.maxHealth)
                           : 0.0f;
    engine::SceneObject& back = row.transform().GetChild(kBarBack).sceneObject();
    engine::RectOf(back.transform().GetChild(0).sceneObject()).setSizeDelta({kBarWidth * share, 10});
}

}  // namespace sample
