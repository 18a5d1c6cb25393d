/*
 * Builds the column table of a returns layout from its two layout rows. OpenReturnsLayout opens
 * distributionparameter and distributionpara under the bound layout name; BuildProductColumnsFor
 * then walks the product grid's column kinds in their listed order. Each kind goes to
 * AddColumnKind, except quantity and free, which go through QuantityColumns, whose qtyfreelot code
 * is read once from the first row. Kinds past 28 are taken only when both rows' record names match
 * trimmed and upper-cased, and the table is sorted by position only after the walk.
 */
#include "text/returns/returns_columns.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "text/columns/caption_fit.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "BuildProductColumnsFor";
// The walk stops at the first kind numbered above this; kinds above kLastFirstRowKind also need
// the folded record-name match.
constexpr int kLastReturnsKind = 41;
constexpr int kLastFirstRowKind = 28;
constexpr std::string_view kQuantityKind = "qty";
constexpr std::string_view kFreeKind = "free";

// An int in the list equals the double code only exactly, so a code of 2.5 matches none; a missing
// code matches nothing.
bool CodeIs(const std::optional<double>& code, std::initializer_list<int> codes) {
  return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

// A recordname as stored; nullopt when the row has none (no row, Null, unreadable).
std::optional<std::string> RecordName(const TextRow& row) {
  // An empty text still counts as a name, so two rows with empty record names match exactly.
  const Value v = row.fieldOr("recordname");
  if (v.isMissing()) return std::nullopt;
  return v.textOrEmpty();
}

// The quantity and free kinds of a returns layout (first row only).
class QuantityColumns {
 public:
  // A Null or unreadable qtyfreelot leaves code_ empty, so every CodeIs test fails: the quantity
  // entry gets no caption and no free entry is added.
  QuantityColumns(const TextRow& first, ColumnTable& table)
      : first_(first), table_(table), code_(SizeNumber(first.fieldOr("qtyfreelot"))) {}

  void addQuantity() {
    if (!first_.isYes(kQuantityKind)) return;
    ColumnEntry& entry = add("qtycol");
    const Value caption = first_.fieldOr("qtyprint");
    if (CodeIs(code_, {1, 3})) {
      entry.caption = QtyFittedCaption(caption, 10, false, Value(), qtyalign());
    } else if (CodeIs(code_, {2})) {
      entry.caption = QtyFittedCaption(caption, 5, false, Value(), qtyalign());
    } else if (CodeIs(code_, {6, 7, 8})) {
      entry.caption = QtyFittedCaption(caption, 7, true, first_.fieldOr("qtysize"), qtyalign());
    }
    // Any other code: the entry has no caption.
  }

  void addFree() {
    if (!first_.isYes(kFreeKind)) return;
    const Value caption = first_.fieldOr("freeprint");
    // The table is not yet sorted, so back() is whichever entry was added last in kind order, not
    // necessarily the quantity entry.
    if (CodeIs(code_, {1, 3})) {
      // Joined into the last entry taken; with no entry yet there is nothing to join into.
      if (table_.empty()) return;
      ColumnEntry& last = table_.back();
      last.caption = JoinedFreeCaption(last.caption, caption, qtyalign());
    } else if (CodeIs(code_, {2})) {
      add("freecol").caption = QtySetCaption(caption, 5, qtyalign());
    } else if (CodeIs(code_, {6, 7, 8})) {
      add("freecol").caption =
          QtyFittedCaption(caption, 7, true, first_.fieldOr("qtysize"), qtyalign());
    }
  }

 private:
  Value qtyalign() const { return first_.fieldOr("qtyalign"); }

  // An unreadable position is traced as a type mismatch, yet the entry is still added, at position
  // 0 with an empty caption.
  ColumnEntry& add(std::string_view positionField) {
    const Value v = first_.fieldOr(positionField);
    const std::optional<int16_t> p = v.isMissing() ? std::nullopt : TryCInt(v);
    if (!p) {
      TraceStepError(kProc, Error(ErrorKind::TypeMismatch, "position " +
                                                              std::string(positionField) + " is " +
                                                              v.debugString()),
                     0);
    }
    table_.push_back({p.value_or(0), {}});
    return table_.back();
  }

  // Both are references: the object must not outlive the row and the table, which in
  // BuildProductColumnsFor are outer locals.
  const TextRow& first_;
  ColumnTable& table_;
  std::optional<double> code_;
};

}  // namespace

// Without a company connection both rows stay closed and the later build returns an empty table.
ReturnsLayoutRows OpenReturnsLayout(TextContext& ctx, std::string_view layoutName) {
  ReturnsLayoutRows rows;
  if (!ctx.company) return rows;
  const db::Params name{Value(std::string(layoutName))};
  rows.first.open(*ctx.company, "select * from distributionparameter where recordname = ?", name,
                  kProc);
  rows.second.open(*ctx.company, "select * from distributionpara where recordname = ?", name,
                   kProc);
  BoundPrinterSizes(rows.first, std::string(layoutName) + " layout");
  BoundPrinterSizes(rows.second, std::string(layoutName) + " second layout");
  return rows;
}

ColumnTable BuildProductColumnsFor(const ReturnsLayoutRows& rows, db::Connection* company) {
  ColumnTable table;
  if (!rows.first.hasRow()) return table;  // no flag can be read: no kind is taken

  const std::optional<std::string> firstName = RecordName(rows.first);
  const std::optional<std::string> secondName =
      rows.second.hasRow() ? RecordName(rows.second) : std::nullopt;
  // For example, " inv" and "INV" match folded but not exactly, so kinds 29 to 41 are taken while
  // the rate captions take no size from the second row.
  const bool exactMatch = firstName && secondName && *firstName == *secondName;
  const bool foldedMatch =
      firstName && secondName && UCase(Trim(*firstName)) == UCase(Trim(*secondName));

  // The trade and sale rate read their size from the second row under the exact match; the
  // kinds of the second row stand behind the folded match.
  const ColumnLayout rateLayout{rows.first, rows.second, exactMatch, company, 0};
  const ColumnLayout layout{rows.first, rows.second, foldedMatch, company, 0};
  QuantityColumns quantities(rows.first, table);

  for (const ColumnKind& kind : ProductColumnKinds()) {
    if (kind.number > kLastReturnsKind) break;
    if (kind.number > kLastFirstRowKind && !foldedMatch) break;
    if (kind.name == kQuantityKind) {
      quantities.addQuantity();
    } else if (kind.name == kFreeKind) {
      quantities.addFree();
    } else {
      // Inner-gated kinds, the trade and sale rate, use the exact-match layout; all others use the
      // folded one.
      AddColumnKind(kind, kind.gate == ColumnGate::Inner ? rateLayout : layout, table);
    }
  }
  // Sorting runs last so that the free caption's join above still sees entries in the order they
  // were added.
  SortColumnsByPosition(table);
  return table;
}

// Opens the rows and builds from them; a missing first row gives an empty table.
ColumnTable BuildProductColumnsFor(TextContext& ctx, std::string_view layoutName) {
  const ReturnsLayoutRows rows = OpenReturnsLayout(ctx, layoutName);
  return BuildProductColumnsFor(rows, ctx.company.get());
}

}  // namespace qz::text
