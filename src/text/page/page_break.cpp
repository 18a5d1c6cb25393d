/*
 * Prints the frame between pages. The right-hand column comes from pagebreakline, or 50 when that
 * is 0 or unset. When pagewithoutheader is 6, the page total prints as carried forward before the
 * heading and brought forward after it, at a column chosen by pagetotal. Captions come from the
 * layout or their defaults, and each line printed is counted.
 */
#include "text/page/page_break.h"

#include <algorithm>

#include "base/convert.h"
#include "base/text.h"
#include "text/page/align.h"
#include "text/page/escp.h"
#include "text/page/number_field.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {
constexpr int64_t kTotalWidth = 9;

// A layout caption as stored, or the default when it is empty after `strip`.
std::string Caption(const TextRow& s, std::string_view name, std::string_view fallback,
                    std::string (*strip)(std::string_view)) {
  // The strip only decides whether the caption counts as empty; the stored text is returned
  // unstripped.
  std::string stored = s.textOr(name);
  return strip(stored).empty() ? std::string(fallback) : stored;
}

int64_t TotalColumn(const TextRow& s) {
  struct Choice {
    int64_t pagetotal;
    std::string_view column;
  };
  // pagetotal 1 to 3 picks a column setting, and that column is 0 when unset. Any other value
  // gives column 60.
  static constexpr Choice kChoices[] = {
      {1, "amountratecol"}, {2, "netsaleamountcol"}, {3, "shortagecol"}};
  std::optional<int64_t> which = WholeSetting(s, "pagetotal");
  for (const Choice& c : kChoices)
    if (which == c.pagetotal) return ColumnSettingOr(s, c.column, 0);
  return 60;
}

void TotalLine(TextContext& ctx, int64_t column, const std::string& caption,
               const FieldText& total) {
  // The caption starts 20 columns before the total's column.
  ctx.out.textAt(column - 20, caption);
  // A column below 1 is raised to 1, so the total never falls back to the current position.
  WriteField(ctx.out, std::max<int64_t>(column, 1), total);
  ctx.out.text(escp::kEscNul);
  ctx.out.lineEnd();
}
}  // namespace

FieldText PageTotalText(double total) {
  // For example, 1234567.8 formats as "1234567.80", 10 characters, too wide for the 9 columns.
  return NumberInField(Format(total, "#####0.00"), kTotalWidth);
}

int64_t PrintPageBreak(TextContext& ctx, const Value& invoiceNo, const Value& pageNo,
                       const Value& invoiceDate, double pageTotal, std::string_view partyName) {
  const TextRow& s = ctx.layoutRow;
  TextWriter& out = ctx.out;
  int64_t at = ColumnSettingOr(s, "pagebreakline", 0);
  if (at == 0) at = 50;
  bool totals = WholeSetting(s, "pagewithoutheader") == 6;
  int64_t totalColumn = 0;
  FieldText total;
  if (totals) {
    totalColumn = TotalColumn(s);
    total = PageTotalText(pageTotal);
  }
  int64_t count = 0;
  if (totals) {
    TotalLine(ctx, totalColumn, Caption(s, "PageC_FText", "Total c/f :", RTrim), total);
    ++count;
  }
  // Two blank lines, each counted.
  for (int i = 0; i < 2; ++i) {
    out.textAt(1, "  ");
    out.lineEnd();
    ++count;
  }
  if (!partyName.empty()) {
    out.moveTo(2);
    out.text(escp::kEmphasized);
    out.text(Caption(s, "partynameprint", "M/S :", Trim));
    out.text(Left(LTrim(partyName), 25));
    out.text(escp::kPlain);
  } else {
    out.textAt(1, "    ");
  }
  out.textAt(at, "Cont.. From Pg No.:  ");
  out.value(pageNo);
  out.lineEnd();
  ++count;
  out.textAt(2, Caption(s, "invoicenoprint", "No.:", Trim));
  out.value(ToTextMode(invoiceNo));
  out.textAt(at, Caption(s, "invoicedateprint", "Date :", Trim));
  out.value(invoiceDate);
  out.lineEnd();
  ++count;
  if (totals) {
    TotalLine(ctx, totalColumn, Caption(s, "PageB_FText", "Total b/f :", RTrim), total);
    ++count;
  }
  return count;
}

}  // namespace qz::text
