#include "text/footer/template_items.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace qz::text::testing {
namespace template_items_test {

using Lines = std::vector<std::string>;

TEST(FooterTemplateLines, CutAtEveryCr) {
  struct Case {
    const char* name;
    std::string stored;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF ends: the character before each CR is left out, the LF starts the next line",
       "A,5,NL,10~~\r\nB,5,NL,10~~\r\n", {"A,5,NL,10~", "\nB,5,NL,10~"}},
      {"no CR at all: no line", "A,5,NL,10~", {}},
      {"text after the last CR is not a line", "A,1,NL,2~~\r\nB,1,NL,2~", {"A,1,NL,2~"}},
      {"bare CR", "A~~\rB~~\r", {"A~", "B~"}},
      {"an empty line", "A~~\r\r\nB~~\r\n", {"A~", "", "\nB~"}},
      {"empty and blank templates", "", {}},
      {"a single character", "\r", {}},
      {"leading blanks shift the lines: positions from the stored text, characters from the "
       "trimmed one",
       "  AB~~\r\nC~~\r\n", {"AB~~\r", "~~\r"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutFooterTemplateLines(c.stored), c.lines) << c.name;
}

TEST(FooterTemplateLines, EveryLineOfALongTemplateIsKept) {
  std::string stored;
  for (int i = 1; i <= 130; ++i) stored += "L" + std::to_string(i) + ",1,NL,4~~\r\n";
  Lines lines = CutFooterTemplateLines(stored);
  ASSERT_EQ(lines.size(), 130u);
  EXPECT_EQ(lines[0], "L1,1,NL,4~");
  EXPECT_EQ(lines[129], "\nL130,1,NL,4~");
}

TEST(FooterItems, FieldsAndWhatAFieldKeepsFromTheItemBefore) {
  struct Case {
    const char* item;
    bool isItem;
    std::string keyword;
    int16_t column;
    std::string style;
    int16_t width;
    std::string flag;
  };
  // Read in this order by one reader: each row starts from the fields the row before left.
  const Case cases[] = {
      {"SALE->GROSS,60,NR,12", true, "SALE->GROSS", 60, "NR", 12, "2"},
      {"X,5,NL,10R", true, "X", 5, "NL", 10, "R"},
      {"X,0,NL,8", true, "X", 0, "NL", 8, "8"},
      {"X,-3,BL,8r", true, "X", -3, "BL", 8, "r"},
      {"Y,abc,CL,7", true, "Y", -3, "CL", 7, "7"},  // a COL that is no number: the last COL
      {"Y,4.5,CL,7.5", true, "Y", 4, "CL", 8, "5"},  // halves to even
      {"Z,,NC,R", true, "Z", 4, "NC", 0, "R"},       // no number in WIDTH: 0
      // No second comma: COL kept; STYLE is read up to the first comma, WIDTH after it.
      {"W,9", true, "W", 4, "W", 9, "9"},
      {"V,2,DL", true, "V", 2, "W", 0, "L"},  // no third comma: STYLE kept, WIDTH 0
      {"", false, "V", 2, "W", 0, "L"},       // no comma: no item, nothing changes
      {"\n", false, "V", 2, "W", 0, "L"},
      {"\nB,5,NL,10", true, "\nB", 5, "NL", 10, "0"},
      {"U,1,NL,99999", true, "U", 1, "NL", 10, "9"},  // a WIDTH beyond 16 bits: the last one
      {"T,1,NL,8D422", true, "T", 1, "NL", 10, "2"},  // beyond any number: the last one too
      {" K ,  7 ,NL, 3 ", true, " K ", 7, "NL", 3, " "},
  };
  FooterItemReader reader;
  for (const Case& c : cases) {
    std::optional<FooterItem> item = reader.read(c.item);
    EXPECT_EQ(item.has_value(), c.isItem) << c.item;
    const FooterItem& f = reader.current();
    EXPECT_EQ(f.keyword, c.keyword) << c.item;
    EXPECT_EQ(f.column, c.column) << c.item;
    EXPECT_EQ(f.style, c.style) << c.item;
    EXPECT_EQ(f.width, c.width) << c.item;
    EXPECT_EQ(f.widthFlag, c.flag) << c.item;
  }
}

TEST(FooterItems, ScanOfALine) {
  struct Case {
    const char* line;
    std::vector<std::string> items;
    bool endedOnItem;
  };
  const Case cases[] = {
      {"A,1,NL,2~B,3,NL,4~", {"A,1,NL,2", "B,3,NL,4"}, true},
      {"A,1,NL,2~B,3,NL,4~x", {"A,1,NL,2", "B,3,NL,4"}, true},
      {"A,1,NL,2~B,3,NL,4~  ", {"A,1,NL,2", "B,3,NL,4"}, false},
      {"~~A,1,NL,2~", {"", "", "A,1,NL,2"}, true},
      {"A,1,NL,2", {}, false},
      {"", {}, true},
      {"~", {}, true},  // the last character never starts an item
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    bool ended = ScanFooterLine(c.line, [&](std::string_view t) { seen.emplace_back(t); });
    EXPECT_EQ(seen, c.items) << c.line;
    EXPECT_EQ(ended, c.endedOnItem) << c.line;
  }
}

}  // namespace template_items_test
}  // namespace qz::text::testing
