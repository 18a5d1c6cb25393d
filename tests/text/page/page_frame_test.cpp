// Grid filler, page-break frame and tear-off feeds.
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "support/field_print.h"
#include "text/page/grid_filler.h"
#include "text/page/page_break.h"
#include "text/page/tear_off.h"

namespace qz::text::testing {
namespace page_frame_test {

using namespace std::string_literals;

// Each case gets its own context over the shared company database, so rows and output from earlier
// cases never reach the next one.
class PageFrame : public PageFixture {
 protected:
  // Inserts one row into `table` and returns a new context with its company, parameter and layout
  // rows opened. Each call gives layout rows a fresh record name: F1, F2 and so on. Parameter rows
  // replace all earlier ones, so the new row is the only one there.
  std::unique_ptr<TextContext> With(const std::string& table, const Columns& columns) {
    std::string name = "F" + std::to_string(++rows_);
    Columns all = columns;
    if (table == "distributionparameter") all.insert(all.begin(), {"recordname", Value(name)});
    if (table == "parameter") Db().execute("delete from parameter");
    Insert(table, all);
    // The row is inserted before the context opens its rows, so that opening reads it.
    auto c = std::make_unique<TextContext>(ctx.company);
    c->openCompanyAndParameter();
    c->openLayoutRows(name);
    return c;
  }
  int rows_ = 0;
};

// The grid's columns and the cells of the last product line.
const std::vector<int16_t> kColumns = {1, 5, 20, 30};
// Column 20 of the grid has no cell in the last product line, and the expected bars skip it.
const std::vector<int16_t> kCellPositions = {1, 5, 30};
const std::vector<std::string> kCellTexts = {"1.", "Paracetamol 500", "12.50"};

TEST_F(PageFrame, GridFillerCases) {
  struct Case {
    const char* name;
    Columns layout;
    int64_t count;
    int64_t cells;
    int64_t result;
    std::string bytes;
  };
  // `off` follows each barred line, and `mode` opens a line when printmidstyle is 3.
  const std::string off = "\x1B!\x00\x1B-0"s;
  const std::string mode = "\x1B!\x00"s;
  // A count at or below zero writes nothing and returns 0. Without bars, each line is one blank,
  // or two blanks for a side-by-side copy.
  const Case cases[] = {
      {"no bars", {{"hline", No()}, {"page2", No()}}, 3, 3, 3, " \r\n \r\n \r\n"},
      {"no bars, side-by-side copy", {{"hline", No()}, {"page2", Yes()}}, 1, 3, 1, "  \r\n"},
      {"bars without style 3", {{"hline", Yes()}, {"hlinestyle", Value(0)},
                                {"printmidstyle", Value(3)}},
       2, 3, 2, mode + off + "\r\n" + mode + off},
      {"bars at the cells' columns only",
       {{"hline", Yes()}, {"hlinestyle", Value(3)}, {"printmidstyle", Value(3)}}, 1, 3, 1,
       mode + "\r\n|   |                        |     |" + off},
      {"no cells: the closing bar goes to column 1",
       {{"hline", Yes()}, {"hlinestyle", Value(3)}, {"printmidstyle", Value(3)}}, 2, 0, 2,
       mode + "\r\n|" + off + "\r\n" + mode + "\r\n|" + off},
      {"no print mode: the first bar starts the line",
       {{"hline", Yes()}, {"hlinestyle", Value(3)}, {"printmidstyle", Value(0)}}, 2, 3, 2,
       "|   |                        |     |" + off + "\r\n|   |                        |     |" +
           off},
      {"side-by-side copy shifted by page2pos",
       {{"hline", Yes()}, {"hlinestyle", Value(3)}, {"page2", Yes()}, {"page2pos", Value(45)},
        {"printmidstyle", Value(0)}},
       1, 3, 1,
       "|   |                        |     |" + off + "   |   |                        |     |" + off},
      {"count 0", {{"hline", No()}}, 0, 3, 0, ""},
      {"negative count", {{"hline", Yes()}}, -2, 3, 0, ""},
  };
  for (const Case& c : cases) {
    auto cx = With("distributionparameter", c.layout);
    EXPECT_EQ(FillGridLines(*cx, c.count, kColumns, kCellPositions, kCellTexts, 4, c.cells),
              c.result)
        << c.name;
    EXPECT_EQ(test::Visible(cx->out.contents()), test::Visible(c.bytes)) << c.name;
  }
}

// Both the returned count and the exact bytes are fixed here. Any change to the frame's layout
// must also update the golden file.
TEST_F(PageFrame, PageBreakWithCarriedTotalsGolden) {
  auto c = With("distributionparameter",
                {{"pagebreakline", Value(0)}, {"pagewithoutheader", Value(6)},
                 {"pagetotal", Value(2)}, {"netsaleamountcol", Value(70)},
                 {"PageC_FText", Value("   ")}, {"PageB_FText", Value("Brought forward:")},
                 {"partynameprint", Value(" ")}, {"invoicenoprint", Value("Bill No. ")}});
  EXPECT_EQ(PrintPageBreak(*c, Value("A-1024"), Value(2), Value("05/04/2024"), 1234.5,
                           "  Ramesh Medical Stores, Main Road"),
            6);
  EXPECT_TRUE(test::MatchesGolden("text_page/page_break_carried_totals.golden",
                                  c->out.contents()));
}

TEST_F(PageFrame, PageBreakWithoutTotalsGolden) {
  auto c = With("distributionparameter", {{"pagebreakline", Value(45)},
                                          {"pagewithoutheader", Value(2)},
                                          {"invoicedateprint", Value("Dt:")}});
  // A line is already open before the break, as it is after a product line.
  c->out.text("last product line");
  EXPECT_EQ(PrintPageBreak(*c, Value("A-1024"), Value(3), Value::date(45387), 999, ""), 4);
  EXPECT_TRUE(test::MatchesGolden("text_page/page_break_plain.golden", c->out.contents()));
}

// pagetotal picks where the caption and the total go. With 0 they sit at fixed columns 40 and 60,
// whatever the layout sets. With 1 the total is at amountratecol 15 and the caption at column 1.
// With 3 the total is at shortagecol 100 and the caption 20 columns before it, at 80.
TEST_F(PageFrame, PageBreakTotalColumns) {
  struct Case {
    Value pagetotal;
    int64_t captionColumn;
    int64_t totalColumn;
  };
  const Case cases[] = {{Value(0), 40, 60}, {Value(1), 1, 15}, {Value(3), 80, 100}};
  for (const Case& c : cases) {
    auto cx = With("distributionparameter",
                   {{"pagewithoutheader", Value(6)}, {"pagetotal", c.pagetotal},
                    {"amountratecol", Value(15)}, {"shortagecol", Value(100)}});
    PrintPageBreak(*cx, Value("1"), Value(1), Value("d"), 5, "");
    // Only the first line is searched, up to its CR. Columns count from 1, so a text at column 40
    // is found at index 39.
    std::string first = cx->out.contents().substr(0, cx->out.contents().find('\r'));
    EXPECT_EQ(first.find("Total c/f :"), static_cast<size_t>(c.captionColumn - 1));
    // The total 5, as PageTotalText sets it in nine columns.
    EXPECT_EQ(first.find("     5.00"), static_cast<size_t>(c.totalColumn - 1));
  }
}

// A pagebreakline of 1e12 does not fit in 16 bits, so it is treated as unset. Nothing is padded
// out to that column, which the size bound checks.
TEST_F(PageFrame, PageBreakColumnBeyondSixteenBitsCountsAsUnset) {
  auto c = With("distributionparameter",
                {{"pagebreakline", Value(1e12)}, {"pagewithoutheader", Value(2)}});
  EXPECT_EQ(PrintPageBreak(*c, Value("1"), Value(1), Value("d"), 0, ""), 4);
  const std::string& out = c->out.contents();
  // Two lines, each of two blanks and CRLF and 4 bytes long, come first, so the heading line
  // starts at byte 8.
  EXPECT_EQ(out.substr(0, 8), "  \r\n  \r\n");
  EXPECT_EQ(out.find("Cont.."), 8u + 49u);  // column 50 of the heading line
  EXPECT_LT(out.size(), 200u);
}

// The page total in its nine columns; one wider is carried whole for the line to place.
TEST_F(PageFrame, PageTotalText) {
  struct Case {
    double total;
    FieldText field;
  };
  // Totals are set right in nine columns with two decimals. A total that needs ten, such as
  // 1234567.89 or -999999.50, becomes nine #s with the whole text carried.
  const Case cases[] = {{1234.5, FieldText("  1234.50")},
                        {0, FieldText("     0.00")},
                        {-12.345, FieldText("   -12.35")},
                        {999999.99, FieldText("999999.99")},
                        {1234567.89, FieldText("#########", "1234567.89")},
                        {-999999.5, FieldText("#########", "-999999.50")}};
  for (const Case& c : cases) EXPECT_EQ(PageTotalText(c.total), c.field) << c.total;
}

// ReverseTearOffSpace writes codes at the start, and PrintTearOffSpace writes line feeds at the
// end, as many as notearspace. With tear-off off, a null setting or a negative count, neither is
// written.
TEST_F(PageFrame, TearOffFeeds) {
  struct Case {
    Columns parameter;
    std::string start;
    std::string end;
  };
  // Up to 23, the start codes grow with notearspace, and 0 still writes one code. At 30 no codes
  // are written, though the 30 feeds still are.
  const Case cases[] = {
      {{{"tearoff", No()}, {"notearspace", Value(12)}}, "", ""},
      {{{"tearoff", Yes()}, {"notearspace", Value(0)}}, "\x1Bj\x00"s, ""},
      {{{"tearoff", Yes()}, {"notearspace", Value(3)}}, "\x1Bj\x6C"s, "\n\n\n"},
      {{{"tearoff", Yes()}, {"notearspace", Value(8)}}, "\x1Bj\xD8\x1Bj\x48"s,
       std::string(8, '\n')},
      {{{"tearoff", Yes()}, {"notearspace", Value(18)}},
       "\x1Bj\xD8\x1Bj\xD8\x1Bj\xD8\x1Bj\x00"s, std::string(18, '\n')},
      {{{"tearoff", Yes()}, {"notearspace", Value(23)}},
       "\x1Bj\xD8\x1Bj\xD8\x1Bj\xD8\x1Bj\xB4"s, std::string(23, '\n')},
      {{{"tearoff", Yes()}, {"notearspace", Value(30)}}, "", std::string(30, '\n')},
      {{{"tearoff", Yes()}, {"notearspace", Value(-2)}}, "", ""},
      {{{"tearoff", Yes()}, {"notearspace", Value::null()}}, "", ""},
      {{{"tearoff", Value::null()}, {"notearspace", Value(5)}}, "", ""},
  };
  for (const Case& c : cases) {
    auto cx = With("parameter", c.parameter);
    ReverseTearOffSpace(*cx);
    std::string start = cx->out.contents();
    // The "|" marks where the start codes end, and the feeds are read from the byte after it.
    cx->out.text("|");
    PrintTearOffSpace(*cx);
    std::string all = cx->out.contents();
    EXPECT_EQ(test::Visible(start), test::Visible(c.start));
    EXPECT_EQ(test::Visible(all.substr(start.size() + 1)), test::Visible(c.end));
  }
}

}  // namespace page_frame_test
}  // namespace qz::text::testing
