#pragma once
// Fresh databases for the store tests: an SQLite file in a scratch directory, or a new database
// in the throw-away PostgreSQL cluster that the test run started.
#include <memory>
#include <string>

#include "storage/store.h"
#include "test_files.h"

namespace talvino::server::testing {

// The address of a new, empty database in the test cluster; dropped when destroyed.
class PostgresDatabase {
 public:
  PostgresDatabase();
  ~PostgresDatabase();
  const std::string& url() const { return url_; }

 private:
  std::string adminUrl_;
  std::string name_;
  std::string url_;
};

struct OpenedStore {
  std::unique_ptr<ScratchDir> dir;
  std::unique_ptr<PostgresDatabase> database;
  std::unique_ptr<Store> store;
  std::function<std::unique_ptr<Store>()> reopen;
};

// `backend` is "sqlite" or "postgresql".
OpenedStore openTestStore(const std::string& backend);

}  // namespace talvino::server::testing
