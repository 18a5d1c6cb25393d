// The Windows side of a print job — the report routines, the report engine and the desktop — is
// reached through one table of function pointers, so that a job that shows and prints nothing
// never loads Qt.
//
// Contract:
// - The executable carries no report engine: on first need, Windows() loads
//   "quzprtwn_windows.so" from the folder of the running executable and caches its table. The
//   module takes the job launch, the database layer and the text printers from the executable.
// - A program that links the report routines itself (tests, benchmarks) gets the table without
//   loading anything.
// - When the module or its entry cannot be loaded, one trace line names the file and the loader's
//   message, and Windows() gives null for the rest of the run: the caller skips the routine.
// - The entry point is `qz_windows_routines` (C linkage) of src/reports/windows_module.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/job.h"
#include "app/routines.h"

namespace qz::desktop {
class Desktop;
struct RunSettings;
}  // namespace qz::desktop

namespace qz::app {

// Every report routine of routines.h, in its order.
#define QZ_WINDOWS_REPORT_ROUTINES(X) \
  X(VY_SaleInvoicePreview)            \
  X(VY_SaleInvoicePreview_QUZR)       \
  X(TransferOutPreview_QUZR)          \
  X(ZR_DayBookPrint)                  \
  X(ZR_ShowCustomPreview)             \
  X(VanLoadPreview)                   \
  X(VanLoadQtyPreview)                \
  X(BarcodePreview)                   \
  X(GridPreview)                      \
  X(SizeSalePreview)                  \
  X(MJournalPreview)                  \
  X(BillCollectionPreview)            \
  X(CommissionPreview)                \
  X(ClaimPreview)                     \
  X(PackPreview)                      \
  X(SaleOrderPreview)                 \
  X(SamplePreview)                    \
  X(ChallanPreview)                   \
  X(CompanyOrderPreview)              \
  X(ReplaceInPreview)                 \
  X(ReplaceOutPreview)                \
  X(QuotationPreview)                 \
  X(PurchasePreview)                  \
  X(CreditNotePreview)                \
  X(TransferInPreview)                \
  X(TransferOutPreview)               \
  X(DebitNotePreview)                 \
  X(MoneyReceiptPreview)              \
  X(RevChargePurchasePreview)         \
  X(RevChargeVoucherPreview)          \
  X(VoucherPreview)                   \
  X(JournalPreview)                   \
  X(ShortagePreview)                  \
  X(SurplusPreview)                   \
  X(BreakagePreview)                  \
  X(HoldPreview)                      \
  X(ReleasePreview)                   \
  X(StockTransferPreview)

// The services the job launch itself needs of the report engine and the desktop.

// The desktop of the run (desktop::MakeDesktop).
using MakeDesktopFn = std::unique_ptr<desktop::Desktop> (*)(desktop::RunSettings settings);
// 1 when table 8 of the report file at `reportPath` has a field "sno" (the transfer-out test of
// "QUZR" mode; the table's connection is set to `connString` first), else 0. Throws qz::Error
// when the report cannot be opened or has no table 8.
int16_t ReportFileHasSnoField(const std::string& reportPath, const std::string& connString);

struct WindowsRoutines {
  // sizeof(WindowsRoutines) of the build that made the table: a module of another build is not
  // used.
  uint32_t size;
#define QZ_WINDOWS_ROUTINE_MEMBER(name) decltype(&::qz::app::name) name;
  QZ_WINDOWS_REPORT_ROUTINES(QZ_WINDOWS_ROUTINE_MEMBER)
#undef QZ_WINDOWS_ROUTINE_MEMBER
  MakeDesktopFn MakeDesktop;
  decltype(&::qz::app::ReportFileHasSnoField) ReportFileHasSnoField;
};

// The file name of the module, beside the executable, and its entry point:
// extern "C" const WindowsRoutines* qz_windows_routines().
inline constexpr const char* kWindowsModuleFile = "quzprtwn_windows.so";
inline constexpr const char* kWindowsEntry = "qz_windows_routines";
using WindowsEntryFn = const WindowsRoutines* (*)();

// The table, loaded on first call; null when it cannot be loaded (traced once).
const WindowsRoutines* Windows();

// Calls one routine of the table; does nothing when the table cannot be loaded.
template <class F, class... A>
void CallWindows(F WindowsRoutines::*routine, A&&... args) {
  if (const WindowsRoutines* w = Windows()) (w->*routine)(std::forward<A>(args)...);
}

// A report routine of the table called as RouteCall calls a routine: traced, then made.
template <class F, class... A>
void RouteWindows(std::string_view name, F WindowsRoutines::*routine, Job& job, A&&... args) {
  RouteCall(
      name,
      [routine](Job& j, auto&&... a) { CallWindows(routine, j, std::forward<decltype(a)>(a)...); },
      job, std::forward<A>(args)...);
}

}  // namespace qz::app
