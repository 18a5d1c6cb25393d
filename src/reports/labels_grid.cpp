// Barcode labels and the grid list: the rows the calling application wrote into temp333 or
// GridData before the job, with the company row, always in the preview window.
#include <algorithm>

#include "app/output.h"
#include "app/routines.h"
#include "reports/frame.h"

namespace qz::app {

namespace {

using reports::Sql;

const reports::RoutineSpec kBarcode{.name = "BarcodePreview",
                                    .binding = reports::Binding::List,
                                    .page = reports::PageForm::A4,
                                    .emptySummary = false,
                                    .headerKey = "",
                                    .preview = {.caption = "Print (Preview)"}};

const reports::RoutineSpec kGrid{.name = "GridPreview",
                                 .binding = reports::Binding::Tables,
                                 .page = reports::PageForm::None,
                                 .emptySummary = false,
                                 .headerKey = "",
                                 .preview = {.zoom = false, .caption = "Print (Preview)"}};

// The grid's heading and row objects span what the page header spans: the right edge of the
// band's widest object.
void SpanGrid(report::Report& report) {
  report::Section* head = report.findSection("PHd");
  if (!head) return;
  long right = 0;
  for (const report::ReportObject& o : head->objects) right = std::max(right, o.left + o.width);
  report::ReportObject* header = head->findObject("Header1");
  report::Section* details = report.findSection("D");
  report::ReportObject* grid = details ? details->findObject("Griddata1") : nullptr;
  if (!header || !grid || right <= 0) return;
  header->width = right - header->left;
  grid->width = right - grid->left;
  report.discardSavedData();
}

}  // namespace

void BarcodePreview(Job& job, std::string& reportFile, std::string& alternativeReportFile) {
  const reports::RoutineCall call{
      .reportFile = alternativeReportFile.empty() ? reportFile : alternativeReportFile};
  reports::RoutineSteps steps;
  steps.dataSets = [](reports::RoutineRun&) {
    return std::vector<Sql>{Sql("SELECT * FROM temp333"), Sql("SELECT * FROM company")};
  };
  reports::RunReportRoutine(job, kBarcode, call, steps);
}

// The printer set-up comes before every grid list; the orientation chosen there stays.
void GridPreview(Job& job, std::string& reportFile, std::string& title) {
  const reports::RoutineCall call{.reportFile = reportFile};
  reports::RoutineSteps steps;
  steps.dataSets = [](reports::RoutineRun&) {
    return std::vector<Sql>{Sql("Select * From GridData"), Sql("Select * From  Company")};
  };
  steps.bound = [&](const report::ReportPtr& report, const std::vector<db::Recordset>&) {
    report->discardSavedData();
    report->setTitle(title);
    QO_PrintButtonClicked(job, report);
    reports::AskPrinterSetup(job, report, kGrid.name);
    SpanGrid(*report);
  };
  reports::RunReportRoutine(job, kGrid, call, steps);
}

}  // namespace qz::app
