// What the boot's care with files costs at every start: a manifest written atomically (temporary file,
// flush to the disk, rename) against a plain overwrite, and a download folder emptied through descriptors
// that never follow links against the standard library's removal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ratio_reporter.h"
#include "boot/file_remover.h"
#include "boot/manifest_file.h"

namespace fs = std::filesystem;

namespace {

// Times two pairs of file operations: writing a version manifest atomically or plainly, and
// emptying a folder of 1,000 files through FileRemover or the standard library. A benchmark works
// in a scratch folder of its own and removes it when its loop ends. The reporter passed to the run
// collects the times, and the ratios are printed from it afterwards.
std::string MakeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "orvane-boot-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards the string itself holds the
    // name of the new folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void AtomicManifest(benchmark::State& state) {
    const std::string folder = MakeScratchFolder();
    const std::string path = folder + "/app_version.manifest";
    for (auto _ : state)
        orvane::ManifestFile::Write(path, "1.2.3");
    fs::remove_all(folder);
}

void PlainManifest(benchmark::State& state) {
    const std::string folder = MakeScratchFolder();
    const std::string path = folder + "/app_version.manifest";
    for (auto _ : state) {
        // The stream is opened inside the loop, and its destructor closes it at the end of the
        // iteration, so opening, flushing and closing are all timed.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The UTF-8 byte order mark is a literal of its own because a hex escape takes in every
        // hex digit after it: joined, \xBF would swallow the 1 of the version. The file is 3 + 5 =
        // 8 bytes long.
        out << "\xEF\xBB\xBF"
            << "1.2.3";
    }
    fs::remove_all(folder);
}

// A download folder of `files` files spread over ten sub-folders.
void FillFolder(const std::string& folder, int64_t files) {
    char relative[64];
    for (int64_t i = 0; i < files; ++i) {
        // File 27 becomes dir7/f27. The last digit picks the sub-folder, so 1,000 files give 100
        // in each of the ten.
        std::snprintf(relative, sizeof relative, "dir%d/f%lld", static_cast<int>(i % 10),
                      static_cast<long long>(i));
        fs::path file = fs::path(folder) / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
}

// Runs empty on a freshly filled folder in each iteration. The callable has to remove the
// sub-folders too, or the next fill would start from a partly built tree.
template <typename Empty>
void EmptyFolderWith(benchmark::State& state, Empty empty) {
    const std::string folder = MakeScratchFolder();
    for (auto _ : state) {
        // Creating the files costs time of its own, so the clock stands still during the fill and
        // runs for the removal alone.
        state.PauseTiming();
        FillFolder(folder, state.range(0));
        state.ResumeTiming();
        empty(folder);
    }
    fs::remove_all(folder);
}

void DescriptorEmpty(benchmark::State& state) {
    EmptyFolderWith(state,
                    [](const std::string& folder) { orvane::FileRemover::EmptyFolder(folder, folder); });
}

void StdRemoveAll(benchmark::State& state) {
    EmptyFolderWith(state, [](const std::string& folder) {
        // Removes the direct children one by one, which leaves the folder itself in place.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
    });
}

}  // namespace

// The manifest benchmarks do not read their argument; it shows up as /0 in the reported name.
BENCHMARK(AtomicManifest)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainManifest)->Arg(0)->Unit(benchmark::kMicrosecond);
// A fixed count of 20 bounds the untimed work: 20 fills of 1,000 files for each run, however fast
// the removal is.
BENCHMARK(DescriptorEmpty)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(StdRemoveAll)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({{"AtomicManifest", "PlainManifest"}, {"DescriptorEmpty", "StdRemoveAll"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
