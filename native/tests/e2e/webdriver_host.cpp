// The desktop program with its real interface, in a build for the WebDriver suite: started with
// --automation (as WebKitWebDriver starts the browser it drives) its web view accepts an
// automation session. TALVINO_E2E_SERVER, when set, replaces the compiled-in server (a server
// started by the test) for the host and for the page, whose account and services then talk to
// it too. The page console goes to standard output, where the suite looks for page errors. The
// program itself never accepts automation.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/app.h"
#include "page_server.h"

int main(int argc, char** argv) {
    bool automation = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--automation") == 0) {
            automation = true;
        } else {
            std::cerr << "talvino-webdriver-host: unknown argument " << argv[i] << std::endl;
            return 2;
        }
    }
    const char* server = std::getenv("TALVINO_E2E_SERVER");
    talvino::AppOptions options;
    options.assets = talvino::uiAssets();
    std::unique_ptr<talvino::ServerPointedAssets> pointed;
    if (server && *server) {
        auto assets = talvino::ServerPointedAssets::create(options.assets, server);
        if (!assets) {
            std::cerr << "talvino-webdriver-host: " << assets.error() << std::endl;
            return 1;
        }
        pointed = std::move(assets).value();
        options.assets = pointed->assets();
        options.serverBase = server;
    }
    options.pageConsole = true;
    options.automation = automation;
    return talvino::runApplication(std::move(options));
}
