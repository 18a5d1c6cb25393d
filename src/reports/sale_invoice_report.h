// The sale invoice reports (the GST tax invoice of both sector modes and the transfer-out of the
// "QUZR" mode): their switches, the summary rows of temp3 with the batch product rows, the data
// sets, the company and group totals, the sales targets, the manufacturer lookup and the product
// composition refresh. The steps they share with every report routine are in reports/frame.h,
// the variety pivot in reports/pivot.h.
//
// Contract: as reports/frame.h (bound values, the number list as received, the scratch tables
// refilled and read back in one transaction); the routines never throw to the dispatcher.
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
#include "reports/frame.h"
#include "reports/pivot.h"

namespace qz::reports {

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
                                     const SaleSwitches& sw, int productOrder, CopySet copies,
                                     const Sql& literalColumns, StepLog& log);
std::vector<Sql> SaleInvoiceDataSetsQuzr(const std::vector<std::string>& numbers, CopySet copies);
std::vector<Sql> TransferOutDataSetsQuzr(const std::vector<std::string>& numbers, CopySet copies,
                                         std::string_view packInfo, bool doctorSet);

}  // namespace qz::reports
