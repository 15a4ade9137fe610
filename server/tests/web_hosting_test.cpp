#include <gtest/gtest.h>

#include "raw_http.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

class WebHosting : public ::testing::Test {
 protected:
  static std::filesystem::path makeWebBuild(const ScratchDir& dir) {
    writeFile(dir.path() / "dist/index.html", "<!doctype html><title>Talvino</title>");
    writeFile(dir.path() / "dist/assets/index-3f2a.js", "console.log('talvino')");
    writeFile(dir.path() / "dist/favicon.svg", "<svg/>");
    writeFile(dir.path() / "secret.txt", "SECRET");
    writeFile(dir.path() / "dist/.env", "SECRET");
    return dir.path() / "dist";
  }

  ScratchDir site;
  TestServer server{makeWebBuild(site)};
};

TEST_F(WebHosting, ServesFilesAndFallsBackToTheApplicationPage) {
  struct Case {
    const char* path;
    int status;
    const char* body;
    const char* contentType;
  };
  const Case cases[] = {
      {"/", 200, "<!doctype html><title>Talvino</title>", "text/html; charset=utf-8"},
      {"/games/flashcards", 200, "<!doctype html><title>Talvino</title>", "text/html; charset=utf-8"},
      {"/index.html", 200, "<!doctype html><title>Talvino</title>", "text/html; charset=utf-8"},
      {"/assets/index-3f2a.js", 200, "console.log('talvino')", "text/javascript; charset=utf-8"},
      {"/favicon.svg?v=1", 200, "<svg/>", "image/svg+xml"},
      {"/assets/missing-1234.js", 404, nullptr, nullptr},
      {"/api/unknown", 404, "{\"statusMessage\":\"NOT_FOUND\"}", "application/json"},
  };
  for (const Case& c : cases) {
    auto reply = server.client().Get(c.path);
    ASSERT_TRUE(reply) << c.path;
    EXPECT_EQ(reply->status, c.status) << c.path;
    if (c.body) EXPECT_EQ(reply->body, c.body) << c.path;
    if (c.contentType) EXPECT_EQ(reply->get_header_value("Content-Type"), c.contentType) << c.path;
  }
}

TEST_F(WebHosting, HashedAssetsAreCachedForeverAndPagesRevalidated) {
  EXPECT_EQ(server.client().Get("/assets/index-3f2a.js")->get_header_value("Cache-Control"),
            "public, max-age=31536000, immutable");
  EXPECT_EQ(server.client().Get("/")->get_header_value("Cache-Control"), "no-cache");
}

TEST_F(WebHosting, NeverLeavesTheWebBuild) {
  for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/assets/..%2f..%2fsecret.txt", "/.env",
                             "/%2eenv", "/assets/%2e%2e/%2e%2e/secret.txt", "/..\\secret.txt", "/%00"}) {
    const RawAnswer answer = rawGet(server.port(), target);
    EXPECT_TRUE(answer.status == 404 || answer.status == 400) << target << " " << answer.status;
    EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << target;
  }
}

TEST_F(WebHosting, EveryAnswerCarriesTheSecurityHeadersAndPagesTheirPolicy) {
  for (const char* path : {"/", "/assets/index-3f2a.js", "/api/unknown", "/api/apps/talvino/resources"}) {
    auto reply = server.client().Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff") << path;
    EXPECT_EQ(reply->get_header_value("X-Frame-Options"), "DENY") << path;
    EXPECT_EQ(reply->get_header_value("Referrer-Policy"), "strict-origin-when-cross-origin") << path;
    EXPECT_NE(reply->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"), std::string::npos) << path;
  }
  const std::string page = server.client().Get("/games/flashcards")->get_header_value("Content-Security-Policy");
  EXPECT_EQ(page.find("default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline';"), 0u) << page;
  EXPECT_NE(page.find("connect-src 'self';"), std::string::npos) << page;
  EXPECT_NE(page.find("object-src 'none'"), std::string::npos) << page;
  EXPECT_EQ(server.client().Get("/assets/index-3f2a.js")->get_header_value("Content-Security-Policy"),
            "default-src 'none'; frame-ancestors 'none'");

  // A browser revalidating its copy of the page takes the headers of the "not modified" answer:
  // they must keep the page's policy, not a stricter one that would block its scripts.
  const std::string etag = server.client().Get("/")->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());
  // The test client reads a 304 answer's body up to the end of the connection: it asks for the
  // connection to close, as a keep-alive one would hold it until the read time-out.
  auto revalidated = server.client().Get("/", {{"If-None-Match", etag}, {"Connection", "close"}});
  ASSERT_TRUE(revalidated);
  EXPECT_EQ(revalidated->status, 304);
  EXPECT_EQ(revalidated->get_header_value("Content-Security-Policy"), page);
}

// A page whose configuration names services on another origin may reach them, over HTTP and
// WebSocket alike, and nothing else; the release it is marked with is the one published.
TEST(WebHostingRelease, ThePublishedReleaseAndThePolicyComeFromThePageServed) {
  ScratchDir site;
  const auto page = [](const char* release, const char* services) {
    return std::string("<!doctype html><head><meta name=\"talvino-release\" content=\"") + release +
           "\"><script type=\"application/json\" id=\"talvino-config\">{\"target\":\"web\",\"webUrl\":\"\","
           "\"servicesBaseUrl\":\"" + services + "\",\"appVersion\":\"2.3.4\"}</script></head>";
  };
  writeFile(site.path() / "web/index.html", page("2.3.4", "https://services.example:8443/base"));
  TestServer server{site.path() / "web"};

  auto release = server.client().Get("/api/release");
  ASSERT_TRUE(release);
  EXPECT_EQ(release->status, 200);
  EXPECT_EQ(release->body, R"({"notes":"","version":"2.3.4"})");
  EXPECT_EQ(release->get_header_value("Cache-Control"), "no-store");
  EXPECT_NE(server.client().Get("/")->get_header_value("Content-Security-Policy").find(
                "connect-src 'self' https://services.example:8443 wss://services.example:8443;"),
            std::string::npos);

  // Publishing a new site: its page and its notes replace the old ones without a restart.
  writeFile(site.path() / "web/index.html", page("2.4.0", "javascript:alert(1)"));
  writeFile(site.path() / "web/release-notes.txt", "## Ajouté\n- Les verbes\n");
  release = server.client().Get("/api/release");
  EXPECT_EQ(release->body, R"({"notes":"## Ajouté\n- Les verbes\n","version":"2.4.0"})");
  EXPECT_NE(server.client().Get("/")->get_header_value("Content-Security-Policy").find("connect-src 'self';"),
            std::string::npos);

  // A page without a marker publishes no release.
  writeFile(site.path() / "web/index.html", "<!doctype html><title>Talvino</title>");
  EXPECT_EQ(server.client().Get("/api/release")->status, 404);
}

TEST(WebHostingAbsent, WithoutAWebBuildEveryPageIsNotFound) {
  TestServer server;
  auto reply = server.client().Get("/");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);
}

}  // namespace
}  // namespace talvino::server::testing
