/*
 * Pins down the text helpers the page routines use: splitting on a delimiter, reading numbers from
 * "|"-separated tax slots, splitting CRLF text into lines, and formatting a value to the decimal
 * places the parameter row sets.
 */
#include "text/page/utilities.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "page_fixture.h"

namespace qz::text::testing {
namespace utilities_test {

using Parts = std::vector<std::string>;

// The character after each delimiter is dropped, and so is the text's last character. "ab,cd,ef"
// loses c, e and f, giving "ab", "d" and "".
TEST(SplitText, DropsTheCharacterAfterEachDelimiterAndTheLast) {
  struct Case {
    const char* text;
    Parts parts;
  };
  const Case cases[] = {
      {"ab, cd, ef ", {"ab", "cd", "ef"}},
      {"ab,cd,ef", {"ab", "d", ""}},
      {"abc", {"ab"}},
      {"", {}},
      {"A:10.00, B:5.00, Net Amount:15.00 ", {"A:10.00", "B:5.00", "Net Amount:15.00"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitText(c.text, ","), c.parts) << c.text;
}

// The slots are split on "|", and the tax amount is the third slot, "50.00". An empty text or a
// slot that is not a number gives 0, while too few slots throws Error.
TEST(TaxEntryTaxAmount, SecondNumberOfTheSlot) {
  EXPECT_EQ(TaxEntryTaxAmount("1000.00|QUZ|50.00|QUZ|5"), 50);
  EXPECT_EQ(TaxEntryTaxAmount(""), 0);
  EXPECT_EQ(TaxEntryTaxAmount("1000|QUZ|abc|QUZ|5"), 0);
  EXPECT_THROW(TaxEntryTaxAmount("1000.00"), Error);
}

// The rate is the fifth slot, and an empty fifth slot gives 0.
TEST(TaxEntryRate, ThirdNumberOfTheSlot) {
  EXPECT_EQ(TaxEntryRate("1000.00|QUZ|90.00|QUZ|9"), 9);
  EXPECT_EQ(TaxEntryRate("1000.00|QUZ|25.00|QUZ|2.5"), 2.5);
  EXPECT_EQ(TaxEntryRate(""), 0);
  EXPECT_EQ(TaxEntryRate("1000.00|QUZ|90.00|QUZ|"), 0);
  EXPECT_THROW(TaxEntryRate("1000.00|QUZ|90.00"), Error);
  EXPECT_THROW(TaxEntryRate("1000.00"), Error);
}

// An empty text still counts as one line, and a trailing CRLF adds an empty last line. Blanks are
// trimmed only at the text's two ends, so " tablet" keeps its blank.
TEST(TextLines, CountAndSplit) {
  struct Case {
    const char* text;
    int64_t count;
    Parts lines;
  };
  const Case cases[] = {
      {"", 1, {""}},
      {"A\r\nB", 2, {"A", "B"}},
      {"A\r\nB\r\n", 3, {"A", "B", ""}},
      {"  Para\r\n tablet  ", 2, {"Para", " tablet"}},  // the text's own blanks at its ends go
      {"  one  ", 1, {"one"}},
      {"A\r\n\r\nC", 3, {"A", "", "C"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountTextLines(c.text), c.count) << c.text;
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
  }
}

class DecimalUpto : public PageFixture {};

TEST_F(DecimalUpto, MaskByTheParameterRow) {
  struct Case {
    Value decimalupto;
    Value value;
    const char* text;
  };
  // A decimalupto of 7 falls back to two places, as null does. With 5, -1.234567 rounds to
  // -1.23457, and the text "2.5" is read as a number.
  const Case cases[] = {
      {Value(3), Value(12.5), "12.500"}, {Value(2), Value(12.5), "12.50"},
      {Value(7), Value(12.5), "12.50"},  {Value::null(), Value(12.5), "12.50"},
      {Value(4), Value(0), "0.0000"},    {Value(5), Value(-1.234567), "-1.23457"},
      {Value(6), Value("2.5"), "2.500000"},
  };
  for (const Case& c : cases) {
    // Deleting first leaves only this case's parameter row for the context to read.
    Db().execute("delete from parameter");
    Parameter({{"decimalupto", c.decimalupto}});
    EXPECT_EQ(FormatByDecimalUpto(ctx, c.value), c.text) << c.decimalupto.debugString();
  }
  TextContext none(ctx.company);
  EXPECT_EQ(FormatByDecimalUpto(none, Value(2.675)), "2.68");  // no parameter row: two
}

}  // namespace utilities_test
}  // namespace qz::text::testing
