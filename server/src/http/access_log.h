#pragma once
// One line per answered request on standard error, written in one piece so that lines from
// different threads never interleave.
#include <chrono>
#include <cstdint>
#include <string>

namespace talvino::server {

struct AccessRecord {
  std::string remote;
  std::string method;
  std::string target;
  unsigned version = 11;
  unsigned status = 0;
  std::uint64_t bodyBytes = 0;
  std::chrono::microseconds duration{0};
};

std::string formatAccessLine(const AccessRecord& record);
void writeAccessLog(const AccessRecord& record);

}  // namespace talvino::server
