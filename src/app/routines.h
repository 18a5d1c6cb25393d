// The routines a print job is dispatched to, grouped by family, with their arguments in the order
// the dispatch passes them. Every routine takes the run context first. The dispatch calls the
// report routines through the table of app/windows_routines.h (they live in the Windows module);
// the text printers directly.
//
// Argument conventions (the callers rely on them):
// - A report file name is the layout row's `headline10` (a file in ReportFolder), a Value text.
// - `recno` is one document number or a comma list, by reference: a routine may rewrite it, so
//   the dispatch hands every call a fresh copy where it calls in a loop.
// - PageValues are the ten 32-bit page values, by reference.
// - copies, the balance switch, `forMail`, `ProductOrder` and the sno flag are 16-bit values by
//   reference; the adjustment and totals flags are booleans by reference.
// - The quoted table words ("SALE", "sale", "saledetail") are Value texts naming the document's
//   tables.
// - Text printers take the six "DOSP_PREVIEW" arguments and return the output file they write
//   (the text folder followed directly by the name); Main uses no result.
// - None of them ends the process; each returns to its caller. A routine that cannot do its work
//   traces why and returns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/job.h"
#include "base/error.h"
#include "base/trace.h"
#include "base/value.h"

namespace qz::app {

// ---------------------------------------------------------------------------------------------
// Start-up services.

// One trace line; a failure to write is ignored.
inline void WriteTrace(std::string_view message) { Trace(message); }

// The error-report hook: records nothing. Callers write their own trace line first.
inline void ReportError(std::string_view procedure, long number, std::string_view description,
                        long line, std::string_view lineText, std::string_view module) {}

// ---------------------------------------------------------------------------------------------
// Sale invoice reports.

void VY_SaleInvoicePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                           const Value& headerTable, const Value& detailTable, PageValues& page,
                           int16_t& copies, int16_t& productOrder, int16_t& balanceSwitch,
                           bool& adjustments, bool& totals, int16_t& forMail,
                           std::string& pdfFileName, std::string& pdfFileLocation);
void VY_SaleInvoicePreview_QUZR(Job& job, const Value& reportFile, Value& recno,
                                const Value& docWord, const Value& headerTable,
                                const Value& detailTable, PageValues& page, int16_t& copies);
void TransferOutPreview_QUZR(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                             const Value& headerTable, const Value& detailTable, PageValues& page,
                             int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                             int16_t& forMail, int16_t& reportHasSnoField);

// ---------------------------------------------------------------------------------------------
// Simple and list reports.

void ZR_DayBookPrint(Job& job, std::string& reportFile, std::string& dataSetList);
void ZR_ShowCustomPreview(Job& job, std::string& reportFile, std::string& dataSetList,
                          std::string& title);
void VanLoadPreview(Job& job, std::string& reportFile, std::string& dataSetList);
void VanLoadQtyPreview(Job& job, std::string& reportFile, std::string& dataSetList);
void BarcodePreview(Job& job, std::string& reportFile, std::string& alternativeReportFile);
void GridPreview(Job& job, std::string& reportFile, std::string& title);
void SizeSalePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                     const Value& headerTable, const Value& detailTable);
void MJournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                     int16_t& copies);
void BillCollectionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                           int16_t& copies);
void CommissionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                       int16_t& copies);
void ClaimPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                  int16_t& copies);

// ---------------------------------------------------------------------------------------------
// Product document reports.

void PackPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                 const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail);
void SaleOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      PageValues& page, int16_t& copies, int16_t& forMail);
void SamplePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                   const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail);
void ChallanPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies);
void CompanyOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                         const Value& detailTable, PageValues& page, int16_t& copies);
void ReplaceInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      int16_t& copies);
void ReplaceOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       int16_t& copies);
void QuotationPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies,
                      int16_t& forMail);

// ---------------------------------------------------------------------------------------------
// Adjusted document reports.

void PurchasePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies);
void CreditNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies,
                       int16_t& forMail);
void TransferInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies);
void TransferOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                        const Value& headerTable, const Value& detailTable, PageValues& page,
                        int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                        int16_t& forMail);
void DebitNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies);

// ---------------------------------------------------------------------------------------------
// Account document reports.

void MoneyReceiptPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                         int16_t& copies, int16_t& balanceSwitch, int16_t& forMail);
void RevChargePurchasePreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                              int16_t& copies);
void RevChargeVoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                             int16_t& copies);
void VoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies);
void JournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies, int16_t& balanceSwitch);

// ---------------------------------------------------------------------------------------------
// Stock document reports.

void ShortagePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies);
void SurplusPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies);
void BreakagePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies);
void HoldPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                 const Value& detailTable, PageValues& page, int16_t& copies);
void ReleasePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies);
void StockTransferPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                          PageValues& page, int16_t& copies);

// ---------------------------------------------------------------------------------------------
// Text printers. The six arguments: document numbers (comma list), layout record name, copies,
// header table name, detail table name, output file name.

using TextPrinter = std::string (*)(Job& job, const std::string& numbers,
                                    const std::string& recordName, int16_t copies,
                                    const std::string& headerTable, const std::string& detailTable,
                                    const std::string& outputFileName);

std::string PrintSaleDocumentText(Job& job, const std::string& numbers,
                                  const std::string& recordName, int16_t copies,
                                  const std::string& headerTable, const std::string& detailTable,
                                  const std::string& outputFileName);
std::string PrintPurchaseDocumentText(Job& job, const std::string& numbers,
                                      const std::string& recordName, int16_t copies,
                                      const std::string& headerTable,
                                      const std::string& detailTable,
                                      const std::string& outputFileName);
std::string PrintAccountDocumentText(Job& job, const std::string& numbers,
                                     const std::string& recordName, int16_t copies,
                                     const std::string& headerTable, const std::string& detailTable,
                                     const std::string& outputFileName);
std::string PrintNoteDocumentText(Job& job, const std::string& numbers,
                                  const std::string& recordName, int16_t copies,
                                  const std::string& headerTable, const std::string& detailTable,
                                  const std::string& outputFileName);
std::string PrintReplaceOutDocumentText(Job& job, const std::string& numbers,
                                        const std::string& recordName, int16_t copies,
                                        const std::string& headerTable,
                                        const std::string& detailTable,
                                        const std::string& outputFileName);
std::string PrintOrderDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName);
std::string PrintStockDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName);

// The scheme circular into "print.txt" of OutputFolder; the circular number is "DOSP_PREVIEW"
// field 2.
void PrintSchemeCircular(Job& job, std::string& circularNumber);
// The party passbook into "print.txt" of OutputFolder: the party code and the three "#" pieces
// of "CUST_PREVIEW" field 2.
void PrintPartyPassbook(Job& job, std::string& partyCode, std::string& piece0, std::string& piece1,
                        std::string& piece2);

// ---------------------------------------------------------------------------------------------
// The text of a routine's arguments in a trace line: "<name><what> Args=" and the arguments
// joined by "; ".
inline std::string ArgText(const Value& v) { return v.debugString(); }
inline std::string ArgText(const PageValues& p) {
  std::string s;
  for (int32_t n : {p.kind, p.productheader, p.bottomlinestyle, p.line10, p.line11, p.pheadertype,
                    p.line12, p.line13, p.line14, p.line15}) {
    if (!s.empty()) s += ',';
    s += std::to_string(n);
  }
  return s;
}
inline std::string ArgLine(std::string_view routine, std::string_view what,
                           std::initializer_list<std::string> args) {
  std::string line = std::string(routine) + std::string(what) + " Args=";
  bool first = true;
  for (const auto& a : args) {
    if (!first) line += "; ";
    line += TraceItem(a);
    first = false;
  }
  return line;
}

// With QUZPRTWN_TRACE_CALLS=1 the dispatch traces every routine it calls, before the call:
// "<name> called. Args=" and the arguments as above (a diagnostic; off in normal runs).
bool TraceCallsEnabled();
void TraceCall(std::string_view routine, std::initializer_list<std::string> args);

// The text of one argument in a call trace.
inline std::string ArgOf(const Value& v) { return ArgText(v); }
inline std::string ArgOf(const PageValues& p) { return ArgText(p); }
inline std::string ArgOf(const std::string& s) { return s; }
inline std::string ArgOf(bool b) { return b ? "True" : "False"; }
inline std::string ArgOf(int16_t n) { return std::to_string(n); }
inline std::string ArgOf(int32_t n) { return std::to_string(n); }

// The dispatchers' one way of calling a routine: the call traced with its arguments (TraceCall),
// then made with the same arguments; the routine's result is handed back.
template <class Fn, class... A>
decltype(auto) RouteCall(std::string_view name, Fn&& routine, Job& job, A&&... args) {
  if (TraceCallsEnabled()) TraceCall(name, {ArgOf(args)...});
  return std::forward<Fn>(routine)(job, std::forward<A>(args)...);
}

}  // namespace qz::app
