/*
 * Checks the padding helpers and AlignText against tables of cases. The padding helpers only ever
 * add blanks, while AlignText also cuts the text and picks the field width from the size it is
 * given.
 */
#include "text/page/align.h"

#include <gtest/gtest.h>

namespace qz::text {
namespace align_test {

TEST(Align, PadNeverCut) {
  struct Case {
    const char* text;
    int64_t width;
    const char* left;
    const char* right;
    const char* center;
  };
  // The blanks to add are the width minus the trimmed length, so " ab " at width 5 gets 5-2=3
  // blanks. Center splits the blanks evenly and drops the odd one, so "ab" at width 5 gets one
  // blank on each side.
  const Case cases[] = {
      {"ab", 5, "ab   ", "   ab", " ab "},
      {" ab ", 5, " ab    ", "    ab ", "  ab  "},  // blanks counted from the trimmed text
      {"ab", 7, "ab     ", "     ab", "  ab  "},     // the odd blank is dropped
      {"ab", 3, "ab ", " ab", "ab"},
      {"ab", 2, "ab", "ab", "ab"},
      {"abcdefgh", 5, "abcdefgh", "abcdefgh", "abcdefgh"},
      {"", 4, "    ", "    ", "    "},
      {"ab", -2, "ab", "ab", "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlignLeft(c.text, c.width), c.left) << c.text << "/" << c.width;
    EXPECT_EQ(AlignRight(c.text, c.width), c.right) << c.text << "/" << c.width;
    EXPECT_EQ(AlignCenter(c.text, c.width), c.center) << c.text << "/" << c.width;
  }
}

TEST(Align, AlignTextFitsTheSizeLadder) {
  struct Case {
    Value value;
    double size;
    const char* align;
    const char* result;
  };
  // The cases show the field width chosen from the size: sizes 0 and 3 give five columns, and 17
  // gives nine. An alignment letter of either case is taken, but an unknown, empty or blank-padded
  // one yields "".
  const Case cases[] = {
      {Value(12.5), 5, "R", " 12.5"},
      {Value(12.5), 3, "r", " 12.5"},
      {Value("abcdefghij"), 7, "L", "abcdefg"},
      {Value("x"), 10, "C", "    x    "},
      {Value("ab"), 5, "C", " ab  "},
      {Value("  ab"), 6, "C", "    ab"},  // own blanks stay in the field for sizes above 5
      {Value("  ab"), 5, "L", "ab   "},
      {Value("ab"), 6, "X", ""},
      {Value("ab"), 6, "", ""},
      {Value("ab"), 6, " l ", ""},
      {Value("ab"), 13, "R", "           ab"},
      {Value("ab"), 17, "L", "ab       "},
      {Value("ab"), 0, "L", "ab   "},
      {Value::null(), 6, "L", "      "},
      {Value("12345678901"), 9, "R", "123456789"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlignText(c.value, c.size, c.align), c.result)
        << c.value.debugString() << "/" << c.size << "/" << c.align;
}

}  // namespace align_test
}  // namespace qz::text
