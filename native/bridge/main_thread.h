#pragma once
// Where answers, events and channel messages are handed to the page. Everything that touches the
// web view goes through post(), which runs the function later on the main thread, in post order.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace talvino {

class MainThread {
public:
    virtual ~MainThread() = default;
    virtual void post(std::function<void()> fn) = 0;
};

// The page side of events and progress channels; called on the main thread only.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void event(const std::string& name, const nlohmann::json& payload) = 0;
    virtual void channelMessage(std::uint64_t channel, const nlohmann::json& message) = 0;
};

}  // namespace talvino
