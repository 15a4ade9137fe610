/*
 * Builds the content security policy text from the settings: origins are cut out of the configured
 * addresses and gathered into the connect-src list, the only part that varies, between fixed
 * directives.
 */
#include "host/csp.h"

#include <algorithm>
#include <vector>

namespace talvino {

std::string originOf(std::string_view address) {
    std::size_t scheme = address.find("://");
    // No "://", or nothing before it, means there is no scheme.
    if (scheme == std::string_view::npos || scheme == 0) return {};
    std::size_t hostEnd = address.find_first_of("/?#", scheme + 3);
    std::string_view origin = address.substr(0, hostEnd);
    if (origin.size() == scheme + 3) return {};
    return std::string(origin);
}

namespace {

// The same host for the presence WebSocket: wss beside https, ws beside a plain-http server.
std::string socketOrigin(const std::string& origin) {
    if (origin.rfind("https://", 0) == 0) return "wss://" + origin.substr(8);
    if (origin.rfind("http://", 0) == 0) return "ws://" + origin.substr(7);
    return {};
}

// Empty and repeated sources are skipped, so a web origin equal to the server's appears once and a
// server that is neither http nor https adds no socket origin.
void addSource(std::vector<std::string>& sources, const std::string& source) {
    if (!source.empty() && std::find(sources.begin(), sources.end(), source) == sources.end())
        sources.push_back(source);
}

}  // namespace

std::string contentSecurityPolicy(const Settings& settings) {
    std::vector<std::string> connect{"'self'"};
    std::string server = originOf(settings.serverBase);
    addSource(connect, server);
    addSource(connect, socketOrigin(server));
    addSource(connect, originOf(settings.webOrigin));
    addSource(connect, "ipc:");
    addSource(connect, "http://ipc.localhost");

    std::string connectSrc = "connect-src";
    for (const std::string& source : connect) connectSrc += " " + source;

    return "default-src 'self'; "
           "script-src 'self'; "
           "style-src 'self' 'unsafe-inline'; "
           "img-src 'self' data: blob:; "
           "font-src 'self' data:; "
           "media-src 'self' blob:; " +
           connectSrc +
           "; "
           "object-src 'none'; "
           "base-uri 'self'; "
           "form-action 'self'; "
           "frame-src 'none'";
}

}  // namespace talvino
