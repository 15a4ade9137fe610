#include "storage/sqlite_store.h"

#include <sqlite3.h>

#include <cstdio>

#include "storage/migrations.h"

namespace talvino::server {
namespace {

// Finalises a prepared statement however the function using it ends.
class Statement {
 public:
  // sqlite3_prepare_v2 leaves the handle null when preparation fails, which operator bool then
  // reports. Finalising a null handle does nothing, so the destructor needs no check. The length
  // -1 makes SQLite read the SQL up to its terminating NUL.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// A statement with its parameters bound in order; any failure of the database throws.
class Query {
 public:
  Query(sqlite3* db, const char* sql) : db_(db), statement_(db, sql) {
    // Preparation errors throw here, so every later call on a Query can assume a prepared
    // statement.
    if (!statement_) throw StoreError(std::string("database: ") + sqlite3_errmsg(db));
  }
  Query& bind(std::int64_t value) {
    // Placeholders are numbered from 1, so the pre-increment binds the first call to the first
    // placeholder and each later call to the next one; binds must come in the order the SQL lists
    // its placeholders.
    sqlite3_bind_int64(statement_.get(), ++index_, value);
    return *this;
  }
  Query& bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
    // statement is stepped. The explicit length binds the whole string, embedded NULs included.
    sqlite3_bind_text(statement_.get(), ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while there is a row to read.
  bool step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Any other result, such as a busy timeout or a constraint failure, becomes StoreError
    // carrying SQLite's message.
    throw StoreError(std::string("database: ") + sqlite3_errmsg(db_));
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
  std::string text(int column) const {
    // The text is fetched before its byte count is asked for. A NULL column gives a null pointer
    // and so an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))) : "";
  }

 private:
  sqlite3* db_;
  Statement statement_;
  int index_ = 0;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  // SQLITE_OPEN_FULLMUTEX puts the connection in serialized mode. On failure SQLite may still hand
  // back a handle, which must be closed. A null handle means none could be allocated, hence the
  // out-of-memory message, and closing null does nothing.
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open database " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns db from here, so the failure return below closes it through the destructor.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  // A statement waits up to 5000 ms for a lock held by another connection before failing with
  // SQLITE_BUSY.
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

// COALESCE turns an empty table into 0. A failed prepare, as when the table does not exist yet,
// also reads as 0.
int SqliteStore::schemaVersion() {
  std::lock_guard lock(mutex_);
  Statement query(db_, "SELECT COALESCE(MAX(number), 0) FROM schema_migrations");
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int(query.get(), 0);
}

bool SqliteStore::migrate(std::string& error) {
  // The bookkeeping table is created first so that schemaVersion has a table to read on a new
  // file; applied_at is filled in by SQLite as UTC text.
  if (!execute("CREATE TABLE IF NOT EXISTS schema_migrations ("
               " number INTEGER PRIMARY KEY, description TEXT NOT NULL,"
               " applied_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')))",
               error)) {
    return false;
  }
  const int current = schemaVersion();
  for (const Migration& migration : schemaMigrations()) {
    // Migrations numbered at or below the highest recorded one are skipped: with 3 recorded,
    // numbers 1 to 3 are passed over and 4 onward run.
    if (migration.number <= current) continue;
    // BEGIN IMMEDIATE takes the write lock at once, so the migration's SQL and its record row
    // commit together or not at all.
    if (!execute("BEGIN IMMEDIATE", error)) return false;
    const std::string sql(migration.sqlite);
    Statement record(db_, "INSERT INTO schema_migrations (number, description) VALUES (?, ?)");
    bool applied = execute(sql.c_str(), error) && record;
    if (applied) {
      sqlite3_bind_int(record.get(), 1, migration.number);
      sqlite3_bind_text(record.get(), 2, migration.description.data(), static_cast<int>(migration.description.size()),
                        SQLITE_TRANSIENT);
      applied = sqlite3_step(record.get()) == SQLITE_DONE;
      if (!applied) error = sqlite3_errmsg(db_);
    }
    // A failure rolls back both the schema change and its record, so the migration stays
    // unrecorded and is tried again on the next open. The rollback's own error is dropped to keep
    // the original message.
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
  // Unlike the Query-based methods, a failure here reads as no digest rather than throwing.
  if (!query) return std::nullopt;
  sqlite3_bind_text(query.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return std::nullopt;
  FileDigest digest;
  // The unsigned fields were stored through a signed cast in saveFileDigest. Casting back restores
  // the same bits, so values above the signed range round-trip.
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
  // A failed write is logged and reported by the return value, never thrown.
  if (sqlite3_step(upsert.get()) == SQLITE_DONE) return true;
  std::fprintf(stderr, "talvino-server: cannot record digest of %s: %s\n", name.c_str(), sqlite3_errmsg(db_));
  return false;
}

std::optional<std::int64_t> SqliteStore::createAccount(const NewAccount& account) {
  std::lock_guard lock(mutex_);
  // With ON CONFLICT DO NOTHING, a taken email inserts no row and RETURNING yields none, so step
  // finds no row and nothing is returned. Other failures still throw.
  Query insert(db_,
               "INSERT INTO accounts (email, password_hash, locale, terms_version, no_follow_up_emails, created_at)"
               " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(email) DO NOTHING RETURNING id");
  insert.bind(account.email).bind(account.passwordHash).bind(account.locale).bind(account.termsVersion);
  insert.bind(std::int64_t{account.noFollowUpEmails ? 1 : 0}).bind(account.createdAt);
  if (!insert.step()) return std::nullopt;
  return insert.integer(0);
}

// Serves both lookups. condition is a fixed SQL fragment from the callers with one placeholder,
// bound as text when text is given and as number otherwise.
std::optional<Account> SqliteStore::findAccountWhere(const char* condition, const std::string* text,
                                                     std::int64_t number) {
  std::lock_guard lock(mutex_);
  const std::string sql =
      std::string("SELECT id, email, password_hash, locale, terms_version, no_follow_up_emails FROM accounts WHERE ") +
      condition;
  Query query(db_, sql.c_str());
  if (text) {
    query.bind(*text);
  } else {
    query.bind(number);
  }
  if (!query.step()) return std::nullopt;
  // no_follow_up_emails is written as 0 or 1, and any nonzero value reads back as true.
  return Account{query.integer(0), query.text(1), query.text(2), query.text(3), query.text(4), query.integer(5) != 0};
}

std::optional<Account> SqliteStore::findAccountByEmail(const std::string& email) {
  return findAccountWhere("email = ?", &email, 0);
}

std::optional<Account> SqliteStore::findAccount(std::int64_t id) { return findAccountWhere("id = ?", nullptr, id); }

void SqliteStore::setPasswordHash(std::int64_t accountId, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  // An unknown id updates no row and raises nothing.
  Query(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?").bind(passwordHash).bind(accountId).step();
}

void SqliteStore::setLocale(std::int64_t accountId, const std::string& locale) {
  std::lock_guard lock(mutex_);
  Query(db_, "UPDATE accounts SET locale = ? WHERE id = ?").bind(locale).bind(accountId).step();
}

void SqliteStore::deleteAccount(std::int64_t accountId) {
  // The mutex is held for the whole transaction because the connection is shared; without it,
  // another thread's statement could run inside this transaction.
  std::lock_guard lock(mutex_);
  std::string error;
  if (!execute("BEGIN IMMEDIATE", error)) throw StoreError("database: " + error);
  try {
    // Rows carrying the account's id go first and the account row last. A throw from any delete
    // rolls all of them back.
    for (const char* sql : {"DELETE FROM sessions WHERE account_id = ?", "DELETE FROM reset_tokens WHERE account_id = ?",
                            "DELETE FROM snapshots WHERE account_id = ?", "DELETE FROM accounts WHERE id = ?"}) {
      Query(db_, sql).bind(accountId).step();
    }
  } catch (...) {
    execute("ROLLBACK", error);
    throw;
  }
  // A failed COMMIT can leave the transaction open, so it is rolled back explicitly before
  // throwing.
  if (!execute("COMMIT", error)) {
    std::string ignored;
    execute("ROLLBACK", ignored);
    throw StoreError("database: " + error);
  }
}

void SqliteStore::createSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // created_at and last_used_at both start at now, so a new session counts as used at creation.
  Query(db_, "INSERT INTO sessions (token_hash, account_id, created_at, last_used_at) VALUES (?, ?, ?, ?)")
      .bind(tokenHash)
      .bind(accountId)
      .bind(now)
      .bind(now)
      .step();
}

std::optional<std::int64_t> SqliteStore::useSession(const std::string& tokenHash, std::int64_t now,
                                                    std::int64_t unusedSince) {
  std::lock_guard lock(mutex_);
  Query find(db_, "SELECT account_id, last_used_at FROM sessions WHERE token_hash = ?");
  find.bind(tokenHash);
  if (!find.step()) return std::nullopt;
  const std::int64_t accountId = find.integer(0);
  const std::int64_t lastUsed = find.integer(1);
  // A session last used before unusedSince has expired. Its row is removed and nothing is
  // returned, so the token cannot be revived later.
  if (lastUsed < unusedSince) {
    Query(db_, "DELETE FROM sessions WHERE token_hash = ?").bind(tokenHash).step();
    return std::nullopt;
  }
  // The time of use only needs to be as fine as the expiry it serves.
  if (now - lastUsed >= 60) {
    Query(db_, "UPDATE sessions SET last_used_at = ? WHERE token_hash = ?").bind(now).bind(tokenHash).step();
  }
  return accountId;
}

void SqliteStore::deleteSession(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Query(db_, "DELETE FROM sessions WHERE token_hash = ?").bind(tokenHash).step();
}

void SqliteStore::deleteSessionsOf(std::int64_t accountId) {
  std::lock_guard lock(mutex_);
  Query(db_, "DELETE FROM sessions WHERE account_id = ?").bind(accountId).step();
}

void SqliteStore::createResetToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  Query(db_, "INSERT INTO reset_tokens (token_hash, account_id, expires_at) VALUES (?, ?, ?)")
      .bind(tokenHash)
      .bind(accountId)
      .bind(expiresAt)
      .step();
}

std::optional<std::int64_t> SqliteStore::takeResetToken(const std::string& tokenHash, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // The row is deleted whether or not it has expired, so this call spends any presented token,
  // valid or stale.
  Query take(db_, "DELETE FROM reset_tokens WHERE token_hash = ? RETURNING account_id, expires_at");
  take.bind(tokenHash);
  if (!take.step()) return std::nullopt;
  const std::int64_t accountId = take.integer(0);
  const std::int64_t expiresAt = take.integer(1);
  // Steps on to SQLITE_DONE so the statement completes before it is finalised; an error on these
  // steps still throws.
  while (take.step()) {
  }
  // Expiry is inclusive: expiresAt 1000 with now 1000 already returns nothing.
  if (expiresAt <= now) return std::nullopt;
  return accountId;
}

std::int64_t SqliteStore::countAttempt(const std::string& bucket, std::int64_t windowStart) {
  std::lock_guard lock(mutex_);
  // One row per bucket holds only the current window. The same windowStart adds one, and a
  // different one restarts the count at 1. With the row at window 600 holding 4 attempts, a call
  // for 600 returns 5; a call for 660 returns 1 and moves the row to 660.
  Query count(db_,
              "INSERT INTO rate_limits (bucket, window_start, attempts) VALUES (?, ?, 1)"
              " ON CONFLICT(bucket) DO UPDATE SET"
              " attempts = CASE WHEN rate_limits.window_start = excluded.window_start"
              " THEN rate_limits.attempts + 1 ELSE 1 END,"
              " window_start = excluded.window_start"
              " RETURNING attempts");
  count.bind(bucket).bind(windowStart);
  // The upsert returns a row whether it inserts or updates, so a missing row is treated as a
  // database failure.
  if (!count.step()) throw StoreError("database: no attempt count");
  const std::int64_t attempts = count.integer(0);
  while (count.step()) {
  }
  return attempts;
}

Snapshot SqliteStore::snapshot(std::int64_t accountId) {
  std::lock_guard lock(mutex_);
  Query query(db_, "SELECT version, data FROM snapshots WHERE account_id = ?");
  query.bind(accountId);
  // With no row, the default Snapshot is returned: version 0 and an empty JSON object.
  if (!query.step()) return {};
  return Snapshot{query.integer(0), query.text(1)};
}

std::optional<std::int64_t> SqliteStore::putSnapshot(std::int64_t accountId, std::int64_t baseVersion,
                                                     const std::string& data, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Base 0 means the caller held nothing, so version 1 is inserted. If a row already exists, the
  // conflict inserts nothing and nothing is returned.
  if (baseVersion == 0) {
    Query insert(db_,
                 "INSERT INTO snapshots (account_id, version, data, updated_at) VALUES (?, 1, ?, ?)"
                 " ON CONFLICT(account_id) DO NOTHING RETURNING version");
    insert.bind(accountId).bind(data).bind(now);
    if (!insert.step()) return std::nullopt;
    const std::int64_t version = insert.integer(0);
    while (insert.step()) {
    }
    return version;
  }
  // Compare-and-set in one statement: the row changes only while its version still equals
  // baseVersion. A held version 3 with base 3 becomes 4 and returns 4; base 2 matches no row and
  // returns nothing.
  Query update(db_,
               "UPDATE snapshots SET version = version + 1, data = ?, updated_at = ?"
               " WHERE account_id = ? AND version = ? RETURNING version");
  update.bind(data).bind(now).bind(accountId).bind(baseVersion);
  if (!update.step()) return std::nullopt;
  const std::int64_t version = update.integer(0);
  while (update.step()) {
  }
  return version;
}

}  // namespace talvino::server
