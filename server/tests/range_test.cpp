/*
 * Drives decideRange, which turns a Range header value and a file size into Whole, Partial with an
 * inclusive first and last byte, or Unsatisfiable, through a table of cases. Each RangeCase
 * becomes its own parameterised test, and PrintTo gives a failing case a readable label.
 */
#include <gtest/gtest.h>

#include "http/range.h"

namespace talvino::server {
namespace {

// first and last are compared only when the expected outcome is Partial.
struct RangeCase {
  const char* header;
  std::uint64_t size;
  RangeOutcome outcome;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

// Found by gtest through argument-dependent lookup, so failure output shows the header and size
// instead of raw struct bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << '"' << c.header << "\" of " << c.size; }

class DecideRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DecideRange, MatchesExpectedOutcome) {
  const RangeCase& c = GetParam();
  const RangeDecision decision = decideRange(c.header, c.size);
  EXPECT_EQ(decision.outcome, c.outcome) << c.header;
  if (c.outcome == RangeOutcome::Partial) {
    EXPECT_EQ(decision.first, c.first) << c.header;
    EXPECT_EQ(decision.last, c.last) << c.header;
  }
}

// Worked examples from the table with size 100: "bytes=-10" is a suffix of ten bytes, 90 to 99;
// "bytes=90-500" is clamped to 99; a start at or past the size is unsatisfiable, as is any range
// on an empty file; an overflowing start is unsatisfiable while an overflowing end is clamped; the
// unit name ignores case and spaces are tolerated.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideRange,
    ::testing::Values(RangeCase{"bytes=0-", 100, RangeOutcome::Partial, 0, 99},
                      RangeCase{"bytes=10-19", 100, RangeOutcome::Partial, 10, 19},
                      RangeCase{"bytes=99-", 100, RangeOutcome::Partial, 99, 99},
                      RangeCase{"bytes=100-", 100, RangeOutcome::Unsatisfiable},
                      RangeCase{"bytes=150-200", 100, RangeOutcome::Unsatisfiable},
                      RangeCase{"bytes=90-500", 100, RangeOutcome::Partial, 90, 99},
                      RangeCase{"bytes=-10", 100, RangeOutcome::Partial, 90, 99},
                      RangeCase{"bytes=-500", 100, RangeOutcome::Partial, 0, 99},
                      RangeCase{"bytes=-0", 100, RangeOutcome::Unsatisfiable},
                      RangeCase{"bytes=0-", 0, RangeOutcome::Unsatisfiable},
                      RangeCase{"bytes=-5", 0, RangeOutcome::Unsatisfiable},
                      RangeCase{"BYTES=1-2", 100, RangeOutcome::Partial, 1, 2},
                      RangeCase{" bytes= 3 - 4 ", 100, RangeOutcome::Partial, 3, 4},
                      RangeCase{"bytes=99999999999999999999999-", 100, RangeOutcome::Unsatisfiable},
                      RangeCase{"bytes=5-99999999999999999999999", 100, RangeOutcome::Partial, 5, 99},
                      // Forms this server does not serve are ignored: the whole file follows.
                      RangeCase{"bytes=5-2", 100, RangeOutcome::Whole},
                      RangeCase{"bytes=0-1,5-6", 100, RangeOutcome::Whole},
                      RangeCase{"items=0-1", 100, RangeOutcome::Whole},
                      RangeCase{"bytes=a-b", 100, RangeOutcome::Whole},
                      RangeCase{"bytes=-", 100, RangeOutcome::Whole},
                      RangeCase{"bytes=+1-2", 100, RangeOutcome::Whole},
                      RangeCase{"", 100, RangeOutcome::Whole}));

}  // namespace
}  // namespace talvino::server
