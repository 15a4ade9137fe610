#include "http/session.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/sendfile.h>
#include <sys/socket.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "http/responses.h"
#include "http/server.h"
#include "routes/api_support.h"

#include <algorithm>
#include <cerrno>

namespace talvino::server {
namespace {

std::string describe(const boost::asio::ip::tcp::socket& socket) {
  boost::system::error_code error;
  const auto endpoint = socket.remote_endpoint(error);
  if (error) return "-";
  return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// Answers to requests that could not be read; the connection closes after them.
std::optional<Response> answerToReadError(boost::beast::error_code error) {
  if (error == http::error::body_limit) return errorResponse(http::status::payload_too_large, "BODY_TOO_LARGE");
  if (error == http::error::header_limit) {
    return errorResponse(http::status::request_header_fields_too_large, "HEADERS_TOO_LARGE");
  }
  // Every other parse failure of the HTTP layer means a malformed request.
  if (error.category() == http::make_error_code(http::error::bad_target).category()) {
    return errorResponse(http::status::bad_request, "BAD_REQUEST");
  }
  return std::nullopt;
}

// A request body is framed by Content-Length or by the chunked coding alone; any other transfer
// coding is one this server cannot decode.
bool hasAcceptedFraming(const Request& request) {
  const auto coding = request.find(http::field::transfer_encoding);
  if (coding == request.end()) return true;
  std::string_view value = coding->value();
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return boost::beast::iequals(value, "chunked") && request.count(http::field::transfer_encoding) == 1;
}

}  // namespace

Session::Session(boost::asio::ip::tcp::socket socket, HttpServer& server)
    : stream_(std::move(socket)),
      server_(server),
      remote_(describe(stream_.socket())),
      writeTimer_(stream_.get_executor()) {
  boost::system::error_code error;
  const auto endpoint = stream_.socket().remote_endpoint(error);
  peerAddress_ = error ? "-" : endpoint.address().to_string();
}

Session::~Session() { server_.released(); }

void Session::refuse() {
  boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
    self->refusing_ = true;
    self->busy_ = true;
    self->started_ = std::chrono::steady_clock::now();
    self->record_ = AccessRecord{self->remote_, "-", "-", 11, 0, 0, {}};
    Response response = errorResponse(http::status::service_unavailable, "SERVER_BUSY");
    response.set(http::field::retry_after, "1");
    response.set(http::field::server, "talvino-server");
    response.prepare_payload();
    self->answer(std::move(response), false);
  });
}

void Session::start() {
  boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readRequest(); });
}

void Session::closeWhenIdle() {
  boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
    if (!self->busy_) self->close();
  });
}

void Session::readRequest() {
  if (server_.stopping()) return close();
  busy_ = false;
  stream_.expires_after(server_.limits().readTimeout);
  if (buffer_.size() > 0) return readMessage();
  // Nothing of the next request yet: the connection is idle (the first to go when connections run
  // short) until its first bytes arrive.
  idle_ = true;
  stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](boost::beast::error_code error,
                                                                             std::size_t got) {
    self->idle_ = false;
    if (error) return self->close();
    self->buffer_.commit(got);
    self->readMessage();
  });
}

void Session::readMessage() {
  idle_ = false;
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(server_.limits().maxHeaderBytes));
  // The head is checked against the largest body any path allows, then against its own path's.
  parser_->body_limit(server_.largestBodyLimit());
  http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](boost::beast::error_code error,
                                                                                  std::size_t) {
    if (error) return self->onRead(error);
    const std::size_t limit = self->server_.bodyLimitFor(requestPath(self->parser_->get().target()));
    const auto length = self->parser_->content_length();
    if (length && *length > limit) return self->onRead(http::error::body_limit);
    self->parser_->body_limit(limit);
    http::async_read(self->stream_, self->buffer_, *self->parser_,
                     [self](boost::beast::error_code error, std::size_t) { self->onRead(error); });
  });
}

void Session::onRead(boost::beast::error_code error) {
  started_ = std::chrono::steady_clock::now();
  if (error) {
    if (error == http::error::end_of_stream || error == boost::asio::error::operation_aborted ||
        error == boost::beast::error::timeout || !parser_->got_some()) {
      return close();
    }
    auto response = answerToReadError(error);
    if (!response) return close();
    busy_ = true;
    record_ = AccessRecord{remote_, "-", "-", 11, 0, 0, {}};
    if (parser_->is_header_done()) {
      record_.method = std::string(parser_->get().method_string());
      record_.target = std::string(parser_->get().target());
    }
    response->version(11);
    response->prepare_payload();
    return answer(std::move(*response), false);
  }
  busy_ = true;
  Request& request = parser_->get();
  request.erase(kClientAddressField);
  request.set(kClientAddressField, peerAddress_);
  record_ = AccessRecord{remote_, std::string(request.method_string()), std::string(request.target()),
                         request.version(), 0, 0, {}};
  if (!hasAcceptedFraming(request)) {
    // The body's end is unknown, so nothing after the head can be trusted as the next request.
    Response response = errorResponse(http::status::bad_request, "BAD_REQUEST");
    response.version(11);
    response.prepare_payload();
    return answer(std::move(response), false);
  }
  if (boost::beast::websocket::is_upgrade(request)) {
    if (const UpgradeHandler* upgrade = server_.router().upgradeFor(requestPath(request.target()))) {
      // The connection leaves the HTTP server here; its new owner answers the handshake. Its
      // query names the device and the learner, which the log has no business keeping.
      record_.target = std::string(requestPath(request.target()));
      record_.status = 101;
      writeAccessLog(record_);
      return (*upgrade)(std::move(stream_), std::move(request), std::move(buffer_));
    }
  }
  const bool keepAlive = request.keep_alive();
  // While a handler works elsewhere the connection has no operation pending; the guard keeps the
  // server's threads running until the answer is back.
  auto work = std::make_shared<boost::asio::executor_work_guard<boost::asio::any_io_executor>>(stream_.get_executor());
  server_.router().handle(request, [self = shared_from_this(), keepAlive, work](Response response) {
    boost::asio::dispatch(self->stream_.get_executor(), [self, keepAlive, work, response = std::move(response)]() mutable {
      self->answer(std::move(response), keepAlive && !self->server_.stopping());
      work->reset();
    });
  });
}

void Session::answer(Response response, bool keepAlive) {
  // Every answer, whatever produced it: no type guessing, no address leaking to other sites, and
  // never shown inside another site's frame.
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "strict-origin-when-cross-origin");
  response.set("X-Frame-Options", "DENY");
  // A "not modified" answer keeps the policy its first answer came with.
  if (response.find("Content-Security-Policy") == response.end() && response.result() != http::status::not_modified) {
    response.set("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
  }
  response.keep_alive(keepAlive);
  keepAlive_ = !response.need_eof();
  record_.status = response.result_int();
  record_.bodyBytes = response.body().headersOnly ? 0 : ContentBody::size(response.body());
  response_.emplace(std::move(response));
  serializer_.emplace(*response_);
  const ContentBody::value_type& body = response_->body();
  if (!body.file || body.headersOnly || body.length <= ContentBody::kBlockBytes) return writeSome();
  fileOffset_ = body.offset;
  fileRemaining_ = body.length;
  // Corked until the body's end: the headers leave with the body's first bytes, and the body's
  // last bytes leave at once instead of waiting for the client to acknowledge the ones before.
  setCorked(true);
  serializer_->split(true);
  stream_.expires_after(server_.limits().writeTimeout);
  http::async_write_header(stream_, *serializer_, [self = shared_from_this()](boost::beast::error_code error, std::size_t) {
    if (error) return self->finishAnswer(error);
    self->sendFileBody();
  });
}

void Session::writeSome() {
  stream_.expires_after(server_.limits().writeTimeout);
  http::async_write_some(stream_, *serializer_,
                         [self = shared_from_this()](boost::beast::error_code error, std::size_t) {
                           self->onWritten(error);
                         });
}

void Session::onWritten(boost::beast::error_code error) {
  if (!error && !serializer_->is_done()) return writeSome();
  finishAnswer(error);
}

// As much of the body as the socket takes now, then a wait until it takes more: every connection
// of this thread gets its turn between two sends.
void Session::sendFileBody() {
  auto& socket = stream_.socket();
  if (!socket.native_non_blocking()) {
    boost::beast::error_code error;
    socket.native_non_blocking(true, error);
    if (error) return finishAnswer(error);
  }
  const int file = response_->body().file->native_handle();
  // Up to what sendfile moves in one call at most (a little under 2 GiB).
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(fileRemaining_, 0x7ffff000));
  off_t offset = static_cast<off_t>(fileOffset_);
  const ssize_t sent = ::sendfile(socket.native_handle(), file, &offset, wanted);
  if (sent == 0) {
    // The file shrank under us: end the connection rather than send a short body.
    return finishAnswer(http::error::partial_message);
  }
  if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    return finishAnswer(boost::beast::error_code(errno, boost::system::system_category()));
  }
  if (sent > 0) {
    fileOffset_ += static_cast<std::uint64_t>(sent);
    fileRemaining_ -= static_cast<std::uint64_t>(sent);
  }
  if (fileRemaining_ == 0) return finishAnswer({});
  awaitWritable();
}

void Session::awaitWritable() {
  awaitingWritable_ = true;
  writeTimer_.expires_after(server_.limits().writeTimeout);
  writeTimer_.async_wait([self = shared_from_this()](boost::beast::error_code error) {
    if (!error) self->onWriteTimer();
  });
  stream_.socket().async_wait(boost::asio::socket_base::wait_write,
                              [self = shared_from_this()](boost::beast::error_code error) {
                                self->awaitingWritable_ = false;
                                self->writeTimer_.cancel();
                                if (self->writeTimedOut_) return self->finishAnswer(boost::beast::error::timeout);
                                if (error) return self->finishAnswer(error);
                                self->sendFileBody();
                              });
}

// A client that stopped reading: the wait is given up, and with it the connection. A timer that
// had already fired when a wait ended in time belongs to no wait and is ignored.
void Session::onWriteTimer() {
  if (!awaitingWritable_ || writeTimer_.expiry() > std::chrono::steady_clock::now()) return;
  writeTimedOut_ = true;
  boost::beast::error_code ignored;
  stream_.socket().cancel(ignored);
}

void Session::setCorked(bool corked) {
  corked_ = corked;
  const int value = corked ? 1 : 0;
  ::setsockopt(stream_.socket().native_handle(), IPPROTO_TCP, TCP_CORK, &value, sizeof value);
}

void Session::finishAnswer(boost::beast::error_code error) {
  if (corked_) setCorked(false);
  record_.duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started_);
  if (error) record_.bodyBytes = 0;
  writeAccessLog(record_);
  serializer_.reset();
  response_.reset();
  if (refusing_ && !error) return drainAndClose();
  if (error || !keepAlive_ || server_.stopping()) return close();
  readRequest();
}

// The refused client may still be sending its request: read and drop it for a moment, so that
// closing does not reset the connection before the client has read the answer.
void Session::drainAndClose() {
  boost::beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(std::chrono::seconds(2));
  stream_.async_read_some(boost::asio::buffer(drain_), [self = shared_from_this()](boost::beast::error_code error, std::size_t) {
    if (error) return self->close();
    self->drainAndClose();
  });
}

void Session::close() {
  busy_ = false;
  boost::beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

}  // namespace talvino::server
