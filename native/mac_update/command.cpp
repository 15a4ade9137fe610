#include "mac_update/command.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "mac_update/installer.h"
#include "platform/app_quit.h"
#include "platform/paths.h"

namespace talvino::mac_update {

namespace {

// The application quits 800 ms after the answer, on a thread of its own, even when the interface
// does nothing more; the quit itself happens on the main thread, which owns the window.
void startExitDelay(HostContext& host) {
    std::thread([&host] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        host.mainThread.post([] { platform::requestQuit(); });
    }).detach();
}

}  // namespace

Command installCommand() {
    return {"install_mac_update",
            {{"url", ArgType::String}, {"signature", ArgType::String}, {"version", ArgType::String}},
            Runs::Async,
            [](Call& call) -> Result<Reply> {
                HostContext& host = call.host;
                InstallerEnv env{
                    host.settings.serverBase,
                    host.settings.updatePublicKey,
                    resources::httpProfile(host.settings),
                    platform::executablePath(),
                    platform::tempDir(),
                    static_cast<long>(::getpid()),
                    [&host](const std::string& name, const nlohmann::json& payload) { host.emit(name, payload); },
                    [&host] { startExitDelay(host); },
                    &std::cerr,
                };
                auto answer = installMacUpdate(env, call.string("url"), call.string("signature"), call.string("version"));
                if (!answer) return fail(answer.error());
                return Reply(Json(answer.value()));
            }};
}

}  // namespace talvino::mac_update
