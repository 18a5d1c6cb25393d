// The account document printer piece by piece: the column table, the line filter, the
// advance-tax rows, the settled bills of a receipt, amounts that do not fit, the page regimes,
// and what a hostile job or an incomplete row gets.
#include <gtest/gtest.h>

#include <string>

#include "account_fixture.h"
#include "text/documents/account_columns.h"
#include "text/page/text_row.h"

namespace qz::text::testing {
namespace account_printer_test {

using namespace std::string_literals;

// ---- Column table -----------------------------------------------------------------------------

struct ColumnCase {
  std::string name;
  Columns layout;
  ColumnTable expected;
};

TEST(AccountColumns, FlagsPositionsCaptionsAndOrder) {
  const Columns none = {{"sno", No()}, {"product", No()}, {"amountrate", No()},
                        {"netsaleamount", No()}};
  const ColumnCase cases[] = {
      {"no flag set", none, {}},
      {"credit before debit by position",
       DocumentsDb::Merged(none, {{"amountrate", Yes()}, {"amountratecol", Value(60)},
                                  {"netsaleamount", Yes()}, {"netsaleamountcol", Value(45)},
                                  {"amountrateprint", Value("Debit")},
                                  {"netsaleamountprint", Value("Credit")}}),
       {{45, "   Credit"}, {60, "    Debit"}}},
      {"equal positions keep the order serial, account, debit, credit",
       {{"sno", Yes()}, {"snocol", Value(10)}, {"snoprint", Value("No")},
        {"product", Yes()}, {"productcol", Value(10)}, {"productprint", Value("Account")},
        {"amountrate", Yes()}, {"amountratecol", Value(10)}, {"amountrateprint", Value("Dr")},
        {"netsaleamount", Yes()}, {"netsaleamountcol", Value(5)},
        {"netsaleamountprint", Value("Cr")}},
       {{5, "       Cr"}, {10, "No"}, {10, "Account"}, {10, "       Dr"}}},
      {"amount captions: a word with blanks around it, 7, 8 and 12 characters",
       DocumentsDb::Merged(none, {{"amountrate", Yes()}, {"amountratecol", Value(20)},
                                  {"amountrateprint", Value("  Debit  ")},
                                  {"netsaleamount", Yes()}, {"netsaleamountcol", Value(30)},
                                  {"netsaleamountprint", Value("Amounts")}}),
       {{20, "    Debit"}, {30, "  Amounts"}}},
      {"long amount captions stand unchanged",
       DocumentsDb::Merged(none, {{"amountrate", Yes()}, {"amountratecol", Value(20)},
                                  {"amountrateprint", Value("Debit Rs")},
                                  {"netsaleamount", Yes()}, {"netsaleamountcol", Value(30)},
                                  {"netsaleamountprint", Value("Credit Rupee")}}),
       {{20, "Debit Rs"}, {30, "Credit Rupee"}}},
      {"text captions are bare; blank and Null captions are one blank",
       DocumentsDb::Merged(none, {{"sno", Yes()}, {"snocol", Value(2)},
                                  {"snoprint", Value("  Entry  ")}, {"product", Yes()},
                                  {"productcol", Value(8)}, {"productprint", Value("   ")},
                                  {"amountrate", Yes()}, {"amountratecol", Value(40)},
                                  {"amountrateprint", Value::null()}}),
       {{2, "Entry"}, {8, " "}, {40, " "}}},
      {"a flag of 1 is not True; a Null position prints nowhere",
       DocumentsDb::Merged(none, {{"sno", Value(1)}, {"snocol", Value(2)}, {"product", Yes()},
                                  {"productcol", Value::null()}, {"productprint", Value("A")}}),
       {{0, "A"}}},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    AccountDocuments db;
    db.Insert("distributionparameter",
              DocumentsDb::Merged({{"recordname", Value("COLS")}}, c.layout));
    TextRow layout{RowText::Layout};
    ASSERT_TRUE(layout.open(db.Db(), "select * from distributionparameter", {}, "layout"));
    EXPECT_EQ(CollectAccountColumns(layout), c.expected);
  }
  // Without a layout row no column is set.
  EXPECT_TRUE(CollectAccountColumns(TextRow()).empty());
}

// ---- Lines, amounts, parties --------------------------------------------------------------------

TEST(AccountPrinter, LineFilterOfTheLayout) {
  struct Case {
    Value filter;
    bool debit, credit;
  };
  for (const Case& c : {Case{Value(1), true, false}, Case{Value(2), false, true},
                        Case{Value(3), true, true}, Case{Value::null(), true, true}}) {
    SCOPED_TRACE(c.filter.debugString());
    AccountDocuments db;
    db.Layout("ACC", kMoneyTables, {{"extralines", c.filter}});
    db.Document(kMoneyTables, "R-1", "2027-01-12", {{"Dr", 501, 5000.00}, {"Cr", 101, 5000.00}});
    const std::string out = db.Print("R-1", "ACC", 1, kMoneyTables).output;
    EXPECT_EQ(out.find("Cash") != std::string::npos, c.debit);
    EXPECT_EQ(out.find("Aarogya") != std::string::npos, c.credit);
  }
}

// Bars and the second copy of a line: with `hline` every cell stands behind a "|" at its column
// and a "|" closes the line one column after its last cell; with `page2` the line is printed
// again `page2pos` (70) columns further right, with its own bars. The print mode takes columns 1
// to 3; the serial's bar at 5 ("1." at 6 and 7), the account's at 9 (30 wide: 10 to 39), the
// debit's at 40 (41 to 49), the credit's at 52 (53 to 61), the closing bar at 62; the copy's bars
// at 75, 79, 110 and 122 and its closing bar at 132.
TEST(AccountPrinter, BarsAndTheSecondCopyOfALine) {
  AccountDocuments db;
  db.Layout("ACC", kMoneyTables, {{"hline", Yes()}, {"page2", Yes()}, {"page2pos", Value(70)},
                                  {"pagelength", Value(0)}, {"productheader", No()}});
  db.Document(kMoneyTables, "R-1", "2027-01-12", {{"Dr", 501, 5000.00}});
  const std::string out = db.Print("R-1", "ACC", 1, kMoneyTables).output;
  const std::string cells = "|1. |Cash" + std::string(26, ' ') + "|  5000.00  |     0.00";
  const std::string line = " " + cells + "|" + std::string(12, ' ') + cells + "|";
  EXPECT_NE(out.find("\x1B!\x00"s + line + "\x1B!\x00\x1B-0"), std::string::npos)
      << test::Visible(out);
}

TEST(AccountPrinter, AmountsThatDoNotFitAndIncompleteLines) {
  AccountDocuments db;
  db.Layout("ACC", kVoucherTables);
  db.Document(kVoucherTables, "V-9", "2027-01-10",
              {{"Dr", 601, 1000000.00}, {"Cr", 999, 1000000.00}});
  db.Sql("update Voucherdetail set cramount = NULL where acctype = 'Dr'");
  const std::string out = db.Print("V-9", "ACC", 1, kVoucherTables).output;
  // Ten lakh (1000000.00) does not fit the 9 columns of an amount (debit 40 to 48, credit 52 to
  // 60): it ends where its field ends and takes the blank on its left, the name's padding
  // before it (columns 39, and 51); a Null amount is the field's blanks; an account without a
  // party row has a blank name.
  EXPECT_NE(out.find(" 1.  Office Rent" + std::string(19, ' ') + "1000000.00" +
                     std::string(12, ' ') + "\x1B!"),
            std::string::npos)
      << test::Visible(out);
  EXPECT_NE(out.find(" 2.  " + std::string(30, ' ') + " " + "     0.00  1000000.00"),
            std::string::npos)
      << test::Visible(out);
}

// A name that fills its field: cut to 29 characters and padded to 30 (9 to 38), it leaves a
// debit of twelve lakh (40 to 48) the blank at 39 to take and the one at 38 to keep. In a field
// of 31 (30 characters and one blank, 9 to 39) no blank is left to spare: the debit is "#".
TEST(AccountPrinter, TwelveLakhBesideAFullName) {
  AccountDocuments db;
  db.Sql("update party set pname = 'Pimpri Chinchwad Municipal Corporation' where pcode = 601");
  db.Document(kVoucherTables, "V-12", "2027-01-10", {{"Dr", 601, 1200000.00}});
  struct Case {
    int nameSize;
    std::string line;
  };
  const Case cases[] = {
      {30, " 1.  Pimpri Chinchwad Municipal Co 1200000.00        0.00"},
      {31, " 1.  Pimpri Chinchwad Municipal Cor #########        0.00"},
  };
  for (const Case& c : cases) {
    const std::string record = "ACC" + std::to_string(c.nameSize);
    db.Layout(record, kVoucherTables,
              {{"pagelength", Value(0)}, {"productheader", No()},
               {"productprintsize", Value(c.nameSize)}});
    const std::string out = db.Print("V-12", record, 1, kVoucherTables).output;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.nameSize << test::Visible(out);
  }
}

TEST(AccountPrinter, DocumentsPrintInDateOrderOnceEachForEveryCopy) {
  AccountDocuments db;
  db.Layout("ACC", kJournalTables, {{"pagelength", Value(0)}});
  db.Document(kJournalTables, "J-2", "2027-01-12", {{"Dr", 102, 20.00}, {"Cr", 101, 20.00}});
  db.Document(kJournalTables, "J-1", "2027-01-11", {{"Dr", 102, 10.00}, {"Cr", 101, 10.00}});
  const std::string out = db.Print("J-2,J-1,J-2", "ACC", 2, kJournalTables).output;
  EXPECT_EQ(Count(out, "J-1 "), 2);
  EXPECT_EQ(Count(out, "J-2 "), 2);
  const size_t first = out.find("J-1 "), second = out.find("J-2 ");
  EXPECT_LT(first, second);
  EXPECT_LT(second, out.find("J-1 ", first + 1));
  // Without a page length nothing pads the page.
  EXPECT_EQ(out.find(" \r\n"), std::string::npos);
  // No copy prints no document.
  EXPECT_EQ(db.Print("J-2,J-1", "ACC", 0, kJournalTables).output, "");
}

// ---- Advance tax -------------------------------------------------------------------------------

TEST(AccountPrinter, AdvanceTaxRowsOnlyForAdvancePayments) {
  struct Case {
    const AccountTables* tables;
    Value advance;  // isAdvancePayment (not for journals and manual journals)
    bool written;
  };
  const Case cases[] = {{&kMoneyTables, Value(1), true},   {&kMoneyTables, Value(0), false},
                        {&kVoucherTables, Value(1), true}, {&kVoucherTables, Value(0), false},
                        {&kJournalTables, Value::null(), false},
                        {&kManualJournalTables, Value::null(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tables->header + " " + c.advance.debugString());
    AccountDocuments db;
    db.Layout("ACC", *c.tables);
    Columns header;
    if (!c.advance.isNull()) header.push_back({"isAdvancePayment", c.advance});
    db.Document(*c.tables, "A-1", "2027-01-12", {{"Dr", 501, 118.00}, {"Cr", 101, 118.00}},
                header);
    // A row left by an earlier job: the advance-tax step empties the table and refills it.
    db.Sql("insert into temp4 (invno, string1) values ('OLD', 'left over')");
    db.Print("A-1", "ACC", 1, *c.tables);
    db::Recordset rs = db.Db().query("select * from temp4 where invno = 'OLD'");
    EXPECT_EQ(rs.eof(), c.written);
  }
}

// ---- Settled bills ------------------------------------------------------------------------------

TEST(AccountPrinter, SettledBillsOfEachReceiptOnly) {
  AccountDocuments db;
  db.Layout("ACC", kMoneyTables, {{"pagelength", Value(0)}});
  db.SaleBill("S-11", 101, "2026-12-02", 3000.00, 3540.00);
  db.SaleBill("S-12", 101, "2026-12-05", 100.00, 112.00);
  // R-1 settles S-11 through a credit line; R-2, of a later date, has rows too but its credit
  // line settles nothing: it lists no bill, whatever R-1 settled before it in the run.
  db.Document(kMoneyTables, "R-1", "2027-01-12", {{"Dr", 501, 3000.00}, {"Cr", 101, 3000.00, 3000.00}});
  db.Document(kMoneyTables, "R-2", "2027-01-13", {{"Dr", 501, 112.00}, {"Cr", 101, 112.00}});
  db.Settles("R-1", 15, "Distribution  ", "S-11", 3000.00);
  db.Settles("R-1", 15, "distribution", "S-12", 1.00);
  db.Settles("R-1", 4, "Distribution", "S-12", 2.00);
  db.Settles("R-2", 15, "Distribution", "S-12", 112.00);
  const std::string out = db.Print("R-1,R-2", "ACC", 1, kMoneyTables).output;
  EXPECT_EQ(Count(out, "[#]Inv. No.:"), 1) << test::Visible(out);
  EXPECT_NE(out.find("[#]Inv. No.: S-11  Dt.:02/12/26 Total:3540.00 Adj.Amt :3000.00"),
            std::string::npos);
}

TEST(AccountPrinter, CompanyPrefixAndSuffixLeaveNoBlanks) {
  AccountDocuments db;
  db.Sql("update company set prefix = 'SG/', suffix = '/26'");
  db.Layout("ACC", kMoneyTables);
  db.SaleBill("S-11", 101, "2026-12-02", 3000.00, 3540.00);
  db.Document(kMoneyTables, "R-1", "2027-01-12", {{"Dr", 501, 3000.00}, {"Cr", 101, 3000.00, 3000.00}});
  db.Settles("R-1", 15, "Distribution", "S-11", 3000.00);
  const std::string out = db.Print("R-1", "ACC", 1, kMoneyTables).output;
  EXPECT_NE(out.find("[#]Inv. No.:S-11 Dt.:02/12/26"), std::string::npos) << test::Visible(out);
}

TEST(AccountPrinter, VouchersAndJournalsListNoSettledPurchases) {
  AccountDocuments db;
  db.Layout("ACC", kVoucherTables);
  db.Document(kVoucherTables, "V-1", "2027-01-10", {{"Dr", 601, 500.00}, {"Cr", 502, 500.00, 500.00}});
  db.Insert("purchase", {{"sno", Value("P-1")}, {"gross", Value(500.00)}});
  db.Settles("V-1", 4, "Purchase", "P-1", 500.00);
  db.Settles("V-1", 1, "Purchase", "P-1", 500.00);
  const std::string out = db.Print("V-1", "ACC", 1, kVoucherTables).output;
  EXPECT_EQ(out.find("P-1"), std::string::npos);
}

// ---- Page regimes ------------------------------------------------------------------------------

TEST(AccountPrinter, LaterPagesStartWithTheBandWhenTheLayoutSaysSo) {
  AccountDocuments db;
  // Page of 24, footer of 4: page 1 holds 4 + 3 + 12 lines (19) and its continuation line (20);
  // the band (23) and 2 lines (25) follow; the totals line (26); no footer; the count runs on
  // and the padding brings it to 48.
  db.Layout("ACC", kMoneyTables, {{"pagewithoutheader", Value(1)}});
  std::vector<AccountLine> lines;
  for (int i = 0; i < 14; ++i) lines.push_back({i % 2 ? "Cr" : "Dr", i % 2 ? 101 : 501, 10.00});
  db.Document(kMoneyTables, "R-5", "2027-01-12", lines);
  const std::string out = db.Print("R-5", "ACC", 1, kMoneyTables).output;
  EXPECT_EQ(Count(out, "Cont.. on Next Page"), 1);
  EXPECT_EQ(Count(out, "SHREE GANESH PHARMA"), 1);
  EXPECT_EQ(Count(out, " No. Account"), 2);
  EXPECT_EQ(Count(out, "Authorised signatory"), 0);
  EXPECT_EQ(Count(out, " 1.  Cash"), 2);
  EXPECT_EQ(PaperLines(out), 48);
}

// A footer whose mid-space filler measures the rest of the page from the lines already on it:
// page of 24, footer of 2; 4 + 3 + 2 lines and the totals line (10); the filler gives
// 24 - (10 + 2) = 12 blank lines, the footer's last line ends the page at 24, nothing is padded,
// and the next copy starts a page of its own.
TEST(AccountPrinter, FooterFillerMeasuresTheLinesOnThePage) {
  AccountDocuments db;
  db.Layout("ACC", kMoneyTables,
            {{"footerline",
              Value("ADJUSTMIDSPACE,1,NL,1~~\r\nX,1,X,1~Authorised signatory,40,NL,20~~\r\n")},
             {"footersize", Value(2)}});
  db.Document(kMoneyTables, "R-6", "2027-01-12", {{"Dr", 501, 10.00}, {"Cr", 101, 10.00}});
  const std::string out = db.Print("R-6", "ACC", 2, kMoneyTables).output;
  EXPECT_EQ(PaperLines(out), 48) << test::Visible(out);
  const size_t second = out.find("SHREE GANESH PHARMA", out.find("SHREE GANESH PHARMA") + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(LinesBefore(out, second), 24) << test::Visible(out);
  EXPECT_EQ(LinesBefore(out, out.find("Authorised signatory")), 23) << test::Visible(out);
}

// ---- Hostile jobs ------------------------------------------------------------------------------

TEST(AccountPrinter, HostileNumbersAndTablesPrintNoDocument) {
  AccountDocuments db;
  db.Layout("ACC", kMoneyTables);
  db.Document(kMoneyTables, "R-1", "2027-01-12", {{"Dr", 501, 10.00}, {"Cr", 101, 10.00}});
  AccountDocuments::Result quote = db.Print("R-1' or '1'='1", "ACC", 1, kMoneyTables);
  EXPECT_EQ(quote.output, "");
  EXPECT_NE(quote.trace.find("no money document for"), std::string::npos) << quote.trace;
  AccountDocuments::Result table =
      db.PrintWith("R-1", "ACC", 1, "money where 1=1 --", "moneydetail");
  EXPECT_EQ(table.output, "");
  EXPECT_NE(table.trace.find("is not a header table of this printer"), std::string::npos);
  // Nothing was changed.
  db::Recordset rs = db.Db().query("select count(*) as n from moneydetail");
  EXPECT_EQ(rs.field("n").numberOr(0), 2);
}

}  // namespace account_printer_test
}  // namespace qz::text::testing
