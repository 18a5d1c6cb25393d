// Report routines whose reports are not built yet: each traces that it is not built, with the
// arguments it was given, and returns. A routine leaves this file when its report is built.
#include "app/routines.h"

namespace qz::app {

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
