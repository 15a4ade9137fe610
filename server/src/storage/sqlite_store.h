#pragma once
// The store in one SQLite file, in write-ahead-log mode so that readers never wait for a writer.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "storage/store.h"

struct sqlite3;

namespace talvino::server {

class SqliteStore final : public Store {
 public:
  // Opens (creating if needed) the database and applies the missing migrations. On failure
  // returns nothing and describes why in `error`.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error);
  ~SqliteStore() override;

  int schemaVersion();

  std::optional<FileDigest> findFileDigest(const std::string& name) override;
  bool saveFileDigest(const std::string& name, const FileDigest& digest) override;

  std::optional<std::int64_t> createAccount(const NewAccount& account) override;
  std::optional<Account> findAccountByEmail(const std::string& email) override;
  std::optional<Account> findAccount(std::int64_t id) override;
  void setPasswordHash(std::int64_t accountId, const std::string& passwordHash) override;
  void setLocale(std::int64_t accountId, const std::string& locale) override;
  void deleteAccount(std::int64_t accountId) override;

  void createSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t now) override;
  std::optional<std::int64_t> useSession(const std::string& tokenHash, std::int64_t now,
                                         std::int64_t unusedSince) override;
  void deleteSession(const std::string& tokenHash) override;
  void deleteSessionsOf(std::int64_t accountId) override;

  void createResetToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt) override;
  std::optional<std::int64_t> takeResetToken(const std::string& tokenHash, std::int64_t now) override;

  std::int64_t countAttempt(const std::string& bucket, std::int64_t windowStart) override;

  Snapshot snapshot(std::int64_t accountId) override;
  std::optional<std::int64_t> putSnapshot(std::int64_t accountId, std::int64_t baseVersion, const std::string& data,
                                          std::int64_t now) override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool migrate(std::string& error);
  bool execute(const char* sql, std::string& error);
  std::optional<Account> findAccountWhere(const char* condition, const std::string* text, std::int64_t number);

  sqlite3* db_;
  // One connection shared by the server's threads; statements are short.
  std::mutex mutex_;
};

}  // namespace talvino::server
