// The resource cipher against OpenSSL's own AES-128-CTR over the same bytes, and the peak memory of
// decrypting a file against the file's size.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "boot/encrypt_helper.h"
#include "boot/encrypt_util.h"

namespace {

// Times decryption of a 64 MiB file and of a buffer in memory, each beside OpenSSL's counter mode
// on the same amount of data. The file is created on first use and shared by the file benchmarks,
// and the in-memory ones share one static buffer. After the run the recorded times are turned into
// throughput shares. A separate step then measures peak memory in a child process, and the test
// file is deleted last.
constexpr size_t kFileSize = size_t{64} << 20;

const std::string& TestFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "orvane-cipher-bench.assets").string();
        std::vector<char> bytes(kFileSize);
        std::mt19937_64 random(7);
        for (auto& b : bytes)
            b = static_cast<char>(random());
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before its path is handed out.
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

void BM_UnSecurityBytes(benchmark::State& state) {
    const std::string& path = TestFile();
    for (auto _ : state) {
        std::vector<uint8_t> out = Orvane::Tools::EncryptUtil::UnSecurityEncryptBytes(path);
        benchmark::DoNotOptimize(out.data());
    }
    // Iterations times the file size, from which the library derives bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// What a loader does with a protected bundle: read, transform and drop the name prefix.
void BM_DecryptBundle(benchmark::State& state) {
    const std::string& path = TestFile();
    for (auto _ : state) {
        std::vector<uint8_t> out = orvane::EncryptHelper::LoadPayload(path);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// The same work with the library's counter mode: read the file whole, transform it in place.
void BM_OpenSslAes128Ctr(benchmark::State& state) {
    const std::string& path = TestFile();
    unsigned char key[16] = {1, 2, 3}, iv[16] = {};
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // The buffer is allocated in each iteration, so its cost counts here as it does for a call
        // that returns a new vector.
        std::vector<uint8_t> bytes(kFileSize);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key, iv);
        int outl = 0;
        // The cipher may write over its own input. Counter mode is a stream mode that puts out all
        // bytes at once, so no final call is needed. The length parameter is an int, and 64 MiB
        // (67,108,864) fits.
        EVP_EncryptUpdate(ctx, bytes.data(), &outl, bytes.data(), static_cast<int>(bytes.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// The transforms alone, over bytes already in memory.
std::vector<uint8_t>& MemoryBytes() {
    // Filling the vector touches its memory before any timed loop, so first-use page faults do not
    // fall into the measurement.
    static std::vector<uint8_t> bytes(kFileSize, 0x5a);
    return bytes;
}

void BM_KeystreamInMemory(benchmark::State& state) {
    // Derived once outside the loop, so the figure covers the transform and not the key
    // derivation.
    orvane::ResourceCipher::Key key = orvane::ResourceCipher::DeriveKey("pelicanqrtw", "launcher");
    auto& bytes = MemoryBytes();
    for (auto _ : state) {
        // Works in place, so each pass transforms what the previous one left in the buffer.
        orvane::ResourceCipher::Apply(key, bytes, 0, bytes.size(), 0);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_OpenSslCtrInMemory(benchmark::State& state) {
    unsigned char key[16] = {1, 2, 3}, iv[16] = {};
    auto& bytes = MemoryBytes();
    for (auto _ : state) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key, iv);
        int outl = 0;
        EVP_EncryptUpdate(ctx, bytes.data(), &outl, bytes.data(), static_cast<int>(bytes.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

BENCHMARK(BM_UnSecurityBytes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecryptBundle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenSslAes128Ctr)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_KeystreamInMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenSslCtrInMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Decrypts once in a fresh child process and reports how far its peak resident size rose above where it was.
void ReportPeakMemory() {
    // Fetched before the fork, so creating the file, which needs a 64 MiB buffer, cannot count
    // towards the child's peak.
    const std::string& path = TestFile();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    // Peak resident size is a high-water mark that does not fall again. In this process it would
    // already include the benchmarks that ran before, which is why a child does the measuring.
    pid_t child = fork();
    if (child == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        std::vector<uint8_t> out = Orvane::Tools::EncryptUtil::UnSecurityEncryptBytes(path);
        benchmark::DoNotOptimize(out.data());
        getrusage(RUSAGE_SELF, &after);
        // Linux reports ru_maxrss in kilobytes, hence the factor 1024.
        long grown = (after.ru_maxrss - before.ru_maxrss) * 1024;
        if (write(pipeFds[1], &grown, sizeof grown) != sizeof grown) _exit(1);
        // _exit skips the stdio flush, so output still buffered from the parent is not printed a
        // second time by the child.
        _exit(0);
    }
    long grown = 0;
    // A short read gives -1, which marks the measurement as failed.
    if (read(pipeFds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    waitpid(child, nullptr, 0);
    std::printf(
        "peak memory of one UnSecurityBytes: %.2f MiB above the process's own, file %.2f MiB "
        "(overhead %.2f MiB)\n",
        grown / 1048576.0, kFileSize / 1048576.0, (grown - static_cast<long>(kFileSize)) / 1048576.0);
}

void PrintThroughputShare(const bench::TimeRecordingReporter& reporter, const char* what, const char* ours,
                          const char* theirs, int goalPercent = 70) {
    // Both sides process the same number of bytes, so the throughput share is the inverse of the
    // time ratio: 100 ms against OpenSSL's 80 ms gives 80 %. Nothing is printed unless both times
    // are above zero, which also keeps the division valid.
    const double a = reporter.time(ours), b = reporter.time(theirs);
    if (a > 0 && b > 0)
        std::printf("%s: %.1f %% of OpenSSL AES-128-CTR throughput (goal: at least %d %%)\n", what,
                    100.0 * b / a, goalPercent);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintThroughputShare(reporter, "UnSecurityBytes (file read and transform)", "BM_UnSecurityBytes",
                         "BM_OpenSslAes128Ctr");
    // This line is held to 95 % instead of the default 70. The goals are printed for the reader
    // and do not affect the exit code.
    PrintThroughputShare(reporter, "decrypting a bundle (read, transform, name prefix dropped)",
                         "BM_DecryptBundle", "BM_OpenSslAes128Ctr", 95);
    PrintThroughputShare(reporter, "keystream alone, in memory", "BM_KeystreamInMemory",
                         "BM_OpenSslCtrInMemory");
    // Comes after the benchmarks so that its memory use and its child process do not disturb their
    // timing.
    ReportPeakMemory();
    std::filesystem::remove(TestFile());
    benchmark::Shutdown();
    return 0;
}
