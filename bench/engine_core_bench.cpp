// The engine's frame loop, handles and template instances against the hand-written alternatives a game
// could use instead: a plain loop of virtual updates, raw pointers, and objects built in code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/resource_reader.h"
#include "engine/resources/template.h"

namespace {

// Each engine feature is timed against a hand-written equivalent that does the same work, and the
// two are then compared as a ratio. A benchmark takes its object count from state.range(0) and
// does its setup before the timed loop, except that the template pair builds and destroys its
// objects inside the loop because that is the work being measured. This component is the payload
// throughout the engine benchmarks. main registers it as "BenchCounter" before anything runs,
// since the JSON from RowTemplate refers to it by that name.
class Counter : public engine::Component {
  public:
    int count = 0;

  protected:
    void OnFrame() override { ++count; }
};

// The destructor is virtual because PlainLoop destroys its counters through unique_ptr to this
// base.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};

struct PlainCounter final : PlainUpdatable {
    int count = 0;
    void Update() override { ++count; }
};

// Shared by each benchmark here that creates an engine, so both sides of an engine pair run under
// the same settings.
engine::LaunchSettings FixedSteps() {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    return settings;
}

void EngineFrame(benchmark::State& state) {
    engine::Engine engine(FixedSteps());
    for (int64_t i = 0; i < state.range(0); ++i)
        engine::SceneObject::Create("c")->AddComponent<Counter>();
    // Run once before timing, so that the one-off cost of starting the components is not counted
    // as frame time.
    engine.RunFrame();  // starts them
    for (auto _ : state)
        engine.RunFrame();
    // One item is one component in one frame: with 10000 components, 3 iterations report 30000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> all;
    for (int64_t i = 0; i < state.range(0); ++i)
        all.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (const auto& each : all)
            each->Update();
        // Makes the compiler treat the counts as observed after each pass, so it cannot merge or
        // drop increments across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// No frame is run, so each count is still 0; the sum exists only to force a resolve, a null test
// and a read per handle.
void HandleDeref(benchmark::State& state) {
    engine::Engine engine(FixedSteps());
    std::vector<engine::Handle<Counter>> handles;
    for (int64_t i = 0; i < state.range(0); ++i) {
        handles.emplace_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    }
    for (auto _ : state) {
        int sum = 0;
        for (const auto& handle : handles) {
            if (Counter* counter = handle.get()) sum += counter->count;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Creates its objects and tests for null just as HandleDeref does, which leaves resolving the
// handle as the difference between the two.
void RawDeref(benchmark::State& state) {
    engine::Engine engine(FixedSteps());
    std::vector<Counter*> pointers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        pointers.push_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
    }
    for (auto _ : state) {
        int sum = 0;
        for (Counter* counter : pointers) {
            if (counter) sum += counter->count;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Returns a root with the given number of cells. RowTemplate(2) gives a "Row" whose counter starts
// at 1 and two "Cell" children whose JSON sets no count.
std::string RowTemplate(int64_t children) {
    std::string json =
        R"({"name": "Row", "components": [{"type": "BenchCounter", "fields": {"count": 1}}], "children": [)";
    for (int64_t i = 0; i < children; ++i) {
        // The comma goes before each child but the first, because JSON allows no trailing comma.
        json += std::string(i ? "," : "") +
                R"({"name": "Cell", "position": [1, 0, 0], "components": [{"type": "BenchCounter"}]})";
    }
    return json + "]}";
}

void TemplateInstantiate(benchmark::State& state) {
    engine::Engine engine(FixedSteps());
    // Kept in a named string because Read receives only a pointer and a length into it.
    const std::string json = RowTemplate(state.range(0));
    const auto row =
        engine::Template::Read({"bench/row",
                                "bench/row.template.json",
                                {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}},
                               nullptr);
    for (auto _ : state)
        engine::Object::DestroyNow(row->Instantiate());
    // The extra one is the root: with 50 children, an iteration counts 51 objects.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}

// Must stay in step with RowTemplate: same names, same root count and same cell position, or the
// pair no longer compares equal work.
void HandBuilt(benchmark::State& state) {
    engine::Engine engine(FixedSteps());
    for (auto _ : state) {
        engine::SceneObject* root = engine::SceneObject::Create("Row");
        root->AddComponent<Counter>()->count = 1;
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine::SceneObject* cell = engine::SceneObject::Create("Cell");
            cell->transform().SetParent(&root->transform(), false);
            cell->transform().setLocalPosition({1, 0, 0});
            cell->AddComponent<Counter>();
        }
        // Destruction is timed here as it is in TemplateInstantiate, so both figures cover a full
        // build and teardown.
        engine::Object::DestroyNow(root);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}

BENCHMARK(EngineFrame)->Arg(100)->Arg(10000);
BENCHMARK(PlainLoop)->Arg(100)->Arg(10000);
BENCHMARK(HandleDeref)->Arg(10000);
BENCHMARK(RawDeref)->Arg(10000);
BENCHMARK(TemplateInstantiate)->Arg(50);
BENCHMARK(HandBuilt)->Arg(50);

}  // namespace

int main(int argc, char** argv) {
    engine::TypeRegistry::Instance().Register<Counter>("BenchCounter").Field("count", &Counter::count);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(
        {{"EngineFrame", "PlainLoop"}, {"HandleDeref", "RawDeref"}, {"TemplateInstantiate", "HandBuilt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    return 0;
}
