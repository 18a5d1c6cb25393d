// Whole account documents printed as text, byte for byte (control bytes made visible in the
// golden files). The figures in them follow from the rows below.
//
// Layout ACC: page of 24 lines, footer of 4; header template 4 lines, band 3; serial at 5,
// account at 9 (30 wide), debit at 40 and credit at 52 (each 9 wide, right-set, "0.00" on the
// other side of a line); totals cell "E. & O.E." at 5 with condensed print on (SI) before it and
// off (DC2) after the settled bills.
//
// Receipt R-1 of 12/01/2027: Cash Dr 5000.00; Aarogya Medical Stores Cr 5000.00, of which
//   5000.00 settles bills: sale bill S-11 of 02/12/2026 (party amount 3540.00) by 3000.00 and
//   opening bill OB-7 of 31/03/2026 (2500.00) by 2000.00 (3000 + 2000 = 5000); a row settling a
//   credit note prints nothing. The company keeps no prefix or suffix: a blank stands before and
//   after the sale bill's number. Page: header 4 + band 3 + 2 lines + the totals line 1 + 2
//   settled bills = 12, footer 16, padding 8 lines to 24.
// Voucher V-1 of 10/01/2027: Office Rent Dr 12000.00, HDFC Bank Cr 12000.00; vouchers list no
//   settled bills. 4 + 3 + 2 + 1 = 10, footer 14, padding 10.
// Journal J-1 of 11/01/2027: Shree Krishna Chemists Dr 1500.00, Aarogya Medical Stores Cr
//   1500.00. Same page as the voucher.
// Receipt R-2 of 13/01/2027 with 14 lines (Cash Dr 7 x 100.00, Aarogya Cr 7 x 100.00): a page
//   holds the header and band (7) and lines up to 7 + 12 = 19, when 19 + footer 4 + 1 reaches
//   24: the continuation line (20) and the footer (24) close page 1; page 2 numbers its lines
//   from 1 again: 7 + 2 lines = 9, totals line 10, footer 14, padding 10.
// Receipt R-3 of 13/01/2027 with 12 lines: the last line ends at 19 and fills the page: no
//   continuation line; the totals line (20) and the footer (24) end the page.
#include <gtest/gtest.h>

#include <string>

#include "account_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace account_documents_golden_test {

std::vector<AccountLine> Hundreds(int count) {
  std::vector<AccountLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back({i % 2 == 0 ? "Dr" : "Cr", i % 2 == 0 ? 501 : 101, 100.00});
  return lines;
}

struct GoldenCase {
  std::string golden;
  const AccountTables* tables;
  std::string number;
  const char* date;
  std::vector<AccountLine> lines;
  Columns layout = {};
};

TEST(AccountDocumentGolden, EachKindAndCase) {
  const GoldenCase cases[] = {
      {"moneyreceipt_bills_settled.golden", &kMoneyTables, "R-1", "2027-01-12",
       {{"Dr", 501, 5000.00}, {"Cr", 101, 5000.00, 5000.00}}},
      {"voucher_one_page.golden", &kVoucherTables, "V-1", "2027-01-10",
       {{"Dr", 601, 12000.00}, {"Cr", 502, 12000.00}}},
      {"journal_one_page.golden", &kJournalTables, "J-1", "2027-01-11",
       {{"Dr", 102, 1500.00}, {"Cr", 101, 1500.00}}},
      {"moneyreceipt_two_pages.golden", &kMoneyTables, "R-2", "2027-01-13", Hundreds(14)},
      {"moneyreceipt_last_line_fills_page.golden", &kMoneyTables, "R-3", "2027-01-13",
       Hundreds(12)},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.golden);
    AccountDocuments db;
    db.Layout("ACC", *c.tables, c.layout);
    db.Document(*c.tables, c.number, c.date, c.lines, {{"narration", Value("Received by cheque")}});
    db.SaleBill("S-11", 101, "2026-12-02", 3000.00, 3540.00);
    db.OpeningBill("OB-7", 101, "2026-03-31", 2500.00);
    db.Settles("R-1", 15, "Distribution", "S-11", 3000.00);
    db.Settles("R-1", 15, "CreditNote", "CN-4", 250.00);
    db.Settles("R-1", 15, "Opening", "OB-7", 2000.00);
    AccountDocuments::Result r = db.Print(c.number, "ACC", 1, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintAccountDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace account_documents_golden_test
}  // namespace qz::text::testing
