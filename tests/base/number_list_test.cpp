// Document-number lists from the job.
#include "base/number_list.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace qz {
namespace number_list_test {

// Items are split at commas and kept exactly as received, blanks included. An item made only of
// blanks is skipped. An item longer than kDocumentNumberLimit is dropped, and a trace line names
// it, tagged with the caller's label, here "Test".
TEST(NumberList, ItemsAsReceivedAndNothingNoDocumentCanBe) {
  test::TempHome home;
  struct Case {
    std::string list;
    std::vector<std::string> numbers;
  };
  // longest sits exactly at the limit and is kept. tooLong is one byte over the limit and is left
  // out.
  const std::string longest(kDocumentNumberLimit, '7');
  const std::string tooLong(kDocumentNumberLimit + 1, '7');
  const Case cases[] = {
      {"S-0001,S-0002", {"S-0001", "S-0002"}},
      {" 12 ,,  ,13", {" 12 ", "13"}},  // kept as received; blank items skipped
      {"", {}},
      {",", {}},
      {longest + ",5", {longest, "5"}},
      {tooLong + ",5", {"5"}},
      {std::string(1'000'000, '9'), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitNumberList(c.list, "Test").documents, c.numbers) << c.list.size();
  const std::string trace = test::ReadFile(home.file("quzprtwn_trace.txt"));
  // The trace shows the first 40 characters of the dropped item, its full length, and the limit.
  EXPECT_NE(trace.find("| Test: the document number " + std::string(40, '7') +
                       "...(256 characters) is longer than any document number (255 characters); "
                       "it is left out.\r\n"),
            std::string::npos)
      << trace;
  // Even a million-character item is cut to 40 characters in the trace line.
  EXPECT_NE(trace.find(std::string(40, '9') + "...(1000000 characters)"), std::string::npos);
}

}  // namespace number_list_test
}  // namespace qz
