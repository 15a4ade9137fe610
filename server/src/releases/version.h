#pragma once
// Release versions in the MAJOR.MINOR.PATCH form with an optional pre-release ("2.4.0-beta.2")
// and build metadata ("+build.7", ignored when comparing), ordered as semantic versioning says.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvino::server {

struct Version {
  std::array<std::uint64_t, 3> core{};
  std::vector<std::string> prerelease;
};

std::optional<Version> parseVersion(std::string_view text);
std::strong_ordering compareVersions(const Version& a, const Version& b);

}  // namespace talvino::server
