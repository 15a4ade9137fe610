/*
 * Carries command work back to the page: events and channel messages are posted to the main
 * thread, and call arguments are read from JSON the bridge has already checked.
 */
#include "bridge/command.h"

namespace talvino {

void HostContext::emit(const std::string& name, const nlohmann::json& payload) {
    PageSink* page = &this->page;
    mainThread.post([page, name, payload] { page->event(name, payload); });
}

void Channel::send(const nlohmann::json& message) const {
    PageSink* page = &host_->page;
    // Only the page pointer and id are captured, so the posted function never reads this Channel
    // after send returns.
    std::uint64_t id = id_;
    host_->mainThread.post([page, id, message] { page->channelMessage(id, message); });
}

std::optional<std::string> Call::optionalString(const std::string& name) const {
    auto it = args.find(name);
    if (it == args.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

Channel Call::channel(const std::string& name) const {
    return Channel(host, args.at(name).at("__channel").get<std::uint64_t>());
}

}  // namespace talvino
