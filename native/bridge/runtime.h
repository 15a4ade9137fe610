#pragma once
// The asynchronous runtime: a pool for command tasks and a pool for the blocking work (file,
// network, device and model work) that commands hand off, plus named serial queues on the
// blocking pool for commands that must act on one state in the order they arrived.
//
// Both pools grow with demand (up to a high cap) instead of having a fixed size: a command keeps
// its thread until it answers (a download can take minutes), and a fixed pool would make every
// later call wait behind the long ones.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace talvino {

// Runs posted functions on its own threads, starting a new thread whenever every thread is busy
// (up to maxThreads; beyond that, functions wait their turn). Threads stay for later work until
// join().
class ElasticPool {
public:
    explicit ElasticPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}
    ~ElasticPool() { join(); }
    ElasticPool(const ElasticPool&) = delete;
    ElasticPool& operator=(const ElasticPool&) = delete;

    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
        if (idle_ < queue_.size() && threads_.size() < maxThreads_ && !stopping_)
            threads_.emplace_back([this] { work(); });
        else
            ready_.notify_one();
    }

    // Runs everything posted so far (and whatever that posts), then ends the threads.
    void join() {
        std::vector<std::thread> threads;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            stopping_ = true;
            ready_.notify_all();
        }
        // Threads may still be started by work already running; take them until none is left.
        while (true) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                threads.swap(threads_);
            }
            if (threads.empty()) break;
            for (std::thread& thread : threads)
                if (thread.joinable()) thread.join();
            threads.clear();
        }
    }

    std::size_t threadCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_.size();
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            --idle_;
            if (queue_.empty()) return;  // stopping, and nothing left to run
            std::function<void()> fn = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            fn();
            fn = nullptr;  // what the function held goes on this thread, before the next one
            lock.lock();
        }
    }

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

// Functions posted here run one at a time, in post order, on a pool's threads.
class SerialQueue {
public:
    explicit SerialQueue(ElasticPool& pool) : pool_(pool) {}

    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
        if (running_) return;
        running_ = true;
        pool_.post([this] { drain(); });
    }

private:
    void drain() {
        while (true) {
            std::function<void()> fn;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty()) {
                    running_ = false;
                    return;
                }
                fn = std::move(queue_.front());
                queue_.pop_front();
            }
            fn();
        }
    }

    ElasticPool& pool_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
};

class AsyncRuntime {
public:
    explicit AsyncRuntime(std::size_t maxTaskThreads = 64, std::size_t maxBlockingThreads = 64)
        : tasks_(maxTaskThreads), blocking_(maxBlockingThreads) {}
    ~AsyncRuntime() { join(); }

    template <class F>
    void spawn(F&& fn) {
        tasks_.post(std::function<void()>(std::forward<F>(fn)));
    }

    // Runs fn on the blocking pool; the caller waits on the returned future.
    template <class F>
    auto spawnBlocking(F&& fn) -> std::future<std::invoke_result_t<F>> {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::forward<F>(fn));
        auto future = task->get_future();
        blocking_.post([task] { (*task)(); });
        return future;
    }

    // Runs fn on the blocking pool without waiting for it.
    void postBlocking(std::function<void()> fn) { blocking_.post(std::move(fn)); }

    // The serial queue of this name (made on first use), on the blocking pool.
    SerialQueue& serial(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& queue = serials_[name];
        if (!queue) queue = std::make_unique<SerialQueue>(blocking_);
        return *queue;
    }

    // Waits for every task and blocking function to end. Called before anything they use (the
    // host's states, the main-thread queue, the page) is destroyed.
    void join() {
        tasks_.join();
        blocking_.join();
    }

private:
    ElasticPool tasks_;
    ElasticPool blocking_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<SerialQueue>> serials_;
};

}  // namespace talvino
