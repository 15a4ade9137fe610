/*
 * Formats and parses HTTP dates in UTC. Parsing fails unless the whole text matches the format, so
 * trailing text or another date form yields nothing.
 */
#include "http/http_date.h"

namespace talvino::server {

namespace {
constexpr const char* kFormat = "%a, %d %b %Y %H:%M:%S GMT";
}

std::string formatHttpDate(std::time_t time) {
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, kFormat, &parts);
  return std::string(text, length);
}

std::optional<std::time_t> parseHttpDate(std::string_view text) {
  const std::string copy(text);
  std::tm parts{};
  const char* end = strptime(copy.c_str(), kFormat, &parts);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return timegm(&parts);
}

}  // namespace talvino::server
