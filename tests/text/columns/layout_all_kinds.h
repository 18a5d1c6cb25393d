// A layout record with every column kind switched on: a realistic wide grid whose positions do
// not follow the order of the walk (the HSN and case-rate columns sit among earlier ones).
#pragma once

#include <string>
#include <vector>

#include "layout_fixture.h"

namespace qz::text::testing {

// Builds the distributionparameter half of the wide layout as name and SQL-literal pairs. Every
// kind is switched on with the flag "-1" and given a position and a quoted caption. Some kinds
// also get size or align fields: qty, tax, PackQty, ProductCode and DiscountRs. Positions climb in
// listing order, from sno at 1 to PackInv at 226, so this row alone would already come out sorted.
// No pair is named recordname, so LayoutDb::set stores the row as 'INV', the same name it gives
// the second row.
inline Row AllKindsFirstRow() {
  return {
      {"sno", "-1"}, {"snocol", "1"}, {"snoprint", "'S.No'"},
      {"product", "-1"}, {"productcol", "6"}, {"productprint", "'Product Name'"},
      {"productprintsize", "20"}, {"printmidstyle", "3"},
      {"mfg", "-1"}, {"mfgcol", "30"}, {"mfgprint", "'Mfg'"},
      {"pack", "-1"}, {"packcol", "36"}, {"packingprint", "'Pack'"},
      {"cases", "-1"}, {"casescol", "44"}, {"casesprint", "'Cases'"},
      {"batch", "-1"}, {"batchcol", "50"}, {"batchprint", "'Batch No'"},
      {"expdate", "-1"}, {"expdatecol", "60"}, {"expdateprint", "'Expiry'"},
      {"mrp", "-1"}, {"mrpcol", "68"}, {"mrpprint", "'M.R.P.'"},
      {"traderate", "-1"}, {"traderatecol", "76"}, {"traderateprint", "'T.Rate'"},
      {"qty", "-1"}, {"qtycol", "85"}, {"qtyprint", "'Qty'"},
      {"qtyfreelot", "6"}, {"qtysize", "0"}, {"qtyalign", "'C'"},
      {"free", "-1"}, {"freecol", "93"}, {"freeprint", "'Free'"},
      {"discountrate", "-1"}, {"discountratecol", "100"}, {"discountrateprint", "'Dis%'"},
      {"tradediscount", "-1"}, {"tradediscountcol", "107"}, {"tradediscountprint", "'TD%'"},
      {"salerate", "-1"}, {"saleratecol", "113"}, {"salerateprint", "'Rate'"},
      {"amountrate", "-1"}, {"amountratecol", "123"}, {"amountrateprint", "'Amount'"},
      {"mfgdate", "-1"}, {"mfgdatecol", "133"}, {"mfgdateprint", "'Mfg.Dt'"},
      {"taxrate", "-1"}, {"taxratecol", "141"}, {"taxrateprint", "'GST%'"},
      {"taxprintsize", "6"}, {"taxalign", "'R'"},
      {"leakage", "-1"}, {"leakagecol", "148"}, {"leakageprint", "'Leak'"},
      {"short", "-1"}, {"shortcol", "154"}, {"shortprint", "'Short'"},
      {"netsalerate", "-1"}, {"netsaleratecol", "164"}, {"netsalerateprint", "'NetRate'"},
      {"netsaleamount", "-1"}, {"netsaleamountcol", "172"}, {"netsaleamountprint", "'Net Amt'"},
      {"discountamount", "-1"}, {"discountamountcol", "182"},
      {"discountamountprint", "'DisAmt'"},
      {"taxamount", "-1"}, {"taxamountcol", "190"}, {"taxamountprint", "'TaxAmt'"},
      {"batchtoprint", "-1"}, {"batchtoprintcol", "198"}, {"batchtoprintname", "'Batch'"},
      {"PackQty", "-1"}, {"PackQtycol", "205"}, {"PackQtyprint", "'PQty'"},
      {"PackQtyPrintsize", "6"}, {"PackQtyalign", "'C'"},
      {"ProductCode", "-1"}, {"ProductCodecol", "212"}, {"ProductCodeprint", "'Code'"},
      {"ProductCodeprintsize", "5"}, {"ProductCodeAlign", "'L'"},
      {"DiscountRs", "-1"}, {"DiscountRscol", "218"}, {"DiscountRsprint", "'Dis Rs'"},
      {"DiscountRsPrintsize", "7"},
      {"PackInv", "-1"}, {"PackInvCol", "226"}, {"PackInvPrint", "'PackInv'"},
  };
}

// Builds the distributionpara half as name and SQL-literal pairs, again without a recordname, so
// it pairs with the first row under 'INV'. Positions go on from 232, with three exceptions that
// are listed out of place. DSizecol is listed before MrpTotal's 257, yet its value of 300 falls
// after Rack's 296. PRODUCT_HSN_COL 24 belongs between product at 6 and mfg at 30. CaseRateCol 260
// falls between MrpTotal and excise. The row also holds tradeRateprintsize and SaleRateprintsize,
// size fields named after kinds whose flags live in the first row.
inline Row AllKindsSecondRow() {
  return {
      {"tradeRateprintsize", "8"}, {"SaleRateprintsize", "9"},
      {"discountrsqty", "-1"}, {"discountrsqtycol", "232"}, {"discountrsqtyprint", "'DisRsQty'"},
      {"DiscountRsqtyprintsize", "9"},
      {"tradedisamt", "-1"}, {"tradedisamtcol", "242"}, {"tradedisamtprintname", "'TDAmt'"},
      {"tradedisamtsize", "6"},
      {"Totqty", "-1"}, {"Totqtycol", "249"}, {"Totqtyprint", "'TotQty'"},
      {"Dsize", "-1"}, {"DSizecol", "300"}, {"DSizeprintsize", "4"},
      {"MrpTotal", "-1"}, {"MrpTotalcol", "257"}, {"MrpTotalprint", "'MRPTotal'"},
      {"excise", "-1"}, {"excisecol", "266"}, {"exciseprint", "'Excise'"},
      {"exciseprintsize", "7"},
      {"DisForNet", "-1"}, {"DisForNetcol", "274"}, {"DisForNetprint", "'DisNet'"},
      {"DisForNetprintsize", "6"},
      {"FreeAmt", "-1"}, {"FreeAmtcol", "281"}, {"FreeAmtprint", "'FreeAmt'"},
      {"FreeAmtprintsize", "8"},
      {"Godown", "-1"}, {"Godowncol", "291"}, {"GodownprintName", "'Godown'"},
      {"GodownPrintSize", "4"},
      {"Rack", "-1"}, {"Rackcol", "296"}, {"RackprintName", "'Rack'"}, {"RackPrintSize", "9"},
      {"instrate", "-1"}, {"instratecol", "312"}, {"instrateprint", "'InsRate'"},
      {"instrateprintsize", "7"},
      {"trateamount", "-1"}, {"trateamountcol", "320"}, {"trateamountprint", "'TRAmt'"},
      {"trateamountprintsize", "5"},
      {"rplqty", "-1"}, {"rplqtycol", "326"}, {"rplqtyprint", "'Repl'"},
      {"rplqtyprintsize", "9"},
      {"dispertot", "-1"}, {"dispertotCol", "333"}, {"dispertotPrintName", "'DisTot'"},
      {"dispertotSize", "8"},
      {"Weight", "-1"}, {"wtcol", "342"}, {"wtprintname", "'Wt'"}, {"wtprintsize", "5"},
      {"MarginAmt", "-1"}, {"MarginAmtCol", "348"}, {"MarginAmtPrintName", "'Margin'"},
      {"MarginAmtSize", "7"},
      {"ProdComp", "-1"}, {"ProdCompCol", "356"}, {"ProdCompPrintName", "'Company'"},
      {"ProdCompPrintSize", "9"},
      {"Composition", "-1"}, {"CompositionCol", "366"},
      {"CompositionPrintName", "'Composition'"}, {"CompositionPrintsize", "6"},
      {"TotMarginAmt", "-1"}, {"TotMarginAmtCol", "373"},
      {"TotMarginAmtPrintName", "'TotMargin'"}, {"TotMarginAmtSize", "9"},
      {"exptoprint", "-1"}, {"exptoprintcol", "383"}, {"exptoprintname", "'  Exp.Dt  '"},
      {"Prodgroup", "-1"}, {"ProdgroupCol", "390"}, {"ProdgroupPrintName", "'Group'"},
      {"ProdgroupPrintsize", "6"},
      {"salesman", "-1"}, {"salesmanCol", "397"}, {"salesmanPrintName", "'Salesman Name'"},
      {"salesmanPrintsize", "7"},
      {"UnitName", "-1"}, {"UnitNameCol", "405"}, {"UnitNamePrintName", "'Unit'"},
      {"PieceQty", "-1"}, {"PieceQtyCol", "410"}, {"PieceQtyPrintName", "'Pcs'"},
      {"SGST_TAXPER", "-1"}, {"SGST_TAXPER_COL", "415"}, {"SGST_TAXPER_PRINTNAME", "'SGST%'"},
      {"SGST_TAX", "-1"}, {"SGST_TAX_COL", "421"}, {"SGST_TAX_PRINTNAME", "'SGST Amt'"},
      {"IGST_TAXPER", "-1"}, {"IGST_TAXPER_COL", "430"}, {"IGST_TAXPER_PRINTNAME", "'IGST%'"},
      {"IGST_TAX", "-1"}, {"IGST_TAX_COL", "436"}, {"IGST_TAX_PRINTNAME", "'IGST Amt'"},
      {"CGST_TAXPER", "-1"}, {"CGST_TAXPER_COL", "445"}, {"CGST_TAXPER_PRINTNAME", "'CGST%'"},
      {"CGST_TAX", "-1"}, {"CGST_TAX_COL", "451"}, {"CGST_TAX_PRINTNAME", "'CGST Amt'"},
      {"PRODUCT_HSN", "-1"}, {"PRODUCT_HSN_COL", "24"}, {"PRODUCT_HSN_PRINTNAME", "'HSN'"},
      {"PRODUCT_HSN_PRINTSIZE", "8"},
      {"TAXABLE_AMT", "-1"}, {"TAXABLE_AMT_COL", "460"}, {"TAXABLE_AMT_PRINTNAME", "'Taxable'"},
      {"CESS_TAXPER", "-1"}, {"CESS_TAXPER_COL", "471"}, {"CESS_TAXPER_PRINTNAME", "'Cess%'"},
      {"CESS_TAX", "-1"}, {"CESS_TAX_COL", "477"}, {"CESS_TAX_PRINTNAME", "'Cess Amt'"},
      {"SPECIFICCESS_PER", "-1"}, {"SPECIFICCESS_COL", "486"},
      {"SPECIFICCESS_PRINTNAME", "'SpC%'"},
      {"SPECIFICCESS_TAX", "-1"}, {"SPECIFICCESS_TAX_COL", "492"},
      {"SPECIFICCESS_TAX_PRINTNAME", "'SpCessAmt'"},
      {"DIS3_PER", "-1"}, {"DIS3_PER_COL", "501"}, {"DIS3_PER_PRINTNAME", "'Dis3%'"},
      {"DIS4_PER", "-1"}, {"DIS4_PER_COL", "510"}, {"DIS4_PER_PRINTNAME", "'Dis4%'"},
      {"DIS3_AMT", "-1"}, {"DIS3_AMT_COL", "519"}, {"DIS3_AMT_PRINTNAME", "'Dis3Amt'"},
      {"DIS4_AMT", "-1"}, {"DIS4_AMT_COL", "528"}, {"DIS4_AMT_PRINTNAME", "'Dis4Amt'"},
      {"CaseRate", "-1"}, {"CaseRateCol", "260"}, {"CaseRatePrintName", "'CaseRate'"},
  };
}

// Three SizeMaster literals for the Dsize kind of AllKindsSecondRow. The SizeColumns cases show
// sizes starting at DSizecol and stepping by DSizeprintsize. Here that means S at 300, M at 304
// and L at 308, which stay below instrate at 312.
inline std::vector<std::string> AllKindsSizes() { return {"'S'", "'M'", "'L'"}; }

}  // namespace qz::text::testing
