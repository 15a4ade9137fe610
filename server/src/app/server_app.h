#pragma once
// The whole server: storage opened and migrated, routes wired, socket bound. Used by the program
// and, in-process, by the tests.
#include <cstdint>
#include <memory>
#include <string>

#include "app/options.h"
#include "catalogue/catalogue.h"
#include "files/digest_cache.h"
#include "http/server.h"
#include "releases/update_feed.h"
#include "storage/sqlite_store.h"

namespace talvino::server {

class ServerApp {
 public:
  // Creates the data directory if needed, opens the database and binds the socket. On failure
  // returns nothing and describes why in `error`.
  static std::unique_ptr<ServerApp> start(const ServerOptions& options, std::string& error);

  ~ServerApp();

  std::uint16_t port() const { return http_.port(); }
  const std::string& publicUrl() const { return publicUrl_; }
  void stopOnSignals() { http_.stopOnSignals(); }
  void run() { http_.run(); }
  void shutdown() { http_.shutdown(); }

 private:
  ServerApp(const ServerOptions& options, std::unique_ptr<SqliteStore> store);

  ServerOptions options_;
  std::unique_ptr<SqliteStore> store_;
  DigestCache digests_;
  ResourceLibrary library_;
  HttpServer http_;
  std::string publicUrl_;
  std::unique_ptr<UpdateFeed> feed_;
};

}  // namespace talvino::server
