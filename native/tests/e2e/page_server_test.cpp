#include "page_server.h"

#include <zstd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace talvino {
namespace {

const std::string kPage =
    "<!doctype html><html><head><meta charset=\"UTF-8\" />"
    "<script type=\"application/json\" id=\"talvino-config\">"
    "{\"target\":\"desktop\",\"webUrl\":\"http://127.0.0.1:8787\",\"servicesBaseUrl\":\"http://127.0.0.1:8787\",\"appVersion\":\"2.3.4\"}"
    "</script><script type=\"module\" src=\"/assets/index.js\"></script></head><body><div id=\"app\"></div></body></html>";

nlohmann::json configOf(const std::string& page) {
    const std::string start = "id=\"talvino-config\">";
    std::size_t from = page.find(start) + start.size();
    return nlohmann::json::parse(page.substr(from, page.find("</script>", from) - from));
}

TEST(PageConfiguredFor, NamesTheServerForTheAccountAndTheServicesAndKeepsTheRest) {
    auto page = pageConfiguredFor(kPage, "http://127.0.0.1:41234");
    ASSERT_TRUE(page) << page.error();
    nlohmann::json config = configOf(page.value());
    EXPECT_EQ(config["webUrl"], "http://127.0.0.1:41234");
    EXPECT_EQ(config["servicesBaseUrl"], "http://127.0.0.1:41234");
    EXPECT_EQ(config["target"], "desktop");
    EXPECT_EQ(config["appVersion"], "2.3.4");
    EXPECT_NE(page.value().find("<script type=\"module\" src=\"/assets/index.js\"></script></head>"), std::string::npos);
    EXPECT_EQ(page.value().rfind("<!doctype html>", 0), 0u);
}

TEST(PageConfiguredFor, AnAddressCannotEndTheScriptElement) {
    auto page = pageConfiguredFor(kPage, "http://x/</script><script>alert(1)</script>");
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(configOf(page.value())["webUrl"], "http://x/</script><script>alert(1)</script>");
    EXPECT_EQ(page.value().find("alert(1)</script>"), std::string::npos);
}

TEST(PageConfiguredFor, RefusesAPageWithoutAReadableConfiguration) {
    const struct {
        const char* what;
        std::string page;
    } cases[] = {
        {"no element", "<html><head></head></html>"},
        {"element not closed", "<script type=\"application/json\" id=\"talvino-config\">{\"webUrl\":\"a\"}"},
        {"not JSON", "<script type=\"application/json\" id=\"talvino-config\">{webUrl:</script>"},
        {"not an object", "<script type=\"application/json\" id=\"talvino-config\">[1]</script>"},
    };
    for (const auto& c : cases) EXPECT_FALSE(pageConfiguredFor(c.page, "http://127.0.0.1:1")) << c.what;
}

std::string compressed(const std::string& text) {
    std::string out(ZSTD_compressBound(text.size()), '\0');
    out.resize(ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 1));
    return out;
}

TEST(ServerPointedAssets, ReplacesOnlyTheIndexPage) {
    const std::string script = "console.log('talvino-config')";
    const std::string scriptFrame = compressed(script);
    const std::string pageFrame = compressed(kPage);
    const EmbeddedAsset table[] = {
        {"/assets/index.js", scriptFrame, script.size()},
        {"/index.html", pageFrame, kPage.size()},
    };
    auto pointed = ServerPointedAssets::create(table, "http://127.0.0.1:5555");
    ASSERT_TRUE(pointed) << pointed.error();
    AssetCatalog catalog(pointed.value()->assets());

    auto page = decompress(*catalog.resolve("/compte"));
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(configOf(page.value())["webUrl"], "http://127.0.0.1:5555");
    auto same = decompress(*catalog.find("/assets/index.js"));
    ASSERT_TRUE(same) << same.error();
    EXPECT_EQ(same.value(), script);
}

TEST(ServerPointedAssets, FailsWithoutAnIndexPage) {
    const std::string script = "x";
    const std::string frame = compressed(script);
    const EmbeddedAsset table[] = {{"/assets/index.js", frame, script.size()}};
    EXPECT_FALSE(ServerPointedAssets::create(table, "http://127.0.0.1:5555"));
}

}  // namespace
}  // namespace talvino
