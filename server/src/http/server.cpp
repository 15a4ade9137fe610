#include "http/server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <csignal>

#include "http/session.h"

namespace talvino::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

HttpServer::HttpServer(ServerLimits limits, unsigned threads)
    : limits_(limits),
      threads_(threads == 0 ? 1 : threads),
      io_(static_cast<int>(threads_)),
      acceptor_(net::make_strand(io_)) {}

HttpServer::~HttpServer() { graceWatch_ = {}; }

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
  signals_.emplace(io_, SIGINT, SIGTERM);
  signals_->async_wait([this](const boost::system::error_code& error, int) {
    if (!error) shutdown();
  });
}

void HttpServer::accept() {
  acceptor_.async_accept(net::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor_.is_open()) return;
    if (!error) {
      auto session = std::make_shared<Session>(std::move(socket), *this);
      track(session);
      session->start();
    }
    accept();
  });
}

void HttpServer::track(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(sessionsMutex_);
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
  for (const auto& session : open) session->closeWhenIdle();
}

void HttpServer::shutdown() {
  if (stopping_.exchange(true)) return;
  net::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    if (signals_) signals_->cancel(ignored);
    closeSessions();
  });
  // Answers still being sent get a grace period; after it the remaining connections are dropped.
  graceWatch_ = std::jthread([this] {
    std::unique_lock lock(graceMutex_);
    if (!graceEnded_.wait_for(lock, limits_.shutdownGrace, [this] { return finished_; })) io_.stop();
  });
}

void HttpServer::run() {
  if (!stopping_) net::post(acceptor_.get_executor(), [this] { accept(); });
  std::vector<std::jthread> pool;
  for (unsigned i = 1; i < threads_; ++i) pool.emplace_back([this] { io_.run(); });
  io_.run();
  pool.clear();
  {
    std::lock_guard lock(graceMutex_);
    finished_ = true;
  }
  graceEnded_.notify_all();
}

}  // namespace talvino::server
