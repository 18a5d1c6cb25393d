// Windows-1252 at the boundary of the text printers.
#include <gtest/gtest.h>

#include "base/encoding.h"

namespace qz {
namespace {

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

}  // namespace
}  // namespace qz
