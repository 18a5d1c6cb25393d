// The sale invoice reports (the GST tax invoice of both sector modes and the transfer-out of the
// "QUZR" mode) and their helpers: the report summary table `temp3`, the batch product rows, the
// variety pivot, the data sets, the company and group totals, the sales targets, the manufacturer
// lookup, the product composition refresh and the size row positions.
//
// Contract:
// - Every value that comes from the job or the database goes into a statement as a bound "?"
//   parameter; a data set is a statement with its parameters, never a text that is split again.
// - Document numbers: the job's comma list split at ",", each item kept exactly as received
//   (blanks inside kept); empty and blank items are skipped. Texts made from the list (temp3.InvNo,
//   export and mail names) use the items as received.
// - The scratch tables (`temp1`, `temp3`, `temp4`, `Invtaxdetail`) are refilled and read back
//   inside one transaction of the routine's own connection, committed before any window shows.
// - The routines never throw to the dispatcher; each traces its failures by its own rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/job.h"
#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "report/report.h"

namespace qz::reports {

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

// ---------------------------------------------------------------------------------------------
// Lists and small texts.

// The job's number list as items (see the contract).
std::vector<std::string> SplitNumbers(std::string_view list);
// 'A1','A2' for display, names and the tax-line services (which take the quotes off again).
std::string QuotedList(const std::vector<std::string>& numbers);
// The copy numbers 1..n; copies 0 or less give {1}.
std::vector<Value> CopyNumbers(int copies);
// '1','2','3' as the copy list is written.
std::string CopyListText(int copies);
// A ledger balance as text: "1234.50 Dr." / "1234.50 Cr.".
std::string BalanceText(double balance);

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
// Variety pivot: the derived table of the variety quantities per line, joined as AA.

struct PivotSpec {
  std::string table;          // saleDetailVariety, InDetailVariety, OutDetailVariety, ...
  bool entType = false;       // the table carries ENTTYPE
  int branchEntType = 0;      // two-slot form: entry type tested in every branch (0: none)
  std::string lines;          // the lines table as the join names it
  std::string lineNumber;     // INVNO or Creditno
};
// Fifteen slots: UV1..UV15, FUV1..FUV15, RUV1..RUV15. A row with a Null QFR counts as Q.
Sql VarietyPivot15(const PivotSpec& spec, const std::vector<std::string>& numbers);
// Two slots: QuantityStrip, QuantityTab, QTYFREESTRIP, QTYFREETAB, RPLQTYSTRIP, RPLQTYTAB.
Sql VarietyPivot2(const PivotSpec& spec, const std::vector<std::string>& numbers);
// "AA.UV1 As UV1, ..." (45 columns) and the six two-slot columns.
std::string PivotColumns15();
std::string PivotColumns2();
// The returns table of a header table name ("sale" -> Salesreturndetail).
std::string ReturnsTableOf(std::string_view headerTable);

// ---------------------------------------------------------------------------------------------
// Switches and settings of the QUZW sale invoice.

struct SaleSwitches {
  bool batchSize = false;   // DEFAULTBATCHSIZE above 0
  bool target = false;      // USETARGET 1
  bool otherInfo = false;   // SHOWSALEOTHERINFO 1
  bool mfg = false;         // MFG -1 with PURCHASE or TRANSFERIN
  bool currencyBox = false; // parameter.ShowCurrencyBox not 0
  long salesPerson = 0;     // parameter.salespersonshow
};
SaleSwitches ReadSaleSwitches(db::Connection& conn);

// ---------------------------------------------------------------------------------------------
// Report summary rows (temp3).

struct SummaryFlags {
  int balance = 0;          // above 0: the party's balance
  bool adjustments = false; // bill and other adjustments
  bool currencyBox = false; // the cash collection
  bool batchRows = false;   // one row per product (DEFAULTBATCHSIZE)
};
struct LastInvoice {
  Value pcode = Value::null();
  Value invdate = Value::null();
};
// The QUZW sale invoice's rows: one per number (or per product with batchRows). Raises
// sale.printcopy by 1 per number.
LastInvoice FillSaleSummaryRows(db::Connection& conn, const std::vector<std::string>& numbers,
                                const SummaryFlags& flags, StepLog& log);
// Tax per account lists of an invoice's Invtaxdetail rows of `type` (names, on-amounts, taxes).
struct TaxAccountLists {
  std::string names, onAmounts, taxes;
  double totalOn = 0, totalTax = 0;
};
TaxAccountLists ReadTaxAccounts(db::Connection& conn, const std::string& number, int type);

// Size row positions of `recordof` rows: each (number, product, batch) group of size rows takes
// the positions of the same group's lines, k-th to k-th.
void SetSizeRowPositions(db::Connection& conn, std::string_view recordof,
                         std::string_view detailTable, const std::vector<std::string>& numbers);

// Company and group totals: the eight literal columns (bound values) and temp3.String9.
Sql CompanyGroupColumns(db::Connection& conn, const std::vector<std::string>& numbers,
                        bool totals, StepLog& log);
void WriteGroupAmounts(db::Connection& conn, const std::vector<std::string>& numbers);
// The seven target columns (bound values).
Sql TargetColumns(db::Connection& conn, bool useTarget, const LastInvoice& last);
// temp1 with the manufacturer of each sale line; returns the line statement that reads it.
Sql ZR_ReturnMfgByQuery(db::Connection& conn, const std::vector<std::string>& numbers);
// Rewrites product.compdetail of the products on the lines or returns of the documents.
void RefreshProductComposition(db::Connection& conn, std::string_view detailTable,
                               std::string_view returnsTable,
                               const std::vector<std::string>& numbers, bool onlyWithComponents,
                               StepLog* log);

// The ten statements of the QUZW sale invoice, in binding order.
std::vector<Sql> SaleInvoiceDataSets(db::Connection& conn, const std::vector<std::string>& numbers,
                                     const SaleSwitches& sw, int productOrder, int copies,
                                     const Sql& literalColumns, StepLog& log);
std::vector<Sql> SaleInvoiceDataSetsQuzr(const std::vector<std::string>& numbers, int copies);
std::vector<Sql> TransferOutDataSetsQuzr(const std::vector<std::string>& numbers, int copies,
                                         std::string_view packInfo, bool doctorSet);

// ---------------------------------------------------------------------------------------------
// Report frame shared by the three routines.

// Opens the data sets in order; a statement that fails leaves its set closed (traced).
std::vector<db::Recordset> OpenDataSets(db::Connection& conn, const std::vector<Sql>& statements,
                                        std::string_view proc);
// Opens the report file of the report folder; a file that is not a layout of ours is replaced by
// the routine's stock layout of the same folder (traced). Throws when neither opens.
report::ReportPtr OpenReportLayout(app::Job& job, const std::string& reportFile,
                                   std::string_view routine);
// Table j of the report and of every subreport gets data set j; tables beyond the data sets stay
// unbound (traced). With `location` each table's location is set too.
void BindDataSets(report::Report& report, const std::vector<db::Recordset>& sets,
                  const std::string& location, std::string_view proc);
// Paper, user paper (a size beyond the 16-bit range is skipped, traced), orientation, margins
// (top, bottom, left, right), the job's printer, and printer set-up when asked.
void ApplyPageSettings(app::Job& job, const report::ReportPtr& report, const app::PageValues& page,
                       std::string_view proc);

}  // namespace qz::reports
