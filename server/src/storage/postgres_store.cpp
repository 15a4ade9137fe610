/*
 * Implements the store on PostgreSQL through libpqxx, with a bounded pool of connections. open
 * builds the pool and then, under an advisory lock, applies every schema step above the highest
 * recorded number in a single transaction. Each query method goes through run, which borrows a
 * connection, calls a lambda inside one transaction, commits and returns the connection, turning
 * failures into StoreError. acquire and release share mutex_, idle_, open_ and capacity_ with a
 * condition variable, so callers block once capacity_ connections are open. The digest methods
 * catch StoreError and log it; the other methods let it reach the caller.
 */
#include "storage/postgres_store.h"

#include <pqxx/pqxx>

#include <cstdio>

#include "storage/migrations.h"

namespace talvino::server {
namespace {

// The address without its password, for messages.
std::string withoutPassword(const std::string& url) {
  const auto scheme = url.find("://");
  const auto at = url.find('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
  const auto colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon) + ":***" + url.substr(at);
}

// Serialises the start-up of several instances on one database.
constexpr long kMigrationLock = 0x74616c76;  // "talv"

}  // namespace

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& url, std::size_t connections, std::string& error) {
  // A connection count of zero is raised to one, so acquire can always open at least one
  // connection.
  std::unique_ptr<PostgresStore> store(new PostgresStore(url, connections == 0 ? 1 : connections));
  try {
    // The first connection is opened here, so a bad address or an unreachable server fails open
    // itself, with the masked address in the message.
    auto connection = store->acquire();
    {
      pqxx::work transaction(*connection);
      // The transaction-scoped advisory lock is held until commit or rollback. A second instance
      // starting on the same database waits here and then sees the steps the first one recorded.
      transaction.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      transaction.exec0(
          "CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, description TEXT NOT NULL,"
          " applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
      // COALESCE yields 0 for an empty table, so a fresh database runs every step.
      const int current = transaction.exec1("SELECT COALESCE(MAX(number), 0) FROM schema_migrations")[0].as<int>();
      for (const Migration& migration : schemaMigrations()) {
        if (migration.number <= current) continue;
        // Every step and its record share this one transaction; if any of them fails, none is
        // applied and open returns nullptr.
        transaction.exec0(std::string(migration.postgres));
        transaction.exec_params0("INSERT INTO schema_migrations (number, description) VALUES ($1, $2)", migration.number,
                                 std::string(migration.description));
      }
      transaction.commit();
    }
    store->release(std::move(connection));
  } catch (const std::exception& failure) {
    error = "database " + withoutPassword(url) + ": " + failure.what();
    return nullptr;
  }
  return store;
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<pqxx::connection> PostgresStore::acquire() {
  std::unique_lock lock(mutex_);
  // Waits until an idle connection exists or fewer than capacity_ are open; the predicate also
  // covers spurious wake-ups.
  available_.wait(lock, [this] { return !idle_.empty() || open_ < capacity_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The slot is counted before unlocking, so concurrent callers cannot exceed capacity_ while this
  // connection is opened outside the lock.
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<pqxx::connection>(url_);
  } catch (...) {
    // When opening fails, the slot is given back and one waiter is woken so it can try in its
    // place.
    std::lock_guard again(mutex_);
    --open_;
    available_.notify_one();
    throw;
  }
}

void PostgresStore::release(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard lock(mutex_);
  // A null or closed connection is not pooled; its slot is freed by decrementing open_ instead.
  if (connection && connection->is_open()) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;
  }
  // In either case one waiter can now proceed, taking the idle connection or the freed slot.
  available_.notify_one();
}

// Runs `work` with a pooled connection in one transaction; a broken connection is dropped, and
// every database failure reaches the caller as StoreError.
template <class Work>
auto PostgresStore::run(Work&& work) {
  // Declared outside the try, so each catch can tell whether a connection was acquired before the
  // failure.
  std::unique_ptr<pqxx::connection> connection;
  try {
    connection = acquire();
    pqxx::work transaction(*connection);
    // The branch is chosen by the lambda's return type, so void work returns nothing and other
    // work returns its result after the commit.
    if constexpr (std::is_void_v<decltype(work(transaction))>) {
      work(transaction);
      transaction.commit();
      release(std::move(connection));
    } else {
      auto result = work(transaction);
      // Commit comes before release, so a connection goes back to the pool with no open
      // transaction. If the commit throws, the transaction has been destroyed by the time a catch
      // releases the connection.
      transaction.commit();
      release(std::move(connection));
      return result;
    }
  } catch (const pqxx::broken_connection& failure) {
    // A broken connection is destroyed rather than pooled, and release(nullptr) frees its slot. If
    // acquire itself threw, connection is empty and nothing is released here, because acquire has
    // already given the slot back.
    if (connection) {
      connection.reset();
      release(nullptr);
    }
    throw StoreError(std::string("database connection lost: ") + failure.what());
  } catch (const StoreError&) {
    // A StoreError raised inside the work passes through unchanged once the connection is
    // returned.
    if (connection) release(std::move(connection));
    throw;
  } catch (const std::exception& failure) {
    // Any other exception, such as an SQL error or a failed conversion, returns the connection and
    // is rethrown as StoreError.
    if (connection) release(std::move(connection));
    throw StoreError(std::string("database: ") + failure.what());
  }
}

int PostgresStore::schemaVersion() {
  return run([](pqxx::work& t) { return t.exec1("SELECT COALESCE(MAX(number), 0) FROM schema_migrations")[0].as<int>(); });
}

std::optional<FileDigest> PostgresStore::findFileDigest(const std::string& name) {
  try {
    return run([&](pqxx::work& t) -> std::optional<FileDigest> {
      const auto rows = t.exec_params(
          "SELECT size, modified_ns, inode, device, sha256, hashed_at_ns FROM file_digests WHERE name = $1", name);
      if (rows.empty()) return std::nullopt;
      FileDigest digest;
      // The unsigned identity fields are stored as signed BIGINT; casting back restores the same
      // bits, so values above the signed maximum appear negative in the table but round-trip
      // exactly.
      digest.identity.size = static_cast<std::uint64_t>(rows[0][0].as<std::int64_t>());
      digest.identity.modifiedNs = rows[0][1].as<std::int64_t>();
      digest.identity.inode = static_cast<std::uint64_t>(rows[0][2].as<std::int64_t>());
      digest.identity.device = static_cast<std::uint64_t>(rows[0][3].as<std::int64_t>());
      digest.sha256 = rows[0][4].as<std::string>();
      digest.hashedAtNs = rows[0][5].as<std::int64_t>();
      return digest;
    });
  } catch (const StoreError& error) {
    // A read failure is logged and reported as no digest, the same answer as a missing row.
    std::fprintf(stderr, "talvino-server: cannot read digest of %s: %s\n", name.c_str(), error.what());
    return std::nullopt;
  }
}

bool PostgresStore::saveFileDigest(const std::string& name, const FileDigest& digest) {
  try {
    run([&](pqxx::work& t) {
      // Upsert on name: a file seen again has its whole row replaced.
      t.exec_params0(
          "INSERT INTO file_digests (name, size, modified_ns, inode, device, sha256, hashed_at_ns)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7)"
          " ON CONFLICT (name) DO UPDATE SET size = excluded.size, modified_ns = excluded.modified_ns,"
          " inode = excluded.inode, device = excluded.device, sha256 = excluded.sha256,"
          " hashed_at_ns = excluded.hashed_at_ns",
          name, static_cast<std::int64_t>(digest.identity.size), digest.identity.modifiedNs,
          static_cast<std::int64_t>(digest.identity.inode), static_cast<std::int64_t>(digest.identity.device),
          digest.sha256, digest.hashedAtNs);
    });
    return true;
  } catch (const StoreError& error) {
    std::fprintf(stderr, "talvino-server: cannot record digest of %s: %s\n", name.c_str(), error.what());
    return false;
  }
}

std::optional<std::int64_t> PostgresStore::createAccount(const NewAccount& account) {
  return run([&](pqxx::work& t) -> std::optional<std::int64_t> {
    // ON CONFLICT DO NOTHING with RETURNING yields no row when the email already exists, so a
    // duplicate gives nullopt instead of an exception.
    const auto rows = t.exec_params(
        "INSERT INTO accounts (email, password_hash, locale, terms_version, no_follow_up_emails, created_at)"
        " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (email) DO NOTHING RETURNING id",
        account.email, account.passwordHash, account.locale, account.termsVersion, account.noFollowUpEmails,
        account.createdAt);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<std::int64_t>();
  });
}

namespace {

std::optional<Account> accountFrom(const pqxx::result& rows) {
  if (rows.empty()) return std::nullopt;
  // The column positions follow the order of the SELECT in kAccountColumns.
  return Account{rows[0][0].as<std::int64_t>(), rows[0][1].as<std::string>(), rows[0][2].as<std::string>(),
                 rows[0][3].as<std::string>(),  rows[0][4].as<std::string>(), rows[0][5].as<bool>()};
}

// The text ends with WHERE, and each caller appends its own condition.
constexpr const char* kAccountColumns =
    "SELECT id, email, password_hash, locale, terms_version, no_follow_up_emails FROM accounts WHERE ";

}  // namespace

std::optional<Account> PostgresStore::findAccountByEmail(const std::string& email) {
  return run([&](pqxx::work& t) { return accountFrom(t.exec_params(std::string(kAccountColumns) + "email = $1", email)); });
}

std::optional<Account> PostgresStore::findAccount(std::int64_t id) {
  return run([&](pqxx::work& t) { return accountFrom(t.exec_params(std::string(kAccountColumns) + "id = $1", id)); });
}

void PostgresStore::setPasswordHash(std::int64_t accountId, const std::string& passwordHash) {
  run([&](pqxx::work& t) { t.exec_params0("UPDATE accounts SET password_hash = $1 WHERE id = $2", passwordHash, accountId); });
}

void PostgresStore::setLocale(std::int64_t accountId, const std::string& locale) {
  run([&](pqxx::work& t) { t.exec_params0("UPDATE accounts SET locale = $1 WHERE id = $2", locale, accountId); });
}

void PostgresStore::deleteAccount(std::int64_t accountId) {
  run([&](pqxx::work& t) {
    // Dependent rows are deleted before the account, all in one transaction, so either everything
    // goes or nothing does.
    t.exec_params0("DELETE FROM sessions WHERE account_id = $1", accountId);
    t.exec_params0("DELETE FROM reset_tokens WHERE account_id = $1", accountId);
    t.exec_params0("DELETE FROM snapshots WHERE account_id = $1", accountId);
    t.exec_params0("DELETE FROM accounts WHERE id = $1", accountId);
  });
}

void PostgresStore::createSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t now) {
  run([&](pqxx::work& t) {
    // created_at and last_used_at both take the same value $3.
    t.exec_params0("INSERT INTO sessions (token_hash, account_id, created_at, last_used_at) VALUES ($1, $2, $3, $3)",
                   tokenHash, accountId, now);
  });
}

std::optional<std::int64_t> PostgresStore::useSession(const std::string& tokenHash, std::int64_t now,
                                                      std::int64_t unusedSince) {
  return run([&](pqxx::work& t) -> std::optional<std::int64_t> {
    const auto rows = t.exec_params("SELECT account_id, last_used_at FROM sessions WHERE token_hash = $1", tokenHash);
    if (rows.empty()) return std::nullopt;
    const auto accountId = rows[0][0].as<std::int64_t>();
    const auto lastUsed = rows[0][1].as<std::int64_t>();
    // A session last used before unusedSince counts as expired: it is deleted, and the lookup
    // reports it as not found.
    if (lastUsed < unusedSince) {
      t.exec_params0("DELETE FROM sessions WHERE token_hash = $1", tokenHash);
      return std::nullopt;
    }
    // last_used_at is written only after at least 60 units of now have passed. With lastUsed 1000,
    // now 1059 writes nothing, while now 1060 writes.
    if (now - lastUsed >= 60) {
      t.exec_params0("UPDATE sessions SET last_used_at = $1 WHERE token_hash = $2", now, tokenHash);
    }
    return accountId;
  });
}

void PostgresStore::deleteSession(const std::string& tokenHash) {
  run([&](pqxx::work& t) { t.exec_params0("DELETE FROM sessions WHERE token_hash = $1", tokenHash); });
}

void PostgresStore::deleteSessionsOf(std::int64_t accountId) {
  run([&](pqxx::work& t) { t.exec_params0("DELETE FROM sessions WHERE account_id = $1", accountId); });
}

void PostgresStore::createResetToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) {
  run([&](pqxx::work& t) {
    t.exec_params0("INSERT INTO reset_tokens (token_hash, account_id, expires_at) VALUES ($1, $2, $3)", tokenHash,
                   accountId, expiresAt);
  });
}

std::optional<std::int64_t> PostgresStore::takeResetToken(const std::string& tokenHash, std::int64_t now) {
  return run([&](pqxx::work& t) -> std::optional<std::int64_t> {
    const auto rows =
        t.exec_params("DELETE FROM reset_tokens WHERE token_hash = $1 RETURNING account_id, expires_at", tokenHash);
    // Deleting with RETURNING makes each token single-use: it is removed even when it has expired,
    // and an expiresAt equal to now already counts as expired.
    if (rows.empty() || rows[0][1].as<std::int64_t>() <= now) return std::nullopt;
    return rows[0][0].as<std::int64_t>();
  });
}

std::int64_t PostgresStore::countAttempt(const std::string& bucket, std::int64_t windowStart) {
  // The upsert resets attempts to 1 when the window differs from the stored one and increments it
  // otherwise. Two calls with window 100 give 1 and then 2; a following call with window 160 gives
  // 1.
  return run([&](pqxx::work& t) {
    return t
        .exec_params1(
            "INSERT INTO rate_limits (bucket, window_start, attempts) VALUES ($1, $2, 1)"
            " ON CONFLICT (bucket) DO UPDATE SET"
            " attempts = CASE WHEN rate_limits.window_start = excluded.window_start"
            " THEN rate_limits.attempts + 1 ELSE 1 END,"
            " window_start = excluded.window_start"
            " RETURNING attempts",
            bucket, windowStart)[0]
        .as<std::int64_t>();
  });
}

Snapshot PostgresStore::snapshot(std::int64_t accountId) {
  return run([&](pqxx::work& t) {
    const auto rows = t.exec_params("SELECT version, data FROM snapshots WHERE account_id = $1", accountId);
    // No row gives a default Snapshot.
    if (rows.empty()) return Snapshot{};
    return Snapshot{rows[0][0].as<std::int64_t>(), rows[0][1].as<std::string>()};
  });
}

std::optional<std::int64_t> PostgresStore::putSnapshot(std::int64_t accountId, std::int64_t baseVersion,
                                                       const std::string& data, std::int64_t now) {
  return run([&](pqxx::work& t) -> std::optional<std::int64_t> {
    // With baseVersion 0, a row with version 1 is inserted only when none exists. Otherwise the
    // row is updated only when its version equals baseVersion. With version 3 held, base 3 gives
    // 4, while base 2, or base 0, returns no row and so nullopt.
    const auto rows =
        baseVersion == 0
            ? t.exec_params("INSERT INTO snapshots (account_id, version, data, updated_at) VALUES ($1, 1, $2, $3)"
                            " ON CONFLICT (account_id) DO NOTHING RETURNING version",
                            accountId, data, now)
            : t.exec_params("UPDATE snapshots SET version = version + 1, data = $1, updated_at = $2"
                            " WHERE account_id = $3 AND version = $4 RETURNING version",
                            data, now, accountId, baseVersion);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<std::int64_t>();
  });
}

}  // namespace talvino::server
