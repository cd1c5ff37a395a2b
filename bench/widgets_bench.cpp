// Costs of the widgets that work every frame, per frame of 1,000 of them: circular masks with a steady and
// a changing radius, pointer checkers while a finger is held and while a new touch begins every other
// frame, and effects waiting for their delay, each beside a frame of 1,000 components that do nothing (the
// engine's own walk over them is the yardstick); and multi-part buttons fading 1,000 items beside 1,000
// plain buttons fading their own graphics. With the allocations per frame.
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "bench/ui_screen_settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "ui/cicrle_mask.h"
#include "ui/mul_selectable_button.h"
#include "ui/mul_selectable_button_item.h"
#include "ui/pointer_checker.h"
#include "ui/ui_effect.h"

namespace {

constexpr int kCount = 1000;

engine::LaunchSettings Settings() {
    engine::LaunchSettings settings = bench::UIScreenSettings();
    settings.resourcesFolder = ORVANE_PACKAGE_RESOURCES;
    return settings;
}

// A component with an OnFrame that does nothing: what any per-frame widget costs at the least.
class Idle : public engine::Component {
  protected:
    void OnFrame() override { benchmark::ClobberMemory(); }
};

// Runs frames and counts the allocations of each.
template <class Step>
void RunFrames(benchmark::State& state, engine::Engine& engine, Step step) {
    engine.RunFrames(2);
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        step(frames);
        const std::uint64_t before = bench::AllocationCount();
        engine.RunFrame();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void IdleComponents(benchmark::State& state) {
    engine::Engine engine(Settings());
    for (int i = 0; i < kCount; ++i)
        engine::SceneObject::Create("Idle")->AddComponent<Idle>();
    RunFrames(state, engine, [](std::uint64_t) {});
}

// Masks over raw images, all sharing one material of the packaged circle mask shader.
void CircleMasks(benchmark::State& state, bool changing) {
    engine::Engine engine(Settings());
    auto shader = engine::Shader::Find("Orvane/UI Circle Mask");
    if (!shader) {
        state.SkipWithError("the packaged circle mask shader was not found");
        return;
    }
    auto material = std::make_shared<engine::Material>(shader);
    std::vector<orvane::CicrleMask*> masks;
    for (int i = 0; i < kCount; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("Avatar");
        object->AddComponent<engine::RawImage>()->setMaterial(material);
        masks.push_back(object->AddComponent<orvane::CicrleMask>());
        masks.back()->Radius = 8;
    }
    RunFrames(state, engine, [&](std::uint64_t frame) {
        if (!changing) return;
        for (orvane::CicrleMask* mask : masks)
            mask->Radius = 8 + static_cast<int>(frame % 8);
    });
}

// Checkers of two rectangles each; a finger held down, or lifted and put down again every other frame.
void PointerCheckers(benchmark::State& state, bool newTouches) {
    engine::Engine engine(Settings());
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* wide = engine::SceneObject::Create("Wide");
    engine::RectOf(*wide).setSizeDelta({400, 100});
    engine::SceneObject* tall = engine::SceneObject::Create("Tall");
    engine::RectOf(*tall).setSizeDelta({100, 300});
    int reports = 0;
    for (int i = 0; i < kCount; ++i) {
        auto* checker = engine::SceneObject::Create("Checker")->AddComponent<orvane::PointerChecker>();
        checker->checkRect = {&engine::RectOf(*wide), &engine::RectOf(*tall)};
        checker->InitCallBack([&reports](bool inside) { reports += inside; }, nullptr);
    }
    engine::Input& input = engine::Input::Of(engine);
    input.BeginTouch(0, {10, 10});
    RunFrames(state, engine, [&](std::uint64_t frame) {
        if (!newTouches) return;
        if (frame % 2 == 0)
            input.EndTouch(0, {10, 10});
        else
            input.BeginTouch(0, {10, 10});
    });
    benchmark::DoNotOptimize(reports);
}

void WaitingEffects(benchmark::State& state) {
    engine::Engine engine(Settings());
    for (int i = 0; i < kCount; ++i) {
        auto* effect = engine::SceneObject::Create("Effect")->AddComponent<orvane::UIEffect>();
        effect->Name = "fx";
        effect->delayTime = 1e9f;
        effect->UILoad = [](const std::string&) {};
    }
    RunFrames(state, engine, [](std::uint64_t) {});
}

// Switches every control between pressed and normal each time a 0.1 s fade has run its six frames.
template <class Control>
void FadeInTurns(benchmark::State& state, engine::Engine& engine, const std::vector<Control*>& controls) {
    RunFrames(state, engine, [&](std::uint64_t frame) {
        if (frame % 6 != 0) return;
        const auto next = (frame / 6) % 2 ? engine::Selectable::SelectionState::Normal
                                          : engine::Selectable::SelectionState::Pressed;
        for (Control* control : controls)
            control->DoStateTransition(next);
    });
}

// A hundred buttons of ten items each (1,000 items), pressed and released in turn so that every item fades.
// Outside any canvas: the cost of the fades, not of drawing them.
void MultiPartButtonsFading(benchmark::State& state) {
    engine::Engine engine(Settings());
    std::vector<orvane::MulSelectableButton*> buttons;
    for (int b = 0; b < kCount / 10; ++b) {
        engine::SceneObject* object = engine::SceneObject::Create("Button");
        object->AddComponent<engine::Image>();
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject* part = engine::SceneObject::Create("Part");
            part->transform().SetParent(&object->transform(), false);
            part->AddComponent<engine::Image>()->setRaycastTarget(false);
            part->AddComponent<orvane::MulSelectableButtonItem>();
        }
        buttons.push_back(object->AddComponent<orvane::MulSelectableButton>());
    }
    FadeInTurns(state, engine, buttons);
}

// The same 1,000 fading graphics as plain buttons, each fading its own.
void PlainButtonsFading(benchmark::State& state) {
    engine::Engine engine(Settings());
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < kCount; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("Button");
        object->AddComponent<engine::Image>();
        buttons.push_back(object->AddComponent<engine::Button>());
    }
    FadeInTurns(state, engine, buttons);
}

}  // namespace

BENCHMARK(IdleComponents)->Name("IdleComponents/1000");
BENCHMARK_CAPTURE(CircleMasks, steady, false)->Name("CircleMask/steady1000");
BENCHMARK_CAPTURE(CircleMasks, changing, true)->Name("CircleMask/changing1000");
BENCHMARK_CAPTURE(PointerCheckers, held, false)->Name("PointerChecker/fingerHeld1000");
BENCHMARK_CAPTURE(PointerCheckers, newTouches, true)->Name("PointerChecker/newTouches1000");
BENCHMARK(WaitingEffects)->Name("UIEffect/waiting1000");
BENCHMARK(MultiPartButtonsFading)->Name("MulSelectableButton/fading1000Items");
BENCHMARK(PlainButtonsFading)->Name("Button/fading1000");

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios({{"CircleMask/steady1000", "IdleComponents/1000"},
                              {"CircleMask/changing1000", "IdleComponents/1000"},
                              {"PointerChecker/fingerHeld1000", "IdleComponents/1000"},
                              {"PointerChecker/newTouches1000", "IdleComponents/1000"},
                              {"UIEffect/waiting1000", "IdleComponents/1000"},
                              {"MulSelectableButton/fading1000Items", "Button/fading1000"}});
    benchmark::Shutdown();
    return 0;
}
