// Several server instances on one PostgreSQL database, as behind a load balancer: each sees the
// accounts, sessions, rate limits and snapshots the others wrote.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "api_client.h"
#include "test_database.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;

// The database is declared before both servers, so it exists when onDatabase runs in their
// initialisers and outlives them, since members are destroyed in reverse order.
class TwoInstances : public ::testing::Test {
 protected:
  std::function<void(ServerOptions&)> onDatabase() {
    // The URL is captured by value, so each server's options hook holds its own copy.
    return [url = database.url()](ServerOptions& options) { options.database = url; };
  }

  PostgresDatabase database;
  TestServer first{{}, onDatabase()};
  TestServer second{{}, onDatabase()};
};

TEST_F(TwoInstances, SeeEachOthersAccountsSessionsAndVersions) {
  auto a = first.client();
  auto b = second.client();
  const ApiReply registered = registerAccount(a, "lb@example.com");
  ASSERT_EQ(registered.status, 200) << registered.text;
  const std::string token = registered.body["token"];
  EXPECT_EQ(callApi(b, "GET", "/api/auth/me", nullptr, token).body["user"]["email"], "lb@example.com");
  // The address differs only in case, yet the second instance refuses it, so emails are compared
  // without regard to case across instances.
  EXPECT_EQ(registerAccount(b, "LB@example.com").code(), "EMAIL_TAKEN");

  ASSERT_EQ(callApi(a, "PUT", "/api/sync", {{"data", {{"talvino.goal", "70"}}}, {"baseVersion", 0}}, token).status, 200);
  // The first write from base version 0 made version 1; a second write from the same stale base on
  // the other instance is refused with 409.
  EXPECT_EQ(callApi(b, "GET", "/api/sync", nullptr, token).body, (json{{"version", 1}, {"data", {{"talvino.goal", "70"}}}}));
  EXPECT_EQ(callApi(b, "PUT", "/api/sync", {{"data", {{"talvino.goal", "80"}}}, {"baseVersion", 0}}, token).status, 409);

  // A session ended on one instance is ended on the other.
  const std::string other = callApi(b, "POST", "/api/auth/login", {{"email", "lb@example.com"}, {"password", "correct horse"}})
                                .body["token"];
  ASSERT_FALSE(other.empty());
  // The token was issued by the second instance and ended on the first; the second then treats it
  // as no user.
  EXPECT_EQ(callApi(a, "POST", "/api/auth/logout", nullptr, other).status, 200);
  EXPECT_EQ(callApi(b, "GET", "/api/auth/me", nullptr, other).body["user"], nullptr);
}

TEST_F(TwoInstances, ShareTheirRateLimits) {
  auto a = first.client();
  auto b = second.client();
  ASSERT_EQ(registerAccount(a, "limits@example.com").status, 200);
  // Ten wrong passwords alternate between the instances, five on each; the eleventh attempt, with
  // the right password, is still refused, so the count is kept in the shared database rather than
  // per instance.
  for (int i = 0; i < 10; ++i) {
    auto& client = i % 2 == 0 ? a : b;
    EXPECT_EQ(callApi(client, "POST", "/api/auth/login", {{"email", "limits@example.com"}, {"password", "wrong password"}}).status, 401);
  }
  EXPECT_EQ(callApi(b, "POST", "/api/auth/login", {{"email", "limits@example.com"}, {"password", "correct horse"}}).code(),
            "RATE_LIMITED");
}

TEST_F(TwoInstances, OfFiftySimultaneousWritesFromOneBaseOneWins) {
  auto a = first.client();
  const std::string token = registerAccount(a, "race@example.com").body["token"];
  ASSERT_EQ(callApi(a, "PUT", "/api/sync", {{"data", json::object()}, {"baseVersion", 0}}, token).status, 200);
  std::vector<std::future<int>> writes;
  for (int device = 0; device < 50; ++device) {
    // Each task builds its own client, alternating instances by device parity; the token is
    // captured by reference and outlives the tasks because every future is read below.
    writes.push_back(std::async(std::launch::async, [&, device] {
      auto client = device % 2 == 0 ? first.client() : second.client();
      return callApi(client, "PUT", "/api/sync", {{"data", {{"talvino.goal", std::to_string(device)}}}, {"baseVersion", 1}}, token)
          .status;
    }));
  }
  int won = 0, refused = 0;
  for (auto& write : writes) {
    const int status = write.get();
    won += status == 200;
    refused += status == 409;
  }
  // Of fifty writes all based on version 1, exactly one may move the snapshot on and the other
  // forty-nine must see a conflict.
  EXPECT_EQ(won, 1);
  EXPECT_EQ(refused, 49);
}

}  // namespace
}  // namespace talvino::server::testing
