// The report-routine frame: statements with bound values, the number and copy lists, the step
// log, the shared summary rows and write-backs, and the steps from the data sets to the output.
#include "reports/frame.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "app/output.h"
#include "app/routines.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/line_list.h"
#include "base/number_list.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/bill_adjustments.h"
#include "figures/party_balance.h"
#include "figures/tax_summary.h"

namespace qz::reports {

// ---------------------------------------------------------------------------------------------
// Statements.

Sql& Sql::operator<<(const Sql& other) {
  // Text and parameters are appended together, so each "?" keeps its place relative to the bound
  // values that follow it.
  text += other.text;
  params.insert(params.end(), other.params.begin(), other.params.end());
  return *this;
}

// Placeholders are positional, so values must be bound in the order their "?" marks appear in the
// text.
Sql& Sql::bind(const Value& v) {
  text += "?";
  params.push_back(v);
  return *this;
}

// An empty list writes NULL, so "IN (NULL)" matches nothing instead of leaving an empty list.
// Items are bound as text.
Sql& Sql::in(const std::vector<std::string>& items) {
  if (items.empty()) return *this << "NULL";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) text += ",";
    bind(Value(items[i]));
  }
  return *this;
}

// Same as the text form, but each value is bound with its own kind, so numeric keys compare as
// numbers.
Sql& Sql::in(const std::vector<Value>& items) {
  if (items.empty()) return *this << "NULL";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) text += ",";
    bind(items[i]);
  }
  return *this;
}

// Column names go into the statement text as they are, while values are bound. Names and marks
// follow the iteration order of cols, which keeps them paired.
void RowValues::insertInto(db::Connection& conn, std::string_view table) const {
  std::string names, marks;
  db::Params params;
  for (const auto& [name, v] : cols) {
    names += (names.empty() ? "" : ",") + name;
    marks += marks.empty() ? "?" : ",?";
    params.push_back(v);
  }
  conn.execute("insert into " + std::string(table) + "(" + names + ") values(" + marks + ")",
               params);
}

// ---------------------------------------------------------------------------------------------
// Numbers, copies and small texts.

NumberList SplitNumbers(std::string_view list, NumberKey key) {
  return SplitNumberList(list, "Report routine", key);
}

// Each number is parsed with TryCDbl and kept as a double. "12" becomes 12.0, while "A1" is traced
// and dropped, so the result can be shorter than the input.
std::vector<Value> NumericItems(const std::vector<std::string>& numbers, std::string_view proc) {
  std::vector<Value> out;
  for (const std::string& n : numbers) {
    if (std::optional<double> d = TryCDbl(Value(n))) {
      out.emplace_back(*d);
      continue;
    }
    Trace(std::string(proc) + ": the document number \"" + n +
          "\" is not a number; that document is not printed");
  }
  return out;
}

// Each item is wrapped in single quotes exactly as given. For example, {"1","2"} gives '1','2'; an
// empty list gives an empty string.
std::string QuotedList(const std::vector<std::string>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? ",'" : "'") + numbers[i] + "'";
  return out;
}

// The first copy is at least 1 and at least one copy is produced. For example, first 0 with count
// 3 gives 1, 2, 3; a count of 0 gives just the first copy.
std::vector<Value> CopyNumbers(CopySet copies) {
  std::vector<Value> out;
  const int first = std::max(copies.first, 1);
  for (int c = 0; c < std::max(copies.count, 1); ++c) out.emplace_back(first + c);
  return out;
}

std::string CopyListText(int copies) {
  std::string out;
  // Each copy number is quoted, so copies 1 and 2 give '1','2'.
  for (const Value& c : CopyNumbers(copies)) out += (out.empty() ? "'" : ",'") + c.toText() + "'";
  return out;
}

// A negative balance is shown as its absolute value marked Cr.; zero counts as Dr. For example,
// -250.5 gives "250.50 Cr.".
std::string BalanceText(double balance) {
  if (balance >= 0) return Format(balance, "#######0.00") + " Dr.";
  return Format(-balance, "######0.00") + " Cr.";
}

std::string ReturnsTableOf(std::string_view headerTable) {
  static const std::pair<std::string_view, std::string_view> kReturns[] = {
      {"SALE", "Salesreturndetail"},         {"PACK", "Packreturndetail"},
      {"TRANSFEROUT", "Toutreturndetail"},   {"TRANSFERIN", "Tinreturndetail"},
      {"PURCHASE", "Purreturndetail"},
  };
  // The match is trimmed and case-insensitive, so " sale " maps to Salesreturndetail. An unknown
  // header table gives an empty name.
  const std::string key = UCase(Trim(headerTable));
  for (const auto& [name, table] : kReturns)
    if (key == name) return std::string(table);
  return "";
}

std::string StepLog::Now() { return Format(Value::date(qz::Now()), "dd/mm/yy hh:nn:ss am/pm"); }

// Starting discards any earlier log text. Each stamp then adds a CRLF line with its label and the
// current time.
void StepLog::start(std::string_view label) { text_ = std::string(label) + Now(); }

void StepLog::stamp(std::string_view label) { text_ += "\r\n" + std::string(label) + Now(); }

// The file in the program folder is rewritten each time. A write failure is traced and not thrown,
// so it never stops a report.
void StepLog::write() const {
  const std::string path = JoinPath(ProgramFolder(), "crtesttime.txt");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text_;
  if (!out) Trace("crtesttime.txt could not be written: " + path);
}

// ---------------------------------------------------------------------------------------------
// Summary rows and write-backs.

std::string AmountOrZero(const Value& v) {
  // A missing value or empty text reads as "0.00"; anything else is formatted from Val.
  return v.isMissing() || (v.isText() && v.text().empty()) ? "0.00"
                                                            : Format(Val(v), "########0.00");
}

std::string TextOrBlank(const Value& v) {
  const std::string t = v.textOrEmpty();
  return t.empty() ? "BLANK" : t;
}

// Each Invtaxdetail row adds one line to all three lists together, so the nth lines of names,
// amounts and taxes belong to the same row. The totals are summed from the formatted two-decimal
// texts.
TaxAccountLists ReadTaxAccounts(db::Connection& conn, const std::string& number, int type) {
  TaxAccountLists out;
  LineList names(out.names), onAmounts(out.onAmounts), taxes(out.taxes);
  db::Recordset rs = conn.query("Select * From Invtaxdetail Where Invno = ? And Val(Type) = ?",
                                {Value(number), Value(type)});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string on = AmountOrZero(rs.field("TaxOnAmt"));
    const std::string tax = AmountOrZero(rs.field("TaxAmt"));
    names.add(TextOrBlank(rs.field("Accountname")));
    onAmounts.add(on);
    taxes.add(tax);
    out.totalOn += Val(on);
    out.totalTax += Val(tax);
  }
  return out;
}

// Each size row is matched to a detail line by document, Pno1 and batch, in sorted order: the kth
// size row of a key takes the kth line's position. For example, with two lines for one key at
// positions 1 and 4, the size rows get 1 and then 4, and a third row is traced and left as stored.
void SetSizeRowPositions(db::Connection& conn, std::string_view recordof,
                         std::string_view detailTable, const std::vector<std::string>& numbers,
                         std::string_view numberColumn, std::string_view positionColumn) {
  Sql sizes("Select * From Sizedata Where recordof = ");
  sizes.bind(Value(std::string(recordof))) << " And Rno IN( ";
  sizes.in(numbers) << ") Order By Rno,Pno1,Batchno,Autono";
  db::Recordset rows = conn.query(sizes.text, sizes.params);
  // With no size rows, the detail lines are not queried at all.
  if (rows.eof()) return;
  Sql lineSql("Select ");
  lineSql << numberColumn << " As Invno,Pno1,Batchno," << positionColumn << " As Recpos From "
          << detailTable << " Where " << numberColumn << " IN( ";
  lineSql.in(numbers) << ") Order By " << numberColumn << ",Pno1,Batchno," << positionColumn;
  db::Recordset lines = conn.query(lineSql.text, lineSql.params);
  using Key = std::tuple<std::string, std::string, std::string>;
  // The document number and batch are upper-cased, so case differences between the two tables do
  // not prevent a match.
  auto keyOf = [](const Value& no, const Value& pno1, const Value& batch) {
    return Key{UCase(no.textOrEmpty()), pno1.isMissing() ? "" : CStr(pno1.numberOr(0)),
               UCase(batch.textOrEmpty())};
  };
  std::map<Key, std::vector<Value>> positions;
  for (; !lines.eof(); lines.moveNext())
    positions[keyOf(lines.field("Invno"), lines.field("Pno1"), lines.field("Batchno"))]
        .push_back(lines.field("Recpos"));
  std::map<Key, size_t> used;
  for (; !rows.eof(); rows.moveNext()) {
    const Key key = keyOf(rows.field("Rno"), rows.field("Pno1"), rows.field("Batchno"));
    // Counts the size rows seen so far for this key; that count picks which line's position the
    // row takes.
    const size_t k = used[key]++;
    auto it = positions.find(key);
    if (it == positions.end() || k >= it->second.size()) {
      Trace("Size row " + rows.field("Autono").textOrEmpty() + " of document " +
            rows.field("Rno").textOrEmpty() + " has no line of its product and batch; its " +
            "position is left as stored");
      continue;
    }
    // Each matched size row is written back through its own recordset.
    rows.setField("RecPos", it->second[k]);
    rows.update();
  }
}

void AddSummaryFigures(db::Connection& conn, const std::string& number, const SummaryFigures& f,
                       RowValues& row) {
  // A tax type of zero skips the tax columns. PrepareInvTaxDetail is called first for the same
  // number and type that ReadTaxAccounts then reads from Invtaxdetail.
  if (f.taxType) {
    std::string noLog;
    figures::PrepareInvTaxDetail(number, conn, f.taxType, f.reverseCharge, noLog);
    const TaxAccountLists tax = ReadTaxAccounts(conn, number, f.taxType);
    row.set("AccName", Value(tax.names));
    row.set("AccOnAmt", Value(tax.onAmounts));
    row.set("AccTax", Value(tax.taxes));
    // The totals keep two to four decimals, unlike the per-line texts, which are fixed at two.
    row.set("TotalOnTaxAmt", Value(Format(tax.totalOn, "########0.00##")));
    row.set("TotalTaxAmt", Value(Format(tax.totalTax, "########0.00##")));
  }
  if (f.adjustmentType) {
    figures::BillAdjustmentTexts adj;
    figures::GetBillAdjustments(number, f.adjustmentType, conn, adj);
    row.set("AdjBillno", Value(adj.billNumbers));
    // When there are no adjusted bill dates, the column gets null rather than an empty text.
    row.set("AdjBillDate", adj.billDates.empty() ? Value::null() : Value(adj.billDates));
    row.set("AdjBillGross", Value(adj.billAmounts));
    row.set("AdjAmt", Value(adj.setOffs));
    row.set("AdjBalance", Value(adj.balances));
    // The entry numbers and dates are set only when the figures ask for entries.
    if (f.entries) {
      row.set("AdjBillSno", Value(adj.entryNumbers));
      row.set("AdjBillSDate", Value(adj.entryDates));
    }
  }
}

std::string BalanceThrough(db::Connection& conn, const Value& pcode, const Value& date, bool on) {
  // When off, or when the party or date is missing, the result is "0.00 Dr." without a query.
  if (!on || pcode.isMissing() || date.isMissing()) return BalanceText(0);
  std::optional<double> day;
  try {
    // CalcPartyBalance receives the day after the given date. A date that cannot be converted is
    // traced and gives a zero balance.
    day = CDate(date) + 1;
  } catch (const std::exception&) {
    Trace("The balance of party " + pcode.textOrEmpty() + " is not taken: the date \"" +
          date.textOrEmpty() + "\" is not a date");
    return BalanceText(0);
  }
  return BalanceText(
      figures::CalcPartyBalance(conn, pcode.wholeOr(0), *day));
}

// ---------------------------------------------------------------------------------------------
// The steps.

std::vector<db::Recordset> OpenDataSets(db::Connection& conn, const std::vector<Sql>& statements,
                                        std::string_view proc) {
  // Each statement keeps its own index. A failed one leaves an unopened recordset in its slot, so
  // later sets do not shift and their tables still bind to the right data.
  std::vector<db::Recordset> sets(statements.size());
  for (size_t i = 0; i < statements.size(); ++i) {
    try {
      sets[i] = conn.query(statements[i].text, statements[i].params);
    } catch (const std::exception& e) {
      Trace(std::string(proc) + ": data set " + std::to_string(i + 1) +
            " could not be opened. Desc=" + e.what());
    }
  }
  return sets;
}

std::vector<db::Recordset> ScratchDataSets(db::Connection& conn, std::string_view proc,
                                           bool emptySummary,
                                           const std::function<std::vector<Sql>()>& fill) {
  // With an empty summary, temp3 is kept for the job and cleared inside the same transaction in
  // which fill writes its rows and the sets are opened.
  if (emptySummary) db::KeepScratchInJob(conn, db::ScratchTable::ReportSummary);
  db::Transaction tx(conn);
  if (emptySummary) conn.execute("delete from temp3");
  std::vector<db::Recordset> sets = OpenDataSets(conn, fill(), proc);
  tx.commit();
  return sets;
}

void TraceMissingDocuments(const db::Recordset& header, const std::vector<std::string>& numbers,
                           std::string_view proc, std::string_view keyField) {
  // An empty list is reported once; no lookup follows.
  if (numbers.empty()) {
    Trace(std::string(proc) + ": the number list names no document; the report is empty");
    return;
  }
  // A header set that failed to open has already been traced by OpenDataSets, so nothing more is
  // checked here.
  if (!header.isOpen()) return;
  // The keys of the header rows, looked up once per number: linear in the list and the rows.
  std::unordered_set<std::string> texts;
  std::unordered_set<double> values;
  db::Recordset rows = header;
  for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
    const Value key = rows.fieldOr(keyField);
    texts.insert(UCase(key.textOrEmpty()));
    if (key.isNumber()) values.insert(key.numberOr(0));
  }
  std::string missing;
  for (const std::string& n : numbers) {
    const std::optional<double> number = TryCDbl(Value(n));
    // A number is found by its text, ignoring case, or by its numeric value. For example, "007"
    // finds a key of 7 because both parse to 7.
    const bool found = texts.count(UCase(n)) > 0 || (number && values.count(*number) > 0);
    if (!found) missing += (missing.empty() ? "" : ",") + n;
  }
  if (!missing.empty()) Trace(std::string(proc) + ": no document found for " + missing);
}

report::ReportPtr OpenReportLayout(app::Job& job, const std::string& reportFile,
                                   std::string_view routine) {
  // Both separator kinds are treated alike, and any ".." part is refused before the path is
  // resolved.
  for (const std::string& part : Split(Replace(reportFile, "\\", "/"), "/"))
    if (Trim(part) == "..")
      throw Error(ErrorKind::FileNotFound,
                  "Report file refused: " + reportFile + " names a folder above the report folder");
  std::optional<std::string> path = ResolveOutsidePath(reportFile, job.ReportFolder);
  if (!path) throw Error(ErrorKind::FileNotFound, "Report file not found: " + reportFile);
  try {
    return report::Report::open(*path, 1);
  } catch (const Error& e) {
    // Only a report-engine error falls back to the stock layout named after the routine, for
    // example ClaimPreview.rpt in the report folder. Any other error is rethrown.
    if (e.kind() != ErrorKind::ReportEngine) throw;
    const std::string stock = JoinPath(job.ReportFolder, std::string(routine) + ".rpt");
    Trace(std::string(routine) + ": " + reportFile +
          " is not a layout of this system; the stock layout " + stock + " is used (" + e.what() + ")");
    return report::Report::open(stock, 1);
  }
}

namespace {

void BindTables(report::Report& r, const std::vector<db::Recordset>& sets,
                const std::string& location, std::string_view proc, std::string_view subreport,
                const SetOfTable& setOf) {
  const std::string what = subreport.empty() ? "the report" : "subreport " + std::string(subreport);
  for (int j = 1; j <= r.tableCount(); ++j) {
    report::Table& t = r.table(j);
    // setOf returns a 1-based set index; without it, table j takes set j. An index of 0, or one
    // past the last set, leaves the table unbound and traced.
    const size_t set = setOf ? setOf(subreport, j, sets.size()) : static_cast<size_t>(j);
    if (set == 0 || set > sets.size()) {
      Trace(std::string(proc) + ": table " + std::to_string(j) + " (" + t.name() + ") of " +
            what + " has no data set and stays empty");
      continue;
    }
    t.setDataSource(sets[set - 1]);
    if (!location.empty()) t.setLocation(location);
  }
}

}  // namespace

void BindDataSets(report::Report& report, const std::vector<db::Recordset>& sets,
                  const std::string& location, std::string_view proc, Binding binding,
                  const std::string& connString, const SetOfTable& setOf) {
  // With table binding, the first table is pointed at the company driver and connection before the
  // data sets are bound.
  if (binding == Binding::Tables && report.tableCount() > 0) {
    report::Table& first = report.table(1);
    first.setDllName(kCompanyDriver);
    first.clearConnectionProperties();
    first.addConnectionProperty("Connectionstring", connString);
  }
  BindTables(report, sets, location, proc, "", setOf);
  // Only this binding also binds subreports, and they receive the same list of sets.
  if (binding != Binding::ListWithSubreports) return;
  // A subreport object naming a subreport the layout lacks prints nothing (the engine traces it
  // once); it never stops the document.
  for (const std::string& name : report.subreportNames())
    if (report::Report* sub = report.findSubreport(name))
      BindTables(*sub, sets, location, proc, name, setOf);
}

namespace {

// Runs one page setting; a failure skips it, traced.
template <class F>
void PageStep(std::string_view proc, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Trace(std::string(proc) + ": page setting skipped. Desc=" + e.what());
  }
}

}  // namespace

void ApplyPageSettings(app::Job& job, const report::ReportPtr& report, const app::PageValues& page,
                       std::string_view proc, bool printerSetup) {
  // Saved data is discarded before the page settings so the report is rebuilt from the bound sets.
  report->discardSavedData();
  // A bottomlinestyle other than 256 is passed on as the paper size. The value 256 selects the
  // user paper sized by line10 and line11.
  if (page.bottomlinestyle != 256) {
    PageStep(proc, [&] { report->setPaperSize(page.bottomlinestyle); });
  } else {
    // The user paper goes to the report as two 16-bit sizes in report units: one beyond that
    // range (a layout value of 168 or more) or not above 0 cannot be set, and the report keeps
    // its own paper.
    const double length = app::ToReportUnits(Value(page.line10)).numberOr(0);
    const double width = app::ToReportUnits(Value(page.line11)).numberOr(0);
    if (length > 32767 || width > 32767 || length <= 0 || width <= 0) {
      Trace(std::string(proc) + ": user paper " + std::to_string(page.line10) + " x " +
            std::to_string(page.line11) +
            " does not fit the 16-bit report units above 0; the report keeps its own paper");
    } else {
      PageStep(proc, [&] { report->setPaperSize(256); });
      PageStep(proc, [&] {
        report->setUserPaperSize(static_cast<long>(length), static_cast<long>(width));
      });
    }
  }
  // Only 1 or 2 sets the orientation; any other value keeps the layout's own orientation.
  if (page.pheadertype == 1 || page.pheadertype == 2)
    PageStep(proc, [&] { report->setOrientation(page.pheadertype); });
  // The margins are top, bottom, left and right in this order, matching the setters below. A value
  // of zero or less keeps the layout's margin.
  const int32_t margins[4] = {page.line12, page.line13, page.line14, page.line15};
  void (report::Report::*setters[4])(long) = {
      &report::Report::setTopMargin, &report::Report::setBottomMargin,
      &report::Report::setLeftMargin, &report::Report::setRightMargin};
  for (int i = 0; i < 4; ++i)
    if (margins[i] > 0)
      PageStep(proc, [&] {
        ((*report).*setters[i])(app::ToReportUnits(Value(margins[i])).wholeOr(0));
      });
  // The print-button step runs after the paper, orientation and margins have been set.
  PageStep(proc, [&] { app::QO_PrintButtonClicked(job, report); });
  if (printerSetup && page.productheader > 0) AskPrinterSetup(job, report, proc);
}

void AskPrinterSetup(app::Job& job, const report::ReportPtr& report, std::string_view proc) {
  PageStep(proc, [&] {
    desktop::PrinterChoice choice;
    choice.printerName = report->printerName();
    choice.orientation = report->orientation();
    choice.paperSize = report->paperSize();
    // The choice is applied only when the dialog returns true. An empty printer name keeps the
    // current printer but still applies the orientation.
    if (job.Desktop().PrinterSetup(choice)) {
      if (!choice.printerName.empty()) report->selectPrinter(choice.printerName);
      report->setOrientation(choice.orientation);
    }
  });
}

// The print-button step runs before the paper is set here, the reverse of ApplyPageSettings. The
// right margin is then made equal to the left one.
void ApplyA4Page(app::Job& job, const report::ReportPtr& report, std::string_view proc) {
  PageStep(proc, [&] { app::QO_PrintButtonClicked(job, report); });
  report->discardSavedData();
  PageStep(proc, [&] { report->setPaperSize(9); });
  PageStep(proc, [&] { report->setRightMargin(report->leftMargin()); });
}

namespace {

// A file name made of a prefix and a document list, kept as it is where it fits a file name
// with its extension; otherwise shortened, stable and readable: the prefix, the first and the last
// number (each as `form` writes a number, at most 60 bytes of it) and the count, traced.
std::string FitFileName(std::string name, std::string_view extension, std::string_view prefix,
                        const std::vector<std::string>& numbers,
                        const std::function<std::string(const std::string&)>& form,
                        std::string_view what, std::string_view proc) {
  // A fitting name, or an empty list, is returned unchanged. Otherwise, for example, prefix
  // "CLAIM-" with 500 numbers from 1 to 500, written as received, gives
  // "CLAIM-1_to_500_500_documents".
  if (name.size() + extension.size() <= kLongestFileName || numbers.empty()) return name;
  auto cut = [](const std::string& s) { return s.substr(0, 60); };
  std::string shortName = std::string(prefix).substr(0, 60) + form(cut(numbers.front())) + "_to_" +
                          form(cut(numbers.back())) + "_" + std::to_string(numbers.size()) +
                          "_documents";
  Trace(std::string(proc) + ": the " + std::string(what) + " name of " +
        std::to_string(numbers.size()) + " documents is too long for a file name; it is written as " +
        shortName + std::string(extension));
  return shortName;
}

}  // namespace

std::string MailPdfName(std::string_view prefix, const std::vector<std::string>& numbers,
                        std::string_view proc) {
  // One file of the mail folder: no separator of either kind survives.
  auto oneName = [](std::string text) {
    // Quotes are removed and both slash kinds become underscores. This runs before fitting and
    // again after, because the short name is rebuilt from the raw prefix and numbers.
    std::erase(text, '\'');
    for (char& c : text)
      if (c == '/' || c == '\\') c = '_';
    return text;
  };
  return oneName(FitFileName(oneName(std::string(prefix) + Join(numbers, ",")), ".pdf", prefix,
                             numbers, [](const std::string& n) { return n; }, "mail PDF", proc)) +
         ".pdf";
}

std::string ExportName(std::string_view prefix, ExportNumbers form,
                       const std::vector<std::string>& numbers, std::string_view extension,
                       std::string_view proc) {
  // For {"1","2"}: AsReceived gives 1,2; Quoted gives '1','2'; SafeQuoted passes the quoted form
  // through SafeFileName.
  auto written = [form](const std::vector<std::string>& list) {
    switch (form) {
      case ExportNumbers::AsReceived:
        return Join(list, ",");
      case ExportNumbers::SafeQuoted:
        return app::SafeFileName(QuotedList(list));
      case ExportNumbers::Quoted:
        break;
    }
    return QuotedList(list);
  };
  return FitFileName(std::string(prefix) + written(numbers), extension, prefix, numbers,
                     [&](const std::string& n) { return written({n}); }, "export", proc);
}

std::string MailFolder() { return JoinPath(JoinPath(ProgramFolder(), "OPERATION"), "MAILDOC"); }

// The mail folder is created first. Any failure is traced and reported as false, so the caller
// decides how the job fails.
bool ExportMailPdf(const report::ReportPtr& report, const std::string& path, std::string_view proc) {
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    report->exportTo(report::ExportFormat::Pdf, path);
    return true;
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, 0));
    return false;
  }
}

void OutputAndOpen(app::Job& job, const report::ReportPtr& report, int32_t kind, std::string name) {
  Value baseName(std::move(name));
  // OutputReport returns the name it wrote; a blank name means there is no file to open.
  Value written = app::OutputReport(job, report, kind, baseName);
  if (!Trim(written.textOrEmpty()).empty())
    job.Desktop().OpenFile(app::ExportFilePath(written.text()));
}

void PrintWithDialog(app::Job& job, const report::ReportPtr& report, std::string_view proc) {
  try {
    // A failure the print dialog reports marks the job's output as failed without throwing.
    const desktop::PrintOutcome outcome = desktop::PrintWithDialog(job.Desktop(), *report, proc);
    if (!outcome.failure.empty())
      job.FailOutput(std::string(proc) + ": the report was not printed: " + outcome.failure);
  } catch (const std::exception& e) {  // no desktop
    Trace(std::string(proc) + ": the report was not printed. Desc=" + e.what());
    job.FailOutput(std::string(proc) + ": the report was not printed: " + e.what());
  }
}

// Save-back errors are only traced; the report has already been produced.
void SaveBack(app::Job& job, const std::string& reportFile) {
  try {
    std::optional<std::string> path = ResolveOutsidePath(reportFile, job.ReportFolder);
    if (path) desktop::CopyBackDesignerLayout(job.Desktop(), *path);
  } catch (const std::exception& e) {
    Trace("Save-back of the designer's layout failed. Desc=" + std::string(e.what()));
  }
}

// ---------------------------------------------------------------------------------------------
// A routine on the frame.

namespace {

// The extension the output step gives an export of the kind (none for the printer).
std::string_view ExportExtension(int32_t kind) {
  // An unknown kind gives an empty extension, so the export name is fitted without one.
  const app::ExportKind* k = app::ExportKindOf(kind);
  return k ? k->extension : std::string_view();
}

// The file the preview's Export button proposes: the name the routine's PDF export of the same
// documents gets, in the folder the job's exports go to. A routine that names no document (no
// prefix, no number) leaves the proposal to the viewer.
std::string PreviewExportPath(const RoutineSpec& spec, const RoutineCall& call) {
  const app::ExportKind& pdf = *app::ExportKindOf(app::kPdf);
  const std::string base = ExportName(spec.exportPrefix, spec.exportNumbers, call.named(),
                                      pdf.extension, spec.name);
  // When stripping the name leaves nothing, no path is proposed and the viewer chooses one.
  if (Trim(app::StripExportName(base)).empty()) return "";
  return app::ExportFilePath(app::ExportFileName(pdf, base));
}

}  // namespace

// The stages run in order: connect, open the data sets, open and bind the layout, set the page,
// then mail, export or preview. Only a written mail PDF returns a name, its file name; every other
// path returns an empty string.
std::string RunReportRoutine(app::Job& job, const RoutineSpec& spec, const RoutineCall& call,
                             const RoutineSteps& steps) {
  auto stage = [&](Stage s) {
    if (steps.onStage) steps.onStage(s);
  };
  try {
    stage(Stage::Connect);
    db::ConnectionPtr conn = app::JobConnection(job);
    RoutineRun run{job, spec, call, *conn};

    stage(Stage::DataSets);
    const std::vector<db::Recordset> sets =
        ScratchDataSets(*conn, spec.name, spec.emptySummary, [&] {
          return steps.dataSets ? steps.dataSets(run) : std::vector<Sql>{};
        });
    if (!spec.headerKey.empty() && !sets.empty())
      TraceMissingDocuments(sets[0], call.numbers, spec.name, spec.headerKey);

    stage(Stage::Layout);
    report::ReportPtr report = OpenReportLayout(job, call.reportFile, spec.name);
    // Formulas are set before the data is bound; the bound step runs after, with the open sets.
    if (steps.formulas) steps.formulas(report);
    BindDataSets(*report, sets, spec.location ? conn->file() : std::string(), spec.name,
                 spec.binding, job.CompanyConnString, steps.setOfTable);
    if (steps.bound) steps.bound(report, sets);

    stage(Stage::PageSetup);
    switch (spec.page) {
      case PageForm::Full:
        ApplyPageSettings(job, report, call.page, spec.name, spec.printerSetup);
        break;
      case PageForm::A4:
        ApplyA4Page(job, report, spec.name);
        break;
      case PageForm::None:
        break;
    }

    stage(Stage::Output);
    // Mail takes precedence over the output kind and returns early, so a mailed report is neither
    // previewed nor saved back.
    if (call.mail && !spec.mailPrefix.empty()) {
      const std::string path = steps.mailPath
                                   ? steps.mailPath(run)
                                   : JoinPath(MailFolder(), MailPdfName(spec.mailPrefix,
                                                                        call.named(), spec.name));
      const bool made = ExportMailPdf(report, path, spec.name);
      if (!made) job.FailOutput(std::string(spec.name) + ": the mail PDF was not written");
      stage(made ? Stage::Mailed : Stage::MailFailed);
      return made ? std::filesystem::path(path).filename().string() : std::string();
    }
    // Any kind other than preview goes to the printer dialog or to an export that is then opened.
    if (call.page.kind != app::kPreview) {
      stage(Stage::Export);
      if (spec.printWithDialog)
        PrintWithDialog(job, report, spec.name);
      else
        OutputAndOpen(job, report, call.page.kind,
                      ExportName(spec.exportPrefix, spec.exportNumbers, call.named(),
                                 ExportExtension(call.page.kind), spec.name));
      stage(Stage::Exported);
    } else {
      stage(Stage::Preview);
      // A report that cannot be laid out (one past the page bound) is not shown: the preview
      // would show nothing of it, and the job has not made what it asked for.
      try {
        // The report is laid out before the window opens, so a report that cannot be laid out
        // fails the job instead of showing an empty preview.
        report->render();
      } catch (const std::exception& e) {
        Trace(std::string(spec.name) + ": the report could not be laid out; nothing is shown. Desc=" + e.what());
        job.FailOutput(std::string(spec.name) + ": the report could not be laid out: " + e.what());
        return "";
      }
      desktop::PreviewOptions preview = spec.preview;
      preview.exportPath = PreviewExportPath(spec, call);
      desktop::PreviewReport(job.Desktop(), report, preview);
    }
    // The designer's layout is copied back only after a preview or an export has finished.
    SaveBack(job, call.reportFile);
  } catch (const std::exception& e) {
    app::WriteTrace(errorTraceText(spec.name, e, 0));
    // A routine that ends before its print, export or mail PDF has not made what the job asked
    // for; a preview has nothing to hand back.
    if ((call.mail && !spec.mailPrefix.empty()) || call.page.kind != app::kPreview)
      job.FailOutput(std::string(spec.name) + " stopped: " + e.what());
  }
  return "";
}

}  // namespace qz::reports
