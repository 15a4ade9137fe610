/*
 * Builds fresh databases for the store tests. PostgresDatabase creates a database named test_ plus
 * sixteen characters of randomToken() in the running cluster and drops it when destroyed.
 * openTestStore captures the file path or address by value in a reopen function, opens the first
 * store through it, and leaves the directory or database owned by the returned OpenedStore.
 */
#include "test_database.h"

#include <pqxx/pqxx>

#include <fstream>
#include <stdexcept>

#include "accounts/credentials.h"
#include "storage/postgres_store.h"
#include "storage/sqlite_store.h"

namespace talvino::server::testing {
namespace {

// The cluster's address, written by the test run's set-up step.
std::string clusterUrl() {
  // Only the first line of the file named by TALVINO_POSTGRES_STATE is read; a missing file or an
  // empty line throws.
  std::ifstream in(TALVINO_POSTGRES_STATE);
  std::string url;
  if (!std::getline(in, url) || url.empty()) {
    throw std::runtime_error("no PostgreSQL test cluster: run the tests through ctest, which starts it");
  }
  return url;
}

}  // namespace

PostgresDatabase::PostgresDatabase() : adminUrl_(clusterUrl()), name_("test_" + randomToken().substr(0, 16)) {
  pqxx::connection admin(adminUrl_);
  // CREATE DATABASE and DROP DATABASE cannot run inside a transaction block, hence nontransaction.
  pqxx::nontransaction(admin).exec0("CREATE DATABASE " + name_);
  url_ = adminUrl_;
  // Swaps the ten characters /postgres? for the new name, keeping host, port and query options.
  url_.replace(url_.find("/postgres?"), 10, "/" + name_ + "?");
}

PostgresDatabase::~PostgresDatabase() {
  // Errors are swallowed so the destructor never throws; WITH (FORCE) drops the database even
  // while connections remain.
  try {
    pqxx::connection admin(adminUrl_);
    pqxx::nontransaction(admin).exec0("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (...) {
  }
}

OpenedStore openTestStore(const std::string& backend) {
  OpenedStore opened;
  if (backend == "sqlite") {
    opened.dir = std::make_unique<ScratchDir>();
    const auto file = opened.dir->path() / "talvino.sqlite3";
    opened.reopen = [file]() -> std::unique_ptr<Store> {
      std::string error;
      auto store = SqliteStore::open(file, error);
      if (!store) throw std::runtime_error(error);
      return store;
    };
  } else {
    opened.database = std::make_unique<PostgresDatabase>();
    const std::string url = opened.database->url();
    opened.reopen = [url]() -> std::unique_ptr<Store> {
      std::string error;
      auto store = PostgresStore::open(url, 8, error);
      if (!store) throw std::runtime_error(error);
      return store;
    };
  }
  opened.store = opened.reopen();
  return opened;
}

}  // namespace talvino::server::testing
