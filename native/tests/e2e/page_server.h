#pragma once
// The interface of a test build pointed at a server started by the test: its page configuration
// (the JSON element "talvino-config" of index.html) names that server as the account's and the
// services' address, in place of the addresses the interface was built with.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/assets.h"
#include "host/result.h"

namespace talvino {

// `indexHtml` with both addresses of its page configuration replaced by `serverBase`. Fails when
// the page has no configuration element or an unreadable one.
Result<std::string> pageConfiguredFor(std::string_view indexHtml, const std::string& serverBase);

// A copy of an asset table whose /index.html names another server; the table lives as long as
// this object.
class ServerPointedAssets {
public:
    static Result<std::unique_ptr<ServerPointedAssets>> create(std::span<const EmbeddedAsset> assets,
                                                               const std::string& serverBase);

    std::span<const EmbeddedAsset> assets() const { return table_; }

private:
    std::string compressedIndex_;
    std::vector<EmbeddedAsset> table_;
};

}  // namespace talvino
