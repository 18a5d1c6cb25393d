// The page rule of the returns blocks: a page is full when the layout's pagelength is above 0
// and the lines on it plus footersize plus 2 reach it. A full page is filled to pagelength minus
// 2 lines, closed with the "Pg: n Cont.. on Pg: n+1" line and a blank line, and followed by the
// page-break frame of the job's layout on the next page; the page number rises by one. The lines
// on a page are the writer's paper lines since the page began (the caller's count says where its
// page began); a piece that would run past the page's continuation lines is printed on the next
// page instead (print()).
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
  // set (Null, not a number, beyond 16 bits) means no page breaks. `lineCounter` is the lines on
  // the caller's page so far; the page number is the caller's and rises in place.
  ReturnsPage(TextContext& ctx, std::string_view documentNumber, const Value& documentDate,
              int64_t& pageNumber, int64_t& lineCounter);

  // The page-full check; true when it broke the page.
  bool check();
  // Prints `piece` (which writes the same each time it runs) where it stands when the page then
  // holds it and its continuation lines; else takes it back, breaks the page and prints it on
  // the next, after `opening` (what opens a page of the block). Returns whether it broke the
  // page.
  template <typename Piece>
  bool print(Piece piece) {
    return print(piece, [] {});
  }
  template <typename Piece, typename Opening>
  bool print(Piece piece, Opening opening) {
    if (!pageLength_ || !footerSize_ || *pageLength_ <= 0) {
      piece();
      return false;
    }
    const TextWriter::Mark mark = ctx_.out.mark();
    const int64_t before = lines();
    piece();
    if (lines() + 2 <= *pageLength_ || before == 0) {
      ctx_.out.release();
      return false;
    }
    ctx_.out.rollBack(mark);
    breakPage();
    opening();
    piece();
    return true;
  }

  // The lines on the current page; the caller's count is set to it.
  int64_t lineCounter();

 private:
  int64_t lines() const {
    return static_cast<int64_t>(ctx_.out.paperLines()) - static_cast<int64_t>(pageTop_);
  }
  void breakPage();

  TextContext& ctx_;
  std::string documentNumber_;
  Value documentDate_;
  int64_t& pageNumber_;
  int64_t& lineCounter_;
  uint64_t pageTop_ = 0;
  std::optional<int64_t> pageLength_;
  std::optional<int64_t> footerSize_;
};

}  // namespace qz::text
