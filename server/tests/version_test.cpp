/*
 * Checks that parseVersion accepts only major.minor.patch with optional pre-release and build
 * parts. It also checks that compareVersions orders results by semantic-versioning precedence,
 * ignoring build metadata.
 */
#include <gtest/gtest.h>

#include "releases/version.h"

namespace talvino::server {
namespace {

// Parses both texts. A rejected one records a test failure naming both texts before the
// comparison.
std::strong_ordering order(const char* a, const char* b) {
  const auto left = parseVersion(a);
  const auto right = parseVersion(b);
  EXPECT_TRUE(left && right) << a << " / " << b;
  return compareVersions(*left, *right);
}

TEST(Version, OrdersAsSemanticVersioning) {
  // Numbers compare numerically (9 < 10, 2 < 11). A pre-release ranks below its release, numeric
  // identifiers rank below alphanumeric ones, and a shorter identifier list ranks lower.
  const std::pair<const char*, const char*> ascending[] = {
      {"2.3.4", "2.3.5"},          {"2.3.4", "2.4.0"},         {"2.9.0", "2.10.0"},
      {"2.3.4", "10.0.0"},         {"2.4.0-beta.1", "2.4.0"},  {"2.4.0-alpha", "2.4.0-beta"},
      {"2.4.0-beta.2", "2.4.0-beta.11"}, {"2.4.0-1", "2.4.0-alpha"}, {"2.4.0-beta", "2.4.0-beta.1"},
  };
  for (const auto& [lower, higher] : ascending) {
    EXPECT_EQ(order(lower, higher), std::strong_ordering::less) << lower << " < " << higher;
    // Checked in both directions, so an ordering that always answers "less" would fail.
    EXPECT_EQ(order(higher, lower), std::strong_ordering::greater) << higher << " > " << lower;
  }
  EXPECT_EQ(order("2.3.4", "2.3.4"), std::strong_ordering::equal);
  EXPECT_EQ(order("2.3.4+build.5", "2.3.4"), std::strong_ordering::equal);
}

TEST(Version, RefusesMalformedText) {
  // Covers leading zeros, empty pre-release identifiers, a leading "v", a trailing space, a path
  // prefix, and a component too large to parse.
  for (const char* text : {"", "2", "2.3", "2.3.4.5", "v2.3.4", "2.3.x", "02.3.4", "2.3.4-", "2.3.4-be..ta",
                           "2.3.4-01", "2..4", "2.3.4 ", "../2.3.4", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parseVersion(text)) << text;
  }
}

}  // namespace
}  // namespace talvino::server
