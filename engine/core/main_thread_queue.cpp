/*
 * Collects callbacks under a mutex and runs them in batches on the thread that drains.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain(const std::function<void(const std::function<void()>&)>& run) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptying the queue first lets callbacks run unlocked, so they may call Post themselves.
        batch.swap(queue_);
    }
    for (const auto& work : batch)
        run(work);
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
