/*
 * Turns a web view request address into a scheme response: the path is normalised, resolved
 * against the catalogue and decompressed, and only HTML answers get the policy header.
 */
#include "host/asset_server.h"

namespace talvino {

platform::SchemeResponse serveAsset(const AssetCatalog& catalog, const std::string& uriPath, const std::string& policy) {
    const EmbeddedAsset* asset = catalog.resolve(requestPath(uriPath));
    // Happens only when the catalogue lacks "/index.html", since resolve falls back to it.
    if (!asset) return {404, "text/plain; charset=utf-8", "not found", {}};
    auto bytes = decompress(*asset);
    if (!bytes) return {500, "text/plain; charset=utf-8", bytes.error(), {}};
    platform::SchemeResponse response{200, mimeTypeFor(asset->path), std::move(bytes).value(), {}};
    if (isHtml(asset->path)) response.headers.emplace_back("Content-Security-Policy", policy);
    return response;
}

}  // namespace talvino
