// Documents of every text printer but the sale printer on paper (the sale printer has its own
// table): purchases, transfer-ins and challans; credit and debit notes and replace-ins; money
// receipts, vouchers and journals; replace-outs, sale orders, order forms and stock documents.
// In every page mode (pagewithoutheader 0 to 6) and with every kind of block that makes a
// page's lines (rules, line spaces, names over several lines, actual-rate lines, the fixed
// company header with empty address parts, headers that print more or fewer lines than their
// size, a totals row in a print mode outside 1-6, documents without lines, copies and batches,
// a configured returns block with a tall footer), every page is exactly the layout's length,
// every document and copy begins on line 1 of a page, and the file ends with its last line
// ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account_fixture.h"
#include "movement_fixture.h"
#include "note_fixture.h"
#include "purchase_fixture.h"
#include "support/fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace printers_paper_test {

constexpr int64_t kPage = 24;

// What a case prints besides the page mode.
struct Shape {
  std::string name;
  Columns layout = {};
  std::optional<Columns> second = std::nullopt;
  // Run after the documents are in; "DETAIL" stands for the kind's line table.
  std::vector<std::string> sql = {};
  int lines = 25;  // lines of each document
  int documents = 1;
  int16_t copies = 1;
  int64_t nameLine = 0;  // the line of the page the company's name stands on
  int64_t pageLength = kPage;
  bool returns = false;  // return lines and a configured returns block with a 10-line footer
  std::string shows = "";  // a text the case must print: the block it is about
};

// A printer kind under test: prints the shape's documents in a page mode and returns the file.
struct Printer {
  std::string name;
  std::function<std::string(const Shape&, const Columns& layout)> print;
  std::string footerLast;  // the footer's last line: every document and copy prints it
  std::vector<Shape> shapes;
  bool footerInModeZeroOnly = false;  // the account printer's footer
  bool laterPagesFeedFirst = false;   // the order printer's later pages
};

std::string Detail(std::string sql, const std::string& table) {
  return Replace(sql, "DETAIL", table);
}

// The numbers of the shape's documents: prefix1, prefix2, ...
std::string Numbers(const Shape& s, const std::string& prefix) {
  std::string numbers;
  for (int d = 1; d <= s.documents; ++d) numbers += (d > 1 ? "," : "") + prefix + std::to_string(d);
  return numbers;
}

// The lines of each product document: n lines of 10 x 10.00 of the first four products in turn.
template <class Line>
std::vector<Line> ProductLines(int n) {
  std::vector<Line> lines;
  for (int i = 0; i < n; ++i) lines.push_back({i % 4 + 1, "PCM2611", 10, 0, 10.00, 20.00, 0});
  return lines;
}

// A configured returns block with a footer of ten lines.
std::string TenLineFooter() {
  std::string f;
  for (int i = 1; i <= 10; ++i) f += "X,1,X,1~Returns note " + std::to_string(i) + ",4,NL,20~~\r\n";
  return f;
}

// Shapes every product printer takes. `names` and `rates` say what the printer prints of names
// over several lines and of actual rates ("": the printer has no such lines).
std::vector<Shape> ProductShapes(const std::string& namesSql, const std::string& actualRateSql,
                                 const std::string& names, const std::string& rates) {
  std::vector<Shape> shapes = {
      {.name = "plain"},
      {.name = "a rule after every product", .layout = {{"vline", Yes()}, {"vlinesize", Value(1)}}},
      {.name = "a rule after every third product",
       .layout = {{"vline", Yes()}, {"vlinesize", Value(3)}}},
      {.name = "names over two and three lines",
       .second = Columns{{"ProductMultiLine", Yes()}},
       .sql = {"update parameter set productprintname=-1", namesSql},
       .shows = names},
      {.name = "actual-rate lines of their own",
       .layout = {{"actualratescheme", Value(1)}, {"actualratecol", Value(10)}},
       .sql = {actualRateSql},
       .shows = rates},
      {.name = "actual rates on the product's line",
       .layout = {{"actualratescheme", Value(2)}, {"actualratecol", Value(88)}},
       .sql = {actualRateSql},
       .shows = rates},
      {.name = "fixed header with empty address parts",
       .layout = {{"customhead", No()}},
       .sql = {"update company set address2=NULL, nature=NULL, dlno=NULL, cstno='CST-1'"},
       .nameLine = 1},
      {.name = "a header template longer than its size", .layout = {{"headersize", Value(3)}}},
      {.name = "a header template shorter than its size", .layout = {{"headersize", Value(7)}}},
      {.name = "a totals row in a print mode outside 1-6", .layout = {{"printmidstyle", Value(9)}}},
      {.name = "a totals row in print mode 0", .layout = {{"printmidstyle", Value(0)}}},
      {.name = "a body print mode of Null", .layout = {{"printmidstyle", Value::null()}}},
      {.name = "a net total without its column",
       .layout = {{"nettotal", Yes()}, {"netsaleamountcol", Value::null()}}},
      {.name = "a document without lines", .lines = 0},
      {.name = "two copies", .lines = 7, .copies = 2},
      {.name = "three documents", .lines = 5, .documents = 3},
      {.name = "line spaces of 1", .layout = {{"prodlinespace", Value(1)}}},
      {.name = "line spaces of 2", .layout = {{"prodlinespace", Value(2)}}},
      {.name = "line spaces of 3", .layout = {{"prodlinespace", Value(3)}}},
  };
  // Every length from 1 to 14 lines: the last product fills its page exactly in each mode.
  for (int n = 1; n <= 14; ++n)
    shapes.push_back({.name = std::to_string(n) + " lines", .lines = n});
  return shapes;
}

Printer PurchasePrinter(const PurchaseTables& k) {
  const std::string detail = k.detail;
  std::vector<Shape> shapes =
      ProductShapes("update product set ProductPrintName='FIRST' || char(13,10) || 'SECOND' "
                    "where pno1 in (1,3)",
                    Detail("update DETAIL set actualrate=9.50 where AutoInc % 2 = 0", detail),
                    "SECOND", "Actual Rate =9.50");
  if (k.header == "purchase")
    shapes.push_back({.name = "a configured returns block with a 10-line footer on 66 lines",
                      .lines = 40,
                      .pageLength = 66,
                      .returns = true,
                      .shows = "Returns note 10"});
  return {k.header,
          [k](const Shape& s, const Columns& layout) {
            PurchaseDocuments db;
            db.Layout("L", k, layout, s.second);
            for (int d = 1; d <= s.documents; ++d)
              db.Document(k, "P-" + std::to_string(d), 301, "2027-01-10", "B/" + std::to_string(d),
                          ProductLines<PurchaseLine>(s.lines));
            if (s.returns) {
              db.ReturnsLayout("L_return", TenLineFooter());
              for (int i = 1; i <= 3; ++i)
                db.Insert("PurReturnDetail",
                          {{"creditno", Value("P-1")}, {"pno1", Value(i)},
                           {"batchno", Value("PCM2611")}, {"productPos", Value(i)},
                           {"status", Value("F")}, {"quantity", Value(5.0)},
                           {"quantityfree", Value(0.0)}, {"rate1", Value(10.0)},
                           {"rate2", Value(0.0)}, {"discountper", Value(0.0)},
                           {"amount", Value(50.0)}, {"mrp", Value(20.0)}, {"scheme", Value("")},
                           {"taxtype", Value("GST 12%")}});
            }
            for (const std::string& sql : s.sql) db.Sql(Detail(sql, k.detail));
            return db.Print(Numbers(s, "P-"), "L", s.copies, k).output;
          },
          "Bill amount", shapes};
}

Printer NotePrinter(const NoteTables& k) {
  return {k.header,
          [k](const Shape& s, const Columns& layout) {
            NoteDocuments db;
            db.Layout("L", k, layout, s.second);
            for (int d = 1; d <= s.documents; ++d)
              db.Document(k, k.numeric ? std::to_string(d) : "N-" + std::to_string(d), 101,
                          "2027-01-10", ProductLines<NoteLine>(s.lines));
            for (const std::string& sql : s.sql) db.Sql(Detail(sql, k.detail));
            return db.Print(Numbers(s, k.numeric ? "" : "N-"), "L", s.copies, k).output;
          },
          "Note amount",
          ProductShapes("update DETAIL set ProductPrintName='FIRST' || char(13,10) || 'SECOND' "
                        "where AutoInc % 3 = 1",
                        "update DETAIL set OrgRate=9.50 where AutoInc % 2 = 0", "SECOND", "")};
}

// `actualRateSql`: the line table of an order form has no original rate.
Printer MovementPrinter(const MoveTables& k,
                        const std::string& actualRateSql = "update DETAIL set orgrate=9.50") {
  const bool order = k.printer == &app::PrintOrderDocumentText;
  return {k.header,
          [k](const Shape& s, const Columns& layout) {
            MovementDocuments db;
            db.Layout("L", k, layout, s.second);
            for (int d = 1; d <= s.documents; ++d)
              db.Document(k, d, ProductLines<MoveLine>(s.lines));
            for (const std::string& sql : s.sql) db.Sql(Detail(sql, k.detail));
            return db.Print(Numbers(s, ""), "L", s.copies, k).output;
          },
          "Thank you",
          ProductShapes("update product set ProductPrintName='FIRST' || char(13,10) || 'SECOND' "
                        "where pno1 in (1,3)",
                        actualRateSql, order ? "" : "SECOND", ""),
          false,
          order};
}

Printer AccountPrinter(const AccountTables& k) {
  std::vector<Shape> shapes = {
      {.name = "plain"},
      {.name = "a rule after every line", .layout = {{"vline", Yes()}, {"vlinesize", Value(1)}}},
      {.name = "a blank item count", .layout = {{"noofitemprint", Value("")}}},
      {.name = "a blank item count, three documents",
       .layout = {{"noofitemprint", Value("")}},
       .lines = 3,
       .documents = 3},
      {.name = "fixed header with empty address parts",
       .layout = {{"customhead", No()}},
       .sql = {"update company set address2=NULL, nature=NULL, dlno=NULL, cstno='CST-1'"},
       .nameLine = 1},
      {.name = "a header template longer than its size", .layout = {{"headersize", Value(2)}}},
      {.name = "a header template shorter than its size", .layout = {{"headersize", Value(6)}}},
      {.name = "a print mode outside 1-6", .layout = {{"printmidstyle", Value(9)}}},
      {.name = "a document without lines", .lines = 0},
      {.name = "two copies", .lines = 4, .copies = 2},
      {.name = "three documents", .lines = 3, .documents = 3},
  };
  for (int n = 1; n <= 16; ++n)
    shapes.push_back({.name = std::to_string(n) + " lines", .lines = n});
  return {k.header,
          [k](const Shape& s, const Columns& layout) {
            AccountDocuments db;
            db.Layout("L", k, layout);
            for (int d = 1; d <= s.documents; ++d) {
              std::vector<AccountLine> lines;
              for (int i = 0; i < s.lines; ++i)
                lines.push_back(i % 2 == 0 ? AccountLine{"Dr", 601, 1000.00 + i}
                                           : AccountLine{"Cr", 501, 1000.00 + i});
              db.Document(k, "M-" + std::to_string(d), "2027-01-10", lines);
            }
            for (const std::string& sql : s.sql) db.Sql(sql);
            return db.Print(Numbers(s, "M-"), "L", s.copies, k).output;
          },
          "Authorised signatory", shapes, true};
}

std::vector<Printer> Printers() {
  return {PurchasePrinter(kPurchaseTables),  PurchasePrinter(kTransferInTables),
          PurchasePrinter(kChallanTables),   NotePrinter(kCreditTables),
          NotePrinter(kDebitTables),         NotePrinter(kReplaceInTables),
          AccountPrinter(kMoneyTables),      AccountPrinter(kVoucherTables),
          AccountPrinter(kJournalTables),    MovementPrinter(kReplaceOutTables),
          MovementPrinter(kSaleOrderTables), MovementPrinter(kOrderFormTables, "select 1"),
          MovementPrinter(kHoldTables),      MovementPrinter(kReleaseTables)};
}

class PrintersPaper : public ::testing::TestWithParam<size_t> {};

TEST_P(PrintersPaper, EveryModeEveryShapeWholePages) {
  const Printer printer = Printers()[GetParam()];
  for (int mode = 0; mode <= 6; ++mode) {
    for (const Shape& shape : printer.shapes) {
      SCOPED_TRACE(printer.name + ", pagewithoutheader " + std::to_string(mode) + ", " +
                   shape.name);
      Columns layout = {{"pagelength", Value(shape.pageLength)},
                        {"pagewithoutheader", Value(mode)},
                        {"pagetotal", Value(2)}};
      layout.insert(layout.end(), shape.layout.begin(), shape.layout.end());
      const std::string out = printer.print(shape, layout);
      // The company's name opens the first page on the line the header puts it, and every
      // page the header opens (later pages of mode 1 open with the frame, later order pages with
      // two line feeds); every document and copy opens a page. A page that closes with the
      // continuation line has it two lines above its end.
      std::vector<test::PageMark> marks = {{"SHREE GANESH PHARMA", shape.nameLine, 1}};
      if ((mode != 1 && !printer.laterPagesFeedFirst) || shape.documents > 1 || shape.copies > 1)
        marks.push_back({"SHREE GANESH PHARMA", shape.nameLine, 0, true});
      if (mode >= 1) marks.push_back({"Cont.. on Pg:", shape.pageLength - 2, 0, true});
      EXPECT_TRUE(test::WholePages(out, {.pageLength = shape.pageLength, .marks = marks}))
          << test::Visible(out);
      if (!shape.shows.empty()) {
        EXPECT_NE(out.find(shape.shows), std::string::npos);
      }
      // Every document and copy ends its footer (in mode 0 every page prints it).
      const int64_t footers = Count(out, printer.footerLast);
      if (printer.footerInModeZeroOnly && mode != 0) {
        EXPECT_EQ(footers, 0);
        continue;
      }
      EXPECT_GE(footers, shape.documents * shape.copies) << test::Visible(out);
      EXPECT_EQ(footers % (shape.documents * shape.copies), 0) << test::Visible(out);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Printers, PrintersPaper, ::testing::Range<size_t>(0, 14),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return Printers()[info.param].name;
                         });

}  // namespace printers_paper_test
}  // namespace qz::text::testing
