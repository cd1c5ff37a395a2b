/*
 * Performs one file read on a worker thread and publishes the result through an atomic flag. Send
 * starts Run, which has Read pick a plain file or a zip entry by the address's prefix. The
 * accessors throw until the flag is set, so the fields are not read while the worker fills them.
 */
#include "engine/assets/packaged_file_request.h"

#include <string_view>

#include "engine/assets/zip_archive.h"
#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarScheme = "jar:file://";
constexpr std::string_view kJarSeparator = "!/";

// An empty error means success, even when data has no bytes.
struct ReadResult {
    std::string error;
    std::vector<uint8_t> data;
};

ReadResult ReadPlainFile(const std::string& path) {
    try {
        return {{}, ReadFileBytes(path)};
    } catch (const FileNotFoundError&) {
        return {PackagedFileRequest::kNotFound, {}};
    } catch (const Error& e) {
        return {std::string("Cannot read file: ") + e.what(), {}};
    }
}

ReadResult ReadPackageEntry(std::string_view address) {
    std::string_view rest = address.substr(kJarScheme.size());
    size_t separator = rest.find(kJarSeparator);
    if (separator == std::string_view::npos || separator == 0 ||
        separator + kJarSeparator.size() == rest.size())
        return {PackagedFileRequest::kMalformedAddress, {}};
    std::string package(rest.substr(0, separator));
    std::string entry(rest.substr(separator + kJarSeparator.size()));
    try {
        ZipArchive archive = ZipArchive::OpenFile(package);
        if (!archive.Contains(entry)) return {PackagedFileRequest::kNotFound, {}};
        return {{}, archive.Read(entry)};
    } catch (const FileNotFoundError&) {
        return {PackagedFileRequest::kNotFound, {}};
    } catch (const Error& e) {
        return {std::string("Cannot read package: ") + e.what(), {}};
    }
}

ReadResult Read(const std::string& address) {
    std::string_view view = address;
    if (view.starts_with(kJarScheme)) return ReadPackageEntry(view);
    if (view.starts_with(kFileScheme)) return ReadPlainFile(std::string(view.substr(kFileScheme.size())));
    // Other schemes are refused instead of being tried as file names. "jar:app.zip" contains no
    // "://", so it needs the second test.
    if (view.find("://") != std::string_view::npos || view.starts_with("jar:"))
        return {PackagedFileRequest::kMalformedAddress, {}};
    return ReadPlainFile(address);
}

}  // namespace

PackagedFileRequest::PackagedFileRequest(std::string address) : address_(std::move(address)) {}

PackagedFileRequest::~PackagedFileRequest() {
    // Destroying a joinable std::thread terminates the process, and Run still uses this object's
    // members.
    if (worker_.joinable()) worker_.join();
}

void PackagedFileRequest::Send() {
    // After Wait the worker is no longer joinable, so isDone() is what then stops a second read.
    if (worker_.joinable() || isDone()) return;
    worker_ = std::thread([this] { Run(); });
}

void PackagedFileRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

void PackagedFileRequest::Run() {
    ReadResult result = Read(address_);
    error_ = std::move(result.error);
    data_ = std::move(result.data);
    // Set last: the release store pairs with the acquire in isDone(), so a thread that sees true
    // also sees both results.
    done_.store(true, std::memory_order_release);
}

void PackagedFileRequest::RequireDone() const {
    if (!isDone())
        throw InvalidOperationError("The packaged-file request for '" + address_ + "' is not done.");
}

const std::string& PackagedFileRequest::error() const {
    RequireDone();
    return error_;
}

const std::vector<uint8_t>& PackagedFileRequest::data() const {
    RequireDone();
    return data_;
}

std::vector<uint8_t> PackagedFileRequest::TakeData() {
    RequireDone();
    // The move empties data_, so a second call returns no bytes.
    return std::move(data_);
}

}  // namespace engine
