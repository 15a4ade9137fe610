#pragma once
// Maps a request to its handler by method and path. Paths are matched exactly or by prefix (the
// handler then gets the rest of the path); the query string never takes part in matching. HEAD is
// answered by the GET handler with the body left out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "http/types.h"

namespace talvino::server {

using Handler = std::function<Response(const Request& request, std::string_view rest)>;

class Router {
 public:
  void add(http::verb method, std::string path, Handler handler);
  void addPrefix(http::verb method, std::string prefix, Handler handler);
  // Answers GET and HEAD requests that no route matched (the web build's pages).
  void setFallback(Handler handler);

  // Never throws: a handler's exception becomes a 500 answer and a line on standard error.
  Response handle(const Request& request) const;

 private:
  struct Route {
    http::verb method;
    std::string pattern;
    bool isPrefix;
    Handler handler;
  };
  Response dispatch(const Request& request, std::string_view path) const;

  std::vector<Route> routes_;
  Handler fallback_;
};

// The path part of a request target, without the query string.
std::string_view requestPath(std::string_view target);

}  // namespace talvino::server
