/*
 * Reads numeric and flag settings from layout rows and keeps sizes within what a printer takes.
 * WholeSetting turns a field into a rounded whole number, and ColumnSetting further limits it to
 * 16 bits. The Or forms supply a fallback. BoundPrinterSizes looks each field name up in
 * kSizeColumns and rebuilds the row's recordset so that sizes beyond the paper-line or
 * print-column limit read as Null. The readers then see them as unset and use their fallbacks.
 */
#include "text/page/settings.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::text {

std::optional<int64_t> WholeSetting(const TextRow& row, std::string_view name) {
  // A missing field or missing value gives nullopt.
  Value v = row.fieldOr(name, Value());
  if (v.isMissing()) return std::nullopt;
  double d = v.numberOr(NAN);
  // Above 9e15 in magnitude, or NaN and infinities, the setting counts as unset. nearbyint rounds
  // in the current rounding mode; under the default mode 2.5 becomes 2.
  if (!std::isfinite(d) || std::fabs(d) > 9e15) return std::nullopt;
  return static_cast<int64_t>(std::nearbyint(d));
}

int64_t WholeSettingOr(const TextRow& row, std::string_view name, int64_t fallback) {
  return WholeSetting(row, name).value_or(fallback);
}

std::optional<int64_t> ColumnSetting(const TextRow& row, std::string_view name) {
  std::optional<int64_t> n = WholeSetting(row, name);
  // For example, 40000 is out of range, so ColumnSettingOr returns its fallback.
  if (!n || *n < INT16_MIN || *n > INT16_MAX) return std::nullopt;
  return n;
}

int64_t ColumnSettingOr(const TextRow& row, std::string_view name, int64_t fallback) {
  return ColumnSetting(row, name).value_or(fallback);
}

namespace {

// Chooses which limit a column is checked against: kMaxPaperLines or kMaxPrintColumns.
enum class SizeKind : uint8_t { PaperLines, PrintColumns };
struct SizeColumn {
  std::string_view name;
  SizeKind kind;
};
using enum SizeKind;

// The numbers of the layout rows (and the parameter row's tear-off feed) that size what a text
// printer writes. Codes and modes (`pagewithoutheader`, `qtyfreelot`, styles) and counts that
// make less output as they grow (`vlinesize`, a rule every so many products) are not here.
constexpr SizeColumn kSizeColumns[] = {
    {"pagelength", PaperLines}, {"headersize", PaperLines}, {"footersize", PaperLines},
    {"extralines", PaperLines}, {"prodlinespace", PaperLines}, {"lastlinesapace", PaperLines},
    {"notearspace", PaperLines},
    // Offsets, rule lengths and the page-break rule of the grid.
    {"prodlinesize", PrintColumns}, {"page2pos", PrintColumns}, {"page2posline", PrintColumns},
    {"pagebreakline", PrintColumns},
    // Print columns of the cells and totals.
    {"actualratecol", PrintColumns}, {"amountratecol", PrintColumns}, {"batchcol", PrintColumns},
    {"batchtoprintcol", PrintColumns}, {"CaseRateCol", PrintColumns}, {"casescol", PrintColumns},
    {"CESS_TAXPER_COL", PrintColumns}, {"CESS_TAX_COL", PrintColumns},
    {"CGST_TAXPER_COL", PrintColumns}, {"CGST_TAX_COL", PrintColumns},
    {"CompositionCol", PrintColumns}, {"DIS3_AMT_COL", PrintColumns}, {"DIS3_PER_COL", PrintColumns},
    {"DIS4_AMT_COL", PrintColumns}, {"DIS4_PER_COL", PrintColumns},
    {"discountamountcol", PrintColumns}, {"discountratecol", PrintColumns},
    {"DiscountRscol", PrintColumns}, {"DiscountRsqtycol", PrintColumns},
    {"DisForNetcol", PrintColumns}, {"dispertotCol", PrintColumns}, {"DSizecol", PrintColumns},
    {"excisecol", PrintColumns}, {"expdatecol", PrintColumns}, {"exptoprintcol", PrintColumns},
    {"FreeAmtcol", PrintColumns}, {"freecol", PrintColumns}, {"GodownCol", PrintColumns},
    {"IGST_TAXPER_COL", PrintColumns}, {"IGST_TAX_COL", PrintColumns},
    {"instratecol", PrintColumns}, {"leakagecol", PrintColumns}, {"MarginAmtCol", PrintColumns},
    {"mfgcol", PrintColumns}, {"mfgdatecol", PrintColumns}, {"mrpcol", PrintColumns},
    {"MrpTotalcol", PrintColumns}, {"netsaleamountcol", PrintColumns},
    {"netsaleratecol", PrintColumns}, {"noofitemcol", PrintColumns}, {"packcol", PrintColumns},
    {"packinvcol", PrintColumns}, {"PackQtycol", PrintColumns}, {"PieceQtyCol", PrintColumns},
    {"privatemarkcol", PrintColumns}, {"ProdCompCol", PrintColumns},
    {"ProdgroupCol", PrintColumns}, {"ProductCodecol", PrintColumns},
    {"productcol", PrintColumns}, {"PRODUCT_HSN_COL", PrintColumns}, {"qtycol", PrintColumns},
    {"Rackcol", PrintColumns}, {"RplQtyCol", PrintColumns}, {"saleratecol", PrintColumns},
    {"salesmanCol", PrintColumns}, {"SGST_TAXPER_COL", PrintColumns},
    {"SGST_TAX_COL", PrintColumns}, {"shortagecol", PrintColumns}, {"shortcol", PrintColumns},
    {"snocol", PrintColumns}, {"SPECIFICCESS_COL", PrintColumns},
    {"SPECIFICCESS_TAX_COL", PrintColumns}, {"TAXABLE_AMT_COL", PrintColumns},
    {"taxamountcol", PrintColumns}, {"taxratecol", PrintColumns}, {"taxtotalcol", PrintColumns},
    {"TotMarginAmtCol", PrintColumns}, {"totqtycol", PrintColumns},
    {"tradedisamtcol", PrintColumns}, {"tradediscountcol", PrintColumns},
    {"traderatecol", PrintColumns}, {"trateamountcol", PrintColumns}, {"UnitNameCol", PrintColumns},
    {"wtcol", PrintColumns},
    // Widths of the cells.
    {"batchprintsize", PrintColumns}, {"BatchToPrintNameSize", PrintColumns},
    {"CompositionPrintsize", PrintColumns}, {"DiscountRsprintsize", PrintColumns},
    {"DiscountRsqtyprintsize", PrintColumns}, {"DisForNetprintsize", PrintColumns},
    {"dispertotSize", PrintColumns}, {"DSizeprintsize", PrintColumns},
    {"exciseprintsize", PrintColumns}, {"FreeAmtprintsize", PrintColumns},
    {"godownprintsize", PrintColumns}, {"instrateprintsize", PrintColumns},
    {"MarginAmtSize", PrintColumns}, {"mfgprintsize", PrintColumns},
    {"mrptotalprintsize", PrintColumns}, {"packprintsize", PrintColumns},
    {"PackQtyprintsize", PrintColumns}, {"ProdCompPrintSize", PrintColumns},
    {"ProdgroupPrintsize", PrintColumns}, {"ProductCodeprintsize", PrintColumns},
    {"productprintsize", PrintColumns}, {"PRODUCT_HSN_PRINTSIZE", PrintColumns},
    {"qtysize", PrintColumns}, {"RACKprintsize", PrintColumns}, {"rplqtyprintsize", PrintColumns},
    {"SaleRateprintsize", PrintColumns}, {"salesmanPrintsize", PrintColumns},
    {"taxprintsize", PrintColumns}, {"TotMarginAmtSize", PrintColumns},
    {"tradedisamtsize", PrintColumns}, {"tradeRateprintsize", PrintColumns},
    {"trateamountprintsize", PrintColumns}, {"wtprintsize", PrintColumns},
};

// Linear search, with names compared regardless of case.
const SizeColumn* FindSizeColumn(std::string_view name) {
  for (const SizeColumn& c : kSizeColumns)
    if (EqualsNoCase(c.name, name)) return &c;
  return nullptr;
}

}  // namespace

void BoundPrinterSizes(TextRow& row, std::string_view what) {
  // A TextRow without a row is left as it is.
  if (!row.hasRow()) return;
  db::Recordset& rs = row.recordset();
  std::vector<std::string> names;
  std::vector<const SizeColumn*> sizes;
  bool any = false;
  // Records each field's name and size entry. When no field is a size column, the recordset and
  // its cursor are left untouched.
  for (int i = 0; i < rs.fieldCount(); ++i) {
    names.push_back(rs.fieldName(i));
    sizes.push_back(FindSizeColumn(names.back()));
    any = any || sizes.back();
  }
  if (!any) return;
  std::vector<std::vector<Value>> rows;
  bool changed = false;
  // Copies every row from the first, whether or not it changes, so the recordset can be rebuilt
  // whole.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    std::vector<Value>& r = rows.emplace_back();
    for (int i = 0; i < rs.fieldCount(); ++i) {
      r.push_back(rs.field(i));
      const SizeColumn* c = sizes[static_cast<size_t>(i)];
      // Missing, non-numeric and non-size values are copied unchanged.
      if (!c || r.back().isMissing() || !IsNumeric(r.back())) continue;
      const std::optional<double> v = TryCDbl(r.back());
      const int64_t limit = c->kind == PaperLines ? kMaxPaperLines : kMaxPrintColumns;
      // The limit itself is still allowed; only a magnitude above it is cleared.
      if (!v || std::fabs(*v) <= static_cast<double>(limit)) continue;
      // Only the first row is traced, so a value repeated in later rows adds no more trace lines.
      if (rows.size() == 1)
        Trace(std::string(what) + ": " + names[static_cast<size_t>(i)] + " " + CStr(*v) +
              " is beyond the " + std::to_string(limit) +
              (c->kind == PaperLines ? " lines" : " columns") +
              " a printer takes; it counts as not set");
      // Null makes WholeSetting and ColumnSetting return nullopt for this field.
      r.back() = Value::null();
      changed = true;
    }
  }
  // Without changes the cursor, left at eof by the loop, goes back to the first row.
  if (changed) rs = db::Recordset(std::move(names), std::move(rows));
  else rs.moveFirst();
}

bool FlagIsTrue(const TextRow& row, std::string_view name) { return row.isYes(name); }

// Reads the field with a default Value() when it is absent, and asks truthy instead of isYes as
// FlagIsTrue does.
bool FlagIsNotFalse(const TextRow& row, std::string_view name) {
  return row.fieldOr(name, Value()).truthy();
}

}  // namespace qz::text
