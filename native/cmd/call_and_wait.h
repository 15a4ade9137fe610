#pragma once
// Runs one command call to its end without a window: the call is posted to a queue-driven main
// thread, which is drained until the answer arrives. Used by talvino-cmd and by the tests that
// go through the real dispatcher.
#include <memory>
#include <optional>
#include <string>

#include "bridge/dispatcher.h"
#include "cmd/queue_main_thread.h"

namespace talvino {

// The one answer of a call, as the page would receive it.
struct RecordedAnswer : Responder {
    bool done = false;
    std::optional<Reply> reply;
    std::string error;
    void resolve(Reply r) override {
        reply = std::move(r);
        done = true;
    }
    void reject(const std::string& e) override {
        error = e;
        done = true;
    }
};

inline std::shared_ptr<RecordedAnswer> callAndWait(QueueMainThread& mainThread, Dispatcher& dispatcher,
                                                   const std::string& name, const std::string& args) {
    auto answer = std::make_shared<RecordedAnswer>();
    mainThread.post([&dispatcher, name, args, answer] { dispatcher.call(name, args, answer); });
    mainThread.runUntil([&] { return answer->done; });
    return answer;
}

}  // namespace talvino
