#include "storage/sqlite_store.h"

#include <sqlite3.h>

#include <cstdio>

#include "storage/migrations.h"

namespace talvino::server {
namespace {

// Finalises a prepared statement however the function using it ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open database " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  sqlite3_busy_timeout(db, 5000);
  if (!store->execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", error) ||
      !store->migrate(error)) {
    error = "database " + file.string() + ": " + error;
    return nullptr;
  }
  return store;
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

bool SqliteStore::execute(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

int SqliteStore::schemaVersion() {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT COALESCE(MAX(number), 0) FROM schema_migrations");
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int(query.get(), 0);
}

bool SqliteStore::migrate(std::string& error) {
  if (!execute("CREATE TABLE IF NOT EXISTS schema_migrations ("
               " number INTEGER PRIMARY KEY, description TEXT NOT NULL,"
               " applied_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')))",
               error)) {
    return false;
  }
  const int current = schemaVersion();
  for (const Migration& migration : schemaMigrations()) {
    if (migration.number <= current) continue;
    if (!execute("BEGIN IMMEDIATE", error)) return false;
    const std::string sql(migration.sql);
    Statement record(db_, "INSERT INTO schema_migrations (number, description) VALUES (?, ?)");
    bool applied = execute(sql.c_str(), error) && record;
    if (applied) {
      sqlite3_bind_int(record.get(), 1, migration.number);
      sqlite3_bind_text(record.get(), 2, migration.description.data(), static_cast<int>(migration.description.size()),
                        SQLITE_TRANSIENT);
      applied = sqlite3_step(record.get()) == SQLITE_DONE;
      if (!applied) error = sqlite3_errmsg(db_);
    }
    if (!applied) {
      std::string ignored;
      execute("ROLLBACK", ignored);
      error = "migration " + std::to_string(migration.number) + " failed: " + error;
      return false;
    }
    if (!execute("COMMIT", error)) return false;
  }
  return true;
}

std::optional<FileDigest> SqliteStore::findFileDigest(const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT size, modified_ns, inode, device, sha256, hashed_at_ns FROM file_digests WHERE name = ?");
  if (!query) return std::nullopt;
  sqlite3_bind_text(query.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
  FileDigest digest;
  digest.identity.size = static_cast<std::uint64_t>(sqlite3_column_int64(query.get(), 0));
  digest.identity.modifiedNs = sqlite3_column_int64(query.get(), 1);
  digest.identity.inode = static_cast<std::uint64_t>(sqlite3_column_int64(query.get(), 2));
  digest.identity.device = static_cast<std::uint64_t>(sqlite3_column_int64(query.get(), 3));
  digest.sha256 = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 4));
  digest.hashedAtNs = sqlite3_column_int64(query.get(), 5);
  return digest;
}

bool SqliteStore::saveFileDigest(const std::string& name, const FileDigest& digest) {
  std::lock_guard lock(mutex_);
  Statement upsert(db_,
                   "INSERT INTO file_digests (name, size, modified_ns, inode, device, sha256, hashed_at_ns)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?)"
                   " ON CONFLICT(name) DO UPDATE SET size = excluded.size, modified_ns = excluded.modified_ns,"
                   " inode = excluded.inode, device = excluded.device, sha256 = excluded.sha256,"
                   " hashed_at_ns = excluded.hashed_at_ns");
  if (!upsert) return false;
  sqlite3_bind_text(upsert.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert.get(), 2, static_cast<sqlite3_int64>(digest.identity.size));
  sqlite3_bind_int64(upsert.get(), 3, digest.identity.modifiedNs);
  sqlite3_bind_int64(upsert.get(), 4, static_cast<sqlite3_int64>(digest.identity.inode));
  sqlite3_bind_int64(upsert.get(), 5, static_cast<sqlite3_int64>(digest.identity.device));
  sqlite3_bind_text(upsert.get(), 6, digest.sha256.data(), static_cast<int>(digest.sha256.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert.get(), 7, digest.hashedAtNs);
  if (sqlite3_step(upsert.get()) == SQLITE_DONE) return true;
  std::fprintf(stderr, "talvino-server: cannot record digest of %s: %s\n", name.c_str(), sqlite3_errmsg(db_));
  return false;
}

}  // namespace talvino::server
