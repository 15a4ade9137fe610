/*
 * Runs the real server in-process. start fills default options, lets the configure callback
 * override them, and runs the app on its own thread. stop shuts it down, joins that thread and
 * only then frees the app, and restart keeps the same scratch data directory.
 */
#include "test_server.h"

#include <stdexcept>

namespace talvino::server::testing {

TestServer::TestServer(std::filesystem::path webRoot, std::function<void(ServerOptions&)> configure)
    : webRoot_(std::move(webRoot)), configure_(std::move(configure)) {
  start();
}

TestServer::~TestServer() { stop(); }

void TestServer::start() {
  ServerOptions options;
  options.port = 0;
  options.dataDir = data_.path();
  options.webRoot = webRoot_;
  options.threads = 4;
  if (configure_) configure_(options);
  std::string error;
  app_ = ServerApp::start(options, error);
  if (!app_) throw std::runtime_error("server did not start: " + error);
  runner_ = std::thread([app = app_.get()] { app->run(); });
}

void TestServer::stop() {
  if (!app_) return;
  app_->shutdown();
  runner_.join();
  app_.reset();
}

void TestServer::restart() {
  stop();
  start();
}

httplib::Client TestServer::client() const {
  httplib::Client client("127.0.0.1", port());
  client.set_keep_alive(true);
  client.set_read_timeout(30, 0);
  return client;
}

}  // namespace talvino::server::testing
