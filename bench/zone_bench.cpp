// Big-world zones: filling a 50 x 50 zone cell by cell, against picking cells by swap-and-pop (which gives
// up the order of the free cells), and reading a whole world's building placements from its settings
// asset, against parsing the same JSON alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "engine/core/box_collider.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/resources/package.h"
#include "scene/big_world_build_cfg.h"
#include "scene/big_world_zone_info.h"
#include "scene/scene_types.h"

namespace {

using Orvane::Tools::Model::BigWorldZoneInfo;

// A zone has 50 × 50 = 2,500 cells. Both fill benchmarks use this size, so their times compare.
constexpr int kZoneSize = 50;
constexpr int kZones = 100;
constexpr int kBuildsPerZone = 20;
constexpr int kInstancesPerBuild = 10;

engine::LaunchSettings Settings(const std::string& resources = {}) {
    engine::LaunchSettings settings;
    settings.fixedFrameRate = 60;
    settings.resourcesFolder = resources;
    return settings;
}

void ZoneFill(benchmark::State& state) {
    orvane::RegisterSceneTypes();
    engine::Engine engine(Settings());
    engine::SceneObject* object = engine::SceneObject::Create("Zone");
    // Cells are 2 units wide, as in the positions SwapAndPopFill computes, so 50 of them need a
    // box 100 units long in x and z.
    object->AddComponent<engine::BoxCollider>()->setSize({2.0f * kZoneSize, 1, 2.0f * kZoneSize});
    auto* zone = object->AddComponent<BigWorldZoneInfo>();
    zone->size = kZoneSize;
    engine::Random::Shared().InitState(1);
    for (auto _ : state) {
        // Init is part of the measured time, just as refilling the list is in SwapAndPopFill. Then
        // one position is drawn for each of the 2,500 cells.
        zone->Init();
        for (int i = 0; i < kZoneSize * kZoneSize; ++i)
            benchmark::DoNotOptimize(zone->RandomPos());
    }
    // Counts cells rather than whole fills, so the reported rate is in cells per second.
    state.SetItemsProcessed(state.iterations() * kZoneSize * kZoneSize);
}

// The same draws, but the drawn cell is replaced by the last one: no element moves.
void SwapAndPopFill(benchmark::State& state) {
    engine::Random random(1);
    std::vector<std::int32_t> free;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so only the first fill has to grow it.
        free.clear();
        for (std::int32_t id = 0; id < kZoneSize * kZoneSize; ++id)
            free.push_back(id);
        while (!free.empty()) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(free.size())));
            const std::int32_t id = free[k];
            // With free at {0, 1, 2, 3} and k = 1, cell 1 is drawn, 3 takes its slot and the list
            // becomes {0, 3, 2}. The id must be copied out first, because its slot is overwritten.
            // Drawing the last slot just pops it.
            free[k] = free.back();
            free.pop_back();
            // Turns an id into the centre of its cell: id 127 is in row 2, column 27, which gives
            // x = 5 and z = 55.
            benchmark::DoNotOptimize(engine::Vector3(1.0f + 2.0f * static_cast<float>(id / kZoneSize), 3.45f,
                                                     1.0f + 2.0f * static_cast<float>(id % kZoneSize)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kZoneSize * kZoneSize);
}

// A world of 100 zones, each with 20 buildings placed 10 times.
std::string WorldJson() {
    // The whole world holds 100 × 20 × 10 = 20,000 placements. nlohmann::json turns a braced list
    // of pairs that each begin with a string into an object, and other lists into arrays.
    nlohmann::json zones = nlohmann::json::array();
    for (int z = 0; z < kZones; ++z) {
        nlohmann::json builds = nlohmann::json::array();
        for (int b = 0; b < kBuildsPerZone; ++b) {
            nlohmann::json matrices = nlohmann::json::array();
            for (int m = 0; m < kInstancesPerBuild; ++m)
                matrices.push_back({{"x", m * 1.5}, {"z", b * 2.25}, {"r", 90}, {"s", 1.25}});
            builds.push_back({{"path", 1 + b}, {"matrices", matrices}});
        }
        // The tens digit of z moves to the hundreds: zone 37 gets id 307, and zone 99, the last,
        // gets 909.
        zones.push_back({{"id", (z / 10) * 100 + z % 10}, {"buildCfgs", builds}});
    }
    // One entry comes before those of the loop, so building b sits at index b + 1, which is the
    // number written as its path above.
    nlohmann::json paths = nlohmann::json::array({""});
    for (int b = 0; b < kBuildsPerZone; ++b)
        paths.push_back("builds/b" + std::to_string(b));
    return nlohmann::json{{"type", "BigWorldBuildCfg"},
                          {"fields", {{"sceneAssets", zones}, {"buildPaths", paths}}}}
        .dump();
}

struct WorldFolder {
    WorldFolder() {
        // mkdtemp writes the unique name over the six X's in place, so it needs a string it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-zone-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        text = WorldJson();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a benchmark opens it.
        std::ofstream(path / "world.asset.json") << text;
    }
    ~WorldFolder() {
        // With an error code remove_all reports a failed deletion there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
    std::string text;
};

void BuildConfigLoad(benchmark::State& state) {
    orvane::RegisterSceneTypes();
    const WorldFolder folder;
    for (auto _ : state) {
        // A fresh engine each time, so that the package reads the file rather than handing back its copy.
        engine::Engine engine(Settings(folder.path.string()));
        auto config = engine::Package::Load<Orvane::Model::BigWorldBuildCfg>("world");
        const Orvane::Model::ZoneCfg* zone = nullptr;
        benchmark::DoNotOptimize(config->TryGetZoneCfg(9, 9, zone));
    }
    // Both JSON benchmarks count the same file's bytes, so their throughputs compare too.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(folder.text.size()));
}

void JsonParseOnly(benchmark::State& state) {
    const WorldFolder folder;
    for (auto _ : state) {
        std::ifstream in(folder.path / "world.asset.json");
        // The file is read anew in each iteration, so reading counts as well as parsing. The
        // parentheses around the first argument keep the line from being taken for a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(folder.text.size()));
}

BENCHMARK(ZoneFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(SwapAndPopFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildConfigLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These benchmarks are registered without a Name, so the function names are the keys here.
    reporter.PrintTimeRatios({{"ZoneFill", "SwapAndPopFill"}, {"BuildConfigLoad", "JsonParseOnly"}});
    benchmark::Shutdown();
    return 0;
}
