#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace orvane::testing {

// A named pipe planted where a file is expected. A reader that opens it the ordinary way waits for a writer
// that never comes; the tests must not hang with it, so a call that blocks is released after a while (by
// opening the pipe's write end and closing it) and reported as blocked.
class PlantedPipe {
  public:
    explicit PlantedPipe(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    }
    bool made() const { return made_; }

    // Whether `call` returned on its own within a few seconds.
    bool ReturnsWithoutBlocking(const std::function<void()>& call) const {
        std::future<void> done = std::async(std::launch::async, call);
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
            done.get();
            return true;
        }
        while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) ::close(writer);
        }
        return false;
    }

  private:
    std::string path_;
    bool made_ = false;
};

}  // namespace orvane::testing
