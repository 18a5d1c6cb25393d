// The tax slot cells, the taxable amount, the HSN code, the extra discounts, the discount
// percent and the case rate.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace tax_and_discount_cells_test {

// Builds a second row that switches one kind on through its flag field, places it at 50 through
// its column field, and adds any further fields. Every expected cell below sits at 50.
Columns Second(const std::string& flag, const std::string& col, Columns more = {}) {
  return FlagAt(flag, col, 50, std::move(more));
}

// Each tax slot in temp4 is text with fields joined by "|QUZ|". The cases read the amount from the
// second field and the percent from the third, with string1 for SGST, string5 for cess and string6
// for the specific cess. Percents print five wide without fixed decimals (9 as "    9", 2.5 as "
// 2.5"), and amounts print eight wide with two decimals.
TEST(TaxCells, SlotsOfTheLine) {
  // An SGST slot for a base of 1000.00, taxed 90.00 at 9%.
  const std::string sgst9 = "UPDATE temp4 SET string1 = '1000.00|QUZ|90.00|QUZ|9';";
  // A figure too wide prints as "#" across the whole width: 123456.78 is nine characters against
  // eight, and 1.2345 is six against five. No temp4 row, an empty IGST slot and a slot with only
  // two fields all read as 0.
  RunCellCases(Db(), {
      {"an SGST percent of 9", {}, Second("SGST_TAXPER", "SGST_TAXPER_COL"), {}, "SGST_TAXPER",
       {{50, "    9"}}, Value(""), sgst9},
      {"an SGST amount of 90", {}, Second("SGST_TAX", "SGST_TAX_COL"), {}, "SGST_TAX",
       {{50, "   90.00"}}, Value(""), sgst9},
      {"the standard CGST: 6% and 57", {}, Second("CGST_TAXPER", "CGST_TAXPER_COL"), {},
       "CGST_TAXPER", {{50, "    6"}}},
      {"an empty IGST slot: percent 0", {}, Second("IGST_TAXPER", "IGST_TAXPER_COL"), {},
       "IGST_TAXPER", {{50, "    0"}}},
      {"an empty IGST slot: amount 0.00", {}, Second("IGST_TAX", "IGST_TAX_COL"), {}, "IGST_TAX",
       {{50, "    0.00"}}},
      {"a cess of 1% and 9.50", {}, Second("CESS_TAX", "CESS_TAX_COL"), {}, "CESS_TAX",
       {{50, "    9.50"}}, Value(""), "UPDATE temp4 SET string5 = '950.00|QUZ|9.5|QUZ|1';"},
      {"a cess percent of 2.5", {}, Second("CESS_TAXPER", "CESS_TAXPER_COL"), {}, "CESS_TAXPER",
       {{50, "  2.5"}}, Value(""), "UPDATE temp4 SET string5 = '950.00|QUZ|23.75|QUZ|2.5';"},
      {"a percent of 0.25 keeps its 0", {}, Second("SGST_TAXPER", "SGST_TAXPER_COL"), {},
       "SGST_TAXPER", {{50, " 0.25"}}, Value(""),
       "UPDATE temp4 SET string1 = '950.00|QUZ|2.38|QUZ|0.25';"},
      {"the specific cess rate sits at SPECIFICCESS_COL", {}, Second("SPECIFICCESS_PER", "SPECIFICCESS_COL"),
       {}, "SPECIFICCESS_PER", {{50, "  1.5"}}, Value(""),
       "UPDATE temp4 SET string6 = '950.00|QUZ|15.00|QUZ|1.5';"},
      {"the specific cess amount", {}, Second("SPECIFICCESS_TAX", "SPECIFICCESS_TAX_COL"), {},
       "SPECIFICCESS_TAX", {{50, "   15.00"}}, Value(""),
       "UPDATE temp4 SET string6 = '950.00|QUZ|15.00|QUZ|1.5';"},
      // Too wide for 8: all "#", never the cut 123456.7.
      {"a tax amount of 123456.78 is too wide", {}, Second("SGST_TAX", "SGST_TAX_COL"), {},
       "SGST_TAX", {{50, "########", "123456.78"}}, Value(""),
       "UPDATE temp4 SET string1 = '1000000|QUZ|123456.78|QUZ|9';"},
      // Too wide for 5: all "#", never the cut 1.234.
      {"a specific cess rate of 1.2345 is too wide", {},
       Second("SPECIFICCESS_PER", "SPECIFICCESS_COL"), {}, "SPECIFICCESS_PER", {{50, "#####", "1.2345"}},
       Value(""), "UPDATE temp4 SET string6 = '950.00|QUZ|1.17|QUZ|1.2345';"},
      {"a line without tax slots: percent 0", {}, Second("SGST_TAXPER", "SGST_TAXPER_COL"), {},
       "SGST_TAXPER", {{50, "    0"}}, Value(""), "DELETE FROM temp4;"},
      {"a line without tax slots: amount 0.00", {}, Second("CGST_TAX", "CGST_TAX_COL"), {},
       "CGST_TAX", {{50, "    0.00"}}, Value(""), "DELETE FROM temp4;"},
      {"a slot without a percent reads 0", {}, Second("SGST_TAXPER", "SGST_TAXPER_COL"), {},
       "SGST_TAXPER", {{50, "    0"}}, Value(""), "UPDATE temp4 SET string1 = '950.00|QUZ|57';"},
  });
}

TEST(TaxCells, TaxableAmountAndHsn) {
  // Builds the HSN second row with the given print size.
  const auto hsn = [](Value size) {
    return Second("PRODUCT_HSN", "PRODUCT_HSN_COL", {{"PRODUCT_HSN_PRINTSIZE", size}});
  };
  // The HSN 30041030 is centred in the size. Size 10 leaves one blank on each side, size 9 prints
  // the code with no blank, and sizes below 8 cut it to its first digits. Size 0 or Null gives two
  // blanks. A product with no HSN, or a line of an unknown product, gives the size in blanks.
  RunCellCases(Db(), {
      // One of the three blanks is the mask's own.
      {"a taxable amount of 1500", {}, Second("TAXABLE_AMT", "TAXABLE_AMT_COL"), {},
       "TAXABLE_AMT", {{50, "   1500.00"}}, Value(""), "UPDATE temp4 SET double1 = 1500;"},
      {"the mask's blank does not count: 1234567.89 fits 10", {},
       Second("TAXABLE_AMT", "TAXABLE_AMT_COL"), {}, "TAXABLE_AMT", {{50, "1234567.89"}},
       Value(""), "UPDATE temp4 SET double1 = 1234567.89;"},
      {"a taxable amount of 12345678.9 is too wide", {}, Second("TAXABLE_AMT", "TAXABLE_AMT_COL"),
       {}, "TAXABLE_AMT", {{50, "##########", "12345678.90"}}, Value(""),
       "UPDATE temp4 SET double1 = 12345678.9;"},
      {"no tax slots: ten blanks, never NUL bytes", {}, Second("TAXABLE_AMT", "TAXABLE_AMT_COL"),
       {}, "TAXABLE_AMT", {{50, Blanks(10)}}, Value(""), "DELETE FROM temp4;"},
      {"an HSN of 8 digits in 10: a blank each side", {}, hsn(Value(10)), {}, "PRODUCT_HSN",
       {{50, " 30041030 "}}},
      {"an HSN of 8 digits in 9: the code alone", {}, hsn(Value(9)), {}, "PRODUCT_HSN",
       {{50, "30041030"}}},
      {"an HSN in 4: its first four digits", {}, hsn(Value(4)), {}, "PRODUCT_HSN",
       {{50, "3004"}}},
      {"an HSN in 2: two digits, unpadded", {}, hsn(Value(2)), {}, "PRODUCT_HSN", {{50, "30"}}},
      {"an HSN size of 0 gives two blanks", {}, hsn(Value(0)), {}, "PRODUCT_HSN", {{50, "  "}}},
      {"a Null HSN size gives two blanks", {}, hsn(Null()), {}, "PRODUCT_HSN", {{50, "  "}}},
      {"a product without HSN: the size in blanks", {}, hsn(Value(10)), {}, "PRODUCT_HSN",
       {{50, Blanks(10)}}, Value(""), "UPDATE product SET prodpack = NULL;"},
      {"a line of an unknown product: the size in blanks", {}, hsn(Value(10)),
       {{"pno1", Value(999)}}, "PRODUCT_HSN", {{50, Blanks(10)}}},
  });
}

// Third and fourth discount percents print five wide with two decimals, amounts print seven wide,
// and a Null percent prints five blanks. 100.00 and 12345.68 are each one character too wide, so
// they print as "#".
TEST(DiscountCells, ExtraDiscountsAndDiscountPercent) {
  // Each discount kind takes its own name plus "_COL" as its position field.
  const auto dis = [](const std::string& k) { return Second(k, k + "_COL"); };
  // The discount sum (kind "mdissum") is switched on by dispertot and sized by dispertotSize.
  const auto sum = [](Value size) {
    return Second("dispertot", "dispertotcol", {{"dispertotSize", size}});
  };
  // The sum prints without fixed decimals, left-set in sizes 5 and 6 ("7.5   ", "10   "), while
  // sizes 4 and 17 print it unfitted. 12.345 is six characters against five, so it prints "#####".
  // Null prints the size in blanks.
  RunCellCases(Db(), {
      {"a third discount of 2.5%", {}, dis("DIS3_PER"), {}, "DIS3_PER", {{50, " 2.50"}}},
      {"a third discount of 12.75%", {}, dis("DIS3_PER"), {{"discount3", Value(12.75)}},
       "DIS3_PER", {{50, "12.75"}}},
      // 100.00 does not fit 5: "#", never the cut 100.0.
      {"a fourth discount of 100% is too wide", {}, dis("DIS4_PER"), {{"discount4", Value(100.0)}},
       "DIS4_PER", {{50, "#####", "100.00"}}},
      {"a Null third discount: five blanks", {}, dis("DIS3_PER"), {{"discount3", Null()}},
       "DIS3_PER", {{50, Blanks(5)}}},
      {"a fourth discount amount of 1234.5", {}, dis("DIS4_AMT"), {{"discount4Amt", Value(1234.5)}},
       "DIS4_AMT", {{50, "1234.50"}}},
      {"a fourth discount amount of 12345.678 is too wide", {}, dis("DIS4_AMT"),
       {{"discount4Amt", Value(12345.678)}}, "DIS4_AMT", {{50, "#######", "12345.68"}}},
      {"a discount sum in 6", {}, sum(Value(6)), {{"discountper", Value(7.5)}}, "mdissum",
       {{50, "7.5   "}}},
      {"a discount sum of 10% in 5", {}, sum(Value(5)), {{"discountper", Value(10.0)}}, "mdissum",
       {{50, "10   "}}},
      {"a discount sum with size 4 is unfitted", {}, sum(Value(4)), {{"discountper", Value(7.5)}},
       "mdissum", {{50, "7.5"}}},
      {"a discount sum with size 17 is unfitted", {}, sum(Value(17)),
       {{"discountper", Value(7.5)}}, "mdissum", {{50, "7.5"}}},
      {"a discount sum of 12.345 is too wide for 5", {}, sum(Value(5)),
       {{"discountper", Value(12.345)}}, "mdissum", {{50, "#####", "12.345"}}},
      {"a Null discount sum in 6: six blanks", {}, sum(Value(6)), {{"discountper", Null()}},
       "mdissum", {{50, Blanks(6)}}},
      {"the discount sum switched off", {}, Columns{{"dispertot", No()}, {"dispertotcol", Value(50)}},
       {}, "mdissum", {}},
  });
}

// The case rate is units per case times a chosen rate, printed ten wide: 12 x 10.5 = 126.00, 12 x
// the MRP 120 = 1440.00, and 12 x the net rate 106.4 = 1276.80. Styles 0, 4 and Null use the rate.
// A product with no row gives no cell, and a Null noofcase counts as 0 and prints 0.00.
TEST(DiscountCells, CaseRate) {
  const auto rate = [](Value style) {
    return Second("CaseRate", "CaseRateCol", {{"CaseRateStyle", style}});
  };
  // A rate of 10.5, so the rate-based product differs from the MRP and net-rate results.
  const Columns line = {{"rate", Value(10.5)}};
  RunCellCases(Db(), {
      {"12 a case at the rate 10.5", {}, rate(Value(1)), line, "CASERATE", {{50, "    126.00"}}},
      {"style 2: at the MRP 120", {}, rate(Value(2)), line, "CASERATE", {{50, "   1440.00"}}},
      {"style 3: at the net rate 106.4", {}, rate(Value(3)), line, "CASERATE",
       {{50, "   1276.80"}}},
      {"style 0: at the rate", {}, rate(Value(0)), line, "CASERATE", {{50, "    126.00"}}},
      {"style 4: at the rate", {}, rate(Value(4)), line, "CASERATE", {{50, "    126.00"}}},
      {"no style: at the rate", {}, rate(Null()), line, "CASERATE", {{50, "    126.00"}}},
      {"a product without a row: no cell", {}, rate(Value(1)), {{"pno1", Value(999)}},
       "CASERATE", {}},
      {"a product without units per case counts 0", {}, rate(Value(1)), line, "CASERATE",
       {{50, "      0.00"}}, Value(""), "UPDATE product SET noofcase = NULL;"},
  });
}

}  // namespace tax_and_discount_cells_test
}  // namespace qz::text::testing
