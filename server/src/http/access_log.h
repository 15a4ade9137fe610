#pragma once
// One line per answered request on standard error. Lines are handed to a writer thread, which
// lets them gather for a moment (50 ms) and writes them together, in pieces that end at a line's
// end, so that lines from different threads never interleave. A request never waits for the disk
// unless the writer has fallen far behind; what is still waiting is written when the process ends
// normally.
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
