/*
 * Prints a document's footer template. A FooterPrinter made for each call scans each template line
 * item by item. An item's keyword is resolved first; then it runs its catalogue arm, is taken as a
 * calculator item, or is fitted to its width. The arm's Then decides whether the value is placed
 * and whether a pending subtotal follows. A line whose last item read an other-adjustment row is
 * printed again for each further row, and the lines taken are counted from the writer.
 */
#include "text/footer/footer.h"

#include <algorithm>

#include "base/text.h"
#include "base/trace.h"
#include "text/footer/bill_adjustments.h"
#include "text/footer/catalogue.h"
#include "text/footer/footer_context.h"
#include "text/footer/footer_values.h"
#include "text/footer/godown_block.h"
#include "text/footer/hsn_summary.h"
#include "text/footer/other_adjustments.h"
#include "text/footer/tax_blocks.h"
#include "text/footer/three_discount.h"
#include "text/page/header_template.h"
#include "text/page/style_codes.h"
#include "text/totals/footer_totals.h"

namespace qz::text {

// A given documentKind wins. Otherwise the type word is matched exactly, so "SALE" gives Sale
// while "sale" or "PURCHASE" give no kind.
std::optional<figures::DocKind> FooterCall::kind() const {
  if (documentKind) return documentKind;
  using figures::DocKind;
  struct TypeKind {
    std::string_view type;
    DocKind kind;
  };
  // The sale-like printers' words each name one kind; the other printers' words stand for
  // several kinds of documents.
  static constexpr TypeKind kTypes[] = {
      {"SALE", DocKind::Sale},           {"TRANSFEROUT", DocKind::TransferOut},
      {"PACK", DocKind::Pack},           {"QUOTATION", DocKind::Quotation},
      {"SAMPLE", DocKind::Sample},
  };
  for (const TypeKind& t : kTypes)
    if (t.type == documentType) return t.kind;
  return std::nullopt;
}

namespace {

// What the footer does with an item after its arm.
enum class Then {
  Place,         // style the value with STYLE in WIDTH and write it at COL
  SubtotalOnly,  // the block printed itself: only a pending other-adjustment subtotal follows
  Nothing,       // the block printed itself; the item ends
};

class FooterPrinter {
 public:
  FooterPrinter(TextContext& ctx, const TextRow& document, const FooterCall& call)
      : fc_(ctx, ctx.layoutRow, document, call) {}

  int64_t print() {
    TextWriter& out = fc_.out.writer();
    // The result is the difference in the writer's paper lines, so lines printed by blocks and by
    // padding are all included.
    const uint64_t start = out.paperLines();
    OpenOtherAdjustments(fc_);
    const std::vector<std::string> lines = CutFooterTemplateLines(fc_.layout.textOr("footerline"));
    for (const std::string& line : lines) printLine(line);
    // A footer shorter than its footersize is padded with lines of one blank.
    if (fc_.settings.footerSize)
      while (static_cast<int64_t>(out.paperLines() - start) < *fc_.settings.footerSize)
        fc_.out.textAt(1, " ");
    return static_cast<int64_t>(out.paperLines() - start);
  }

 private:
  // Prints a template line, again for each further other-adjustment row while its last item
  // reads one.
  void printLine(const std::string& line) {
    FooterState& st = fc_.state;
    for (;;) {
      // The counters are cleared before every item, so after the scan they hold only what the
      // line's last item read.
      const bool endedOnItem = ScanFooterLine(line, [&](std::string_view text) {
        st.otherAdjSaleItems = 0;
        st.otherAdjToutItems = 0;
        printItem(text);
      });
      // When the scan reports that the line did not end on an item, the counters are cleared so
      // nothing read earlier on the line repeats it.
      if (!endedOnItem) st.otherAdjSaleItems = st.otherAdjToutItems = 0;
      // Example: three 'SALE' rows and a line ending in SALEOTHERADJAMOUNT print the line three
      // times, because again() advances the row and stops once rows run out. The && stops at the
      // first set that advances, so one pass moves only one set.
      if (!again(st.otherAdjSaleItems, st.saleAdjustments) &&
          !again(st.otherAdjToutItems, st.toutAdjustments))
        return;
    }
  }

  static bool again(int64_t items, OtherAdjustmentRows& set) {
    if (items <= 0 || !set.hasRow()) return false;
    set.rows.moveNext();
    return set.hasRow();
  }

  void printItem(std::string_view text) {
    std::optional<FooterItem> parsed = reader_.read(text);
    if (!parsed) {
      // The LF that begins a line and the empty item between "~~" are no items.
      if (text.find_first_not_of(" \r\n") != std::string_view::npos)
        Trace("PrintFooterText: item " + std::string(text) + " has no comma; not printed.");
      return;
    }
    FooterItem& item = *parsed;
    FieldText value;
    if (fc_.call.resolveKeywords)
      value = fc_.text.resolve(item.keyword, item.width, fc_.document).textOrEmpty();
    const std::string upper = UCase(item.keyword);
    const FooterKeywordEntry* entry = FindFooterCatalogueEntry(upper);
    // Catalogue arms keep the resolver's value unfitted unless the arm replaces it. Only keywords
    // outside the catalogue that ApplyCalculatorItem does not take are cut to their width, by the
    // number or the text rule.
    Then then = Then::Place;
    if (entry) {
      then = runArm(*entry, upper, item, value);
    } else if (!ApplyCalculatorItem(fc_, value.text)) {
      const bool isNumber = fc_.text.resolver && fc_.text.resolver->isNumberKeyword(item.keyword);
      TemplateItem field;
      field.keyword = item.keyword;
      field.width = item.width;
      field.fromRight = item.fromRight();
      value = FitTemplateValue(value.text, field, isNumber);
    }
    // Nothing means the block has already placed and subtotalled, or the item simply ends there.
    if (then == Then::Nothing) return;
    if (then == Then::Place) place(item, value);
    printPendingSubtotal();
  }

  Then runArm(const FooterKeywordEntry& entry, const std::string& upper, FooterItem& item,
              FieldText& value) {
    switch (entry.arm) {
      case FooterArm::Rule: return Then::Place;
      case FooterArm::SchemeDiscountTotal:
        value = Amount2(fc_.call.schemeDiscountTotal);
        return Then::Place;
      case FooterArm::TradeDiscountTotal:
        value = Amount2(fc_.call.tradeDiscountTotal);
        return Then::Place;
      case FooterArm::GstStructureHead:
        PrintGstStructureHead(fc_, item);
        return Then::SubtotalOnly;
      case FooterArm::GstTaxHead:
        PrintGstTaxHead(fc_, item);
        return Then::SubtotalOnly;
      case FooterArm::HsnSummary:
        PrintHsnSummary(fc_);
        return Then::SubtotalOnly;
      case FooterArm::TaxDetail:
        PrintTaxDetailBlock(fc_, item, *FindTaxDetailForm(upper));
        return Then::Nothing;
      case FooterArm::ThreeDiscount:
        PrintThreeDiscount(fc_, item);
        return Then::Nothing;
      case FooterArm::Total:
        value = total(upper);
        return Then::Place;
      case FooterArm::SaleAdjustment:
        return printedThenPlaced(item, value, FooterSaleAdjustmentPrint);
      case FooterArm::ToutAdjustment:
        return printedThenPlaced(item, value, FooterToutAdjustmentPrint);
      case FooterArm::CreditAdjustment:
        return printedThenPlaced(item, value, FooterCreditAdjustmentPrint);
      case FooterArm::SaleExtraAdj:
        return printedThenPlaced(item, value, FooterSaleExtraAdj);
      case FooterArm::ToutExtraAdj:
        return printedThenPlaced(item, value, FooterToutExtraAdj);
      case FooterArm::GodownQty:
        FooterSalePrintGodownQty(fc_, item);
        return Then::Nothing;
      case FooterArm::AdjustMidSpace:
        AdjustMidSpace(fc_);
        return Then::Nothing;
      case FooterArm::SaleOtherAdj:
        value = OtherAdjustmentValue(fc_, OtherAdjSet::Sale, OtherAdjField(entry.field));
        return Then::Place;
      case FooterArm::ToutOtherAdj:
        value = OtherAdjustmentValue(fc_, OtherAdjSet::TransferOut, OtherAdjField(entry.field));
        return Then::Place;
      case FooterArm::SaleGroupAmounts:
        // The re-joined list is placed whole with style NUL: its width becomes its own length,
        // capped at INT16_MAX to fit the 16-bit width.
        value = RejoinGroupAmounts(value.text);
        item.style = "NUL";
        item.width = static_cast<int16_t>(std::min<size_t>(value.text.size(), INT16_MAX));
        reader_.keep(item);
        return Then::Place;
    }
    return Then::Place;
  }

  // A block that prints its lines and then has its value placed.
  template <typename Block>
  Then printedThenPlaced(const FooterItem& item, FieldText& value, Block block) {
    value = block(fc_);
    place(item, value);
    printPendingSubtotal();
    return Then::Nothing;
  }

  // A keyword the totals do not give for this kind, or a step that throws (traced as step 6),
  // places an empty field.
  FieldText total(const std::string& upper) {
    try {
      std::optional<figures::DocKind> kind = fc_.call.kind();
      if (std::optional<FieldText> t =
              FooterTotalFieldOf(upper, fc_.document, fc_.text, kFooterTemplate, kind))
        return *t;
    } catch (const std::exception& e) {
      TraceStepError("PrintFooterText", e, 6);
    }
    return {};
  }

  void place(const FooterItem& item, const FieldText& value) {
    // A column of 0 or less becomes 0, which BlockWriter::field takes as the current position, so
    // the value follows whatever was written before it.
    fc_.out.field(item.column > 0 ? item.column : 0, StyledField(value, item.style, item.width));
  }

  // The rule and the running subtotal under a SALEOTHERADJAMOUNT item, with SubTotalTax.
  void printPendingSubtotal() {
    FooterState& st = fc_.state;
    // The flag is cleared only after the lines are written, so a due subtotal prints once.
    if (!st.otherAdjSubtotalDue || !fc_.settings.subTotalTax) return;
    WriteTotalColumnRule(fc_);
    WriteTotalColumnLine(fc_, Amount2(st.otherAdjSubtotal));
    st.otherAdjSubtotalDue = false;
  }

  FooterContext fc_;
  FooterItemReader reader_;
};

}  // namespace

int64_t PrintFooterText(TextContext& ctx, const TextRow& document, const FooterCall& call) {
  // The printer lives only for this call, so its context, counters and reader start afresh for
  // each footer.
  return FooterPrinter(ctx, document, call).print();
}

}  // namespace qz::text
