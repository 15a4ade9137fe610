#pragma once
// The interface compiled into the program: every file of the web build, compressed with zstd at
// build time and keyed by its absolute path ("/index.html"), decompressed when served.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/result.h"

namespace talvino {

struct EmbeddedAsset {
    std::string_view path;        // absolute, e.g. "/assets/index-3f2a.js"
    std::string_view compressed;  // one zstd frame
    std::size_t size;             // size once decompressed
};

// A table of embedded assets, sorted by path (the packer writes it that way).
class AssetCatalog {
public:
    explicit AssetCatalog(std::span<const EmbeddedAsset> assets) : assets_(assets) {}

    const EmbeddedAsset* find(std::string_view path) const;

    // The asset that answers a request for this path: the path itself, then path + ".html",
    // then path + "/index.html", then "/index.html" (client-side routes of the interface).
    // Nothing only when the catalogue holds no "/index.html".
    const EmbeddedAsset* resolve(std::string_view requestPath) const;

    bool empty() const { return assets_.empty(); }

private:
    std::span<const EmbeddedAsset> assets_;
};

// The path part of a request address: no query or fragment, percent-escapes decoded, "/" when
// empty. Undecodable escapes are kept as written.
std::string requestPath(std::string_view uriPath);

// MIME type by file extension, with a charset for text; "application/octet-stream" otherwise.
std::string mimeTypeFor(std::string_view path);

bool isHtml(std::string_view path);

// The original bytes of an asset.
Result<std::string> decompress(const EmbeddedAsset& asset);

// The interface of the desktop program (generated from ui/dist at build time).
std::span<const EmbeddedAsset> uiAssets();

}  // namespace talvino
