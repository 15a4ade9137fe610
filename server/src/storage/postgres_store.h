#pragma once
// The store in PostgreSQL, shared by several server instances behind one load balancer: accounts,
// sessions, rate limits and snapshots are the same whichever instance answers.
#include <pqxx/connection>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/store.h"


namespace talvino::server {

class PostgresStore final : public Store {
 public:
  // Connects and applies the missing migrations (one instance at a time). On failure returns
  // nothing and describes why in `error`, without the password of the address.
  static std::unique_ptr<PostgresStore> open(const std::string& url, std::size_t connections, std::string& error);
  ~PostgresStore() override;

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
  PostgresStore(std::string url, std::size_t connections) : url_(std::move(url)), capacity_(connections) {}
  std::unique_ptr<pqxx::connection> acquire();
  void release(std::unique_ptr<pqxx::connection> connection);
  template <class Work>
  auto run(Work&& work);

  std::string url_;
  std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
  std::size_t open_ = 0;
};

}  // namespace talvino::server
