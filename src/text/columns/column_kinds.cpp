/*
 * Builds the fixed, compile-time table of the product grid's 69 column kinds, which the column
 * table builder walks in order. Small constexpr helpers each fill one ColumnKind for a family of
 * caption rules. Each helper uses the kind's name as its flag field and fixes the side or gate
 * where that family implies one. ProductColumnKinds hands out the whole array. FindColumnKind
 * looks up one kind by flag name without regard to case, which lets AddExciseColumn run the excise
 * kind on its own.
 */
#include "text/columns/column_kinds.h"

#include <array>

#include "base/text.h"

namespace qz::text {

namespace {

using enum LayoutSide;
using enum ColumnGate;
using enum CaptionRule;

// A kind whose caption is the trimmed caption (with the emptiness test unless said otherwise).
constexpr ColumnKind Plain(int n, std::string_view name, LayoutSide side, ColumnGate gate,
                           std::string_view position, std::string_view caption,
                           CaptionRule rule = Trimmed) {
  // The name is passed twice, once as the kind and once as its flag field. The size and alignment
  // fields stay empty, so this helper only suits rules that read nothing but the caption.
  return {n, name, side, gate, name, position, caption, rule};
}

// Right-set in W when the trimmed caption is at most `fitTest` long (W = fitTest unless given).
constexpr ColumnKind Fits(int n, std::string_view name, LayoutSide side, ColumnGate gate,
                          std::string_view position, std::string_view caption, int fitTest,
                          int width = 0) {
  // A width of 0 means "use fitTest". Fits(..., 7) right-sets a caption of at most 7 bytes in 7.
  // Fits(..., 7, 9) right-sets it in 9, so an 8- or 9-byte caption is left unchanged rather than
  // set. This is also why an explicit width of 0 cannot be asked for.
  ColumnKind k{n, name, side, gate, name, position, caption, RightSetWhenFits};
  k.fitTest = fitTest;
  k.width = width ? width : fitTest;
  return k;
}

// Right-set in a width chosen by a ladder on a size field.
constexpr ColumnKind Laddered(int n, std::string_view name, ColumnGate gate,
                              std::string_view position, std::string_view caption,
                              std::string_view size, SizeLadder ladder = kLadder5679) {
  // Laddered kinds always sit on the second row. The default ladder has no width 8, so a size of 8
  // gives 9. Only dispertot passes kLadder5To10.
  ColumnKind k{n, name, Second, gate, name, position, caption, Ladder, size};
  k.ladder = ladder;
  return k;
}

// The first fill and the alignment letter of an alignment field (or a fixed letter).
constexpr ColumnKind Lettered(int n, std::string_view name, std::string_view position,
                              std::string_view caption, std::string_view size,
                              std::string_view align, char fixedLetter = 0) {
  // Lettered kinds sit on the first row and always run. When align is empty, captionOf in the
  // builder makes the letter from fixedLetter instead of reading a field, as for DiscountRs with
  // 'R'.
  ColumnKind k{n, name, First, None, name, position, caption, LetterAligned, size, align};
  k.fixedLetter = fixedLetter;
  return k;
}

// Right-set in W without the emptiness test (the GST, cess and extra-discount kinds).
constexpr ColumnKind Always(int n, std::string_view name, std::string_view position,
                            std::string_view caption, int width) {
  // Every Always kind is on the second row behind the per-kind test and reads no size field. Its
  // width is fixed here, and an empty caption still becomes width blanks.
  ColumnKind k{n, name, Second, PerKind, name, position, caption, RightSetAlways};
  k.width = width;
  return k;
}

// The general form is used for rules that take a size or alignment field but no width, fitTest or
// ladder. Those members keep their defaults (0, 0 and kLadder5679).
constexpr ColumnKind With(int n, std::string_view name, LayoutSide side, ColumnGate gate,
                          std::string_view position, std::string_view caption, CaptionRule rule,
                          std::string_view size = {}, std::string_view align = {}) {
  return {n, name, side, gate, name, position, caption, rule, size, align};
}

// The array order is the walk order. It matters in two ways. First, the Free kind's join under
// codes 1 and 3 rewrites whatever entry was added last, which is the qty entry just before it when
// qty's flag is set. Second, the final stable sort by position keeps this order among entries with
// equal positions.
constexpr std::array<ColumnKind, 69> kKinds = {{
    // The leading columns of the first layout row.
    Plain(1, "sno", First, None, "snocol", "snoprint"),
    With(2, "product", First, None, "productcol", "productprint", BoldProduct, "productprintsize",
         "printmidstyle"),
    Plain(3, "mfg", First, None, "mfgcol", "mfgprint"),
    Plain(4, "pack", First, None, "packcol", "packingprint"),
    Fits(5, "cases", First, None, "casescol", "casesprint", 5),
    Plain(6, "batch", First, None, "batchcol", "batchprint"),
    Plain(7, "expdate", First, None, "expdatecol", "expdateprint"),
    Fits(8, "mrp", First, None, "mrpcol", "mrpprint", 7),
    With(9, "traderate", First, Inner, "traderatecol", "traderateprint", RateLadder,
         "tradeRateprintsize"),
    // Quantity and free share the grid by the qtyfreelot code.
    With(10, "qty", First, None, "qtycol", "qtyprint", Quantity, "qtysize", "qtyalign"),
    With(11, "free", First, None, "freecol", "freeprint", Free, "qtysize", "qtyalign"),
    Fits(12, "discountrate", First, None, "discountratecol", "discountrateprint", 6),
    Fits(13, "tradediscount", First, None, "tradediscountcol", "tradediscountprint", 5),
    With(14, "salerate", First, Inner, "saleratecol", "salerateprint", RateLadder,
         "SaleRateprintsize"),
    // The amount caption is right-set in 9 only when it is at most 7 long.
    Fits(15, "amountrate", First, None, "amountratecol", "amountrateprint", 7, 9),
    Plain(16, "mfgdate", First, None, "mfgdatecol", "mfgdateprint"),
    Lettered(17, "taxrate", "taxratecol", "taxrateprint", "taxprintsize", "taxalign"),
    Plain(18, "leakage", First, None, "leakagecol", "leakageprint"),
    Fits(19, "short", First, None, "shortcol", "shortprint", 7, 9),
    Fits(20, "netsalerate", First, None, "netsaleratecol", "netsalerateprint", 7),
    Fits(21, "netsaleamount", First, None, "netsaleamountcol", "netsaleamountprint", 7, 9),
    Fits(22, "discountamount", First, None, "discountamountcol", "discountamountprint", 7),
    Fits(23, "taxamount", First, None, "taxamountcol", "taxamountprint", 7),
    Plain(24, "batchtoprint", First, None, "batchtoprintcol", "batchtoprintname"),
    Lettered(25, "PackQty", "PackQtycol", "PackQtyprint", "PackQtyPrintsize", "PackQtyalign"),
    Lettered(26, "ProductCode", "ProductCodecol", "ProductCodeprint", "ProductCodeprintsize",
             "ProductCodeAlign"),
    // The rupee discount is always right-set after its first fill.
    Lettered(27, "DiscountRs", "DiscountRscol", "DiscountRsprint", "DiscountRsPrintsize", {}, 'R'),
    Plain(28, "PackInv", First, None, "PackInvCol", "PackInvPrint"),

    // The second layout row, behind the block test.
    Laddered(29, "discountrsqty", Block, "discountrsqtycol", "discountrsqtyprint",
             "DiscountRsqtyprintsize"),
    Laddered(30, "tradedisamt", Block, "tradedisamtcol", "tradedisamtprintname",
             "tradedisamtsize"),
    Fits(31, "Totqty", Second, Block, "Totqtycol", "Totqtyprint", 7),
    With(32, "Dsize", Second, Block, "DSizecol", {}, Sizes, "DSizeprintsize"),
    Fits(33, "MrpTotal", Second, Block, "MrpTotalcol", "MrpTotalprint", 8),
    Laddered(34, "excise", Block, "excisecol", "exciseprint", "exciseprintsize"),
    Laddered(35, "DisForNet", Block, "DisForNetcol", "DisForNetprint", "DisForNetprintsize"),
    Laddered(36, "FreeAmt", Block, "FreeAmtcol", "FreeAmtprint", "FreeAmtprintsize"),
    With(37, "Godown", Second, Block, "Godowncol", "GodownprintName", CutToSize,
         "GodownPrintSize"),
    With(38, "Rack", Second, Block, "Rackcol", "RackprintName", CutToSize, "RackPrintSize"),
    Laddered(39, "instrate", Block, "instratecol", "instrateprint", "instrateprintsize"),
    Laddered(40, "trateamount", Block, "trateamountcol", "trateamountprint",
             "trateamountprintsize"),
    // The quantity code, size and alignment of the replacement quantity lie in LayoutRow.
    With(41, "rplqty", Second, Block, "rplqtycol", "rplqtyprint", ReplacementQuantity,
         "rplqtyprintsize"),

    // The second layout row, each kind behind its own test.
    Laddered(42, "dispertot", PerKind, "dispertotCol", "dispertotPrintName", "dispertotSize",
             kLadder5To10),
    Laddered(43, "Weight", PerKind, "wtcol", "wtprintname", "wtprintsize"),
    Laddered(44, "MarginAmt", PerKind, "MarginAmtCol", "MarginAmtPrintName", "MarginAmtSize"),
    Laddered(45, "ProdComp", PerKind, "ProdCompCol", "ProdCompPrintName", "ProdCompPrintSize"),
    Laddered(46, "Composition", PerKind, "CompositionCol", "CompositionPrintName",
             "CompositionPrintsize"),
    Laddered(47, "TotMarginAmt", PerKind, "TotMarginAmtCol", "TotMarginAmtPrintName",
             "TotMarginAmtSize"),
    Plain(48, "exptoprint", Second, PerKind, "exptoprintcol", "exptoprintname"),
    Laddered(49, "Prodgroup", PerKind, "ProdgroupCol", "ProdgroupPrintName",
             "ProdgroupPrintsize"),
    Laddered(50, "salesman", PerKind, "salesmanCol", "salesmanPrintName", "salesmanPrintsize"),
    Plain(51, "UnitName", Second, PerKind, "UnitNameCol", "UnitNamePrintName", TrimmedOrEmpty),
    Plain(52, "PieceQty", Second, PerKind, "PieceQtyCol", "PieceQtyPrintName", TrimmedOrEmpty),
    Always(53, "SGST_TAXPER", "SGST_TAXPER_COL", "SGST_TAXPER_PRINTNAME", 5),
    Always(54, "SGST_TAX", "SGST_TAX_COL", "SGST_TAX_PRINTNAME", 8),
    Always(55, "IGST_TAXPER", "IGST_TAXPER_COL", "IGST_TAXPER_PRINTNAME", 5),
    Always(56, "IGST_TAX", "IGST_TAX_COL", "IGST_TAX_PRINTNAME", 8),
    Always(57, "CGST_TAXPER", "CGST_TAXPER_COL", "CGST_TAXPER_PRINTNAME", 5),
    Always(58, "CGST_TAX", "CGST_TAX_COL", "CGST_TAX_PRINTNAME", 8),
    With(59, "PRODUCT_HSN", Second, PerKind, "PRODUCT_HSN_COL", "PRODUCT_HSN_PRINTNAME", Hsn,
         "PRODUCT_HSN_PRINTSIZE"),
    Always(60, "TAXABLE_AMT", "TAXABLE_AMT_COL", "TAXABLE_AMT_PRINTNAME", 10),
    Always(61, "CESS_TAXPER", "CESS_TAXPER_COL", "CESS_TAXPER_PRINTNAME", 5),
    Always(62, "CESS_TAX", "CESS_TAX_COL", "CESS_TAX_PRINTNAME", 8),
    // The specific-cess rate names its position and caption without "_PER".
    Always(63, "SPECIFICCESS_PER", "SPECIFICCESS_COL", "SPECIFICCESS_PRINTNAME", 5),
    Always(64, "SPECIFICCESS_TAX", "SPECIFICCESS_TAX_COL", "SPECIFICCESS_TAX_PRINTNAME", 8),
    // The extra-discount percents are as wide as the amounts.
    Always(65, "DIS3_PER", "DIS3_PER_COL", "DIS3_PER_PRINTNAME", 8),
    Always(66, "DIS4_PER", "DIS4_PER_COL", "DIS4_PER_PRINTNAME", 8),
    Always(67, "DIS3_AMT", "DIS3_AMT_COL", "DIS3_AMT_PRINTNAME", 8),
    Always(68, "DIS4_AMT", "DIS4_AMT_COL", "DIS4_AMT_PRINTNAME", 8),
    Always(69, "CaseRate", "CaseRateCol", "CaseRatePrintName", 10),
}};

}  // namespace

// The span views the static array, so it stays valid for the life of the program and needs no
// copy.
std::span<const ColumnKind> ProductColumnKinds() { return kKinds; }

// The scan is linear over all 69 kinds and returns the first whose name matches without regard to
// case. The pointer refers into the static array, and nullptr means no kind carries that name.
const ColumnKind* FindColumnKind(std::string_view name) {
  for (const ColumnKind& k : kKinds) {
    if (EqualsNoCase(k.name, name)) return &k;
  }
  return nullptr;
}

}  // namespace qz::text
