/*
 * Tests downloads of files under the data directory's resources folder through /api/resources/:
 * byte ranges, validators, HEAD, refusal of anything outside the resource keys, parallel clients,
 * several answers on one kept-alive connection, and clients that leave mid-body. Each test starts
 * with a 1000-byte patterned file at voices/fr.bin, so a byte served from the wrong offset shows
 * up as a mismatch. Raw requests are used where a client library would tidy the path or could not
 * put several requests on one connection.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <string_view>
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
  // The constructor body runs after both members are initialised, so the server's data directory
  // and the content already exist here.
  ResourceDownload() { writeFile(server.dataDir() / "resources/voices/fr.bin", content); }

  // A new client for each call, so the threads of the parallel test never share one.
  httplib::Result get(const std::string& path, httplib::Headers headers = {}) {
    auto client = server.client();
    return client.Get(path.c_str(), headers);
  }

  const std::string content = patternBytes(kSize);
  TestServer server;
};

// first and length pick the expected slice of content; an empty contentRange means the header must
// be absent, as the client returns an empty string for a missing header.
struct RangeRequest {
  const char* range;
  int status;
  std::size_t first;   // expected bytes, for 200 and 206
  std::size_t length;
  const char* contentRange;
};

TEST_F(ResourceDownload, AnswersRangesWithTheRightBytes) {
  // Examples with 1000 bytes: "bytes=-100" is the last hundred, 900 to 999; "bytes=990-5000" is
  // clamped to ten bytes; several ranges or a reversed one fall back to the whole file with 200
  // and no Content-Range.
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
    // Only answers that carry content have their body and Accept-Ranges checked; a 416 body is not
    // looked at.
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
  // The ETag is the quoted SHA-256 hex of the file's bytes, so it changes only when the content
  // does.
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

  // A matching If-Range lets the range apply: 500 bytes from offset 500 with 206.
  auto current = get("/api/resources/voices/fr.bin", {{"Range", "bytes=500-"}, {"If-Range", etag}});
  ASSERT_TRUE(current);
  EXPECT_EQ(current->status, 206);
  EXPECT_EQ(current->body, content.substr(500));
}

TEST_F(ResourceDownload, HeadAnnouncesTheLengthWithoutABody) {
  // Sent raw with Connection: close so the read ends at the server's close; Content-Length still
  // announces all 1000 bytes though none follow.
  const RawAnswer answer = rawRequest(
      server.port(), "HEAD /api/resources/voices/fr.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.head.find("Content-Length: 1000"), std::string::npos) << answer.head;
  EXPECT_TRUE(answer.body.empty());
}

TEST_F(ResourceDownload, NeverServesAnythingOutsideTheResourceKeys) {
  // Bait files holding SECRET sit outside the keys, in a directory differing only in case, as a
  // dotfile and as a partial download; no target below may leak them.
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
    // Each target must answer 404 and carry none of the bait bytes in its body.
    const RawAnswer answer = rawGet(server.port(), target);
    EXPECT_EQ(answer.status, 404) << target;
    EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << target;
  }
  // A query string is not part of the key.
  EXPECT_EQ(rawGet(server.port(), "/api/resources/voices/fr.bin?v=2").status, 200);
}

TEST_F(ResourceDownload, ParallelDownloadsOfOneFileAreIdentical) {
  // The odd size, three MiB plus 17, leaves a short tail rather than a round number of bytes.
  const std::string large = patternBytes(3 * 1024 * 1024 + 17, 11);
  writeFile(server.dataDir() / "resources/whisper/ggml-small.bin", large);
  constexpr int kClients = 12;
  std::vector<std::string> bodies(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    // Each thread writes only its own slot of bodies, so no lock is needed; the slots are read
    // after every thread is joined.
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
    // A comparison through == keeps a failure message to the sizes instead of printing megabytes
    // of body.
    EXPECT_TRUE(bodies[i] == expected) << "client " << i << " got " << bodies[i].size() << " bytes";
  }
}

// The answers of one connection, read one after another by their Content-Length (none follows
// the head of an answer to HEAD).
std::vector<RawAnswer> splitAnswers(std::string_view stream, const std::vector<bool>& headersOnly) {
  std::vector<RawAnswer> answers;
  // Stops after as many answers as were expected, or when no complete head remains.
  while (!stream.empty() && answers.size() < headersOnly.size()) {
    const auto headEnd = stream.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) break;
    RawAnswer answer;
    answer.head = std::string(stream.substr(0, headEnd));
    // The status is read at a fixed offset, which takes each head to start with "HTTP/1.1 ".
    answer.status = std::stoi(answer.head.substr(9, 3));
    const auto field = answer.head.find("Content-Length: ");
    // A head without Content-Length is taken to have no body.
    std::size_t length = field == std::string::npos ? 0 : std::stoull(answer.head.substr(field + 16));
    if (headersOnly[answers.size()]) length = 0;
    answer.body = std::string(stream.substr(headEnd + 4, length));
    // The min keeps the cut inside a truncated stream, where the announced length runs past its
    // end.
    stream.remove_prefix(std::min(stream.size(), headEnd + 4 + length));
    answers.push_back(std::move(answer));
  }
  return answers;
}

// Large bodies leave by another way than small ones: whole and ranged, one after another on one
// connection, each answer must hold exactly its bytes and end where its length says.
TEST_F(ResourceDownload, LargeFilesComeWholeAndInRangesOnOneConnection) {
  // Five MiB plus three, so that whole and ranged bodies end off any round size.
  const std::size_t size = 5 * 1024 * 1024 + 3;
  const std::string large = patternBytes(size, 7);
  writeFile(server.dataDir() / "resources/whisper/model.bin", large);
  struct Case {
    const char* method;
    const char* range;  // nullptr: none
    int status;
    std::size_t first;  // expected body
    std::size_t length;
  };
  // Ranges are inclusive: "bytes=1000001-4000003" is 3000003 bytes, "bytes=-70001" starts at size
  // minus 70001, and 65536 to 131071 is 65536 bytes while one more end byte gives 65537.
  const Case cases[] = {
      {"GET", nullptr, 200, 0, size},
      {"GET", "bytes=1000001-4000003", 206, 1000001, 3000003},
      {"HEAD", nullptr, 200, 0, 0},
      {"GET", "bytes=-70001", 206, size - 70001, 70001},
      {"GET", "bytes=65536-131071", 206, 65536, 65536},  // exactly one block
      {"GET", "bytes=65536-131072", 206, 65536, 65537},  // one byte more
  };
  std::string requests;
  std::vector<bool> headersOnly;
  for (const Case& c : cases) {
    requests += std::string(c.method) + " /api/resources/whisper/model.bin HTTP/1.1\r\nHost: x\r\n";
    if (c.range) requests += std::string("Range: ") + c.range + "\r\n";
    requests += "\r\n";
    // A HEAD answer announces a length but sends no body, so the splitter must not skip that many
    // bytes after it.
    headersOnly.push_back(std::string_view(c.method) == "HEAD");
  }
  // A small answer last, closing the connection.
  requests += "GET /api/resources/voices/fr.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  headersOnly.push_back(false);

  // The final request's Connection: close makes the server close after the last answer, which is
  // what ends rawRequest's read.
  const RawAnswer raw = rawRequest(server.port(), requests);
  // rawRequest split the stream at its first blank line; putting the separator back restores it
  // byte for byte.
  const std::vector<RawAnswer> answers = splitAnswers(raw.head + "\r\n\r\n" + raw.body, headersOnly);
  ASSERT_EQ(answers.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answers[i].status, cases[i].status) << "answer " << i;
    EXPECT_TRUE(answers[i].body == large.substr(cases[i].first, cases[i].length))
        << "answer " << i << " has " << answers[i].body.size() << " bytes";
  }
  EXPECT_EQ(answers.back().status, 200);
  // The small answer after the large ones must still carry exactly the 1000-byte file.
  EXPECT_EQ(answers.back().body, content);
}

// A client that goes away in the middle of a large body ends only its own answer.
TEST_F(ResourceDownload, AClientLeavingMidBodyLeavesTheServerServingOthers) {
  namespace net = boost::asio;
  const std::string large = patternBytes(32 * 1024 * 1024, 5);
  writeFile(server.dataDir() / "resources/whisper/model.bin", large);
  for (int round = 0; round < 3; ++round) {
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), server.port()});
    net::write(socket, net::buffer(std::string("GET /api/resources/whisper/model.bin HTTP/1.1\r\nHost: x\r\n\r\n")));
    // Exactly 256 KiB is read, far less than the 32 MiB sent, and the rest is left unread when the
    // socket closes.
    std::string some(256 * 1024, '\0');
    net::read(socket, net::buffer(some));
    // Unread bytes are left behind: closing now resets the connection under the server's send.
    socket.close();
  }
  // After three aborted downloads, a full download on a new connection must still bring every
  // byte.
  auto reply = get("/api/resources/whisper/model.bin");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_TRUE(reply->body == large) << reply->body.size() << " bytes";
}

}  // namespace
}  // namespace talvino::server::testing
