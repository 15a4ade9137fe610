#include "http/router.h"

#include <cstdio>
#include <exception>

#include "http/responses.h"

namespace talvino::server {

std::string_view requestPath(std::string_view target) {
  const auto query = target.find_first_of("?#");
  return query == std::string_view::npos ? target : target.substr(0, query);
}

void Router::add(http::verb method, std::string path, Handler handler) {
  routes_.push_back({method, std::move(path), false, std::move(handler)});
}

void Router::addPrefix(http::verb method, std::string prefix, Handler handler) {
  routes_.push_back({method, std::move(prefix), true, std::move(handler)});
}

void Router::setFallback(Handler handler) { fallback_ = std::move(handler); }

Response Router::dispatch(const Request& request, std::string_view path) const {
  const http::verb method = request.method() == http::verb::head ? http::verb::get : request.method();
  bool pathKnown = false;
  for (const Route& route : routes_) {
    const bool matches = route.isPrefix ? path.starts_with(route.pattern) : path == route.pattern;
    if (!matches) continue;
    pathKnown = true;
    if (route.method == method) {
      return route.handler(request, route.isPrefix ? path.substr(route.pattern.size()) : std::string_view{});
    }
  }
  if (pathKnown) {
    Response response = errorResponse(http::status::method_not_allowed, "METHOD_NOT_ALLOWED");
    response.set(http::field::allow, "GET, HEAD");
    return response;
  }
  if (fallback_ && method == http::verb::get) return fallback_(request, path);
  return errorResponse(http::status::not_found, "NOT_FOUND");
}

Response Router::handle(const Request& request) const {
  const std::string_view path = requestPath(request.target());
  Response response;
  try {
    response = dispatch(request, path);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "talvino-server: %s %.*s failed: %s\n", std::string(request.method_string()).c_str(),
                 static_cast<int>(path.size()), path.data(), error.what());
    response = errorResponse(http::status::internal_server_error, "INTERNAL_ERROR");
  }
  response.version(request.version());
  response.set(http::field::server, "talvino-server");
  response.set("X-Content-Type-Options", "nosniff");
  response.prepare_payload();
  const auto status = response.result();
  if (status == http::status::no_content || status == http::status::not_modified) {
    response.content_length(boost::none);
  }
  if (request.method() == http::verb::head) response.body().headersOnly = true;
  return response;
}

}  // namespace talvino::server
