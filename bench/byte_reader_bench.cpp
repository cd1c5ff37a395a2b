// ByteReader.ReadLine against std::getline over the same 100 MB of mixed ASCII and CJK text: once with a new
// string per line (ReadLine() against getline plus a copy), once filling one reused string; with the heap
// allocations per line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/ratio_reporter.h"
#include "framework/byte_reader.h"

namespace {

// Lines of 1 to 120 characters, mostly ASCII with some UTF-8, LF and a few CR LF terminators.
const std::string& Text() {
    // Built on the first call and kept for the life of the process, so spans and references into
    // it stay valid. The fixed seed gives the same text at every start.
    static const std::string text = [] {
        std::mt19937 random(7);
        std::string out;
        // The last line may run past 100 MiB, since the size is tested before a line is begun and
        // not within it.
        out.reserve(100u << 20);
        const std::string words[] = {"zone", "prop_", "building", "\xE5\x9C\xB0\xE5\x9B\xBE",
                                     "=",    "1024",  "\t",       "name"};
        while (out.size() < (100u << 20)) {
            // Counted in bytes, not characters: the CJK word is two characters but six bytes.
            // Whole words are appended until the length is reached, so a line can overshoot. With
            // a length of 120, a line at 119 bytes that draws the 8-byte word ends at 127.
            const std::size_t length = 1 + random() % 120;
            const std::size_t start = out.size();
            while (out.size() - start < length) {
                out += words[random() % 8];
            }
            // About one line in ten ends in CR LF. No word contains CR or LF, so a terminator
            // appears nowhere but at a line's end.
            out += random() % 10 == 0 ? "\r\n" : "\n";
        }
        return out;
    }();
    return text;
}

void ReadLineBench(benchmark::State& state) {
    const std::string& text = Text();
    // A view of the static text, not a copy, so this benchmark has no set-up to exclude from the
    // timing.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::uint64_t lines = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Reading uses the reader up, so each pass needs a new one to start again at the first
        // byte.
        orvane::ByteReader reader(bytes);
        const std::uint64_t before = bench::AllocationCount();
        // The loop tests whether the optional holds a value, not whether the line has characters,
        // so an empty line would not end it.
        while (std::optional<std::string> line = reader.ReadLine()) {
            benchmark::DoNotOptimize(line->data());
            ++lines;
        }
        allocations += bench::AllocationCount() - before;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
    // Both totals run over all passes, so the quotient is an average per line: 3 allocations over
    // 4 lines would show as 0.75.
    state.counters["allocs/line"] = static_cast<double>(allocations) / static_cast<double>(lines);
}

void GetlineBench(benchmark::State& state) {
    const std::string& text = Text();
    std::uint64_t lines = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The string stream copies the whole text, so it is built with the clock stopped. The
        // allocation count is read after that, which keeps the copy's buffer out of the figure.
        state.PauseTiming();
        std::istringstream in(text);
        state.ResumeTiming();
        const std::uint64_t before = bench::AllocationCount();
        // The string lives across the loop, so getline can reuse its capacity; the allocations per
        // line then come mainly from the copy below, when a line is too long for the string's
        // internal buffer.
        for (std::string line; std::getline(in, line);) {
            std::string copy = line;  // each line as a string of its own, like ReadLine gives
            benchmark::DoNotOptimize(copy.data());
            ++lines;
        }
        allocations += bench::AllocationCount() - before;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
    state.counters["allocs/line"] = static_cast<double>(allocations) / static_cast<double>(lines);
}

void ReadLineReusedBench(benchmark::State& state) {
    const std::string& text = Text();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (auto _ : state) {
        orvane::ByteReader reader(bytes);
        // The same string is passed in for each line, and the call's result ends the loop.
        for (std::string line; reader.ReadLine(line);) {
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

void GetlineReusedBench(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        state.PauseTiming();
        std::istringstream in(text);
        state.ResumeTiming();
        // The text ends with a terminator, so getline finds no unfinished last line before it
        // reports the end.
        for (std::string line; std::getline(in, line);) {
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

}  // namespace

// One iteration is a pass over the whole text, so a minimum of two seconds gives the average
// several passes to rest on.
BENCHMARK(ReadLineBench)->Name("Lines/ReadLine")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GetlineBench)->Name("Lines/getline")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReadLineReusedBench)
    ->Name("LinesIntoOneString/ReadLine")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(GetlineReusedBench)
    ->Name("LinesIntoOneString/getline")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv) {
    // Generates the text before any benchmark starts; later calls just return the reference.
    Text();
    benchmark::Initialize(&argc, argv);
    // The rows repeat the names given with Name above, so renaming a benchmark means changing its
    // row as well.
    bench::RatioReporter reporter(std::vector<bench::RatioReporter::Row>{
        {"Lines/ReadLine", "Lines/getline"}, {"LinesIntoOneString/ReadLine", "LinesIntoOneString/getline"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
