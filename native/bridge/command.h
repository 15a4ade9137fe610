#pragma once
// A command of the host: its name, the arguments the bridge checks before any command code runs,
// where it runs, and its body. Bodies return a JSON value (or raw bytes) or one error string.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// Bytes that live elsewhere (a mapped file), kept alive by their holder as long as any copy of
// this exists: a large result reaches the page, or standard output, without being copied.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(std::shared_ptr<const void> holder, const std::uint8_t* data, std::size_t size)
        : holder_(std::move(holder)), data_(data), size_(size) {}

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> span() const { return {data_, size_}; }
    const std::shared_ptr<const void>& holder() const { return holder_; }

    // Equal when the bytes are.
    bool operator==(const SharedBytes& other) const {
        return size_ == other.size_ && (size_ == 0 || std::equal(data_, data_ + size_, other.data_));
    }

private:
    std::shared_ptr<const void> holder_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

using Reply = std::variant<Json, Bytes, SharedBytes>;

// The raw bytes of a reply (either byte form); empty for a JSON reply.
inline std::span<const std::uint8_t> replyBytes(const Reply& reply) {
    if (auto* owned = std::get_if<Bytes>(&reply)) return {owned->data(), owned->size()};
    if (auto* shared = std::get_if<SharedBytes>(&reply)) return shared->span();
    return {};
}
inline bool isBytes(const Reply& reply) { return !std::holds_alternative<Json>(reply); }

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

// Where a command's body runs. Whatever the place, its answer reaches the page on the main thread.
enum class Runs {
    MainThread,  // on the main thread, at once: only quick work that never waits
    Async,       // as a task of the runtime
    Blocking,    // on the runtime's blocking pool (disk, device, model work)
};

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
    // For a Blocking command: the serial queue it runs on (runtime.serial), so that commands
    // acting on one state run one at a time in the order they arrived; empty for none.
    std::string serialQueue = {};
};

using CommandTable = std::vector<Command>;

}  // namespace talvino
