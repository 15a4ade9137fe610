// The same store behaviour on both back-ends: SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "storage/migrations.h"
#include "storage/postgres_store.h"
#include "storage/sqlite_store.h"
#include "test_database.h"

namespace talvino::server::testing {
namespace {

class StoreSuite : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs once per test and per back-end, so each test gets a fresh empty database; opened must be
  // declared before store, because members initialise in declaration order and store binds to what
  // opened holds.
  StoreSuite() : opened(openTestStore(GetParam())), store(*opened.store) {}

  // Throws instead of returning a sentinel, so no test goes on with an id that does not exist;
  // AccountsAreUniqueByAddress reads back the locale, terms version and flag given here.
  std::int64_t newAccount(const std::string& email) {
    const auto id = store.createAccount(NewAccount{email, "$argon2id$hash", "fr", "2026-10-22", true, 1000});
    if (!id) throw std::runtime_error("account not created");
    return *id;
  }

  OpenedStore opened;
  Store& store;
};

int schemaVersionOf(Store& store) {
  if (auto* sqlite = dynamic_cast<SqliteStore*>(&store)) return sqlite->schemaVersion();
  // The reference cast throws std::bad_cast if the store is neither back-end.
  return dynamic_cast<PostgresStore&>(store).schemaVersion();
}

TEST_P(StoreSuite, AppliesEveryMigrationOnce) {
  EXPECT_EQ(schemaVersionOf(store), schemaMigrations().back().number);
  newAccount("kept@example.com");
  // A second store opens the same database while the first is still open; it must find the schema
  // already current and keep the account made before.
  auto reopened = opened.reopen();
  EXPECT_EQ(schemaVersionOf(*reopened), schemaMigrations().back().number);
  EXPECT_TRUE(reopened->findAccountByEmail("kept@example.com"));
}

TEST_P(StoreSuite, KeepsTheLatestDigestOfAFile) {
  EXPECT_FALSE(store.findFileDigest("resources/a"));
  // Sizes and times beyond 32 bits, as large model files and nanosecond clocks have.
  const FileDigest first{{5'000'000'000, 1'700'000'000'000'000'000, 5, 1}, std::string(64, 'a'), 7};
  const FileDigest second{{12, 2000, 6, 1}, std::string(64, 'b'), 9};
  ASSERT_TRUE(store.saveFileDigest("resources/a", first));
  // Reading the first digest back checks that the values beyond 32 bits survive the round trip
  // before they are overwritten.
  EXPECT_EQ(store.findFileDigest("resources/a")->identity, first.identity);
  ASSERT_TRUE(store.saveFileDigest("resources/a", second));
  const auto found = store.findFileDigest("resources/a");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->identity, second.identity);
  EXPECT_EQ(found->sha256, second.sha256);
  EXPECT_EQ(found->hashedAtNs, 9);
}

TEST_P(StoreSuite, AccountsAreUniqueByAddress) {
  const auto id = newAccount("ann@example.com");
  EXPECT_FALSE(store.createAccount(NewAccount{"ann@example.com", "x", "en", "v", false, 1}));
  const auto byEmail = store.findAccountByEmail("ann@example.com");
  ASSERT_TRUE(byEmail);
  EXPECT_EQ(byEmail->id, id);
  EXPECT_EQ(byEmail->locale, "fr");
  EXPECT_EQ(byEmail->termsVersion, "2026-10-22");
  EXPECT_TRUE(byEmail->noFollowUpEmails);
  store.setPasswordHash(id, "$argon2id$other");
  store.setLocale(id, "ru");
  const auto byId = store.findAccount(id);
  ASSERT_TRUE(byId);
  EXPECT_EQ(byId->passwordHash, "$argon2id$other");
  EXPECT_EQ(byId->locale, "ru");
  EXPECT_FALSE(store.findAccount(id + 1000));
  EXPECT_FALSE(store.findAccountByEmail("nobody@example.com"));
}

TEST_P(StoreSuite, SessionsExpireWhenUnusedAndEndOnRequest) {
  const auto id = newAccount("ben@example.com");
  store.createSession("s1", id, 1000);
  store.createSession("s2", id, 1000);
  store.createSession("s3", id, 1000);
  // The third argument acts as a cutoff, and a session last used before it is refused. s1 was last
  // used at 1000, not before 900, so it passes and its use moves to 5000; at cutoff 4000 it passes
  // again, while s2, still at 1000, fails.
  EXPECT_EQ(store.useSession("s1", 5000, 900), id);        // used at 5000
  EXPECT_EQ(store.useSession("s1", 9000, 4000), id);       // still counts from 5000
  EXPECT_FALSE(store.useSession("s2", 9000, 4000));        // unused since 1000: gone
  // It stays refused even with cutoff 0, so the expired session was removed, not just skipped.
  EXPECT_FALSE(store.useSession("s2", 9000, 0));
  EXPECT_FALSE(store.useSession("unknown", 9000, 0));
  store.deleteSession("s1");
  EXPECT_FALSE(store.useSession("s1", 9000, 0));
  store.deleteSessionsOf(id);
  EXPECT_FALSE(store.useSession("s3", 9000, 0));
}

TEST_P(StoreSuite, ResetLinksServeOnceBeforeTheyExpire) {
  const auto id = newAccount("cid@example.com");
  store.createResetToken("r1", id, 5000);
  store.createResetToken("r2", id, 5000);
  EXPECT_EQ(store.takeResetToken("r1", 4999), id);
  // A taken token is used up, even while its expiry is still ahead.
  EXPECT_FALSE(store.takeResetToken("r1", 4999));
  // The expiry is exclusive: at 5000, equal to it, r2 no longer serves.
  EXPECT_FALSE(store.takeResetToken("r2", 5000));
  EXPECT_FALSE(store.takeResetToken("r2", 1));  // an expired link is gone too
}

TEST_P(StoreSuite, AttemptsAreCountedPerWindow) {
  EXPECT_EQ(store.countAttempt("login:a", 600), 1);
  EXPECT_EQ(store.countAttempt("login:a", 600), 2);
  EXPECT_EQ(store.countAttempt("login:b", 600), 1);
  // The second argument selects the window, and counts are kept per key and per window, so window
  // 1200 starts from one although login:a had two in 600.
  EXPECT_EQ(store.countAttempt("login:a", 1200), 1);  // a new window starts from one
  EXPECT_EQ(store.countAttempt("login:a", 1200), 2);
}

TEST_P(StoreSuite, SnapshotsChangeOnlyFromTheHeldVersion) {
  const auto id = newAccount("dee@example.com");
  EXPECT_EQ(store.snapshot(id).version, 0);
  EXPECT_EQ(store.snapshot(id).data, "{}");
  EXPECT_EQ(store.putSnapshot(id, 0, R"({"talvino.goal":"1"})", 10), 1);
  // A write succeeds only from the version currently held and returns the next one. A stale base,
  // 0 after version 1, or a base ahead, like 5, gets an empty result and changes nothing.
  EXPECT_FALSE(store.putSnapshot(id, 0, R"({"talvino.goal":"2"})", 11));
  EXPECT_EQ(store.putSnapshot(id, 1, R"({"talvino.goal":"3"})", 12), 2);
  EXPECT_FALSE(store.putSnapshot(id, 1, R"({"talvino.goal":"4"})", 13));
  EXPECT_FALSE(store.putSnapshot(id, 5, R"({"talvino.goal":"5"})", 14));
  EXPECT_EQ(store.snapshot(id).version, 2);
  EXPECT_EQ(store.snapshot(id).data, R"({"talvino.goal":"3"})");
}

TEST_P(StoreSuite, OfSimultaneousWritesFromOneVersionOneSucceeds) {
  // Base 0 races on an account with no snapshot yet and base 1 on one already at version 1, so
  // both the first write and a later update must admit a single writer.
  for (const std::int64_t base : {0, 1}) {
    const auto id = newAccount("race" + std::to_string(base) + "@example.com");
    if (base == 1) ASSERT_EQ(store.putSnapshot(id, 0, "{}", 1), 1);
    std::atomic<int> won{0}, lost{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 50; ++i) {
      writers.emplace_back([&, i] {
        if (store.putSnapshot(id, base, "{\"talvino.goal\":\"" + std::to_string(i) + "\"}", 2)) {
          ++won;
        } else {
          ++lost;
        }
      });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(won, 1) << "from version " << base;
    EXPECT_EQ(lost, 49) << "from version " << base;
    EXPECT_EQ(store.snapshot(id).version, base + 1);
  }
}

TEST_P(StoreSuite, DeletingAnAccountDeletesAllItHolds) {
  const auto gone = newAccount("eve@example.com");
  const auto kept = newAccount("fay@example.com");
  for (const auto id : {gone, kept}) {
    store.createSession("session" + std::to_string(id), id, 1);
    store.createResetToken("reset" + std::to_string(id), id, 100);
    ASSERT_TRUE(store.putSnapshot(id, 0, "{}", 1));
  }
  // Each account holds a session, a reset token and a snapshot; deleting one account must remove
  // all three of its own and leave the other's.
  store.deleteAccount(gone);
  EXPECT_FALSE(store.findAccount(gone));
  // The session was made at 1 with cutoff 0, and the token expires at 100 but is taken at 2, so
  // either would pass if it still existed.
  EXPECT_FALSE(store.useSession("session" + std::to_string(gone), 2, 0));
  EXPECT_FALSE(store.takeResetToken("reset" + std::to_string(gone), 2));
  EXPECT_EQ(store.snapshot(gone).version, 0);
  EXPECT_TRUE(store.findAccount(kept));
  EXPECT_EQ(store.useSession("session" + std::to_string(kept), 2, 0), kept);
  EXPECT_EQ(store.snapshot(kept).version, 1);
  // The address can be used again.
  EXPECT_NO_THROW(newAccount("eve@example.com"));
}

// Names each instance after its back-end string, so a result reads as
// Backends/StoreSuite.TestName/sqlite or /postgresql.
INSTANTIATE_TEST_SUITE_P(Backends, StoreSuite, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace talvino::server::testing
