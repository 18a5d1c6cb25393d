/*
 * Tests the footer items SALEADJUSTMENTPRINT, TOUTADJUSTMENTPRINT and CREDITADJUSTMENTPRINT. Each
 * lists the documents that adjustvalue rows link to the open document, showing each linked
 * document's own date and total beside the adjusted amount. Helpers insert the adjustvalue links
 * and the credit, openingbalance and moneydetail rows those links point to. PrintItem prints a
 * one-item template and returns the output, which in every expected case ends with a lone space.
 * The adjustvalue type code picks the document each link belongs to: 1 and 11 for a sale, 31 for a
 * transfer out, and 3 for a credit note.
 */
#include "text/footer/bill_adjustments.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace bill_adjustments_test {

// Every adjustment line in the expected output starts with kSI.
const std::string kSI = "\x0F";

class BillAdjustments : public FooterFixture {
 protected:
  // Padded numbers show how lookups and printing treat blanks: " CN7 " prints as CN7.
  void Adjust(const std::string& from, int type, const std::string& tono,
              const std::string& totype, double amount) {
    Insert("adjustvalue", {{"fromno", Value(from)}, {"tono", Value(tono)}, {"type", Value(type)},
                           {"totype", Value(totype)}, {"amount", Value(amount)}});
  }
  void Credit(const std::string& number, const std::string& date, double gross) {
    Insert("credit",
           {{"creditno", Value(number)}, {"creditdate", Value(date)}, {"gross", Value(gross)}});
  }
  // A sale's Op.C/N line shows cramount as its total, while a credit note's bill line shows
  // dramount.
  void Opening(const std::string& number, const std::string& date, double dr, double cr) {
    Insert("openingbalance", {{"pcode", Value(11)}, {"no1", Value(number)}, {"Type",
           Value("Distribution")}, {"date", Value(date)}, {"dramount", Value(dr)},
           {"cramount", Value(cr)}});
  }
  // Only Cr rows print. Each printed row shows its own date and cramount, but the adjusted amount
  // is the link's amount.
  void Receipt(const std::string& number, const std::string& acctype, const std::string& date,
               double cr) {
    Insert("moneydetail", {{"mno", Value(number)}, {"acctype", Value(acctype)},
                           {"mdate", Value(date)}, {"cramount", Value(cr)}});
  }
  // The output is read back with Printed, so tests compare the whole item, including its trailing
  // space.
  std::string PrintItem(const std::string& keyword) {
    Print("~" + keyword + ",1,VBCR,1~~\r\n");
    return Printed();
  }
};

// There are 8 lines: three single-line entries, two two-line receipts, and the final line holding
// the space.
TEST_F(BillAdjustments, SaleSettledAgainstCreditNotesOpeningsAndReceipts) {
  Sale({{"pcode", Value(11)}, {"gross", Value(5000.0)}, {"total", Value(5000.0)},
        {"adjustment", Value(2000.0)}, {"padjustment", Value(200.0)}});
  Adjust("S1", 1, " CN7 ", "CreditNote", 1500);
  Adjust("S1", 1, "CN8", "CreditNote", 200);
  Adjust("S1", 1, "OB3", "Opening", 300);
  Adjust("S1", 11, " MR5 ", "Receipt", 200);
  // A link from S2 belongs to another sale and is not printed.
  Adjust("S2", 1, "CN9", "CreditNote", 99);  // another sale's
  // The Total comes from the credit note (0.50), not from the adjusted 1500.
  Credit(" CN7 ", "2024-03-05", 0.5);
  Credit("CN8", "2024-03-06", 1200);
  Opening("OB3", "2023-03-31", 0, 300);
  Receipt("MR5", "Cr", "2024-03-10", 150);
  // This Dr row is skipped.
  Receipt("MR5", "Dr", "2024-03-10", 999);
  Receipt("MR5", "Cr", "2024-03-11", 50);
  EXPECT_EQ(Print("~SALEADJUSTMENTPRINT,1,VBCR,1~~\r\n"), 8);
  EXPECT_TRUE(test::MatchesGolden("text_footer/sale_bill_adjustments.golden", Printed()));
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(kSI + "[#]C.Note No.:CN7 Dt.:05/03/24 Total:0.50 Adj.Amt.:1500.00\r\n" +
                          kSI + "[#]C.Note No.:CN8 Dt.:06/03/24 Total:1200.00 Adj.Amt.:200.00\r\n" +
                          kSI + "[#]Op.C/N No.:OB3 Dt.:31/03/23 Total:300.00 Adj.Amt.:300.00\r\n" +
                          kSI + "\r\n[#] M.Receipt No.: MR5   Dt.:10/03/24  Total :150.00  " +
                          "Adj. Amount :200.00\r\n" + kSI +
                          "\r\n[#] M.Receipt No.: MR5   Dt.:11/03/24  Total :50.00  " +
                          "Adj. Amount :200.00\r\n "));
}

// A nonzero adjustment enables the credit-note and opening lines, and a nonzero padjustment
// enables the receipt lines. Zero or null leaves only the space.
TEST_F(BillAdjustments, StepsRunOnlyForTheirTotals) {
  Adjust("S1", 1, "CN8", "CreditNote", 200);
  Adjust("S1", 11, "MR5", "Receipt", 50);
  Credit("CN8", "2024-03-06", 1200);
  Receipt("MR5", "Cr", "2024-03-10", 150);
  struct Case {
    Value adjustment, padjustment;
    std::string printed;
  };
  const std::string note = kSI + "[#]C.Note No.:CN8 Dt.:06/03/24 Total:1200.00 Adj.Amt.:200.00\r\n";
  // Unlike credit-note numbers, a receipt number keeps its padding and is followed by two blanks;
  // compare " MR5   Dt." in the first test.
  const std::string receipt =
      kSI + "\r\n[#] M.Receipt No.:MR5  Dt.:10/03/24  Total :150.00  Adj. Amount :50.00\r\n";
  const Case cases[] = {
      {Value(0.0), Value(0.0), " "},
      {Value::null(), Value::null(), " "},
      {Value(200.0), Value(0.0), note + " "},
      {Value(0.0), Value(50.0), receipt + " "},
  };
  // The case index is streamed into the failure message to show which case failed.
  int n = 0;
  for (const Case& c : cases) {
    // Each case starts from a single sale row.
    Db().execute("delete from sale");
    Sale({{"adjustment", c.adjustment}, {"padjustment", c.padjustment}});
    EXPECT_EQ(test::Visible(PrintItem("SALEADJUSTMENTPRINT")), test::Visible(c.printed)) << n++;
  }
}

// A transfer out lists only type-31 links; the type-1 row CN3 belongs to a sale.
TEST_F(BillAdjustments, TransferOutPrintsEveryCreditNote) {
  Insert("transferout", {{"invno", Value("T1")}, {"adjustment", Value(700.0)},
                         {"padjustment", Value(0.0)}});
  // The open document's type must be set to TRANSFEROUT so the transfer-out item finds its links.
  OpenDocument("transferout", Value("T1"));
  call.documentType = "TRANSFEROUT";
  Adjust("T1", 31, "CN1", "CreditNote", 400);
  Adjust("T1", 31, "CN2", "CreditNote", 300);
  Adjust("T1", 1, "CN3", "CreditNote", 1);  // a sale's type
  Credit("CN1", "2024-04-01", 400);
  Credit("CN2", "2024-04-02", 350);
  EXPECT_EQ(test::Visible(PrintItem("TOUTADJUSTMENTPRINT")),
            test::Visible(kSI + "[#]C.Note No.:CN1 Dt.:01/04/24 Total:400.00 Adj.Amt.:400.00\r\n" +
                          kSI + "[#]C.Note No.:CN2 Dt.:02/04/24 Total:350.00 Adj.Amt.:300.00\r\n "));
  // Without type-31 rows nothing prints, not even a condensed start.
  Db().execute("delete from adjustvalue");
  EXPECT_EQ(PrintItem("TOUTADJUSTMENTPRINT"), " ");
}

// The links are type-3 rows. A Distribution looks up the sale, a TransferOut the transferout
// table, and an Opening the opening balance's dramount.
TEST_F(BillAdjustments, CreditNoteSettlesBills) {
  Insert("credit", {{"creditno", Value("CR1")}, {"gross", Value(900.0)}});
  OpenDocument("credit", Value("CR1"));
  call.documentType = "CREDIT";
  Insert("sale", {{"invno", Value("S9")}, {"invdate", Value("2024-01-15")},
                  {"gross", Value(2500.0)}});
  Insert("transferout", {{"invno", Value("T9")}, {"invdate", Value("2024-02-20")},
                         {"gross", Value(800.0)}});
  Opening("OB1", "2023-12-31", 450, 0);
  Adjust("CR1", 3, "S9", "Distribution", 500);
  Adjust("CR1", 3, "T9", "TransferOut", 250);
  Adjust("CR1", 3, "OB1", "Opening", 100);
  Adjust("CR1", 3, "J4", "Journal", 50);      // a kind of bill the note cannot list
  Adjust("CR1", 3, "S404", "Distribution", 7);  // a bill that is not there: no date or total
  EXPECT_EQ(test::Visible(PrintItem("CREDITADJUSTMENTPRINT")),
            test::Visible(kSI + "[#]Inv. No.:S9  Dt.:15/01/24 Total:2500.00 Adj. Amt.:500.00\r\n" +
                          kSI + "[#]Inv. No.:T9  Dt.:20/02/24 Total:800.00 Adj. Amt.:250.00\r\n" +
                          kSI + "[#]Inv. No.:OB1  Dt.:31/12/23 Total:450.00 Adj. Amt.:100.00\r\n" +
                          kSI + "[#]Inv. No.:S404  Dt.: Total: Adj. Amt.:7.00\r\n "));
}

// Links to missing rows still print, with an empty date and total and the link's own amount.
TEST_F(BillAdjustments, LinkedRowsThatAreMissing) {
  Sale({{"adjustment", Value(10.0)}, {"padjustment", Value(5.0)}});
  Adjust("S1", 1, "CN99", "CreditNote", 10);
  Adjust("S1", 1, "OB99", "Opening", 20);
  Adjust("S1", 11, "MR99", "Receipt", 5);
  EXPECT_EQ(test::Visible(PrintItem("SALEADJUSTMENTPRINT")),
            test::Visible(kSI + "[#]C.Note No.:CN99 Dt.: Total: Adj.Amt.:10.00\r\n" + kSI +
                          "[#]Op.C/N No.:OB99 Dt.: Total: Adj.Amt.:20.00\r\n" + kSI +
                          "\r\n[#] M.Receipt No.:MR99  Dt.:  Total :  Adj. Amount :5.00\r\n "));
}

}  // namespace bill_adjustments_test
}  // namespace qz::text::testing
