#pragma once
// A process-wide value behind its own mutex. If an exception escapes while the guard is held,
// the value may be half-changed, so the state is marked unusable and every later lock fails with
// "state_locked" (the same rule as a poisoned mutex).
#include <exception>
#include <mutex>
#include <optional>

#include "host/result.h"

namespace talvino {

inline constexpr const char* kStateLocked = "state_locked";

template <class T>
class ProcessState {
public:
    class Guard {
    public:
        Guard(ProcessState& owner) : owner_(&owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}
        Guard(Guard&& other) noexcept = default;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (owner_ && lock_.owns_lock() && std::uncaught_exceptions() > exceptions_) owner_->unusable_ = true;
        }
        T& operator*() { return owner_->value_; }
        T* operator->() { return &owner_->value_; }

    private:
        ProcessState* owner_;
        std::unique_lock<std::mutex> lock_;
        int exceptions_;
    };

    ProcessState() = default;
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // Takes the guard, or fails with "state_locked" when an earlier holder ended abnormally.
    Result<Guard> lock() {
        Guard guard(*this);
        if (unusable_) return fail(kStateLocked);
        return Result<Guard>(std::move(guard));
    }

    bool unusable() {
        std::lock_guard<std::mutex> lock(mutex_);
        return unusable_;
    }

private:
    std::mutex mutex_;
    T value_{};
    bool unusable_ = false;
};

}  // namespace talvino
