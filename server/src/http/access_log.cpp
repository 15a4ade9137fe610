#include "http/access_log.h"

#include <unistd.h>

#include <ctime>
#include <cstdio>

namespace talvino::server {
namespace {

// The target comes from the client: control characters and quotes are escaped so that a request
// cannot forge or break log lines.
std::string escapeForLog(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

std::string formatAccessLine(const AccessRecord& record) {
  char tail[96];
  std::snprintf(tail, sizeof tail, " HTTP/%u.%u\" %u %llu %.1fms\n", record.version / 10, record.version % 10,
                record.status, static_cast<unsigned long long>(record.bodyBytes),
                static_cast<double>(record.duration.count()) / 1000.0);
  return utcNow() + " " + record.remote + " \"" + escapeForLog(record.method) + " " + escapeForLog(record.target) +
         tail;
}

void writeAccessLog(const AccessRecord& record) {
  const std::string line = formatAccessLine(record);
  // A single write(2) of a short line is not split by concurrent writers.
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace talvino::server
