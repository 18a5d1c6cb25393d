/*
 * Holds the table of the fifty-one line-cell kinds and the width ladders that some of them use.
 * Each kind ties a layout keyword to a composing rule, the setting that switches it on, the
 * setting that gives its column, and, where it needs them, a size setting, a line field, a mask, a
 * width or a ladder. A ladder turns a print-size setting into a field width and mask. A size that
 * no rung accepts gets the ladder's own width and mask. FindCellKind maps a keyword to its kind
 * without regard to letter case, and CellKinds hands the whole table to the composers.
 */
#include "text/cells/cell_kinds.h"

#include <array>


namespace qz::text::cells {

namespace {

using S = Setting;
using F = LineField;
using enum CellRule;
using enum RungTest;

// Each rung reads as test, size, width, mask. With this ladder, a size of 4 passes the first rung
// and gives width 5 with "#0.00". A size of 6 gives 6 with "##0.00". A size of 8 matches no rung
// and falls to the ladder's 9 with "######0.00".
constexpr std::array<WidthRung, 3> kAmountRungs = {{
    {AtMost, 5, 5, "#0.00"},
    {Equal, 6, 6, "##0.00"},
    {Equal, 7, 7, "###0.00"},
}};
// Same as the amount rungs except at size 7, where the mask carries one more leading digit place
// ("####0.00" against "###0.00") while the width stays 7.
constexpr std::array<WidthRung, 3> kTradeAmountRungs = {{
    {AtMost, 5, 5, "#0.00"},
    {Equal, 6, 6, "##0.00"},
    {Equal, 7, 7, "####0.00"},
}};
// One rung longer than the amount rungs, so a size of 8 still gets its own field of 8. Sizes 9 and
// 10 fall through to the ladder's 11 with "#######0.00".
constexpr std::array<WidthRung, 4> kMrpTotalRungs = {{
    {AtMost, 5, 5, "#0.00"},
    {Equal, 6, 6, "##0.00"},
    {Equal, 7, 7, "###0.00"},
    {Equal, 8, 8, "####0.00"},
}};
// The trade and sale rates: a size above 9 (or none) gives the aligned field of 11, not 10.
constexpr std::array<WidthRung, 5> kRateRungs = {{
    {AtMost, 5, 5}, {AtMost, 6, 6}, {AtMost, 7, 7}, {AtMost, 8, 8}, {AtMost, 9, 9},
}};
// The margins: a size of 12 gives 13, a larger one (or none) 7.
constexpr std::array<WidthRung, 8> kMarginRungs = {{
    {AtMost, 5, 5},   {AtMost, 6, 6},   {AtMost, 7, 7},   {AtMost, 8, 8},
    {AtMost, 9, 9},   {AtMost, 10, 10}, {AtMost, 11, 11}, {AtMost, 12, 13},
}};
// No rung carries a mask, so every size, the fallback included, leaves the mask to the composing
// rule. A size of 6 or 7 must match exactly; a size of 8 falls to 9.
constexpr std::array<WidthRung, 3> kReplacementRungs = {{
    {AtMost, 5, 5}, {Equal, 6, 6}, {Equal, 7, 7},
}};

}  // namespace

// The ladders are defined outside the unnamed namespace because the kinds below point at them by
// address. A kind reaches one only through its `.ladder` field.
const WidthLadder kAmountLadder{kAmountRungs, 9, "######0.00"};
const WidthLadder kTradeAmountLadder{kTradeAmountRungs, 9, "######0.00"};
// The width 11 and mask "#######0.00" apply to any MRP total size above 8 or to no size.
const WidthLadder kMrpTotalLadder{kMrpTotalRungs, 11, "#######0.00"};
// Rate rungs carry no masks, so neither does the fallback of 11.
const WidthLadder kRateLadder{kRateRungs, 11};
// A margin size of 13 or more, or no size, drops back to 7, narrower than the rungs below it.
const WidthLadder kMarginLadder{kMarginRungs, 7};
const WidthLadder kReplacementLadder{kReplacementRungs, 9};

namespace {

// Each kind's `.number` equals its place in the table plus one, 1 through 51. The job's
// traced-kind bitset of 64 is indexed by this number, so any new kind needs a number below 64.
// Fields a kind leaves out take the defaults of CellKind. A kind without `.testsFlag` leaves the
// flag test to its rule or does not make it at all. Every keyword is written in capitals and each
// appears once, which FindCellKind relies on.
const std::array<CellKind, 51> kKinds = {{
    {.number = 1, .keyword = "DIS3_PER", .rule = FixedNumber, .flag = S::DIS3_PER,
     .position = S::DIS3_PER_COL, .source = F::discount3, .mask = "#####0.00", .width = 5},
    {.number = 2, .keyword = "CASERATE", .rule = CaseRate, .flag = S::CaseRate,
     .position = S::CaseRateCol, .mask = "########0.00", .width = 10},
    {.number = 3, .keyword = "DIS4_PER", .rule = FixedNumber, .flag = S::DIS4_PER,
     .position = S::DIS4_PER_COL, .source = F::discount4, .mask = "#####0.00", .width = 5},
    {.number = 4, .keyword = "DIS3_AMT", .rule = FixedNumber, .flag = S::DIS3_AMT,
     .position = S::DIS3_AMT_COL, .source = F::discount3Amt, .mask = "#####0.00", .width = 7},
    {.number = 5, .keyword = "DIS4_AMT", .rule = FixedNumber, .flag = S::DIS4_AMT,
     .position = S::DIS4_AMT_COL, .source = F::discount4Amt, .mask = "#####0.00", .width = 7},
    // The specific cess rate takes its position from SPECIFICCESS_COL, without "_PER".
    {.number = 6, .keyword = "SPECIFICCESS_PER", .rule = TaxPercent, .flag = S::SPECIFICCESS_PER,
     .position = S::SPECIFICCESS_COL, .source = F::string6, .width = 5},
    {.number = 7, .keyword = "SPECIFICCESS_TAX", .rule = TaxAmount, .flag = S::SPECIFICCESS_TAX,
     .position = S::SPECIFICCESS_TAX_COL, .source = F::string6, .mask = "########0.00",
     .width = 8},
    {.number = 8, .keyword = "CESS_TAXPER", .rule = TaxPercent, .flag = S::CESS_TAXPER,
     .position = S::CESS_TAXPER_COL, .source = F::string5, .width = 5},
    {.number = 9, .keyword = "CESS_TAX", .rule = TaxAmount, .flag = S::CESS_TAX,
     .position = S::CESS_TAX_COL, .source = F::string5, .mask = "########0.00", .width = 8},
    {.number = 10, .keyword = "SGST_TAXPER", .rule = TaxPercent, .flag = S::SGST_TAXPER,
     .position = S::SGST_TAXPER_COL, .source = F::string1, .width = 5},
    {.number = 11, .keyword = "IGST_TAXPER", .rule = TaxPercent, .flag = S::IGST_TAXPER,
     .position = S::IGST_TAXPER_COL, .source = F::string2, .width = 5},
    {.number = 12, .keyword = "CGST_TAXPER", .rule = TaxPercent, .flag = S::CGST_TAXPER,
     .position = S::CGST_TAXPER_COL, .source = F::string3, .width = 5},
    // The taxable amount's mask begins with a blank; blanks do not count when it is fitted.
    {.number = 13, .keyword = "TAXABLE_AMT", .rule = FixedNumber, .flag = S::TAXABLE_AMT,
     .position = S::TAXABLE_AMT_COL, .source = F::double1, .mask = " ########0.00",
     .width = 10},
    {.number = 14, .keyword = "PRODUCT_HSN", .rule = Hsn, .flag = S::PRODUCT_HSN,
     .position = S::PRODUCT_HSN_COL, .size = S::PRODUCT_HSN_PRINTSIZE},
    {.number = 15, .keyword = "SGST_TAX", .rule = TaxAmount, .flag = S::SGST_TAX,
     .position = S::SGST_TAX_COL, .source = F::string1, .mask = "########0.00", .width = 8},
    {.number = 16, .keyword = "IGST_TAX", .rule = TaxAmount, .flag = S::IGST_TAX,
     .position = S::IGST_TAX_COL, .source = F::string2, .mask = "########0.00", .width = 8},
    {.number = 17, .keyword = "CGST_TAX", .rule = TaxAmount, .flag = S::CGST_TAX,
     .position = S::CGST_TAX_COL, .source = F::string3, .mask = "########0.00", .width = 8},
    {.number = 18, .keyword = "BATCHTOPRINT", .rule = Batch, .flag = S::batchtoprint,
     .testsFlag = true, .position = S::batchtoprintcol, .size = S::BatchToPrintNameSize},
    {.number = 19, .keyword = "PACKQTY", .rule = PackDate, .flag = S::packqty, .testsFlag = true,
     .position = S::packqtycol, .source = F::packno, .mask = "dd/mm/yy"},
    {.number = 20, .keyword = "NETSALERATE", .rule = NetSaleRate, .flag = S::netsalerate,
     .testsFlag = true, .position = S::netsaleratecol, .mask = "######0.00", .width = 7},
    {.number = 21, .keyword = "MRP", .rule = Mrp, .flag = S::mrp, .testsFlag = true,
     .position = S::mrpcol, .mask = "######0.00", .width = 7},
    {.number = 22, .keyword = "CASES", .rule = Cases, .flag = S::cases, .testsFlag = true,
     .position = S::casescol},
    {.number = 23, .keyword = "UNITNAME", .rule = UnitName, .flag = S::UnitName,
     .position = S::UnitNameCol},
    {.number = 24, .keyword = "PIECEQTY", .rule = PieceQty, .flag = S::PieceQty,
     .position = S::PieceQtyCol, .source = F::quantity, .mask = "######0.00"},
    // The trade rate never tests its flag itself.
    {.number = 25, .keyword = "TRADERATE", .rule = TradeRate, .flag = S::traderate,
     .position = S::traderatecol, .size = S::tradeRateprintsize, .ladder = &kRateLadder},
    {.number = 26, .keyword = "EXPTOPRINT", .rule = Expiry, .flag = S::exptoprint,
     .position = S::exptoprintcol, .source = F::exptoprint},
    {.number = 27, .keyword = "PRDCOMPOSITION", .rule = Name, .flag = S::Composition,
     .testsFlag = true, .position = S::CompositionCol, .size = S::CompositionPrintsize,
     .ladder = &kExactSizeLadder, .name = NameSource::Composition},
    {.number = 28, .keyword = "MDISSUM", .rule = DiscountPercent, .flag = S::dispertot,
     .testsFlag = true, .position = S::dispertotcol, .size = S::dispertotSize,
     .source = F::discountper, .ladder = &kExactSizeLadder},
    {.number = 29, .keyword = "MARGINAMT", .rule = Margin, .flag = S::MarginAmt, .testsFlag = true,
     .position = S::MarginAmtCol, .size = S::MarginAmtSize, .ladder = &kMarginLadder},
    {.number = 30, .keyword = "TOTALMARGINAMT", .rule = Margin, .flag = S::TotMarginAmt,
     .testsFlag = true, .position = S::TotMarginAmtCol, .size = S::TotMarginAmtSize,
     .ladder = &kMarginLadder, .margin = MarginOf::Line},
    {.number = 31, .keyword = "WEIGHT", .rule = Weight, .flag = S::Weight, .testsFlag = true,
     .position = S::wtcol, .source = F::quantity, .mask = "###0.00", .width = 5},
    {.number = 32, .keyword = "PRODCOMP", .rule = Name, .flag = S::ProdComp, .testsFlag = true,
     .position = S::ProdCompCol, .size = S::ProdCompPrintSize, .ladder = &kExactSizeLadder,
     .name = NameSource::Company},
    {.number = 33, .keyword = "INSTRATE", .rule = LadderAmount, .flag = S::instrate,
     .testsFlag = true, .position = S::instratecol, .size = S::instrateprintsize,
     .ladder = &kAmountLadder, .amount = AmountSource::StockInstRate},
    {.number = 34, .keyword = "DISFORNET", .rule = LadderAmount, .flag = S::DisForNet,
     .testsFlag = true, .position = S::DisForNetcol, .size = S::DisForNetprintsize,
     .source = F::disfornet, .ladder = &kAmountLadder, .missing = WhenMissing::Zero},
    {.number = 35, .keyword = "EXCISE", .rule = Excise, .flag = S::excise, .testsFlag = true,
     .position = S::excisecol, .size = S::exciseprintsize, .source = F::excise,
     .ladder = &kAmountLadder, .missing = WhenMissing::Zero},
    {.number = 36, .keyword = "FREEAMT", .rule = LadderAmount, .flag = S::FreeAmt,
     .testsFlag = true, .position = S::FreeAmtcol, .size = S::FreeAmtprintsize,
     .ladder = &kAmountLadder, .amount = AmountSource::FreeAmount},
    {.number = 37, .keyword = "TRATEAMOUNT", .rule = LadderAmount, .flag = S::TRateAmount,
     .testsFlag = true, .position = S::TRateAmountcol, .size = S::TRateAmountprintsize,
     .ladder = &kTradeAmountLadder, .amount = AmountSource::StockTradeRateTimesQty},
    {.number = 38, .keyword = "RPLQTY", .rule = Replacement, .flag = S::rplqty, .testsFlag = true,
     .position = S::RplQtyCol, .size = S::RplQtyprintsize, .source = F::repqty,
     .ladder = &kReplacementLadder},
    {.number = 39, .keyword = "GODOWN", .rule = CutToSize, .flag = S::Godown, .testsFlag = true,
     .position = S::GodownCol, .size = S::godownprintsize, .source = F::godownname},
    {.number = 40, .keyword = "RACK", .rule = CutToSize, .flag = S::RACK, .testsFlag = true,
     .position = S::RACKCol, .size = S::RACKprintsize},
    {.number = 41, .keyword = "TOTQTY", .rule = TotalQuantity, .flag = S::totqty,
     .testsFlag = true, .position = S::totqtycol, .width = 7},
    {.number = 42, .keyword = "DISCOUNTRS", .rule = LadderAmount, .flag = S::DiscountRs,
     .testsFlag = true, .position = S::DiscountRscol, .size = S::DiscountRsprintsize,
     .source = F::discountrs, .ladder = &kAmountLadder},
    {.number = 43, .keyword = "DISCOUNTRSQTY", .rule = LadderAmount, .flag = S::DiscountRsqty,
     .testsFlag = true, .position = S::DiscountRsqtycol, .size = S::DiscountRsqtyprintsize,
     .source = F::DisQty, .ladder = &kAmountLadder},
    {.number = 44, .keyword = "MRPTOTAL", .rule = LadderAmount, .flag = S::mrptotal,
     .testsFlag = true, .position = S::mrptotalcol, .size = S::mrptotalprintsize,
     .ladder = &kMrpTotalLadder, .amount = AmountSource::MrpTotal},
    {.number = 45, .keyword = "DISCOUNTAMOUNT", .rule = FixedNumber, .flag = S::discountamount,
     .testsFlag = true, .position = S::discountamountcol, .source = F::discount1Amt,
     .mask = "####0.00", .width = 7, .missing = WhenMissing::Zero},
    {.number = 46, .keyword = "TRADEDISAMT", .rule = FixedNumber, .flag = S::tradedisamt,
     .testsFlag = true, .position = S::tradedisamtcol, .source = F::discount2Amt,
     .mask = "######0.00", .width = 7},
    {.number = 47, .keyword = "SHORT", .rule = Short, .flag = S::short_, .testsFlag = true,
     .position = S::shortcol, .mask = "########0.00", .width = 9},
    {.number = 48, .keyword = "GROUPNAME", .rule = Name, .flag = S::Prodgroup, .testsFlag = true,
     .position = S::ProdgroupCol, .size = S::ProdgroupPrintsize, .source = F::groupname,
     .ladder = &kExactSizeLadder, .name = NameSource::Group},
    {.number = 49, .keyword = "SALESMAN", .rule = Name, .flag = S::salesman, .testsFlag = true,
     .position = S::salesmanCol, .size = S::salesmanPrintsize, .ladder = &kExactSizeLadder,
     .name = NameSource::Salesman},
    {.number = 50, .keyword = "SALERATE", .rule = SaleRate, .flag = S::salerate, .testsFlag = true,
     .position = S::saleratecol, .size = S::SaleRateprintsize, .ladder = &kRateLadder},
    // The quantity tests its flags per cell: `qty` for the quantity cell, `free` for the free.
    {.number = 51, .keyword = "QTY", .rule = Quantity, .flag = S::qty, .position = S::qtycol},
}};

}  // namespace

// The span covers the static table, so it stays valid for the whole run and keeps the table's
// order by number.
std::span<const CellKind> CellKinds() { return kKinds; }

// Returns the kind whose keyword equals the given one, ignoring ASCII letter case. It returns
// nullptr for an empty keyword, one longer than the buffer, or one not in the table.
const CellKind* FindCellKind(std::string_view keyword) {
  // No keyword is longer than 16 letters; the match ignores letter case only.
  char upper[32];
  // The empty test also keeps the first-letter comparison below from reading past an empty view.
  // The length test keeps the copy inside `upper`, which holds 32 letters against a longest
  // keyword of 16 ("SPECIFICCESS_PER").
  if (keyword.empty() || keyword.size() > sizeof upper) return nullptr;
  // Only 'a' to 'z' are raised to capitals; digits, '_' and any other byte are copied unchanged.
  // So "dis3_per" becomes "DIS3_PER" and matches kind 1.
  for (size_t i = 0; i < keyword.size(); ++i) {
    char c = keyword[i];
    upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // The view covers only the bytes written, never the rest of the uninitialised buffer.
  std::string_view u(upper, keyword.size());
  // The search is a linear scan of all fifty-one kinds. Length and first letter are compared
  // before the full text to skip most kinds cheaply. Because lengths must be equal, "mrp" finds
  // only kind 21 and "mrptotal" only kind 44, even though one keyword begins the other.
  for (const CellKind& k : kKinds)
    if (k.keyword.size() == u.size() && k.keyword[0] == u[0] && k.keyword == u) return &k;
  // A keyword outside the table, such as a misspelt or unknown layout word, yields nullptr. The
  // caller must check the result before using it.
  return nullptr;
}

}  // namespace qz::text::cells
