/*
 * Tests when ProcessState becomes unusable. An exception that escapes while a guard from lock() is
 * alive makes later locks fail with "state_locked" and unusable() return true. An exception thrown
 * after the guard is released leaves the state usable. So does a guard released normally while an
 * unrelated exception unwinds.
 */
#include "host/process_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace talvino {
namespace {

TEST(ProcessState, ExceptionWhileGuardHeldMakesStateUnusable) {
    ProcessState<int> state;
    {
        auto guard = state.lock();
        ASSERT_TRUE(guard.ok());
        *guard.value() = 5;
    }
    // The throw destroys the guard after the value was half-changed to 6, which is the case that
    // must make the state unusable.
    EXPECT_THROW(
        {
            auto guard = state.lock();
            *guard.value() = 6;
            throw std::runtime_error("failed half-way");
        },
        std::runtime_error);

    auto again = state.lock();
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "state_locked");
    EXPECT_TRUE(state.unusable());
}

TEST(ProcessState, ExceptionOutsideTheGuardLeavesStateUsable) {
    ProcessState<int> state;
    EXPECT_THROW(
        {
            { auto guard = state.lock(); }
            throw std::runtime_error("after release");
        },
        std::runtime_error);
    // The guard's inner scope ended before the throw, so locking still succeeds.
    EXPECT_TRUE(state.lock().ok());
}

TEST(ProcessState, GuardTakenDuringUnwindingOfAnotherExceptionIsNotBlamed) {
    // A guard taken in a destructor that runs while an unrelated exception unwinds must not
    // mark the state unusable when it is released normally.
    ProcessState<int> state;
    struct Cleanup {
        ProcessState<int>& state;
        ~Cleanup() { auto guard = state.lock(); }
    };
    EXPECT_THROW(
        {
            Cleanup cleanup{state};
            throw std::runtime_error("unrelated");
        },
        std::runtime_error);
    EXPECT_TRUE(state.lock().ok());
}

}  // namespace
}  // namespace talvino
