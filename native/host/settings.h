#pragma once
// Settings compiled into the program (CMake cache variables, see README).
#include <string>

namespace talvino {

struct Settings {
    std::string productName;
    std::string version;
    std::string appIdentifier;
    std::string serverBase;       // publisher's services, e.g. "https://api.example.org"
    std::string webOrigin;        // where the same interface is published as a web site
    std::string updateEndpoint;   // update feed template
    std::string updatePublicKey;  // minisign public key of the update feed
};

// The values this build was configured with.
const Settings& compiledSettings();

}  // namespace talvino
