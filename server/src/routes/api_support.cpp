/*
 * Helpers that the API routes share, plus ApiRoutes::add, which registers a handler together with
 * a matching cross-origin preflight. The token lookup prefers the Authorization header over the
 * cookie. onPool moves blocking work onto a thread pool and turns exceptions into 500 replies.
 * Cross-origin headers are added only when the request's Origin exactly matches one of the allowed
 * origins.
 */
#include "routes/api_support.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>

#include "http/responses.h"

namespace talvino::server {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Requires an exact string match on the Origin header. A request without Origin is treated as not
// cross-origin.
bool originAllowed(const Request& request, const ApiSettings& settings) {
  const auto origin = request.find(http::field::origin);
  if (origin == request.end()) return false;
  return std::find(settings.allowedOrigins.begin(), settings.allowedOrigins.end(), origin->value()) !=
         settings.allowedOrigins.end();
}

}  // namespace

std::optional<nlohmann::json> jsonBody(const Request& request) {
  // Only JSON is accepted: a cross-site form cannot send it, so a cookie alone never suffices to
  // change an account from another site.
  const auto type = request.find(http::field::content_type);
  if (type == request.end()) return std::nullopt;
  // Parameters after ';', such as charset, are dropped and case is ignored, so "Application/JSON;
  // charset=utf-8" passes.
  const std::string_view media = trim(type->value().substr(0, type->value().find(';')));
  if (!boost::beast::iequals(media, "application/json")) return std::nullopt;
  // With exceptions disabled, invalid JSON gives a discarded value instead of throwing.
  auto body = nlohmann::json::parse(request.body(), nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

std::string sessionToken(const Request& request) {
  if (const auto authorization = request.find(http::field::authorization); authorization != request.end()) {
    const std::string_view value = trim(authorization->value());
    // "Bearer " is 7 characters, so size > 7 requires at least one character after it, and the
    // scheme is matched case-insensitively. Any other Authorization value falls through to the
    // cookies.
    if (value.size() > 7 && boost::beast::iequals(value.substr(0, 7), "Bearer ")) return std::string(trim(value.substr(7)));
  }
  // Walks every Cookie header, since a request may carry several; the first pair named
  // kSessionCookie wins.
  for (auto field = request.find(http::field::cookie); field != request.end() && field->name() == http::field::cookie;
       ++field) {
    std::string_view cookies = field->value();
    while (!cookies.empty()) {
      const auto semicolon = cookies.find(';');
      const std::string_view pair = trim(cookies.substr(0, semicolon));
      cookies = semicolon == std::string_view::npos ? std::string_view{} : cookies.substr(semicolon + 1);
      const auto equals = pair.find('=');
      if (equals != std::string_view::npos && pair.substr(0, equals) == kSessionCookie) {
        return std::string(pair.substr(equals + 1));
      }
    }
  }
  return {};
}

std::string clientAddress(const Request& request) {
  const auto field = request.find(kClientAddressField);
  // Gives "-" when the connection did not set the field.
  return field == request.end() ? std::string("-") : std::string(field->value());
}

std::string sessionCookie(const std::string& token, const ApiSettings& settings, std::int64_t maxAgeSeconds) {
  // HttpOnly keeps the cookie from scripts, and SameSite=Lax keeps it off cross-site POST
  // requests.
  std::string cookie = std::string(kSessionCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Lax; Max-Age=" +
                       std::to_string(maxAgeSeconds);
  if (settings.secureCookie) cookie += "; Secure";
  return cookie;
}

void onPool(boost::asio::thread_pool& pool, const Request& request, Reply reply, std::function<Response()> work) {
  // The request is captured by reference and must stay valid until the task runs. Whether work
  // succeeds or throws a std::exception, reply is called once.
  boost::asio::post(pool, [&request, reply = std::move(reply), work = std::move(work)] {
    try {
      reply(work());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "talvino-server: %s %s failed: %s\n", std::string(request.method_string()).c_str(),
                   std::string(requestPath(request.target())).c_str(), error.what());
      reply(errorResponse(http::status::internal_server_error, "INTERNAL_ERROR"));
    }
  });
}

void ApiRoutes::add(http::verb method, const std::string& path, AsyncHandler handler) {
  // One preflight route per path, which learns each method added for it.
  auto& preflight = preflights_[path];
  const ApiSettings& settings = settings_;
  if (!preflight) {
    preflight = std::make_shared<Preflight>();
    // The preflight holds the shared Preflight, so it sees methods appended later. Adding POST and
    // then DELETE on one path answers "POST, DELETE".
    router_.add(http::verb::options, path, [preflight, settings](const Request& request, std::string_view) {
      if (!originAllowed(request, settings)) return errorResponse(http::status::forbidden, "ORIGIN_NOT_ALLOWED");
      Response response = emptyResponse(http::status::no_content);
      response.set(http::field::access_control_allow_origin, request[http::field::origin]);
      response.set(http::field::access_control_allow_methods, preflight->methods);
      response.set(http::field::access_control_allow_headers, "Authorization, Content-Type, Accept");
      // Lets browsers cache the preflight answer for 600 seconds.
      response.set(http::field::access_control_max_age, "600");
      response.set(http::field::vary, "Origin");
      return response;
    });
  }
  preflight->methods += (preflight->methods.empty() ? "" : ", ") + std::string(http::to_string(method));
  router_.addAsync(method, path, [settings, handler = std::move(handler)](const Request& request, std::string_view rest,
                                                                         Reply reply) {
    // Decided before the handler runs. The wrapping reply echoes the origin in Allow-Origin and
    // adds Vary: Origin, so caches keep answers for different origins apart.
    const bool crossOrigin = originAllowed(request, settings);
    handler(request, rest, [crossOrigin, &request, reply = std::move(reply)](Response response) {
      if (crossOrigin) {
        response.set(http::field::access_control_allow_origin, request[http::field::origin]);
        response.set(http::field::vary, "Origin");
      }
      reply(std::move(response));
    });
  });
}

}  // namespace talvino::server
