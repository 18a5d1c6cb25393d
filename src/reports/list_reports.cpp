// The reports whose statements come from the command line: the two van loading lists, the day
// book and the custom report. The calling application writes their statements ("::" between
// them) and they run as given: the command line is the calling application's own boundary. The
// routines compute nothing, write nothing and always show the preview window.
#include "app/routines.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/text.h"
#include "reports/column_layout.h"
#include "reports/frame.h"

namespace qz::app {

namespace {

using reports::Sql;

// The statements of the list, item k feeding table k + 1; an empty item opens no data set.
std::vector<Sql> CommandLineStatements(const std::string& dataSetList) {
  std::vector<Sql> out;
  for (const std::string& item : Split(dataSetList, "::")) out.emplace_back(item);
  return out;
}

// A date of the period as the titles write it: the short date, with the time when it has one.
std::string TitleDate(double serial) {
  const double day = static_cast<double>(static_cast<long long>(serial));
  return Format(Value::date(serial), serial == day ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss");
}

const reports::RoutineSpec kVanLoadQty{.name = "VanLoadQtyPreview",
                                       .page = reports::PageForm::None,
                                       .emptySummary = false,
                                       .headerKey = ""};

// The van loading list keeps the window's own caption.
const reports::RoutineSpec kVanLoad{.name = "VanLoadPreview",
                                    .page = reports::PageForm::None,
                                    .emptySummary = false,
                                    .headerKey = "",
                                    .preview = {.caption = "Print (Preview)"}};

const reports::RoutineSpec kDayBook{.name = "ZR_DayBookPrint",
                                    .page = reports::PageForm::None,
                                    .emptySummary = false,
                                    .headerKey = "",
                                    .preview = {.caption = "Print (Preview)"}};

const reports::RoutineSpec kCustom{.name = "ZR_ShowCustomPreview",
                                   .binding = reports::Binding::List,
                                   .page = reports::PageForm::None,
                                   .emptySummary = false,
                                   .headerKey = ""};

// The folder of the day book and custom report files inside the report folder.
constexpr std::string_view kCustomFolder = "Report_Rpt\\";

void VanLoading(Job& job, const reports::RoutineSpec& spec, const std::string& reportFile,
                const std::string& dataSetList, const reports::SetOfTable& setOf) {
  const reports::RoutineCall call{.reportFile = reportFile};
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun&) { return CommandLineStatements(dataSetList); };
  steps.setOfTable = setOf;
  steps.formulas = [&](const report::ReportPtr& report) {
    report->setTitle("Van Loading Report From " +
                     Format(Value::date(job.ReportFromDate), "dd/mm/yy") + " To " +
                     Format(Value::date(job.ReportToDate), "dd/mm/yy"));
  };
  reports::RunReportRoutine(job, spec, call, steps);
}

}  // namespace

void VanLoadQtyPreview(Job& job, std::string& reportFile, std::string& dataSetList) {
  VanLoading(job, kVanLoadQty, reportFile, dataSetList, {});
}

// Table 9 of every subreport takes the tenth data set.
void VanLoadPreview(Job& job, std::string& reportFile, std::string& dataSetList) {
  VanLoading(job, kVanLoad, reportFile, dataSetList,
             [](std::string_view subreport, int table, size_t) -> size_t {
               return !subreport.empty() && table == 9 ? 10 : static_cast<size_t>(table);
             });
}

void ZR_DayBookPrint(Job& job, std::string& reportFile, std::string& dataSetList) {
  job.Desktop().MsgBox(reportFile, desktop::Buttons::Ok, desktop::Icon::None, "");
  const reports::RoutineCall call{.reportFile = std::string(kCustomFolder) + reportFile};
  reports::RoutineSteps steps;
  // The list's statements feed the main report; temp1, read after them, feeds every table of
  // every subreport.
  steps.dataSets = [&](reports::RoutineRun&) {
    std::vector<Sql> sets = CommandLineStatements(dataSetList);
    sets.emplace_back("select * from temp1");
    return sets;
  };
  steps.setOfTable = [](std::string_view subreport, int table, size_t sets) -> size_t {
    if (!subreport.empty()) return sets;
    return static_cast<size_t>(table) < sets ? static_cast<size_t>(table) : 0;
  };
  steps.formulas = [&](const report::ReportPtr& report) {
    report->setTitle("Day Book From : " + TitleDate(job.ReportFromDate) + " To " +
                     TitleDate(job.ReportToDate));
  };
  steps.bound = [](const report::ReportPtr& report, const std::vector<db::Recordset>&) {
    reports::LayOutColumns(*report);
  };
  reports::RunReportRoutine(job, kDayBook, call, steps);
}

void ZR_ShowCustomPreview(Job& job, std::string& reportFile, std::string& dataSetList,
                          std::string& title) {
  const reports::RoutineCall call{.reportFile = std::string(kCustomFolder) + reportFile};
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun&) { return CommandLineStatements(dataSetList); };
  steps.formulas = [&](const report::ReportPtr& report) {
    report->setTitle(!title.empty() ? title
                                    : TitleDate(job.ReportFromDate) + " To " +
                                          TitleDate(job.ReportToDate));
  };
  steps.bound = [](const report::ReportPtr& report, const std::vector<db::Recordset>&) {
    reports::LayOutColumns(*report);
  };
  reports::RunReportRoutine(job, kCustom, call, steps);
}

}  // namespace qz::app
