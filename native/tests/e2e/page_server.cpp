#include "page_server.h"

#include <zstd.h>

#include <nlohmann/json.hpp>

namespace talvino {

namespace {

constexpr std::string_view kConfigStart = "id=\"talvino-config\">";
constexpr std::string_view kConfigEnd = "</script>";

// Inside a script element, "</script>" or "<!--" in a value would end or change the element.
std::string scriptSafe(std::string json) {
    std::string safe;
    for (char c : json) safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return safe;
}

}  // namespace

Result<std::string> pageConfiguredFor(std::string_view indexHtml, const std::string& serverBase) {
    std::size_t start = indexHtml.find(kConfigStart);
    if (start == std::string_view::npos) return fail("the page has no configuration element");
    start += kConfigStart.size();
    std::size_t end = indexHtml.find(kConfigEnd, start);
    if (end == std::string_view::npos) return fail("the page's configuration element is not closed");
    nlohmann::json config = nlohmann::json::parse(indexHtml.substr(start, end - start), nullptr, false);
    if (!config.is_object()) return fail("the page's configuration is not a JSON object");
    config["webUrl"] = serverBase;
    config["servicesBaseUrl"] = serverBase;
    std::string page(indexHtml.substr(0, start));
    page += scriptSafe(config.dump());
    page += indexHtml.substr(end);
    return page;
}

Result<std::unique_ptr<ServerPointedAssets>> ServerPointedAssets::create(std::span<const EmbeddedAsset> assets,
                                                                         const std::string& serverBase) {
    const EmbeddedAsset* index = AssetCatalog(assets).find("/index.html");
    if (!index) return fail("the interface has no index.html");
    auto original = decompress(*index);
    if (!original) return fail(original.error());
    auto page = pageConfiguredFor(original.value(), serverBase);
    if (!page) return fail(page.error());

    auto pointed = std::unique_ptr<ServerPointedAssets>(new ServerPointedAssets());
    pointed->compressedIndex_.resize(ZSTD_compressBound(page.value().size()));
    std::size_t written = ZSTD_compress(pointed->compressedIndex_.data(), pointed->compressedIndex_.size(),
                                        page.value().data(), page.value().size(), 3);
    if (ZSTD_isError(written)) return fail(std::string("index.html: ") + ZSTD_getErrorName(written));
    pointed->compressedIndex_.resize(written);
    // The same paths in the same order: the table stays sorted.
    for (const EmbeddedAsset& asset : assets) {
        pointed->table_.push_back(asset.path == "/index.html"
                                      ? EmbeddedAsset{asset.path, pointed->compressedIndex_, page.value().size()}
                                      : asset);
    }
    return pointed;
}

}  // namespace talvino
