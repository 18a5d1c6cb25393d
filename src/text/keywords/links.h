// What the first link of the keyword resolver hands on or asks of other parts of the text
// printers.
//
// Contract:
// - NextKeywordLink receives every keyword the first link does not answer, exactly as the caller
//   wrote it (case and blanks kept), with the same width and document row; its answer is
//   returned unchanged. The real next link is LaterKeywordLinks (resolver.h), which answers the
//   later families and gives any other keyword back as written; the base class answers every
//   keyword with itself (a stand-in for tests). A failure inside a later link (qz::Error) makes
//   the whole lookup give Empty.
// - KeywordFigures gives the figures that the footer totals and the footer template printer
//   compute over a document's lines. The defaults give Empty (nothing to print).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"

namespace qz::text {

class NextKeywordLink {
 public:
  virtual ~NextKeywordLink() = default;
  virtual Value resolve(const std::string& keyword, int16_t width, const TextRow& document,
                        TextContext& ctx) {
    return Value(keyword);
  }
  // Whether a keyword answered by a later link is a number (see KeywordResolver).
  virtual bool isNumberKeyword(const std::string& keyword) const { return false; }
};

// The eight totals over a sale's lines that footer items also print.
enum class FooterTotal : uint8_t {
  RplTotal,              // rate x repqty
  RplTotalMrp,           // mrp x repqty
  MrpTotal,              // mrp x quantity
  MrpTotalFree,          // mrp x freequantity
  MrpTotalWithFree,      // mrp x (quantity + freequantity)
  PrintMrpTotal,         // tax-plan value per line, right-aligned in 10
  PrintMrpTotalFree,     // mrp x freequantity, right-aligned in 10
  PrintMrpTotalWithFree  // as PrintMrpTotal
};

class KeywordFigures {
 public:
  virtual ~KeywordFigures() = default;
  // The total of the sale whose header row is `document` (its invno), as the footer prints it.
  virtual Value footerTotal(FooterTotal which, const TextRow& document, TextContext& ctx) {
    return Value();
  }
  // Cases of a document's lines: kind "SALE" or "TOUT"; the number of cases, or "cases-loose".
  virtual Value caseCountText(std::string_view kind, const std::string& documentNumber,
                              TextContext& ctx) {
    return Value();
  }
  // The MRP total (mrp x quantity) of a transfer-out's lines, "######0.00".
  virtual Value toutMrpValue(const std::string& documentNumber, TextContext& ctx) {
    return Value();
  }
};

}  // namespace qz::text
