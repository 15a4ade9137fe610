#pragma once
// HTTP/1.1 server with keep-alive on a fixed number of threads. Each thread runs an event loop of
// its own, and each accepted connection is given to one loop (in turn) for its whole life: its
// handlers never run on two threads, and no thread waits for another to hand it work. Requests are
// read with size limits and time limits, answered by the router, and logged one line each. Shutdown is graceful: the
// listener closes, idle connections close, answers in progress finish (for at most a grace period).
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include "http/router.h"

namespace talvino::server {

struct ServerLimits {
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxBodyBytes = 1024 * 1024;
  // How long a connection may stay silent while a request is awaited (also bounds slow headers).
  std::chrono::seconds readTimeout{30};
  // How long one block of an answer may take to leave; a large download may take as long as it
  // needs while the client keeps reading.
  std::chrono::seconds writeTimeout{60};
  std::chrono::seconds shutdownGrace{10};
  // Open connections at most; beyond it an idle connection is closed to make room, or the
  // newcomer is refused at once. 0: a default well below the process's descriptor limit.
  std::size_t maxConnections = 0;
  // Larger bodies allowed on some paths (exact paths).
  std::vector<std::pair<std::string, std::size_t>> bodyLimitsByPath;
};

// The connection cap used when none is configured: half the descriptors the process may open
// (the rest stay for files, the database and the answers in progress), at most 1024.
std::size_t defaultMaxConnections();

class Session;

class HttpServer {
 public:
  HttpServer(ServerLimits limits, unsigned threads);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; port 0 picks a free port. Returns an error description, empty on success.
  std::string listen(const std::string& host, std::uint16_t port);
  std::uint16_t port() const { return port_; }

  // Set once, before run(): the routes may depend on the address the server was bound to.
  void setRouter(Router router) { router_ = std::move(router); }
  // SIGINT and SIGTERM start the graceful shutdown.
  void stopOnSignals();
  // Accepts and serves until shutdown has completed; runs the thread pool, the calling thread
  // included.
  void run();
  // Thread-safe; may be called more than once.
  void shutdown();
  // Called once when shutdown starts, before run(): connections handed over to others (upgraded
  // ones) are closed by their owners.
  void onShutdown(std::function<void()> action) { shutdownActions_.push_back(std::move(action)); }

  // Used by sessions.
  const Router& router() const { return router_; }
  const ServerLimits& limits() const { return limits_; }
  std::size_t largestBodyLimit() const {
    std::size_t largest = limits_.maxBodyBytes;
    for (const auto& entry : limits_.bodyLimitsByPath) largest = std::max(largest, entry.second);
    return largest;
  }
  std::size_t bodyLimitFor(std::string_view path) const {
    for (const auto& [prefix, limit] : limits_.bodyLimitsByPath)
      if (path == prefix) return limit;
    return limits_.maxBodyBytes;
  }
  bool stopping() const { return stopping_.load(); }
  void track(const std::shared_ptr<Session>& session);
  void released() { open_.fetch_sub(1); }
  std::size_t openConnections() const { return open_.load(); }

 private:
  void accept();
  void closeSessions();
  // Asks one connection waiting idle for a request to close; false when there is none.
  bool closeOneIdle();
  void backOff();
  // The loop the next accepted connection goes to.
  boost::asio::io_context& nextLoop();
  void stopLoops();

  using LoopGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

  Router router_;
  ServerLimits limits_;
  // One per thread; the first also runs the listener, the signals and the shutdown.
  std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
  // Keep every loop running while connections may still be given to it.
  std::vector<LoopGuard> loopGuards_;
  std::size_t nextLoop_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::optional<boost::asio::signal_set> signals_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> open_{0};
  boost::asio::steady_timer retryAccept_;
  bool outOfDescriptors_ = false;

  std::mutex sessionsMutex_;
  std::vector<std::weak_ptr<Session>> sessions_;

  std::vector<std::function<void()>> shutdownActions_;

  std::mutex graceMutex_;
  std::condition_variable graceEnded_;
  bool finished_ = false;
  std::jthread graceWatch_;
};

}  // namespace talvino::server
