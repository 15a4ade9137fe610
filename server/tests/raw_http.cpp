/*
 * Opens a fresh loopback connection for each call, writes the bytes unchanged and reads until the
 * server closes the connection. What came back is split at the first blank line into head and
 * body, and the status is taken from the first line.
 */
#include "raw_http.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

namespace talvino::server::testing {

RawAnswer rawRequest(std::uint16_t port, const std::string& bytes) {
  namespace net = boost::asio;
  net::io_context io;
  net::ip::tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), port});
  net::write(socket, net::buffer(bytes));
  std::string response;
  boost::system::error_code error;
  net::read(socket, net::dynamic_buffer(response), error);  // until the server closes

  RawAnswer answer;
  const auto headEnd = response.find("\r\n\r\n");
  // With no blank line, find gives npos and the whole response lands in head, leaving body empty.
  answer.head = response.substr(0, headEnd);
  if (headEnd != std::string::npos) answer.body = response.substr(headEnd + 4);
  // The status stays 0 unless the reply starts with "HTTP/1.1 " and is long enough to hold three
  // status digits, for example when the server closed without answering.
  if (response.starts_with("HTTP/1.1 ") && response.size() >= 12) answer.status = std::stoi(response.substr(9, 3));
  return answer;
}

RawAnswer rawGet(std::uint16_t port, const std::string& target) {
  return rawRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

}  // namespace talvino::server::testing
