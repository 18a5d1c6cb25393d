// A whole report job previewed on the Qt desktop (offscreen): the demo invoice S-0001, whose
// Export proposes the file that the job's own PDF export of the invoice writes, and whose print
// dialog refuses a PDF file that is one of the program's own files and takes a name typed
// without its folder as one file in the working folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// Where a person's file stands before the print.
enum class Standing { Nowhere, InHome, InWork };

// One print into a PDF file through the preview's print dialog, as a person makes it: the file
// name field read as the dialog opens, "Print to File (PDF)" chosen, `typed` typed, Print;
// Qt's own questions answered `answer`; a dialog still open after that is cancelled.
struct TypedPrint {
  std::string opened;                  // the field as the dialog opened
  std::string shown;                   // the field once Print was pressed, if the dialog stayed
  std::vector<std::string> questions;  // Qt's message boxes
  std::vector<std::string> told;       // the desktop's, "title|text"
};

TypedPrint PrintTyped(test::InProcessJob& p, const std::string& reports, const std::string& typed,
                      QMessageBox::StandardButton answer) {
  TypedPrint out;
  auto* desktop = new PrintingDesktop(
      RunSettings{"ADMIN", "", reports, "", [&p] { return p.job.ProgramOwnFiles(); }});
  p.desk.reset(desktop);
  bool pressed = false;
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        out.questions.push_back(box->text().toStdString());
        if (QAbstractButton* b = box->button(answer)) b->click();
        else box->accept();
        return;  // the dialog under it goes on once this turn is over
      } else if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
        if (QApplication::activeModalWidget() != dialog) continue;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!printers || !file || !buttons) {
          dialog->reject();
          continue;
        }
        if (pressed) {  // still open after Print: cancelled
          out.shown = file->text().toStdString();
          dialog->reject();
          continue;
        }
        out.opened = file->text().toStdString();
        printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
        file->setText(QString::fromStdString(typed));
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
  EXPECT_TRUE(pressed) << typed;
  for (const auto& b : desktop->boxes) out.told.push_back(b.title + "|" + b.text);
  return out;
}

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
    const TypedPrint print = PrintTyped(p, home.file("reports"), own, QMessageBox::Yes);
    // The job itself writes to the company database (the copies printed): it must still be one.
    const std::string after = test::ReadFile(own);
    if (own == db.file())
      EXPECT_TRUE(after.starts_with("SQLite format 3")) << own << " was replaced";
    else
      EXPECT_TRUE(after == before) << own << " was changed";
    EXPECT_EQ(print.questions, std::vector<std::string>{}) << own;
    EXPECT_EQ(print.told, std::vector<std::string>{"Print|The PDF file " + own + " would replace " + own +
                                                   ", a file of the program.\r\nChoose another file."})
        << own;
    EXPECT_NE(test::TraceText().find("Print: the PDF file " + own + " would replace " + own +
                                     ", a file of the program; nothing is written"),
              std::string::npos)
        << own;
  }
}

// "Print to File (PDF)" in the preview, the program folder being the working folder (the job's
// current folder) and the person's home folder (HOME) another: the field shows the working folder
// as the dialog opens, a name typed without its folder is made whole there on Print and the field
// shows it; the refusal of a file of the program, Qt's question whether to overwrite, and the file
// written all take that one path; a file of the same name in the home folder is left alone.
// A refusal names the file it protects by its whole path as it stands (a custom layout in the
// report folder's "Report_Rpt").
TEST(PreviewJob, ANameTypedWithoutItsFolderIsOneFileInTheWorkingFolder) {
  test::TempHome home;
  test::CompanyDb db(home.path());
  test::PrepareInvoiceHome(home, db);
  fs::create_directories(home.file("reports/Report_Rpt"));
  test::WriteFile(home.file("reports/Report_Rpt/Custom.rpt"), "a custom layout");
  test::InProcessJob p(home, db);
  test::EnvVar attended("QUZPRTWN_UNATTENDED", std::string("0"));
  const std::string person = home.file("person");
  fs::create_directories(person);
  test::EnvVar personHome("HOME", person);
  const std::string work = fs::current_path().string();  // the program folder, as the system has it
  const std::string up = "../" + fs::path(work).filename().string() + "/local.accdb";
  const std::string asked = " already exists.\nDo you want to overwrite it?";
  auto refused = [&](const std::string& whole, const std::string& own) {
    return "Print|The PDF file " + work + "/" + whole + " would replace " + own +
           ", a file of the program.\r\nChoose another file.";
  };
  struct Case {
    std::string typed;
    Standing before;  // a person's file of the typed name
    QMessageBox::StandardButton answer;
    std::vector<std::string> questions, told;
    std::string whole;  // the file the name is, in the working folder
    bool written;       // the PDF is written there
  };
  const Case cases[] = {
      {"user-rel.pdf", Standing::InHome, QMessageBox::Yes, {}, {}, "user-rel.pdf", true},
      {"user-here.pdf",
       Standing::InWork,
       QMessageBox::No,
       {work + "/user-here.pdf" + asked},
       {},
       "user-here.pdf",
       false},
      {"user-here2.pdf",
       Standing::InWork,
       QMessageBox::Yes,
       {work + "/user-here2.pdf" + asked},
       {},
       "user-here2.pdf",
       true},
      {"local.accdb",
       Standing::Nowhere,
       QMessageBox::Yes,
       {},
       {refused("local.accdb", home.file("local.accdb"))},
       "local.accdb",
       false},
      {"quzprtwn_trace.txt",
       Standing::Nowhere,
       QMessageBox::Yes,
       {},
       {refused("quzprtwn_trace.txt", home.file("quzprtwn_trace.txt"))},
       "quzprtwn_trace.txt",
       false},
      {up,
       Standing::Nowhere,
       QMessageBox::Yes,
       {},
       {refused("local.accdb", home.file("local.accdb"))},
       "local.accdb",
       false},
      {"reports/Report_Rpt/Custom.rpt",
       Standing::Nowhere,
       QMessageBox::Yes,
       {},
       {refused("reports/Report_Rpt/Custom.rpt", home.file("reports/Report_Rpt/Custom.rpt"))},
       "reports/Report_Rpt/Custom.rpt",
       false},
  };
  const std::string personsFile = "a person's file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string inWork = work + "/" + c.whole;
    const std::string inHome = person + "/" + fs::path(c.whole).filename().string();
    if (c.before == Standing::InHome) test::WriteFile(inHome, personsFile);
    if (c.before == Standing::InWork) test::WriteFile(inWork, personsFile);
    const std::string kept = test::ReadFile(inWork);
    const size_t traced = test::TraceText().size();

    const TypedPrint print = PrintTyped(p, home.file("reports"), c.typed, c.answer);

    EXPECT_EQ(print.opened, work + "/");
    EXPECT_EQ(print.questions, c.questions);
    EXPECT_EQ(print.told, c.told);
    // The dialog left open shows the file the name is.
    EXPECT_EQ(print.shown, c.written ? "" : inWork);
    const std::string trace = test::TraceText().substr(traced);
    if (c.written) {
      EXPECT_TRUE(test::ReadFile(inWork).starts_with("%PDF-")) << inWork;
      EXPECT_NE(trace.find(" written to the PDF file \"" + inWork + "\""), std::string::npos)
          << trace;
    } else if (c.whole != "quzprtwn_trace.txt") {  // the trace grows by its own lines
      EXPECT_TRUE(test::ReadFile(inWork) == kept) << inWork << " was changed";
    }
    EXPECT_EQ(trace.find(" written to the PDF file \"" + person), std::string::npos) << trace;
    // The home folder holds what it held: the person's file, or nothing of that name.
    const std::string held = test::ReadFile(inHome);
    EXPECT_TRUE(held == (c.before == Standing::InHome ? personsFile : ""))
        << inHome << (held.starts_with("%PDF-") ? " holds the PDF" : " was changed");
    if (!c.told.empty()) {
      EXPECT_NE(trace.find("Print: the PDF file " + inWork + " would replace "), std::string::npos)
          << trace;
    }
  }
  EXPECT_FALSE(test::ReadFile(home.file("quzprtwn_trace.txt")).starts_with("%PDF-"));
}

}  // namespace preview_job_test
}  // namespace qz::desktop
