// The report-routine frame: the steps every report routine shares, from the job's number list to
// the preview, the print or export, or the mail PDF, and the designer's layout taken back.
//
// A routine is written on the frame as
//   - a RoutineSpec: its name (which names its stock layout and its trace lines), how its layout's
//     tables take the data sets, its page form, its mail and export prefixes;
//   - its statements, in the order its layout's tables take them, with bound values (Sql);
//   - its own steps (RoutineSteps): the figures, summary rows and write-backs it makes before its
//     statements are opened, and the formula fields it sets once its layout is open;
// and RunReportRoutine runs the rest. The steps are also offered one by one below, for a routine
// whose order differs.
//
// Contract (what a routine may rely on):
// - Values: every value from the job or the database goes into a statement as a bound "?"
//   parameter. Sql carries the text and its values together; a statement is never text that is
//   split again. Sql::in of no item writes "NULL", so an IN list of an empty job matches no row.
// - Numbers: SplitNumbers splits the job's list at ","; each item is kept exactly as received
//   (blanks inside kept: stored numbers carry them); empty and blank items are skipped, and so is
//   a number longer than any document number (base/number_list.h), traced. A document listed
//   more than once is one document (compared as the database compares its numbers): the
//   routine's rows, counters and pages see it once. Texts made from the list use the items as
//   received: temp3 keys one per document, export and mail names the list as listed. The frame
//   never writes the list back into the caller's argument.
// - Scratch tables: temp3 emptied (RoutineSpec::emptySummary), the routine's data-set step and the
//   opening of its statements run in one transaction of the routine's own connection, committed
//   before the layout is opened: a second job on the same database waits (busy timeout) and never
//   prints this job's rows. Data sets are snapshots: every row is read when the set opens.
// - Failures: a statement that fails leaves its data set closed and its table empty (traced with
//   the set's number); a page setting that fails is skipped (traced); a layout field the data
//   lacks prints empty (the engine traces it). A missing document number is traced by name. Any
//   other failure ends the routine with "<name> error. Err=...; Desc=...; Erl=0" in the trace;
//   RunReportRoutine never throws to the dispatcher. Output the job asked for and did not get (a
//   print, an export or a mail PDF not made, the routine ended before it, a preview of a report
//   that cannot be laid out: one past the engine's page bound) fails the job's output
//   (app::Job::FailOutput, exit status 3); a preview that was shown never does.
// - Layout: the file the layout row names, in the report folder; a file that is not a layout of
//   ours is replaced by the routine's stock layout "<name>.rpt" of the same folder (traced). A
//   name with a ".." component is refused (traced): a routine reads and replaces only files it
//   was meant to.
// - Output, exactly one of: the mail PDF (RoutineSpec has a mail prefix and the job's mail flag is 1,
//   whatever the output kind); the print or export of the output kind through app::OutputReport,
//   with the exported file opened (or, with RoutineSpec::printWithDialog, a print through the
//   print dialog); the preview (output kind 0), which returns when the window closes. The mail
//   PDF is written whole or not at all; its bare file name is the result, or "" when no file was
//   made.
// - After a print, export or preview (never after a mail PDF), the designer's layout replaces the
//   report file, only when the designer saved it in this process.
// - State: everything of a call lives in the call (RoutineRun); nothing is global.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/job.h"
#include "base/number_list.h"
#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "desktop/desktop.h"
#include "report/report.h"

namespace qz::reports {

// ---------------------------------------------------------------------------------------------
// Statements.

// A statement with its bound values, built piece by piece.
struct Sql {
  std::string text;
  db::Params params;

  Sql() = default;
  explicit Sql(std::string_view t) : text(t) {}
  Sql& operator<<(std::string_view piece) {
    text += piece;
    return *this;
  }
  Sql& operator<<(const Sql& other);
  // "?" with the value bound to it.
  Sql& bind(const Value& v);
  // "?,?,?" for the items (texts); "NULL" for no item, so that an IN list matches nothing.
  Sql& in(const std::vector<std::string>& items);
  Sql& in(const std::vector<Value>& items);
};

// One row written into a table with bound values, columns in the order they were set.
struct RowValues {
  std::vector<std::pair<std::string, Value>> cols;
  void set(std::string name, Value v) { cols.emplace_back(std::move(name), std::move(v)); }
  void insertInto(db::Connection& conn, std::string_view table) const;
};

// ---------------------------------------------------------------------------------------------
// Numbers, copies and small texts.

// The job's number list (see the contract): the documents, each once, compared as `key` says,
// and the items as listed.
NumberList SplitNumbers(std::string_view list, NumberKey key = NumberKey::Text);
// The items that read whole as numbers, as numbers, for statements whose key column is numeric.
// An item that is not a number is left out with a trace line naming it: that document is not
// printed, and no statement receives text where it compares numbers.
std::vector<Value> NumericItems(const std::vector<std::string>& numbers, std::string_view proc);
// 'A1','A2' for display, names and the tax-line services (which take the quotes off again).
std::string QuotedList(const std::vector<std::string>& numbers);
// The copies a call prints, named by their copy-title numbers (Pcopymaster.Pcopyno): `count`
// copies from `first`. A routine called once for all the job's copies prints 1..count (the form
// an int gives); a pass of the dispatch's per-copy loop prints its own copy k alone (first k).
struct CopySet {
  CopySet(int count, int first = 1) : count(count), first(first) {}
  int count;
  int first;
};
// The copy numbers first..first+count-1; a count of 0 or less gives the first alone, a first
// below 1 starts at 1.
std::vector<Value> CopyNumbers(CopySet copies);
// '1','2','3' as the copy list is written.
std::string CopyListText(int copies);
// A ledger balance as text: "1234.50 Dr." / "1234.50 Cr.".
std::string BalanceText(double balance);
// The returns table of a header table name ("sale" -> Salesreturndetail); "" for none.
std::string ReturnsTableOf(std::string_view headerTable);

// The step log of one call: "1. Start: <time>", then CR LF, label and time for every stamp.
class StepLog {
 public:
  void start(std::string_view label);
  void stamp(std::string_view label);
  std::string& text() { return text_; }
  // Writes "crtesttime.txt" in the program folder (no line end added); failures are traced.
  void write() const;
  static std::string Now();  // "dd/mm/yy hh:nn:ss am/pm"

 private:
  std::string text_;
};

// ---------------------------------------------------------------------------------------------
// Summary rows and write-backs that several routines share.

// The texts of a summary row's lists: an amount "########0.00" ("0.00" when Null or empty) and
// a name ("BLANK" when Null or empty). The lists themselves are joined as base/line_list.h says
// (the layouts print line k of each as row k of a block).
std::string AmountOrZero(const Value& v);
std::string TextOrBlank(const Value& v);

// The tax per account of one document: its Invtaxdetail rows of `type` folded into three lists
// (names, "BLANK" for none; on-amounts and taxes "########0.00", "0.00" for none) and the two
// totals of the listed amounts.
struct TaxAccountLists {
  std::string names, onAmounts, taxes;
  double totalOn = 0, totalTax = 0;
};
TaxAccountLists ReadTaxAccounts(db::Connection& conn, const std::string& number, int type);

// Size row positions of `recordof` rows: each (number, product, batch) group of size rows takes
// the positions of the same group's lines, k-th to k-th; a size row without a line of its group
// keeps its position (traced). The lines carry their document's number in `numberColumn` and
// their position in `positionColumn` (purchase-like lines: "sno" and "AutoInc").
void SetSizeRowPositions(db::Connection& conn, std::string_view recordof,
                         std::string_view detailTable, const std::vector<std::string>& numbers,
                         std::string_view numberColumn = "Invno",
                         std::string_view positionColumn = "Recpos");

// The figures of one document's summary row: its tax per account of `taxType` (Invtaxdetail
// refreshed with `reverseCharge`, then folded: AccName, AccOnAmt, AccTax, TotalOnTaxAmt,
// TotalTaxAmt) and its bills adjusted of `adjustmentType` (AdjBillno, AdjBillDate - Null when
// there is none -, AdjBillGross, AdjAmt, AdjBalance, and with `entries` AdjBillSno and
// AdjBillSDate). A type of 0 leaves its columns out of the row.
struct SummaryFigures {
  int taxType = 0;
  int reverseCharge = 0;
  int adjustmentType = 0;
  bool entries = false;
};
void AddSummaryFigures(db::Connection& conn, const std::string& number, const SummaryFigures& f,
                       RowValues& row);
// The party's balance up to and including `date` as BalanceText; "0.00 Dr." when `on` is false
// or the party or the date is Null.
std::string BalanceThrough(db::Connection& conn, const Value& pcode, const Value& date, bool on);

// ---------------------------------------------------------------------------------------------
// The steps, one by one.

// The data-access driver a table logged on to the company database names.
inline constexpr const char* kCompanyDriver = "company-ado";

// How the layout's tables take the data sets.
enum class Binding {
  // Table j of the report and of every subreport takes data set j (each subreport starts again at
  // the first set).
  ListWithSubreports,
  // Table j of the main report takes data set j; table 1 is logged on to the company database
  // (driver kCompanyDriver, connection property "Connectionstring").
  Tables,
  // Table j of the main report takes data set j; subreports keep what their layout gives them.
  List,
};

// Which page values a routine applies.
enum class PageForm {
  Full,  // paper, user paper, orientation, margins from the layout row (ApplyPageSettings)
  A4,    // A4 paper, the right margin as the left; nothing else
  None,  // the layout's own page
};

// The export name's numbers after the prefix.
enum class ExportNumbers {
  Quoted,      // 'A1','A2'
  AsReceived,  // A1,A2
  SafeQuoted,  // the quoted list through app::SafeFileName (A1_A2)
};

// Opens the data sets in order; a statement that fails leaves its set closed (traced).
std::vector<db::Recordset> OpenDataSets(db::Connection& conn, const std::vector<Sql>& statements,
                                        std::string_view proc);
// The scratch rows and the data sets that read them, in one transaction: temp3 emptied when
// `emptySummary`, `fill` writes the figures and gives the statements, the statements opened.
std::vector<db::Recordset> ScratchDataSets(db::Connection& conn, std::string_view proc,
                                           bool emptySummary,
                                           const std::function<std::vector<Sql>()>& fill);
// The number list as received, each item traced when no row of the header data set has it in
// `keyField` (compared without regard to letter case; a numeric key equal to the item read as a
// number, " 12" included); an empty list is traced as such.
void TraceMissingDocuments(const db::Recordset& header, const std::vector<std::string>& numbers,
                           std::string_view proc, std::string_view keyField = "invno");
// Opens the report file of the report folder; a file that is not a layout of ours is replaced by
// the routine's stock layout of the same folder (traced). Throws when neither opens.
report::ReportPtr OpenReportLayout(app::Job& job, const std::string& reportFile,
                                   std::string_view routine);
// The data set (1-based) that table `table` of the main report (`subreport` empty) or of a
// subreport takes when the routine has `sets` data sets; 0 or a number beyond the sets leaves
// the table unbound (traced).
using SetOfTable = std::function<size_t(std::string_view subreport, int table, size_t sets)>;
// Table j of the report (and of every subreport, by the binding) gets data set j, or the set
// `setOf` chooses; tables beyond the data sets stay unbound (traced). A non-empty `location` is
// set on every bound table; the Tables binding logs table 1 on with `connString`.
void BindDataSets(report::Report& report, const std::vector<db::Recordset>& sets,
                  const std::string& location, std::string_view proc,
                  Binding binding = Binding::ListWithSubreports,
                  const std::string& connString = "", const SetOfTable& setOf = {});
// The report kept for the print button, then paper, user paper (a size beyond the 16-bit range of
// the report units, or not above 0, is not set: the report keeps its own paper, traced),
// orientation, margins (top, bottom, left, right), and, with
// `printerSetup`, the printer set-up when the layout row asks for it.
void ApplyPageSettings(app::Job& job, const report::ReportPtr& report, const app::PageValues& page,
                       std::string_view proc, bool printerSetup = true);
// The report kept for the print button, A4 paper, the right margin as the left.
void ApplyA4Page(app::Job& job, const report::ReportPtr& report, std::string_view proc);
// The desktop's printer set-up for the report: the printer and orientation chosen are applied;
// a cancelled set-up changes nothing; a failure is traced.
void AskPrinterSetup(app::Job& job, const report::ReportPtr& report, std::string_view proc);
// The bare file name of a mail PDF: the prefix, the numbers joined by "," without apostrophes,
// ".pdf"; "/" and "\" become "_", so the name stays one file of the mail folder. A name longer
// than a file name may be is shortened to the prefix, the first and last number and the count
// (traced).
std::string MailPdfName(std::string_view prefix, const std::vector<std::string>& numbers,
                        std::string_view proc);
// The export name of a document list, before the extension the output step adds: the prefix and
// the numbers in the routine's form. Where that name and `extension` would pass a file name's
// limit (255 bytes) it is shortened to the prefix, the first and last number in that form and the
// count (traced), so that a batch of any size makes its file.
std::string ExportName(std::string_view prefix, ExportNumbers form,
                       const std::vector<std::string>& numbers, std::string_view extension,
                       std::string_view proc);
// "OPERATION/MAILDOC" of the program folder.
std::string MailFolder();
// Writes the report as a PDF at `path`, its folders made first; false (traced) when no file was
// made.
bool ExportMailPdf(const report::ReportPtr& report, const std::string& path, std::string_view proc);
// Print or export by the output kind, then the exported file opened.
void OutputAndOpen(app::Job& job, const report::ReportPtr& report, int32_t kind, std::string name);
// Prints through the desktop's print dialog (desktop::PrintWithDialog: a cancelled dialog prints
// nothing; a refusal or failure is told and traced) and fails the job's output on a failure.
void PrintWithDialog(app::Job& job, const report::ReportPtr& report, std::string_view proc);
// After the preview, print or export: the designer's layout taken over the report file.
void SaveBack(app::Job& job, const std::string& reportFile);

// ---------------------------------------------------------------------------------------------
// A routine on the frame.

// What a routine is, as data.
struct RoutineSpec {
  std::string_view name{};  // the procedure: trace lines and the stock layout "<name>.rpt"
  Binding binding = Binding::ListWithSubreports;
  bool location = true;   // bound tables get the company database as their location
  PageForm page = PageForm::Full;
  bool printerSetup = false;  // Full: the printer set-up when the layout row's flag is above 0
  std::string_view mailPrefix{};  // "PACK_"; empty: the routine makes no mail PDF
  std::string_view exportPrefix{};  // "PACK-"
  ExportNumbers exportNumbers = ExportNumbers::Quoted;
  bool emptySummary = true;       // temp3 emptied before the data-set step
  std::string_view headerKey = "invno";  // key field of data set 1; empty: no missing-number trace
  // Any output kind but the preview prints through the print dialog: no export, no file opened.
  bool printWithDialog = false;
  desktop::PreviewOptions preview{};
};

// The values of one call.
struct RoutineCall {
  std::string reportFile{};          // the layout row's report file
  std::vector<std::string> numbers{};  // the documents of the job's list (SplitNumbers)
  std::vector<std::string> listed{};   // its items as listed, for names; empty: `numbers`
  int copies = 1;                    // after the routine made 0 into 1
  int firstCopy = 1;                 // the copy title of the first copy (app::Job::CopyOfPass)
  app::PageValues page{};            // page.kind is the output kind
  bool mail = false;                 // the job's mail flag is 1

  // What the export and mail names are made of: the list as listed.
  const std::vector<std::string>& named() const { return listed.empty() ? numbers : listed; }
  // The copies, by their copy titles.
  CopySet copySet() const { return {copies, firstCopy}; }
};

// The state of one call, handed to the routine's own steps.
struct RoutineRun {
  app::Job& job;
  const RoutineSpec& spec;
  const RoutineCall& call;
  db::Connection& conn;
};

// The stages the frame reports to RoutineSteps::onStage, in order.
enum class Stage {
  Connect,    // before the connection opens
  DataSets,   // before the scratch transaction
  Layout,     // before the layout opens
  PageSetup,  // the layout bound, before the page settings
  Output,     // the page set, before the output is chosen
  Mailed,     // the mail PDF written
  MailFailed, // the mail PDF not written (an earlier file of its name left as it was)
  Export,     // before the print or export
  Exported,   // after it
  Preview,    // before the preview
};

// A routine's own steps; each may be left empty.
struct RoutineSteps {
  // Inside the scratch transaction, after temp3 is emptied: the routine's figures, summary rows
  // and write-backs; returns its statements in the order its layout's tables take them.
  std::function<std::vector<Sql>(RoutineRun&)> dataSets;
  // The layout open, before it is bound: formula fields set or blanked.
  std::function<void(const report::ReportPtr&)> formulas;
  // The data set each table takes, where it is not table j to set j (see SetOfTable).
  SetOfTable setOfTable;
  // The layout bound, before the page settings: the routine's own set-up of the report (its
  // title, objects laid out from the bound data).
  std::function<void(const report::ReportPtr&, const std::vector<db::Recordset>&)> bound;
  // The mail PDF's full path, where the routine names it otherwise than
  // MailFolder()/MailPdfName(prefix, numbers).
  std::function<std::string(RoutineRun&)> mailPath;
  // Each stage as the frame reaches it (a step log, trace lines of the routine's own).
  std::function<void(Stage)> onStage;
};

// Runs a routine on the frame; returns the mail PDF's bare file name when one was made, else "".
std::string RunReportRoutine(app::Job& job, const RoutineSpec& spec, const RoutineCall& call,
                             const RoutineSteps& steps);

}  // namespace qz::reports
