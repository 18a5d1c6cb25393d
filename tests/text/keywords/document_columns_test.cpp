/*
 * Stores one set of header values as a sale, a transfer-out and a packing slip, then reads them
 * through each family's keywords. Each family trims and formats by its own rules. Examples are two
 * decimals versus plain numbers, trailing-only versus full trimming, and an overdue date one day
 * after the due date. A packing-slip number drops leading zeros when it is numeric. Invoice type 1
 * or 2 prints as CASH or CREDIT. A suffix a family lacks comes back as written.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace document_columns_test {

// The same header values stored as a sale, a transfer-out and a packing slip.
Columns HeaderColumns(const std::string& invno) {
  // The invoice number carries a blank on each side, and the tests open the row with the same
  // padded text. A due date on the last day of a year checks that the overdue date rolls into the
  // next year.
  return {{"invno", Value(" " + invno + " ")},
          {"invdate", Date(2024, 4, 5)},
          {"duedate", Date(2023, 12, 31)},
          {"lrno", Value("  LR-9  ")},
          {"remarks", Value("  handle with care  ")},
          {"mastertax", Value(" GST ")},
          {"type", Value(" D ")},
          {"gross", Value(1234.5)},
          {"saletax", Value(18.0)},
          {"saletaxper", Value(5.0)},
          {"cashdiscountper", Value(5.0)},
          {"roundedoff", Value(-0.4)},
          {"camount", Value(250.5)},
          {"cprodtax", Value(250.0)},
          {"cashdiscounton", Value(12.5)},
          {"noitem", Value(2.5)},
          {"nofcases", Null()},
          {"adjustment", Null()},
          {"padjustment", Value(10.0)},
          {"invoicetype", Value(2)},
          {"printcopy", Value(3)}};
}

class DocumentColumns : public KeywordFixture {
 protected:
  DocumentColumns() {
    Columns sale = HeaderColumns("S-101");
    // These columns exist only for sales: rmtime at 17:05 prints "05:05 PM", and a Null invtime
    // prints as empty text.
    sale.insert(sale.end(), {{"rmtime", Value::date(TimeSerial(17, 5, 0))},
                             {"invtime", Null()},
                             {"phone1", Value(" 98200 ")},
                             {"address1", Value(" Counter sale ")},
                             {"OTHERADJ", Value(3.0)},
                             {"EXCISEVALUE", Value(12345.0)},
                             {"BOOKno", Value(" B7 ")}});
    Insert("sale", sale);
    Columns tout = HeaderColumns("T-7");
    // OTHERADJ is the only column added to the transfer-out row, so it can be compared with the
    // sale's.
    tout.push_back({"OTHERADJ", Value(3.0)});
    Insert("transferout", tout);
    // A number with leading zeros, which the packing-slip keyword prints as "125".
    Columns pack = HeaderColumns("00125");
    pack.push_back({"salesperson", Value("  Ravi  ")});
    Insert("pack", pack);
    // A second slip whose number is not numeric, with invoice type 1, for the test that prints it
    // as written.
    Insert("pack", {{"invno", Value("PK/125")}, {"invoicetype", Value(1)}});
    Insert("party", {{"pcode", Value(1)}, {"address1", Value("Party address")}});
    OpenParty(1);
  }
};

TEST_F(DocumentColumns, SaleColumnsWithTheirTreatments) {
  Open("sale", " S-101 ");
  // Trimming differs by column. INVNO, MASTERTAX, TYPE and BOOKNO lose blanks on both sides. LRNO,
  // REMARKS, MOBILE and ADDRESS1 keep their leading blanks. NOITEM 2.5 keeps one decimal while the
  // amounts get two, and Null NOFCASES and ADJUSTMENT give empty values.
  ExpectCases({
      {"SALE->INVNO", Value("S-101")},
      {"SALE->INVDATE", Value("05/04/2024")},
      {"SALE->DUEDATE", Value("31/12/2023")},
      {"SALE->OVERDUEDATE", Value("01/01/2024")},
      {"SALE->LRNO", Value("  LR-9")},
      {"SALE->REMARKS", Value("  handle with care")},
      {"SALE->MASTERTAX", Value("GST")},
      {"SALE->TYPE", Value("D")},
      {"SALE->GROSS", Value("1234.50")},
      {"sale->gross", Value("1234.50")},
      {"SALE->SALETAX", Value("18.00")},
      {"SALE->SALETAXPER", Value("5.00")},
      {"SALE->CASHDISCOUNTPER", Value("5.00")},
      {"SALE->ROUNDEDOFF", Value("-0.40")},
      {"SALE->EXCISEVALUE", Value("12345.00")},
      {"SALE->CAMOUNT", Value("250.50")},
      {"SALE->CPRODTAX", Value("250.00")},
      {"SALE->NOITEM", Value("2.5")},
      {"SALE->NOFCASES", Value()},
      {"SALE->ADJUSTMENT", Value()},
      {"SALE->PADJUSTMENT", Value("10.00")},
      {"SALE->OTHERADJ", Value("3.00")},
      {"SALE->RMTIME", Value("05:05 PM")},
      {"SALE->INVTIME", Value("")},
      {"SALE->MOBILE", Value(" 98200")},
      {"SALE->ADDRESS1", Value(" Counter sale")},
      {"SALE->BOOKNO", Value("B7")},
      {"SALE->PRINTCOPY", Value("3")},
      {"SALE->INVOICETYPE", Value(" CREDIT")},
      {"SALE->WARD", Null()},
  });
}

TEST_F(DocumentColumns, TransferOutColumnsDifferWhereTheirTableSays) {
  Open("transferout", " T-7 ");
  // Unlike the sale, CAMOUNT 250.5 and CPRODTAX 250 print without fixed decimals, while
  // CASHDISCOUNTON gets two. A Null ADJUSTMENT prints as empty text rather than an empty value.
  ExpectCases({
      {"TRANSFEROUT->INVNO", Value("T-7")},
      {"TRANSFEROUT->OVERDUEDATE", Value("01/01/2024")},
      {"TRANSFEROUT->SALETAX", Value("18.00")},
      {"TRANSFEROUT->ROUNDEDOFF", Value("-0.40")},
      {"TRANSFEROUT->CAMOUNT", Value("250.5")},
      {"TRANSFEROUT->CPRODTAX", Value("250")},
      {"TRANSFEROUT->CASHDISCOUNTON", Value("12.50")},
      {"TRANSFEROUT->ADJUSTMENT", Value("")},
      {"TRANSFEROUT->PADJUSTMENT", Value("10.00")},
      {"TRANSFEROUT->OTHERADJ", Value("3.00")},
      {"transferout->invno", Value("T-7")},
      // A sale keyword reads the same column of whatever row is printed.
      {"SALE->CAMOUNT", Value("250.50")},
      {"SALE->ADJUSTMENT", Value()},
  });
  // RMDATE is sale-only and FREIGHT is in no list, so both come back as written.
  EXPECT_EQ(Show(Resolve("TRANSFEROUT->RMDATE")), Show(Value("TRANSFEROUT->RMDATE")));
  EXPECT_EQ(Show(Resolve("TRANSFEROUT->FREIGHT")), Show(Value("TRANSFEROUT->FREIGHT")));
}

TEST_F(DocumentColumns, PackingSlipColumnsDifferWhereTheirTableSays) {
  Open("pack", " 00125 ");
  // The stored " 00125 " prints as "125". CASHDISCOUNTON prints "12.5" here but "12.50" for a
  // transfer-out, and SALESPERSON loses blanks on both sides.
  ExpectCases({
      {"PACKINGSLIP->INVNO", Value("125")},
      {"PACKINGSLIP->SALETAX", Value("18.00")},
      {"PACKINGSLIP->CAMOUNT", Value("250.5")},
      {"PACKINGSLIP->CPRODTAX", Value("250")},
      {"PACKINGSLIP->CASHDISCOUNTON", Value("12.5")},
      {"PACKINGSLIP->SALESPERSON", Value("Ravi")},
      {"PACKINGSLIP->ROUNDEDOFF", Value("-0.40")},
      {"PACKINGSLIP->INVOICETYPE", Value(" CREDIT")},
      {"packingslip->camount", Value("250.5")},
  });
  // REMARKS2 belongs to sales and transfer-outs only.
  EXPECT_EQ(Show(Resolve("PACKINGSLIP->REMARKS2")), Show(Value("PACKINGSLIP->REMARKS2")));
}

TEST_F(DocumentColumns, APackingSlipNumberThatIsNoNumberPrintsAsWritten) {
  Open("pack", "PK/125");
  EXPECT_EQ(Show(Resolve("PACKINGSLIP->INVNO")), Show(Value("PK/125")));
  EXPECT_EQ(Show(Resolve("PACKINGSLIP->INVOICETYPE")), Show(Value(" CASH")));
}

TEST_F(DocumentColumns, InvoiceTypeIsCashOrCreditAndNothingWhenUnreadable) {
  // Only codes 1 and 2 name a kind; 0, 3 and Null all give an empty value.
  const std::vector<std::pair<Value, Value>> cases = {
      {Value(1), Value(" CASH")}, {Value(2), Value(" CREDIT")}, {Value(0), Value()},
      {Value(3), Value()},        {Null(), Value()}};
  int n = 0;
  for (const auto& [code, expected] : cases) {
    // Each case gets its own number, IT1 to IT5, so each Open finds only the row just inserted.
    std::string invno = "IT" + std::to_string(++n);
    Insert("sale", {{"invno", Value(invno)}, {"invoicetype", code}});
    Open("sale", invno);
    EXPECT_EQ(Show(Resolve("SALE->INVOICETYPE")), Show(expected)) << Show(code);
  }
  // A row without the column, or no current row: the kind is unknown, not cash.
  doc = TextRow();
  // An empty TextRow has no invoicetype column.
  EXPECT_EQ(Show(Resolve("SALE->INVOICETYPE")), Show(Value()));
  Open("sale", "no such sale");
  // No row matches this number, so both the invoice type and the gross give an empty value.
  EXPECT_EQ(Show(Resolve("SALE->INVOICETYPE")), Show(Value()));
  EXPECT_EQ(Show(Resolve("SALE->GROSS")), Show(Value()));
}

TEST_F(DocumentColumns, NumbersAsTextReadTheirLeadingNumber) {
  // Numbers stored as text: an empty string prints "0", "12.5" prints "12.50", and no due date is
  // stored.
  Insert("sale", {{"invno", Value("TX")}, {"noitem", Value("")}, {"gross", Value("12.5")},
                  {"roundedoff", Value(12345.0)}});
  Open("sale", "TX");
  ExpectCases({{"SALE->NOITEM", Value("0")},
               {"SALE->DUEDATE", Value()},  // a Null due date, and no day after it
               {"SALE->OVERDUEDATE", Value()},
               {"SALE->GROSS", Value("12.50")},
               {"SALE->ROUNDEDOFF", Value("12345.00")}});
}

}  // namespace document_columns_test
}  // namespace qz::text::testing
