/*
 * Prints one footer line per discount level of the document. LevelLabel takes each level's caption
 * from the layout. PrintThreeDiscount adds the percentage and base amount as the discount settings
 * ask, writes the text at COL and writes the level's amount at the tax-total column. With
 * SubTotalProdDiscount, each level's amount is taken off the running subtotal shared in fc.state,
 * and a rule and the new subtotal follow, so levels are subtracted in order from level 1 up.
 */
#include "text/footer/three_discount.h"

#include <algorithm>
#include <string>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/page/style_codes.h"

namespace qz::text {

namespace {
std::string LevelLabel(FooterContext& fc, int64_t level) {
  const std::string column = "discount" + std::to_string(level) + "print";
  std::string label;
  if (fc.layout.hasField(column)) {
    label = Trim(fc.layout.textOr(column));
  } else {
    // A level the layout has no caption for prints without one, never with the caption of the
    // level before.
    Trace("PrintFooterText: the layout has no column " + column + "; level " +
          std::to_string(level) + " of THREEDISCOUNT prints without a label.");
  }
  // The "LESS " prefix is added even when the label is empty, giving "LESS ".
  return fc.settings.intimationType > 1 ? "LESS " + label : label;
}
}  // namespace

int64_t PrintThreeDiscount(FooterContext& fc, const FooterItem& item) {
  const FooterDiscountLevels& d = fc.call.discounts;
  // Index 0 of the arrays is never printed, so level i needs i < held: arrays of sizes 3, 4 and 3
  // hold levels 1 and 2 only.
  const size_t held = std::min({d.percents.size(), d.onAmounts.size(), d.amounts.size()});
  const bool intimation = fc.settings.intimationType > 1;
  int64_t lines = 0;
  // The count is compared as a number, so a count of 2.7 prints levels 1 and 2.
  for (size_t i = 1; static_cast<double>(i) <= d.count; ++i) {
    if (i >= held) {
      Trace("PrintFooterText: THREEDISCOUNT asks for level " + std::to_string(i) +
            " of a document with " + std::to_string(held ? held - 1 : 0) + " levels.");
      break;
    }
    const std::string label = LevelLabel(fc, static_cast<int64_t>(i));
    const std::string percent = LTrim(Str(d.percents[i]));
    const std::string base = Amount2(d.onAmounts[i]);
    std::string value;
    if (fc.settings.discountPrintOn && fc.settings.discountPrintPer)
      value = label + " " + percent + (intimation ? "% ON AMOUNT " : "% On ") + base;
    else if (fc.settings.discountPrintOn)
      value = label + " On " + base;
    else if (fc.settings.discountPrintPer)
      value = label + " " + percent + "% ";
    else
      value = label;
    // A negative WIDTH leaves the text uncut.
    if (item.width >= 0) value = Left(value, item.width);
    fc.out.textAt(item.column, FormatStyledField(value, item.style, item.width));
    if (fc.settings.taxTotalColumn) {
      const FieldText amount = RefitNumber(FitNumber(Amount2(d.amounts[i]), item.width), 12);
      // A tax-total column set below 1 prints at column 1.
      fc.out.field(std::max<int64_t>(*fc.settings.taxTotalColumn, 1),
                   StyledField(amount, "NR", 12));
    }
    if (fc.settings.subTotalProdDiscount) {
      WriteTotalColumnRule(fc);
      // The subtotal is stored back through its two-decimal text, so it carries the precision that
      // prints.
      fc.state.runningSubtotal = Val(Amount2(fc.state.runningSubtotal - d.amounts[i]));
      WriteTotalColumnLine(fc, Amount2(fc.state.runningSubtotal));
      // Only the rule and subtotal lines are counted; the level's own line is not.
      lines += 2;
    }
  }
  return lines;
}

}  // namespace qz::text
