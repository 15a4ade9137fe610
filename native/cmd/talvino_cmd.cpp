// talvino-cmd NAME 'JSON' [NAME 'JSON' ...]
// Runs commands of the host in one process, without a window, through the same registry, states
// and argument checks as the desktop program. Results go to standard output (JSON, or raw bytes),
// channel messages and events to standard error as JSON lines; the first error ends the run.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "host/program.h"

using namespace talvino;

namespace {

class StderrPage : public PageSink {
public:
    void event(const std::string& name, const nlohmann::json& payload) override {
        std::cerr << nlohmann::json{{"event", name}, {"payload", payload}}.dump() << '\n';
    }
    void channelMessage(std::uint64_t channel, const nlohmann::json& message) override {
        std::cerr << nlohmann::json{{"channel", channel}, {"message", message}}.dump() << '\n';
    }
};

int usage() {
    std::cerr << "usage: talvino-cmd [--server URL] NAME 'JSON' [NAME 'JSON' ...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Settings settings = compiledSettings();
    std::size_t i = 0;
    if (i < args.size() && args[i] == "--server") {
        if (i + 1 >= args.size()) return usage();
        settings.serverBase = args[i + 1];
        i += 2;
    }
    if (i >= args.size() || (args.size() - i) % 2 != 0) return usage();

    StateRegistry states;
    registerStates(states);
    AsyncRuntime runtime;
    QueueMainThread mainThread;
    StderrPage page;
    HostContext host{settings, states, runtime, mainThread, page};
    Dispatcher dispatcher(programCommands(), host);

    for (; i < args.size(); i += 2) {
        auto answer = callAndWait(mainThread, dispatcher, args[i], args[i + 1]);
        if (!answer->reply) {
            std::cerr << answer->error << '\n';
            std::cout.flush();
            std::_Exit(1);
        }
        if (auto* bytes = std::get_if<Bytes>(&*answer->reply))
            std::cout.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        else
            std::cout << std::get<Json>(*answer->reply).dump() << '\n';
        std::cout.flush();
    }
    return 0;
}
