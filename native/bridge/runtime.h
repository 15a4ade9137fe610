#pragma once
// The asynchronous runtime: a multi-threaded pool for command tasks and a separate pool for the
// blocking work (file and network I/O) those tasks hand off. A command task keeps its thread until
// it answers (a download can take minutes), so the task pool is sized for several long commands
// side by side plus a catalogue call, not for the number of cores.
#include <future>
#include <memory>
#include <type_traits>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

namespace talvino {

class AsyncRuntime {
public:
    AsyncRuntime(std::size_t taskThreads = 8, std::size_t blockingThreads = 4)
        : tasks_(taskThreads), blocking_(blockingThreads) {}
    ~AsyncRuntime() { join(); }

    template <class F>
    void spawn(F&& fn) {
        boost::asio::post(tasks_, std::forward<F>(fn));
    }

    // Runs fn on the blocking pool; the caller waits on the returned future.
    template <class F>
    auto spawnBlocking(F&& fn) -> std::future<std::invoke_result_t<F>> {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::forward<F>(fn));
        auto future = task->get_future();
        boost::asio::post(blocking_, [task] { (*task)(); });
        return future;
    }

    void join() {
        tasks_.join();
        blocking_.join();
    }

private:
    boost::asio::thread_pool tasks_;
    boost::asio::thread_pool blocking_;
};

}  // namespace talvino
