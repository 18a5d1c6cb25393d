/*
 * Checks FormatStyledField against each style code in its table. A code places the text left,
 * right or centred in the given width, between opening and closing printer codes. Codes match
 * regardless of case, so "nr" acts as "NR". VBCR returns the text as it is, with no padding or
 * codes. Codes not in the table, empty codes and codes padded with blanks all give an empty
 * string.
 */
#include "text/page/style_codes.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace qz::text {
namespace style_codes_test {

using namespace std::string_literals;

TEST(StyleCodes, EveryCodeOfTheTable) {
  struct Case {
    const char* code;
    const char* text;
    int64_t width;
    std::string bytes;
  };
  // A text longer than its width is kept whole, never cut: "a long text" in a width of 4, under
  // DBR or VBCR.
  const Case cases[] = {
      {"BC", "Total", 9, "\x1B!\x08  Total  \x1B!\x00"s},
      {"BL", "ab", 4, "\x1B!\x08" "ab  \x1B!\x00"s},
      {"BR", "ab", 4, "\x1B!\x08  ab\x1B!\x00"s},
      {"nr", "12", 5, "\x1B!\x00   12\x1B!\x00"s},
      {"NL", "ab", 4, "\x1B!\x00" "ab  \x1B!\x00"s},
      {"NC", "ab", 6, "\x1B!\x00  ab  \x1B!\x00"s},
      {"NUL", "ab", 4, "\x1B!\x00\x1B-\x01" "ab  \x1B-\x00\x1B!\x00"s},
      {"NUR", "ab", 4, "\x1B!\x00\x1B-\x01  ab\x1B-\x00\x1B!\x00"s},
      {"NUC", "ab", 6, "\x1B!\x00\x1B-\x01  ab  \x1B-\x00\x1B!\x00"s},
      {"DL", "ab", 3, "\x1B! ab \x1B!\x00"s},
      {"DR", "ab", 3, "\x1B!  ab\x1B!\x00"s},
      {"DC", "ab", 6, "\x1B!   ab  \x1B!\x00"s},
      {"DBL", "ab", 3, "\x1B!\x08\x1BW1" "ab \x1BW0\x1B!\x00"s},
      {"DBC", "ab", 6, "\x1B!\x08\x1BW1  ab  \x1BW0\x1B!\x00"s},
      {"DBR", "a long text", 4, "\x1B!\x08\x1BW1" "a long text\x1BW0\x1B!\x00"s},
      {"CL", "ab", 3, "\x1B!\x04" "ab \x1B!\x00"s},
      {"CR", "ab", 3, "\x1B!\x04 ab\x1B!\x00"s},
      {"CC", "ab", 6, "\x1B!\x04  ab  \x1B!\x00"s},
      {"ML", "ab", 3, "\x1B!\x01" "ab \x1B!\x00"s},
      {"MR", "ab", 3, "\x1B!\x01 ab\x1B!\x00"s},
      {"MC", "ab", 6, "\x1B!\x01  ab  \x1B!\x00"s},
      {"MBL", "ab", 3, "\x1B!\x01\x1B" "Eab \x1B" "F\x1B!\x00"s},
      {"VBCR", "a long text", 4, "a long text"s},
      {"vbcr", "  x ", 9, "  x "s},
      {"NLU", "ab", 4, ""s},
      {"NRU", "ab", 4, ""s},
      {"NCU", "ab", 4, ""s},
      {"", "ab", 4, ""s},
      {"NL ", "ab", 4, ""s},
      {" NL", "ab", 4, ""s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::Visible(FormatStyledField(c.text, c.code, c.width)), test::Visible(c.bytes))
        << "code " << c.code;
}

}  // namespace style_codes_test
}  // namespace qz::text
