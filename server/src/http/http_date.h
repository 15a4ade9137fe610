#pragma once
// Dates in the one form HTTP headers use: "Sun, 06 Nov 1994 08:49:37 GMT".
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace talvino::server {

std::string formatHttpDate(std::time_t time);
std::optional<std::time_t> parseHttpDate(std::string_view text);

}  // namespace talvino::server
