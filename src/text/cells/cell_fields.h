// The fields the line cells read: the layout and parameter settings (read once per job) and the
// columns of a printer's product-line row (read per line). Each is named here exactly as the
// tables spell it; names are matched without regard to letter case.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qz::text::cells {

// Where a setting lies.
enum class SettingRow : uint8_t {
  First,      // LayoutRow: the distributionparameter row
  Second,     // LayoutRow2: the distributionpara row
  Parameter,  // ParameterRow: the parameter row
};

// The settings the cells read. Enumerators carry the column names (`short_` for `short`,
// `recordname2` for the second row's record name).
enum class Setting : uint16_t {
  None,
  // distributionparameter
  recordname, batchtoprint, batchtoprintcol, BatchToPrintNameSize, BatchToPrintalign, packqty,
  packqtycol, netsalerate, netsaleratecol, mrp, mrpcol, cases, casescol, casecalculation,
  traderate, traderatecol, DiscountRs, DiscountRscol, DiscountRsprintsize, discountamount,
  discountamountcol, short_, shortcol, salerate, saleratecol, actualratescheme, qty, qtycol,
  free, freecol, qtyfreelot, qtysize, qtyalign, qtywithpack,
  // distributionpara
  recordname2, DIS3_PER, DIS3_PER_COL, DIS4_PER, DIS4_PER_COL, DIS3_AMT, DIS3_AMT_COL, DIS4_AMT,
  DIS4_AMT_COL, CaseRate, CaseRateCol, CaseRateStyle, SPECIFICCESS_PER, SPECIFICCESS_COL,
  SPECIFICCESS_TAX, SPECIFICCESS_TAX_COL, CESS_TAXPER, CESS_TAXPER_COL, CESS_TAX, CESS_TAX_COL,
  SGST_TAXPER, SGST_TAXPER_COL, IGST_TAXPER, IGST_TAXPER_COL, CGST_TAXPER, CGST_TAXPER_COL,
  SGST_TAX, SGST_TAX_COL, IGST_TAX, IGST_TAX_COL, CGST_TAX, CGST_TAX_COL, TAXABLE_AMT,
  TAXABLE_AMT_COL, PRODUCT_HSN, PRODUCT_HSN_COL, PRODUCT_HSN_PRINTSIZE, UnitName, UnitNameCol,
  UnitStyle, PieceQty, PieceQtyCol, PieceQtyStyle, exptoprint, exptoprintcol, expToprintformat,
  Composition, CompositionCol, CompositionPrintsize, dispertot, dispertotcol, dispertotSize,
  MarginAmt, MarginAmtCol, MarginAmtSize, MarginAmtStyle, TotMarginAmt, TotMarginAmtCol,
  TotMarginAmtSize, Weight, wtcol, ProdComp, ProdCompCol, ProdCompPrintSize, ProdCompType,
  instrate, instratecol, instrateprintsize, DisForNet, DisForNetcol, DisForNetprintsize, excise,
  excisecol, exciseprintsize, FreeAmt, FreeAmtcol, FreeAmtprintsize, FreeAmtType, TRateAmount,
  TRateAmountcol, TRateAmountprintsize, rplqty, RplQtyCol, RplQtyprintsize, RplQtyAlign, Godown,
  GodownCol, godownprintsize, RACK, RACKCol, RACKprintsize, totqty, totqtycol, DiscountRsqty,
  DiscountRsqtycol, DiscountRsqtyprintsize, mrptotal, mrptotalcol, mrptotalprintsize,
  MrpTotalWithFree, tradedisamt, tradedisamtcol, Prodgroup, ProdgroupCol, ProdgroupPrintsize,
  salesman, salesmanCol, salesmanPrintsize, NetRateStyle, mrpstyle, traderatestyle,
  tradeRateprintsize, tradeRatealign, saleratestyle, SaleRateprintsize, SaleRatealign, QtyFormat,
  // parameter
  decimalupto, Multidiscount,
  Count
};

struct SettingName {
  Setting setting;
  SettingRow row;
  std::string_view name;
};
// Every setting but None, in the order of the enumeration.
std::span<const SettingName> SettingNames();
inline const SettingName& NameOf(Setting s) { return SettingNames()[static_cast<size_t>(s) - 1]; }

// The columns of a product-line row the cells read.
enum class LineField : uint8_t {
  None,
  quantity, freequantity, repqty, rate, orgrate, mrp, netrate, tax, taxper, amount, discount,
  discountper, disfornet, discountrs, DisQty, discount1Amt, discount2Amt, discount3, discount4,
  discount3Amt, discount4Amt, excise, scheme, packingrate, pno1, batchno, invno, packno,
  godownname, batchtoprint, batchtoprint2, exptoprint, groupname, pack1, pack2, unitname,
  subhead1, subhead2, string1, string2, string3, string5, string6, double1, UV1, UV2, FUV1, FUV2,
  RUV1, RUV2, quantitystrip, quantitytab,
  Count
};

// Every line field but None, in the order of the enumeration.
std::span<const std::string_view> LineFieldNames();
inline std::string_view NameOf(LineField f) { return LineFieldNames()[static_cast<size_t>(f) - 1]; }

inline constexpr size_t kSettingCount = static_cast<size_t>(Setting::Count);
inline constexpr size_t kLineFieldCount = static_cast<size_t>(LineField::Count);

}  // namespace qz::text::cells
