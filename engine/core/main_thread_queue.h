#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any other thread (messages from Java, finished background reads). The
// engine drains it at the start of every frame, in the order posted. Holders on other threads keep it by
// shared pointer, so posting after the engine has gone is harmless.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work);

    // Runs everything posted so far; work posted while draining waits for the next drain.
    void Drain(const std::function<void(const std::function<void()>&)>& run);

    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
