#pragma once
// Routes one call from the page to its command: exact, case-sensitive name; arguments checked
// before any command code runs; main-thread commands on the calling (main) thread, the others on
// the runtime (tasks, or the blocking pool, in a serial queue when the command names one); every
// answer delivered on the main thread.
#include <memory>
#include <optional>
#include <string>

#include "bridge/command.h"

namespace talvino {

// Receives the single answer of one call, on the main thread.
class Responder {
public:
    virtual ~Responder() = default;
    virtual void resolve(Reply reply) = 0;
    virtual void reject(const std::string& error) = 0;
};

class Dispatcher {
public:
    Dispatcher(CommandTable commands, HostContext& host);

    // Must be called on the main thread. rawArgs is the JSON text of the arguments object
    // (an empty text counts as {}).
    void call(const std::string& name, const std::string& rawArgs, std::shared_ptr<Responder> responder);

    bool has(const std::string& name) const { return find(name) != nullptr; }

private:
    const Command* find(const std::string& name) const;

    CommandTable commands_;
    HostContext& host_;
};

// The bridge's own rejection for these arguments, or nothing when the command may run.
std::optional<std::string> checkArguments(const Command& command, const nlohmann::json& args);

}  // namespace talvino
