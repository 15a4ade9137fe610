#pragma once
// Interpretation of a "Range" request header against a file of known size. One byte range is
// served; a header this server does not serve (several ranges, another unit, malformed) is ignored
// and the whole file is sent, as HTTP allows.
#include <cstdint>
#include <string_view>

namespace talvino::server {

enum class RangeOutcome { Whole, Partial, Unsatisfiable };

struct RangeDecision {
  RangeOutcome outcome = RangeOutcome::Whole;
  std::uint64_t first = 0;  // inclusive, for Partial
  std::uint64_t last = 0;   // inclusive, for Partial
};

RangeDecision decideRange(std::string_view header, std::uint64_t size);

}  // namespace talvino::server
