#include "text/returns/returns_page.h"

#include "text/page/escp.h"
#include "text/page/page_break.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr int64_t kContinuationColumn = 50;
constexpr int64_t kClosingBlankColumn = 60;

// A page setting: a 16-bit whole number; anything else (Null, not a number, beyond 16 bits) is
// not set, so a stray layout value never fills millions of lines.
std::optional<double> SettingNumber(const TextRow& layout, std::string_view name) {
  const std::optional<int64_t> v = ColumnSetting(layout, name);
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

}  // namespace

ReturnsPage::ReturnsPage(TextContext& ctx, std::string_view documentNumber,
                         const Value& documentDate, int64_t& pageNumber, int64_t& lineCounter)
    : ctx_(ctx),
      documentNumber_(documentNumber),
      documentDate_(documentDate),
      pageNumber_(pageNumber),
      lineCounter_(lineCounter),
      pageLength_(SettingNumber(ctx.layoutRow, "pagelength")),
      footerSize_(SettingNumber(ctx.layoutRow, "footersize")) {}

bool ReturnsPage::check() {
  if (!pageLength_ || !footerSize_ || *pageLength_ <= 0) return false;
  if (static_cast<double>(lineCounter_) + *footerSize_ + 2 < *pageLength_) return false;
  TextWriter& out = ctx_.out;
  // Fill to two lines above the page end; the fill does not keep room for the footer.
  for (double fill = *pageLength_ - static_cast<double>(lineCounter_ + 2); fill > 0; --fill) {
    out.moveTo(1);
    out.byte(escp::kDC2);
    out.text(" ");
    out.lineEnd();
    ++lineCounter_;
  }
  out.moveTo(kContinuationColumn);
  out.text("Pg: ");
  out.number(static_cast<double>(pageNumber_));
  out.text(" Cont.. on Pg: ");
  out.number(static_cast<double>(pageNumber_ + 1));
  out.lineEnd();
  ++lineCounter_;
  out.textAt(kClosingBlankColumn, "  ");
  out.lineEnd();
  ++lineCounter_;
  // No carried total: the frame's total lines, when the layout asks for them, show 0.
  lineCounter_ = PrintPageBreak(ctx_, Value(documentNumber_), Value(pageNumber_), documentDate_,
                                0, "");
  ++pageNumber_;
  return true;
}

}  // namespace qz::text
