#pragma once
// The whole server: storage opened and migrated, routes wired, socket bound. Used by the program
// and, in-process, by the tests.
#include <boost/asio/thread_pool.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/account_service.h"
#include "accounts/mailer.h"
#include "app/options.h"
#include "catalogue/catalogue.h"
#include "files/digest_cache.h"
#include "http/server.h"
#include "recognition/speech_service.h"
#include "releases/update_feed.h"
#include "storage/store.h"
#include "usage/usage_service.h"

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
  ServerApp(const ServerOptions& options, std::unique_ptr<Store> store);

  ServerOptions options_;
  std::unique_ptr<Store> store_;
  DigestCache digests_;
  ResourceLibrary library_;
  // Blocking work of requests (password hashes, database, e-mail), off the network threads.
  boost::asio::thread_pool workers_;
  // Outlives the HTTP server: its presence connections end with the server's threads.
  std::unique_ptr<UsageService> usage_;
  HttpServer http_;
  std::string publicUrl_;
  std::unique_ptr<UpdateFeed> feed_;
  std::unique_ptr<Mailer> mailer_;
  std::unique_ptr<AccountService> accounts_;
  // Last, so first to go: its workers answer through the HTTP server.
  std::unique_ptr<SpeechService> speech_;
};

}  // namespace talvino::server
