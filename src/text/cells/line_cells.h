// The cells of a text-mode product line: every document text printer (sale, purchase, note,
// replace-out, order, stock) asks here for the printed value of a keyword column of the line.
//
// How a printer uses it:
// - Once per job, after the run-wide rows are open (ctx.layoutRow, ctx.layoutRow2,
//   ctx.parameterRow), it makes one LineCellJob with the kind of document whose lines it walks
//   and that kind's detail table. The job reads every layout setting the cells use once and
//   keeps the lookups of the job (prepared statements and the rows already found).
// - Per product line it clears its LineCells, adds its own cells (AddOwnCell), and calls
//   AddLineCell for each keyword column whose layout flag is True, passing the current record of
//   its product-line query (read by field name, never moved) and the extra value ("CASES": the
//   line's noofcase; "MRP": the line's mrp; any other keyword: an empty text).
// - It then orders the line's cells by position (SortLineCells) and prints, for each entry of
//   its column table (text/columns/product_columns.h), the cells whose position equals that
//   entry's position. A cell at position 0 prints nowhere: no column stands at 0.
//
// Contract:
// - The keyword is matched upper-cased and untrimmed against the catalogue (cell_kinds.h); a
//   keyword outside it appends nothing and reads nothing. A kind that tests its flag again
//   appends nothing when the flag is not True.
// - Each appended cell has a text: a fixed-width kind always gives exactly its width (blanks
//   when its value is Null or cannot be read), never NUL bytes and never another line's text.
//   A number (amount, rate, percent, quantity, composed quantity) that does not fit its field
//   is carried whole beside the field's "#" (LineCell::wide): the line prints it where it has
//   room to the cell's left (text/page/number_field.h); texts (names, batches, dates, codes)
//   keep their leftmost bytes.
// - A position that is Null, not a number or beyond 16 bits gives 0 (prints nowhere), traced.
// - The list grows: no cell is dropped at any count.
// - Texts are text-mode bytes (Windows-1252). Failures are traced once per job and field
//   ("AddLineCell error. Err=...; Desc=...; Erl=<keyword number>"); nothing throws.
// - Every lookup is bound; a Null key sends no statement and gives the no-row result.
// - Lookups that belong to sale lines (the salesman of the line) run only for sale lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "db/recordset.h"
#include "text/page/context.h"
#include "text/page/number_field.h"

namespace qz::text {

// One cell of the current product line.
struct LineCell {
  int16_t position = 0;   // 1-based print column; 0 prints nowhere
  std::string text;       // text-mode bytes: the cell in its place (its width)
  std::string wide = {};  // a number too wide for the cell, whole; it ends where the cell ends
                          // and prints where the line has room for it (text/page/number_field.h)
  FieldText field() const { return FieldText(text, wide); }
  bool operator==(const LineCell&) const = default;
};

// The cells of one product line, the printer's own and the keyword cells, in the order added.
using LineCells = std::vector<LineCell>;

// A printer's own cell.
inline void AddOwnCell(LineCells& cells, int16_t position, FieldText field) {
  cells.push_back(LineCell{position, std::move(field.text), std::move(field.wide)});
}

// Orders the line's cells by position, stably (equal positions keep the order they were added;
// the first cell at a position is the one a printer prints there).
void SortLineCells(LineCells& cells);

// The kind of document whose lines a printer walks.
enum class LineDocument : uint8_t {
  Sale,          // sale invoices (distribution)
  TransferOut,
  PackingSlip,
  Sample,
  Quotation,
  Purchase,
  TransferIn,
  Challan,
  CreditNote,
  DebitNote,
  ReplaceIn,
  ReplaceOut,
  Order,
  Stock,
};

struct LineSource {
  LineDocument document = LineDocument::Sale;
  std::string detailTable = "saledetail";  // the table the product-line query reads D.* from
};

// What one print job keeps for its product lines. Not copyable; one thread.
class LineCellJob {
 public:
  // Reads the cells' layout and parameter settings from ctx's run-wide rows (open them first).
  LineCellJob(TextContext& ctx, LineSource source);
  ~LineCellJob();
  LineCellJob(const LineCellJob&) = delete;
  LineCellJob& operator=(const LineCellJob&) = delete;

  TextContext& context() const;
  const LineSource& source() const;

  struct State;  // inside the cells library
  State& state() const { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// Appends the cells of one keyword column of the current line (`row` at its current record).
void AddLineCell(LineCellJob& job, const db::Recordset& row, LineCells& cells,
                 std::string_view keyword, const Value& extra = Value(""));

// The excise cell of the line, as AddLineCell does for "EXCISE": only when the keyword,
// upper-cased, is "EXCISE" and `excise` of LayoutRow2 is True.
void ExciseCell(LineCellJob& job, const db::Recordset& row, LineCells& cells,
                std::string_view keyword);

// A quantity in cases, labelled with the sub-head names of the unit called `unitName`:
// the first part of `packing` (parts joined by "-") whose number is above 0, with its label,
// or else the whole cases and loose units of `quantity` at `unitsPerCase` with the case label
// ("2 Case(12)", "3 Box(0-3-0)", "2-6 Case(12)"). Whole cases truncate toward zero and loose
// units keep the quantity's sign; 0 or Null units per case convert nothing: the units count
// as loose ("0-30 Case()").
std::string CasesCell(LineCellJob& job, const Value& productNumber, const Value& packing,
                      const Value& unitName, double quantity, const Value& unitsPerCase);

// The whole cases and loose units of `quantity` at `unitsPerCase`, as CasesCell writes them
// without a label: "2" (whole), "2-4" (cases and loose units: truncated toward zero, the loose
// units the remainder of the two taken as whole numbers, halves to even, with the quantity's
// sign), "0-30" (no units per case: nothing converted), "0" for no units at all. A negative
// units per case counts cases per unit: 3 at -2 is "6" (the cases in paise). Pure.
std::string WholeAndLooseCases(double quantity, double unitsPerCase);

// The cases `units` fill, as a document's cases total adds them: units / unitsPerCase above 0,
// units x -unitsPerCase below 0 (cases per unit: 10 at -0.25 is 2.5), none without units per
// case (0). Pure; never divides by 0 or by a negative size.
double CaseCount(double units, double unitsPerCase);

// A quantity in its unit and the thousandth part of it, with the free quantity joined by "+":
// (2.5, 1, "KG", "GM") gives "2KG 500GM+1"; (-0.25, 0, ...) gives "-250GM". Pure; "." always.
std::string QtyPlusFreeText(double quantity, double free, std::string_view unitName,
                            std::string_view partName);

// The names of a product's unit (unitdetail and UnitName, in the order the database returns
// them; Null names left out). A Null or unknown product number gives none.
std::vector<std::string> ProductUnitNames(LineCellJob& job, const Value& productNumber);

}  // namespace qz::text
