// GTK 3 + WebKitGTK 4.1 backend of the web-view shell.
#include "platform/web_view_shell.h"
#include "platform/paths.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string_view>

#include "platform/linux/gobject_ptr.h"
#include "platform/opener.h"

namespace talvino::platform {

namespace {

constexpr const char* kAssetScheme = "talvino";
constexpr const char* kIpcScheme = "ipc";
constexpr const char* kStartAddress = "talvino://localhost/";
// The only origin allowed to call commands: our own embedded pages.
constexpr std::string_view kPageOrigin = "talvino://localhost";

// Answers a request with `bytes` as the body (the reference is taken over).
void finishWithBytes(WebKitURISchemeRequest* request, const SchemeResponse& answer, GBytes* bytes) {
    const gsize length = g_bytes_get_size(bytes);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);

    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), answer.contentType.c_str());
    // Headers given here replace all others, the content type included: without it in the
    // list the page would see no Content-Type at all.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void finish(WebKitURISchemeRequest* request, const SchemeResponse& answer) {
    finishWithBytes(request, answer, g_bytes_new(answer.body.data(), answer.body.size()));
}

// Bytes held by a SharedBytes (a mapped file) handed to WebKit as they are: the copy of the holder
// made here keeps them alive until WebKit lets the buffer go.
GBytes* sharedGBytes(const SharedBytes& bytes) {
    if (bytes.size() == 0) return g_bytes_new(nullptr, 0);
    auto* holder = new SharedBytes(bytes);
    return g_bytes_new_with_free_func(bytes.data(), bytes.size(), [](gpointer data) { delete static_cast<SharedBytes*>(data); },
                                      holder);
}

// WebKit calls the scheme handlers from C: nothing may unwind through it. A failure of ours
// becomes a 500 answer to the page, and the request is never left without one.
template <class F>
void answerOrFail(WebKitURISchemeRequest* request, F&& handle) {
    try {
        handle();
    } catch (const std::exception& e) {
        finish(request, {500, "text/plain; charset=utf-8", std::string("internal: ") + e.what(), {}});
    } catch (...) {
        finish(request, {500, "text/plain; charset=utf-8", "internal: unknown failure", {}});
    }
}

// Cross-origin answers of the ipc scheme are readable only by our own pages.
std::vector<std::pair<std::string, std::string>> corsHeaders() {
    return {
        {"Access-Control-Allow-Origin", std::string(kPageOrigin)},
        {"Access-Control-Allow-Methods", "POST"},
        {"Access-Control-Allow-Headers", "Content-Type"},
        {"Cache-Control", "no-store"},
    };
}

// Answers one command call; the dispatcher calls it once, on the main thread.
class IpcResponder : public Responder {
public:
    explicit IpcResponder(WebKitURISchemeRequest* request) : request_(GObjectPtr<WebKitURISchemeRequest>::retain(request)) {}

    void resolve(Reply reply) override {
        SchemeResponse answer{200, "application/json", {}, corsHeaders()};
        if (auto* shared = std::get_if<SharedBytes>(&reply)) {
            answer.contentType = "application/octet-stream";
            finishWithBytes(request_.get(), answer, sharedGBytes(*shared));
            return;
        }
        if (auto* bytes = std::get_if<Bytes>(&reply)) {
            answer.contentType = "application/octet-stream";
            answer.body.assign(bytes->begin(), bytes->end());
        } else {
            answer.body = std::get<Json>(reply).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        finish(request_.get(), answer);
    }

    void reject(const std::string& error) override {
        finish(request_.get(), {400, "text/plain; charset=utf-8", error, corsHeaders()});
    }

private:
    GObjectPtr<WebKitURISchemeRequest> request_;
};

std::string readBody(WebKitURISchemeRequest* request) {
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);  // transfer full
    if (!stream) return {};
    GObjectPtr<GInputStream> owned(stream);
    std::string body;
    char chunk[16384];
    for (;;) {
        gssize read = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr);
        if (read <= 0) break;
        body.append(chunk, static_cast<std::size_t>(read));
    }
    return body;
}

std::string headerValue(WebKitURISchemeRequest* request, const char* name) {
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
    return value ? value : "";
}

std::string schemeOf(const char* uri) {
    std::string_view text = uri ? uri : "";
    std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(text.substr(0, colon));
}

// Compat: without a DRM render node (no GPU: virtual machines, Xvfb) WebKit's DMA-BUF renderer
// runs on software GL; its first frame then takes many seconds, on some set-ups never comes, and
// the window stays blank meanwhile. The older renderer paints at once there. Must run before
// the window system is opened; a value the user set themselves is kept.
void avoidBlankWindowWithoutGpu() {
    if (g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER")) return;
    GDir* dri = g_dir_open("/dev/dri", 0, nullptr);
    bool renderNode = false;
    if (dri) {
        while (const char* name = g_dir_read_name(dri))
            if (g_str_has_prefix(name, "renderD")) renderNode = true;
        g_dir_close(dri);
    }
    if (!renderNode) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", TRUE);
}

}  // namespace

struct WebViewShell::Impl {
    ShellConfig config;
    GObjectPtr<WebKitWebContext> context;
    GtkWidget* window = nullptr;  // owned by GTK's list of toplevels until destroyed
    WebKitWebView* webView = nullptr;
    bool running = false;

    ~Impl() {
        if (window) gtk_widget_destroy(window);
    }

    static void onAssetRequest(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        answerOrFail(request, [&] {
            const char* path = webkit_uri_scheme_request_get_path(request);
            finish(request, self->config.serveAsset(path ? path : "/"));
        });
    }

    static void onIpcRequest(WebKitURISchemeRequest* request, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        answerOrFail(request, [&] { handleIpc(self, request); });
    }

    static void handleIpc(Impl* self, WebKitURISchemeRequest* request) {
        const char* requestMethod = webkit_uri_scheme_request_get_http_method(request);
        std::string method = requestMethod ? requestMethod : "";
        // Commands come only from our own pages: the web view's document must be ours, and a
        // request that names its origin must name ours.
        std::string origin = headerValue(request, "Origin");
        WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
        bool fromOurPage = view && schemeOf(webkit_web_view_get_uri(view)) == kAssetScheme;
        if (!fromOurPage || (!origin.empty() && origin != kPageOrigin)) {
            finish(request, {403, "text/plain; charset=utf-8", "forbidden origin", {}});
            return;
        }
        if (method == "OPTIONS") {
            finish(request, {204, "text/plain", {}, corsHeaders()});
            return;
        }
        if (method != "POST") {
            finish(request, {405, "text/plain; charset=utf-8", "commands are called with POST", corsHeaders()});
            return;
        }
        const char* path = webkit_uri_scheme_request_get_path(request);
        gchar* decoded = g_uri_unescape_string(path && *path == '/' ? path + 1 : "", nullptr);
        std::string name = decoded ? decoded : "";
        g_free(decoded);
        self->config.dispatcher->call(name, readBody(request), std::make_shared<IpcResponder>(request));
    }

    // The window shows only our pages; web and mail addresses open in the default application.
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        std::string scheme = schemeOf(uri);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (scheme == kAssetScheme || scheme == "about"))
            return FALSE;
        webkit_policy_decision_ignore(decision);
        if (uri && isExternalAddress(uri) && webkit_navigation_action_is_user_gesture(action)) (void)openExternal(uri);
        return TRUE;
    }

    // A WebDriver session asks for a browsing context: it gets the program's own web view.
    static WebKitWebView* onAutomationWebView(WebKitAutomationSession*, gpointer data) {
        return static_cast<Impl*>(data)->webView;
    }

    static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, "talvino");
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view", G_CALLBACK(&Impl::onAutomationWebView), data);
    }

    static void onDestroy(GtkWidget*, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        self->window = nullptr;
        self->webView = nullptr;
        if (self->running) gtk_main_quit();
        self->running = false;
    }

    Result<Done> build() {
        int argc = 0;
        char** argv = nullptr;
        avoidBlankWindowWithoutGpu();
        if (!gtk_init_check(&argc, &argv)) return fail("cannot open the display (is DISPLAY set?)");

        // Storage lives in the per-user data directory so the interface's key-value store
        // survives a restart. It holds the account's session, so the directories are the user's
        // alone before WebKit writes anything there.
        for (const std::filesystem::path& dir : {config.dataDir, config.cacheDir}) {
            if (dir.empty()) continue;
            std::string refused = keepDirectoryPrivate(dir);
            if (!refused.empty()) return fail("disk: " + dir.string() + ": " + refused);
        }
        GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
            "base-data-directory", config.dataDir.c_str(), "base-cache-directory", config.cacheDir.c_str(), nullptr));
        context = GObjectPtr<WebKitWebContext>(webkit_web_context_new_with_website_data_manager(data.get()));
        if (!context) return fail("cannot create the web view's context");
        std::string cookies = (config.dataDir / "cookies.sqlite").string();
        webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data.get()),
                                                     cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

        if (config.automation) {
            webkit_web_context_set_automation_allowed(context.get(), TRUE);
            g_signal_connect(context.get(), "automation-started", G_CALLBACK(&Impl::onAutomationStarted), this);
        }

        webkit_web_context_register_uri_scheme(context.get(), kAssetScheme, &Impl::onAssetRequest, this, nullptr);
        webkit_web_context_register_uri_scheme(context.get(), kIpcScheme, &Impl::onIpcRequest, this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
        // Secure: the interface gets a secure context (clipboard, crypto). CORS-enabled: the
        // page may fetch() the ipc scheme at all.
        for (const char* scheme : {kAssetScheme, kIpcScheme}) {
            webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
            webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
        }

        GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
        WebKitUserScript* script =
            webkit_user_script_new(config.userScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content.get(), script);
        webkit_user_script_unref(script);

        GObjectPtr<WebKitSettings> settings(webkit_settings_new());
        webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
        webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), config.pageConsole);
        webkit_settings_set_javascript_can_access_clipboard(settings.get(), TRUE);

        // The interface speaks a card's word as the card appears, not only in answer to a click:
        // sound may start without a gesture, as in any desktop program.
        GObjectPtr<WebKitWebsitePolicies> policies(
            webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));

        webView = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager",
                                               content.get(), "settings", settings.get(), "website-policies",
                                               policies.get(), "is-controlled-by-automation",
                                               config.automation ? TRUE : FALSE, nullptr));
        if (!webView) return fail("cannot create the web view");
        g_signal_connect(webView, "decide-policy", G_CALLBACK(&Impl::onDecidePolicy), this);

        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_widget_set_name(window, config.window.label.c_str());
        gtk_window_set_title(GTK_WINDOW(window), config.window.title.c_str());
        gtk_window_set_default_size(GTK_WINDOW(window), config.window.width, config.window.height);
        GdkGeometry limits{};
        limits.min_width = config.window.minWidth;
        limits.min_height = config.window.minHeight;
        gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(webView));
        g_signal_connect(window, "destroy", G_CALLBACK(&Impl::onDestroy), this);

        webkit_web_view_load_uri(webView, kStartAddress);
        gtk_widget_show_all(window);
        gtk_widget_grab_focus(GTK_WIDGET(webView));
        return Done{};
    }
};

WebViewShell::WebViewShell(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebViewShell::~WebViewShell() = default;

Result<std::unique_ptr<WebViewShell>> WebViewShell::create(ShellConfig config) {
    if (!config.dispatcher || !config.serveAsset) return fail("the shell needs a dispatcher and an asset server");
    auto impl = std::make_unique<Impl>();
    impl->config = std::move(config);
    auto built = impl->build();
    if (!built) return fail(built.error());
    return std::unique_ptr<WebViewShell>(new WebViewShell(std::move(impl)));
}

void WebViewShell::run() {
    if (!impl_->window) return;
    impl_->running = true;
    gtk_main();
    impl_->running = false;
}

void WebViewShell::quit() {
    if (impl_->running) gtk_main_quit();
    impl_->running = false;
}

void WebViewShell::evaluateScript(const std::string& script) {
    if (!impl_->webView) return;
    webkit_web_view_evaluate_javascript(impl_->webView, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

void* WebViewShell::nativeWindow() const { return impl_->window; }

}  // namespace talvino::platform
