// talvino-cmd NAME 'JSON' [NAME 'JSON' ...]
// Runs commands of the host in one process, without a window, through the same registry, states
// and argument checks as the desktop program. Results go to standard output (JSON, or raw bytes),
// channel messages and events to standard error as JSON lines; the first error ends the run.
// Built twice: talvino-cmd, and talvino-cmd-test (TALVINO_TEST_BUILD), whose microphone may be a
// WAV file named by TALVINO_AUDIO_FILE.
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "host/program.h"
#ifdef TALVINO_TEST_BUILD
#include "platform/test_audio_input.h"
#endif

using namespace talvino;

namespace {

// JSON text for the terminal: text that is not UTF-8 (a device name, say) is replaced, never a
// reason to stop.
std::string jsonLine(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
std::string jsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

class StderrPage : public PageSink {
public:
    void event(const std::string& name, const nlohmann::json& payload) override {
        std::cerr << jsonLine(nlohmann::json{{"event", name}, {"payload", payload}}) << '\n';
    }
    void channelMessage(std::uint64_t channel, const nlohmann::json& message) override {
        std::cerr << jsonLine(nlohmann::json{{"channel", channel}, {"message", message}}) << '\n';
    }
};

int usage() {
    std::cerr << "usage: talvino-cmd [--server URL] NAME 'JSON' [NAME 'JSON' ...]\n";
    return 2;
}

// Raw bytes straight to standard output, from wherever they are (a mapped file): no copy of ours.
bool writeOut(std::span<const std::uint8_t> bytes) {
    std::cout.flush();
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

int run(const std::vector<std::string>& args, std::size_t i, const Settings& settings) {
    StateRegistry states;
    registerStates(states);
    QueueMainThread mainThread;
    StderrPage page;
    // Declared after everything its tasks use, so it is destroyed (joined) first.
    AsyncRuntime runtime;
    HostContext host{settings, states, runtime, mainThread, page};
#ifdef TALVINO_TEST_BUILD
    Dispatcher dispatcher(programCommands(platform::testAudioInput()), host);
#else
    Dispatcher dispatcher(programCommands(), host);
#endif

    int status = 0;
    for (; i < args.size(); i += 2) {
        auto answer = callAndWait(mainThread, dispatcher, args[i], args[i + 1]);
        if (!answer->reply) {
            std::cerr << answer->error << '\n';
            status = 1;
            break;
        }
        if (isBytes(*answer->reply)) {
            if (!writeOut(replyBytes(*answer->reply))) {
                status = 1;
                break;
            }
        } else {
            std::cout << jsonLine(std::get<Json>(*answer->reply)) << '\n';
        }
        std::cout.flush();
    }
    std::cout.flush();
    // Work still under way (a model preload, a task that outlived its answer) ends before the
    // states, the page and the queue it may touch go away.
    runtime.join();
    return status;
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
    return run(args, i, settings);
}
