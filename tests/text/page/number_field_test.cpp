// Numbers too wide for their field: the number is never cut and never rounded; it takes the
// blanks on its left on the line, keeping one, and ends where its field ends; where that room is
// not there, the field is "#".
#include "text/page/number_field.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/field_print.h"
#include "text/page/style_codes.h"
#include "text/page/writer.h"

namespace qz::text {
namespace number_field_test {

using namespace std::string_literals;

TEST(NumberField, FitsOrIsCarriedWhole) {
  struct Case {
    const char* text;
    int64_t width;
    bool left;
    FieldText field;
  };
  const Case cases[] = {
      {"123.45", 8, false, FieldText("  123.45")},
      {"123.45", 8, true, FieldText("123.45  ")},
      {"1234.50", 7, false, FieldText("1234.50")},  // exactly its width
      {"   1234.50", 7, false, FieldText("1234.50")},  // padding blanks do not count
      {"1200000.00", 9, false, FieldText("#########", "1200000.00")},
      {"-1234.50", 7, true, FieldText("#######", "-1234.50")},
      {"  12345678.91", 10, false, FieldText("##########", "12345678.91")},
      {"7", 0, false, FieldText()},  // a field without columns shows nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberInField(c.text, c.width, c.left), c.field) << c.text << " in " << c.width;
  EXPECT_EQ(TooWideNumber("  123456 ", 5), FieldText("#####", "123456"));
  EXPECT_EQ(TooWideNumber("123456", 0), FieldText());
}

// One line: what stands before the field, then the field at its column.
TEST(NumberField, TakesTheBlanksOnItsLeftKeepingOne) {
  struct Case {
    const char* what;
    std::function<void(TextWriter&)> before;
    int64_t column;
    FieldText field;
    std::string line;
  };
  const FieldText twelveLakh("#########", "1200000.00");  // a field of 9
  const auto text = [](std::string t) { return [t](TextWriter& w) { w.text(t); }; };
  const Case cases[] = {
      // "Cash" at 1 to 4; the field at 10 to 18: the number at 9 to 18.
      {"room to the left", text("Cash"), 10, twelveLakh, "Cash    1200000.00"},
      // The field at 7 to 15: the number at 6 to 15, the blank at 5 kept.
      {"exactly one blank left", text("Cash"), 7, twelveLakh, "Cash 1200000.00"},
      {"no blank to keep", text("Cash"), 6, twelveLakh, "Cash #########"},
      {"a bar on its left", [](TextWriter& w) { w.textAt(9, "|"); }, 10, twelveLakh,
       "        |#########"},
      // A right-set amount of another cell at 1 to 9: one blank before the field, to keep.
      {"another cell on its left", text("  5000.00"), 11, twelveLakh, "  5000.00 #########"},
      {"another cell right before it", text("  5000.00"), 10, twelveLakh, "  5000.00#########"},
      // The padding of a text cell is blank: "Cash" and 6 blanks fill 1 to 10.
      {"the padding of a text cell", text("Cash      "), 11, twelveLakh, "Cash     1200000.00"},
      {"a negative number", text("Cash"), 10, FieldText("#######", "-1234.50"),
       "Cash    -1234.50"},
      {"a number that fits", text("Cash"), 10, NumberInField("1234.50", 9), "Cash       1234.50"},
      // The print codes that start a line are no blanks.
      {"print codes on its left", text("\x1B!\x00"s), 4, twelveLakh, "\x1B!\x00#########"s},
      {"the start of a line keeps its first blank", [](TextWriter&) {}, 3, twelveLakh,
       " 1200000.00"},
      {"at column 1", [](TextWriter&) {}, 1, twelveLakh, "#########"},
      // A field left of what the line holds starts a new line, which holds nothing.
      {"a move to the left", text("ABCDEFGHIJKL"), 3, twelveLakh, "ABCDEFGHIJKL\r\n 1200000.00"},
      // At the current position: "Cash " ends in a blank, which it keeps.
      {"at the current position", text("Cash "), 0, twelveLakh, "Cash #########"},
      {"at the current position, two blanks", text("Cash  "), 0, FieldText("#####", "123456"),
       "Cash 123456"},
  };
  for (const Case& c : cases) {
    TextWriter w;
    c.before(w);
    WriteField(w, c.column, c.field);
    EXPECT_EQ(qz::test::Visible(w.contents()), qz::test::Visible(c.line)) << c.what;
  }
}

// A styled item: its codes move left with the number, which ends where the item's field ends.
TEST(NumberField, StyledItemsKeepTheirCodesAroundTheNumber) {
  const FieldText styled = StyledField(FieldText("#####", "123456"), "NR", 8);
  EXPECT_EQ(styled, FieldText("\x1B!\x00   #####\x1B!\x00"s, "\x1B!\x00" "123456\x1B!\x00"s));
  TextWriter w;
  w.text("Tax");
  WriteField(w, 10, styled);
  // The item at 10 to 23, its field of 8 at 13 to 20: the number at 15 to 20, its codes at 12
  // to 14 and 21 to 23.
  EXPECT_EQ(w.contents(), "Tax        \x1B!\x00" "123456\x1B!\x00"s);
  // An item whose code is unknown prints nothing in either form.
  EXPECT_EQ(StyledField(FieldText("#####", "123456"), "XX", 8), FieldText("", ""));
}

TEST(NumberField, WordsAfterANumberAndTrimming) {
  EXPECT_EQ(FieldText("#####", "123456") + " PCS", FieldText("##### PCS", "123456 PCS"));
  EXPECT_EQ(FieldText("   12") + " PCS", FieldText("   12 PCS"));
  EXPECT_EQ(Trimmed(FieldText("   12  ")), FieldText("12"));
  EXPECT_EQ(Trimmed(FieldText("#####", "123456")), FieldText("#####", "123456"));
}

}  // namespace number_field_test
}  // namespace qz::text
