// The GTK main thread's queue: GLib runs it from C, so a function that throws must not unwind
// through GLib (that ends the process); the functions after it still run, in order.
#include "platform/linux/glib_main_thread.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace talvino::platform {
namespace {

TEST(GlibMainThread, AFunctionThatThrowsNeitherEndsTheProgramNorStopsTheOthers) {
    GlibMainThread mainThread;
    std::vector<std::string> ran;
    mainThread.post([&] { ran.push_back("first"); });
    mainThread.post([] { throw std::runtime_error("a failure in a posted function"); });
    mainThread.post([] { throw 42; });
    mainThread.post([&] { ran.push_back("after"); });
    for (int i = 0; i < 100 && ran.size() < 2; ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after"}));

    mainThread.post([&] { ran.push_back("later"); });
    for (int i = 0; i < 100 && ran.size() < 3; ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(ran.back(), "later");
}

}  // namespace
}  // namespace talvino::platform
