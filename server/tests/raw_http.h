#pragma once
// Sends request bytes exactly as given (clients tidy up paths such as "/a/../b", which would hide
// what the server itself does with them) and reads the whole answer.
#include <cstdint>
#include <string>

namespace talvino::server::testing {

struct RawAnswer {
  int status = 0;
  std::string head;
  std::string body;
};

RawAnswer rawRequest(std::uint16_t port, const std::string& bytes);
// "GET <target> HTTP/1.1" with Host and "Connection: close".
RawAnswer rawGet(std::uint16_t port, const std::string& target);

}  // namespace talvino::server::testing
