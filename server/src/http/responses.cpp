/*
 * Builds the HTTP/1.1 answers that carry no file: JSON bodies marked no-cache, errors as
 * {"statusMessage": code} through the same JSON path, and empty answers with no body.
 */
#include "http/responses.h"

namespace talvino::server {

Response jsonResponse(http::status status, const nlohmann::json& body) {
  Response response{status, 11};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-cache");
  response.body().setText(body.dump());
  return response;
}

Response errorResponse(http::status status, std::string_view code) {
  return jsonResponse(status, nlohmann::json{{"statusMessage", code}});
}

Response emptyResponse(http::status status) { return Response{status, 11}; }

}  // namespace talvino::server
