#include "text/returns/returns_page.h"

#include <algorithm>

#include "text/page/escp.h"
#include "text/page/page_break.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr int64_t kContinuationColumn = 50;
constexpr int64_t kClosingBlankColumn = 60;

}  // namespace

ReturnsPage::ReturnsPage(TextContext& ctx, std::string_view documentNumber,
                         const Value& documentDate, int64_t& pageNumber, int64_t& lineCounter)
    : ctx_(ctx),
      documentNumber_(documentNumber),
      documentDate_(documentDate),
      pageNumber_(pageNumber),
      lineCounter_(lineCounter),
      pageTop_(ctx.out.paperLines() - static_cast<uint64_t>(std::max<int64_t>(0, lineCounter))),
      // A page setting: a 16-bit whole number; anything else (Null, not a number, beyond 16
      // bits) is not set, so a stray layout value never fills millions of lines.
      pageLength_(ColumnSetting(ctx.layoutRow, "pagelength")),
      footerSize_(ColumnSetting(ctx.layoutRow, "footersize")) {}

int64_t ReturnsPage::lineCounter() {
  lineCounter_ = lines();
  return lineCounter_;
}

bool ReturnsPage::check() {
  if (!pageLength_ || !footerSize_ || *pageLength_ <= 0) return false;
  if (lines() + *footerSize_ + 2 < *pageLength_) return false;
  breakPage();
  return true;
}

void ReturnsPage::breakPage() {
  TextWriter& out = ctx_.out;
  // Fill to two lines above the page end; the fill does not keep room for the footer.
  out.endLine();
  for (int64_t fill = *pageLength_ - (lines() + 2); fill > 0; --fill) {
    out.moveTo(1);
    out.byte(escp::kDC2);
    out.text(" ");
    out.lineEnd();
  }
  out.moveTo(kContinuationColumn);
  out.text("Pg: ");
  out.number(static_cast<double>(pageNumber_));
  out.text(" Cont.. on Pg: ");
  out.number(static_cast<double>(pageNumber_ + 1));
  out.lineEnd();
  out.textAt(kClosingBlankColumn, "  ");
  out.lineEnd();
  // A page that ran past its length ends with the page it ran onto.
  const int64_t p = *pageLength_;
  const int64_t over = lines() > p ? (p - lines() % p) % p : 0;
  for (int64_t i = 0; i < over; ++i) {
    out.text(" ");
    out.lineEnd();
  }
  // The next page begins with the frame. No carried total: the frame's total lines, when the
  // layout asks for them, show 0.
  pageTop_ = out.paperLines();
  PrintPageBreak(ctx_, Value(documentNumber_), Value(pageNumber_), documentDate_, 0, "");
  ++pageNumber_;
  lineCounter_ = lines();
}

}  // namespace qz::text
