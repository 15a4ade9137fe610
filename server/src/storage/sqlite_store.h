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

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool migrate(std::string& error);
  bool execute(const char* sql, std::string& error);

  sqlite3* db_;
  // One connection shared by the server's threads; statements are short.
  std::mutex mutex_;
};

}  // namespace talvino::server
