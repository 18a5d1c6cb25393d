/*
 * Tests keywords whose values are built from several rows: margin totals over sale lines,
 * cash-tendered breakdowns from RsCollectionDetail, a transfer-out's linked sale found through the
 * pack table, and group amounts joined for the footer. It also tests figures handed to the
 * KeywordFigures service. The fixture holds sale S1 with three lines, only one of which has a
 * stock row, and sale S2 with none. SaleLine and Collection insert rows with the columns these
 * keywords read. EchoFigures replaces the figures service, so each footer keyword's result shows
 * which total, kind and document number it passed.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace sale_totals_test {

// Figures of the footer that answer with what they were asked.
class EchoFigures : public KeywordFigures {
 public:
  Value footerTotal(FooterTotal which, const TextRow& document, TextContext&) override {
    // Puts the FooterTotal as its integer together with the document's invno, so the expected text
    // shows what was asked.
    return Value("total" + std::to_string(static_cast<int>(which)) + ":" +
                 document.textOr("invno"));
  }
  Value caseCountText(std::string_view kind, const std::string& number, TextContext&) override {
    return Value(std::string(kind) + "[" + number + "]");
  }
  Value toutMrpValue(const std::string& number, TextContext&) override {
    return Value("mrp[" + number + "]");
  }
};

class SaleTotals : public KeywordFixture {
 protected:
  SaleTotals() {
    Insert("product", {{"pno1", Value(1)}, {"groupname", Value("TABLETS")}});
    Insert("product", {{"pno1", Value(2)}, {"groupname", Value("SYRUP")}});
    Insert("product", {{"pno1", Value(3)}});
    Insert("stock", {{"pno1", Value(1)}, {"batchno", Value("B1")}, {"purchaserate", Value(80.0)},
                     {"netrate", Value(85.0)}});
    Insert("sale", {{"invno", Value("S1")}, {"gross", Value(250.5)}, {"invdate", Date(2024, 5, 2)}});
    // B1 is the only batch with a stock row. B9 has no stock row and a Null NetRate, and product
    // 2's line has a Null mrp.
    SaleLine("S1", 1, "B1", Value(100.0), Value(90.0), Value(95.0), Value(150.25));
    SaleLine("S1", 1, "B9", Value(50.0), Value(45.0), Null(), Value(100.25));
    SaleLine("S1", 2, "B2", Null(), Value(10.0), Value(10.0), Value(99.999));
    Insert("sale", {{"invno", Value("S2")}});  // no lines
  }
  void SaleLine(const std::string& invno, int pno1, const char* batch, Value mrp, Value rate,
                Value netrate, Value netamount) {
    Insert("saledetail", {{"invno", Value(invno)}, {"pno1", Value(pno1)}, {"batchno", Value(batch)},
                          {"mrp", mrp}, {"rate", rate}, {"NetRate", netrate},
                          {"netamount", netamount}});
  }
  void Collection(const std::string& invno, Value detail, Value refund, Value received,
                  Value mode) {
    // Every collection row is tagged as a SALE, with amtrefund 0 and CAmount Null.
    Insert("RsCollectionDetail", {{"invno", Value(invno)}, {"Invtype", Value("SALE")},
                                  {"Detail", detail}, {"DetailRefund", refund},
                                  {"amtreceived", received}, {"amtrefund", Value(0.0)},
                                  {"CAmount", Null()}, {"transdetail", mode}});
  }
};

TEST_F(SaleTotals, MarginsSumTheDifferencePerLine) {
  Open("sale", "S1");
  ExpectCases({
      {"SALE->MARGINTOTSTYLE1", Value("5.00")},    // 100-90 + 50-45 + (Null mrp as 0)-10
      {"SALE->MARGINTOTSTYLE2", Value("45.00")},   // 100-95 + 50-(Null as 0) + 0-10
      {"SALE->MARGINTOTSTYLE3", Value("10.00")},   // only the line with a stock row: 90-80
      {"SALE->MARGINTOTSTYLE4", Value("5.00")},
  });
  // A sale with no lines gives empty text, not 0.00.
  Open("sale", "S2");
  ExpectCases({{"SALE->MARGINTOTSTYLE1", Value("")}, {"SALE->MARGINTOTSTYLE3", Value("")}});
}

TEST_F(SaleTotals, CashTendered) {
  // The counts are space-separated and are paired in order with 1000, 500, 100, 50, 20, 10, 5, 2,
  // 1. In the refund "2  1", the empty middle field prints as "500-> ", and the list ends after
  // three entries with a trailing ", ". The mode "CASH/UPI" prints as "CASH".
  Collection("S1", Value("2 0 3 1 0 0 0 0 4"), Value("2  1"), Value(500.0), Value("CASH/UPI"));
  Open("sale", "S1");
  ExpectCases({
      {"SALE->CURRENCYRECEIVE",
       Value("1000->2 , 500->0 , 100->3 , 50->1 , 20->0 , 10->0 , 5->0 , 2->0 , 1->4")},
      {"SALE->CURRENCYREFUND", Value("1000->2 , 500-> , 100->1 , ")},
      {"SALE->CURRENCYRECEIVETOT", Value("500.00")},
      {"SALE->CURRENCYREFUNDTOT", Value("0.00")},
      {"SALE->CURRENCYCOLLECTED", Value("")},
      {"SALE->CURRENCYPMOD", Value("CASH")},
  });
  const std::vector<std::pair<Value, Value>> modes = {
      {Value("cash"), Value("cash")}, {Value(" CASH"), Value(" CASH")}, {Null(), Null()}};
  int n = 0;
  for (const auto& [mode, expected] : modes) {
    std::string invno = "M" + std::to_string(++n);
    Insert("sale", {{"invno", Value(invno)}});
    // Eleven counts are given, but only the first nine print, one per denomination. No refund is
    // recorded, so CURRENCYREFUND prints empty text.
    Collection(invno, Value("1 2 3 4 5 6 7 8 9 10 11"), Null(), Value(1.0), mode);
    Open("sale", invno);
    EXPECT_EQ(Show(Resolve("SALE->CURRENCYPMOD")), Show(expected));
    EXPECT_EQ(Show(Resolve("SALE->CURRENCYRECEIVE")),
              Show(Value("1000->1 , 500->2 , 100->3 , 50->4 , 20->5 , 10->6 , 5->7 , 2->8 , 1->9")));
    EXPECT_EQ(Show(Resolve("SALE->CURRENCYREFUND")), Show(Value("")));
  }
  // No collection row, or no document number: nothing, never "CASH".
  Open("sale", "S2");
  for (const char* k : {"SALE->CURRENCYRECEIVE", "SALE->CURRENCYRECEIVETOT", "SALE->CURRENCYPMOD"})
    EXPECT_EQ(Show(Resolve(k)), Show(Value(""))) << k;
  // A document whose number is Null also prints empty text.
  doc = TextRow(db::Recordset({"invno"}, {{Null()}}));
  EXPECT_EQ(Show(Resolve("SALE->CURRENCYPMOD")), Show(Value("")));
}

TEST_F(SaleTotals, TransferOutLinkedToASaleThroughAPackingSlip) {
  // P1 links S1 to T1, and P2 links S9, which has a Null gross, to T2. T3 has no pack row.
  Insert("sale", {{"invno", Value("S9")}, {"gross", Null()}});
  Insert("transferout", {{"invno", Value("T1")}, {"gross", Value(500.0)}});
  Insert("transferout", {{"invno", Value("T2")}, {"gross", Value(500.0)}});
  Insert("transferout", {{"invno", Value("T3")}, {"gross", Value(500.0)}});
  Insert("pack", {{"invno", Value("P1")}, {"con_inv", Value("S1")}, {"con_InvTout", Value("T1")}});
  Insert("pack", {{"invno", Value("P2")}, {"con_inv", Value("S9")}, {"con_InvTout", Value("T2")}});
  Open("transferout", "T1");
  // T1 gives 500 + S1's 250.5 = 750.50. T2 gives 500 with the Null sale gross adding nothing, and
  // S9 has no date, so SALEINVDATE prints empty text. T3 gives empty Values.
  ExpectCases({{"TRANSFEROUT->GROSSWITHSALE", Value("750.50")},
               {"TRANSFEROUT->SALEINVNO", Value("S1")},
               {"TRANSFEROUT->SALEINVDATE", Date(2024, 5, 2)}});
  Open("transferout", "T2");
  ExpectCases({{"TRANSFEROUT->GROSSWITHSALE", Value("500.00")},
               {"TRANSFEROUT->SALEINVDATE", Value("")}});
  Open("transferout", "T3");
  ExpectCases({{"TRANSFEROUT->GROSSWITHSALE", Value()}, {"TRANSFEROUT->SALEINVNO", Value()}});
}

TEST_F(SaleTotals, GroupAmountsJoinedForTheFooter) {
  Open("sale", "S1");
  // Groups come in the order of their names; the total adds the amounts as printed.
  EXPECT_EQ(Show(Resolve("SALE->SLEGRUPAMT")),
            Show(Value("SYRUP:100.00, TABLETS:250.50, Net Amount:350.50 ")));
  Open("sale", "S2");
  // With no lines, the sale prints one entry with an empty group name. Its net amount prints as
  // ".00", with no leading zero. Product 3 has no group, so its line also prints under an empty
  // name.
  EXPECT_EQ(Show(Resolve("SALE->SLEGRUPAMT")), Show(Value(":0.00, Net Amount:.00 ")));
  Insert("sale", {{"invno", Value("S3")}});
  SaleLine("S3", 3, "X", Value(1.0), Value(1.0), Value(1.0), Value(0.5));
  Open("sale", "S3");
  EXPECT_EQ(Show(Resolve("SALE->SLEGRUPAMT")), Show(Value(":.50, Net Amount:.50 ")));
  // A document number that finds no sale gives an empty Value.
  Open("sale", "none");
  EXPECT_EQ(Show(Resolve("SALE->SLEGRUPAMT")), Show(Value()));
}

TEST_F(SaleTotals, FooterFiguresComeFromTheFooterPrinter) {
  // TRANSFEROUT->TOTALCASES passes the number untrimmed (" T1 "), while TOUTMRPTOTAL passes it
  // trimmed ("T1"). Sales pass the kind SALE, and transfer-outs pass TOUT.
  services.figures = std::make_shared<EchoFigures>();
  Insert("transferout", {{"invno", Value(" T1 ")}});
  Open("sale", "S1");
  ExpectCases({{"SALE->SALERPLTOTAL", Value("total0:S1")},
               {"SALE->SALEPRINTMRPTOTALWITHFREE", Value("total7:S1")},
               {"SALE->TOTALCASES", Value("SALE[S1]")}});
  Open("transferout", " T1 ");
  ExpectCases({{"TRANSFEROUT->TOTALCASES", Value("TOUT[ T1 ]")},
               {"TRANSFEROUT->TOUTMRPTOTAL", Value("mrp[T1]")}});
  // With a Null invno, both figure keywords give an empty Value.
  doc = TextRow(db::Recordset({"invno"}, {{Null()}}));
  ExpectCases({{"SALE->TOTALCASES", Value()}, {"TRANSFEROUT->TOUTMRPTOTAL", Value()}});
}

}  // namespace sale_totals_test
}  // namespace qz::text::testing
