#pragma once
// Small builders for the answers that are not files.
#include <nlohmann/json.hpp>

#include <string_view>

#include "http/types.h"

namespace talvino::server {

Response jsonResponse(http::status status, const nlohmann::json& body);

// A failure in the shape callers understand: {"statusMessage": "UPPER_CASE_CODE"}.
Response errorResponse(http::status status, std::string_view code);

Response emptyResponse(http::status status);

}  // namespace talvino::server
