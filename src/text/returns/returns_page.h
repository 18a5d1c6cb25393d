// The page rule of the returns blocks: a page is full when the layout's pagelength is above 0
// and the line counter plus footersize plus 2 reaches it. A full page is filled to pagelength
// minus 2 lines, closed with the "Pg: n Cont.. on Pg: n+1" line and a blank line, and followed by
// the page-break frame of the job's layout; the line counter then counts the frame's lines and
// the page number rises by one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"

namespace qz::text {

class ReturnsPage {
 public:
  // Reads pagelength and footersize of ctx.layoutRow once, as 16-bit whole numbers; either not
  // set (Null, not a number, beyond 16 bits) means no page breaks. The counters are the caller's and are updated in place.
  ReturnsPage(TextContext& ctx, std::string_view documentNumber, const Value& documentDate,
              int64_t& pageNumber, int64_t& lineCounter);

  // Counts lines printed on the current page.
  void count(int64_t lines = 1) { lineCounter_ += lines; }
  // The page-full check; true when it broke the page.
  bool check();

  int64_t lineCounter() const { return lineCounter_; }

 private:
  TextContext& ctx_;
  std::string documentNumber_;
  Value documentDate_;
  int64_t& pageNumber_;
  int64_t& lineCounter_;
  std::optional<double> pageLength_;
  std::optional<double> footerSize_;
};

}  // namespace qz::text
