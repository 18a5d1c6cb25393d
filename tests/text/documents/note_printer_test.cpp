// The note document printer beyond its cells: the rate of the tax pre-pass, the discount and
// document totals, product names over several lines, the return reason carried from line to
// line, the kinds and their numbers, the order of documents and copies, the page regimes and the
// page frame, the size rows, the outstanding bills, and hostile jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "note_fixture.h"
#include "support/fixture.h"
#include "text/documents/note_printer.h"

namespace qz::text::testing {
namespace note_printer_test {

using namespace std::string_literals;

TEST(NotePrinter, PrepassRateByStatus) {
  struct Case {
    std::string status, scheme;
    double rate1, rate2, original, expected;
  };
  const Case cases[] = {
      {"F", "10+2", 12, 0, 0, 10},    // 24 x 12 x 10 / 12 = 240 for 24 units
      {"B", "", 12, 0, 0, 12},
      {"E", "10+2", 12, 0, 5, 12},    // a line of an original rate keeps its rate
      {"F", "10", 12, 0, 0, 12},      // a scheme without "+"
      {"F", "0+0", 12, 0, 0, 12},     // no units
      {"P", "", 100, 105, 0, 5},      // a price difference
      {"X", "10+2", 12, 0, 0, 12},    // any other line at its own rate
  };
  NoteDocuments db;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + " " + c.scheme);
    db::Recordset rs = db.Db().query(
        "select ? as status, ? as scheme, ? as rate1, ? as rate2, ? as OrgRate",
        {Value(c.status), Value(c.scheme), Value(c.rate1), Value(c.rate2), Value(c.original)});
    EXPECT_DOUBLE_EQ(NotePrepassRate(rs), c.expected);
  }
}

// A bare layout: no heading, no band, the footer printing the discount totals.
const Columns kTotalsLayout = {
    {"companyhead", No()}, {"productheader", No()}, {"pagelength", Value(0)},
    {"footerline", Value("SCHEMEDISCOUNTTOTAL,1,NL,12~TRADEDISCOUNTTOTAL,20,NL,12~~\r\n")},
    {"footersize", Value(1)},
};

TEST(NotePrinter, DiscountTotalsOfEveryLine) {
  // Multidiscount: "10+5" on 200.00 gives 20.00 and 9.00, on 100.00 10.00 and 4.50; a line
  // without the text adds its discount amount (3.00) to the first total: 33.00 and 13.50.
  NoteDocuments db;
  db.Sql("update parameter set Multidiscount = -1");
  db.Layout("NOTE", kCreditTables, kTotalsLayout);
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{1, "PCM2611", 10, 0, 20.00, 35.00, 0, "F", "GST 12%", {{"batchtoprint", Value("10+5")}}},
               {1, "PCM2611", 10, 0, 10.00, 35.00, 0, "F", "GST 12%", {{"batchtoprint", Value("10+5")}}},
               {2, "AMX2603", 1, 0, 30.00, 98.50, 10}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  EXPECT_NE(out.find("33.00       "), std::string::npos) << test::Visible(out);
  EXPECT_NE(out.find("13.50       "), std::string::npos) << test::Visible(out);
  // Without Multidiscount both stay 0.
  db.Sql("update parameter set Multidiscount = 0");
  const std::string plain = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(plain, "0.00        "), 2) << test::Visible(plain);
}

TEST(NotePrinter, TotalsRow) {
  // Lines 25 + 5 free (50 a case: .6 case) and 10 (.2 case) at 10.00: net 250.00 + 30.00 and
  // 100.00 + 12.00; net total 392.00. The free total joins the quantity total: 35 + 5 = 40.
  // Cases .8.
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables,
            {{"companyhead", No()}, {"productheader", No()}, {"pagelength", Value(0)},
             {"footerline", Value("")}, {"netsaleamount", No()},
             {"totalcases", Yes()}, {"cases", Yes()}, {"casescol", Value(100)},
             {"noofitemprint", Value("Items:")}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{1, "PCM2611", 25, 5, 10.00, 35.00, 0}, {1, "PCM2611", 10, 0, 10.00, 35.00, 0}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  const std::string totals = out.substr(out.find("Items:") - 6);
  // Items at 7, quantity at 46 (right in 10), the net total at 92 (right in 10; shown although
  // the lines' net amounts are not), the cases at 100 (right in 5).
  EXPECT_EQ(totals.substr(0, 14), "\x1B!\x00   Items: 2"s);
  EXPECT_NE(totals.find(std::string(8, ' ') + "40"), std::string::npos) << test::Visible(totals);
  EXPECT_NE(totals.find("    392.00"), std::string::npos) << test::Visible(totals);
  EXPECT_NE(totals.find("   .8"), std::string::npos) << test::Visible(totals);
}

// The net total is the sum of the lines' net amounts (amount + tax - discount) to the paisa,
// never rounded to whole rupees.
TEST(NotePrinter, NetTotalIsTheLinesSumToThePaisa) {
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables,
            {{"companyhead", No()}, {"productheader", No()}, {"pagelength", Value(0)},
             {"footerline", Value("")}});
  // 3 x 78.17 = 234.51, GST 6 % + 6 % of it 14.07 + 14.07: net 262.65; 1 x 10.00 with 0.60 +
  // 0.60: net 11.20; and 5 x 20.00 = 100.00 less 2.5 % (2.50), tax 5.85 + 5.85: net 109.20.
  // 262.65 + 11.20 + 109.20 = 383.05.
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{1, "PCM2611", 3, 0, 78.17, 90.00, 0},
               {1, "PCM2611", 1, 0, 10.00, 35.00, 0},
               {1, "PCM2611", 5, 0, 20.00, 35.00, 2.5}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  EXPECT_NE(out.find("    383.05\x1B!"), std::string::npos) << test::Visible(out);
}

TEST(NotePrinter, ProductNameOverSeveralLines) {
  NoteDocuments db;
  db.Sql("update parameter set productprintname = -1");
  db.Layout("NOTE", kCreditTables,
            {{"companyhead", No()}, {"productheader", No()}, {"pagelength", Value(0)},
             {"footerline", Value("")}, {"vline", Yes()}, {"vlinesize", Value(1)},
             {"prodlinesize", Value(20)}},
            Columns{{"ProductMultiLine", Yes()}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{1, "PCM2611", 10, 0, 22.50, 35.00, 0, "F", "GST 12%",
                {{"ProductPrintName", Value("PARACETAMOL\r\n500 MG\r\nSTRIP OF 10")}}},
               {2, "AMX2603", 5, 0, 70.00, 98.50, 0}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  // Three printed lines, the first with every cell; the rule and the next serial once. A name
  // printed this way carries no mark, also a name of one line.
  EXPECT_NE(out.find("1. PARACETAMOL             PCM2611"), std::string::npos) << test::Visible(out);
  EXPECT_NE(out.find("\x1B!\x00   500 MG                \r\n"s), std::string::npos);
  EXPECT_NE(out.find("\x1B!\x00   STRIP OF 10           \x1B"s), std::string::npos);
  EXPECT_EQ(Count(out, std::string(20, '-')), 2);
  EXPECT_NE(out.find("2. Amoxicillin 250mg Cap   AMX2603"), std::string::npos);
}

TEST(NotePrinter, ReturnReasonCarriesToLinesOfOtherStatus) {
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagelength", Value(0)}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{1, "PCM2611", 1, 0, 1.00, 35.00, 0, "B"}, {2, "AMX2603", 1, 0, 1.00, 98.50, 0, "X"},
               {3, "CSY2605", 1, 0, 1.00, 115.00, 0, "f"}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(out, "Breakage"), 3) << test::Visible(out);
}

TEST(NotePrinter, KindsNumbersOrderAndCopies) {
  NoteDocuments db;
  db.Layout("NOTE", kReplaceInTables, {{"pagelength", Value(0)}});
  db.Document(kReplaceInTables, "12", 101, "2027-01-14", {{1, "PCM2611", 10, 0, 22.50, 35.00, 0}});
  db.Document(kReplaceInTables, "7", 101, "2027-01-14", {{2, "AMX2603", 5, 0, 70.00, 98.50, 0}});
  // Whole numbers only; in creditdate, creditno order; once each; every copy.
  NoteDocuments::Result r = db.Print("12, x,7,12", "NOTE", 2, kReplaceInTables);
  EXPECT_NE(r.trace.find("document number \" x\" is not a number"), std::string::npos) << r.trace;
  EXPECT_EQ(Count(r.output, "Amoxicillin"), 2);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 2);
  EXPECT_LT(r.output.find("Amoxicillin"), r.output.find("Paracetamol"));
  // A header table outside the notes prints nothing.
  NoteDocuments::Result other = db.PrintWith("12", "NOTE", 1, "debitnote", "debitdetail");
  EXPECT_EQ(other.output, "");
  EXPECT_NE(other.trace.find("is not a header table of this printer"), std::string::npos);
  // A quote in a number is a number that finds no note.
  NoteDocuments::Result quote = db.Print("CN-1' or '1'='1", "NOTE", 1, kCreditTables);
  EXPECT_EQ(quote.output, "");
}

TEST(NotePrinter, LinesOfAnotherVarietyKindAreNotRepeated) {
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagelength", Value(0)}, {"qtyfreelot", Value(6)}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12", {{1, "PCM2611", 10, 0, 22.50, 35.00, 0}});
  db.Sql("insert into InDetailVariety (invno,pno1,batchno,productPos,ENTTYPE,QFR,[1]) values "
         "('CN-1',1,'PCM2611',1,3101,'Q',10), ('CN-1',1,'PCM2611',1,3401,'Q',99)");
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(out, "Paracetamol"), 1);
  EXPECT_EQ(out.find("99"), std::string::npos);
}

TEST(NotePrinter, ReplaceInLinesFindTheirTaxSlots) {
  NoteDocuments db;
  db.Layout("NOTE", kReplaceInTables, {{"pagelength", Value(0)}},
            Columns{{"TAXABLE_AMT", Yes()}, {"TAXABLE_AMT_COL", Value(110)},
                    {"CGST_TAX", Yes()}, {"CGST_TAX_COL", Value(122)}});
  db.Document(kReplaceInTables, "12", 101, "2027-01-14", {{1, "PCM2611", 10, 0, 22.50, 35.00, 0}});
  const std::string out = db.Print("12", "NOTE", 1, kReplaceInTables).output;
  EXPECT_NE(out.find("    225.00     13.50"), std::string::npos) << test::Visible(out);
}

TEST(NotePrinter, SizeRowsPairWithTheirOwnProduct) {
  NoteDocuments db;
  db.Sql("insert into SizeMaster (size) values ('S'), ('M'); "
         "insert into Sizedata (recordof, rno, Pno1, Autono, s1, s2) values "
         "('CDT', 'CN-1', 1, 1, 4, 6)");
  db.Layout("NOTE", kCreditTables, {{"pagelength", Value(0)}, {"prodlinesize", Value(120)}},
            Columns{{"Dsize", Yes()}, {"DSizecol", Value(110)}, {"DSizeprintsize", Value(4)}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12",
              {{2, "AMX2603", 5, 0, 70.00, 98.50, 0}, {1, "PCM2611", 10, 0, 22.50, 35.00, 0}});
  const std::string out = db.Print("CN-1", "NOTE", 1, kCreditTables).output;
  const size_t first = out.find("Amoxicillin"), second = out.find("Paracetamol");
  const std::string line1 = out.substr(first, out.find("\r\n", first) - first);
  const std::string line2 = out.substr(second, out.find("\r\n", second) - second);
  EXPECT_EQ(line1.find("4   6"), std::string::npos) << test::Visible(line1);
  EXPECT_NE(line2.find("4   6"), std::string::npos) << test::Visible(line2);
}

// ---- Pages ------------------------------------------------------------------------------------

std::vector<NoteLine> TenByTen(int count) {
  std::vector<NoteLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back({1, "PCM2611", 10, 0, 10.00, 20.00, 0});
  return lines;
}

// Two notes in one job each total their own lines (10 x 10.00 with 6% + 6% GST: 112.00 a line;
// CN-1 one line, 112.00 and quantity 10; CN-2 two lines, 224.00 and quantity 20); no copy prints
// no note.
TEST(NotePrinter, EachNoteTotalsItsOwnLinesAndNoCopyPrintsNothing) {
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagelength", Value(0)}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12", TenByTen(1));
  db.Document(kCreditTables, "CN-2", 101, "2027-01-13", TenByTen(2));
  const std::string out = db.Print("CN-1,CN-2", "NOTE", 1, kCreditTables).output;
  auto totalsRow = [&](size_t from) {
    const size_t start = out.find("Items:", from);
    return start == std::string::npos ? std::string()
                                      : out.substr(start, out.find("\r\n", start) - start);
  };
  const std::string first = totalsRow(0), second = totalsRow(out.find("CN-2"));
  EXPECT_NE(first.find("Items: 1 "), std::string::npos) << test::Visible(first);
  EXPECT_NE(first.find(" 10 "), std::string::npos) << test::Visible(first);
  EXPECT_NE(first.find("    112.00"), std::string::npos) << test::Visible(first);
  EXPECT_NE(second.find("Items: 2 "), std::string::npos) << test::Visible(second);
  EXPECT_NE(second.find(" 20 "), std::string::npos) << test::Visible(second);
  EXPECT_NE(second.find("    224.00"), std::string::npos) << test::Visible(second);
  EXPECT_EQ(db.Print("CN-1,CN-2", "NOTE", 0, kCreditTables).output, "");
}

TEST(NotePrinter, EveryPageNamesItsOwnContinuation) {
  // Layout 0, page of 36: 22 lines a page. 50 lines: pages 1 and 2 full, 6 lines on page 3.
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables);
  db.Document(kCreditTables, "CN-50", 101, "2027-01-12", TenByTen(50));
  const std::string out = db.Print("CN-50", "NOTE", 1, kCreditTables).output;
  EXPECT_NE(out.find("Pg:  1  Cont.. on Pg:  2"), std::string::npos);
  EXPECT_NE(out.find("Pg:  2  Cont.. on Pg:  3"), std::string::npos);
  EXPECT_EQ(PaperLines(out), 3 * 36);
}

TEST(NotePrinter, PageFrameOnlyAfterAPageOfItsOwnDocument) {
  // Frame layout (1), page of 36, footer 5: CN-30 breaks once (one frame); CN-22's last line
  // ends at 8 + 22 = 30 = 36 - (5 + 1): its totals row and footer follow, with no frame. Each
  // note ends with its totals row.
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagewithoutheader", Value(1)}});
  db.Document(kCreditTables, "CN-30", 101, "2027-01-12", TenByTen(30));
  db.Document(kCreditTables, "CN-22", 101, "2027-01-13", TenByTen(22));
  const std::string out = db.Print("CN-30,CN-22", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:"), 1) << test::Visible(out);
  EXPECT_EQ(Count(out, "Items: 30"), 1);
  EXPECT_EQ(Count(out, "Items: 22"), 1);
  EXPECT_EQ(PaperLines(out), 3 * 36);
}

// The page frame with carried totals (pagewithoutheader 6, pagetotal 2: the net amounts) carries
// the net amounts of the lines so far: page 1 holds 26 lines of 112.00 (10 x 10.00 + 6% + 6%),
// 2912.00, right-set in 9 at the net amount's column (92), its label 20 columns before it.
TEST(NotePrinter, CarriedTotalsOfTheLinesSoFar) {
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagewithoutheader", Value(6)}, {"pagetotal", Value(2)}});
  db.Document(kCreditTables, "CN-30", 101, "2027-01-12", TenByTen(30));
  const std::string out = db.Print("CN-30", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(out, "Total c/f :"), 1) << test::Visible(out);
  EXPECT_EQ(Count(out, "Total b/f :"), 1);
  EXPECT_NE(out.find("Total c/f :" + std::string(9, ' ') + "  2912.00"), std::string::npos)
      << test::Visible(out);
  EXPECT_NE(out.find("Total b/f :" + std::string(9, ' ') + "  2912.00"), std::string::npos);
}

TEST(NotePrinter, FramedLayoutFooterThatDoesNotFitGoesToTheNextPage) {
  // Frame layout, page of 36, footer 5: 25 lines end at 33; the totals row (34) and the
  // continuation lines (36) fill the page, the footer does not fit: the frame (4) and the
  // footer (9) on page 2, 27 blank lines.
  NoteDocuments db;
  db.Layout("NOTE", kCreditTables, {{"pagewithoutheader", Value(1)}});
  db.Document(kCreditTables, "CN-25", 101, "2027-01-12", TenByTen(25));
  const std::string out = db.Print("CN-25", "NOTE", 1, kCreditTables).output;
  EXPECT_EQ(Count(out, "Cont.. From Pg No.:"), 1);
  EXPECT_EQ(LinesBefore(out, out.find("Items: 25")), 33);
  EXPECT_EQ(LinesBefore(out, out.find("Pg:  1  Cont.. on Pg:  2")), 34);
  EXPECT_EQ(PaperLines(out), 2 * 36);
  const size_t footer = out.find("Goods amount");
  EXPECT_GT(footer, out.find("Cont.. From Pg No.:"));
}

// Credit notes on the framed layouts (pagewithoutheader 1 and 2) print their totals row and the
// grid fill as in mode 0: three lines of 10 x 10.00 with GST 6% + 6% (6.00 + 6.00) are 112.00
// each, 336.00 together; 30 pieces. Header 5 + band 3 + lines 3 = 11 lines; the grid fill takes
// the page to the totals row on line 18 (from 0) and the footer's 5 lines to its foot (24).
TEST(NotePrinter, FramedLayoutsPrintTheTotalsRowAndTheGridFill) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("pagewithoutheader " + std::to_string(mode));
    NoteDocuments db;
    db.Layout("NOTE", kCreditTables, {{"pagewithoutheader", Value(mode)}, {"pagelength", Value(24)}});
    db.Document(kCreditTables, "CN-3", 101, "2027-01-12", TenByTen(3));
    const std::string out = db.Print("CN-3", "NOTE", 1, kCreditTables).output;
    const size_t totals = out.find("Items: 3");
    ASSERT_NE(totals, std::string::npos) << test::Visible(out);
    const std::string row = out.substr(totals, out.find("\r\n", totals) - totals);
    EXPECT_NE(row.find(" 30"), std::string::npos) << test::Visible(row);
    EXPECT_NE(row.find("336.00"), std::string::npos) << test::Visible(row);
    EXPECT_EQ(LinesBefore(out, totals), 18) << test::Visible(out);
    EXPECT_EQ(LinesBefore(out, out.find("Note amount")), 23) << test::Visible(out);
    EXPECT_EQ(PaperLines(out), 24) << test::Visible(out);
  }
}

TEST(NotePrinter, OutstandingBillsAndTheirFeedsCountWithThePage) {
  NoteDocuments db;
  db.Sql("insert into sale (invno,pcode,invdate,duedate,gross,paid,type) values "
         "('S-9',101,'2026-12-01','2026-12-31',5000,1000,'Distribution')");
  db.Layout("NOTE", kCreditTables, {{"printoutstanding", Yes()}, {"lastlinesapace", Value(2)}});
  db.Document(kCreditTables, "CN-1", 101, "2027-01-12", TenByTen(3));
  const std::string out = db.Print("CN-1", "NOTE", 2, kCreditTables).output;
  ASSERT_EQ(Count(out, "Sales Outstanding:"), 2);
  // Every paper feed of the two copies, the bare line feeds included: whole pages.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n') % 36, 0) << test::Visible(out);
}

}  // namespace note_printer_test
}  // namespace qz::text::testing
