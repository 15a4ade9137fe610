/*
 * Holds the schema steps as one static constant table, returned as a span. Each entry pairs a
 * number and a description with a SQLite script and a PostgreSQL script for the same tables. The
 * scripts differ only in types: SQLite uses INTEGER for 64-bit values and for the follow-up flag,
 * while PostgreSQL uses BIGINT, BOOLEAN and an identity column for account ids. The store applies
 * every step whose number is above the highest recorded one, walking the table in order. Entries
 * must therefore stay in increasing order, and an applied entry must never be renumbered or
 * edited.
 */
#include "storage/migrations.h"

#include <array>

namespace talvino::server {

// The table has static storage, so the returned span stays valid for the whole run of the program.
std::span<const Migration> schemaMigrations() {
  // The array size is fixed at three, so adding a step means raising it and appending an entry
  // with the next number. In both dialects, sessions, reset tokens and snapshots reference their
  // account with ON DELETE CASCADE. file_digests is keyed by the served file's name and keeps
  // size, modification time, inode and device alongside the hash.
  static constexpr std::array<Migration, 3> kMigrations{{
      {1, "digests of served files",
       R"sql(
        CREATE TABLE file_digests (
          name        TEXT PRIMARY KEY,
          size        INTEGER NOT NULL,
          modified_ns INTEGER NOT NULL,
          inode       INTEGER NOT NULL,
          device      INTEGER NOT NULL,
          sha256      TEXT NOT NULL,
          hashed_at_ns INTEGER NOT NULL
        );
      )sql",
       R"sql(
        CREATE TABLE file_digests (
          name        TEXT PRIMARY KEY,
          size        BIGINT NOT NULL,
          modified_ns BIGINT NOT NULL,
          inode       BIGINT NOT NULL,
          device      BIGINT NOT NULL,
          sha256      TEXT NOT NULL,
          hashed_at_ns BIGINT NOT NULL
        );
      )sql"},
      {2, "accounts, sessions, password reset links and rate limits",
       R"sql(
        CREATE TABLE accounts (
          id            INTEGER PRIMARY KEY,
          email         TEXT NOT NULL UNIQUE,
          password_hash TEXT NOT NULL,
          locale        TEXT NOT NULL,
          terms_version TEXT NOT NULL,
          no_follow_up_emails INTEGER NOT NULL,
          created_at    INTEGER NOT NULL
        );
        CREATE TABLE sessions (
          token_hash   TEXT PRIMARY KEY,
          account_id   INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
          created_at   INTEGER NOT NULL,
          last_used_at INTEGER NOT NULL
        );
        CREATE INDEX sessions_by_account ON sessions(account_id);
        CREATE TABLE reset_tokens (
          token_hash TEXT PRIMARY KEY,
          account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
          expires_at INTEGER NOT NULL
        );
        CREATE INDEX reset_tokens_by_account ON reset_tokens(account_id);
        CREATE TABLE rate_limits (
          bucket       TEXT PRIMARY KEY,
          window_start INTEGER NOT NULL,
          attempts     INTEGER NOT NULL
        );
      )sql",
       R"sql(
        CREATE TABLE accounts (
          id            BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
          email         TEXT NOT NULL UNIQUE,
          password_hash TEXT NOT NULL,
          locale        TEXT NOT NULL,
          terms_version TEXT NOT NULL,
          no_follow_up_emails BOOLEAN NOT NULL,
          created_at    BIGINT NOT NULL
        );
        CREATE TABLE sessions (
          token_hash   TEXT PRIMARY KEY,
          account_id   BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
          created_at   BIGINT NOT NULL,
          last_used_at BIGINT NOT NULL
        );
        CREATE INDEX sessions_by_account ON sessions(account_id);
        CREATE TABLE reset_tokens (
          token_hash TEXT PRIMARY KEY,
          account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
          expires_at BIGINT NOT NULL
        );
        CREATE INDEX reset_tokens_by_account ON reset_tokens(account_id);
        CREATE TABLE rate_limits (
          bucket       TEXT PRIMARY KEY,
          window_start BIGINT NOT NULL,
          attempts     BIGINT NOT NULL
        );
      )sql"},
      {3, "synchronisation snapshots",
       R"sql(
        CREATE TABLE snapshots (
          account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
          version    INTEGER NOT NULL,
          data       TEXT NOT NULL,
          updated_at INTEGER NOT NULL
        );
      )sql",
       R"sql(
        CREATE TABLE snapshots (
          account_id BIGINT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
          version    BIGINT NOT NULL,
          data       TEXT NOT NULL,
          updated_at BIGINT NOT NULL
        );
      )sql"},
  }};
  // The array converts to a span covering all of its entries.
  return kMigrations;
}

}  // namespace talvino::server
