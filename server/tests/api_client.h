#pragma once
// Calls of the account and synchronisation API as the interface makes them: JSON bodies, and the
// session token as a bearer header.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace talvino::server::testing {

struct ApiReply {
  int status = 0;  // 0: no reply
  nlohmann::json body;
  std::string text;
  httplib::Headers headers;
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
  std::string code() const { return body.is_object() && body.contains("statusMessage") ? body["statusMessage"].get<std::string>() : ""; }
};

ApiReply callApi(httplib::Client& client, const std::string& method, const std::string& path,
                 const nlohmann::json& body = nullptr, const std::string& token = "",
                 const httplib::Headers& extra = {});

// Registers `email` with a valid password and the interface's fields; the reply.
ApiReply registerAccount(httplib::Client& client, const std::string& email, const std::string& password = "correct horse",
                         const std::string& locale = "fr");

}  // namespace talvino::server::testing
