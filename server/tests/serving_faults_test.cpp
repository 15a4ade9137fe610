// Faults of serving files and of holding connections: where files may come from, what a file
// that cannot be opened means, what hashing a large file may hold up, and what happens when the
// process runs short of descriptors or connections.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <cerrno>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "files/sha256.h"
#include "raw_http.h"
#include "server_child.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;
namespace net = boost::asio;

void symlink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::create_symlink(target, link);
}

// Holds every free descriptor of this process (the in-process server's too) until destroyed.
class DescriptorExhaustion {
 public:
  DescriptorExhaustion() {
    for (;;) {
      const int descriptor = ::dup(STDERR_FILENO);
      if (descriptor < 0) {
        error = errno;
        break;
      }
      held_.push_back(descriptor);
    }
  }
  ~DescriptorExhaustion() {
    for (const int descriptor : held_) ::close(descriptor);
  }
  int error = 0;

 private:
  std::vector<int> held_;
};

TEST(ServingFaults, SymbolicLinksLeadingOutOfTheirDirectoryAreNotServed) {
  ScratchDir outside;
  writeFile(outside.path() / "secret.txt", "SECRET");
  ScratchDir site;
  writeFile(site.path() / "dist/index.html", "<!doctype html>");
  writeFile(site.path() / "dist/real.txt", "page");
  TestServer server(site.path() / "dist");
  const auto data = server.dataDir();
  writeFile(data / "resources/voices/real.bin", "voice");
  symlink(data / "resources/voices/real.bin", data / "resources/voices/inside.bin");
  symlink(outside.path() / "secret.txt", data / "resources/voices/outside.bin");
  symlink("../talvino.sqlite3", data / "resources/database.bin");
  symlink(outside.path(), data / "resources/elsewhere");
  symlink(outside.path() / "secret.txt", data / "releases/Talvino_9.0.0_aarch64.dmg");
  symlink(outside.path() / "secret.txt", site.path() / "dist/secret.txt");
  symlink(site.path() / "dist/real.txt", site.path() / "dist/alias.txt");

  const struct {
    const char* path;
    int status;
  } cases[] = {
      {"/api/resources/voices/real.bin", 200},
      {"/api/resources/voices/inside.bin", 200},
      {"/api/resources/voices/outside.bin", 404},
      {"/api/resources/database.bin", 404},
      {"/api/resources/elsewhere/secret.txt", 404},
      {"/api/apps/talvino/releases/Talvino_9.0.0_aarch64.dmg", 404},
      {"/alias.txt", 200},
      {"/secret.txt", 404},
  };
  for (const auto& c : cases) {
    const RawAnswer answer = rawGet(server.port(), c.path);
    EXPECT_EQ(answer.status, c.status) << c.path;
    EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << c.path;
  }
}

TEST(ServingFaults, OnlyTheChunkedTransferEncodingIsAccepted) {
  TestServer server;
  for (const char* coding : {"gzip", "identity", "gzip, chunked"}) {
    // The bytes after the head would be taken as a second request if the coding were ignored.
    const RawAnswer answer = rawRequest(server.port(), std::string("POST /api/apps/talvino/resources HTTP/1.1\r\n"
                                                                   "Host: x\r\nTransfer-Encoding: ") +
                                                           coding +
                                                           "\r\n\r\nGET /api/apps/talvino/resources HTTP/1.1\r\n"
                                                           "Host: x\r\n\r\n");
    EXPECT_EQ(answer.status, 400) << coding;
    EXPECT_EQ(answer.body.find("HTTP/1.1"), std::string::npos) << coding << ": a second answer followed";
  }
  const RawAnswer chunked = rawRequest(server.port(), "GET /api/apps/talvino/resources HTTP/1.1\r\nHost: x\r\n"
                                                      "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n0\r\n\r\n");
  EXPECT_EQ(chunked.status, 200);
}

TEST(ServingFaults, AFileThatCannotBeOpenedIsUnavailableNotMissing) {
  TestServer server;
  writeFile(server.dataDir() / "resources/voices/fr.bin", "voice");
  writeFile(server.dataDir() / "resources.json", R"({"voices/fr.bin": {"version": 1}})");
  auto client = server.client();
  // The connection is opened and in use before the descriptors run out.
  auto before = client.Get("/api/resources/voices/fr.bin");
  ASSERT_TRUE(before);
  ASSERT_EQ(before->status, 200);

  int fileStatus = 0, catalogueStatus = 0;
  {
    DescriptorExhaustion exhaustion;
    ASSERT_EQ(exhaustion.error, EMFILE);
    if (auto reply = client.Get("/api/resources/voices/fr.bin")) fileStatus = reply->status;
    if (auto reply = client.Get("/api/apps/talvino/resources")) catalogueStatus = reply->status;
  }
  EXPECT_EQ(fileStatus, 503);
  EXPECT_EQ(catalogueStatus, 503);
  auto after = client.Get("/api/resources/voices/fr.bin");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

TEST(ServingFaults, ACatalogueEntryWhoseFileCannotBeOpenedIsNeverDropped) {
  TestServer server;
  writeFile(server.dataDir() / "resources/voices/fr.bin", "voice");
  // A link to itself: the file is there but cannot be opened (too many levels of links).
  symlink("loop.bin", server.dataDir() / "resources/voices/loop.bin");
  writeFile(server.dataDir() / "resources.json", R"({"voices/fr.bin": {"version": 1}, "voices/loop.bin": {"version": 1}})");
  auto client = server.client();
  auto catalogue = client.Get("/api/apps/talvino/resources");
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->status, 503) << catalogue->body;
  auto file = client.Get("/api/resources/voices/loop.bin");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 503);
}

bool digestStored(const std::filesystem::path& database, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM file_digests WHERE name = ?", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return found;
}

TEST(ServingFaults, HashingALargeFileHoldsUpOnlyTheRequestThatNeedsItsDigest) {
  TestServer server;
  const auto data = server.dataDir();
  // A sparse file of 256 MiB, published an hour ago: hashing it takes seconds, storing it nothing.
  const auto big = data / "resources/whisper/big.bin";
  writeFile(big, "");
  std::filesystem::resize_file(big, std::uintmax_t{256} << 20);
  std::filesystem::last_write_time(big, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  writeFile(data / "resources.json", R"({"whisper/big.bin": {"version": 1}})");
  const std::string small = patternBytes(5000);
  writeFile(data / "resources/voices/fr.bin", small);

  auto catalogue = std::async(std::launch::async, [&server] { return server.client().Get("/api/apps/talvino/resources"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the large file is being hashed

  auto client = server.client();
  auto other = client.Get("/api/resources/voices/fr.bin");
  auto start = client.Get("/api/resources/whisper/big.bin", {{"Range", "bytes=0-9"}});
  const bool hashedMeanwhile = digestStored(data / "talvino.sqlite3", "resources/whisper/big.bin");

  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  EXPECT_EQ(other->get_header_value("ETag"), "\"" + sha256Hex(small) + "\"");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->status, 206);
  EXPECT_EQ(start->body, std::string(10, '\0'));
  EXPECT_FALSE(start->has_header("ETag"));  // not known yet
  EXPECT_FALSE(hashedMeanwhile) << "the other requests waited for the large file's digest";

  auto listed = catalogue.get();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->status, 200);
  const auto entry = json::parse(listed->body)["resources"]["whisper/big.bin"];
  EXPECT_EQ(entry["size"], std::uint64_t{256} << 20);
  EXPECT_EQ(entry["sha256"].get<std::string>().size(), 64u);
  auto after = client.Get("/api/resources/whisper/big.bin", {{"Range", "bytes=0-9"}});
  ASSERT_TRUE(after);
  EXPECT_EQ(after->get_header_value("ETag"), "\"" + entry["sha256"].get<std::string>() + "\"");
}

std::vector<net::ip::tcp::socket> connectMany(net::io_context& io, std::uint16_t port, std::size_t count,
                                              const std::string& send = {}) {
  std::vector<net::ip::tcp::socket> sockets;
  for (std::size_t i = 0; i < count; ++i) {
    sockets.emplace_back(io);
    sockets.back().connect({net::ip::make_address("127.0.0.1"), port});
    if (!send.empty()) net::write(sockets.back(), net::buffer(send));
  }
  return sockets;
}

// A 200 from a fresh connection, tried for a few seconds while the server frees what it held.
int statusOnceFree(std::uint16_t port) {
  int status = 0;
  for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
    status = rawGet(port, "/api/apps/talvino/resources").status;
    if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return status;
}

TEST(ServingFaults, OutOfDescriptorsTheAcceptLoopBacksOffInsteadOfSpinning) {
  ScratchDir data;
  ServerChild child({"--data", data.path().string(), "--max-connections", "1000", "--threads", "2"}, 48);
  ASSERT_TRUE(child.started()) << child.startOutput();
  net::io_context io;
  {
    auto sockets = connectMany(io, child.port(), 80);  // more than the server can hold
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long before = child.cpuTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long used = child.cpuTicks() - before;
    // A loop retrying accept at once keeps a processor busy the whole time (about 150 ticks).
    EXPECT_LT(used, 20) << "ticks of processor time in 1.5 s while out of descriptors";
  }
  EXPECT_EQ(statusOnceFree(child.port()), 200);
  EXPECT_NE(child.output().find("cannot accept connections"), std::string::npos) << child.output();
}

bool closedByServer(net::ip::tcp::socket& socket) {
  pollfd entry{socket.native_handle(), POLLIN, 0};
  if (::poll(&entry, 1, 0) <= 0) return false;
  char byte;
  return ::recv(socket.native_handle(), &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(ServingFaults, AtTheConnectionCapIdleConnectionsGoFirstThenNewcomersAreRefused) {
  ScratchDir data;
  ServerChild child({"--data", data.path().string(), "--max-connections", "3"});
  ASSERT_TRUE(child.started()) << child.startOutput();
  net::io_context io;
  {
    // Three connections in the middle of sending a request: none of them is idle.
    auto busy = connectMany(io, child.port(), 3, "GET /api/apps/talvino/resources HTTP/1.1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const RawAnswer refused = rawGet(child.port(), "/api/apps/talvino/resources");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.body, R"({"statusMessage":"SERVER_BUSY"})");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Three idle connections: one of them makes room for the newcomer.
  auto idle = connectMany(io, child.port(), 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(rawGet(child.port(), "/api/apps/talvino/resources").status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int closed = 0;
  for (auto& socket : idle) closed += closedByServer(socket) ? 1 : 0;
  EXPECT_GE(closed, 1);
}

TEST(ServingFaults, UnreadablePublisherFilesAreReportedAtStart) {
  ScratchDir data;
  writeFile(data.path() / "resources.json", "{ \"voices/fr.bin\": ");
  writeFile(data.path() / "releases/releases.json", "[");
  ServerChild child({"--data", data.path().string()});
  ASSERT_TRUE(child.started()) << child.startOutput();
  EXPECT_NE(child.startOutput().find("resources.json"), std::string::npos) << child.startOutput();
  EXPECT_NE(child.startOutput().find("releases.json"), std::string::npos) << child.startOutput();
  // And on each request, as before.
  EXPECT_EQ(rawGet(child.port(), "/api/apps/talvino/resources").status, 500);
}

}  // namespace
}  // namespace talvino::server::testing
