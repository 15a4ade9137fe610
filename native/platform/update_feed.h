#pragma once
// The update feed's reply as the updater reads it:
//   {"version", "notes", "pub_date", "platforms": {"<target>-<arch>": {"url", "signature"}}}
// It comes from the network: any member may be missing or of any type.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/result.h"

namespace talvino::platform {

// The reply as a JSON object with a string `version`; the error otherwise.
Result<nlohmann::json> decodeFeed(std::string_view body);

// The update file of one "<target>-<arch>" platform of a decoded feed.
struct FeedPlatform {
    std::string url;
    std::string signature;  // the Base64 of the minisign signature file
};

// Nothing when the feed offers no such platform with a string `url` and `signature`.
std::optional<FeedPlatform> feedPlatform(const nlohmann::json& feed, const std::string& key);

}  // namespace talvino::platform
