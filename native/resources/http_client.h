#pragma once
// One GET to the publisher's server with the HTTP client profile, the body streamed to handlers.
// Internal to the resources module.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace talvino::resources {

// The final reply's status line and headers (names in lower case).
struct ReplyHead {
    long status = 0;
    std::map<std::string, std::string> headers;

    std::string header(const std::string& lowerCaseName) const {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? "" : it->second;
    }
};

struct HttpHandlers {
    // Called once with the final reply's head (after redirects), before any body byte. Returning
    // false stops the transfer.
    std::function<bool(const ReplyHead& head)> onStatus;
    // Called for each piece of the body as the network delivers it. Returning false stops the
    // transfer; the caller knows why.
    std::function<bool(const char* data, std::size_t length)> onChunk;
};

enum class HttpEnd {
    BodyEnded,  // the server finished the reply
    Stopped,    // a handler asked to stop
};

// Builds a fresh client from the profile and sends GET url with the extra header lines
// ("Range: bytes=10-"). Redirects are followed (at most 10) only while they stay on the origin
// (scheme, host and port) of `url`: a reply that sends the client elsewhere fails. Fails with
// "network: " and the client's description when the client cannot be built, the request cannot
// be sent or the transfer breaks. An exception thrown by a handler stops the transfer and is
// thrown again from here, never through the HTTP library's own frames.
Result<HttpEnd> httpGet(const HttpProfile& profile, const std::string& url, const std::vector<std::string>& headers,
                        const HttpHandlers& handlers);

// True when both addresses have the same scheme, host and port (default ports filled in).
bool sameOrigin(const std::string& a, const std::string& b);

}  // namespace talvino::resources
