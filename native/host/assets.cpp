/*
 * Looks up, types and unpacks the interface files compiled into the program. A request address
 * goes through requestPath, then resolve, which tries a chain of find calls over the sorted table.
 * mimeTypeFor and isHtml read the same lower-cased extension, and decompress restores the bytes of
 * the chosen asset.
 */
#include "host/assets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <zstd.h>

namespace talvino {

const EmbeddedAsset* AssetCatalog::find(std::string_view path) const {
    // Binary search, correct only because the table is sorted by path in the byte order
    // string_view uses; lower_bound gives the first entry not less than the key, so equality must
    // still be checked.
    auto it = std::lower_bound(assets_.begin(), assets_.end(), path,
                               [](const EmbeddedAsset& asset, std::string_view key) { return asset.path < key; });
    return it != assets_.end() && it->path == path ? &*it : nullptr;
}

const EmbeddedAsset* AssetCatalog::resolve(std::string_view path) const {
    if (const EmbeddedAsset* exact = find(path)) return exact;
    // "/guide/" and "/guide" name the same page.
    std::string base(path);
    while (!base.empty() && base.back() == '/') base.pop_back();
    // For "/" the stripped base is empty, so the ".html" try is skipped and the last step finds
    // "/index.html"; for "/guide/" the tries are "/guide.html", "/guide/index.html", then
    // "/index.html".
    if (!base.empty()) {
        if (const EmbeddedAsset* page = find(base + ".html")) return page;
    }
    if (const EmbeddedAsset* index = find(base + "/index.html")) return index;
    return find("/index.html");
}

std::string requestPath(std::string_view uriPath) {
    std::size_t end = uriPath.find_first_of("?#");
    if (end != std::string_view::npos) uriPath = uriPath.substr(0, end);
    std::string path;
    path.reserve(uriPath.size());
    for (std::size_t i = 0; i < uriPath.size(); ++i) {
        char c = uriPath[i];
        // An escape is decoded only when two hex digits follow the percent sign; "%zz" or a "%4"
        // at the end is copied character by character as written.
        if (c == '%' && i + 2 < uriPath.size() && std::isxdigit(static_cast<unsigned char>(uriPath[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(uriPath[i + 2]))) {
            path += static_cast<char>(std::stoi(std::string(uriPath.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += c;
        }
    }
    // Gives the result the leading slash of the catalogue's keys: "" becomes "/" and "a.js"
    // becomes "/a.js".
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

namespace {

std::string_view extension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "/v1.2/readme" has no extension,
    // while "/a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool isHtml(std::string_view path) {
    std::string ext = lower(extension(path));
    return ext == "html" || ext == "htm";
}

std::string mimeTypeFor(std::string_view path) {
    static const std::array<std::pair<std::string_view, std::string_view>, 22> types{{
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"webmanifest", "application/manifest+json"},
        {"txt", "text/plain; charset=utf-8"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"ico", "image/x-icon"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"wasm", "application/wasm"},
    }};
    std::string ext = lower(extension(path));
    for (const auto& [known, type] : types)
        if (known == ext) return std::string(type);
    return "application/octet-stream";
}

Result<std::string> decompress(const EmbeddedAsset& asset) {
    // The buffer is exactly the recorded size, so zstd fails when the frame holds more, and a
    // shorter result is caught by the size check below.
    std::string bytes(asset.size, '\0');
    std::size_t written = ZSTD_decompress(bytes.data(), bytes.size(), asset.compressed.data(), asset.compressed.size());
    if (ZSTD_isError(written)) return fail(std::string("asset ") + std::string(asset.path) + ": " + ZSTD_getErrorName(written));
    if (written != asset.size) return fail("asset " + std::string(asset.path) + ": wrong size once decompressed");
    return bytes;
}

}  // namespace talvino
