// Texts that hold several lines (lists kept in one field, lines ended by CR, LF or CR LF) print
// line by line everywhere: on the page, in the height of a growing object and in every export.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "db/recordset.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace line_breaks_test {

// A details band with a wrapping list, a list that does not wrap (both may grow), and a text
// below them that must move down as they grow.
constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="acc">
    <field name="names"/>
    <field name="amounts"/>
  </table>
  <section kind="details" height="400">
    <field name="Names" left="0" top="0" width="3000" height="250" wrap="1" grow="1">{acc.names}</field>
    <field name="Amounts" left="3000" top="0" width="1500" height="250" align="right" grow="1">{acc.amounts}</field>
    <text name="Below" left="0" top="300" width="3000" height="250">After</text>
  </section>
</report>)";

ReportPtr ListReport(const std::string& names, const std::string& amounts) {
  auto r = Report::fromXml(kLayout, "lists.rpt");
  r->table(1).bind(db::Recordset({"names", "amounts"}, {{Value(names), Value(amounts)}}));
  return r;
}

const PlacedItem& ItemWithText(const Document& doc, const std::string& start) {
  for (const auto& it : doc.page(0).items)
    if (it.kind == PlacedItem::Kind::Text && it.text.rfind(start, 0) == 0) return it;
  throw std::runtime_error("no item starting with " + start);
}

TEST(LineBreaks, CarriageReturnLineFeedAndBothEachEndALine) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\rb", "a\nb"},       {"a\r\nb", "a\nb"},   {"a\nb", "a\nb"},     {"a\r\rb", "a\n\nb"},
      {"a\n\rb", "a\n\nb"},   {"ab\r", "ab\n"},     {"\r\n", "\n"},       {"ab", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnifyLineBreaks(c.in), c.out) << c.in;
  EXPECT_EQ(LineCount("a\nb\n"), 3);
  EXPECT_EQ(LineCount(""), 1);
}

TEST(LineBreaks, ListsGrowTheirObjectsAndPushWhatIsBelow) {
  test::TempHome home;
  auto single = ListReport("CGST Payable", "150.24")->render();
  const long oneLine = ItemWithText(*single, "After").y - ItemWithText(*single, "CGST").y;
  for (const char* sep : {"\r", "\r\n", "\n"}) {
    std::string names = std::string("CGST Payable") + sep + "SGST Payable" + sep + "Cess Payable";
    std::string amounts = std::string("150.24") + sep + "150.24" + sep + "12.00";
    auto doc = ListReport(names, amounts)->render();
    const PlacedItem& list = ItemWithText(*doc, "CGST");
    const PlacedItem& sums = ItemWithText(*doc, "150.24");
    const PlacedItem& below = ItemWithText(*doc, "After");
    EXPECT_EQ(list.text, "CGST Payable\nSGST Payable\nCess Payable");
    EXPECT_EQ(sums.text, "150.24\n150.24\n12.00");
    // Three lines of 10 points (about 230 twips each) need more than twice the room of one.
    EXPECT_GT(list.h, 2 * 230) << "wrapping list, separator " << int(sep[0]);
    EXPECT_GT(sums.h, 2 * 230) << "list that does not wrap, separator " << int(sep[0]);
    EXPECT_GE(below.y, list.y + std::max(list.h, sums.h)) << "separator " << int(sep[0]);
    EXPECT_GT(below.y - list.y, oneLine);
  }
}

// Rows of the page image between y0 and y1 (twips) and x0 to x1 that hold ink.
int InkedRows(const QImage& img, long x0, long x1, long y0, long y1, double dpi) {
  auto px = [&](long t) { return static_cast<int>(t * dpi / 1440.0); };
  int n = 0;
  for (int y = px(y0); y < px(y1) && y < img.height(); ++y)
    for (int x = px(x0); x < px(x1) && x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++n;
        break;
      }
  return n;
}

TEST(LineBreaks, APageShowsEveryLineOfAnObjectThatDoesNotWrap) {
  test::TempHome home;
  const double dpi = 144;
  auto oneLine = ListReport("x", "150.24")->render();
  auto lines = ListReport("x", "150.24\r150.24")->render();
  const PlacedItem& sums = ItemWithText(*lines, "150.24");
  long firstLineEnd = sums.y + sums.h / 2;
  // Below the first line, within the object, only the second line puts ink.
  EXPECT_EQ(InkedRows(oneLine->pageImage(0, dpi), sums.x, sums.x + sums.w, firstLineEnd, sums.y + sums.h, dpi), 0);
  EXPECT_GT(InkedRows(lines->pageImage(0, dpi), sums.x, sums.x + sums.w, firstLineEnd, sums.y + sums.h, dpi), 5);
}

TEST(LineBreaks, ExportsKeepTheLinesApart) {
  test::TempHome home;
  auto r = ListReport("CGST Payable\rSGST Payable", "2504.00\r\n2504.00");
  auto doc = r->render();

  std::string grid = TextGrid(*doc, ExportOptions{});
  EXPECT_EQ(grid.find('\r' + std::string("SGST")), std::string::npos);
  size_t a = grid.find("CGST Payable"), b = grid.find("SGST Payable");
  ASSERT_NE(a, std::string::npos) << grid;
  ASSERT_NE(b, std::string::npos) << grid;
  // The second line is on the next line of the grid, in the same column.
  size_t lineA = grid.rfind('\n', a) + 1, lineB = grid.rfind('\n', b) + 1;
  EXPECT_EQ(grid.find("\r\n", a) + 2, lineB) << grid;
  EXPECT_EQ(a - lineA, b - lineB) << grid;
  EXPECT_TRUE(InOrder(grid, {"2504.00", "\r\n", "2504.00"})) << grid;

  r->exportTo(ExportFormat::Word, home.file("lists.doc"));
  std::string rtf = test::ReadFile(home.file("lists.doc"));
  EXPECT_NE(rtf.find("CGST Payable\\line SGST Payable"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("2504.00\\line 2504.00"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find('\r'), std::string::npos);

  if (!Have("unzip")) QZ_SKIP_UNLESS_CI("unzip (Debian unzip) is needed to read the workbook");
  std::string xls = home.file("lists.xls");
  r->exportTo(ExportFormat::Excel, xls);
  std::string strings = Shell("unzip -p '" + xls + "' xl/sharedStrings.xml");
  std::string styles = Shell("unzip -p '" + xls + "' xl/styles.xml");
  std::string sheet = Shell("unzip -p '" + xls + "' xl/worksheets/sheet1.xml");
  EXPECT_NE(strings.find("CGST Payable\nSGST Payable"), std::string::npos) << strings;
  EXPECT_NE(strings.find("2504.00\n2504.00"), std::string::npos) << strings;
  EXPECT_NE(styles.find("wrapText=\"1\""), std::string::npos) << styles;
  EXPECT_NE(sheet.find("customHeight=\"1\""), std::string::npos) << sheet;  // the row holds two lines
}

}  // namespace line_breaks_test
}  // namespace qz::report
