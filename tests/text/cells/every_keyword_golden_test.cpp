// Every keyword of the catalogue on one line, as a sale printer asks for them: once with every
// flag on and every setting given, once with every optional column Null.
#include <cstdio>

#include "cells_fixture.h"
#include "text/cells/cell_kinds.h"

namespace qz::text::testing {
namespace {

// One line per cell: the keyword's number and name, the position and the text in brackets.
std::string Render(CellsJob& job, const Value& noofcase, const Value& mrp) {
  std::string out;
  for (const cells::CellKind& k : cells::CellKinds()) {
    Value extra("");
    if (k.keyword == "CASES") extra = noofcase;
    if (k.keyword == "MRP") extra = mrp;
    LineCells cells = job.Cells(k.keyword, extra);
    char head[48];
    std::snprintf(head, sizeof head, "%2d %-16s", k.number, std::string(k.keyword).c_str());
    if (cells.empty()) out += std::string(head) + " (none)\n";
    for (const LineCell& c : cells) {
      EXPECT_EQ(c.text.find('\0'), std::string::npos) << k.keyword;
      char pos[16];
      std::snprintf(pos, sizeof pos, " %4d ", static_cast<int>(c.position));
      out += head + std::string(pos) + "[" + qz::test::Visible(c.text) + "]\n";
    }
  }
  return out;
}

// Every flag of both layout rows on, each kind at its own column.
Columns FirstRow() {
  return {{"batchtoprint", Yes()},   {"batchtoprintcol", Value(10)},
          {"BatchToPrintNameSize", Value(8)}, {"BatchToPrintalign", Value("L")},
          {"packqty", Yes()},        {"packqtycol", Value(19)},
          {"netsalerate", Yes()},    {"netsaleratecol", Value(28)},
          {"mrp", Yes()},            {"mrpcol", Value(36)},
          {"cases", Yes()},          {"casescol", Value(44)},
          {"casecalculation", Yes()},
          {"traderate", Yes()},      {"traderatecol", Value(56)},
          {"DiscountRs", Yes()},     {"DiscountRscol", Value(64)},
          {"DiscountRsprintsize", Value(6)},
          {"discountamount", Yes()}, {"discountamountcol", Value(71)},
          {"short", Yes()},          {"shortcol", Value(79)},
          {"salerate", Yes()},       {"saleratecol", Value(89)},
          {"actualratescheme", Value(0)},
          {"qty", Yes()},            {"qtycol", Value(97)},
          {"free", Yes()},           {"freecol", Value(108)},
          {"qtyfreelot", Value(3)},  {"qtysize", Value(10)},
          {"qtyalign", Value("R")},  {"qtywithpack", Yes()}};
}

Columns SecondRow() {
  return {{"DIS3_PER", Yes()},         {"DIS3_PER_COL", Value(114)},
          {"DIS4_PER", Yes()},         {"DIS4_PER_COL", Value(120)},
          {"DIS3_AMT", Yes()},         {"DIS3_AMT_COL", Value(126)},
          {"DIS4_AMT", Yes()},         {"DIS4_AMT_COL", Value(134)},
          {"CaseRate", Yes()},         {"CaseRateCol", Value(142)},
          {"CaseRateStyle", Value(1)},
          {"SPECIFICCESS_PER", Yes()}, {"SPECIFICCESS_COL", Value(153)},
          {"SPECIFICCESS_TAX", Yes()}, {"SPECIFICCESS_TAX_COL", Value(159)},
          {"CESS_TAXPER", Yes()},      {"CESS_TAXPER_COL", Value(168)},
          {"CESS_TAX", Yes()},         {"CESS_TAX_COL", Value(174)},
          {"SGST_TAXPER", Yes()},      {"SGST_TAXPER_COL", Value(183)},
          {"IGST_TAXPER", Yes()},      {"IGST_TAXPER_COL", Value(189)},
          {"CGST_TAXPER", Yes()},      {"CGST_TAXPER_COL", Value(195)},
          {"TAXABLE_AMT", Yes()},      {"TAXABLE_AMT_COL", Value(201)},
          {"PRODUCT_HSN", Yes()},      {"PRODUCT_HSN_COL", Value(212)},
          {"PRODUCT_HSN_PRINTSIZE", Value(10)},
          {"SGST_TAX", Yes()},         {"SGST_TAX_COL", Value(223)},
          {"IGST_TAX", Yes()},         {"IGST_TAX_COL", Value(232)},
          {"CGST_TAX", Yes()},         {"CGST_TAX_COL", Value(241)},
          {"UnitName", Yes()},         {"UnitNameCol", Value(250)},
          {"UnitStyle", Value(1)},
          {"PieceQty", Yes()},         {"PieceQtyCol", Value(256)},
          {"PieceQtyStyle", Value(2)},
          {"exptoprint", Yes()},       {"exptoprintcol", Value(268)},
          {"expToprintformat", Value("mm/yy")},
          {"Composition", Yes()},      {"CompositionCol", Value(274)},
          {"CompositionPrintsize", Value(8)},
          {"dispertot", Yes()},        {"dispertotcol", Value(283)},
          {"dispertotSize", Value(5)},
          {"MarginAmt", Yes()},        {"MarginAmtCol", Value(289)},
          {"MarginAmtSize", Value(7)}, {"MarginAmtStyle", Value(3)},
          {"TotMarginAmt", Yes()},     {"TotMarginAmtCol", Value(297)},
          {"TotMarginAmtSize", Value(8)},
          {"Weight", Yes()},           {"wtcol", Value(306)},
          {"ProdComp", Yes()},         {"ProdCompCol", Value(312)},
          {"ProdCompPrintSize", Value(10)}, {"ProdCompType", Value(1)},
          {"instrate", Yes()},         {"instratecol", Value(323)},
          {"instrateprintsize", Value(6)},
          {"DisForNet", Yes()},        {"DisForNetcol", Value(330)},
          {"DisForNetprintsize", Value(5)},
          {"excise", Yes()},           {"excisecol", Value(336)},
          {"exciseprintsize", Value(5)},
          {"FreeAmt", Yes()},          {"FreeAmtcol", Value(342)},
          {"FreeAmtprintsize", Value(7)}, {"FreeAmtType", Value(1)},
          {"TRateAmount", Yes()},      {"TRateAmountcol", Value(350)},
          {"TRateAmountprintsize", Value(8)},
          {"rplqty", Yes()},           {"RplQtyCol", Value(360)},
          {"RplQtyprintsize", Value(5)}, {"RplQtyAlign", Value("R")},
          {"Godown", Yes()},           {"GodownCol", Value(366)},
          {"godownprintsize", Value(6)},
          {"RACK", Yes()},             {"RACKCol", Value(373)},
          {"RACKprintsize", Value(6)},
          {"totqty", Yes()},           {"totqtycol", Value(380)},
          {"DiscountRsqty", Yes()},    {"DiscountRsqtycol", Value(388)},
          {"DiscountRsqtyprintsize", Value(5)},
          {"mrptotal", Yes()},         {"mrptotalcol", Value(394)},
          {"mrptotalprintsize", Value(8)}, {"MrpTotalWithFree", Yes()},
          {"tradedisamt", Yes()},      {"tradedisamtcol", Value(403)},
          {"Prodgroup", Yes()},        {"ProdgroupCol", Value(411)},
          {"ProdgroupPrintsize", Value(12)},
          {"salesman", Yes()},         {"salesmanCol", Value(424)},
          {"salesmanPrintsize", Value(12)},
          {"NetRateStyle", Value(2)},  {"mrpstyle", Value(2)},
          {"traderatestyle", Value(2)}, {"tradeRateprintsize", Value(7)},
          {"tradeRatealign", Value("R")}, {"saleratestyle", Value(1)},
          {"SaleRateprintsize", Value(7)}, {"SaleRatealign", Value("R")},
          {"QtyFormat", Value("")}};
}

TEST(EveryKeyword, OneLineWithEveryFlagOn) {
  CellsDb& db = Db();
  db.Standard({{"excise", Value(4.5)}, {"discountrs", Value(5.0)}, {"disfornet", Value(2.5)},
               {"DisQty", Value(1.0)}, {"repqty", Value(1.0)}});
  db.exec(
      "UPDATE temp4 SET string2 = '', string5 = '950.00|QUZ|9.50|QUZ|1',"
      " string6 = '950.00|QUZ|12.00|QUZ|1.2';");
  db.Layout(FirstRow(), SecondRow(), {{"decimalupto", Value(2)}, {"Multidiscount", Value(0)}});
  CellsJob job(db);
  EXPECT_TRUE(qz::test::MatchesGolden("text_cells/every_keyword_every_flag.golden",
                                      Render(job, Value(12.0), Value(120.0))));
}

TEST(EveryKeyword, OneLineWithEveryOptionalColumnNull) {
  CellsDb& db = Db();
  Columns line;
  for (const auto& [name, value] : CellsDb::StandardLine())
    if (name != "invno" && name != "recpos" && name != "productPos") line.emplace_back(name, Null());
  db.Standard(line);
  db.exec("DELETE FROM temp4; DELETE FROM saleDetailVariety;");
  // The flags and positions stay; every size, style, alignment, mask and code is Null.
  Columns first, second;
  for (const auto& [name, value] : FirstRow())
    first.emplace_back(name, value.isBool() || name.ends_with("col") ? value : Null());
  for (const auto& [name, value] : SecondRow())
    second.emplace_back(name, value.isBool() || name.ends_with("COL") || name.ends_with("Col") ||
                                      name.ends_with("col")
                                  ? value
                                  : Null());
  // casecalculation and the other Yes/No settings are Null too.
  for (auto& [name, value] : first)
    if (name == "casecalculation" || name == "qtywithpack") value = Null();
  for (auto& [name, value] : second)
    if (name == "MrpTotalWithFree") value = Null();
  db.Layout(first, second, {{"decimalupto", Null()}, {"Multidiscount", Null()}});
  CellsJob job(db);
  EXPECT_TRUE(qz::test::MatchesGolden("text_cells/every_keyword_every_optional_null.golden",
                                      Render(job, Null(), Null())));
}

}  // namespace
}  // namespace qz::text::testing
