// CEventManager.FireEvent to 1, 10 and 100 receivers against a plain loop over a std::vector of
// std::function holding the same receivers; time per receiver call and heap allocations per event.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "framework/c_event_manager.h"

namespace {

// One event per iteration goes to the same receivers by two routes, the event manager and a direct
// loop, and Report turns both runs into the same two counters. Every receiver adds the event's
// amount to one total, so 10 receivers and 1000 events leave 10000 in it. The allocation count is
// sampled after the receivers are set up, so registering them is not charged to the events.
struct Tick : orvane::IEvent {
    std::int64_t amount = 1;
};

// The same callable for both sides, so the baseline holds it directly in a std::function.
auto Receiver(std::int64_t* total) {
    // The cast is unchecked, so this callable may only be given Tick events. It keeps a bare
    // pointer, so the total must live as long as events are sent.
    return [total](orvane::CObject*, orvane::IEvent& e) { *total += static_cast<Tick&>(e).amount; };
}

void Report(benchmark::State& state, std::uint64_t allocations) {
    const auto receivers = static_cast<double>(state.range(0));
    // The inverted rate is elapsed time divided by receiver calls: 1000 events to 10 receivers in
    // 50 microseconds give 5 ns.
    state.counters["ns/receiver"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * receivers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // An average over the run, so 2000 allocations in 1000 events show as 2.
    state.counters["allocs/event"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void FireEvent(benchmark::State& state) {
    orvane::CEventManager manager;
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // Registering under Tick's class id matches the type that Receiver casts to.
        manager.RegEventHandler(Receiver(&total), orvane::ClassId::Of<Tick>());
    }
    Tick tick;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        manager.FireEvent(nullptr, tick);
    }
    Report(state, bench::AllocationCount() - before);
    // Marks the total as used, so the additions cannot be optimized away.
    benchmark::DoNotOptimize(total);
}

void FunctionVector(benchmark::State& state) {
    std::vector<std::function<void(orvane::CObject*, orvane::IEvent&)>> receivers;
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        receivers.push_back(Receiver(&total));
    }
    Tick tick;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (const auto& receiver : receivers) {
            receiver(nullptr, tick);
        }
    }
    Report(state, bench::AllocationCount() - before);
    benchmark::DoNotOptimize(total);
}

}  // namespace

BENCHMARK(FireEvent)->Name("Dispatch/FireEvent")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(FunctionVector)->Name("Dispatch/functionVector")->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // These are the names set with Name(), not the function names; renaming one side means
    // changing it here too.
    bench::RatioReporter reporter(
        std::vector<bench::RatioReporter::Row>{{"Dispatch/FireEvent", "Dispatch/functionVector"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
