// The desktop program with its real interface, in a build for the WebDriver suite: started with
// --automation (as WebKitWebDriver starts the browser it drives) its web view accepts an
// automation session. TALVINO_E2E_SERVER, when set, replaces the compiled-in server (a server
// started by the test). The page console goes to standard output, where the suite looks for
// page errors. The program itself never accepts automation.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/app.h"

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
    options.pageConsole = true;
    options.serverBase = server ? server : "";
    options.automation = automation;
    return talvino::runApplication(std::move(options));
}
