// Rounding to any count of decimals costs no more than the value's own digits: a count from a
// layout or a parameter row may be as large as an int holds.
#include <gtest/gtest.h>

#include <climits>

#include "base/convert.h"

namespace qz {
namespace round_bounds_test {

TEST(RoundHalfAway, DecimalsFarPastTheDigitsRoundNothing) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  const Case cases[] = {
      {1.5, 2000000000, 1.5},
      {1.5, INT_MAX, 1.5},
      {0.1 + 0.2, 20, 0.3},  // the decimal value of the double, to 15 significant digits
      {-1234.5678, 400, -1234.5678},
      {1e300, 5, 1e300},
      {2.675, 2, 2.68},
      {1.5, INT_MIN, 0},
      {123.456, -330, 0},
      {0, INT_MAX, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfAway(c.value, c.decimals), c.rounded) << c.value << " " << c.decimals;
}

}  // namespace round_bounds_test
}  // namespace qz
