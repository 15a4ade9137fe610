#pragma once
// The server's data layer. Routes and services see only this interface; SQLite implements it on
// one machine, PostgreSQL when several server instances share one database. A failure of the
// database itself is thrown as StoreError (the request then answers 500).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/open_file.h"

namespace talvino::server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FileDigest {
  FileIdentity identity;
  std::string sha256;
  std::int64_t hashedAtNs = 0;  // wall-clock time the digest was computed
};

struct NewAccount {
  std::string email;  // normalised: trimmed, lower case
  std::string passwordHash;
  std::string locale;
  std::string termsVersion;
  bool noFollowUpEmails = false;
  std::int64_t createdAt = 0;  // seconds since the epoch, as every time below
};

struct Account {
  std::int64_t id = 0;
  std::string email;
  std::string passwordHash;
  std::string locale;
  std::string termsVersion;
  bool noFollowUpEmails = false;
};

struct Snapshot {
  std::int64_t version = 0;  // 0: nothing held
  std::string data = "{}";   // a JSON object, as text
};

class Store {
 public:
  virtual ~Store() = default;

  virtual std::optional<FileDigest> findFileDigest(const std::string& name) = 0;
  // Returns false when the record could not be written; the digest is then computed again later.
  virtual bool saveFileDigest(const std::string& name, const FileDigest& digest) = 0;

  // Accounts. The new account's id, or nothing when the address is taken.
  virtual std::optional<std::int64_t> createAccount(const NewAccount& account) = 0;
  virtual std::optional<Account> findAccountByEmail(const std::string& email) = 0;
  virtual std::optional<Account> findAccount(std::int64_t id) = 0;
  virtual void setPasswordHash(std::int64_t accountId, const std::string& passwordHash) = 0;
  virtual void setLocale(std::int64_t accountId, const std::string& locale) = 0;
  // The account and everything held for it (sessions, reset links, snapshot), in one transaction.
  virtual void deleteAccount(std::int64_t accountId) = 0;

  // Sessions, by the SHA-256 of their token.
  virtual void createSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t now) = 0;
  // The session's account when it was used after `unusedSince`; marks it used now. An expired
  // session is deleted.
  virtual std::optional<std::int64_t> useSession(const std::string& tokenHash, std::int64_t now,
                                                 std::int64_t unusedSince) = 0;
  virtual void deleteSession(const std::string& tokenHash) = 0;
  virtual void deleteSessionsOf(std::int64_t accountId) = 0;

  // Password reset links, by the SHA-256 of their token; taking one deletes it, so that it serves
  // once. Nothing when it is unknown or expired.
  virtual void createResetToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) = 0;
  virtual std::optional<std::int64_t> takeResetToken(const std::string& tokenHash, std::int64_t now) = 0;

  // Counts one attempt in `bucket`'s fixed window starting at `windowStart`; returns the attempts
  // counted in that window, this one included.
  virtual std::int64_t countAttempt(const std::string& bucket, std::int64_t windowStart) = 0;

  // The synchronisation snapshot of an account.
  virtual Snapshot snapshot(std::int64_t accountId) = 0;
  // Stores `data` when the held version is still `baseVersion` (0: nothing held), in one
  // statement; the new version, or nothing when another write came first.
  virtual std::optional<std::int64_t> putSnapshot(std::int64_t accountId, std::int64_t baseVersion,
                                                  const std::string& data, std::int64_t now) = 0;
};

}  // namespace talvino::server
