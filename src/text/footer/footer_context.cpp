/*
 * Builds the shared state of one footer and the small helpers its blocks use. The layout settings
 * are read once, and the running subtotal is seeded from the document. Tax account names are
 * fetched with one query on first request. The file also fits numbers into fixed fields and writes
 * the total-column lines at column 1 and at taxtotalcol.
 */
#include "text/footer/footer_context.h"

#include <algorithm>

#include "base/convert.h"
#include "base/text.h"
#include "text/page/align.h"
#include "text/page/header_template.h"
#include "text/page/settings.h"
#include "text/page/style_codes.h"

namespace qz::text {

FooterLayout FooterLayout::Read(const TextRow& layout) {
  FooterLayout s;
  s.taxTotalColumn = ColumnSetting(layout, "taxtotalcol");
  s.subTotalTax = FlagIsTrue(layout, "SubTotalTax");
  s.subTotalProdDiscount = FlagIsTrue(layout, "SubTotalProdDiscount");
  s.intimationType = WholeSettingOr(layout, "IntimationType", 0);
  s.discountPrintOn = FlagIsTrue(layout, "discount1printon");
  s.discountPrintPer = FlagIsTrue(layout, "discount1printper");
  // Line counts of a page: 16-bit like the page's other sizes, so that a stray value never
  // makes the footer write millions of blank lines.
  s.footerSize = ColumnSetting(layout, "footersize");
  s.pageLength = ColumnSetting(layout, "pagelength");
  return s;
}

FooterContext::FooterContext(TextContext& textContext, const TextRow& layoutRow,
                             const TextRow& documentRow, const FooterCall& footerCall)
    : text(textContext),
      layout(layoutRow),
      document(documentRow),
      call(footerCall),
      settings(FooterLayout::Read(layoutRow)),
      out(textContext.out) {
  // A document row without a total starts the subtotal at 0.
  state.runningSubtotal = document.numberOr("total", 0);
}

namespace {
// Both the caller's codes and the pcodes read back pass through this, so they meet on the same
// key.
std::string CodeKey(std::string_view code) { return CStr(Val(code)); }
}  // namespace

void FooterContext::readAccountNames() {
  // Set first, so a failing query is not run again for the next name asked for.
  namesRead_ = true;
  const FooterTaxAccounts& a = call.taxAccounts;
  const int64_t n = a.count();
  db::Params codes;
  std::string marks;
  for (int64_t k = 1; k <= n; ++k) {
    // Only accounts with an amount taxed above 0 are looked up; the negated test also skips NaN.
    if (!(a.onAmounts[k] > 0)) continue;
    std::string key = CodeKey(a.codes[k]);
    // Each code is seeded with "" and added once, so duplicates add no parameter and a code
    // without a party row keeps "".
    if (!names_.emplace(key, std::string()).second) continue;
    codes.emplace_back(Val(key));
    marks += marks.empty() ? "?" : ",?";
  }
  if (codes.empty() || !text.company) return;
  try {
    db::Recordset rs =
        text.company->query("select pcode, pname from party where pcode in (" + marks + ")", codes);
    for (; !rs.eof(); rs.moveNext()) {
      std::string& name = names_[CodeKey(rs.field("pcode").textOrEmpty())];
      name = Left(ToTextMode(rs.field("pname")).textOrEmpty(), 10);
    }
  } catch (const std::exception& e) {
    TraceStepError("PrintFooterText", e, 3);
  }
}

// operator[] inserts "" for a code never seen. unordered_map keeps element references valid across
// inserts, so the returned reference survives later calls.
const std::string& FooterContext::accountName(const std::string& code) {
  if (!namesRead_) readAccountNames();
  // An account without a party row has no name: it never shows another account's name.
  return names_[CodeKey(code)];
}

// Example: spans of 5, 4 and 6 elements give 3 accounts (slots 1 to 3); any empty span gives 0.
int64_t FooterTaxAccounts::count() const {
  size_t n = std::min({codes.size(), onAmounts.size(), taxes.size()});
  return n > 0 ? static_cast<int64_t>(n) - 1 : 0;
}

FieldText FitNumber(std::string_view text, int64_t width) {
  if (width < 0) return std::string(text);
  TemplateItem field;
  field.width = static_cast<int16_t>(std::min<int64_t>(width, INT16_MAX));
  return FitTemplateValue(text, field, true);
}

FieldText RefitNumber(const FieldText& field, int64_t width) {
  FieldText fitted = FitNumber(field.text, width);
  // A field already too wide keeps its own wide form rather than the one made for the new width.
  if (field.tooWide()) fitted.wide = field.wide;
  return fitted;
}

FieldText RightSetNumber(std::string_view text, int64_t width) {
  FieldText fitted = FitNumber(text, width);
  fitted.text = RightSet(fitted.text, width);
  return fitted;
}

std::string Amount2(double value) { return Format(value, "########0.00"); }

namespace {
void WriteTotalColumnText(FooterContext& fc, const FieldText& fitted) {
  // Writing at column 1 ends the current line first unless the writer already stands at column 1,
  // so each call prints on a line of its own.
  fc.out.textAt(1, FormatStyledField(" ", "NL", 1));
  // Without a tax-total column the amount has no place: the line is written (and counted)
  // without it.
  if (fc.settings.taxTotalColumn)
    fc.out.field(std::max<int64_t>(*fc.settings.taxTotalColumn, 1),
                 StyledField(fitted, "NR", 12));
}
}  // namespace

void WriteTotalColumnLine(FooterContext& fc, std::string_view amount) {
  WriteTotalColumnText(fc, FitNumber(amount, 12));
}

void WriteTotalColumnRule(FooterContext& fc) { WriteTotalColumnText(fc, std::string(12, '-')); }

}  // namespace qz::text
