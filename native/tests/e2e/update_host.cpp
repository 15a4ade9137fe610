// The desktop program with its real interface, built twice for the update test: as version
// TALVINO_E2E_VERSION "2.3.4", the copy that gets installed, and as "2.4.0", the copy inside the
// published update file. Each build carries its own version, so the version a running copy
// reports comes from the program that copy holds. Both check the update feed of the server
// named by TALVINO_E2E_SERVER and accept updates signed with the development key pair
// (TALVINO_E2E_UPDATE_PUBLIC_KEY, compiled in). e2e_process tells the test which program runs.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/app.h"

int main() {
    const char* server = std::getenv("TALVINO_E2E_SERVER");
    talvino::Settings settings = talvino::compiledSettings();
    settings.version = TALVINO_E2E_VERSION;
    settings.updatePublicKey = TALVINO_E2E_UPDATE_PUBLIC_KEY;
    if (server) {
        settings.serverBase = server;
        settings.updateEndpoint =
            std::string(server) + "/api/apps/talvino/update/{{target}}/{{arch}}/{{current_version}}";
    }
    talvino::CommandTable commands = {
        {"e2e_process", {}, talvino::Runs::MainThread,
         [](talvino::Call& call) -> talvino::Result<talvino::Reply> {
             return talvino::Reply(talvino::Json{{"version", call.host.settings.version}, {"pid", ::getpid()}});
         }},
    };
    talvino::AppOptions options{talvino::uiAssets(), std::move(commands), true};
    options.settings = settings;
    return talvino::runApplication(std::move(options));
}
