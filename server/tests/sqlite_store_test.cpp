/*
 * Checks the SQLite store on its own. A file opened twice ends at the last migration's number both
 * times and is left in write-ahead-log journal mode. A second digest saved for a path replaces the
 * first, and a path inside a directory that does not exist fails to open with an error text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "storage/migrations.h"
#include "storage/sqlite_store.h"
#include "test_files.h"

namespace talvino::server {
namespace {

using testing::ScratchDir;

// Reads the journal mode through a separate raw SQLite connection; WAL mode is kept in the
// database file itself, so this shows what the store set. Returns an empty string when no row
// comes back.
std::string journalMode(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  std::string mode;
  if (sqlite3_step(statement) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

TEST(SqliteStore, AppliesEveryMigrationOnceInWalMode) {
  ScratchDir dir;
  const auto file = dir.path() / "talvino.sqlite3";
  std::string error;
  {
    auto store = SqliteStore::open(file, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->schemaVersion(), schemaMigrations().back().number);
  }
  // The inner scope has already closed the first store, so this open runs against an existing,
  // already migrated file.
  auto reopened = SqliteStore::open(file, error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->schemaVersion(), schemaMigrations().back().number);
  EXPECT_EQ(journalMode(file), "wal");
}

TEST(SqliteStore, KeepsTheLatestDigestOfAFile) {
  ScratchDir dir;
  std::string error;
  auto store = SqliteStore::open(dir.path() / "talvino.sqlite3", error);
  ASSERT_TRUE(store) << error;
  EXPECT_FALSE(store->findFileDigest("resources/a"));

  const FileDigest first{{10, 1000, 5, 1}, std::string(64, 'a'), 7};
  const FileDigest second{{12, 2000, 6, 1}, std::string(64, 'b'), 9};
  ASSERT_TRUE(store->saveFileDigest("resources/a", first));
  ASSERT_TRUE(store->saveFileDigest("resources/a", second));
  const auto found = store->findFileDigest("resources/a");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->identity, second.identity);
  EXPECT_EQ(found->sha256, second.sha256);
  EXPECT_EQ(found->hashedAtNs, 9);
}

TEST(SqliteStore, ReportsAnUnusableFile) {
  ScratchDir dir;
  std::string error;
  EXPECT_FALSE(SqliteStore::open(dir.path() / "missing-dir" / "talvino.sqlite3", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace talvino::server
