// The cells that describe a line's product: the batch, the unit name, the piece quantity, the
// expiry, the composition, company, group and salesman names, the discount percent in its
// exact-size field, and the godown and rack cut to their size.
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"
#include "text/page/align.h"

namespace qz::text::cells {

namespace {

using S = Setting;
using F = LineField;

// A byte count from a size setting; nullopt when Null, not a number, negative or beyond 16
// bits (traced unless Null).
std::optional<int> ByteCount(CellCall& call, S size) {
  const Value& v = call.setting(size);
  int n = CountOf(v).value_or(-1);
  if (n >= 0) return n;
  if (!v.isMissing())
    call.trace("The size " + std::string(NameOf(size).name) + " is unusable: " + v.debugString());
  return std::nullopt;
}

// The batch: a run of underscores as wide as the size when the alignment is "U", else the
// line's batch text (the second one when the parameter Multidiscount is not 0), trimmed and cut
// to the size; an empty batch, or a size that cannot be used, gives one blank.
void BatchCell(CellCall& call) {
  std::optional<int> size = ByteCount(call, call.kind().size);
  std::string text = " ";
  if (UCase(call.text(S::BatchToPrintalign)) == "U") {
    if (size) text = std::string(static_cast<size_t>(*size), '_');
  } else {
    std::string batch = Trim(call.fieldText(call.job().batchFromSecond ? F::batchtoprint2
                                                                       : F::batchtoprint));
    if (!batch.empty() && size) text = Left(batch, *size);
  }
  call.append(std::move(text));
}

// The unit label of a style code: 1 the unit's name, 2 its first sub-head, 3 its second, any
// other code (Null included) nothing.
std::string UnitLabel(const ProductFacts& p, std::optional<double> style) {
  const Value* v = nullptr;
  if (style == 1.0) v = &p.unitname;
  else if (style == 2.0) v = &p.subhead1;
  else if (style == 3.0) v = &p.subhead2;
  return v ? v->textOrEmpty() : std::string();
}

// The product of the line, or nullptr when it has none (no cell then).
const ProductFacts* ProductOf(CellCall& call) {
  std::optional<double> pno = call.productKey();
  if (!pno) return nullptr;
  const ProductFacts& p = call.job().lookups.product(*pno);
  return p.found ? &p : nullptr;
}

void UnitNameCell(CellCall& call) {
  const ProductFacts* p = ProductOf(call);
  if (!p) return;
  call.append(UnitLabel(*p, call.number(S::UnitStyle)));
}

// The quantity per piece (the quantity divided by the product's pack2 when that is above 0),
// one blank and the unit label.
void PieceQtyCell(CellCall& call) {
  const ProductFacts* p = ProductOf(call);
  if (!p) return;
  double divisor = 1;
  double pack2 = Val(p->pack2);
  if (pack2 > 0) divisor = pack2;
  std::string label = UnitLabel(*p, call.number(S::PieceQtyStyle));
  std::optional<double> qty = call.term(call.kind().source);
  call.append(qty ? Format(*qty / divisor, call.kind().mask) + " " + label : label);
}

// The line's expiry in the layout's mask (trailing blanks of the mask dropped); no fixed width.
void ExpiryCell(CellCall& call) {
  const Value* v = call.field(call.kind().source);
  std::string text;
  if (v && !v->isMissing()) text = Format(ToTextMode(*v), RTrim(call.text(S::expToprintformat)));
  call.append(std::move(text));
}

std::string CellName(CellCall& call) {
  switch (call.kind().name) {
    case NameSource::Composition: {
      std::optional<double> pno = call.productKey();
      return pno ? call.job().lookups.firstComponent(*pno) : std::string();
    }
    case NameSource::Company: {
      const ProductFacts* p = ProductOf(call);
      if (!p || !p->companyFound) return "";
      std::optional<double> type = call.number(S::ProdCompType);
      if (type == 1.0) return p->companyName.textOrEmpty();
      if (type == 2.0) return p->companyPrefby.textOrEmpty();
      if (type == 3.0) return p->companyPrintName.textOrEmpty();
      return "";
    }
    case NameSource::Group: return call.fieldText(call.kind().source);
    case NameSource::Salesman: {
      // Only sale lines have a salesperson: another kind's number may also be a sale's number.
      if (call.job().source.document != LineDocument::Sale) return "";
      std::optional<double> pno = call.productKey();
      const Value* invno = call.field(F::invno);
      if (!pno || !invno || invno->isMissing()) return "";
      return call.job().lookups.saleSalesman(call.keyText(F::invno), *pno);
    }
    case NameSource::None: break;
  }
  return "";
}

// A name in the exact-size field: left-set when the size is a whole number from 5 to 16,
// otherwise whole. Names are never trimmed.
void NameCell(CellCall& call) {
  std::string name = CellName(call);
  FieldWidth w = Choose(*call.kind().ladder, call.number(call.kind().size));
  call.append(w.width > 0 ? LeftSet(name, w.width) : name);
}

// The line's discount percent as its number text, in the exact-size field.
void DiscountPercentCell(CellCall& call) {
  Figure f = call.figure(call.kind().source);
  FieldWidth w = Choose(*call.kind().ladder, call.number(call.kind().size));
  std::string text = f.ok() ? CStr(f.value) : std::string();
  call.append(w.width > 0 ? (f.ok() ? NumberField(text, w.width, Place::Left)
                                    : std::string(static_cast<size_t>(w.width), ' '))
                          : text);
}

// The godown of the line or the rack of the product, cut to the size and not padded; a
// product without a rack has one blank.
void CutToSizeCell(CellCall& call) {
  std::string text;
  if (call.kind().source != F::None) {
    text = call.fieldText(call.kind().source);
  } else {
    const ProductFacts* p = ProductOf(call);
    text = p && !p->rack.isMissing() ? p->rack.textOrEmpty() : " ";
  }
  std::optional<int> size = ByteCount(call, call.kind().size);
  call.append(size ? Left(text, *size) : std::string());
}

}  // namespace

void ComposeDescriptionCell(CellCall& call) {
  switch (call.kind().rule) {
    case CellRule::Batch: BatchCell(call); break;
    case CellRule::UnitName: UnitNameCell(call); break;
    case CellRule::PieceQty: PieceQtyCell(call); break;
    case CellRule::Expiry: ExpiryCell(call); break;
    case CellRule::Name: NameCell(call); break;
    case CellRule::DiscountPercent: DiscountPercentCell(call); break;
    case CellRule::CutToSize: CutToSizeCell(call); break;
    default: break;
  }
}

}  // namespace qz::text::cells
