#include "text/page/paise_total.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qz::text {
namespace paise_total_test {

// Each amount counts as its line prints it ("########0.00": half away from zero), and the total
// is the sum of those figures to the paisa.
TEST(PaiseTotal, IsTheSumOfTheAmountsAsPrinted) {
  struct Case {
    const char* what;
    std::vector<double> amounts;
    const char* text;  // "######0.00"
  };
  const Case cases[] = {
      {"no lines", {}, "0.00"},
      // 24015.25 + 49446.25 = 73461.50: never 73462.00.
      {"half a rupee", {24015.25, 49446.25}, "73461.50"},
      // 41380.40 + 73060.55 = 114440.95.
      {"paise kept", {41380.40, 73060.55}, "114440.95"},
      // Each 33.335 prints 33.34; three lines print 100.02 (the unrounded sum is 100.005).
      {"fractions of a paisa", {33.335, 33.335, 33.335}, "100.02"},
      // -10.005 prints -10.01; 25.004 prints 25.00: 25.00 - 10.01 = 14.99.
      {"negative lines", {-10.005, 25.004}, "14.99"},
      {"a negative total", {-1200000.50, 0.25}, "-1200000.25"},
      {"NaN and infinity add nothing",
       {12.50, std::nan(""), std::numeric_limits<double>::infinity(), 7.25},
       "19.75"},
  };
  for (const Case& c : cases) {
    PaiseTotal t;
    for (double a : c.amounts) t.add(a);
    EXPECT_EQ(t.text(), c.text) << c.what;
  }
}

// A thousand lines of 0.10 are 100.00 exactly, in paise (10,000) and in rupees; clear() starts
// again from nothing.
TEST(PaiseTotal, ManyLinesDoNotDriftAndClearStartsAgain) {
  PaiseTotal t;
  for (int i = 0; i < 1000; ++i) t.add(0.1);
  EXPECT_EQ(t.paise(), 10000);
  EXPECT_EQ(t.rupees(), 100.0);
  EXPECT_EQ(t.text("########0.00"), "100.00");
  t.clear();
  t.add(0.005);  // prints 0.01
  EXPECT_EQ(t.text(), "0.01");
}

}  // namespace paise_total_test
}  // namespace qz::text
