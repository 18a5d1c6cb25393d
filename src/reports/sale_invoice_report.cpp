// The frame shared by the sale invoice reports: statements with bound values, the number and copy
// lists, the step log, the variety pivot, and the opening and binding of a report.
#include "reports/sale_invoice_report.h"

#include <fstream>

#include "app/output.h"
#include "app/routines.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"

namespace qz::reports {

// Appends both the text and the bound values of `other`, so each "?" in the combined text stays
// paired with its value in order.
Sql& Sql::operator<<(const Sql& other) {
  text += other.text;
  params.insert(params.end(), other.params.begin(), other.params.end());
  return *this;
}

// Each bound value adds one "?" and one entry in `params` at the same position, so values are
// matched to placeholders by order alone.
Sql& Sql::bind(const Value& v) {
  text += "?";
  params.push_back(v);
  return *this;
}

Sql& Sql::in(const std::vector<std::string>& items) {
  // An empty list writes NULL, which gives "IN (NULL)" instead of the invalid "IN ()"; that test
  // matches no row.
  if (items.empty()) return *this << "NULL";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) text += ",";
    bind(Value(items[i]));
  }
  return *this;
}

Sql& Sql::in(const std::vector<Value>& items) {
  if (items.empty()) return *this << "NULL";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) text += ",";
    bind(items[i]);
  }
  return *this;
}

// Items whose trimmed text is empty are dropped, so "12,,13, " yields two numbers.
std::vector<std::string> SplitNumbers(std::string_view list) {
  std::vector<std::string> out;
  for (std::string& item : Split(list, ","))
    if (!Trim(item).empty()) out.push_back(std::move(item));
  return out;
}

std::string QuotedList(const std::vector<std::string>& numbers) {
  std::string out;
  // Each number is wrapped in single quotes and joined by commas: {"12","13"} gives "'12','13'",
  // and an empty list gives "".
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? ",'" : "'") + numbers[i] + "'";
  return out;
}

std::vector<Value> CopyNumbers(int copies) {
  std::vector<Value> out;
  // There is always at least one copy: 0 or a negative count gives {1}, and 3 gives {1,2,3}.
  for (int c = 1; c <= std::max(copies, 1); ++c) out.emplace_back(c);
  return out;
}

std::string CopyListText(int copies) {
  std::string out;
  // Quotes the copy numbers for an IN list: 2 copies give "'1','2'".
  for (const Value& c : CopyNumbers(copies)) out += (out.empty() ? "'" : ",'") + c.toText() + "'";
  return out;
}

std::string BalanceText(double balance) {
  // Zero counts as debit: 150.5 gives "150.50 Dr.", and -20 gives "20.00 Cr." with the sign
  // dropped.
  if (balance >= 0) return Format(balance, "#######0.00") + " Dr.";
  return Format(-balance, "######0.00") + " Cr.";
}

std::string StepLog::Now() { return Format(Value::date(qz::Now()), "dd/mm/yy hh:nn:ss am/pm"); }

// `start` replaces any earlier text, and each `stamp` adds a CRLF line after it, so a log begins
// with `start`.
void StepLog::start(std::string_view label) { text_ = std::string(label) + Now(); }

void StepLog::stamp(std::string_view label) { text_ += "\r\n" + std::string(label) + Now(); }

void StepLog::write() const {
  const std::string path = JoinPath(ProgramFolder(), "crtesttime.txt");
  // The file is truncated on each write, so it holds only the latest log; a failed write is
  // traced, not thrown.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text_;
  if (!out) Trace("crtesttime.txt could not be written: " + path);
}

// ---------------------------------------------------------------------------------------------
// Variety pivot.

namespace {

// The column of slot `i` of a branch: A, A1, A2, ... (likewise B and C).
std::string SlotName(char letter, int i) {
  // Slot 0 has no number: ('B', 0) gives "B" and ('B', 2) gives "B2".
  return std::string(1, letter) + (i ? std::to_string(i) : "");
}

// One branch: the keys, then A.., B.., C.. of which `kind` reads the slots and the others are 0.
Sql PivotBranch(const PivotSpec& spec, std::string_view alias, char kind, int slots,
                std::string_view condition, const std::vector<std::string>& numbers) {
  Sql s;
  s << " SELECT invno, pno1, batchno, productPos" << (spec.entType ? ",ENTTYPE" : "");
  // Every branch lists all 3×slots columns in the same A, B, C order, so the UNION ALL branches
  // line up. Only the `kind` letter reads the source columns [1]..[slots]; the other letters are
  // 0.
  for (char letter : {'A', 'B', 'C'}) {
    for (int i = 0; i < slots; ++i) {
      if (letter == kind)
        s << ", [" << std::to_string(i + 1) << "] AS " << SlotName(letter, i);
      else
        s << ", 0 AS " << SlotName(letter, i);
    }
  }
  s << " FROM " << spec.table << (alias.empty() ? "" : " ") << alias << " WHERE " << condition
    << " AND (invno IN (";
  s.in(numbers);
  s << "))";
  // When branchEntType is set, a row with a null EntType counts as that type.
  if (spec.branchEntType)
    s << " AND IIF(EntType IS NOT NULL,EntType," << std::to_string(spec.branchEntType) << ") = ("
      << std::to_string(spec.branchEntType) << ")";
  return s;
}

Sql Pivot(const PivotSpec& spec, const std::vector<std::string>& numbers, int slots,
          const std::vector<std::string>& outNames) {
  // With 15 slots a null QFR counts as 'Q' in the A branch; with 2 slots only an explicit 'Q'
  // matches.
  const std::string qTest = slots == 15
                                ? "IIF(" + spec.table + ".QFR IS NULL,'Q'," + spec.table +
                                      ".QFR) = ('Q')"
                                : "(QFR = 'Q')";
  Sql s;
  s << "(SELECT invno, pno1, batchno, productPos" << (spec.entType ? ",ENTTYPE" : "");
  // `k` keeps counting across letters, so outNames[k] is letter×slots+i and must hold 3×slots
  // names. With 15 slots, A1 is summed into UV2 and C14 into RUV15.
  size_t k = 0;
  for (char letter : {'A', 'B', 'C'})
    for (int i = 0; i < slots; ++i, ++k)
      s << ", SUM(" << SlotName(letter, i) << ") AS " << outNames[k];
  s << " FROM (";
  s << PivotBranch(spec, "", 'A', slots, qTest, numbers) << " Union All "
    << PivotBranch(spec, spec.table + "_2", 'B', slots, "(QFR = 'F')", numbers) << " Union All "
    << PivotBranch(spec, spec.table + "_1", 'C', slots, "(QFR = 'R')", numbers);
  // The text is a join fragment, the derived table AA plus its ON clause. Its final ")" closes a
  // parenthesis that the enclosing statement has to open.
  s << ") AS derivedtbl_1 GROUP BY invno, pno1, batchno, productPos"
    << (spec.entType ? ",ENTTYPE" : "") << ") AS AA ON (" << spec.lines
    << ".productPos=AA.productPos) AND (" << spec.lines << ".batchno=AA.batchno) AND ("
    << spec.lines << ".pno1=AA.pno1) AND (" << spec.lines << "." << spec.lineNumber
    << "=AA.INVNO))";
  return s;
}

// Gives 45 names, UV1..UV15, FUV1..FUV15 and RUV1..RUV15, in the A, B, C order that Pivot sums
// them.
std::vector<std::string> Names15() {
  std::vector<std::string> n;
  for (std::string_view p : {"UV", "FUV", "RUV"})
    for (int i = 1; i <= 15; ++i) n.push_back(std::string(p) + std::to_string(i));
  return n;
}

// Pairs by slot with Pivot's letters: A gives QuantityStrip and QuantityTab, B the free quantities
// and C the replacement quantities.
const std::vector<std::string> kNames2 = {"QuantityStrip", "QuantityTab", "QTYFREESTRIP",
                                          "QTYFREETAB",    "RPLQTYSTRIP", "RPLQTYTAB"};

}  // namespace

Sql VarietyPivot15(const PivotSpec& spec, const std::vector<std::string>& numbers) {
  return Pivot(spec, numbers, 15, Names15());
}

Sql VarietyPivot2(const PivotSpec& spec, const std::vector<std::string>& numbers) {
  return Pivot(spec, numbers, 2, kNames2);
}

// The select list that matches the pivot's names, for example "AA.UV1 As UV1, AA.UV2 As UV2, …".
std::string PivotColumns15() {
  std::string out;
  for (const std::string& n : Names15()) out += (out.empty() ? "AA." : ", AA.") + n + " As " + n;
  return out;
}

std::string PivotColumns2() {
  std::string out;
  for (const std::string& n : kNames2) out += (out.empty() ? "AA." : ",AA.") + n + " as " + n;
  return out;
}

std::string ReturnsTableOf(std::string_view headerTable) {
  static const std::pair<std::string_view, std::string_view> kReturns[] = {
      {"SALE", "Salesreturndetail"},         {"PACK", "Packreturndetail"},
      {"TRANSFEROUT", "Toutreturndetail"},   {"TRANSFERIN", "Tinreturndetail"},
      {"PURCHASE", "Purreturndetail"},
  };
  // Case and surrounding spaces are ignored, so " sale " finds Salesreturndetail; an unknown table
  // gives "".
  const std::string key = UCase(Trim(headerTable));
  for (const auto& [name, table] : kReturns)
    if (key == name) return std::string(table);
  return "";
}

// ---------------------------------------------------------------------------------------------
// Report frame.

std::vector<db::Recordset> OpenDataSets(db::Connection& conn, const std::vector<Sql>& statements,
                                        std::string_view proc) {
  // A statement that fails leaves an empty recordset at its own index, so the later sets keep the
  // positions of their report tables.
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

report::ReportPtr OpenReportLayout(app::Job& job, const std::string& reportFile,
                                   std::string_view routine) {
  std::optional<std::string> path = ResolveOutsidePath(reportFile, job.ReportFolder);
  if (!path) throw Error(ErrorKind::FileNotFound, "Report file not found: " + reportFile);
  try {
    return report::Report::open(*path, 1);
  } catch (const Error& e) {
    // Only a report-engine error falls back to the stock layout (the routine name plus ".rpt").
    // Other errors, and a failure of the stock layout, go on to the caller.
    if (e.kind() != ErrorKind::ReportEngine) throw;
    const std::string stock = JoinPath(job.ReportFolder, std::string(routine) + ".rpt");
    Trace(std::string(routine) + ": " + reportFile +
          " is not a layout of this system; the stock layout " + stock + " is used");
    return report::Report::open(stock, 1);
  }
}

namespace {
void BindTables(report::Report& r, const std::vector<db::Recordset>& sets,
                const std::string& location, std::string_view proc, std::string_view what) {
  // Tables are numbered from 1, and table j gets sets[j-1]. Tables beyond the sets are traced, and
  // sets beyond the tables are not used.
  for (int j = 1; j <= r.tableCount(); ++j) {
    report::Table& t = r.table(j);
    if (static_cast<size_t>(j) > sets.size()) {
      Trace(std::string(proc) + ": table " + std::to_string(j) + " (" + t.name() + ") of " +
            std::string(what) + " has no data set and stays empty");
      continue;
    }
    t.setDataSource(sets[j - 1]);
    if (!location.empty()) t.setLocation(location);
  }
}
}  // namespace

void BindDataSets(report::Report& report, const std::vector<db::Recordset>& sets,
                  const std::string& location, std::string_view proc) {
  BindTables(report, sets, location, proc, "the report");
  // Each subreport is bound from the first set again, not from where the main report stopped.
  for (const std::string& name : report.subreportNames())
    BindTables(report.openSubreport(name), sets, location, proc, "subreport " + name);
}

}  // namespace qz::reports
