/*
 * Routes each request to a handler. Registration wraps synchronous handlers into the asynchronous
 * form, so every route lives in one list that dispatch scans in registration order. handle strips
 * the query and runs dispatch inside a try block. Every answer passes through one wrapper that
 * adds the common headers, adjusts HEAD and bodiless statuses, and passes on only the first
 * answer. Unmatched GET and HEAD requests go to the fallback, and a path that only other methods
 * serve gets a 405 with Allow.
 */
#include "http/router.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>

#include "http/responses.h"

namespace talvino::server {
namespace {

// The wrapped handler runs on the dispatching thread, so an exception it throws still reaches the
// catch in handle.
AsyncHandler fromSync(Handler handler) {
  return [handler = std::move(handler)](const Request& request, std::string_view rest, Reply reply) {
    reply(handler(request, rest));
  };
}

// Headers every answer carries, and HEAD's empty body.
void finish(const Request& request, Response& response) {
  response.version(request.version());
  response.set(http::field::server, "talvino-server");
  response.set("X-Content-Type-Options", "nosniff");
  // Content-Length comes from the full body, so a HEAD answer announces the same length a GET
  // would.
  response.prepare_payload();
  const auto status = response.result();
  // 204 and 304 answers go out without any Content-Length.
  if (status == http::status::no_content || status == http::status::not_modified) {
    response.content_length(boost::none);
  }
  // Marked only after prepare_payload has measured the body.
  if (request.method() == http::verb::head) response.body().headersOnly = true;
}

// A hex digit's value, 0 to 15 ('B' gives 11), or -1 for anything else.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void Router::addUpgrade(std::string path, UpgradeHandler handler) {
  upgrades_.emplace_back(std::move(path), std::move(handler));
}

const UpgradeHandler* Router::upgradeFor(std::string_view path) const {
  for (const auto& [pattern, handler] : upgrades_) {
    if (pattern == path) return &handler;
  }
  return nullptr;
}

// Cuts at the first '?' or '#': "/api/x?y=1" gives "/api/x", and a target without either is
// returned whole.
std::string_view requestPath(std::string_view target) {
  const auto query = target.find_first_of("?#");
  return query == std::string_view::npos ? target : target.substr(0, query);
}

// Parameters are split on '&' and the first one whose raw name matches exactly wins. A name
// without '=' yields an empty value. '+' becomes a space, and '%' is decoded only when two hex
// digits follow it. For example, "?q=a+b%21&q=x" with name "q" gives "a b!".
std::string queryValue(std::string_view target, std::string_view name) {
  const auto mark = target.find('?');
  if (mark == std::string_view::npos) return {};
  std::string_view query = target.substr(mark + 1);
  if (const auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    const auto equals = pair.find('=');
    if (pair.substr(0, equals) != name) continue;
    const std::string_view raw = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '+') {
        value += ' ';
      } else if (raw[i] == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 && hexValue(raw[i + 2]) >= 0) {
        value += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
        i += 2;
      } else {
        value += raw[i];
      }
    }
    return value;
  }
  return {};
}

// Each registration appends, so for one method an earlier prefix route shadows any later route
// under it.
void Router::add(http::verb method, std::string path, Handler handler) {
  routes_.push_back({method, std::move(path), false, fromSync(std::move(handler))});
}

void Router::addPrefix(http::verb method, std::string prefix, Handler handler) {
  routes_.push_back({method, std::move(prefix), true, fromSync(std::move(handler))});
}

void Router::addAsync(http::verb method, std::string path, AsyncHandler handler) {
  routes_.push_back({method, std::move(path), false, std::move(handler)});
}

void Router::addPrefixAsync(http::verb method, std::string prefix, AsyncHandler handler) {
  routes_.push_back({method, std::move(prefix), true, std::move(handler)});
}

void Router::setFallback(AsyncHandler handler) { fallback_ = std::move(handler); }

void Router::dispatch(const Request& request, std::string_view path, Reply reply) const {
  // HEAD runs the GET route; finish later drops the body.
  const http::verb method = request.method() == http::verb::head ? http::verb::get : request.method();
  std::string allowed;
  // Methods of routes whose path matches but whose method does not are gathered for Allow. With
  // GET and POST routes on "/x", a DELETE on "/x" gives "GET, HEAD, POST".
  for (const Route& route : routes_) {
    const bool matches = route.isPrefix ? path.starts_with(route.pattern) : path == route.pattern;
    if (!matches) continue;
    if (route.method == method) {
      // A prefix route gets the remainder: prefix "/files/" and path "/files/a.txt" give "a.txt".
      // Exact routes get an empty rest.
      return route.handler(request, route.isPrefix ? path.substr(route.pattern.size()) : std::string_view{},
                           std::move(reply));
    }
    const std::string name(http::to_string(route.method));
    if (allowed.find(name) == std::string::npos) allowed += (allowed.empty() ? "" : ", ") + name;
    if (route.method == http::verb::get && allowed.find("HEAD") == std::string::npos) allowed += ", HEAD";
  }
  // A path served under other methods answers 405 before the fallback is considered.
  if (!allowed.empty()) {
    Response response = errorResponse(http::status::method_not_allowed, "METHOD_NOT_ALLOWED");
    response.set(http::field::allow, allowed);
    return reply(std::move(response));
  }
  // The fallback sees only GET and HEAD; any other method gets 404.
  if (fallback_ && method == http::verb::get) return fallback_(request, path, std::move(reply));
  reply(errorResponse(http::status::not_found, "NOT_FOUND"));
}

void Router::handle(const Request& request, Reply reply) const {
  const std::string_view path = requestPath(request.target());
  // Whatever path the answer takes, it is finished the same way and given back once.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // The request is captured by reference and must outlive the reply. The flag is shared by every
  // copy of the wrapper and is atomic because replies may come from any thread. A handler that
  // replies and then throws keeps its first answer, and the 500 is dropped.
  Reply finishing = [&request, reply, answered](Response response) {
    if (answered->exchange(true)) return;
    finish(request, response);
    reply(std::move(response));
  };
  try {
    dispatch(request, path, finishing);
  } catch (const std::exception& error) {
    // Only the method and path are logged, never the query. The path is printed with a precision
    // because a string_view is not null-terminated.
    std::fprintf(stderr, "talvino-server: %s %.*s failed: %s\n", std::string(request.method_string()).c_str(),
                 static_cast<int>(path.size()), path.data(), error.what());
    finishing(errorResponse(http::status::internal_server_error, "INTERNAL_ERROR"));
  }
}

}  // namespace talvino::server
