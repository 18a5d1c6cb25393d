#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace line_lookups_test {

class LineLookups : public KeywordFixture {
 protected:
  LineLookups() {
    Insert("doctor", {{"sno", Value(4)}, {"pname", Value("  Dr. Mehta ")},
                      {"ADDRESS1", Value(" Clinic  Road ")}, {"PHONE1", Null()}});
    Insert("Pcopymaster", {{"Pcopyno", Value("2")}, {"printcopy", Value("DUPLICATE")}});
    Insert("Pcopymaster", {{"Pcopyno", Value("3")}, {"printcopy", Null()}});
    Insert("product", {{"pno1", Value(1)}, {"weight", Value(0.5)}});
    Insert("product", {{"pno1", Value(2)}, {"weight", Value(1.2)}});
    Sale("S1", Value(4), Value(2));
    Line("saledetail", "S1", 1, 10, 1, 0, Value(5.0), Value(2.0), Value(1.0));
    Line("saledetail", "S1", 2, 5, 0, Null(), Value(120.5), Null(), Value(0.5));
    Line("saledetail", "S1", 9, 2.5, 0, 0, Value(0.0), Value(0.0), Null());  // no product row
  }
  void Sale(const std::string& invno, Value doctor, Value printcopy) {
    Insert("sale", {{"invno", Value(invno)}, {"Doctorno", doctor}, {"printcopy", printcopy}});
  }
  void Line(const std::string& table, const std::string& invno, int pno1, double qty,
            double free, Value rep, Value discount, Value discountrs, Value disfornet) {
    Columns c = {{"invno", Value(invno)}, {"pno1", Value(pno1)}, {"quantity", Value(qty)},
                 {"freequantity", Value(free)}, {"repqty", rep}, {"discount", discount}};
    if (table != "packdetail") c.push_back({"discountrs", discountrs});
    if (table == "saledetail") c.push_back({"disfornet", disfornet});
    Insert(table, c);
  }
};

TEST_F(LineLookups, DoctorCopyTitleQuantitiesAndDiscounts) {
  Open("sale", "S1");
  ExpectCases({
      {"SALE->DOCTORNO", Value("Dr. Mehta")},
      {"SALE->DOCTORADDRESS1", Value("Clinic  Road")},
      {"SALE->DOCTORPHONE1", Null()},
      {"SALE->COPYCOUNT", Value("DUPLICATE")},
      {"SALE->QTY", Num(17.5)},
      // A line whose repqty is Null still counts its quantity and free quantity.
      {"SALE->FREEQTY", Num(1)},
      {"SALE->TOTALQTY", Num(18.5)},
      {"SALE->TOTALWT", Value("12")},  // 11 x 0.5 + 5 x 1.2 = 11.5; the line without product adds nothing
      {"SALE->DISCOUNTRS", Value("2.00")},
      {"SALE->DISCOUNTAMT", Value("122.00")},  // 5-2-1 + 120.5-0-0.5
      {"SALE->DISFORNET", Value("1.50")},
  });
}

TEST_F(LineLookups, MissingRowsAndNullKeys) {
  Sale("S2", Value(99), Value(3));  // no doctor 99, copy 3 has no title, no lines
  Open("sale", "S2");
  ExpectCases({
      {"SALE->DOCTORNO", Value(" ")},
      {"SALE->COPYCOUNT", Value(3)},  // the counter as stored
      {"SALE->QTY", Value(" ")},
      {"SALE->TOTALWT", Value(" ")},
      {"SALE->DISCOUNTRS", Value("0.00")},
      {"SALE->DISCOUNTAMT", Value("0.00")},
  });
  // No doctor: nothing is looked up and the doctor prints as one without a row, a blank.
  Sale("S3", Null(), Value(5));  // no doctor, no copy 5
  Open("sale", "S3");
  ExpectCases({{"SALE->DOCTORNO", Value(" ")}, {"SALE->COPYCOUNT", Value()}});
  // A blank doctor number names no doctor either.
  doc = TextRow(db::Recordset({"Doctorno"}, {{Value("  ")}}));
  ExpectCases({{"SALE->DOCTORNO", Value(" ")}, {"TRANSFEROUT->DOCTORCITY", Value(" ")}});
  // No current row: nothing is looked up, not even an empty document number.
  Open("sale", "none");
  ExpectCases({{"SALE->QTY", Value()}, {"SALE->DISCOUNTRS", Value()}, {"SALE->DOCTORNO", Value()}});
}

TEST_F(LineLookups, CopyCounterStoredAsText) {
  ctx.partyRow.close();
  doc = TextRow(db::Recordset({"printcopy", "invno"}, {{Value(" 2"), Value("S1")}}));
  EXPECT_EQ(Show(Resolve("PACKINGSLIP->COPYCOUNT")), Show(Value("DUPLICATE")));
  doc = TextRow(db::Recordset({"printcopy"}, {{Value(" 3")}}));
  EXPECT_EQ(Show(Resolve("TRANSFEROUT->COPYCOUNT")), Show(Value(" 3")));
}

TEST_F(LineLookups, NumbersWithQuotesOrBlanksFindTheirLines) {
  Sale("O'NEIL/1", Value(4), Value(2));
  Line("saledetail", "O'NEIL/1", 1, 4, 0, 0, Value(9.0), Value(1.0), Value(0.0));
  Open("sale", "O'NEIL/1");
  ExpectCases({{"SALE->QTY", Num(4)}, {"SALE->DISCOUNTAMT", Value("8.00")}});
  // The discount sums look up the number without its leading blanks; the quantities as stored.
  doc = TextRow(db::Recordset({"invno"}, {{Value("  S1")}}));
  ExpectCases({{"SALE->QTY", Value(" ")}, {"SALE->DISCOUNTRS", Value("2.00")}});
}

TEST_F(LineLookups, TransferOutAndPackingSlipLines) {
  Insert("transferout", {{"invno", Value("T1")}, {"Doctorno", Value(4)}});
  Line("transferoutdetail", "T1", 1, 3, 1, Value(2.0), Value(10.0), Value(4.0), Null());
  Line("transferoutdetail", "T1", 1, 1, 0, Null(), Null(), Value(1.0), Null());
  Insert("pack", {{"invno", Value("P1")}});
  Line("packdetail", "P1", 1, 6, 2, Value(1.0), Null(), Null(), Null());
  Open("transferout", "T1");
  ExpectCases({{"TRANSFEROUT->DOCTORNO", Value("Dr. Mehta")},
               {"TRANSFEROUT->QTY", Num(4)},
               {"TRANSFEROUT->FREEQTY", Num(3)},
               {"TRANSFEROUT->TOTALQTY", Num(7)},
               {"TRANSFEROUT->DISCOUNTRS", Value("5.00")},
               {"TRANSFEROUT->DISCOUNTAMT", Value("5.00")},  // 10-4 + 0-1
               {"SALE->QTY", Value(" ")}});  // sums the sale lines of this number: none
  Open("pack", "P1");
  ExpectCases({{"PACKINGSLIP->QTY", Num(6)},
               {"PACKINGSLIP->FREEQTY", Num(2)},
               {"PACKINGSLIP->REPQTY", Num(1)}});
}

}  // namespace line_lookups_test
}  // namespace qz::text::testing
