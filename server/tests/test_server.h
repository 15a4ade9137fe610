#pragma once
// The real server, in-process, on a free loopback port, over a scratch data directory.
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/server_app.h"
#include "test_files.h"

namespace talvino::server::testing {

class TestServer {
 public:
  explicit TestServer(std::filesystem::path webRoot = {}, std::function<void(ServerOptions&)> configure = {});
  ~TestServer();

  const std::filesystem::path& dataDir() const { return data_.path(); }
  std::uint16_t port() const { return app_->port(); }
  std::string baseUrl() const { return app_->publicUrl(); }
  httplib::Client client() const;

  // Stops this server and starts a new one on the same data directory.
  void restart();

 private:
  void start();
  void stop();

  ScratchDir data_;
  std::filesystem::path webRoot_;
  std::function<void(ServerOptions&)> configure_;
  std::unique_ptr<ServerApp> app_;
  std::thread runner_;
};

}  // namespace talvino::server::testing
