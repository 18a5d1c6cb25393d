// The output step of the report routines and the helpers around one report: print or export by
// the output kind, the file-name helpers, the unit conversion of the page values, the test for a
// layout the designer saved, the blanking of amount-in-words formulas, and the report kept for
// the print button. None of them opens a database connection or shows a message.
//
// The step is written once, as a template over the report type, so that it can be driven by the
// engine's Report (report/report.h) or by a recording stand-in of it in tests; the routines call
// the non-template forms. The forms that drive the engine or the desktop (OutputReport,
// SelectAppPrinterByName, QO_PrintButtonClicked, BlankAmountInWordsFormulas) are built into the
// Windows module with the routines (app/windows/output_report.cpp); the executable has the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/job.h"
#include "app/routines.h"
#include "base/text.h"
#include "base/value.h"
#include "desktop/desktop.h"
#include "report/report.h"

namespace qz::app {

// The export files of the output kinds 2 to 5.
struct ExportKind {
  int32_t kind;
  std::string_view extension;
  bool safeName;  // the name passes through SafeFileName first (PDF)
  report::ExportFormat format;
};
const ExportKind* ExportKindOf(int32_t kind);

// The base name without "/", ":", "\", "?", "*", "<", ">" and "|".
std::string StripExportName(std::string_view name);
// No apostrophes; every character but ASCII letters, digits and "_" becomes "_".
std::string SafeFileName(std::string_view text);
// The file name the output step gives an export of the kind: the base name through
// StripExportName, and SafeFileName where the kind asks for it, then the kind's extension.
std::string ExportFileName(const ExportKind& kind, std::string_view baseName);
// The number at the start of the value times 196 (report units), a Double; Null gives Empty.
Value ToReportUnits(const Value& v);
// True when the file exists: a name relative to ReportFolder, or an absolute path. Only regular
// files that are not hidden count; "*" and "?" are ordinary characters. A drive or network path
// names no file here (traced).
bool ReportFileExists(const Job& job, const Value& name);
// The formula field is the total-in-words formula ("TOTINWORDS" or "{@TOTINWORDS}") and holds
// only a fixed text between apostrophes containing " ONLY." (any case) and no "(", "{", "@".
bool IsTotalInWordsLiteral(std::string_view fieldName, std::string_view formulaText);
// Keeps the report for the print button of the preview window (CurrentReport).
void QO_PrintButtonClicked(Job& job, const report::ReportPtr& report);
// The absolute path of an export file written under its bare name in the current folder.
std::string ExportFilePath(const std::string& name);

// Empties the amount-in-words formulas of the report; `other` and `procName` are not read.
template <class R>
void BlankAmountInWordsFormulasT(R* report) {
  if (!report) return;
  try {
    for (auto* f : report->formulaFields()) {
      const std::string& text = f->text();
      if (InStr(UCase(text), "PRINTZEBRUPEESINWORDS") > 0 || IsTotalInWordsLiteral(f->name(), text))
        f->setText("\"\"");
    }
  } catch (const std::exception& e) {
    WriteTrace("BlankAmountInWordsFormulas error. Desc=" + std::string(e.what()));
  }
}
void BlankAmountInWordsFormulas(const report::ReportPtr& report, const void* other,
                                std::string_view procName);

// Makes the printer whose device name (trimmed) equals PrinterName (trimmed, exact case) the
// report's printer; a printer that cannot be selected is passed over. False when none matched
// (the report keeps its printer; traced).
template <class R>
bool SelectAppPrinterByNameT(const Job& job, R& report,
                             const std::vector<report::PrinterEntry>& printers) {
  std::string wanted = Trim(job.PrinterName);
  for (const auto& p : printers) {
    if (Trim(p.deviceName) != wanted) continue;
    try {
      if (report.selectPrinter(p.driverName, p.deviceName, p.portName)) return true;
    } catch (const std::exception& e) {
      WriteTrace("SelectAppPrinterByName error. Desc=" + std::string(e.what()));
    }
  }
  WriteTrace("Printer not found: " + job.PrinterName + "; the default printer is used.");
  return false;
}
void SelectAppPrinterByName(Job& job, report::Report& report);

// The output step. Kind 1 prints without a dialog; 2 to 5 export to the base name with the
// kind's extension in the current folder; 4 then shows the text file. The result is the export
// file name for 2, 3 and 5 when the file was made, otherwise Empty. `baseName` is changed as the
// callers expect (characters removed, extension added). A print that failed or that the print
// system refused, an export that made no file, and an export name that is one of the program's
// own files (nothing written) are traced and fail the job's output (Job::FailOutput: exit status
// 3); nothing is opened for them.
template <class R>
Value OutputReportT(Job& job, R& report, int32_t& kind, Value& baseName,
                    const std::vector<report::PrinterEntry>& printers) {
  auto skip = [](const std::exception& e) {
    WriteTrace("OutputReport error. Desc=" + std::string(e.what()));
  };
  std::string name;
  try {
    name = StripExportName(baseName.textOrEmpty());
    baseName = Value(name);
  } catch (const std::exception& e) {
    skip(e);
  }
  if (kind == kPrinter) {
    try {
      if (!job.PrinterName.empty()) SelectAppPrinterByNameT(job, report, printers);
      report.printOut(false);
    } catch (const std::exception& e) {
      skip(e);
      job.FailOutput(std::string("the report was not printed: ") + e.what());
    }
    return Value();
  }
  const ExportKind* ek = ExportKindOf(kind);
  if (!ek) return Value();
  try {
    name = ExportFileName(*ek, name);
    baseName = Value(name);
  } catch (const std::exception& e) {
    skip(e);
    return Value();
  }
  if (Trim(name).empty()) return Value();
  std::string path = ExportFilePath(name);
  if (RefuseOwnFile("OutputReport: the export " + name, path, job.ProgramOwnFiles())) {
    job.FailOutput("the export " + name + " is a file of the program");
    return Value();
  }
  // A failed export leaves an earlier file of the name as it was: only the export itself tells.
  bool exported = false;
  try {
    report::ExportOptions& o = report.exportOptions();
    o = report::ExportOptions{};  // the settings of the kind are the defaults of the options
    o.destinationType = 1;
    o.format = ek->format;
    o.diskFileName = name;
    report.exportReport(false);
    exported = true;
  } catch (const std::exception& e) {
    skip(e);
  }
  if (!exported || !std::filesystem::is_regular_file(path)) {
    WriteTrace("OutputReport: the export made no file " + name);
    job.FailOutput("the export made no file " + name);
    return Value();
  }
  if (kind == kText) {
    try {
      job.Desktop().OpenFile(path);
    } catch (const std::exception& e) {
      skip(e);
    }
    return Value();
  }
  return Value(name);
}
Value OutputReport(Job& job, const report::ReportPtr& report, int32_t& kind, Value& baseName);

}  // namespace qz::app
