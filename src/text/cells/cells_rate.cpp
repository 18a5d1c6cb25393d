// The rate cells of a line: the case rate, the net sale rate, the MRP, the trade rate and the
// sale rate.
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"
#include "text/page/align.h"
#include "text/totals/tax_plan.h"

namespace qz::text::cells {

namespace {

using S = Setting;
using F = LineField;


// The figures of the line that a tax plan is evaluated on (Null counts as 0).
PlanLine PlanOf(CellCall& call) {
  PlanLine line;
  line.rate = call.term(F::rate).value_or(0);
  line.mrp = call.term(F::mrp).value_or(0);
  line.quantity = call.term(F::quantity).value_or(0);
  line.free = call.term(F::freequantity).value_or(0);
  line.discountPer = static_cast<float>(call.term(F::discountper).value_or(0));
  const Value* tax = call.field(F::taxper);
  if (tax && !tax->isMissing()) line.taxName = tax->textOrEmpty();
  return line;
}

// A rate in the decimals of the parameter decimalupto.
std::string Rate(CellCall& call, double x) { return Format(x, call.job().amountMask); }

// The case rate: the product's units per case times the line's rate, MRP or net rate by
// CaseRateStyle; appended only when the product has a row.
void CaseRateCell(CellCall& call) {
  std::optional<double> pno = call.productKey();
  if (!pno) return;
  const ProductFacts& p = call.job().lookups.product(*pno);
  if (!p.found) return;
  std::optional<double> style = call.number(S::CaseRateStyle);
  F factor = F::rate;
  if (style == 2.0) factor = F::mrp;
  if (style == 3.0) factor = F::netrate;
  std::optional<double> units = TermOf(p.noofcase), by = call.term(factor);
  Figure rate = units && by ? Figure{Read::Number, *units * *by} : Figure{Read::NotNumber};
  call.append(FixedNumberText(rate, call.kind().mask, call.kind().width));
}

// The net sale rate by NetRateStyle: 1 (and any other code) the stored net rate, 2 the rate
// plus the tax per unit, 3 the rate plus the plan's tax per unit, 4 the plan's taxed amount per
// unit, 5 the rate plus the tax less the discount per unit. A quantity of 0 leaves the figure
// 0. The figure is written in the parameter's decimals and shown with two.
void NetSaleRateCell(CellCall& call) {
  const Value& styleSetting = call.setting(S::NetRateStyle);
  double style = 0;  // no second row or no such column: the stored net rate
  if (styleSetting.isNull()) style = 1;
  else if (std::optional<double> d = SizeOf(styleSetting)) style = *d;

  std::optional<double> value;
  if (style == 2 || style == 5) {
    std::optional<double> rate = call.term(F::rate), tax = call.term(F::tax),
                          qty = call.term(F::quantity);
    std::optional<double> discount = style == 5 ? call.term(F::discount) : 0.0;
    if (rate && tax && qty && discount)
      value = *qty == 0 ? 0 : *rate + *tax / *qty - *discount / *qty;
  } else if (style == 3 || style == 4) {
    // Style 3 adds the plan's tax per unit to the rate; style 4 is the plan's taxed amount per
    // unit.
    std::optional<double> rate = call.term(F::rate), qty = call.term(F::quantity);
    if (rate && qty) {
      PlanLine line = PlanOf(call);
      double figure = style == 3 ? TaxByTaxPlanForAccount(call.job().ctx, line).value_or(0)
                                 : TaxByTaxPlanForAccountRounded(call.job().ctx, line).value_or(0);
      value = *qty == 0 ? 0 : (style == 3 ? *rate : 0) + figure / *qty;
    }
  } else {
    Figure net = call.figure(F::netrate);
    if (net.ok()) value = net.value;
  }
  const int width = call.kind().width;
  call.append(value ? NumberField(Format(Val(Rate(call, *value)), call.kind().mask), width)
                    : std::string(static_cast<size_t>(width), ' '));
}

// The MRP (the printer's extra value), or with mrpstyle 2 of the matching second row the
// institution rate of the line's batch when that is higher.
void MrpCell(CellCall& call) {
  double mrp = Val(call.extra());
  double shown = mrp;
  if (call.job().secondRowMatches && call.number(S::mrpstyle) == 2.0) {
    double stockRate = 0;
    if (std::optional<double> pno = call.productKey()) {
      const StockRates& st = call.job().lookups.stock(*pno, Trim(call.keyText(F::batchno)));
      // A batch without an institution rate leaves the MRP.
      if (st.found) stockRate = TermOf(st.instrate).value_or(0);
    }
    if (mrp < stockRate) shown = stockRate;
  }
  call.append(NumberField(Format(shown, call.kind().mask), call.kind().width));
}

// The trade and sale rates share their fit: a width of 5 to 9 right-set, or 11 placed by the
// alignment letter (trimmed and upper-cased): "L" left, "R" right, "C" centred, any other left.
FieldText FitRate(std::optional<std::string> value, std::optional<double> size,
                  const std::string& align) {
  FieldWidth w = Choose(kRateLadder, size);
  if (!value) return std::string(static_cast<size_t>(w.width), ' ');
  if (w.width != 11) return NumberField(*value, w.width);
  std::string t = Trim(*value);
  if (t.size() > 11) return TooWideNumber(t, 11);
  std::string letter = UCase(Trim(align));
  if (letter == "R") return RightSet(t, 11);
  if (letter == "C") return LeftSet(AlignCenter(t, 11), 11);
  return LeftSet(letter == "L" ? t : *value, 11);
}

// The style, size and alignment of a rate cell: from the second row when it is the record of
// the job's layout, else style 1 in width 7.
struct RateLayout {
  std::optional<double> style;
  std::optional<double> size;
  std::string align;
};
RateLayout RateLayoutOf(CellCall& call, S style, S size, S align) {
  if (!call.job().secondRowMatches) return {1.0, 7.0, ""};
  return {call.number(style), call.number(size), call.text(align)};
}

void TradeRateCell(CellCall& call) {
  std::optional<double> tr;
  if (std::optional<double> pno = call.productKey()) {
    const StockRates& st = call.job().lookups.stock(*pno, Trim(call.keyText(F::batchno)));
    if (st.found && !st.traderate.isMissing()) tr = TermOf(st.traderate);
  }
  if (!call.job().secondRowHasRecord) {
    call.append(tr ? Rate(call, *tr) : std::string());
    return;
  }
  RateLayout layout = RateLayoutOf(call, S::traderatestyle, S::tradeRateprintsize,
                                   S::tradeRatealign);
  std::optional<double> value;
  if (layout.style == 2.0) {
    if (tr) value = *tr - (*tr / 100) * call.term(F::discountper).value_or(0);
  } else if (layout.style == 3.0) {
    std::optional<double> qty = call.term(F::quantity);
    if (qty && *qty != 0) {
      double tax = TaxByTaxPlanForAccount(call.job().ctx, PlanOf(call)).value_or(0);
      value = tr.value_or(0) + tax / *qty;
    } else {
      value = tr;  // a quantity of 0: the trade rate itself, formatted like the others
    }
  } else if (layout.style == 4.0) {
    Figure rate = call.figure(F::rate);
    if (rate.ok()) value = rate.value;
  } else {
    value = tr;
  }
  std::optional<std::string> text;
  if (value) text = Rate(call, *value);
  call.append(FitRate(text, layout.size, layout.align));
}

void SaleRateCell(CellCall& call) {
  Figure rate = call.figure(F::rate);
  Figure org = call.figure(F::orgrate);
  std::optional<double> base;
  if (call.number(S::actualratescheme).value_or(0) > 0) {
    if (rate.ok()) base = rate.value;
  } else if (org.ok() && org.value != 0) {
    base = org.value;
  } else if (rate.ok()) {
    base = rate.value;
  }
  if (!call.job().secondRowHasRecord) {
    call.append(base ? NumberField(Rate(call, *base), 7) : std::string(7, ' '));
    return;
  }
  RateLayout layout = RateLayoutOf(call, S::saleratestyle, S::SaleRateprintsize,
                                   S::SaleRatealign);
  const double style = layout.style.value_or(0);
  std::optional<std::string> text;
  if (style == 2) {
    std::optional<double> r = call.term(F::rate), per = call.term(F::discountper);
    if (r && per) text = Rate(call, base.value_or(0) - (*r / 100) * *per);
  } else if (style == 3) {
    std::optional<double> qty = call.term(F::quantity), r = call.term(F::rate);
    if (qty && r && *qty != 0) {
      SchemeTaxArgs args;
      args.extraDiscount = call.term(F::disfornet).value_or(0) + call.term(F::discountrs).value_or(0);
      double tax = TaxByTaxPlanScheme(call.job().ctx, PlanOf(call), args).tax.value_or(0);
      text = Rate(call, *r + tax / *qty);
    }
  } else if (style == 4 || style == 5 || style == 6) {
    std::vector<std::string> parts = Split(call.keyText(F::packingrate), "-");
    size_t i = static_cast<size_t>(style) - 4;
    double part = i < parts.size() ? Val(std::string_view(parts[i])) : 0;
    // A part that is 0 or missing shows the line's rate as its plain number text.
    if (part != 0) text = Rate(call, part);
    else if (rate.ok()) text = CStr(rate.value);
  } else if (base) {
    text = Rate(call, *base);
  }
  call.append(FitRate(text, layout.size, layout.align));
}

}  // namespace

void ComposeRateCell(CellCall& call) {
  switch (call.kind().rule) {
    case CellRule::CaseRate: CaseRateCell(call); break;
    case CellRule::NetSaleRate: NetSaleRateCell(call); break;
    case CellRule::Mrp: MrpCell(call); break;
    case CellRule::TradeRate: TradeRateCell(call); break;
    case CellRule::SaleRate: SaleRateCell(call); break;
    default: break;
  }
}

}  // namespace qz::text::cells
