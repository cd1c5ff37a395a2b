/*
 * Counts launches of a downloaded bundle in one small JSON record and keeps refused hashes in a
 * text file, both in folder_. BeginLaunch must run before the bundle is loaded, and MarkHealthy
 * after the game is seen to run; a record that survives to the next start is what raises the
 * count.
 */
#include "boot/launch_guard.h"

#include <openssl/evp.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace orvane {
namespace {

std::string ReadText(const std::string& path) {
    try {
        std::vector<uint8_t> bytes = engine::ReadFileBytes(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const engine::FileNotFoundError&) {
        // Only a missing file reads as empty text; other read errors reach the caller.
        return {};
    }
}

void WriteText(const std::string& path, const std::string& text) {
    engine::WriteFileAtomically(path, text.data(), text.size());
}

struct Attempt {
    std::string hash;
    int launches = 0;
};

// A record that cannot be read (it should not happen: it is written atomically) counts as no record.
Attempt ReadAttempt(const std::string& path) {
    // With exceptions off, bad or empty text gives a discarded value, which fails the is_object
    // test below.
    nlohmann::json record = nlohmann::json::parse(ReadText(path), nullptr, false);
    if (!record.is_object() || !record.contains("bundle") || !record["bundle"].is_string() ||
        !record.contains("launches") || !record["launches"].is_number_integer())
        return {};
    return {record["bundle"].get<std::string>(), record["launches"].get<int>()};
}

}  // namespace

LaunchGuard::LaunchGuard(std::string folder) : folder_(std::move(folder)) {}

std::string LaunchGuard::HashOf(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw engine::InvalidOperationError("Could not hash the bundle.");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

LaunchGuard::Verdict LaunchGuard::BeginLaunch(const std::string& hash) {
    if (IsRefused(hash)) return Verdict::Refused;
    int unhealthy = UnhealthyLaunches(hash);
    // With a limit of 2, the first start writes 1, the second finds 1 and writes 2, and the third
    // finds 2 and refuses.
    if (unhealthy >= kMaxUnhealthyLaunches) {
        // Refused before the record goes: if the process dies between the two steps, the next
        // start still finds the refusal instead of a fresh count.
        Refuse(hash);
        std::error_code ec;
        std::filesystem::remove(AttemptPath(), ec);
        return Verdict::CrashLoop;
    }
    nlohmann::json record = {{"bundle", hash}, {"launches", unhealthy + 1}};
    WriteText(AttemptPath(), record.dump() + "\n");
    return Verdict::Proceed;
}

void LaunchGuard::MarkHealthy() {
    std::error_code ec;
    std::filesystem::remove(AttemptPath(), ec);
}

int LaunchGuard::UnhealthyLaunches(const std::string& hash) const {
    Attempt attempt = ReadAttempt(AttemptPath());
    // There is one record for all bundles, so a launch of another hash counts from 0 and
    // overwrites it.
    return attempt.hash == hash ? attempt.launches : 0;
}

bool LaunchGuard::IsRefused(const std::string& hash) const {
    std::istringstream lines(ReadText(RefusedPath()));
    for (std::string line; std::getline(lines, line);)
        if (line == hash) return true;
    return false;
}

void LaunchGuard::Refuse(const std::string& hash) {
    if (IsRefused(hash)) return;
    // The write replaces the whole file, so the earlier hashes are read back and written again.
    WriteText(RefusedPath(), ReadText(RefusedPath()) + hash + "\n");
}

}  // namespace orvane
