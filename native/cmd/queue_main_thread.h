#pragma once
// A main thread without a window system: posted functions wait in a queue until the owner
// drains it with runUntil().
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "bridge/main_thread.h"

namespace talvino {

class QueueMainThread : public MainThread {
public:
    // Notifies under the lock: once the owner has run the last function it may destroy this
    // object, which must not happen while another thread is still inside notify_one().
    void post(std::function<void()> fn) override {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
        ready_.notify_one();
    }

    // Runs posted functions, in order, until done() is true after one of them.
    void runUntil(const std::function<bool()>& done) {
        while (!done()) {
            std::function<void()> next;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            next();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace talvino
