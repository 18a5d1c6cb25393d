// Listings kept as one text, one line per entry: each entry stays on its own line whatever it
// holds, and the separator is the carriage return the summary rows hold.
#include "base/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace line_list_test {

TEST(LineList, EachEntryIsOneLineWhateverItHolds) {
  struct Case {
    std::string before;  // the listing as the caller holds it
    std::vector<std::string> entries;
    std::string after;
  };
  const Case cases[] = {
      {"", {"CDT-C-0007", "CDT-C-0009"}, "CDT-C-0007\rCDT-C-0009"},
      {"", {"CDT-C-\n0007", "CDT-C-0009"}, "CDT-C- 0007\rCDT-C-0009"},
      {"", {"CDT-C-\r\n0007", "CDT-C-0009"}, "CDT-C- 0007\rCDT-C-0009"},
      {"", {"CDT-C-\r0007", "CDT-C-0009"}, "CDT-C- 0007\rCDT-C-0009"},
      {"", {"CGST\n\nPayable", "\r\n"}, "CGST  Payable\r "},  // each break one blank
      {"", {"a\n\r", "b"}, "a  \rb"},                        // LF then CR: two breaks
      {"", {"", "", "0.00"}, "\r\r0.00"},                   // empty entries keep their lines
      {"", {""}, ""},
      {"", {}, ""},
      {"X", {"CDT-1", "CDT-2"}, "X\rCDT-1\rCDT-2"},       // a held text is a line before
      {"", {"Caf\xE9\tLane\x1B"}, "Caf\xE9\tLane\x1B"},   // nothing else changes
  };
  for (const Case& c : cases) {
    std::string text = c.before;
    LineList list(text);
    for (const std::string& e : c.entries) list.add(e);
    EXPECT_EQ(text, c.after) << testing::PrintToString(c.entries);
  }
}

}  // namespace line_list_test
}  // namespace qz
