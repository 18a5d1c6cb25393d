// Inside the returns footer: its items, and the blocks it prints as the document footer prints
// them (the bill and extra adjustments, the godown quantities).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/page/context.h"
#include "text/page/text_row.h"

namespace qz::text {

// One item of a returns footer template.
struct ReturnsFooterItem {
  std::string keyword;            // as written: not trimmed, case kept
  std::optional<int16_t> column;  // COL: above 0 a column, else the current position;
                                  // nullopt: COL is not a number and the item places nothing
  std::string style;              // STYLE
  int16_t width = 0;              // WIDTH
  bool fromRight = false;         // WIDTH ends in "R": the value's last characters
};

class ReturnsFooterBlocks {
 public:
  ReturnsFooterBlocks(TextContext& ctx, const TextRow& layout, const TextRow& document);
  ~ReturnsFooterBlocks();
  ReturnsFooterBlocks(const ReturnsFooterBlocks&) = delete;
  ReturnsFooterBlocks& operator=(const ReturnsFooterBlocks&) = delete;

  // SALEADJUSTMENTPRINT, TOUTADJUSTMENTPRINT, CREDITADJUSTMENTPRINT, SALEEXTRAADJ, TOUTEXTRAADJ:
  // print their lines and give the value of their item (" "); SALEPRINTGODOWNQTY prints its lines
  // and gives "" (the item places nothing). nullopt for any other keyword (upper case).
  std::optional<std::string> print(const std::string& upperKeyword, const ReturnsFooterItem& item);

 private:
  struct Footer;  // the document footer's context over the returns layout row, made on first use
  Footer& footer();

  TextContext& ctx_;
  const TextRow& layout_;
  const TextRow& document_;
  std::unique_ptr<Footer> footer_;
};

}  // namespace qz::text
