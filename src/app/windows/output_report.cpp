// The output step and the helpers that drive the report engine or the desktop: they run inside
// the Windows module, beside the report routines that call them.
#include "app/output.h"

#include "base/error.h"
#include "desktop/desktop.h"

namespace qz::app {

void QO_PrintButtonClicked(Job& job, const report::ReportPtr& report) {
  try {
    job.Desktop().SetCurrentReport(report);
  } catch (const std::exception& e) {
    long number = 0;
    if (auto* qe = dynamic_cast<const Error*>(&e)) number = qe->number();
    ReportError("QO_PrintButtonClicked", number, e.what(), 0, "", "");
  }
}

void BlankAmountInWordsFormulas(const report::ReportPtr& report, const void* other,
                                std::string_view procName) {
  BlankAmountInWordsFormulasT(report.get());
}

void SelectAppPrinterByName(Job& job, report::Report& report) {
  try {
    SelectAppPrinterByNameT(job, report, report::SystemPrinters());
  } catch (const std::exception& e) {
    WriteTrace("SelectAppPrinterByName error. Desc=" + std::string(e.what()));
  }
}

Value OutputReport(Job& job, const report::ReportPtr& report, int32_t& kind, Value& baseName) {
  if (!report) return Value();
  std::vector<report::PrinterEntry> printers;
  if (kind == kPrinter && !job.PrinterName.empty()) {
    try {
      printers = report::SystemPrinters();
    } catch (const std::exception& e) {
      WriteTrace("OutputReport error. Desc=" + std::string(e.what()));
    }
  }
  return OutputReportT(job, *report, kind, baseName, printers);
}

}  // namespace qz::app
