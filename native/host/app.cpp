#include "host/app.h"

#include <iostream>

#include "bridge/dispatcher.h"
#include "bridge/page_script.h"
#include "host/asset_server.h"
#include "host/csp.h"
#include "host/program.h"
#include "platform/linux/glib_main_thread.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/services.h"
#include "platform/web_view_shell.h"

namespace talvino {

namespace {

// Events and channel messages reach the page as script run in it, once the window exists.
class ShellPage : public PageSink {
public:
    void attach(platform::WebViewShell& shell) { shell_ = &shell; }

    void event(const std::string& name, const nlohmann::json& payload) override {
        if (shell_) shell_->evaluateScript(eventScript(name, payload));
    }
    void channelMessage(std::uint64_t channel, const nlohmann::json& message) override {
        if (shell_) shell_->evaluateScript(channelScript(channel, message));
    }

private:
    platform::WebViewShell* shell_ = nullptr;
};

Result<Done> checkConfiguration(const Settings& settings, const AssetCatalog& assets) {
    if (settings.appIdentifier.empty()) return fail("the application identifier is empty");
    if (originOf(settings.serverBase).empty()) return fail("the server base is not an address: " + settings.serverBase);
    if (!assets.find("/index.html")) return fail("the interface was not compiled in (no index.html)");
    return Done{};
}

int startFailed(const std::string& description) {
    std::cerr << "erreur au lancement de Talvino: " << description << std::endl;
    return 1;
}

}  // namespace

int runApplication(AppOptions options) {
    // 1. Compiled-in settings and assets.
    Settings settings = options.settings.value_or(compiledSettings());
    if (!options.serverBase.empty()) settings.serverBase = options.serverBase;
    const AssetCatalog assets(options.assets);
    if (auto usable = checkConfiguration(settings, assets); !usable) return startFailed(usable.error());
    const std::string policy = contentSecurityPolicy(settings);

    // 2. Platform services.
    platform::ShellServices services;

    // 3. Process-wide states.
    StateRegistry states;
    registerStates(states);

    // 4. The command handler: the program's commands, then the services in their namespace.
    AsyncRuntime runtime;
    platform::GlibMainThread mainThread;
    ShellPage page;
    HostContext host{settings, states, runtime, mainThread, page};
    CommandTable commands = programCommands(options.audioInput);
    for (Command& command : services.commands()) commands.push_back(std::move(command));
    for (Command& command : options.extraCommands) commands.push_back(std::move(command));
    Dispatcher dispatcher(std::move(commands), host);

    // 5. The set-up hook (startBackgroundWork) is called once the application is built.
    // 6. The window and its web view, which starts loading the interface.
    const std::filesystem::path dataDir = platform::appDataDir(settings.appIdentifier);
    if (dataDir.empty()) return startFailed("the application data directory is unknown");
    platform::ShellConfig config{
        {"main", settings.productName, 1280, 820, 1000, 680},
        dataDir / "webview",
        dataDir / "webview-cache",
        pageBootstrapScript(),
        [&assets, &policy](const std::string& uriPath) { return serveAsset(assets, uriPath, policy); },
        &dispatcher,
        options.pageConsole,
        options.automation,
    };
    auto shell = platform::WebViewShell::create(std::move(config));
    if (!shell) return startFailed(shell.error());
    page.attach(*shell.value());
    services.attach(*shell.value());

    // The set-up hook; it returns at once.
    startBackgroundWork(host);

    // 7. The event loop, until the window closes.
    shell.value()->run();
    shell.value().reset();
    if (services.restartRequested()) {
        platform::restartProcess();
        platform::endProcess(1);
    }
    platform::endProcess(0);
}

}  // namespace talvino
