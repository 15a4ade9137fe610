#pragma once
// The GTK main thread as the bridge's MainThread: functions posted from any thread run later on
// the default GLib main context, strictly in post order.
#include <deque>
#include <functional>
#include <mutex>

#include "bridge/main_thread.h"

namespace talvino::platform {

class GlibMainThread : public MainThread {
public:
    GlibMainThread() = default;
    GlibMainThread(const GlibMainThread&) = delete;
    GlibMainThread& operator=(const GlibMainThread&) = delete;

    void post(std::function<void()> fn) override;

private:
    static int drain(void* self);

    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool scheduled_ = false;
};

}  // namespace talvino::platform
