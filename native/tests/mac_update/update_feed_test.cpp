// Reading the update feed's reply: whatever the network sends, a platform entry is offered only
// when it is there with text `url` and `signature`, and nothing throws.
#include <gtest/gtest.h>

#include "platform/update_feed.h"

namespace talvino::platform {
namespace {

TEST(UpdateFeed, DecodesOnlyAnObjectWithATextVersion) {
    EXPECT_TRUE(decodeFeed(R"({"version":"2.4.0"})").ok());
    for (const char* body : {"", "[]", "\"2.4.0\"", R"({"version":240})", R"({"notes":"x"})", R"({"version":"2.4.0")"})
        EXPECT_FALSE(decodeFeed(body).ok()) << body;
}

TEST(UpdateFeed, OffersAPlatformOnlyWithTextUrlAndSignature) {
    const struct {
        const char* platforms;
        bool offered;
    } cases[] = {
        {R"({"linux-x86_64":{"url":"http://h/f.tar.zst","signature":"c2ln"}})", true},
        {R"({"darwin-aarch64":{"url":"http://h/f.dmg","signature":"c2ln"}})", false},
        {R"({"linux-x86_64":{"url":"http://h/f.tar.zst"}})", false},
        {R"({"linux-x86_64":{"url":1,"signature":"c2ln"}})", false},
        {R"({"linux-x86_64":"http://h/f.tar.zst"})", false},
        // Members of another type than the feed's once ended the install with an internal error.
        {R"(["linux-x86_64"])", false},
        {R"("linux-x86_64")", false},
        {"null", false},
    };
    for (const auto& c : cases) {
        const auto feed = decodeFeed(std::string(R"({"version":"2.4.0","platforms":)") + c.platforms + "}");
        ASSERT_TRUE(feed.ok()) << c.platforms;
        const auto entry = feedPlatform(feed.value(), "linux-x86_64");
        EXPECT_EQ(entry.has_value(), c.offered) << c.platforms;
        if (entry) {
            EXPECT_EQ(entry->url, "http://h/f.tar.zst");
            EXPECT_EQ(entry->signature, "c2ln");
        }
    }
}

}  // namespace
}  // namespace talvino::platform
