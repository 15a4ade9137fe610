// Behaviour of the HTTP layer itself: limits, methods, keep-alive and shutdown.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "files/open_file.h"
#include "http/file_response.h"
#include "http/responses.h"
#include "http/server.h"
#include "raw_http.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

TEST(HttpServer, RefusesOversizedRequests) {
  TestServer server;
  // The announced length alone is refused, before any of the body is read.
  const RawAnswer large = rawRequest(server.port(), "POST /api/apps/talvino/resources HTTP/1.1\r\nHost: x\r\n"
                                                    "Content-Length: 2097152\r\n\r\n");
  EXPECT_EQ(large.status, 413);
  const RawAnswer headers = rawRequest(server.port(), "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " +
                                                          std::string(32 * 1024, 'y') + "\r\n\r\n");
  EXPECT_EQ(headers.status, 431);
  EXPECT_EQ(rawRequest(server.port(), "NOT HTTP AT ALL\r\n\r\n").status, 400);
}

TEST(HttpServer, RefusesOtherMethodsOnKnownPaths) {
  TestServer server;
  auto reply = server.client().Post("/api/apps/talvino/resources", "{}", "application/json");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 405);
  EXPECT_EQ(reply->get_header_value("Allow"), "GET, HEAD");
}

TEST(HttpServer, AnswersSeveralRequestsOnOneConnection) {
  TestServer server;
  writeFile(server.dataDir() / "resources/a.txt", "alpha");
  const std::string request = "GET /api/resources/a.txt HTTP/1.1\r\nHost: x\r\n\r\n";
  const RawAnswer answer =
      rawRequest(server.port(), request + request + "GET /api/resources/a.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(answer.status, 200);
  // Three answers came back on the one connection, the last one closing it.
  std::size_t answers = 0;
  for (auto at = answer.head.find("HTTP/1.1 200"); at != std::string::npos; at = answer.head.find("HTTP/1.1 200", at + 1)) {
    ++answers;
  }
  for (auto at = answer.body.find("HTTP/1.1 200"); at != std::string::npos; at = answer.body.find("HTTP/1.1 200", at + 1)) {
    ++answers;
  }
  EXPECT_EQ(answers, 3u);
}

TEST(HttpServer, ShutdownClosesIdleKeepAliveConnections) {
  namespace net = boost::asio;
  auto server = std::make_unique<TestServer>();
  net::io_context io;
  net::ip::tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), server->port()});
  net::write(socket, net::buffer(std::string("GET /api/apps/talvino/resources HTTP/1.1\r\nHost: x\r\n\r\n")));
  std::string received;
  net::read_until(socket, net::dynamic_buffer(received), "}}");
  EXPECT_TRUE(received.starts_with("HTTP/1.1 200")) << received;

  server.reset();  // graceful shutdown while the connection is open and idle
  boost::system::error_code error;
  std::string rest;
  net::read(socket, net::dynamic_buffer(rest), error);
  EXPECT_EQ(error, net::error::eof);
  EXPECT_TRUE(rest.empty());
}

// Connections are spread over the server's threads; shutdown closes the idle ones on every thread
// and lets an answer still being worked out reach its client before the server returns.
TEST(HttpServer, ShutdownClosesIdleConnectionsOnEveryThreadAndFinishesAnswersUnderWay) {
  namespace net = boost::asio;
  HttpServer server(ServerLimits{}, 2);
  Router router;
  std::promise<Reply> slowReply;
  router.addAsync(http::verb::get, "/slow",
                  [&](const Request&, std::string_view, Reply reply) { slowReply.set_value(std::move(reply)); });
  router.add(http::verb::get, "/fast",
             [](const Request&, std::string_view) { return jsonResponse(http::status::ok, {{"fast", true}}); });
  server.setRouter(std::move(router));
  ASSERT_EQ(server.listen("127.0.0.1", 0), "");
  std::thread runner([&] { server.run(); });

  net::io_context io;
  const auto connect = [&] {
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), server.port()});
    return socket;
  };
  // Answered once, then left open and idle.
  std::vector<net::ip::tcp::socket> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(connect());
    net::write(idle.back(), net::buffer(std::string("GET /fast HTTP/1.1\r\nHost: x\r\n\r\n")));
    std::string received;
    net::read_until(idle.back(), net::dynamic_buffer(received), "}");
    EXPECT_TRUE(received.starts_with("HTTP/1.1 200")) << received;
  }
  net::ip::tcp::socket waiting = connect();
  net::write(waiting, net::buffer(std::string("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n")));
  Reply reply = slowReply.get_future().get();

  server.shutdown();
  for (auto& socket : idle) {
    boost::system::error_code error;
    std::string rest;
    net::read(socket, net::dynamic_buffer(rest), error);
    EXPECT_EQ(error, net::error::eof);
    EXPECT_TRUE(rest.empty()) << rest;
  }
  // The answer comes from another thread, as a worker's would, after the idle connections are gone.
  reply(jsonResponse(http::status::ok, {{"slow", true}}));
  std::string answer;
  boost::system::error_code error;
  net::read(waiting, net::dynamic_buffer(answer), error);
  EXPECT_EQ(error, net::error::eof);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_TRUE(answer.ends_with("{\"slow\":true}")) << answer;
  runner.join();
}

// A client that stops reading in the middle of a large body holds its connection for the write
// time-out and no longer.
TEST(HttpServer, AClientThatStopsReadingIsLetGoAfterTheWriteTimeOut) {
  namespace net = boost::asio;
  ScratchDir files;
  // Far more than the two sides' socket buffers hold.
  const std::string large = patternBytes(64 * 1024 * 1024, 3);
  writeFile(files.path() / "large.bin", large);
  ServerLimits limits;
  limits.writeTimeout = std::chrono::seconds(1);
  HttpServer server(limits, 2);
  Router router;
  router.add(http::verb::get, "/large.bin", [&](const Request& request, std::string_view) {
    const OpenOutcome opened = openServedFile(files.path(), "large.bin");
    return fileResponse(request, ServedFile{*opened.file, "", "application/octet-stream", ""});
  });
  server.setRouter(std::move(router));
  ASSERT_EQ(server.listen("127.0.0.1", 0), "");
  std::thread runner([&] { server.run(); });

  net::io_context io;
  net::ip::tcp::socket stalled(io);
  stalled.connect({net::ip::make_address("127.0.0.1"), server.port()});
  net::write(stalled, net::buffer(std::string("GET /large.bin HTTP/1.1\r\nHost: x\r\n\r\n")));
  // Well past the time-out, the stalled client finds its answer cut short: what the buffers held,
  // then the end of the connection.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  std::string received;
  boost::system::error_code error;
  net::read(stalled, net::dynamic_buffer(received), error);
  EXPECT_TRUE(error == net::error::eof || error == net::error::connection_reset) << error.message();
  EXPECT_LT(received.size(), large.size());

  server.shutdown();
  runner.join();
}

}  // namespace
}  // namespace talvino::server::testing
