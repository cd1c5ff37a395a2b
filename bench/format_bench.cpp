// The base part's text helpers and callback lists beside the obvious alternatives: {fmt} and snprintf for
// formatting, std::from_chars / strtod for reading, a multiply-round-divide for rounding, and a plain
// vector of std::function for invoking.

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/base/atomic_multicast_callback.h"
#include "engine/base/composite_format.h"
#include "engine/base/invariant_number.h"
#include "engine/base/multicast_callback.h"

namespace {

// Each engine text, number or callback helper runs next to one or more alternatives on the same
// inputs, which are the constants and tables declared here. Results go through DoNotOptimize so
// that the work is not removed. main collects the times by benchmark name and prints them in
// pairs, so a name in its table has to match a registered function. Where a benchmark loops over a
// table, its time covers the whole table, not one value.
const int kHp = 1234;
const double kRatio = 2.345678;
const int kFlags = 255;

void BM_Format(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Format("{0} hp at {1,8:F2} ({2:X4})", kHp, kRatio, kFlags));
}
void BM_FmtFormat(benchmark::State& state) {
    // The pattern spells out the same layout as the other two: 2.345678 becomes 2.35 padded to
    // eight columns, and 255 becomes 00FF. All three must change together.
    for (auto _ : state)
        benchmark::DoNotOptimize(fmt::format("{} hp at {:8.2f} ({:04X})", kHp, kRatio, kFlags));
}
void BM_Snprintf(benchmark::State& state) {
    for (auto _ : state) {
        char text[64];
        // The text is 26 characters long here, well within the buffer.
        std::snprintf(text, sizeof text, "%d hp at %8.2f (%04X)", kHp, kRatio, kFlags);
        // Copied into a string so that this side also pays for producing an owned result, as
        // fmt::format does.
        benchmark::DoNotOptimize(std::string(text));
    }
}

// Covers the lowest 32-bit value and a number with spaces on both sides, which the from_chars
// version has to handle by hand.
const char* const kIntegerTexts[] = {"0", "42", "-2147483648", "123456", " 77 ", "-9"};
const char* const kDoubleTexts[] = {"0.1", "-2.5", "1234.5678", "1e-7", "3.14159265358979", "65536"};

void BM_ParseInt32(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kIntegerTexts)
            benchmark::DoNotOptimize(engine::ParseInt32(text));
    }
}
void BM_FromCharsInt32(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kIntegerTexts) {
            std::string_view view(text);
            // from_chars does not accept leading spaces, so they are stripped first. Trailing ones
            // need no care, since it stops at the first character that is not a digit: " 77 "
            // becomes "77 " and reads as 77.
            while (!view.empty() && view.front() == ' ')
                view.remove_prefix(1);
            int value = 0;
            std::from_chars(view.data(), view.data() + view.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
}

void BM_ParseDouble(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kDoubleTexts)
            benchmark::DoNotOptimize(engine::ParseDouble(text));
    }
}
void BM_Strtod(benchmark::State& state) {
    for (auto _ : state) {
        // The null end pointer means that strtod does not report where it stopped reading.
        for (const char* text : kDoubleTexts)
            benchmark::DoNotOptimize(std::strtod(text, nullptr));
    }
}

// Read from a vector so that the compiler cannot fold the alternatives over constants.
const std::vector<double> kDoubles = {0.1, -2.5, 1234.5678, 1e-7, 3.14159265358979, 65536.0};

void BM_FormatShortest(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kDoubles)
            benchmark::DoNotOptimize(engine::FormatNumber(value));
    }
}
void BM_ToCharsShortest(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kDoubles) {
            char text[32];
            // Without a format or precision, to_chars writes the shortest text that reads back as
            // the same double; 32 characters are enough for any of them.
            const auto result = std::to_chars(text, text + sizeof text, value);
            // to_chars adds no terminator, so the string is built from the range that ends at
            // result.ptr.
            benchmark::DoNotOptimize(std::string(text, result.ptr));
        }
    }
}

void BM_FormatF5(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kDoubles)
            benchmark::DoNotOptimize(engine::FormatNumber(value, "F5"));
    }
}
void BM_SnprintfF5(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : kDoubles) {
            char text[64];
            // Five fixed decimals, whatever the size of the value: 1234.5678 gives 1234.56780 and
            // 1e-7 gives 0.00000.
            std::snprintf(text, sizeof text, "%.5f", value);
            benchmark::DoNotOptimize(std::string(text));
        }
    }
}

void BM_RoundToEven(benchmark::State& state) {
    for (auto _ : state) {
        // Taken as a mutable copy so that DoNotOptimize can treat it as changed, which hides the
        // table's value from the optimizer.
        for (double value : kDoubles) {
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(engine::RoundToEven(value, 5));
        }
    }
}
void BM_MultiplyRoundDivide(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : kDoubles) {
            benchmark::DoNotOptimize(value);
            // Scaling by 1e5 keeps five decimals: 3.14159265358979 becomes 314159.265..., rounds
            // to 314159 and ends as 3.14159. nearbyint follows the current rounding mode, which by
            // default sends ties to the even neighbour.
            benchmark::DoNotOptimize(std::nearbyint(value * 1e5) / 1e5);
        }
    }
}

// Shared by the invoke and add/remove benchmarks, so that the lists being compared have the same
// length.
constexpr int kCallbacks = 4;

void BM_MulticastInvoke(benchmark::State& state) {
    engine::MulticastCallback<int> callback;
    int sum = 0;
    // The callbacks hold a reference to sum, so it has to outlive every Invoke. Adding them
    // happens before the loop and is not timed.
    for (int i = 0; i < kCallbacks; ++i)
        callback.Add([&sum](int v) { sum += v; });
    for (auto _ : state)
        callback.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
void BM_AtomicMulticastInvoke(benchmark::State& state) {
    engine::AtomicMulticastCallback<int> callback;
    int sum = 0;
    for (int i = 0; i < kCallbacks; ++i)
        callback.Add([&sum](int v) { sum += v; });
    for (auto _ : state)
        callback.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
void BM_FunctionVectorInvoke(benchmark::State& state) {
    std::vector<std::function<void(int)>> callbacks;
    int sum = 0;
    for (int i = 0; i < kCallbacks; ++i)
        callbacks.emplace_back([&sum](int v) { sum += v; });
    for (auto _ : state) {
        for (const auto& f : callbacks)
            f(1);
    }
    // Reading sum at the end keeps the calls from being discarded as having no effect.
    benchmark::DoNotOptimize(sum);
}

void BM_AtomicMulticastAddRemove(benchmark::State& state) {
    engine::AtomicMulticastCallback<int> callback;
    for (int i = 0; i < kCallbacks; ++i)
        callback.Add([](int) {});
    for (auto _ : state)
        callback.Remove(callback.Add([](int) {}));
}
void BM_FunctionVectorAddRemove(benchmark::State& state) {
    std::vector<std::function<void(int)>> callbacks(kCallbacks, [](int) {});
    for (auto _ : state) {
        // Only the first append has to grow the storage. pop_back keeps the capacity, so later
        // iterations reuse it and measure no reallocation.
        callbacks.emplace_back([](int) {});
        callbacks.pop_back();
    }
}

BENCHMARK(BM_Format);
BENCHMARK(BM_FmtFormat);
BENCHMARK(BM_Snprintf);
BENCHMARK(BM_ParseInt32);
BENCHMARK(BM_FromCharsInt32);
BENCHMARK(BM_ParseDouble);
BENCHMARK(BM_Strtod);
BENCHMARK(BM_FormatShortest);
BENCHMARK(BM_ToCharsShortest);
BENCHMARK(BM_FormatF5);
BENCHMARK(BM_SnprintfF5);
BENCHMARK(BM_RoundToEven);
BENCHMARK(BM_MultiplyRoundDivide);
BENCHMARK(BM_MulticastInvoke);
BENCHMARK(BM_AtomicMulticastInvoke);
BENCHMARK(BM_FunctionVectorInvoke);
BENCHMARK(BM_AtomicMulticastAddRemove);
BENCHMARK(BM_FunctionVectorAddRemove);

// Prints, after the usual table, how long each of ours takes against its alternative.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark may stand in several rows: BM_Format is set against two formatters, and
    // BM_FunctionVectorInvoke is the baseline for both callback lists.
    reporter.PrintTimeRatios({
        {"BM_Format", "BM_FmtFormat"},
        {"BM_Format", "BM_Snprintf"},
        {"BM_ParseInt32", "BM_FromCharsInt32"},
        {"BM_ParseDouble", "BM_Strtod"},
        {"BM_FormatShortest", "BM_ToCharsShortest"},
        {"BM_FormatF5", "BM_SnprintfF5"},
        {"BM_RoundToEven", "BM_MultiplyRoundDivide"},
        {"BM_MulticastInvoke", "BM_FunctionVectorInvoke"},
        {"BM_AtomicMulticastInvoke", "BM_FunctionVectorInvoke"},
        {"BM_AtomicMulticastAddRemove", "BM_FunctionVectorAddRemove"},
    });
    benchmark::Shutdown();
    return 0;
}
