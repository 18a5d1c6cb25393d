// The amount cells of a line: the amounts in the width their size chooses on a ladder (batch
// rate, trade rate amount, MRP total, free amount, the discount figures, excise), the short
// amount, the margins and the weight.
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"

namespace qz::text::cells {

namespace {

using S = Setting;
using F = LineField;


std::optional<double> Times(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return std::nullopt;
  return *a * *b;
}

// The amount of a ladder kind; nullopt when it has no number (the field is then blank).
std::optional<double> LadderFigure(CellCall& call) {
  const CellKind& k = call.kind();
  switch (k.amount) {
    case AmountSource::Line: {
      Figure f = call.figure(k.source);
      if (f.read == Read::Missing && k.missing == WhenMissing::Zero) return 0.0;
      return f.ok() ? std::optional<double>(f.value) : std::nullopt;
    }
    case AmountSource::StockInstRate:
    case AmountSource::StockTradeRateTimesQty: {
      // No batch row (or no key to look for it): the rate counts as 0.
      std::optional<double> pno = call.productKey();
      if (!pno) return 0.0;
      const StockRates& st = call.job().lookups.stock(*pno, Trim(call.keyText(F::batchno)));
      if (!st.found) return 0.0;
      if (k.amount == AmountSource::StockInstRate)
        return st.instrate.isMissing() ? std::nullopt : TermOf(st.instrate);
      return Times(TermOf(st.traderate), call.term(F::quantity));
    }
    case AmountSource::MrpTotal: {
      std::optional<double> qty = call.term(F::quantity);
      if (qty && call.on(S::MrpTotalWithFree)) {
        std::optional<double> free = call.term(F::freequantity);
        qty = free ? std::optional<double>(*qty + *free) : std::nullopt;
      }
      return Times(qty, call.term(F::mrp));
    }
    case AmountSource::FreeAmount: {
      std::optional<double> type = call.number(S::FreeAmtType);
      if (type == 1.0) return Times(call.term(F::freequantity), call.term(F::rate));
      if (type == 2.0) return Times(call.term(F::freequantity), call.term(F::mrp));
      return 0.0;
    }
  }
  return std::nullopt;
}

// Format first, then fit: the figure in the rung's mask, right-set in its width when it fits.
void LadderCell(CellCall& call) {
  std::optional<double> amount = LadderFigure(call);
  FieldWidth w = Choose(*call.kind().ladder, call.number(call.kind().size));
  call.append(amount ? NumberField(Format(*amount, w.mask), w.width)
                     : std::string(static_cast<size_t>(w.width), ' '));
}

void ShortCell(CellCall& call) {
  std::optional<double> amount = call.term(F::amount), discount = call.term(F::discount);
  Figure f{Read::NotNumber};
  if (amount && discount) f = {Read::Number, *amount - *discount};
  call.append(FixedNumberText(f, call.kind().mask, call.kind().width));
}

// The margin of one unit by MarginAmtStyle: 1 MRP less rate, 2 MRP less net rate, 3 rate less
// the batch's purchase rate, 4 rate less the batch's net rate, any other 0. A batch without a
// stock row (or without that rate) has no known cost: rules 3 and 4 then leave the field blank.
void MarginCell(CellCall& call) {
  const CellKind& k = call.kind();
  double rule = 0;
  const Value& style = call.setting(S::MarginAmtStyle);
  if (k.margin == MarginOf::Line && style.isEmpty()) rule = 1;  // unreadable: rule 1
  else if (std::optional<double> d = SizeOf(style)) rule = *d;

  std::optional<double> margin = 0.0;
  if (rule == 1 || rule == 2) {
    std::optional<double> mrp = call.term(F::mrp);
    std::optional<double> less = call.term(rule == 1 ? F::rate : F::netrate);
    margin = mrp && less ? std::optional<double>(*mrp - *less) : std::nullopt;
  } else if (rule == 3 || rule == 4) {
    margin = std::nullopt;
    if (std::optional<double> pno = call.productKey()) {
      // The margin's batch lookup takes the batch as stored, blanks included.
      const StockRates& st = call.job().lookups.stock(*pno, call.keyText(F::batchno));
      const Value& cost = rule == 3 ? st.purchaserate : st.netrate;
      std::optional<double> rate = call.term(F::rate);
      if (st.found && !cost.isMissing() && rate)
        if (std::optional<double> c = TermOf(cost)) margin = *rate - *c;
    }
  }
  if (margin && k.margin == MarginOf::Line) margin = Times(margin, call.term(F::quantity));
  FieldWidth w = Choose(*k.ladder, call.number(k.size));
  call.append(margin ? NumberField(Format(*margin, call.job().amountMask), w.width)
                     : std::string(static_cast<size_t>(w.width), ' '));
}

// The line's quantity times the product's unit weight (0 without a product or a weight).
void WeightCell(CellCall& call) {
  std::optional<double> unitWeight = 0.0;
  if (std::optional<double> pno = call.productKey()) {
    const ProductFacts& p = call.job().lookups.product(*pno);
    if (p.found) unitWeight = TermOf(p.weight);
  }
  std::optional<double> weight = Times(call.term(call.kind().source), unitWeight);
  Figure f = weight ? Figure{Read::Number, *weight} : Figure{Read::NotNumber};
  call.append(FixedNumberText(f, call.kind().mask, call.kind().width));
}

}  // namespace

void ComposeAmountCell(CellCall& call) {
  switch (call.kind().rule) {
    case CellRule::LadderAmount:
    case CellRule::Excise: LadderCell(call); break;
    case CellRule::Short: ShortCell(call); break;
    case CellRule::Margin: MarginCell(call); break;
    case CellRule::Weight: WeightCell(call); break;
    default: break;
  }
}

}  // namespace qz::text::cells
