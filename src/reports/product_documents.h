// The product document reports (pack, sale order, sample, challan, company order, replace-in,
// replace-out, quotation) on the report-routine frame: what they share beyond the frame, as
// data and statement builders.
//
// Contract (besides reports/frame.h):
// - A document kind is a ProductDocument row: its tables, key columns, tax types, variety table
//   and entry type. The statements name the tables and columns of that row only.
// - Numbers: a kind with a numeric key takes only the items that read as numbers (the others are
//   traced and not printed); every value is bound.
// - Lines: each line of a listed document comes once: the variety rows of the kind's own entry
//   type (or of none) are summed per line, and the tax-plan names come from the plan's first row
//   (orderby 1 or none), joined inside the join so that a line without such a row is kept.
// - Summary rows: one temp3 row per listed number, keyed by the kind's summary column, with the
//   tax per account folded as every report routine folds it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "reports/frame.h"

namespace qz::reports {

struct ProductDocument {
  std::string_view name{};         // the procedure, for trace lines
  std::string_view header{};       // "pack"
  std::string_view detail{};       // "packdetail"
  std::string_view headerKey{};    // "invno", "sno", "creditno"
  std::string_view detailKey{};    // the lines' document number column
  std::string_view linePosition{}; // the lines' position column (temp4.double3)
  bool numericKey = false;       // numbers compared as numbers (orders, replace documents)
  int summaryType = 0;           // the tax per account (Invtaxdetail.Type)
  int lineType = 0;              // the tax per line (temp4)
  std::string_view summaryKey{};   // temp3 column holding the number: "InvNo" or "caseqty"
  std::string_view variety{};      // "OutDetailVariety" or "InDetailVariety"
  int entryType = 0;             // the kind's entry type in the variety table
  std::string_view taxName = "taxper";  // the lines' tax plan name column
};

// The numbers as the statements take them: texts as received, or numbers for a numeric key
// (items that are no number left out, traced).
std::vector<Value> DocumentKeys(const ProductDocument& doc, const std::vector<std::string>& numbers);
// The numbers of the documents that are printed (for a numeric key, the items that are numbers),
// as the job gave them.
std::vector<std::string> PrintedNumbers(const ProductDocument& doc,
                                        const std::vector<std::string>& numbers);

// One temp3 row per number: the kind's tax per account folded (names, on-amounts, taxes joined
// by CR, the two totals "########0.00##"), and the columns `extra` adds for that number.
using SummaryColumns = std::function<void(const std::string& number, RowValues& row)>;
void WriteSummaryRows(db::Connection& conn, const ProductDocument& doc,
                      const std::vector<std::string>& numbers, const SummaryColumns& extra = {});
// The tax per line of the documents into temp4.
void WriteLineTaxes(db::Connection& conn, const ProductDocument& doc,
                    const std::vector<std::string>& numbers);

// The header statement: every header column, the summary row's tax columns (its two totals as
// numbers), the party's or the
// document's district with its area and state, the party's sales chain (msr, asm, rsm, dsm), and
// CessLines: how many of the document's lines carry a cess (their temp4 row fills the cess or the
// specific-cess slot), so that a layout shows its cess columns only over documents that have one.
struct HeaderForm {
  std::string_view district = "party.partydistrict";  // the column naming the district
  bool salesPerson = false;      // the header's salespersonno named as SalesPerson
  std::string_view extraColumns{}; // further columns of the select list (", temp3.curbal as X")
};
Sql HeaderStatement(const ProductDocument& doc, const std::vector<Value>& keys,
                    const HeaderForm& form);
// The select-list column ",(...) As CessLines": how many lines of the document `number` (a column
// of the statement, such as "purchase.sno") have a temp4 row that fills a cess slot.
std::string CessLinesColumn(const std::string& number, bool numericKey = false);
// The header with its summary row and CessLines only (replace documents, quotation).
Sql PlainHeaderStatement(const ProductDocument& doc, const std::vector<Value>& keys);

// The lines statement: every line column, the tax-plan names (Taxpercent, TaxPrintname,
// Taxaccountname, Postingaccountname) when `taxPlan`, the unit captions when `unitCaptions`, the
// line's temp4 columns (its GST slots, taxable amount and cess slots), and the 45 variety columns
// UV1..RUV15.
struct LineForm {
  bool taxPlan = false;
  bool unitCaptions = false;
  bool temp4 = true;             // the lines' tax slots (false: no temp4 join, no temp4 columns)
  std::string_view temp4Columns = "string1,string2,string3,double1,string5,string6";
  bool temp4Batch = true;        // temp4 is matched on the batch as well
  bool trimmedKey = false;       // the lines' number compared with its blanks removed
};
Sql LineStatement(const ProductDocument& doc, const std::vector<Value>& keys,
                  const LineForm& form);
// The plan's first row, joined to `column` (a tax name): " LEFT JOIN taxplan ON ... ".
std::string FirstPlanRowJoin(std::string_view column);

// "Select * From Pcopymaster Where Val(Pcopyno) In (1,2,..)": the titles of the copies.
Sql CopyTitles(CopySet copies);
// The master tables every product document binds after its header and lines: party, product,
// stock, company and the copy titles.
std::vector<Sql> MasterSets(CopySet copies);

// The call of a document routine (the product documents, the sale invoice): the number list
// split (its documents compared as `key` says), copies as the caller made them.
RoutineCall DocumentCall(const Value& reportFile, const Value& recno, int copies,
                         const app::PageValues& page, bool mail, NumberKey key = NumberKey::Text);

}  // namespace qz::reports
