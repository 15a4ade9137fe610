/*
 * Runs the server on one io_context per thread; the first also hosts the listener, the retry
 * timer, the signals and the shutdown. Accepted sockets go to the loops in turn. Sessions are
 * tracked by weak pointers under a mutex, so an idle one can be closed when the connection cap or
 * descriptor exhaustion needs room. Shutdown closes the listener and idle sessions on the first
 * loop and releases the work guards, so each loop ends with its connections. A grace thread stops
 * all loops if run has not finished in time.
 */
#include "http/server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "http/session.h"

namespace talvino::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Half the soft descriptor limit, clamped to 8..1024: a limit of 1024 gives 512, 10 gives 8, and
// 65536 gives 1024. A failed query or an unlimited limit gives 1024.
std::size_t defaultMaxConnections() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur) / 2, 8, 1024);
}

namespace {

// At least one loop even for 0 threads. Concurrency hint 1 tells Asio that a single thread runs
// each loop.
std::vector<std::unique_ptr<net::io_context>> makeLoops(unsigned threads) {
  std::vector<std::unique_ptr<net::io_context>> loops;
  // Each loop is run by exactly one thread.
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) loops.push_back(std::make_unique<net::io_context>(1));
  return loops;
}

}  // namespace

HttpServer::HttpServer(ServerLimits limits, unsigned threads)
    : limits_(limits),
      loops_(makeLoops(threads)),
      acceptor_(*loops_.front()),
      retryAccept_(*loops_.front()) {
  // Without a guard, a loop with no pending work would return from run at once, as every loop but
  // the first does at start.
  for (const auto& loop : loops_) loopGuards_.push_back(net::make_work_guard(*loop));
  if (limits_.maxConnections == 0) limits_.maxConnections = defaultMaxConnections();
  // File bodies go out with sendfile, which has no flag against SIGPIPE: a client that has gone
  // must end its own answer with EPIPE, not the whole process.
  std::signal(SIGPIPE, SIG_IGN);
}

// Joins the grace thread before the members it uses go away; the join may wait up to the grace
// period.
HttpServer::~HttpServer() {
  graceWatch_ = {};
  loopGuards_.clear();
}

// Each step runs only if the previous ones succeeded. Reading the port back reports the port
// actually chosen when 0 was asked for.
std::string HttpServer::listen(const std::string& host, std::uint16_t port) {
  boost::system::error_code error;
  const auto address = net::ip::make_address(host, error);
  if (error) return "invalid listen address \"" + host + "\": " + error.message();
  const tcp::endpoint endpoint{address, port};
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(net::socket_base::max_listen_connections, error);
  if (error) return "cannot listen on " + host + ":" + std::to_string(port) + ": " + error.message();
  port_ = acceptor_.local_endpoint().port();
  return {};
}

void HttpServer::stopOnSignals() {
  // A cancelled wait, as shutdown causes, reports an error and does not start another shutdown.
  signals_.emplace(*loops_.front(), SIGINT, SIGTERM);
  signals_->async_wait([this](const boost::system::error_code& error, int) {
    if (!error) shutdown();
  });
}

// Round robin: with three loops, connections go to 0, 1, 2, 0.
net::io_context& HttpServer::nextLoop() {
  net::io_context& loop = *loops_[nextLoop_];
  nextLoop_ = (nextLoop_ + 1) % loops_.size();
  return loop;
}

// The socket is opened on the chosen loop, so all its handlers run there. Each completion queues
// the next accept.
void HttpServer::accept() {
  acceptor_.async_accept(nextLoop(), [this](boost::system::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (error == net::error::no_descriptors || error.value() == ENFILE || error == net::error::no_buffer_space ||
        error == net::error::no_memory) {
      // The pending connection stays in the backlog; trying again at once would only spin.
      if (!outOfDescriptors_) {
        std::fprintf(stderr, "talvino-server: cannot accept connections: %s; closing idle connections\n",
                     error.message().c_str());
      }
      outOfDescriptors_ = true;
      closeOneIdle();
      return backOff();
    }
    outOfDescriptors_ = false;
    if (!error) {
      // Counted before the session exists. Session's destructor calls released, so a refused
      // session gives its place back too.
      open_.fetch_add(1);
      auto session = std::make_shared<Session>(std::move(socket), *this);
      // Over the cap, one idle connection is evicted to make room; when none is idle, the newcomer
      // gets a 503 instead.
      if (open_.load() > limits_.maxConnections && !closeOneIdle()) {
        session->refuse();
      } else {
        track(session);
        session->start();
      }
    }
    accept();
  });
}

// Retries accepting after 100 ms. A cancelled wait or a closed acceptor ends the retries.
void HttpServer::backOff() {
  retryAccept_.expires_after(std::chrono::milliseconds(100));
  retryAccept_.async_wait([this](const boost::system::error_code& error) {
    if (!error && acceptor_.is_open()) accept();
  });
}

// Takes the first idle session in tracking order off the list under the lock and asks it to close
// outside the lock. The session checks busy_ again on its own loop and stays open if a request has
// arrived meanwhile.
bool HttpServer::closeOneIdle() {
  std::shared_ptr<Session> chosen;
  {
    std::lock_guard lock(sessionsMutex_);
    for (auto entry = sessions_.begin(); entry != sessions_.end(); ++entry) {
      auto session = entry->lock();
      if (session && session->idle()) {
        chosen = std::move(session);
        sessions_.erase(entry);
        break;
      }
    }
  }
  if (!chosen) return false;
  chosen->closeWhenIdle();
  return true;
}

void HttpServer::track(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(sessionsMutex_);
  // Pruning expired entries here keeps the list from growing with closed connections.
  std::erase_if(sessions_, [](const std::weak_ptr<Session>& entry) { return entry.expired(); });
  sessions_.push_back(session);
}

void HttpServer::closeSessions() {
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(sessionsMutex_);
    for (const auto& entry : sessions_) {
      if (auto session = entry.lock()) open.push_back(std::move(session));
    }
    sessions_.clear();
  }
  // Busy sessions stay open; they close after their answer because the server is stopping.
  for (const auto& session : open) session->closeWhenIdle();
}

void HttpServer::shutdown() {
  // Only the first call acts; later calls return at once.
  if (stopping_.exchange(true)) return;
  for (const auto& action : shutdownActions_) action();
  // The acceptor, timer and signal set belong to the first loop, so they are closed there.
  net::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retryAccept_.cancel();
    if (signals_) signals_->cancel(ignored);
    closeSessions();
    // No connection is given out any more: each loop ends once its own connections have.
    loopGuards_.clear();
  });
  // Answers still being sent get a grace period; after it the remaining connections are dropped.
  graceWatch_ = std::jthread([this] {
    std::unique_lock lock(graceMutex_);
    // wait_for returns false when the grace period ends before run has finished, and the loops are
    // then stopped with their work abandoned.
    if (!graceEnded_.wait_for(lock, limits_.shutdownGrace, [this] { return finished_; })) stopLoops();
  });
}

void HttpServer::stopLoops() {
  for (const auto& loop : loops_) loop->stop();
}

void HttpServer::run() {
  // A shutdown requested before run starts no accepting.
  if (!stopping_) net::post(acceptor_.get_executor(), [this] { accept(); });
  std::vector<std::jthread> pool;
  for (std::size_t i = 1; i < loops_.size(); ++i) pool.emplace_back([loop = loops_[i].get()] { loop->run(); });
  loops_.front()->run();
  // Joins the other loop threads, so finished_ is set only after every loop has returned.
  pool.clear();
  {
    std::lock_guard lock(graceMutex_);
    finished_ = true;
  }
  graceEnded_.notify_all();
}

}  // namespace talvino::server
