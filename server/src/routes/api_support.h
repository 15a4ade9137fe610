#pragma once
// What the account, synchronisation and speech endpoints share: JSON bodies, the session token of
// a request (bearer header on the desktop, cookie in the web build), the client's address, the
// desktop page's cross-origin access, and running blocking work off the network threads.
#include <boost/asio/thread_pool.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/router.h"

namespace talvino::server {

inline constexpr std::string_view kSessionCookie = "talvino_session";
// Set by the connection from the socket's peer; a client's own header of that name is dropped.
inline constexpr std::string_view kClientAddressField = "X-Talvino-Client-Address";

struct ApiSettings {
  // Page origins allowed to call the API from another origin (the desktop page).
  std::vector<std::string> allowedOrigins{"talvino://localhost"};
  // The session cookie requires HTTPS except for a plain-http server on loopback.
  bool secureCookie = true;
};

// The request's JSON object body; nothing when the content type or the text is not a JSON object.
std::optional<nlohmann::json> jsonBody(const Request& request);
// The session token: "Authorization: Bearer TOKEN", else the session cookie; empty when neither.
std::string sessionToken(const Request& request);
std::string clientAddress(const Request& request);

std::string sessionCookie(const std::string& token, const ApiSettings& settings, std::int64_t maxAgeSeconds);

// Runs `work` on `pool` and replies with its answer; an exception becomes a 500 and a log line.
void onPool(boost::asio::thread_pool& pool, const Request& request, Reply reply, std::function<Response()> work);

// Adds API routes with their cross-origin preflight and the cross-origin answer headers for
// allowed origins.
class ApiRoutes {
 public:
  ApiRoutes(Router& router, ApiSettings settings) : router_(router), settings_(std::move(settings)) {}
  void add(http::verb method, const std::string& path, AsyncHandler handler);
  const ApiSettings& settings() const { return settings_; }

 private:
  struct Preflight {
    std::string methods;
  };
  Router& router_;
  ApiSettings settings_;
  std::map<std::string, std::shared_ptr<Preflight>> preflights_;
};

}  // namespace talvino::server
