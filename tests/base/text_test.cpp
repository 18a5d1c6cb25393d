// Text functions of the dialect on bytes.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"

namespace qz {
namespace text_test {

using Items = std::vector<std::string>;

// An empty text gives no items, while "," gives two empty ones. An empty separator gives back the
// whole text as a single item.
TEST(Split, KeepsEmptyItemsAndGivesNoneForEmptyText) {
  struct Case {
    const char* text;
    const char* sep;
    Items expected;
  };
  const Case cases[] = {
      {"", ",", {}},
      {"a,,b", ",", {"a", "", "b"}},
      {",", ",", {"", ""}},
      {"abc", "", {"abc"}},
      {"abc", ",", {"abc"}},
      {"a|QUZ|b|QUZ|", "|QUZ|", {"a", "b", ""}},
      {"1000->2@500->1", "@", {"1000->2", "500->1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text, c.sep), c.expected) << c.text;
  EXPECT_EQ(Join({"a", "", "b"}, ","), "a,,b");
}

// Positions count from 1. A start past the end gives "", and a length past the end stops at the
// end. A start of 0 or a negative length throws Error.
TEST(Mid, OneBased) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 2), "bcdef");
  EXPECT_EQ(Mid("abc", 5), "");
  EXPECT_EQ(Mid("abc", 3, 10), "c");
  EXPECT_EQ(Mid("abc", 1, 0), "");
  EXPECT_THROW(Mid("abc", 0), Error);
  EXPECT_THROW(Mid("abc", 1, -2), Error);
}

// An empty search text is found at the start position, so it returns 2. A start of 0 throws, but a
// start past the end just returns 0.
TEST(InStr, OneBasedAndZeroWhenMissing) {
  EXPECT_EQ(InStr("abcabc", "c"), 3);
  EXPECT_EQ(InStr("abcabc", "c", 4), 6);
  EXPECT_EQ(InStr("abc", "z"), 0);
  EXPECT_EQ(InStr("abc", "", 2), 2);
  EXPECT_EQ(InStr("abc", "a", 5), 0);
  EXPECT_THROW(InStr("abc", "a", 0), Error);
  EXPECT_EQ(InStrRev("abcabc", "b"), 5);
  EXPECT_EQ(InStrRev("abc", "z"), 0);
}

TEST(TextFunctions, TrimCaseAndPieces) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  // Trim removes only blanks. Tabs stay.
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Left("abc", 2), "ab");
  EXPECT_EQ(Left("abc", 9), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 9), "abc");
  EXPECT_THROW(Left("abc", -1), Error);
  EXPECT_EQ(UCase("wamobile=9x"), "WAMOBILE=9X");
  // Only ASCII letters change case. The byte 0xC9 passes through unchanged.
  EXPECT_EQ(LCase("ABC\xC9"), "abc\xC9");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(String(4, '-'), "----");
  EXPECT_EQ(Replace("a.b.c", ".", "::"), "a::b::c");
  // Replacing an empty search text leaves the text as it was.
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_TRUE(EqualsNoCase("LocalInfo", "LOCALINFO"));
  EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
  EXPECT_TRUE(StartsWithNoCase("WAMobile=1", "wamobile="));
  EXPECT_FALSE(StartsWithNoCase("WA", "wamobile="));
}

}  // namespace text_test
}  // namespace qz
