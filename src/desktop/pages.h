// What the desktop asks of the report engine for its viewer: the pages of a report as pictures
// and its export to PDF. Every call reports a failure by throwing; the window that calls decides
// what the user sees.
#pragma once

#include <string>

#include <QImage>
#include <QSizeF>

#include "desktop/desktop.h"

namespace qz::desktop {

// Number of pages of the report as the engine lays it out (0 for no report).
int ReportPageCount(const ReportPtr& report);
// Size of a page (1-based) in inches.
QSizeF ReportPageInches(const ReportPtr& report, int page);
// One page (1-based) drawn at `dotsPerInch` on white.
QImage RenderReportPage(const ReportPtr& report, int page, double dotsPerInch);
// Exports the report as PDF; true when the file exists afterwards.
bool ExportReportPdf(const ReportPtr& report, const std::string& path);

}  // namespace qz::desktop
