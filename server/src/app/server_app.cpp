#include "app/server_app.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "routes/account_routes.h"
#include "routes/resource_routes.h"
#include "routes/speech_routes.h"
#include "routes/sync_routes.h"
#include "storage/postgres_store.h"
#include "storage/sqlite_store.h"
#include "routes/update_routes.h"
#include "routes/usage_routes.h"
#include "routes/web_routes.h"

namespace talvino::server {
namespace {

// Without a configured public address, update file addresses name the listening address; a
// wildcard address is not one a client can reach, so loopback stands in for it.
std::string defaultPublicUrl(const std::string& host, std::uint16_t port) {
  std::string reachable = host;
  if (host == "0.0.0.0") reachable = "127.0.0.1";
  if (host == "::") reachable = "::1";
  const bool ipv6 = reachable.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + reachable + "]" : reachable) + ":" + std::to_string(port);
}

// A session cookie may go without the Secure attribute only where there is no network to cross.
bool isPlainLoopback(const std::string& url) {
  for (const char* prefix : {"http://127.", "http://localhost:", "http://localhost/", "http://[::1]"}) {
    if (url.starts_with(prefix)) return true;
  }
  return url == "http://localhost";
}

}  // namespace

ServerApp::ServerApp(const ServerOptions& options, std::unique_ptr<Store> store)
    : options_(options),
      store_(std::move(store)),
      digests_(*store_),
      library_(options.dataDir, digests_),
      workers_(std::max(2u, options.threads)),
      http_(ServerLimits{.maxBodyBytes = options.maxBodyBytes,
                         .maxConnections = options.maxConnections,
                         .bodyLimitsByPath = {{"/api/sync", kMaxSnapshotBytes + 4096}, {"/api/speech", kMaxRecordingBytes}}},
            options.threads) {}

ServerApp::~ServerApp() {
  // Work still in progress answers requests through the HTTP server: it ends first.
  digests_.stop();
  workers_.join();
}

std::unique_ptr<ServerApp> ServerApp::start(const ServerOptions& options, std::string& error) {
  if (sodium_init() < 0) {
    error = "the cryptography library could not start";
    return nullptr;
  }
  std::error_code fileError;
  std::filesystem::create_directories(options.dataDir, fileError);
  if (fileError) {
    error = "cannot create data directory " + options.dataDir.string() + ": " + fileError.message();
    return nullptr;
  }
  std::unique_ptr<Store> store;
  if (options.database.empty()) {
    store = SqliteStore::open(options.dataDir / "talvino.sqlite3", error);
  } else {
    store = PostgresStore::open(options.database, std::max(2u, options.threads) + options.threads, error);
  }
  if (!store) return nullptr;

  std::unique_ptr<ServerApp> app(new ServerApp(options, std::move(store)));
  app->usage_ = UsageService::start({.dataDir = options.dataDir,
                                     .countryDatabase = options.countryDatabase,
                                     .clock = options.clock ? options.clock : Clock(systemSeconds),
                                     .presenceSilence = options.presenceSilence},
                                    error);
  if (!app->usage_) return nullptr;
  app->http_.onShutdown([usage = app->usage_.get()] { usage->closeAll(); });
  error = app->http_.listen(options.host, options.port);
  if (!error.empty()) return nullptr;

  // Update file addresses are absolute, so they need the address the server really got.
  app->publicUrl_ = options.publicUrl.empty() ? defaultPublicUrl(options.host, app->port()) : options.publicUrl;
  app->feed_ = std::make_unique<UpdateFeed>(options.dataDir, app->publicUrl_);

  Router router;
  // A publisher's file that cannot be read is reported now, not only at the first request.
  if (auto problem = app->library_.checkDescriptions()) {
    std::fprintf(stderr, "talvino-server: warning: %s; the resource catalogue answers 500 until it is fixed\n",
                 problem->c_str());
  }
  if (auto problem = app->feed_->checkManifest()) {
    std::fprintf(stderr, "talvino-server: warning: %s; the update feed answers 500 until it is fixed\n",
                 problem->c_str());
  }

  if (options.smtpUrl.empty()) {
    app->mailer_ = makeOutboxMailer(options.dataDir / "outbox", options.smtpFrom);
  } else {
    app->mailer_ = makeSmtpMailer({options.smtpUrl, options.smtpFrom, options.smtpUser, options.smtpPassword});
  }
  std::fprintf(stderr, "talvino-server: e-mail %s\n", app->mailer_->describe().c_str());
  app->accounts_ = std::make_unique<AccountService>(*app->store_, *app->mailer_, app->publicUrl_,
                                                    options.clock ? options.clock : Clock(systemSeconds));

  app->speech_ = std::make_unique<SpeechService>(options.speech);
  // Recordings still waiting are answered at once; those being recognised finish.
  app->http_.onShutdown([speech = app->speech_.get()] { speech->stop(); });

  addResourceRoutes(router, app->library_, app->digests_);
  ApiRoutes api(router, ApiSettings{options.allowedOrigins, !isPlainLoopback(app->publicUrl_)});
  addAccountRoutes(api, *app->accounts_, app->workers_);
  addSyncRoutes(api, *app->accounts_, *app->store_, app->workers_);
  addUsageRoutes(api, router, *app->usage_, app->workers_);
  addSpeechRoutes(api, *app->speech_, *app->accounts_, app->workers_, options.speech.loginRequired);
  addUpdateRoutes(router, *app->feed_, app->digests_);
  if (!options.webRoot.empty()) addWebRoutes(router, options.webRoot, app->digests_);
  app->http_.setRouter(std::move(router));
  return app;
}

}  // namespace talvino::server
