// A company of fullest.sql with documents of the fit tests over it and stock layouts in its report
// folder, each named by a layout record; the documents of a record previewed in one job, run in
// this process, give back the pages the preview showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/job.h"
#include "app/mode_dispatch.h"
#include "app/steps.h"
#include "desktop/desktop.h"
#include "report/document.h"
#include "report/report.h"
#include "reports/in_process_job.h"
#include "support/fixture.h"
#include "support/scoped_env.h"

namespace qz::test {

// The layout record's name of a stock layout: its file name without ".rpt".
inline std::string Record(const char* file) { return std::string(file).substr(0, std::string(file).size() - 4); }

// Runs the preview job `items` in this process, in the QUZR sector when `quzr`, and hands the
// report it showed (if any) to `shown` while the job's desktop still holds it.
inline void PreviewInProcess(TempHome& home, CompanyDb& db, const std::vector<std::string>& items, bool quzr,
                             const std::function<void(report::Report&)>& shown) {
  app::StartedJob started;
  started.items = items;
  for (const std::string& item : started.items)
    started.commandLine += (started.commandLine.empty() ? "" : "|QUZ|") + item;
  if (quzr) db.exec("update company set sectorid=5;");
  ScopedEnv now("QUZPRTWN_NOW", "2026-12-28 10:00:00");
  {
    InProcessJob in(home, db);
    in.job.UserName = "ADMIN";
    in.job.OutputFolder = in.job.ReportFolder;
    in.job.CompanyConnection = db.connPtr();
    app::Steps steps("Main", "asModSaleInvoicePrint", true);
    EXPECT_EQ(app::DispatchMode(in.job, started, steps), 0);
    if (const report::ReportPtr report = in.desk->CurrentReport()) shown(*report);
  }
  if (quzr) db.exec("update company set sectorid=1;");
}

// A stock layout and the style code of its layout record.
struct StockLayout {
  const char* file;
  int style;
};

class PreviewHome {
 public:
  // fullest.sql, then `sql`; each layout copied into the report folder with a record naming it.
  PreviewHome(const std::string& sql, const std::vector<StockLayout>& layouts) : db(home.path()) {
    db.exec(ReadFile(SourcePath("tests/fit/fullest.sql")));
    db.exec(sql);
    std::filesystem::create_directories(home.file("reports"));
    std::string records;
    for (const StockLayout& l : layouts) {
      std::filesystem::copy_file(SourcePath(std::string("layouts/") + l.file), home.file(std::string("reports/") + l.file));
      records += "INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,InWordsPosition) "
                 "VALUES ('" + Record(l.file) + "','" + l.file + "'," + std::to_string(l.style) + ",0,2);\n";
    }
    db.exec(records);
  }

  // Previews the documents (a list of numbers) of the layout's record in one job, in the QUZR
  // sector when `quzr`; the pages the preview showed. With QZ_KEEP_REPORTS, a PDF of them in that
  // folder, its name ending in `kept`.
  std::shared_ptr<const report::Document> run(const char* file, bool quzr, const std::string& numbers,
                                              const std::string& kept) {
    std::shared_ptr<const report::Document> doc;
    PreviewInProcess(home, db, {"PRINT", Record(file), numbers, "0", "", "1", "PREVIEW", "", "", "ADMIN", db.connectionString(), "", "", "0"},
                     quzr, [&](report::Report& report) {
                       if (const char* keep = std::getenv("QZ_KEEP_REPORTS"); keep && *keep)
                         report.exportTo(report::ExportFormat::Pdf,
                                         std::string(keep) + "/breaks-" + Record(file) + kept + ".pdf");
                       doc = report.render();
                     });
    return doc;
  }

  // Puts the stock layout `file` into the report folder with a bottom margin `more` twips wider
  // than its own, so that its pages' body is that much shorter.
  void squeeze(const char* file, long more) {
    const report::ReportPtr layout = report::Report::open(SourcePath(std::string("layouts/") + file));
    layout->setBottomMargin(layout->bottomMargin() + more);
    layout->save(home.file(std::string("reports/") + file));
  }

  TempHome home;
  CompanyDb db;
};

}  // namespace qz::test
