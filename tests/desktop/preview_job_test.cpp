// A whole report job previewed on the Qt desktop (offscreen): the demo invoice S-0001, whose
// Export proposes the file that the job's own PDF export of the invoice writes.
#include <filesystem>
#include <functional>
#include <string>

#include <QTimer>

#include <gtest/gtest.h>

#include "app/job.h"
#include "app/routines.h"
#include "desktop/preview_window.h"
#include "desktop/viewer.h"
#include "desktop_fixture.h"
#include "reports/in_process_job.h"
#include "reports/invoice_job_home.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace preview_job_test {

namespace fs = std::filesystem;

// The sale invoice routine on S-0001 with the output kind given.
void SaleInvoice(app::Job& job, int32_t kind) {
  app::PageValues page;
  page.kind = kind;
  Value recno("S-0001");
  int16_t copies = 1, order = 0, balance = 0, forMail = 0;
  bool adjustments = true, totals = true;
  std::string pdfName, pdfLocation;
  app::VY_SaleInvoicePreview(job, Value("VY_SaleInvoicePreview.rpt"), recno, Value("SALE"),
                             Value("sale"), Value("saledetail"), page, copies, order, balance,
                             adjustments, totals, forMail, pdfName, pdfLocation);
}

TEST(PreviewJob, ExportProposesTheNameTheJobsExportGives) {
  test::TempHome home;
  test::CompanyDb db(home.path());
  test::PrepareInvoiceHome(home, db);
  test::InProcessJob p(home, db);  // the home is the current folder, where exports go

  // The job's own PDF export of the invoice (on the unattended desktop: nothing is opened).
  SaleInvoice(p.job, app::kPdf);
  const std::string exported = (fs::current_path() / "SALE_S_0001.pdf").string();
  ASSERT_TRUE(fs::exists(exported));

  // The same invoice previewed; once the window waits for the person, Export is pressed (the
  // scripted dialog is cancelled) and the window closed.
  test::EnvVar attended("QUZPRTWN_UNATTENDED", std::string("0"));
  auto* desktop = new test::ScriptedDesktop(RunSettings{"ADMIN", "", home.file("reports"), ""});
  p.desk.reset(desktop);
  std::function<void()> exportWhenWaiting = [&] {
    if (desktop->sleeps.empty()) return QTimer::singleShot(5, exportWhenWaiting);
    auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
    form.viewer()->exportWithDialog();
    form.RejectClick();
  };
  QTimer::singleShot(0, exportWhenWaiting);
  SaleInvoice(p.job, app::kPreview);

  EXPECT_TRUE(desktop->PreviewClosed());
  ASSERT_EQ(desktop->saveDialogs.size(), 1u);
  EXPECT_EQ(desktop->saveDialogs[0].fileName, exported);
}

}  // namespace preview_job_test
}  // namespace qz::desktop
