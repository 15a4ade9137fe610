#pragma once
// The desktop web-view shell: one native window holding one web view, the `talvino://` scheme
// serving the embedded interface, and the `ipc://` scheme carrying command calls to the bridge.
// Main thread only. The window system is opened by create(); a backend lives in one directory
// of platform/ (linux/ here).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/dispatcher.h"
#include "host/result.h"

namespace talvino::platform {

// The answer to a request of the page, e.g. for an embedded asset.
struct SchemeResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct WindowSpec {
    std::string label;  // the window's name for the program ("main")
    std::string title;
    int width = 0;      // initial inner size, logical pixels
    int height = 0;
    int minWidth = 0;   // the learner cannot make it smaller
    int minHeight = 0;
};

struct ShellConfig {
    WindowSpec window;
    // The web view's own storage (the interface's key-value store, caches, cookies), kept
    // between runs.
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    // Injected at document start of the top frame, before any script of the page.
    std::string userScript;
    // Answers talvino://localhost/<path>; receives the request path as written in the address.
    std::function<SchemeResponse(const std::string& uriPath)> serveAsset;
    // Receives ipc://localhost/<command> calls.
    Dispatcher* dispatcher = nullptr;
    // Page console messages on standard output (for tests; the host keeps no log otherwise).
    bool pageConsole = false;
    // The web view may be driven by a WebDriver session (test builds started with --automation).
    bool automation = false;
};

class WebViewShell {
public:
    // Opens the window system, creates and shows the window, and starts loading
    // talvino://localhost/. Fails with a description, showing nothing, when any of it fails.
    static Result<std::unique_ptr<WebViewShell>> create(ShellConfig config);

    ~WebViewShell();
    WebViewShell(const WebViewShell&) = delete;
    WebViewShell& operator=(const WebViewShell&) = delete;

    // Runs the event loop until the window is closed or quit() is called.
    void run();
    void quit();

    // Runs script in the page (events and channel messages of the bridge).
    void evaluateScript(const std::string& script);

    // The native window (GtkWindow* on Linux), for dialogs that belong to it.
    void* nativeWindow() const;

    struct Impl;

private:
    explicit WebViewShell(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace talvino::platform
