/*
 * Checks how printmidstyle from a layout row becomes print-mode bytes. PrintMiddleStyle writes to
 * the context's output and ends an open line first. PrintMiddleStyleFor reads a given row instead
 * of the context's layout row. PrintMiddleStyleWrap returns text wrapped in the mode's codes and
 * writes nothing. Styles 1 to 6 write codes, while 0, 7 and null write nothing, and a context
 * without a layout row writes mode one.
 */
#include "text/page/print_mode.h"

#include <gtest/gtest.h>

#include "page_fixture.h"

namespace qz::text::testing {
namespace print_mode_test {

using namespace std::string_literals;

class PrintMode : public PageFixture {};

TEST_F(PrintMode, ModesOneToSixAndTheRest) {
  struct Case {
    Value style;
    std::string bytes;  // written after "xx" on an open line
    int64_t column;
  };
  // Modes 4 to 6 add three bytes to the codes of modes 1 to 3. The line end resets the column to
  // 1, so the column after is 7 rather than 4.
  const Case cases[] = {
      {Value(1), "xx\r\n\x1B!\x01"s, 4},
      {Value(2), "xx\r\n\x1B!\x04"s, 4},
      {Value(3), "xx\r\n\x1B!\x00"s, 4},
      {Value(4), "xx\r\n\x1B!\x01\x1B-1"s, 7},
      {Value(5), "xx\r\n\x1B!\x04\x1B-1"s, 7},
      {Value(6), "xx\r\n\x1B!\x00\x1B-1"s, 7},
      {Value(0), "xx"s, 3},  // nothing, and the open line stays open
      {Value(7), "xx"s, 3},
      {Value::null(), "xx"s, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A unique record name per case means each fresh context opens only that case's row.
    std::string name = "L" + std::to_string(++n);
    Insert("distributionparameter", {{"recordname", Value(name)}, {"printmidstyle", c.style}});
    TextContext fresh(ctx.company);
    fresh.openLayoutRows(name);
    fresh.out.text("xx");
    PrintMiddleStyle(fresh);
    EXPECT_EQ(test::Visible(fresh.out.contents()), test::Visible(c.bytes)) << name;
    EXPECT_EQ(fresh.out.column(), c.column) << name;
  }
}

TEST_F(PrintMode, AnUnreadableSettingWritesModeOne) {
  ctx.out.text("xx");
  // ctx has opened no layout rows here, unlike the fixture's Layout helper.
  PrintMiddleStyle(ctx);  // no layout row at all
  EXPECT_EQ(Out(), "xx\r\n\x1B!\x01"s);
}

// ctx's own layout row says style 1, but the output follows the given row's style 5.
TEST_F(PrintMode, TheRowGivenAndNotLayoutRow) {
  Layout({{"printmidstyle", Value(1)}});
  Insert("distributionparameter", {{"recordname", Value("INV_return")}, {"printmidstyle", Value(5)}});
  TextRow returns{RowText::Layout};
  returns.open(Db(), "select * from distributionparameter where recordname='INV_return'", {}, "t");
  PrintMiddleStyleFor(ctx, returns);
  EXPECT_EQ(Out(), "\x1B!\x04\x1B-1"s);
}

TEST_F(PrintMode, WrapOfTheProductName) {
  Layout({{"printmidstyle", Value(5)}});
  // The wrapped text ends with style 5's codes, as PrintMiddleStyle would write them.
  EXPECT_EQ(PrintMiddleStyleWrap(ctx, "ABC"), "\x1B!\x08" "ABC\x1B!\x04\x1B-1"s);
  EXPECT_EQ(Out(), "");  // writes nothing
  TextContext none(ctx.company);
  EXPECT_EQ(PrintMiddleStyleWrap(none, "ABC"), "ABC");  // unreadable: unwrapped
  Insert("distributionparameter", {{"recordname", Value("Z")}, {"printmidstyle", Value(0)}});
  none.openLayoutRows("Z");
  EXPECT_EQ(PrintMiddleStyleWrap(none, "ABC"), "ABC");
}

}  // namespace print_mode_test
}  // namespace qz::text::testing
