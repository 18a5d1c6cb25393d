// Windows-1252 at the boundary of the text printers.
#include <gtest/gtest.h>

#include <string>

#include "base/encoding.h"

namespace qz {
namespace encoding_test {

TEST(ToCp1252, OneByteForEveryCharacter) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE2\x82\xAC", "\x80"},                  // euro sign
      {"caf\xC3\xA9", "caf\xE9"},                // e acute
      {"\xC5\xB8", "\x9F"},                      // Y diaeresis
      {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
      {"\xE2\x82\xB9 100", "? 100"},             // rupee sign: not in Windows-1252
      {"a\xF0\x9F\x98\x80z", "a?z"},             // a four-byte character is one "?"
      {"\xE0\xA4\x95", "?"},                     // Devanagari
      {"caf\xE9", "caf\xE9"},                    // not UTF-8: taken as Windows-1252 already
  };
  for (const auto& c : cases) EXPECT_EQ(ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

// A stored value as a text printer prints it: every control character one blank, so that its
// length in characters stays; printable characters as ToCp1252 gives them.
TEST(ToCp1252Printable, EachControlCharacterIsOneBlank) {
  struct Case {
    const char* what;
    std::string stored, printed;
  };
  const Case cases[] = {
      {"ESC @", "A\x1B@B", "A @B"},
      {"ESC C 5", "A\x1B" "C\x05" "B", "A C B"},
      {"form feed", "A\fB", "A B"},
      {"line feed", "A\nB", "A B"},
      {"carriage return", "A\rB", "A B"},
      {"CR LF", "A\r\nB", "A  B"},
      {"tab", "A\tB", "A B"},
      {"NUL", std::string("A\0B", 3), "A B"},
      {"DEL", "A\x7F" "B", "A B"},
      {"C1 code points U+0080, U+0081, U+0085, U+009B, U+009F",
       "\xC2\x80\xC2\x81\xC2\x85\xC2\x9B\xC2\x9F", "     "},
      {"the printable characters of 0x80-0x9F: euro sign, curly quotes, trade mark",
       "\xE2\x82\xAC\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x84\xA2", "\x80\x93q\x94\x99"},
      {"no UTF-8: control bytes and the five bytes without a character are blanks",
       "Caf\xE9\x1B@\x81\x8D\x8F\x90\x9D\x0C\x7F", "Caf\xE9 @       "},
      {"no UTF-8: the printable bytes of 0x80-0x9F stay", "\x80 \x93q\x94 \xE9",
       "\x80 \x93q\x94 \xE9"},
      {"U+FFFE", "A\xEF\xBF\xBE" "B", "A?B"},
      {"U+202E right-to-left override", "A\xE2\x80\xAE" "B", "A?B"},
      {"Devanagari, emoji, zero-width joiner, combining acute",
       "\xE0\xA4\x95\xF0\x9F\x98\x80\xE2\x80\x8D" "e\xCC\x81", "???e?"},
      {"plain text", "Paracetamol 500mg", "Paracetamol 500mg"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp1252Printable(c.stored), c.printed) << c.what;
}

// A text cut into lines at its line breaks (a CR and the character after it): the breaks stay
// for the cut, every other control character is a blank.
TEST(ToCp1252PrintableLines, KeepsTheLineBreaksTheCutTakesOut) {
  struct Case {
    const char* what;
    std::string stored, printed;
  };
  const Case cases[] = {
      {"CR LF", "FIRST\r\nSECOND", "FIRST\r\nSECOND"},
      {"a CR and whatever follows it", "A\r\x1B" "B", "A\r\x1B" "B"},
      {"the pairs as the cut finds them from the start", "A\r\r\nB", "A\r\r B"},
      {"a CR at the very end", "A\r\nB\r", "A\r\nB "},
      {"a line feed alone", "A\nB", "A B"},
      {"other controls", "A\x1B@\f\tB", "A @  B"},
      {"no UTF-8", "Caf\xE9\r\nB\x81", "Caf\xE9\r\nB "},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp1252PrintableLines(c.stored), c.printed) << c.what;
}

TEST(Cp1252ToUtf8, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(ToCp1252(utf8), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Cp1252ToUtf8("\x99"), "\xE2\x84\xA2");
}

TEST(IsValidUtf8, RejectsBrokenSequences) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("\xE2\x82\xB9"));
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));      // cut short
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xFF"));
}

}  // namespace encoding_test
}  // namespace qz
