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

TEST(WebHostingAbsent, WithoutAWebBuildEveryPageIsNotFound) {
  TestServer server;
  auto reply = server.client().Get("/");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);
}

}  // namespace
}  // namespace talvino::server::testing
