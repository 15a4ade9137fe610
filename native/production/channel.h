#pragma once
// An unbounded channel between threads with one sender and one receiver. Sending never blocks;
// each side notices when the other end is gone, which is how an abandoned capture thread learns
// to wind down and how a waiting command learns that its capture thread ended.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace talvino::production {

template <class T>
struct ChannelCore {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    bool senderAlive = true;
    bool receiverAlive = true;
};

template <class T>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<ChannelCore<T>> core) : core_(std::move(core)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            close();
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ~Sender() { close(); }

    // False when the receiver is gone; the value is then dropped.
    bool send(T value) {
        if (!core_) return false;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            if (!core_->receiverAlive) return false;
            core_->queue.push_back(std::move(value));
        }
        core_->ready.notify_all();
        return true;
    }

private:
    void close() {
        if (!core_) return;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            core_->senderAlive = false;
        }
        core_->ready.notify_all();
        core_.reset();
    }

    std::shared_ptr<ChannelCore<T>> core_;
};

template <class T>
class Receiver {
public:
    Receiver() = default;
    explicit Receiver(std::shared_ptr<ChannelCore<T>> core) : core_(std::move(core)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            close();
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ~Receiver() { close(); }

    // The next value, or nothing when the wait timed out or the sender is gone with nothing queued.
    template <class Rep, class Period>
    std::optional<T> receiveFor(std::chrono::duration<Rep, Period> timeout) {
        if (!core_) return std::nullopt;
        std::unique_lock<std::mutex> lock(core_->mutex);
        core_->ready.wait_for(lock, timeout, [this] { return !core_->queue.empty() || !core_->senderAlive; });
        if (core_->queue.empty()) return std::nullopt;
        T value = std::move(core_->queue.front());
        core_->queue.pop_front();
        return value;
    }

private:
    void close() {
        if (!core_) return;
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->receiverAlive = false;
        core_->queue.clear();
    }

    std::shared_ptr<ChannelCore<T>> core_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> makeChannel() {
    auto core = std::make_shared<ChannelCore<T>>();
    return {Sender<T>(core), Receiver<T>(core)};
}

}  // namespace talvino::production
