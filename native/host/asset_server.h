#pragma once
// Answers the web view's requests for the embedded interface.
#include <string>

#include "host/assets.h"
#include "platform/web_view_shell.h"

namespace talvino {

// The resolved asset, decompressed, with its MIME type; HTML answers carry the content
// security policy.
platform::SchemeResponse serveAsset(const AssetCatalog& catalog, const std::string& uriPath, const std::string& policy);

}  // namespace talvino
