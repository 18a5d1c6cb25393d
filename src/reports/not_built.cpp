// Report routines whose reports are not built yet: each traces that it is not built, with the
// arguments it was given, and returns. A routine leaves this file when its report is built.
#include "app/routines.h"

namespace qz::app {

// Simple and list reports.

void ZR_DayBookPrint(Job& job, std::string& reportFile, std::string& dataSetList) {
  TraceNotBuilt("ZR_DayBookPrint", {reportFile, dataSetList});
}

void ZR_ShowCustomPreview(Job& job, std::string& reportFile, std::string& dataSetList,
                          std::string& title) {
  TraceNotBuilt("ZR_ShowCustomPreview", {reportFile, dataSetList, title});
}

void VanLoadPreview(Job& job, std::string& reportFile, std::string& dataSetList) {
  TraceNotBuilt("VanLoadPreview", {reportFile, dataSetList});
}

void VanLoadQtyPreview(Job& job, std::string& reportFile, std::string& dataSetList) {
  TraceNotBuilt("VanLoadQtyPreview", {reportFile, dataSetList});
}

void BarcodePreview(Job& job, std::string& reportFile, std::string& alternativeReportFile) {
  TraceNotBuilt("BarcodePreview", {reportFile, alternativeReportFile});
}

void GridPreview(Job& job, std::string& reportFile, std::string& title) {
  TraceNotBuilt("GridPreview", {reportFile, title});
}

void SizeSalePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                     const Value& headerTable, const Value& detailTable) {
  TraceNotBuilt("SizeSalePreview", {ArgText(reportFile), ArgText(recno), ArgText(docWord),
                                    ArgText(headerTable), ArgText(detailTable)});
}

void MJournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                     int16_t& copies) {
  TraceNotBuilt("MJournalPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(page), std::to_string(copies)});
}

void BillCollectionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                           int16_t& copies) {
  TraceNotBuilt("BillCollectionPreview",
                {reportFile, numbers, std::to_string(kind), std::to_string(copies)});
}

void CommissionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                       int16_t& copies) {
  TraceNotBuilt("CommissionPreview",
                {reportFile, numbers, std::to_string(kind), std::to_string(copies)});
}

void ClaimPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                  int16_t& copies) {
  TraceNotBuilt("ClaimPreview",
                {reportFile, numbers, std::to_string(kind), std::to_string(copies)});
}

// Product document reports.

void PackPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                 const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail) {
  TraceNotBuilt("PackPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(detailTable),
                 ArgText(page), std::to_string(copies), std::to_string(forMail)});
}

void SaleOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      PageValues& page, int16_t& copies, int16_t& forMail) {
  TraceNotBuilt("SaleOrderPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(page),
                 std::to_string(copies), std::to_string(forMail)});
}

void SamplePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                   const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail) {
  TraceNotBuilt("SamplePreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(detailTable),
                 ArgText(page), std::to_string(copies), std::to_string(forMail)});
}

void ChallanPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies) {
  TraceNotBuilt("ChallanPreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                   ArgText(detailTable), ArgText(page), std::to_string(copies)});
}

void CompanyOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                         const Value& detailTable, PageValues& page, int16_t& copies) {
  TraceNotBuilt("CompanyOrderPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(detailTable),
                 ArgText(page), std::to_string(copies)});
}

void ReplaceInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      int16_t& copies) {
  TraceNotBuilt("ReplaceInPreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                     std::to_string(copies)});
}

void ReplaceOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       int16_t& copies) {
  TraceNotBuilt("ReplaceOutPreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                      std::to_string(copies)});
}

void QuotationPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies,
                      int16_t& forMail) {
  TraceNotBuilt("QuotationPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(detailTable),
                 ArgText(page), std::to_string(copies), std::to_string(forMail)});
}

// Adjusted document reports.

void PurchasePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies) {
  TraceNotBuilt("PurchasePreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                    ArgText(detailTable), ArgText(page), std::to_string(copies)});
}

void CreditNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies,
                       int16_t& forMail) {
  TraceNotBuilt("CreditNotePreview",
                {ArgText(reportFile), ArgText(recno), ArgText(headerTable), ArgText(detailTable),
                 ArgText(page), std::to_string(copies), std::to_string(forMail)});
}

void TransferInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies) {
  TraceNotBuilt("TransferInPreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                      ArgText(detailTable), ArgText(page), std::to_string(copies)});
}

void TransferOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                        const Value& headerTable, const Value& detailTable, PageValues& page,
                        int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                        int16_t& forMail) {
  TraceNotBuilt("TransferOutPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(docWord), ArgText(headerTable),
                 ArgText(detailTable), ArgText(page), std::to_string(copies),
                 std::to_string(balanceSwitch), transferOutText, std::to_string(forMail)});
}

void DebitNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies) {
  TraceNotBuilt("DebitNotePreview", {ArgText(reportFile), ArgText(recno), ArgText(headerTable),
                                     ArgText(detailTable), ArgText(page), std::to_string(copies)});
}

// Account document reports.

void MoneyReceiptPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                         int16_t& copies, int16_t& balanceSwitch, int16_t& forMail) {
  TraceNotBuilt("MoneyReceiptPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(page), std::to_string(copies),
                 std::to_string(balanceSwitch), std::to_string(forMail)});
}

void RevChargePurchasePreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                              int16_t& copies) {
  TraceNotBuilt("RevChargePurchasePreview",
                {ArgText(reportFile), ArgText(recno), ArgText(page), std::to_string(copies)});
}

void RevChargeVoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                             int16_t& copies) {
  TraceNotBuilt("RevChargeVoucherPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(page), std::to_string(copies)});
}

void VoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies) {
  TraceNotBuilt("VoucherPreview",
                {ArgText(reportFile), ArgText(recno), ArgText(page), std::to_string(copies)});
}

void JournalPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                    int16_t& copies, int16_t& balanceSwitch) {
  TraceNotBuilt("JournalPreview", {ArgText(reportFile), ArgText(recno), ArgText(page),
                                   std::to_string(copies), std::to_string(balanceSwitch)});
}

}  // namespace qz::app
