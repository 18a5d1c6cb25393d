// The list of pages typed in the print dialog: what it names, and the message that tells the
// person what to type when it is no list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/print_pages.h"

namespace qz::report {
namespace print_pages_test {

// Against a report of 5 pages.
TEST(PrintPages, AListThatIsNoneTellsWhatToType) {
  // The shared tail of the messages that tell what to type; the messages for a backward range and
  // for page 0 do not end with it.
  const std::string how = ": type the pages to print, as 1-3 or 2,4.";
  struct Case {
    const char* typed;
    std::string why;
  } cases[] = {
      {"", "No page is typed under \"Pages\"" + how},
      {"   ", "No page is typed under \"Pages\"" + how},
      {"3-2", "3-2 runs backwards: type its first page first, as 2-3."},
      {"1, 5 - 4", "5-4 runs backwards: type its first page first, as 4-5."},
      {"1,,3", "\"1,,3\" has an empty item" + how},
      {"2,", "\"2,\" has an empty item" + how},
      {"2,a", "\"a\" is not a page or a range of pages" + how},
      {"-", "\"-\" is not a page or a range of pages" + how},
      {"1-x", "\"1-x\" is not a page or a range of pages" + how},
      {"0", "There is no page 0: the pages count from 1."},
      {"0-3", "There is no page 0: the pages count from 1."},
  };
  for (const Case& c : cases) {
    std::string why;
    // Each typed text is read against a report of 5 pages; a text that is no list gives no value
    // and leaves its message in why.
    EXPECT_FALSE(ReadPageList(c.typed, 5, &why).has_value()) << c.typed;
    EXPECT_EQ(why, c.why) << c.typed;
  }
}

TEST(PrintPages, AListNamesItsPagesAndThoseTheReportLacks) {
  struct Case {
    const char* typed;
    // The pages come back sorted, each once: "4,1,4" gives 1 and 4; "4-" runs to page 5 and "-2"
    // starts at page 1.
    std::vector<int> pages;
    // The ranges the report lacks, as from and to: "5-7,9" on 5 pages keeps page 5 and lacks 6-7
    // and 9-9.
    std::vector<std::pair<int, int>> missing;
  } cases[] = {
      {"2-3", {2, 3}, {}},
      {"4,1,4", {1, 4}, {}},
      {"4-", {4, 5}, {}},
      {"-2", {1, 2}, {}},
      {"5-7,9", {5}, {{6, 7}, {9, 9}}},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<PageList> list = ReadPageList(c.typed, 5, &why);
    ASSERT_TRUE(list.has_value()) << c.typed << ": " << why;
    EXPECT_EQ(list->pages, c.pages) << c.typed;
    std::vector<std::pair<int, int>> missing;
    // PageRange is turned into pairs so that the whole list compares in one check.
    for (const PageRange& r : list->missing) missing.emplace_back(r.from, r.to);
    EXPECT_EQ(missing, c.missing) << c.typed;
    // A list that reads leaves the message empty.
    EXPECT_EQ(why, "") << c.typed;
  }
}

// A print as its trace line names it.
TEST(PrintPages, APrintIsNamedByItsPagesAndCopies) {
  struct Case {
    std::vector<int> printed;
    int copies;
    const char* named;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 1, "(5 pages, 1 copy)"},
      {{2, 4}, 2, "(pages 2, 4 of 5; 2 pages, 2 copies)"},
      {{5, 3, 1}, 1, "(pages 5-1 odd of 5; 3 pages, 1 copy)"},
      {{3}, 3, "(page 3 of 5; 1 page, 3 copies)"},
  };
  // All five pages of five are named by their count alone; a part names its pages and the report's
  // total, as {2, 4} gives "pages 2, 4 of 5".
  for (const Case& c : cases) EXPECT_EQ(PrintAccount(c.printed, 5, c.copies), c.named);
}

}  // namespace print_pages_test
}  // namespace qz::report
