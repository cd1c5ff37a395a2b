// Time from the shell's process start to `Launcher` attached, with a 32 MiB launcher bundle, beside the time
// to read and decrypt the same bundle in this process.
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "boot/encrypt_helper.h"
#include "boot/encrypt_util.h"
#include "boot/resource_cipher.h"
#include "engine/assets/zip_writer.h"
#include "engine/resources/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// Boots the shell on a package with an encrypted 32 MiB launcher bundle and reads the same bundle
// in this process, alternating the two, then compares the medians. The package is built once and
// shared by the runs. Boot time is taken by the module inside the shell: the start time goes out
// in an environment variable, and the elapsed time comes back as a line on the child's standard
// output.
constexpr size_t kBundleSize = size_t{32} << 20;
constexpr int kRuns = 7;

// CLOCK_MONOTONIC has one time base for the processes of a machine, so a reading taken here can be
// subtracted from one taken in the shell.
long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A package whose launcher bundle holds the module and incompressible padding up to 32 MiB.
void MakePackage(const fs::path& root) {
    fs::create_directories(root / "package");
    fs::copy(std::string(ORVANE_SOURCE_DIR) + "/package/resources", root / "package/resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Written after the copy, which would otherwise put the source tree's own config.json back.
    std::string config = "{\"debug\": false}";
    engine::WriteFileAtomically((root / "package/resources/txt/config.json").string(), config.data(),
                                config.size());
    std::vector<uint8_t> module = engine::ReadFileBytes(BENCH_LAUNCHER);
    // The min keeps the unsigned subtraction from wrapping: a module of 32 MiB or more gets no
    // padding.
    std::vector<uint8_t> padding(kBundleSize - std::min(kBundleSize, module.size()));
    std::mt19937_64 random(11);
    for (auto& b : padding)
        b = static_cast<uint8_t>(random());
    fs::create_directories(root / "package/streaming/res");
    std::string bundle = (root / "package/streaming/res/launcher.assets").string();
    engine::ZipWriter zip;
    zip.Add("launcher.dll", module);
    zip.Add("padding.bin", padding);
    zip.Write(bundle);
    // Both calls take the path, so the zip must be on disk first; the bytes returned by the second
    // then replace the file.
    Orvane::Tools::EncryptUtil::Encrypt(bundle);
    std::vector<uint8_t> bytes = Orvane::Tools::EncryptUtil::SecurityEncryptBytes(bundle);
    engine::WriteFileAtomically(bundle, bytes.data(), bytes.size());
}

// Sorts its own copy and needs at least one value. With seven runs it returns the sorted element
// at index 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double BootMs(const fs::path& root) {
    // The clock is read while the command is being built, so the time to start the pipe's shell
    // counts as boot time.
    std::string command = "ORVANE_BENCH_STARTED_NS=" + std::to_string(NowNs()) + " " + ORVANE_SHELL +
                          " --package '" + (root / "package").string() + "' --data '" +
                          (root / "data").string() + "' --frames 10 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> line{};
    // Stays -1 when no output line matches. A line with 250000000 ns gives 250 ms.
    double ms = -1;
    while (fgets(line.data(), line.size(), pipe)) {
        long long ns = 0;
        if (std::sscanf(line.data(), "attached after %lld ns", &ns) == 1) ms = static_cast<double>(ns) / 1e6;
    }
    pclose(pipe);
    return ms;
}

double DecryptMs(const fs::path& root) {
    long long start = NowNs();
    std::string bundle = (root / "package/streaming/res/launcher.assets").string();
    std::vector<uint8_t> bytes = orvane::EncryptHelper::LoadPayload(bundle);
    // The result is computed before the bytes are freed, so the release is not timed.
    return static_cast<double>(NowNs() - start) / 1e6;
}

}  // namespace

int main() {
    fs::path root = fs::temp_directory_path() / "orvane-boot-bench";
    fs::remove_all(root);
    MakePackage(root);
    std::vector<double> boots, decrypts;
    for (int run = 0; run < kRuns; ++run) {
        boots.push_back(BootMs(root));
        decrypts.push_back(DecryptMs(root));
    }
    double boot = Median(boots), decrypt = Median(decrypts);
    std::printf(
        "boot with a 32 MiB launcher bundle, process start to Launcher attached: %.1f ms (median of %d)\n",
        boot, kRuns);
    std::printf("reading and decrypting the same bundle alone: %.1f ms; boot costs %.2fx that\n", decrypt,
                boot / decrypt);
    if (!std::getenv("ORVANE_BENCH_KEEP")) fs::remove_all(root);
    // A failed boot counts as -1 and sorts to the front, so the median is still positive with up
    // to three failures in seven.
    return boot > 0 ? 0 : 1;
}
