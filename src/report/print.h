// The printers of the system and printing (print.cpp), as the desktop module's table offers them
// (desktop_services.h): callers use SystemPrinters() and Report::printOut of report.h.
#pragma once

#include <vector>

#include "report/report.h"

namespace qz::report {

std::vector<PrinterEntry> ListSystemPrinters();
// Prints the laid-out pages of `report` on its printer (Report::printOut).
void PrintDocument(const Report& report, const Document& doc, bool promptUser, int copies,
                   const PrintDialogHook& dialog);

}  // namespace qz::report
