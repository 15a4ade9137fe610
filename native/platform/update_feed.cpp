/*
 * Validates an update feed reply that came from the network, then pulls one platform's entry out
 * of it. decodeFeed runs first on the raw body. feedPlatform then reads the decoded object and
 * treats any missing or mistyped member as no offer.
 */
#include "platform/update_feed.h"

namespace talvino::platform {

Result<nlohmann::json> decodeFeed(std::string_view body) {
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // is_object test.
    nlohmann::json feed = nlohmann::json::parse(body, nullptr, false);
    if (!feed.is_object() || !feed.contains("version") || !feed["version"].is_string())
        return fail("the update feed's reply is not an update");
    return feed;
}

std::optional<FeedPlatform> feedPlatform(const nlohmann::json& feed, const std::string& key) {
    const auto platforms = feed.find("platforms");
    if (platforms == feed.end() || !platforms->is_object()) return std::nullopt;
    const auto entry = platforms->find(key);
    if (entry == platforms->end() || !entry->is_object()) return std::nullopt;
    const auto url = entry->find("url");
    const auto signature = entry->find("signature");
    if (url == entry->end() || !url->is_string() || signature == entry->end() || !signature->is_string())
        return std::nullopt;
    return FeedPlatform{url->get<std::string>(), signature->get<std::string>()};
}

}  // namespace talvino::platform
