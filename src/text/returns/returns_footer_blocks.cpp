#include "text/returns/returns_footer_blocks.h"

#include <array>

#include "text/footer/bill_adjustments.h"
#include "text/footer/footer.h"
#include "text/footer/footer_context.h"
#include "text/footer/godown_block.h"
#include "text/footer/other_adjustments.h"

namespace qz::text {

namespace {

using BlockPrinter = std::string (*)(FooterContext&);

struct SharedBlock {
  std::string_view keyword;
  BlockPrinter print;
};

// The blocks of the document footer that the returns footer prints the same way: each prints
// its lines and gives " ", the value placed at its item's column.
constexpr std::array<SharedBlock, 5> kSharedBlocks = {{
    {"SALEADJUSTMENTPRINT", &FooterSaleAdjustmentPrint},
    {"TOUTADJUSTMENTPRINT", &FooterToutAdjustmentPrint},
    {"CREDITADJUSTMENTPRINT", &FooterCreditAdjustmentPrint},
    {"SALEEXTRAADJ", &FooterSaleExtraAdj},
    {"TOUTEXTRAADJ", &FooterToutExtraAdj},
}};

constexpr std::string_view kGodownQuantities = "SALEPRINTGODOWNQTY";

}  // namespace

// The returns footer has no tax accounts, no discount levels and no document type of its own.
struct ReturnsFooterBlocks::Footer {
  Footer(TextContext& ctx, const TextRow& layout, const TextRow& document)
      : context(ctx, layout, document, call) {}
  FooterCall call;
  FooterContext context;
};

ReturnsFooterBlocks::ReturnsFooterBlocks(TextContext& ctx, const TextRow& layout,
                                         const TextRow& document)
    : ctx_(ctx), layout_(layout), document_(document) {}

ReturnsFooterBlocks::~ReturnsFooterBlocks() = default;

ReturnsFooterBlocks::Footer& ReturnsFooterBlocks::footer() {
  if (!footer_) footer_ = std::make_unique<Footer>(ctx_, layout_, document_);
  return *footer_;
}

std::optional<std::string> ReturnsFooterBlocks::print(const std::string& upperKeyword,
                                                      const ReturnsFooterItem& item) {
  for (const SharedBlock& b : kSharedBlocks) {
    if (upperKeyword == b.keyword) return b.print(footer().context);
  }
  if (upperKeyword == kGodownQuantities) {
    FooterItem footerItem;
    footerItem.keyword = item.keyword;
    footerItem.column = item.column.value_or(0);
    footerItem.style = item.style;
    footerItem.width = item.width;
    if (item.fromRight) footerItem.widthFlag.push_back('R');
    FooterSalePrintGodownQty(footer().context, footerItem);
    return std::string();
  }
  return std::nullopt;
}

}  // namespace qz::text
