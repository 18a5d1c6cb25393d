// The size ladders shared by the column tables, as a table of sizes and widths.
#include <gtest/gtest.h>

#include "text/columns/caption_fit.h"

namespace qz::text {
namespace caption_fit_test {

// LadderWidth maps a print size to a width on a ladder. Sizes up to 5, including negatives and
// 4.5, give 5, an exact rung gives itself, and 8 on the 5679 ladder climbs to 9. Sizes off the
// ladder (5.5, 10, 12, Null, "wide") give 9, none or 10.
TEST(CaptionFit, SizeLadders) {
  struct Case {
    Value size;
    std::optional<int> w5679, w5To9, w5To10;
  };
  const std::optional<int> none;
  const Case cases[] = {
      {Value(-3), 5, 5, 5},          {Value(0), 5, 5, 5},        {Value(4.5), 5, 5, 5},
      {Value(5), 5, 5, 5},           {Value(5.5), 9, none, 10},  {Value(6), 6, 6, 6},
      {Value(7), 7, 7, 7},           {Value(8), 9, 8, 8},        {Value(9), 9, 9, 9},
      {Value(10), 9, none, 10},      {Value(12), 9, none, 10},   {Value::null(), 9, none, 10},
      {Value("6"), 6, 6, 6},         {Value("wide"), 9, none, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.debugString());
    EXPECT_EQ(LadderWidth(c.size, kLadder5679), c.w5679);
    EXPECT_EQ(LadderWidth(c.size, kLadder5To9), c.w5To9);
    EXPECT_EQ(LadderWidth(c.size, kLadder5To10), c.w5To10);
  }
}

}  // namespace caption_fit_test
}  // namespace qz::text
