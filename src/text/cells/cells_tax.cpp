// The figure cells of a line: the extra discounts, the discount amounts and the taxable amount
// (FixedNumber), the GST, cess and specific cess percents and amounts of the line's tax slots,
// and the HSN code of the product.
#include <cmath>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"
#include "text/page/align.h"
#include "text/page/utilities.h"

namespace qz::text::cells {

namespace {

void FixedNumberCell(CellCall& call) {
  const CellKind& k = call.kind();
  Figure f = call.figure(k.source);
  if (f.read == Read::Missing && k.missing == WhenMissing::Zero) f = {Read::Number, 0};
  call.append(FixedNumberText(f, k.mask, k.width));
}

// A tax slot read by its reader; a line without tax slots (Null) and an empty slot give 0, and
// so does a slot without the part asked for (traced).
template <typename Reader>
double SlotFigure(CellCall& call, Reader reader) {
  const Value* slot = call.field(call.kind().source);
  if (!slot || slot->isMissing()) return 0;
  std::string text;
  try {
    text = slot->toText();
    return reader(text);
  } catch (const std::exception& e) {
    call.trace("The tax slot " + std::string(NameOf(call.kind().source)) + " cannot be read: " +
               text);
    return 0;
  }
}

void TaxPercentCell(CellCall& call) {
  double rate = SlotFigure(call, [](std::string_view s) { return TaxEntryRate(s); });
  call.append(NumberField(GeneralNumber(rate), call.kind().width));
}

void TaxAmountCell(CellCall& call) {
  double tax = SlotFigure(call, [](std::string_view s) { return TaxEntryTaxAmount(s); });
  call.append(NumberField(Format(tax, call.kind().mask), call.kind().width));
}

// The HSN code: cut to the size, the size raised to 3 afterwards (so a size of 0 to 2 has
// already cut the code), then centred. The code is a text: it keeps the cut. The text has no
// fixed width.
void HsnCell(CellCall& call) {
  const Value& sizeSetting = call.setting(call.kind().size);
  double size = sizeSetting.isText() ? Val(sizeSetting.text()) : SizeOf(sizeSetting).value_or(0);
  double rounded = std::nearbyint(size);  // half to even
  if (std::fabs(rounded) > 32767) {
    call.trace("The HSN size is beyond 16 bits: " + sizeSetting.debugString());
    rounded = 0;
    size = 0;
  }
  std::string code;
  if (std::optional<double> pno = call.productKey()) {
    const ProductFacts& p = call.job().lookups.product(*pno);
    if (p.found && !p.prodpack.isMissing() && rounded > 0)
      code = Left(p.prodpack.textOrEmpty(), static_cast<long>(rounded));
  }
  if (size < 3) rounded = 3;
  call.append(AlignCenter(code, static_cast<int64_t>(rounded)));
}

}  // namespace

void ComposeTaxCell(CellCall& call) {
  switch (call.kind().rule) {
    case CellRule::FixedNumber: FixedNumberCell(call); break;
    case CellRule::TaxPercent: TaxPercentCell(call); break;
    case CellRule::TaxAmount: TaxAmountCell(call); break;
    case CellRule::Hsn: HsnCell(call); break;
    default: break;
  }
}

}  // namespace qz::text::cells
