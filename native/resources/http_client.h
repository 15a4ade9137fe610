#pragma once
// One GET to the publisher's server with the HTTP client profile, the body streamed to handlers.
// Internal to the resources module.
#include <functional>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace talvino::resources {

struct HttpHandlers {
    // Called once with the final status (after redirects), before any body byte. Returning false
    // stops the transfer.
    std::function<bool(long status)> onStatus;
    // Called for each piece of the body as the network delivers it. Returning false stops the
    // transfer; the caller knows why.
    std::function<bool(const char* data, std::size_t length)> onChunk;
};

enum class HttpEnd {
    BodyEnded,  // the server finished the reply
    Stopped,    // a handler asked to stop
};

// Builds a fresh client from the profile and sends GET url with the extra header lines
// ("Range: bytes=10-"). Fails with "network: " and the client's description when the client
// cannot be built, the request cannot be sent or the transfer breaks.
Result<HttpEnd> httpGet(const HttpProfile& profile, const std::string& url, const std::vector<std::string>& headers,
                        const HttpHandlers& handlers);

}  // namespace talvino::resources
