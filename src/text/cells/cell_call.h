// Inside the cells library: what a print job keeps for its line cells, and one call of
// AddLineCell on one line, with the readers every rule uses.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "db/recordset.h"
#include "text/cells/cell_fields.h"
#include "text/cells/cell_kinds.h"
#include "text/cells/line_cells.h"
#include "text/cells/lookups.h"

namespace qz::text {

struct LineCellJob::State {
  State(TextContext& context, LineSource lineSource);

  TextContext& ctx;
  LineSource source;

  // The settings, read once: Empty when the row has no record or lacks the column.
  std::array<Value, cells::kSettingCount> settings;
  // The row has a record but lacks the column (traced at first use).
  std::bitset<cells::kSettingCount> settingMissing;
  // LayoutRow2 holds a record, and it is the record of LayoutRow's record name.
  bool secondRowHasRecord = false;
  bool secondRowMatches = false;
  bool quzr = false;           // the sector mode is exactly "QUZR"
  std::string amountMask;      // the mask of the parameter decimalupto
  bool batchFromSecond = false;  // Multidiscount is not 0

  // Where each line field stands in the last product-line row seen (-1: the row lacks it).
  std::array<int, cells::kLineFieldCount> fieldIndex{};
  const db::Recordset* lastRow = nullptr;
  int lastRowWidth = -1;

  cells::CellLookups lookups;

  // What was traced already (each failure once per job).
  std::bitset<cells::kSettingCount> settingTraced;
  std::bitset<cells::kLineFieldCount * 2> fieldTraced;
  std::bitset<64> kindTraced;  // by keyword number

  void traceOnce(std::string_view message, size_t slot, bool setting);
};

namespace cells {

// The state of a line figure as read.
enum class Read : uint8_t { Number, Null, Missing, NotNumber };
struct Figure {
  Read read;
  double value = 0;
  bool ok() const { return read == Read::Number; }
};

class CellCall {
 public:
  CellCall(LineCellJob::State& job, const db::Recordset& row, LineCells& cells,
           const CellKind& kind, const Value& extra)
      : job_(job), row_(row), cells_(cells), kind_(kind), extra_(extra) {}

  LineCellJob::State& job() { return job_; }
  const CellKind& kind() const { return kind_; }
  const Value& extra() const { return extra_; }
  LineCells& cells() { return cells_; }

  // A setting as read once for the job (Empty: none). A column the row lacks is traced.
  const Value& setting(Setting s);
  // A Yes/No setting is True (-1 or a Boolean True).
  bool on(Setting s) { return setting(s).isYes(); }
  // A setting as a number; nullopt when Null, Empty or not a number.
  std::optional<double> number(Setting s);
  // A setting's text (Null and Empty give "").
  std::string text(Setting s);

  // A line field: nullptr when the row lacks it (traced once).
  const Value* field(LineField f);
  // A line figure as a number.
  Figure figure(LineField f);
  // A term of the line's own arithmetic: Null and a missing field count as 0; a text that is
  // not a number gives nullopt (traced).
  std::optional<double> term(LineField f);
  // A line field's text in text mode, for printing ("" for Null or missing).
  std::string fieldText(LineField f);
  // A line field's text as the database holds it, for a lookup key or the figures a text
  // carries ("10-12-15") ("" for Null or missing).
  std::string keyText(LineField f);
  // The product number as the key of the lookups; nullopt when Null, missing or not a number.
  std::optional<double> productKey();

  // Appends a cell at the position of `position`.
  void append(Setting position, FieldText field);
  // Appends a cell at the kind's position.
  void append(FieldText field) { append(kind_.position, std::move(field)); }

  // Traces a failure of this kind (the first one of the job; later ones of the kind are not
  // traced again).
  void trace(std::string_view what);

 private:
  LineCellJob::State& job_;
  const db::Recordset& row_;
  LineCells& cells_;
  const CellKind& kind_;
  const Value& extra_;
};

// The composers of the rules, one per cells_*.cpp.
void ComposeTaxCell(CellCall& call);         // FixedNumber, TaxPercent, TaxAmount, Hsn
void ComposeRateCell(CellCall& call);        // CaseRate, NetSaleRate, Mrp, TradeRate, SaleRate
void ComposeAmountCell(CellCall& call);      // LadderAmount, Excise, Short, Margin, Weight
void ComposeDescriptionCell(CellCall& call); // Batch, UnitName, PieceQty, Expiry, Name,
                                             // DiscountPercent, CutToSize
void ComposePackCell(CellCall& call);        // PackDate, Cases, TotalQuantity
void ComposeQuantityCell(CellCall& call);    // Quantity, Replacement

// A number of a looked-up row (a product's units per case, a batch's rate) as a term of the
// line's arithmetic: Null counts as 0; a text that is not a number gives nullopt.
std::optional<double> TermOf(const Value& v);

// The text of a figure in the fixed field of the kind: the mask, then the fit; blanks when the
// figure has no number.
FieldText FixedNumberText(const Figure& f, std::string_view mask, int width);

}  // namespace cells
}  // namespace qz::text
