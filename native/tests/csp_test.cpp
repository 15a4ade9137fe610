/*
 * Checks the Content-Security-Policy text that contentSecurityPolicy builds from the server and
 * web addresses in Settings. It also checks originOf, which reduces an address to its scheme, host
 * and optional port.
 */
#include "host/csp.h"

#include <gtest/gtest.h>

namespace talvino {
namespace {

Settings withOrigins(const std::string& server, const std::string& web) {
    Settings settings;
    settings.serverBase = server;
    settings.webOrigin = web;
    return settings;
}

// The full text is compared exactly. connect-src lists the server origin in its https and wss
// forms, then the web origin, then the ipc sources.
TEST(ContentSecurityPolicy, ExactTextForADeployment) {
    EXPECT_EQ(contentSecurityPolicy(withOrigins("https://api.talvino.app", "https://jouer.talvino.app")),
              "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
              "font-src 'self' data:; media-src 'self' blob:; connect-src 'self' https://api.talvino.app "
              "wss://api.talvino.app https://jouer.talvino.app ipc: http://ipc.localhost; object-src 'none'; "
              "base-uri 'self'; form-action 'self'; frame-src 'none'");
}

TEST(ContentSecurityPolicy, LoopbackDevelopmentServerUsesPlainForms) {
    // The development defaults: server and web build on the same plain-http loopback origin.
    std::string policy = contentSecurityPolicy(withOrigins("http://127.0.0.1:8787", "http://127.0.0.1:8787"));
    // Plain http gives ws. When the web origin equals the server origin, it is not listed a second
    // time.
    EXPECT_NE(policy.find("; connect-src 'self' http://127.0.0.1:8787 ws://127.0.0.1:8787 ipc: http://ipc.localhost; "),
              std::string::npos)
        << policy;
}

TEST(ContentSecurityPolicy, ServerBaseWithAPathContributesItsOrigin) {
    // The path and trailing slash are dropped and the port is kept. The differing web origin
    // follows the two server forms.
    std::string policy = contentSecurityPolicy(withOrigins("https://talvino.app:8443/api/v2/", "https://talvino.app"));
    EXPECT_NE(policy.find("connect-src 'self' https://talvino.app:8443 wss://talvino.app:8443 https://talvino.app ipc:"),
              std::string::npos)
        << policy;
}

TEST(ContentSecurityPolicy, OriginOfAddresses) {
    EXPECT_EQ(originOf("https://api.example.org/v1?x=1"), "https://api.example.org");
    EXPECT_EQ(originOf("http://127.0.0.1:8787"), "http://127.0.0.1:8787");
    // An address without a scheme, or with an empty host, gives an empty origin.
    EXPECT_EQ(originOf("api.example.org"), "");
    EXPECT_EQ(originOf("https:///path"), "");
}

}  // namespace
}  // namespace talvino
