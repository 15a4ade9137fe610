#pragma once
// The page side of the bridge that the host provides: the script injected at document start,
// which defines window.__TALVINO_HOST__, and the script texts that deliver an event or a
// progress-channel message to it.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace talvino {

const std::string& pageBootstrapScript();

// window.__TALVINO_HOST__.event(name, payload), when the page has the bridge.
std::string eventScript(const std::string& name, const nlohmann::json& payload);

// window.__TALVINO_HOST__.channel(id, message), when the page has the bridge.
std::string channelScript(std::uint64_t channel, const nlohmann::json& message);

// JSON text that is also a valid JavaScript expression; invalid UTF-8 in strings becomes U+FFFD
// rather than failing the whole message.
std::string toScriptLiteral(const nlohmann::json& value);

}  // namespace talvino
