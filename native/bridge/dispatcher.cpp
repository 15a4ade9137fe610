/*
 * Checks a page call against its command's argument specs, then runs the body where the command
 * says: at once on the main thread, or through the runtime as a task, on the blocking pool, or on
 * a named serial queue. An exception escaping a body becomes a rejection. Each answer reaches its
 * responder on the main thread.
 */
#include "bridge/dispatcher.h"

#include <exception>

namespace talvino {

namespace {

// A channel is exactly one member, "__channel", holding an unsigned number, so {"__channel": 3,
// "x": 1} or a negative id fails.
bool isChannel(const nlohmann::json& value) {
    if (!value.is_object() || value.size() != 1) return false;
    auto it = value.find("__channel");
    return it != value.end() && it->is_number_unsigned();
}

// Judges only the value's type; a missing or null optional string passes, and for every type the
// custom check is left to checkArguments.
std::optional<std::string> checkType(const ArgSpec& spec, const nlohmann::json& args) {
    auto it = args.find(spec.name);
    bool present = it != args.end();
    switch (spec.type) {
        case ArgType::OptionalString:
            if (!present || it->is_null() || it->is_string()) return std::nullopt;
            return "invalid argument `" + spec.name + "`: expected a string or null";
        case ArgType::String:
            if (!present) return "missing required argument `" + spec.name + "`";
            if (!it->is_string()) return "invalid argument `" + spec.name + "`: expected a string";
            return std::nullopt;
        case ArgType::Object:
            if (!present) return "missing required argument `" + spec.name + "`";
            if (!it->is_object()) return "invalid argument `" + spec.name + "`: expected an object";
            return std::nullopt;
        case ArgType::Channel:
            if (!present) return "missing required argument `" + spec.name + "`";
            if (!isChannel(*it)) return "invalid argument `" + spec.name + "`: expected a channel";
            return std::nullopt;
    }
    // Reached only when spec.type holds a value outside the enum, which then counts as passing.
    return std::nullopt;
}

// Runs a body and turns an escaping exception into a rejection, so that one broken command
// answers its call instead of taking the host down.
Result<Reply> runBody(const Command& command, Call& call) {
    try {
        return command.body(call);
    } catch (const std::exception& e) {
        return fail(std::string("internal: ") + e.what());
    } catch (...) {
        return fail("internal: unknown failure");
    }
}

void answer(Responder& responder, Result<Reply>&& result) {
    if (result.ok())
        responder.resolve(std::move(result).value());
    else
        responder.reject(result.error());
}

}  // namespace

// Specs are checked in table order and the first rejection wins. The custom check runs only after
// the type passes and only on a present, non-null value, and its text gets the argument name as a
// prefix. Members with no spec are never looked at.
std::optional<std::string> checkArguments(const Command& command, const nlohmann::json& args) {
    for (const ArgSpec& spec : command.args) {
        if (auto rejection = checkType(spec, args)) return rejection;
        auto it = args.find(spec.name);
        if (spec.check && it != args.end() && !it->is_null()) {
            if (auto rejection = spec.check(*it)) return "invalid argument `" + spec.name + "`: " + *rejection;
        }
    }
    return std::nullopt;
}

Dispatcher::Dispatcher(CommandTable commands, HostContext& host) : commands_(std::move(commands)), host_(host) {}

// Linear scan where the first match wins, so when two commands share a name the earlier one is
// always called.
const Command* Dispatcher::find(const std::string& name) const {
    for (const Command& command : commands_)
        if (command.name == name) return &command;
    return nullptr;
}

void Dispatcher::call(const std::string& name, const std::string& rawArgs, std::shared_ptr<Responder> responder) {
    const Command* command = find(name);
    if (!command) return responder->reject("command " + name + " not found");

    nlohmann::json args = nlohmann::json::object();
    if (!rawArgs.empty()) {
        // With exceptions turned off, bad text gives a discarded value instead of a throw.
        args = nlohmann::json::parse(rawArgs, nullptr, false);
        if (args.is_discarded()) return responder->reject("invalid arguments: not JSON");
        if (!args.is_object()) return responder->reject("invalid arguments: expected a JSON object");
    }
    if (auto rejection = checkArguments(*command, args)) return responder->reject("command " + name + ": " + *rejection);

    // The body runs synchronously here, and its answer is given before call returns.
    if (command->runs == Runs::MainThread) {
        Call call{args, host_};
        return answer(*responder, runBody(*command, call));
    }

    HostContext* host = &host_;
    // The args are moved into the closure, so the Call refers to the closure's own copy, which
    // lives as long as the task does.
    auto run = [command, host, args = std::move(args), responder = std::move(responder)]() mutable {
        Call call{args, *host};
        // Held through a shared pointer so the posted function stays copyable, as std::function
        // requires, without copying the reply.
        auto result = std::make_shared<Result<Reply>>(runBody(*command, call));
        // The responder travels with the answer: its last reference goes on the main thread, where
        // the page's request object it holds belongs, never on this thread.
        host->mainThread.post([responder = std::move(responder), result]() mutable {
            answer(*responder, std::move(*result));
            responder.reset();
        });
    };
    // Async goes to a runtime task. Blocking goes to the shared blocking pool, or to its serial
    // queue when one is named, so calls on one state run in arrival order.
    if (command->runs == Runs::Async)
        host_.runtime.spawn(std::move(run));
    else if (command->serialQueue.empty())
        host_.runtime.postBlocking(std::move(run));
    else
        host_.runtime.serial(command->serialQueue).post(std::move(run));
}

}  // namespace talvino
