// Amounts of text documents as whole jobs through the executable ("DOSP_PREVIEW"): the net total
// of the totals row is the sum of the lines' printed net amounts to the paisa, and an amount of
// twelve lakh in a voucher, a money receipt or a journal prints whole in its field of 9.
//
// Every figure is worked by hand from the rows below (GST 12 %: 6 % CGST and 6 % SGST of the
// goods, each rounded to the paisa; GST 5 %: 2.5 % and 2.5 %).
#include <gtest/gtest.h>

#include <string>

#include "account_fixture.h"
#include "movement_fixture.h"
#include "purchase_fixture.h"

namespace qz::text::testing {
namespace amount_text_jobs_test {

// The printed line holding `text` (without its line end); "" when none does.
std::string LineWith(const std::string& out, const std::string& text) {
  const size_t at = out.find(text);
  if (at == std::string::npos) return "";
  const size_t start = out.rfind("\r\n", at);
  const size_t from = start == std::string::npos ? 0 : start + 2;
  return out.substr(from, out.find("\r\n", at) - from);
}

// The totals-row layout: the lines' net amount cell at 84 (right-set in 9) and the net total
// under it (right-set in 10).
const Columns kNetTotalRow = {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(84)},
                              {"nettotal", Yes()}, {"prodlinesize", Value(95)}};

struct MovementCase {
  const char* what;
  const MoveTables* tables;
  const char* kind;
  std::vector<MoveLine> lines;
  const char* total;    // the lines' net amounts added
  const char* rounded;  // what the totals row printed when it rounded to whole rupees
};

// Replace-out 7:
//   1000 Paracetamol at 35.00 = 35000.00, GST 12 % 2100.00 + 2100.00: net 39200.00
//   1000 Amoxicillin at 32.63 = 32630.00, GST 5 % 815.75 + 815.75:     net 34261.50
//   39200.00 + 34261.50 = 73461.50 (its bill amount, GROSS, is the same)
// Sale order 7: the same two lines and
//   7 Cough Syrup at 5226.97 = 36588.79, GST 12 % 2195.33 + 2195.33:  net 40979.45
//   39200.00 + 34261.50 + 40979.45 = 114440.95
// Shortage 7 (amounts, no tax):
//   100 Paracetamol at 35.00 = 3500.00; 50 Amoxicillin at 98.50 = 4925.00;
//   2 Cough Syrup at 1877.33 = 3754.66; 3500.00 + 4925.00 + 3754.66 = 12179.66
TEST(AmountTextJobs, NetTotalIsTheLinesSumToThePaisa) {
  const MoveLine paracetamol{1, "PCM2611", 1000, 0, 35.00, 35.00, 0};
  const MoveLine amoxicillin{2, "AMX2603", 1000, 0, 32.63, 98.50, 0, "GST 5%"};
  const MovementCase cases[] = {
      {"replace-out", &kReplaceOutTables, "REPLACEOUT", {paracetamol, amoxicillin}, "73461.50",
       "73462.00"},
      {"sale order", &kSaleOrderTables, "SALEORDER",
       {paracetamol, amoxicillin, {3, "CSY2605", 7, 0, 5226.97, 6000.00, 0}}, "114440.95",
       "114441.00"},
      {"shortage", &kShortageTables, "SHORTAGE",
       {{1, "PCM2611", 100, 0, 35.00, 35.00, 0},
        {2, "AMX2603", 50, 0, 98.50, 98.50, 0},
        {3, "CSY2605", 2, 0, 1877.33, 2000.00, 0}},
       "12179.66", "12180.00"},
  };
  for (const MovementCase& c : cases) {
    SCOPED_TRACE(c.what);
    MovementDocuments db;
    db.Layout("TOTALS", *c.tables, kNetTotalRow);
    db.Document(*c.tables, 7, c.lines);
    const DocumentsDb::JobResult r = db.RunTextJob({"DOSP_PREVIEW", c.kind, "7", "TOTALS", "1",
                                                    c.tables->header, c.tables->detail,
                                                    "\\totals.txt"});
    ASSERT_EQ(r.status, 0) << r.trace;
    const std::string row = LineWith(r.output, "Items: " + std::to_string(c.lines.size()));
    // The net total right-set in 10 at 84 to 93 (bytes 83 to 92).
    ASSERT_GE(row.size(), 93u) << test::Visible(r.output);
    EXPECT_EQ(row.substr(83, 10), std::string(10 - std::string(c.total).size(), ' ') + c.total)
        << test::Visible(row);
    EXPECT_EQ(r.output.find(c.rounded), std::string::npos) << test::Visible(r.output);
    // The document's own amount in its footer says the same.
    EXPECT_NE(LineWith(r.output, "Amount").find(c.total), std::string::npos)
        << test::Visible(r.output);
  }
}

// Purchase P-7 of Cipla Ltd:
//   1000 Paracetamol at 250.00 = 250000.00, GST 12 % 15000.00 + 15000.00: net 280000.00
//   1000 Amoxicillin at  96.09 =  96090.00, GST 5 % 2402.25 + 2402.25:    net 100894.50
//   280000.00 + 100894.50 = 380894.50 (printed 380894.00 when rounded, half to even)
TEST(AmountTextJobs, PurchaseNetTotalIsTheLinesSumToThePaisa) {
  PurchaseDocuments db;
  db.Layout("TOTALS", kPurchaseTables, {});
  db.Document(kPurchaseTables, "P-7", 301, "2027-01-12", "CB-88",
              {{1, "PCM2611", 1000, 0, 250.00, 300.00, 0},
               {2, "AMX2603", 1000, 0, 96.09, 98.50, 0, "GST 5%"}});
  const DocumentsDb::JobResult r = db.RunTextJob(
      {"DOSP_PREVIEW", "PURCHASE", "P-7", "TOTALS", "1", "purchase", "purchasedetail",
       "\\purchase.txt"});
  ASSERT_EQ(r.status, 0) << r.trace;
  const std::string row = LineWith(r.output, "Items: 2");
  EXPECT_NE(row.find(" 380894.50"), std::string::npos) << test::Visible(r.output);
  EXPECT_EQ(r.output.find("380894.00"), std::string::npos) << test::Visible(r.output);
}

// Twelve lakh paid and received: a debit of 1200000.00 (Office Rent) and a credit of the same
// (HDFC Bank), in the default account layout (serial at 5, account at 9 in 30, debit at 40 and
// credit at 52, each right-set in 9). Ten characters in 9: each amount ends where its field ends
// and takes the blank on its left, keeping the one before it (the account's padding at 38, the
// blanks between the amounts at 49 to 51).
TEST(AmountTextJobs, TwelveLakhInAVoucherAReceiptAndAJournal) {
  struct Case {
    const AccountTables* tables;
    const char* kind;
  };
  for (const Case& c : {Case{&kVoucherTables, "VOUCHER"}, Case{&kMoneyTables, "MONEYRECEIPT"},
                        Case{&kJournalTables, "JOURNAL"}}) {
    SCOPED_TRACE(c.kind);
    AccountDocuments db;
    db.Layout("ACC", *c.tables);
    db.Document(*c.tables, "A-12", "2027-01-10", {{"Dr", 601, 1200000.00}, {"Cr", 502, 1200000.00}});
    const DocumentsDb::JobResult r = db.RunTextJob({"DOSP_PREVIEW", c.kind, "A-12", "ACC", "1",
                                                    c.tables->header, c.tables->detail,
                                                    "\\account.txt"});
    ASSERT_EQ(r.status, 0) << r.trace;
    EXPECT_NE(r.output.find(" 1.  Office Rent" + std::string(19, ' ') + "1200000.00" +
                            std::string(8, ' ') + "0.00"),
              std::string::npos)
        << test::Visible(r.output);
    EXPECT_NE(r.output.find(" 2.  HDFC Bank" + std::string(27, ' ') + "0.00  1200000.00"),
              std::string::npos)
        << test::Visible(r.output);
    EXPECT_EQ(r.output.find('#'), std::string::npos) << test::Visible(r.output);
  }
}

}  // namespace amount_text_jobs_test
}  // namespace qz::text::testing
