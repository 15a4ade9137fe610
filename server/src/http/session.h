#pragma once
// One client connection: reads requests one after another, answers each, keeps the connection
// open while both sides want it.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/serializer.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "http/access_log.h"
#include "http/types.h"

namespace talvino::server {

class HttpServer;

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(boost::asio::ip::tcp::socket socket, HttpServer& server);
  ~Session();
  void start();
  // Answers the newcomer at once that the server is full, and closes.
  void refuse();
  // Closes the connection if no request is being answered; otherwise it closes after the answer.
  void closeWhenIdle();
  // Waiting for a next request of which nothing has arrived yet (readable from any thread).
  bool idle() const { return idle_.load(); }

 private:
  void readRequest();
  void readMessage();
  void onRead(boost::beast::error_code error);
  void answer(Response response, bool keepAlive);
  void writeSome();
  void onWritten(boost::beast::error_code error);
  // A file body goes from the page cache to the socket with sendfile(2), after the headers.
  void sendFileBody();
  void awaitWritable();
  void onWriteTimer();
  void setCorked(bool corked);
  void finishAnswer(boost::beast::error_code error);
  void close();
  void drainAndClose();

  boost::beast::tcp_stream stream_;
  HttpServer& server_;
  std::string remote_;
  std::string peerAddress_;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<Response> response_;
  std::optional<http::response_serializer<ContentBody>> serializer_;
  AccessRecord record_;
  // Where the file body being sent stands; the timer bounds each wait for the socket to drain.
  std::uint64_t fileOffset_ = 0;
  std::uint64_t fileRemaining_ = 0;
  boost::asio::steady_timer writeTimer_;
  bool awaitingWritable_ = false;
  bool writeTimedOut_ = false;
  bool corked_ = false;
  std::chrono::steady_clock::time_point started_;
  bool busy_ = false;
  bool keepAlive_ = false;
  bool refusing_ = false;
  std::atomic<bool> idle_{true};
  std::array<char, 1024> drain_{};
};

}  // namespace talvino::server
