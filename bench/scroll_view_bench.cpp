// A recycling list scrolled end to end and back, a step of 7 units at a time over 40-unit lines in a
// 360-unit view: the cost of one scroll step at 1,000 and at 100,000 items (it should not grow with the
// list), the most cells ever live against the lines that can meet the view, and the allocations per step
// once the pool is warm; beside it, a scan of every slot at every step, the cost recycling avoids.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "bench/ui_screen_settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_circular_scroll_view.h"

namespace {

constexpr float kViewHeight = 360;
constexpr float kLine = 40;
constexpr float kStep = 7;

// A vertical list of `count` items on a canvas, shown once, with a fill callback that touches its cell.
class ScrolledList {
  public:
    explicit ScrolledList(int count) : engine_(bench::UIScreenSettings()) {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectOf(*canvas);
        engine::SceneObject* view = engine::SceneObject::Create("View");
        engine::UIRect& viewRect = engine::RectOf(*view);
        viewRect.SetParent(&canvas->transform(), false);
        viewRect.setSizeDelta({300, kViewHeight});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::SceneObject* contentObject = engine::SceneObject::Create("Content");
        content_ = &engine::RectOf(*contentObject);
        content_->SetParent(&viewRect, false);
        content_->SetAnchors({0, 1}, {1, 1});
        content_->setPivot({0, 1});
        content_->setSizeDelta({0, kViewHeight});
        scroll->setContent(content_);
        engine::SceneObject* cell = engine::SceneObject::Create("Cell");
        engine::RectOf(*cell).SetParent(content_, false);
        engine::RectOf(*cell).setSizeDelta({300, kLine});
        cell->AddComponent<engine::Image>();
        list_ = view->AddComponent<orvane::UICircularScrollView>();
        list_->m_Direction = orvane::e_Direction::Vertical;
        list_->Init([this](engine::SceneObject& shown, int item) {
            lastItem_ = item;
            shown.transform().setLocalScale({1, 1, 1});
        });
        list_->ShowList(count);
        end_ = kLine * static_cast<float>(count) - kViewHeight;
    }

    // One step along the list, turning back at either end.
    void Step() {
        y_ += direction_ * kStep;
        if (y_ >= end_ || y_ <= 0) {
            y_ = std::clamp(y_, 0.0f, end_);
            direction_ = -direction_;
        }
        content_->setAnchoredPosition({0, y_});
        list_->ScrollRectListener({0, 0});
    }
    int LiveCells() const {
        int live = 0;
        for (int i = 0; i < content_->childCount(); ++i)
            live += content_->GetChild(i).sceneObject().activeSelf();
        return live;
    }
    std::int64_t StepsEndToEnd() const { return static_cast<std::int64_t>(end_ / kStep) + 1; }
    int lastItem() const { return lastItem_; }

  private:
    engine::Engine engine_;
    engine::UIRect* content_ = nullptr;
    orvane::UICircularScrollView* list_ = nullptr;
    float y_ = 0;
    float direction_ = 1;
    float end_ = 0;
    int lastItem_ = 0;
};

void ScrollStep(benchmark::State& state) {
    ScrolledList list(static_cast<int>(state.range(0)));
    // One pass there and back, untimed: the pool warms up, and the live cells are counted at every step.
    int mostLive = 0;
    for (std::int64_t i = 0; i < 2 * list.StepsEndToEnd(); ++i) {
        list.Step();
        mostLive = std::max(mostLive, list.LiveCells());
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        list.Step();
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(list.lastItem());
    state.counters["items"] = static_cast<double>(state.range(0));
    state.counters["most_live"] = mostLive;
    // A line touching the view's edge counts as meeting it, so when the lines sit flush with the view one
    // more line meets it at each end: the visible lines plus two margin lines at the most.
    state.counters["visible_lines"] = kViewHeight / kLine;
    state.counters["margin_lines"] = 2;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The obvious alternative: deciding every item's visibility at every step, as a plain scan of the slots.
void ScanEverySlot(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> tops(count);
    for (std::size_t i = 0; i < count; ++i)
        tops[i] = -kLine * static_cast<float>(i);
    const float end = kLine * static_cast<float>(count) - kViewHeight;
    float y = 0, direction = 1;
    for (auto _ : state) {
        y += direction * kStep;
        if (y >= end || y <= 0) direction = -direction;
        int meeting = 0;
        for (float top : tops)
            meeting += top + y <= kLine && top + y >= -kViewHeight;
        benchmark::DoNotOptimize(meeting);
    }
}

}  // namespace

BENCHMARK(ScrollStep)->Name("ScrollView/step")->Arg(1000)->Arg(100000);
BENCHMARK(ScanEverySlot)->Name("ScanEverySlot/step")->Arg(1000)->Arg(100000);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios({{"ScrollView/step/100000", "ScrollView/step/1000"},
                              {"ScanEverySlot/step/100000", "ScrollView/step/100000"}});
    benchmark::Shutdown();
    return 0;
}
