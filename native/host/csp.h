#pragma once
// The content security policy of every page the host serves.
#include <string>
#include <string_view>

#include "host/settings.h"

namespace talvino {

// The origin of an address ("https://api.example.org/v1" gives "https://api.example.org");
// empty when the address has no scheme and host.
std::string originOf(std::string_view address);

// default-src, script-src, style-src, img-src, font-src, media-src, connect-src, object-src,
// base-uri, form-action, frame-src, in this order. connect-src allows the publisher's server
// (its https origin and the wss form of the same host; http and ws for a plain-http development
// server), the web build's origin, and the command bridge (ipc: and http://ipc.localhost).
std::string contentSecurityPolicy(const Settings& settings);

}  // namespace talvino
