#include "platform/linux/glib_main_thread.h"

#include <glib.h>

namespace talvino::platform {

// One queue drained by one scheduled callback: the order of delivery is the order of post()
// whatever the threads, and a post from the main thread itself still runs later, never inside
// the caller (g_main_context_invoke would run it at once there and overtake earlier posts).
void GlibMainThread::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
    if (scheduled_) return;
    scheduled_ = true;
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &GlibMainThread::drain, this, nullptr);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

int GlibMainThread::drain(void* self) {
    auto* thread = static_cast<GlibMainThread*>(self);
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(thread->mutex_);
        batch.swap(thread->queue_);
        thread->scheduled_ = false;
    }
    // GLib calls this from C: nothing may unwind through it. A posted function that throws is
    // dropped; the ones after it still run.
    for (auto& fn : batch) {
        try {
            fn();
        } catch (...) {
        }
    }
    return G_SOURCE_REMOVE;
}

}  // namespace talvino::platform
