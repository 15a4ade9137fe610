/*
 * Parses version text into a Version and puts two versions in order. parseVersion removes build
 * metadata after '+', then the pre-release part after '-', and then reads exactly three numeric
 * parts. compareVersions orders versions by the three numbers first and then by their pre-release
 * identifiers through compareIdentifiers. The helpers in the unnamed namespace are the character
 * checks and the splitting that both functions rely on.
 */
#include "releases/version.h"

#include <algorithm>
#include <charconv>

namespace talvino::server {
namespace {

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Splits at every separator and keeps empty parts: "1..2" gives "1", "", "2", and an empty text
// gives one empty part. The callers' non-empty checks then reject those parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Numeric identifiers compare by value and others by ASCII text, and a numeric identifier is
// always lower than a non-numeric one: "2" < "10" < "alpha".
std::strong_ordering compareIdentifiers(std::string_view a, std::string_view b) {
  const bool aNumeric = isDigits(a);
  const bool bNumeric = isDigits(b);
  if (aNumeric && bNumeric) {
    // Comparing lengths first avoids converting to integers, so digit strings of any length
    // compare without overflow. For "9" against "10", size 1 < 2, so "9" is smaller.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros: longer is larger
    return a.compare(b) <=> 0;
  }
  if (aNumeric != bNumeric) return aNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<Version> parseVersion(std::string_view text) {
  // Build metadata is only validated and then discarded, so "1.0.0+a" and "1.0.0+b" parse to equal
  // versions. Searching for '+' before '-' keeps a hyphen inside the metadata, as in "+x-y", from
  // being read as a pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.')) {
      if (!isIdentifier(part)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  Version version;
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    for (auto part : split(text.substr(dash + 1), '.')) {
      // Numeric pre-release identifiers may not have leading zeros: "01" fails and "0" passes.
      if (!isIdentifier(part) || (isDigits(part) && part.size() > 1 && part.front() == '0')) return std::nullopt;
      version.prerelease.emplace_back(part);
    }
    text = text.substr(0, dash);
  }
  const auto numbers = split(text, '.');
  if (numbers.size() != 3) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto part = numbers[i];
    // Leading zeros are rejected here. from_chars also fails on values past uint64, which rejects
    // the whole text.
    if (!isDigits(part) || (part.size() > 1 && part.front() == '0')) return std::nullopt;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), version.core[i]);
    if (error != std::errc{}) return std::nullopt;
  }
  return version;
}

// For example, 2.4.0-beta.2 < 2.4.0-beta.10 (numeric comparison) < 2.4.0 (a release follows its
// pre-releases).
std::strong_ordering compareVersions(const Version& a, const Version& b) {
  if (const auto order = a.core <=> b.core; order != 0) return order;
  // A pre-release comes before the release it leads to.
  if (a.prerelease.empty() != b.prerelease.empty()) {
    return a.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  const std::size_t shared = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < shared; ++i) {
    if (const auto order = compareIdentifiers(a.prerelease[i], b.prerelease[i]); order != 0) return order;
  }
  // When all shared identifiers are equal, the longer list is greater: "alpha" < "alpha.1".
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace talvino::server
