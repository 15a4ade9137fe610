/*
 * Trims a Range header, accepts only a single span in the bytes unit, and turns it into inclusive
 * bounds clipped to the file's size. Anything else gives the default decision, which is the whole
 * file.
 */
#include "http/range.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace talvino::server {
namespace {

constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool startsWithBytesUnit(std::string_view header) {
  constexpr std::string_view unit = "bytes=";
  if (header.size() < unit.size()) return false;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const char c = header[i];
    // Only ASCII capitals are lowered, so the unit is matched regardless of case and BYTES= is
    // accepted.
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != unit[i]) return false;
  }
  return true;
}

// A run of decimal digits; a value too large for 64 bits saturates, which is still correct for
// every comparison against a real file size.
std::optional<std::uint64_t> parseDigits(std::string_view text) {
  // Checking for digits first keeps signs and spaces out, so from_chars can only fail here by
  // overflow.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return kHuge;
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

RangeDecision decideRange(std::string_view header, std::uint64_t size) {
  header = trim(header);
  if (!startsWithBytesUnit(header)) return {};
  const std::string_view spec = trim(header.substr(6));
  if (spec.find(',') != std::string_view::npos) return {};
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return {};
  const std::string_view firstText = trim(spec.substr(0, dash));
  const std::string_view lastText = trim(spec.substr(dash + 1));

  if (firstText.empty()) {
    // Suffix range: the last N bytes.
    const auto suffix = parseDigits(lastText);
    if (!suffix) return {};
    if (*suffix == 0 || size == 0) return {RangeOutcome::Unsatisfiable};
    // bytes=-500 on a 1000-byte file gives 500 to 999. A suffix longer than the file gives the
    // whole file as a partial range.
    return {RangeOutcome::Partial, size - std::min(*suffix, size), size - 1};
  }

  const auto first = parseDigits(firstText);
  if (!first) return {};
  std::uint64_t last = kHuge;
  if (!lastText.empty()) {
    const auto parsed = parseDigits(lastText);
    // A range that ends before it starts is ignored rather than refused.
    if (!parsed || *parsed < *first) return {};
    last = *parsed;
  }
  // bytes=1000- on a 1000-byte file starts past the last byte (999), so it is unsatisfiable. An
  // open end is clipped to size - 1.
  if (*first >= size) return {RangeOutcome::Unsatisfiable};
  return {RangeOutcome::Partial, *first, std::min(last, size - 1)};
}

}  // namespace talvino::server
