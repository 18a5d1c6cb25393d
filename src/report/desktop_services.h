// The desktop module (quzprtwn_desktop.so): what needs Qt Widgets, Qt PrintSupport or
// libxlsxwriter - the application object of a run that may show windows, the Qt desktop (message
// boxes, dialogs and the print dialog, the preview window with its viewer and designer), and the
// spreadsheet export. A job that lays reports out, previews them unattended, prints them without
// a dialog (the print module, report/print.h) or exports them to PDF, word processor or text
// never loads it nor those libraries.
//
// Contract:
// - The module is reached through one table of functions. DesktopServices() loads
//   "quzprtwn_desktop.so" from the folder of the running executable on first need (it takes the
//   report engine from quzprtwn_windows.so, already loaded) and keeps the table for the process;
//   a program that links the desktop itself (tests, benchmarks) gets the table without loading.
// - When the module or its entry cannot be loaded, or it was built with another table, one trace
//   line names the file and the reason, DesktopServices() gives null for the rest of the run and
//   RequireDesktopServices throws qz::Error (ReportEngine) naming what was wanted: the caller fails
//   that step by its own rule (a print or an export that made nothing), never the process.
// - The application object: one per process, and a later one cannot replace it, so its class is
//   decided before it is made. A run that may show a window (AttendedRun(), or a program that
//   carries the widgets itself) makes the widgets' QApplication through the module; any other run
//   a QGuiApplication, which is all that laying out, painting and exporting need. Without a display
//   the offscreen platform is used.
// - The entry point is `qz_desktop_services` (C linkage) of src/desktop/desktop_module.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace qz::desktop {
class Desktop;
struct RunSettings;
}  // namespace qz::desktop

namespace qz::report {

struct DesktopServicesTable {
  // sizeof(DesktopServicesTable) of the build that made the table: a module of another build is
  // not used.
  uint32_t size;
  // Makes the QApplication of the process (there is no application object yet).
  void (*MakeWidgetApplication)();
  // The Qt desktop of an attended run (desktop::MakeQtDesktop).
  std::unique_ptr<desktop::Desktop> (*MakeQtDesktop)(desktop::RunSettings settings);
  // The spreadsheet writer (Report::exportTo of the spreadsheet format).
  void (*WriteXlsx)(const Document& doc, const std::string& path, const ExportOptions& options);
};

inline constexpr const char* kDesktopModuleFile = "quzprtwn_desktop.so";
inline constexpr const char* kDesktopEntry = "qz_desktop_services";
using DesktopEntryFn = const DesktopServicesTable* (*)();

// The table, loaded on first call; null when it cannot be loaded (traced once).
const DesktopServicesTable* DesktopServices();
// The table, or qz::Error (ReportEngine): "<what> is not available: the desktop module ...".
const DesktopServicesTable& RequireDesktopServices(std::string_view what);

// True when a person may be at the screen: QUZPRTWN_UNATTENDED is "0", or it is unset or empty
// and DISPLAY or WAYLAND_DISPLAY is set. Such a run uses the Qt desktop and may show a window at
// any step.
bool AttendedRun();

// The application object of the process, made on first call by the rule above.
void EnsureGuiApplication();

}  // namespace qz::report
