#pragma once
// Maps a request to its handler by method and path. Paths are matched exactly or by prefix (the
// handler then gets the rest of the path); the query string never takes part in matching. HEAD is
// answered by the GET handler with the body left out.
//
// A handler either returns its answer at once, or (an asynchronous handler) hands it to `reply`
// later, from any thread: work that takes long (hashing a large file, a password hash, a speech
// recognition) then runs elsewhere and never holds up the server's threads.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/types.h"

namespace talvino::server {

// Called exactly once with the answer; any thread may call it.
using Reply = std::function<void(Response)>;
using Handler = std::function<Response(const Request& request, std::string_view rest)>;
// The request stays valid until `reply` has been called.
using AsyncHandler = std::function<void(const Request& request, std::string_view rest, Reply reply)>;
// Takes over a connection asking to upgrade (a WebSocket): the stream, the request and whatever
// the client sent after it. The HTTP connection ends there.
using UpgradeHandler =
    std::function<void(boost::beast::tcp_stream stream, Request request, boost::beast::flat_buffer buffer)>;

class Router {
 public:
  void add(http::verb method, std::string path, Handler handler);
  void addPrefix(http::verb method, std::string prefix, Handler handler);
  void addAsync(http::verb method, std::string path, AsyncHandler handler);
  void addPrefixAsync(http::verb method, std::string prefix, AsyncHandler handler);
  // Answers GET and HEAD requests that no route matched (the web build's pages).
  void setFallback(AsyncHandler handler);
  // Connections asking to upgrade on exactly this path.
  void addUpgrade(std::string path, UpgradeHandler handler);
  // The upgrade handler of a path, or nothing.
  const UpgradeHandler* upgradeFor(std::string_view path) const;

  // Never throws: a handler's exception becomes a 500 answer and a line on standard error.
  void handle(const Request& request, Reply reply) const;

 private:
  struct Route {
    http::verb method;
    std::string pattern;
    bool isPrefix;
    AsyncHandler handler;
  };
  void dispatch(const Request& request, std::string_view path, Reply reply) const;

  std::vector<Route> routes_;
  AsyncHandler fallback_;
  std::vector<std::pair<std::string, UpgradeHandler>> upgrades_;
};

// The path part of a request target, without the query string.
std::string_view requestPath(std::string_view target);
// The value of one query parameter, percent-decoded; empty when absent.
std::string queryValue(std::string_view target, std::string_view name);

}  // namespace talvino::server
