#include "api_client.h"

namespace talvino::server::testing {

ApiReply callApi(httplib::Client& client, const std::string& method, const std::string& path,
                 const nlohmann::json& body, const std::string& token, const httplib::Headers& extra) {
  httplib::Headers headers = extra;
  headers.emplace("Accept", "application/json");
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  const std::string text = body.is_null() ? std::string() : body.dump();
  httplib::Result result = [&] {
    if (method == "GET") return client.Get(path, headers);
    if (method == "POST") return client.Post(path, headers, text, "application/json");
    if (method == "PUT") return client.Put(path, headers, text, "application/json");
    if (method == "DELETE") return client.Delete(path, headers, text, "application/json");
    return client.Options(path, headers);
  }();
  ApiReply reply;
  if (!result) return reply;
  reply.status = result->status;
  reply.text = result->body;
  reply.headers = result->headers;
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

ApiReply registerAccount(httplib::Client& client, const std::string& email, const std::string& password,
                         const std::string& locale) {
  return callApi(client, "POST", "/api/auth/register",
                 {{"email", email},
                  {"password", password},
                  {"locale", locale},
                  {"acceptTerms", true},
                  {"termsVersion", "2026-10-22"},
                  {"noFollowUpEmails", false}});
}

}  // namespace talvino::server::testing
