// The synchronisation snapshot over real HTTP: what is held, the version check, what a snapshot
// may contain, and many devices writing at once.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "api_client.h"
#include "raw_http.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;

class Sync : public ::testing::Test {
 protected:
  // Registers one account per test and keeps its session token; put and get send it unless another
  // token is passed as as.
  Sync() {
    auto client = server.client();
    token = registerAccount(client, "sync@example.com").body["token"];
  }
  // Each call opens its own client, so the concurrent writers in
  // OfManyWritesFromOneBaseExactlyOneWins share no connection.
  ApiReply put(const json& body, const std::string& as = "") {
    auto client = server.client();
    return callApi(client, "PUT", "/api/sync", body, as.empty() ? token : as);
  }
  ApiReply get(const std::string& as = "") {
    auto client = server.client();
    return callApi(client, "GET", "/api/sync", nullptr, as.empty() ? token : as);
  }

  TestServer server;
  std::string token;
};

TEST_F(Sync, HoldsOneSnapshotPerAccountUnderAVersion) {
  // A new account reads as version 0 with an empty object, not as a missing snapshot.
  EXPECT_EQ(get().body, (json{{"version", 0}, {"data", json::object()}}));
  // Every value is a string; progress carries JSON only as text inside one.
  const json first = {{"talvino.goal", "50"}, {"talvino.progress", R"({"xp":120,"words":{}})"}, {"talvino.uilang", "de"}};
  const ApiReply stored = put({{"data", first}, {"baseVersion", 0}});
  ASSERT_EQ(stored.status, 200) << stored.text;
  // A stored write answers with the new version alone, without echoing the data.
  EXPECT_EQ(stored.body, (json{{"version", 1}}));
  EXPECT_EQ(get().body, (json{{"version", 1}, {"data", first}}));

  // A device still on version 0 is told that the account moved on, and nothing changes.
  const ApiReply stale = put({{"data", {{"talvino.goal", "10"}}}, {"baseVersion", 0}});
  EXPECT_EQ(stale.status, 409);
  // A base ahead of the held version is refused in the same way as a stale one.
  const ApiReply ahead = put({{"data", {{"talvino.goal", "10"}}}, {"baseVersion", 7}});
  EXPECT_EQ(ahead.status, 409);
  EXPECT_EQ(get().body["data"], first);

  const json second = {{"talvino.goal", "100"}};
  EXPECT_EQ(put({{"data", second}, {"baseVersion", 1}}).body, (json{{"version", 2}}));
  EXPECT_EQ(get().body, (json{{"version", 2}, {"data", second}}));

  // Another account sees nothing of it.
  auto client = server.client();
  const std::string other = registerAccount(client, "other@example.com").body["token"];
  // A second account's token reads its own empty snapshot, so snapshots are kept per account.
  EXPECT_EQ(get(other).body, (json{{"version", 0}, {"data", json::object()}}));
}

TEST_F(Sync, RefusesAnythingButTheSynchronisedKeysWithTexts) {
  const struct {
    const char* label;
    json body;
  } cases[] = {
      {"data not an object", {{"data", json::array({"talvino.goal"})}, {"baseVersion", 0}}},
      {"unknown key", {{"data", {{"talvino.account.token", "x"}}}, {"baseVersion", 0}}},
      {"number value", {{"data", {{"talvino.goal", 50}}}, {"baseVersion", 0}}},
      {"object value", {{"data", {{"talvino.progress", {{"xp", 1}}}}}, {"baseVersion", 0}}},
      {"null value", {{"data", {{"talvino.voice", nullptr}}}, {"baseVersion", 0}}},
      {"no data", {{"baseVersion", 0}}},
      {"no base", {{"data", json::object()}}},
      {"negative base", {{"data", json::object()}, {"baseVersion", -1}}},
      {"text base", {{"data", json::object()}, {"baseVersion", "0"}}},
      {"fractional base", {{"data", json::object()}, {"baseVersion", 0.5}}},
  };
  // Each body must be refused as a bad request: data must be an object of string values under
  // known keys, and baseVersion a non-negative integer, not text or a fraction.
  for (const auto& c : cases) {
    const ApiReply reply = put(c.body);
    EXPECT_EQ(reply.status, 400) << c.label;
    EXPECT_EQ(reply.code(), "BAD_REQUEST") << c.label;
  }
  // Version 0 here shows that no refused body was stored.
  EXPECT_EQ(get().body["version"], 0);
  // Every one of the thirteen keys is accepted.
  json all = json::object();
  for (const char* key : {"talvino.progress", "talvino.lists", "talvino.verbs", "talvino.placement", "talvino.review",
                          "talvino.native", "talvino.target", "talvino.uilang", "talvino.sound", "talvino.rate",
                          "talvino.goal", "talvino.autospeak", "talvino.voice"}) {
    all[key] = "text of " + std::string(key);
  }
  EXPECT_EQ(put({{"data", all}, {"baseVersion", 0}}).status, 200);
  // Reading back the exact object shows that no key was dropped or rewritten.
  EXPECT_EQ(get().body["data"], all);
}

TEST_F(Sync, RequiresASession) {
  auto client = server.client();
  for (const auto& [method, body] : {std::pair<std::string, json>{"GET", nullptr},
                                     {"PUT", {{"data", json::object()}, {"baseVersion", 0}}}}) {
    // The token 0000 is not a session, so both methods get 401 with the code NOT_LOGGED_IN.
    const ApiReply reply = callApi(client, method, "/api/sync", body, "0000");
    EXPECT_EQ(reply.status, 401) << method;
    EXPECT_EQ(reply.code(), "NOT_LOGGED_IN") << method;
  }
}

TEST_F(Sync, AcceptsSnapshotsUpToEightMebibytes) {
  // 7 MiB of value plus the JSON around it stays under eight mebibytes.
  const std::string large(7 * 1024 * 1024, 'x');
  EXPECT_EQ(put({{"data", {{"talvino.progress", large}}}, {"baseVersion", 0}}).status, 200);
  EXPECT_EQ(get().body["data"]["talvino.progress"].get<std::string>().size(), large.size());
  // A larger body is refused from its announced length, before any of it is read.
  const RawAnswer tooLarge = rawRequest(server.port(), "PUT /api/sync HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                                                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                                                           std::to_string(8 * 1024 * 1024 + 8192) + "\r\n\r\n");
  // The head announces 8 MiB plus 8192 bytes and no body follows, so the 413 can come only from
  // the announced length.
  EXPECT_EQ(tooLarge.status, 413);
  // Still version 1 from the 7 MiB write, so the refused request stored nothing.
  EXPECT_EQ(get().body["version"], 1);
}

TEST_F(Sync, OfManyWritesFromOneBaseExactlyOneWins) {
  ASSERT_EQ(put({{"data", {{"talvino.goal", "0"}}}, {"baseVersion", 0}}).status, 200);
  std::vector<std::future<int>> writes;
  for (int device = 0; device < 50; ++device) {
    // std::launch::async puts each of the 50 devices on its own thread, all writing from base 1.
    writes.push_back(std::async(std::launch::async, [this, device] {
      return put({{"data", {{"talvino.goal", std::to_string(device)}}}, {"baseVersion", 1}}).status;
    }));
  }
  int won = 0, refused = 0;
  for (auto& write : writes) {
    const int status = write.get();
    // Any status other than 200 or 409 counts as neither, so the two checks below also rule out
    // errors.
    won += status == 200;
    refused += status == 409;
  }
  EXPECT_EQ(won, 1);
  EXPECT_EQ(refused, 49);
  // Only the single winner advanced the version, from 1 to 2.
  EXPECT_EQ(get().body["version"], 2);
}

}  // namespace
}  // namespace talvino::server::testing
