#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>
#include <vector>

#include "files/sha256.h"
#include "raw_http.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

constexpr std::size_t kSize = 1000;

class ResourceDownload : public ::testing::Test {
 protected:
  ResourceDownload() { writeFile(server.dataDir() / "resources/voices/fr.bin", content); }

  httplib::Result get(const std::string& path, httplib::Headers headers = {}) {
    auto client = server.client();
    return client.Get(path.c_str(), headers);
  }

  const std::string content = patternBytes(kSize);
  TestServer server;
};

struct RangeRequest {
  const char* range;
  int status;
  std::size_t first;   // expected bytes, for 200 and 206
  std::size_t length;
  const char* contentRange;
};

TEST_F(ResourceDownload, AnswersRangesWithTheRightBytes) {
  const RangeRequest cases[] = {
      {nullptr, 200, 0, kSize, ""},
      {"bytes=0-", 206, 0, kSize, "bytes 0-999/1000"},
      {"bytes=400-", 206, 400, 600, "bytes 400-999/1000"},
      {"bytes=999-", 206, 999, 1, "bytes 999-999/1000"},
      {"bytes=10-19", 206, 10, 10, "bytes 10-19/1000"},
      {"bytes=990-5000", 206, 990, 10, "bytes 990-999/1000"},
      {"bytes=-100", 206, 900, 100, "bytes 900-999/1000"},
      {"bytes=-5000", 206, 0, kSize, "bytes 0-999/1000"},
      {"bytes=1000-", 416, 0, 0, "bytes */1000"},
      {"bytes=5000-6000", 416, 0, 0, "bytes */1000"},
      {"bytes=-0", 416, 0, 0, "bytes */1000"},
      {"bytes=0-1,5-6", 200, 0, kSize, ""},
      {"bytes=20-10", 200, 0, kSize, ""},
  };
  for (const RangeRequest& c : cases) {
    httplib::Headers headers;
    if (c.range) headers.emplace("Range", c.range);
    auto reply = get("/api/resources/voices/fr.bin", headers);
    const std::string label = c.range ? c.range : "(no Range)";
    ASSERT_TRUE(reply) << label;
    EXPECT_EQ(reply->status, c.status) << label;
    EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange) << label;
    if (c.status != 416) {
      EXPECT_EQ(reply->body, content.substr(c.first, c.length)) << label;
      EXPECT_EQ(reply->get_header_value("Accept-Ranges"), "bytes") << label;
    }
  }
}

TEST_F(ResourceDownload, CarriesValidatorsAndHonoursThem) {
  auto whole = get("/api/resources/voices/fr.bin");
  ASSERT_TRUE(whole);
  const std::string etag = whole->get_header_value("ETag");
  EXPECT_EQ(etag, "\"" + sha256Hex(content) + "\"");
  const std::string modified = whole->get_header_value("Last-Modified");
  EXPECT_TRUE(modified.ends_with(" GMT")) << modified;

  // This client reads a 304 answer's body up to the end of the connection, so it asks for the
  // connection to close after it.
  auto unchanged = get("/api/resources/voices/fr.bin", {{"If-None-Match", etag}, {"Connection", "close"}});
  ASSERT_TRUE(unchanged);
  EXPECT_EQ(unchanged->status, 304);
  EXPECT_TRUE(unchanged->body.empty());

  // A range against an older copy is not applied: the whole current file comes back.
  auto stale = get("/api/resources/voices/fr.bin", {{"Range", "bytes=500-"}, {"If-Range", "\"outdated\""}});
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->status, 200);
  EXPECT_EQ(stale->body, content);

  auto current = get("/api/resources/voices/fr.bin", {{"Range", "bytes=500-"}, {"If-Range", etag}});
  ASSERT_TRUE(current);
  EXPECT_EQ(current->status, 206);
  EXPECT_EQ(current->body, content.substr(500));
}

TEST_F(ResourceDownload, HeadAnnouncesTheLengthWithoutABody) {
  const RawAnswer answer = rawRequest(
      server.port(), "HEAD /api/resources/voices/fr.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.head.find("Content-Length: 1000"), std::string::npos) << answer.head;
  EXPECT_TRUE(answer.body.empty());
}

TEST_F(ResourceDownload, NeverServesAnythingOutsideTheResourceKeys) {
  writeFile(server.dataDir() / "secret.txt", "SECRET");
  writeFile(server.dataDir() / "resources/Voices/de.bin", "SECRET");
  writeFile(server.dataDir() / "resources/voices/.hidden", "SECRET");
  writeFile(server.dataDir() / "resources/voices/fr.bin.part", "partial");
  for (const char* target : {
           "/api/resources/../secret.txt",
           "/api/resources/voices/../../secret.txt",
           "/api/resources/%2e%2e/secret.txt",
           "/api/resources/..%2fsecret.txt",
           "/api/resources//etc/passwd",
           "/api/resources/%2fetc%2fpasswd",
           "/api/resources/Voices/de.bin",
           "/api/resources/voices/.hidden",
           "/api/resources/voices\\..\\..\\secret.txt",
           "/api/resources/voices",  // a directory
           "/api/resources/",
           "/api/resources/talvino.sqlite3",
           "/api/resources/voices/fr.bin/",
       }) {
    const RawAnswer answer = rawGet(server.port(), target);
    EXPECT_EQ(answer.status, 404) << target;
    EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << target;
  }
  // A query string is not part of the key.
  EXPECT_EQ(rawGet(server.port(), "/api/resources/voices/fr.bin?v=2").status, 200);
}

TEST_F(ResourceDownload, ParallelDownloadsOfOneFileAreIdentical) {
  const std::string large = patternBytes(3 * 1024 * 1024 + 17, 11);
  writeFile(server.dataDir() / "resources/whisper/ggml-small.bin", large);
  constexpr int kClients = 12;
  std::vector<std::string> bodies(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      // Half of them resume from the middle, as an interrupted download would.
      httplib::Headers headers;
      if (i % 2 == 1) headers.emplace("Range", "bytes=1000000-");
      auto reply = get("/api/resources/whisper/ggml-small.bin", headers);
      if (reply) bodies[i] = reply->body;
    });
  }
  for (auto& client : clients) client.join();
  for (int i = 0; i < kClients; ++i) {
    const std::string expected = i % 2 == 1 ? large.substr(1000000) : large;
    EXPECT_TRUE(bodies[i] == expected) << "client " << i << " got " << bodies[i].size() << " bytes";
  }
}

}  // namespace
}  // namespace talvino::server::testing
