#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Reads a file that ships with the application, the way the platform hands out packaged files: by a plain
// path, a "file://" address, or the package form "jar:file://<package.zip>!/<entry>" (an entry inside the
// application's zip package). The read runs on a worker thread once sent; poll isDone(), or Wait() for it,
// and then look at error() (empty on success) and the data.
class PackagedFileRequest {
  public:
    // Error texts the request reports.
    static constexpr const char* kNotFound = "HTTP/1.1 404 Not Found";
    static constexpr const char* kMalformedAddress = "Malformed URL";

    explicit PackagedFileRequest(std::string address);
    ~PackagedFileRequest();  // waits for a read under way
    PackagedFileRequest(const PackagedFileRequest&) = delete;
    PackagedFileRequest& operator=(const PackagedFileRequest&) = delete;

    // Starts the read; a second call does nothing.
    void Send();
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Blocks until a sent read is done; returns at once when it is done or was never sent.
    void Wait();

    const std::string& address() const { return address_; }
    // The failure text once done, empty when the read succeeded.
    const std::string& error() const;
    // The bytes read, once done without error (moved out by TakeData).
    const std::vector<uint8_t>& data() const;
    std::vector<uint8_t> TakeData();

  private:
    void Run();
    void RequireDone() const;

    std::string address_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::string error_;
    std::vector<uint8_t> data_;
};

}  // namespace engine
