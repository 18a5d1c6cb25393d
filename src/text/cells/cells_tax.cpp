// The figure cells of a line: the extra discounts, the discount amounts and the taxable amount
// (FixedNumber), the GST, cess and specific cess percents and amounts of the line's tax slots,
// and the HSN code of the product.
#include <cmath>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"
#include "text/page/align.h"

namespace qz::text::cells {

namespace {

void FixedNumberCell(CellCall& call) {
  const CellKind& k = call.kind();
  Figure f = call.figure(k.source);
  if (f.read == Read::Missing && k.missing == WhenMissing::Zero) f = {Read::Number, 0};
  call.append(FixedNumberText(f, k.mask, k.width));
}

// A number of a tax slot "on-amount|QUZ|tax|QUZ|percent": piece 2 the tax (TaxEntryTaxAmount),
// piece 3 the percent (TaxEntryRate), read by Val. A line without tax slots (Null) and an empty
// slot give 0, and so does a slot without the piece asked for (traced).
double SlotFigure(CellCall& call, int piece) {
  const Value* slot = call.field(call.kind().source);
  if (!slot || slot->isMissing()) return 0;
  std::string held = slot->isText() ? std::string() : slot->textOrEmpty();
  std::string_view text = slot->isText() ? std::string_view(slot->text()) : held;
  if (text.empty()) return 0;
  constexpr std::string_view kSeparator = "|QUZ|";
  size_t start = 0;
  for (int k = 1; k < piece; ++k) {
    size_t at = text.find(kSeparator, start);
    if (at == std::string_view::npos) {
      call.trace("The tax slot " + std::string(NameOf(call.kind().source)) + " has no piece " +
                 std::to_string(piece) + ": " + std::string(text));
      return 0;
    }
    start = at + kSeparator.size();
  }
  size_t end = text.find(kSeparator, start);
  return Val(text.substr(start, end == std::string_view::npos ? end : end - start));
}

void TaxPercentCell(CellCall& call) {
  call.append(NumberField(CStr(SlotFigure(call, 3)), call.kind().width));
}

void TaxAmountCell(CellCall& call) {
  double tax = SlotFigure(call, 2);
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
