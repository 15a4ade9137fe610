#pragma once
// A page that keeps every event and channel message it receives, in arrival order, as
// {"event", "payload"} and {"channel", "message"} objects.
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/main_thread.h"

namespace talvino::testing {

struct RecordingPage : PageSink {
    std::vector<nlohmann::json> lines;
    void event(const std::string& name, const nlohmann::json& payload) override {
        lines.push_back({{"event", name}, {"payload", payload}});
    }
    void channelMessage(std::uint64_t channel, const nlohmann::json& message) override {
        lines.push_back({{"channel", channel}, {"message", message}});
    }
};

}  // namespace talvino::testing
