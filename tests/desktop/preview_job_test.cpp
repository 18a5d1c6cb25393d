// A whole report job previewed on the Qt desktop (offscreen): the demo invoice S-0001, whose
// Export proposes the file that the job's own PDF export of the invoice writes, and whose print
// dialog refuses a PDF file that is one of the program's own files.
#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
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

// The scripted desktop with Qt's own print dialog.
class PrintingDesktop : public test::ScriptedDesktop {
 public:
  using ScriptedDesktop::ScriptedDesktop;
  bool PrintDialog(report::PrintSettings& print) override { return QtDesktop::PrintDialog(print); }
};

// In the preview's print dialog the person chooses "Print to File (PDF)", types the path of
// "local.accdb" or of the company database and presses Print (answering Yes should Qt ask whether
// to overwrite it): the dialog tells that the file is the program's own before Qt asks anything,
// stays open (here then cancelled), and the file is left as it was (byte for byte, but for what
// the job itself writes into its database); the trace says so.
TEST(PreviewJob, ThePrintDialogsPdfFileNeverReplacesAFileOfTheProgram) {
  test::TempHome home;
  test::CompanyDb db(home.path());
  test::PrepareInvoiceHome(home, db);
  test::InProcessJob p(home, db);
  test::EnvVar attended("QUZPRTWN_UNATTENDED", std::string("0"));
  for (const std::string& own : {home.file("local.accdb"), db.file()}) {
    const std::string before = test::ReadFile(own);
    ASSERT_FALSE(before.empty()) << own;
    auto* desktop = new PrintingDesktop(RunSettings{"ADMIN", "", home.file("reports"), "",
                                                    [&p] { return p.job.ProgramOwnFiles(); }});
    p.desk.reset(desktop);
    std::vector<std::string> questions;  // Qt's own message boxes
    bool pressed = false;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          questions.push_back(box->text().toStdString());
          if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
          else box->accept();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
          if (pressed) {  // still open after Print: cancelled
            if (QApplication::activeModalWidget() == dialog) dialog->reject();
            continue;
          }
          auto* printers = dialog->findChild<QComboBox*>("printers");
          auto* file = dialog->findChild<QLineEdit*>("filename");
          auto* buttons = dialog->findChild<QDialogButtonBox*>();
          ASSERT_TRUE(printers && file && buttons);
          printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
          file->setText(QString::fromStdString(own));
          pressed = true;
          QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                    Qt::QueuedConnection);
        }
      }
    });
    answerer.start();
    std::function<void()> printWhenWaiting = [&] {
      if (desktop->sleeps.empty()) return QTimer::singleShot(5, printWhenWaiting);
      auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
      form.viewer()->clickPrint();
      form.RejectClick();
    };
    QTimer::singleShot(0, printWhenWaiting);
    SaleInvoice(p.job, app::kPreview);

    EXPECT_TRUE(pressed) << own;
    // The job itself writes to the company database (the copies printed): it must still be one.
    const std::string after = test::ReadFile(own);
    if (own == db.file())
      EXPECT_TRUE(after.starts_with("SQLite format 3")) << own << " was replaced";
    else
      EXPECT_TRUE(after == before) << own << " was changed";
    EXPECT_EQ(questions, std::vector<std::string>{}) << own;
    std::vector<std::string> told;
    for (const auto& b : desktop->boxes) told.push_back(b.title + "|" + b.text);
    EXPECT_EQ(told, std::vector<std::string>{"Print|The PDF file " + own + " would replace " + own +
                                             ", a file of the program.\r\nChoose another file."})
        << own;
    EXPECT_NE(test::TraceText().find("Print: the PDF file " + own + " would replace " + own +
                                     ", a file of the program; nothing is written"),
              std::string::npos)
        << own;
  }
}

}  // namespace preview_job_test
}  // namespace qz::desktop
