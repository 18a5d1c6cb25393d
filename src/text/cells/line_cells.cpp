/*
 * Gathers a job's settings once, gives each cell composer its reads of settings and line fields,
 * and sends each keyword to the composer for its rule. The job state copies every named setting
 * from its layout, second layout or parameter row and marks the columns a present row lacks.
 * CellCall reads those copies and the current row's fields, caching each field's column per row
 * and tracing each missing or unreadable item once per job. AddLineCell checks the keyword, the
 * row and the kind's flag before composing, and SortLineCells orders the collected cells by
 * position afterwards.
 */
#include "text/cells/line_cells.h"

#include <algorithm>
#include <climits>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/cells/cell_call.h"

namespace qz::text {

using namespace cells;

namespace {

// Each SettingRow value returns its own row; the return after the switch is reached only for a
// value outside the enumeration.
const TextRow& RowOf(const TextContext& ctx, SettingRow r) {
  switch (r) {
    case SettingRow::First: return ctx.layoutRow;
    case SettingRow::Second: return ctx.layoutRow2;
    case SettingRow::Parameter: return ctx.parameterRow;
  }
  return ctx.layoutRow;
}

// The parameter decimalupto chooses the decimals of the rate and margin cells: 3 to 6, any
// other value 2.
std::string AmountMaskOf(const Value& decimalupto) {
  // For example a decimalupto of 4 gives DecimalMask(4), while 2, 7, 3.5, Null or a text that is
  // no number all give two decimals.
  std::optional<double> d = SizeOf(decimalupto);
  int decimals = 2;
  if (d && (*d == 3 || *d == 4 || *d == 5 || *d == 6)) decimals = static_cast<int>(*d);
  return DecimalMask(decimals);
}

}  // namespace

LineCellJob::State::State(TextContext& context, LineSource lineSource)
    : ctx(context), source(std::move(lineSource)), lookups(context.company) {
  // A setting whose row has no record keeps its default value and is not marked missing; only a
  // present row without the column marks it, so CellCall::setting traces it on the first read.
  for (const SettingName& n : SettingNames()) {
    size_t i = static_cast<size_t>(n.setting);
    const TextRow& row = RowOf(ctx, n.row);
    if (!row.hasRow()) continue;
    if (!row.hasField(n.name)) {
      settingMissing.set(i);
      continue;
    }
    settings[i] = row.fieldOr(n.name, Value());
  }
  secondRowHasRecord = ctx.layoutRow2.hasRow();
  secondRowMatches = ctx.layout2Counts();
  // Only the whole, exact text "QUZR" selects the strip-and-tab quantity form; case and
  // surrounding blanks are not forgiven.
  quzr = ctx.settings.sectorMode == "QUZR";
  amountMask = AmountMaskOf(settings[static_cast<size_t>(Setting::decimalupto)]);
  // Any Multidiscount that Val reads as nonzero sets batchFromSecond; a blank or non-numeric value
  // reads as 0.
  batchFromSecond = Val(settings[static_cast<size_t>(Setting::Multidiscount)]) != 0;
  // -2 marks every field column as unknown, so the first lookup of each field scans the row.
  fieldIndex.fill(-2);
}

// Settings and fields keep separate bit sets, so the same slot number can be traced once as a
// setting and once as a field.
void LineCellJob::State::traceOnce(std::string_view message, size_t slot, bool setting) {
  if (setting) {
    if (settingTraced.test(slot)) return;
    settingTraced.set(slot);
  } else {
    if (fieldTraced.test(slot)) return;
    fieldTraced.set(slot);
  }
  Trace(message);
}

LineCellJob::LineCellJob(TextContext& ctx, LineSource source)
    : state_(std::make_unique<State>(ctx, std::move(source))) {}

LineCellJob::~LineCellJob() = default;

TextContext& LineCellJob::context() const { return state_->ctx; }
const LineSource& LineCellJob::source() const { return state_->source; }

namespace cells {

namespace {
std::string TraceText(const CellKind& kind, ErrorKind error, const std::string& what) {
  return errorTraceText("AddLineCell", Error(error, what), kind.number);
}
}  // namespace

// The stored value is returned even when the column is missing, so callers see the default Value,
// and the trace is written only the first time.
const Value& CellCall::setting(Setting s) {
  size_t i = static_cast<size_t>(s);
  if (job_.settingMissing.test(i)) {
    const SettingName& n = NameOf(s);
    job_.traceOnce(TraceText(kind_, ErrorKind::ItemNotFound,
                             "The layout row has no column " + std::string(n.name)),
                   i, true);
  }
  return job_.settings[i];
}

std::optional<double> CellCall::number(Setting s) { return SizeOf(setting(s)); }

// A missing setting, or one whose conversion to text throws, reads as an empty text.
std::string CellCall::text(Setting s) {
  const Value& v = setting(s);
  if (v.isMissing()) return "";
  try {
    return v.toText();
  } catch (const std::exception&) {
    return "";
  }
}

const Value* CellCall::field(LineField f) {
  size_t i = static_cast<size_t>(f);
  std::string_view name = NameOf(f);
  int width = row_.fieldCount();
  // A different row object or a changed field count drops every cached column, since the cached
  // positions belong to one row's layout.
  if (job_.lastRow != &row_ || job_.lastRowWidth != width) {
    job_.fieldIndex.fill(-2);  // unknown: look again
    job_.lastRow = &row_;
    job_.lastRowWidth = width;
  }
  int at = job_.fieldIndex[i];
  // A cached column is checked again by name (ignoring case), so a row of the same width with its
  // columns in another order still finds the right field.
  if (at == -2 || (at >= 0 && (at >= width || !EqualsNoCase(row_.fieldName(at), name)))) {
    at = -1;
    for (int k = 0; k < width; ++k)
      if (EqualsNoCase(row_.fieldName(k), name)) {
        at = k;
        break;
      }
    // -1 records an absent field, so later calls skip the scan and go straight to the once-only
    // trace.
    job_.fieldIndex[i] = at;
  }
  if (at < 0) {
    job_.traceOnce(TraceText(kind_, ErrorKind::ItemNotFound,
                             "The product line has no field " + std::string(name)),
                   i, false);
    return nullptr;
  }
  return &row_.field(at);
}

// Empty and Null read as Null, true as -1, a date as its serial number, and a text as a number
// only when TryCDbl accepts it.
Figure CellCall::figure(LineField f) {
  const Value* v = field(f);
  if (!v) return {Read::Missing};
  switch (v->kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null: return {Read::Null};
    case Value::Kind::Integer: return {Read::Number, static_cast<double>(v->integer())};
    case Value::Kind::Double: return {Read::Number, v->dbl()};
    case Value::Kind::Boolean: return {Read::Number, v->boolean() ? -1.0 : 0.0};
    case Value::Kind::Date: return {Read::Number, v->dateValue().serial};
    case Value::Kind::Text: break;
  }
  if (std::optional<double> d = TryCDbl(*v)) return {Read::Number, *d};
  job_.traceOnce(TraceText(kind_, ErrorKind::TypeMismatch,
                           "The field " + std::string(NameOf(f)) + " holds no number: " + v->text()),
                 kLineFieldCount + static_cast<size_t>(f), false);
  return {Read::NotNumber};
}

std::optional<double> CellCall::term(LineField f) {
  Figure g = figure(f);
  if (g.read == Read::NotNumber) return std::nullopt;
  return g.value;  // Null and missing count as 0
}

// Unlike keyText, the value passes through ToTextMode before conversion; both give an empty text
// for a missing field, a Null, or a conversion that throws.
std::string CellCall::fieldText(LineField f) {
  const Value* v = field(f);
  if (!v || v->isMissing()) return "";
  try {
    return ToTextMode(*v).toText();
  } catch (const std::exception&) {
    return "";
  }
}

std::string CellCall::keyText(LineField f) {
  const Value* v = field(f);
  if (!v || v->isMissing()) return "";
  try {
    return v->toText();
  } catch (const std::exception&) {
    return "";
  }
}

// A missing, Null or non-numeric pno1 gives nullopt, so every product or stock lookup is skipped.
std::optional<double> CellCall::productKey() {
  Figure g = figure(LineField::pno1);
  if (!g.ok()) return std::nullopt;
  return g.value;
}

void CellCall::append(Setting position, FieldText field) {
  int16_t at = 0;
  const Value& v = setting(position);
  // An integer in the 16-bit range is used directly; any other value goes through TryCInt, and a
  // missing value or one TryCInt rejects is traced and leaves the cell at column 0.
  if (v.kind() == Value::Kind::Integer && v.integer() >= INT16_MIN && v.integer() <= INT16_MAX) {
    at = static_cast<int16_t>(v.integer());
  } else if (std::optional<int16_t> p = v.isMissing() ? std::nullopt : TryCInt(v)) {
    at = *p;
  } else {
    size_t i = static_cast<size_t>(position);
    std::string shown = v.isMissing() ? std::string("Null") : v.debugString();
    job_.traceOnce(TraceText(kind_, ErrorKind::Overflow,
                             "The position " + std::string(NameOf(position).name) + " is no " +
                                 "16-bit column: " + shown + "; the cell prints nowhere"),
                   i, true);
  }
  cells_.push_back(LineCell{at, std::move(field.text), std::move(field.wide)});
}

// Traced once per cell kind number; a kind number beyond the size of the bit set is traced on
// every call.
void CellCall::trace(std::string_view what) {
  size_t k = static_cast<size_t>(kind_.number);
  if (k < job_.kindTraced.size() && job_.kindTraced.test(k)) return;
  if (k < job_.kindTraced.size()) job_.kindTraced.set(k);
  Trace(TraceText(kind_, ErrorKind::InvalidArgument, std::string(what)));
}

// Unlike CellCall::figure, a missing value counts as 0 here, and only a text TryCDbl rejects gives
// nullopt.
std::optional<double> TermOf(const Value& v) {
  if (v.isMissing()) return 0.0;
  if (v.isNumber()) return v.toDouble();
  return TryCDbl(v);
}

FieldText FixedNumberText(const Figure& f, std::string_view mask, int width) {
  // A figure that is not a number gives blanks of the full width; a negative width gives an empty
  // text.
  if (!f.ok()) return std::string(static_cast<size_t>(std::max(width, 0)), ' ');
  return NumberField(Format(f.value, mask), width);
}

}  // namespace cells

void SortLineCells(LineCells& cells) {
  // The stable sort keeps cells at an equal position in the order they were appended.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const LineCell& a, const LineCell& b) { return a.position < b.position; });
}

void AddLineCell(LineCellJob& job, const db::Recordset& row, LineCells& cells,
                 std::string_view keyword, const Value& extra) {
  const CellKind* kind = FindCellKind(keyword);
  // An unknown keyword adds nothing and writes no trace.
  if (!kind) return;
  LineCellJob::State& s = job.state();
  if (!row.isOpen() || row.eof()) {
    s.traceOnce(errorTraceText("AddLineCell",
                               Error(ErrorKind::NoCurrentRecord, "The product line has no row"),
                               kind->number),
                0, false);
    return;
  }
  CellCall call(s, row, cells, *kind, extra);
  // A kind that tests a flag adds nothing when that setting is off, before any field is read.
  if (kind->testsFlag && !call.on(kind->flag)) return;
  try {
    switch (kind->rule) {
      case CellRule::FixedNumber:
      case CellRule::TaxPercent:
      case CellRule::TaxAmount:
      case CellRule::Hsn: ComposeTaxCell(call); break;
      case CellRule::CaseRate:
      case CellRule::NetSaleRate:
      case CellRule::Mrp:
      case CellRule::TradeRate:
      case CellRule::SaleRate: ComposeRateCell(call); break;
      case CellRule::LadderAmount:
      case CellRule::Excise:
      case CellRule::Short:
      case CellRule::Margin:
      case CellRule::Weight: ComposeAmountCell(call); break;
      case CellRule::Batch:
      case CellRule::UnitName:
      case CellRule::PieceQty:
      case CellRule::Expiry:
      case CellRule::Name:
      case CellRule::DiscountPercent:
      case CellRule::CutToSize: ComposeDescriptionCell(call); break;
      case CellRule::PackDate:
      case CellRule::Cases:
      case CellRule::TotalQuantity: ComposePackCell(call); break;
      case CellRule::Quantity:
      case CellRule::Replacement: ComposeQuantityCell(call); break;
    }
  } catch (const std::exception& e) {
    // An exception from any composer is written as a trace with the kind's number instead of
    // leaving AddLineCell.
    Trace(errorTraceText("AddLineCell", e, kind->number));
  }
}

void ExciseCell(LineCellJob& job, const db::Recordset& row, LineCells& cells,
                std::string_view keyword) {
  // The keyword is compared upper-cased, so "excise" also passes, and the cell is built from the
  // fixed keyword with an empty extra text.
  if (UCase(keyword) != "EXCISE") return;
  AddLineCell(job, row, cells, "EXCISE", Value(""));
}

std::vector<std::string> ProductUnitNames(LineCellJob& job, const Value& productNumber) {
  // A missing or non-numeric product number gives an empty list without a lookup.
  if (productNumber.isMissing()) return {};
  std::optional<double> key = TryCDbl(productNumber);
  if (!key) return {};
  return job.state().lookups.unitNames(*key);
}

}  // namespace qz::text
