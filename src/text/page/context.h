// The context of a text-mode job, handed down to every text routine instead of globals: the
// output writer, the company connection, the run-wide rows, the run settings and the keyword
// resolver.
//
// Contract:
// - The document printer owns the context for its call. It opens the output file on `out`
//   (folder & name, joined without a separator), the run-wide rows in the order of
//   openCompanyAndParameter() then openLayoutRows() (its master query in between), and the party
//   row per document. The page routines only read the rows and write into `out`; none of them
//   opens, closes or rewinds the file.
// - The rows are snapshots read at open (TextRow). A failing open leaves a row closed and traced;
//   a record name without a layout row gives an open row with no row.
// - `LayoutRow2` (distributionpara) counts only when it has a row whose recordname, trimmed and
//   upper-cased, equals that of `LayoutRow`; layout2Field() applies that rule.
// - Values handed to the page routines are text-mode values (Windows-1252, see text_row.h):
//   business values printable (no control character), the layout rows' own text as stored.
// - `resolver` is never null: the default one answers every keyword with the keyword itself, as
//   written (a keyword outside the catalogue prints as itself). The keyword catalogue replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"
#include "db/connection.h"
#include "figures/plan_walk.h"
#include "text/page/text_row.h"
#include "text/page/writer.h"

namespace qz::text {

struct TextContext;

// Turns a template keyword into its printed value for the current document row.
class KeywordResolver {
 public:
  virtual ~KeywordResolver() = default;
  // keyword: as written in the template (not trimmed, case kept; the catalogue matches it
  // upper-cased). width: the item's WIDTH (16-bit). document: the printer's header row standing
  // on the current document (may be closed when a caller has none). Returns a text-mode value:
  // amounts as "########0.00" texts, a Null field as Null (printed as empty). A failure inside
  // is the resolver's to trace; it may also throw qz::Error, which the caller treats as an
  // empty value.
  virtual Value resolve(const std::string& keyword, int16_t width, const TextRow& document,
                        TextContext& ctx) {
    return Value(keyword);
  }
  // Whether the keyword's value is a number (amount, quantity, rate, percent, count, total,
  // composed quantity): such a value that does not fit an item's width is never cut
  // (number_field.h). Decided by the keyword's kind, never by the text of its value.
  virtual bool isNumberKeyword(const std::string& keyword) const { return false; }
};

// Run settings that the text routines read.
struct TextSettings {
  std::string sectorMode = "QUZW";  // "QUZR" when the company has a row with sectorid 5
  std::string programFolder;        // where printconf.txt and the trace live
  std::string reportFolder;
  std::string textFolder;  // the folder the output file name is appended to
  std::string userName;
  std::string printerName;
  std::string recordName;  // the layout record name of the job
};

struct TextContext {
  TextContext();
  explicit TextContext(db::ConnectionPtr companyConnection);

  TextWriter out;             // the job's output file
  db::ConnectionPtr company;  // the run-wide company connection
  TextRow companyRow;         // CompanyRow: "select * from company"
  // The print options and the layout rows keep their own text (templates, captions, codes).
  TextRow parameterRow{RowText::Layout};  // ParameterRow: "select * from parameter"
  TextRow layoutRow{RowText::Layout};     // LayoutRow: the distributionparameter row of the record
  TextRow layoutRow2{RowText::Layout};    // LayoutRow2: the distributionpara row of the record
  TextRow partyRow;           // PartyRow: the party of the current document
  TextSettings settings;
  std::shared_ptr<KeywordResolver> resolver;
  // The tax-plan rows of the job, each tax name read once (the text-mode tax totals and the
  // tax lines of the job share them).
  std::shared_ptr<figures::TaxPlanCache> taxPlans = std::make_shared<figures::TaxPlanCache>();

  // Closes CompanyRow, ParameterRow, LayoutRow, LayoutRow2 (the start of every printer call).
  void closeRunRows();
  // Opens CompanyRow, then ParameterRow.
  void openCompanyAndParameter();
  // Opens LayoutRow, then LayoutRow2, of the record name (bound, compared without case);
  // also sets settings.recordName.
  void openLayoutRows(std::string_view recordName);
  // Closes PartyRow and opens it for the document's pcode; a Null or empty pcode sends no
  // statement and leaves the party closed.
  void openPartyRow(const Value& pcode);

  // LayoutRow2 has a row whose recordname matches LayoutRow's (trimmed, upper-cased).
  bool layout2Counts() const;
  // A distributionpara column by that rule: Empty when the rule does not hold or the column
  // cannot be read ("as if the column were not set").
  Value layout2Field(std::string_view name) const;

  // Resolves a keyword through `resolver`; a thrown qz::Error is traced and gives Empty.
  Value resolve(const std::string& keyword, int16_t width, const TextRow& document);
};

// Trace line of a failed step of a text routine: "<proc> error. Err=..; Desc=..; Erl=<step>".
void TraceStepError(std::string_view proc, const std::exception& e, int step);

}  // namespace qz::text
