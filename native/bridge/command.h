#pragma once
// A command of the host: its name, the arguments the bridge checks before any command code runs,
// where it runs, and its body. Bodies return a JSON value (or raw bytes) or one error string.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/main_thread.h"
#include "bridge/runtime.h"
#include "host/result.h"
#include "host/settings.h"
#include "host/state_registry.h"

namespace talvino {

using Bytes = std::vector<std::uint8_t>;
// Command results keep their fields in the order the command built them.
using Json = nlohmann::ordered_json;
using Reply = std::variant<Json, Bytes>;

enum class ArgType {
    String,          // a JSON string, required
    OptionalString,  // a JSON string, null or missing
    Object,          // a JSON object, required
    Channel,         // {"__channel": <id>} made by the page, required
};

struct ArgSpec {
    std::string name;
    ArgType type;
    // Extra shape check run by the bridge; returns the rejection text when the value is unusable.
    std::function<std::optional<std::string>(const nlohmann::json&)> check = {};
};

enum class Runs { MainThread, Async };

// Everything a command body may use: settings, process-wide states, the runtime and the page.
struct HostContext {
    Settings settings;
    StateRegistry& states;
    AsyncRuntime& runtime;
    MainThread& mainThread;
    PageSink& page;

    // Sends an event to every listener of the page, from any thread, in send order.
    void emit(const std::string& name, const nlohmann::json& payload);
};

// A progress channel passed by the page; send() may be called from any thread.
class Channel {
public:
    Channel(HostContext& host, std::uint64_t id) : host_(&host), id_(id) {}
    void send(const nlohmann::json& message) const;
    std::uint64_t id() const { return id_; }

private:
    HostContext* host_;
    std::uint64_t id_;
};

struct Call {
    const nlohmann::json& args;
    HostContext& host;

    // Argument accessors; the bridge has already checked presence and type.
    std::string string(const std::string& name) const { return args.at(name).get<std::string>(); }
    std::optional<std::string> optionalString(const std::string& name) const;
    const nlohmann::json& object(const std::string& name) const { return args.at(name); }
    Channel channel(const std::string& name) const;
};

struct Command {
    std::string name;
    std::vector<ArgSpec> args;
    Runs runs;
    std::function<Result<Reply>(Call&)> body;
};

using CommandTable = std::vector<Command>;

}  // namespace talvino
