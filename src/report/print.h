// Printing through the print system (CUPS). The printers and the hand-over of a document live in
// the print module quzprtwn_print.so (libcups alone, no Qt), reached through one table of
// functions: only a job that prints loads libcups, and a print without a dialog loads neither Qt
// Widgets nor Qt PrintSupport. Callers use SystemPrinters() and Report::printOut of report.h.
//
// Contract:
// - PrintServices() loads the module from the folder of the running executable on first need and
//   keeps its table for the process; a program that links the print code itself (tests,
//   benchmarks) gets the table without loading. When it cannot be loaded, one trace line names
//   the file and the reason, PrintServices() gives null for the rest of the run and
//   RequirePrintServices throws qz::Error (ReportEngine) naming what was wanted.
// - Printers: the queues the scheduler offers, in its order, the default one marked; none, with a
//   trace line, when the scheduler cannot be reached.
// - Spool hands a PDF to the queue `printer` ("" the default queue, "name/instance" an instance)
//   and returns the job id the scheduler gave it, traced with the queue, the pages (which of the
//   report's, when not all of them in order) and the copies. Whatever the scheduler does not take
//   (a queue that does not accept jobs, an unknown queue, no default queue, a document it stopped
//   reading) throws qz::Error (ReportEngine) with the queue, the pages and copies of the job and
//   the scheduler's reason, and a job it had begun is cancelled. A stopped queue takes the job and
//   holds it: that is success. Nothing waits for a person: a scheduler that asks for a password is
//   refused one.
// - A scheduler that cannot be reached is told as such, with its address (its socket, or host and
//   port: CUPS_SERVER, else the system's setting): "the print system at <address> cannot be
//   reached", in the refusal and in the trace line of Printers. "No such printer" and "there is no
//   default printer" are only a scheduler's answers.
// - The entry point is `qz_print_services` (C linkage) of print.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

namespace qz::report {

// A document for the print system.
struct SpoolJob {
  std::string printer;        // "" the default queue
  std::string title;          // the job's name on the queue
  int copies = 1;
  // What it holds, as its trace line and a refusal name it (PrintAccount of print_pages.h):
  // "(pages 5-1 of 5; 5 pages, 2 copies)".
  std::string account;
  std::string_view document;  // a PDF
};

struct PrintServicesTable {
  // sizeof(PrintServicesTable) of the build that made the table.
  uint32_t size;
  std::vector<PrinterEntry> (*Printers)();
  int (*Spool)(const SpoolJob& job);
};

inline constexpr const char* kPrintModuleFile = "quzprtwn_print.so";
inline constexpr const char* kPrintEntry = "qz_print_services";

// The table, loaded on first call; null when it cannot be loaded (traced once).
const PrintServicesTable* PrintServices();
// The table, or qz::Error (ReportEngine): "<what> is not available: the print module ...".
const PrintServicesTable& RequirePrintServices(std::string_view what);

}  // namespace qz::report
