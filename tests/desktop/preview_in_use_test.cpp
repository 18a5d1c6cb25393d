// The preview window as a person uses it, with the real dialogs of the Qt desktop (offscreen):
// a zoom keeps the place read, Export's replace question names the file written and its refusal
// of a file of the program keeps its dialog open, and the print dialog prints exactly the pages
// chosen, in the order chosen (checked by the pages the print system of the test receives), with
// the copies chosen for the queue, and tells a print system out of reach as such.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "base/trace.h"
#include "desktop/preview_window.h"
#include "desktop/viewer.h"
#include "desktop_fixture.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/print_system.h"
#include "support/text_checks.h"

namespace qz::desktop {
namespace preview_in_use_test {

namespace fs = std::filesystem;

// Runs `step` on the visible top-level windows every 10 ms until stopped (destroyed), so that a
// test answers each dialog as it comes up, nested ones included.
class Answerer {
 public:
  explicit Answerer(std::function<void(QWidget*)> step) : step_(std::move(step)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) step_(w);
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> step_;
  QTimer timer_;
};

class PreviewInUseTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::EnvVar attended{"QUZPRTWN_UNATTENDED", std::string("0")};

  static PreviewWindow& Prepare(Desktop& desktop, const ReportPtr& report) {
    return test::PrepareReportPreview(desktop, report);
  }
};

// The point of the page at the centre of the viewer's visible area, in page pixels at 100 %.
QPointF PagePointAtCentre(ReportViewer& viewer, int zoom) {
  auto* scroll = viewer.findChild<QScrollArea*>();
  QWidget* page = scroll->widget();
  const QPoint c = page->mapFrom(scroll->viewport(), scroll->viewport()->rect().center());
  return QPointF(c) * 100.0 / zoom;
}

// A zoom chosen from the list keeps the point of the page at the centre of the view there: on
// page 2 scrolled to its bottom (or its middle, or its right edge), the same words are read after
// the zoom. A page turn then shows the new page's top.
TEST_F(PreviewInUseTest, AZoomKeepsThePlaceOnThePage) {
  struct Case {
    int from, to;
    double down, right;  // where the view was scrolled: fractions of the scroll bars' range
  } cases[] = {
      {150, 200, 1.0, 0.0}, {150, 200, 0.5, 1.0}, {200, 150, 0.5, 0.5}, {100, 150, 0.7, 0.0},
  };
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(120));
  form.Show();
  QApplication::processEvents();
  ReportViewer& viewer = *form.viewer();
  auto* scroll = viewer.findChild<QScrollArea*>();
  auto* zooms = viewer.findChild<QComboBox*>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(zooms, nullptr);
  auto choose = [&](int zoom) {
    const int i = zooms->findData(zoom);
    ASSERT_GE(i, 0) << zoom;
    zooms->setCurrentIndex(i);
    emit zooms->activated(i);
    QApplication::processEvents();
    ASSERT_EQ(viewer.zoom(), zoom);
  };
  for (const auto& c : cases) {
    viewer.showPage(2);
    choose(c.from);
    QScrollBar* v = scroll->verticalScrollBar();
    QScrollBar* h = scroll->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 0) << "the page is taller than the view at " << c.from << "%";
    v->setValue(qRound(v->maximum() * c.down));
    h->setValue(qRound(h->maximum() * c.right));
    QApplication::processEvents();
    const QPointF before = PagePointAtCentre(viewer, c.from);
    choose(c.to);
    const QPointF after = PagePointAtCentre(viewer, c.to);
    // Within two pixels of the page at 100 % (a scroll bar stops at whole pixels of either zoom).
    EXPECT_NEAR(after.x(), before.x(), 2.0) << c.from << "% -> " << c.to << "%";
    EXPECT_NEAR(after.y(), before.y(), 2.0) << c.from << "% -> " << c.to << "%";
    EXPECT_EQ(viewer.currentPage(), 2);
  }
  viewer.nextPage();
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
  form.Unload();
}

// Export through the real save dialog: the replace question names the file that is written (the
// name typed with the type's extension added, or the name typed), and only when that file exists.
TEST_F(PreviewInUseTest, TheReplaceQuestionNamesTheFileWritten) {
  struct Case {
    const char* typed;
    std::vector<const char*> existing;
    QMessageBox::StandardButton answer;
    const char* written;
    bool asked;     // the question was asked, about `written`
    bool replaced;  // `written` holds the export afterwards
  } cases[] = {
      {"bill2.csv", {"bill2.csv"}, QMessageBox::Yes, "bill2.csv.pdf", false, true},
      {"bill3.csv", {"bill3.csv", "bill3.csv.pdf"}, QMessageBox::No, "bill3.csv.pdf", true, false},
      {"bill4.csv", {"bill4.csv", "bill4.csv.pdf"}, QMessageBox::Yes, "bill4.csv.pdf", true, true},
      {"bill5.pdf", {"bill5.pdf"}, QMessageBox::Yes, "bill5.pdf", true, true},
      {"bill6.pdf", {"bill6.pdf"}, QMessageBox::No, "bill6.pdf", true, false},
  };
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(3));
  for (const auto& c : cases) {
    const std::string folder = home.file(std::string("replace-") + c.typed);
    fs::create_directories(folder);
    for (const char* f : c.existing) test::WriteFile(folder + "/" + f, "an earlier file");
    std::vector<std::string> questions;
    bool typed = false;
    std::string chosen;  // what the dialog gives back, once filled
    Answerer answerer([&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        questions.push_back(box->text().toStdString());
        box->button(c.answer)->click();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && !typed) {
        typed = true;
        test::FillSaveDialog(*dialog, "PDF (*.pdf)",
                             QString::fromStdString(folder + "/" + c.typed));
        chosen = dialog->selectedFiles().join("|").toStdString();
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    form.viewer()->exportWithDialog();
    EXPECT_EQ(chosen, folder + "/" + c.typed) << "the dialog filled gives another name";
    const std::string written = folder + "/" + c.written;
    const std::vector<std::string> expected =
        c.asked ? std::vector<std::string>{written + " already exists.\r\nDo you want to replace it?"}
                : std::vector<std::string>{};
    EXPECT_EQ(questions, expected) << c.typed;
    EXPECT_EQ(test::ReadFile(written).starts_with("%PDF-"), c.replaced) << c.written;
    for (const char* f : c.existing) {
      if (std::string(f) != c.written) {
        EXPECT_EQ(test::ReadFile(folder + "/" + f), "an earlier file") << f;
      }
    }
  }
  form.Unload();
}

// The designer's Save As adds ".rpt" to a name without it; the replace question names that file.
TEST_F(PreviewInUseTest, SaveAsAsksAboutTheLayoutFileItWrites) {
  struct Case {
    const char* chosen;
    const char* existing;  // "" none
    Answer answer;
    const char* saved;
    bool asked, written;
  } cases[] = {
      {"Copy1.txt", "Copy1.txt", Answer::Yes, "Copy1.txt.rpt", false, true},
      {"Copy2", "Copy2.rpt", Answer::No, "Copy2.rpt", true, false},
      {"Copy3.rpt", "Copy3.rpt", Answer::Yes, "Copy3.rpt", true, true},
  };
  for (const auto& c : cases) {
    test::ScriptedDesktop desktop(RunSettings{"PROGRAMMER", "", home.path(), ""});
    PreviewWindow& form = Prepare(desktop, test::SampleReport(1));
    if (*c.existing) test::WriteFile(home.file(c.existing), "an earlier file");
    desktop.saveNames = {SavedFile{home.file(c.chosen)}};
    desktop.answers = {c.answer};
    form.SaveAsClick();
    ASSERT_EQ(desktop.saveDialogs.size(), 1u);
    // The dialog asks nothing itself: it would name the file chosen, not the one written.
    EXPECT_FALSE(desktop.saveDialogs[0].overwritePrompt);
    const std::string saved = home.file(c.saved);
    std::vector<std::string> texts;
    for (const auto& b : desktop.boxes) texts.push_back(b.text);
    std::vector<std::string> expected;
    if (c.asked) expected.push_back(saved + " already exists.\r\nDo you want to replace it?");
    if (c.written) expected.push_back("Report saved as:\r\n" + saved);
    EXPECT_EQ(texts, expected) << c.chosen;
    EXPECT_EQ(test::ReadFile(saved) != "an earlier file", c.written) << c.chosen;
    if (*c.existing && std::string(c.existing) != c.saved) {
      EXPECT_EQ(test::ReadFile(home.file(c.existing)), "an earlier file") << c.chosen;
    }
    form.Unload();
  }
}

// The number of the first "Item number N" line of a page's text; 0 when there is none.
int FirstItemOn(const std::string& text) {
  const std::string mark = "Item number ";
  const size_t at = text.find(mark);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + mark.size());
}

// The account of the pages on the trace line of print job `id` (what follows the queue).
std::string TracedPages(int id) {
  const std::string trace = test::TraceText();
  const std::string mark = "Print job " + std::to_string(id) + " of ";
  const size_t line = trace.find(mark);
  if (line == std::string::npos) return "(no trace line of job " + std::to_string(id) + ")";
  const std::string queue = "taken by the print system on \"keep\" ";
  const size_t at = trace.find(queue, line);
  const size_t end = trace.find_first_of("\r\n", line);  // a trace line ends with CR LF
  if (at == std::string::npos || at > end) return trace.substr(line, end - line);
  return trace.substr(at + queue.size(), end - at - queue.size());
}

// The print dialog, as a person fills it: "Pages" chosen and a list typed (or every page left
// chosen), an entry of "Page Set" (All, Odd, Even Pages) and "Reverse", then Print. The sample of
// 200 rows has 48 rows to a page (A4 less 720 twips above and below is 15398 twips; the header
// takes 700, a row 300): five pages, whose first rows are 1, 49, 97, 145 and 193. The print system
// receives exactly the pages chosen that the report has, in the order chosen, and the trace names
// them. Before printing, the dialog names what it cannot do: a list that names no page of the
// report, or pages of which the page set keeps none, is refused and the dialog stays open; a list
// that names pages the report does not have names them and asks whether to print the others (No:
// the dialog stays open). A dialog left open is then cancelled here: nothing prints.
TEST_F(PreviewInUseTest, ThePrintDialogPrintsThePagesChosen) {
  QZ_PRINT_SYSTEM(cups);
  constexpr int kAll = 0, kOdd = 1, kEven = 2;  // the entries of "Page Set"
  const std::string missingOf5 = "Print|The report has 5 pages: ";
  const std::string refusedOf5 = "Invalid Pages Definition|";
  struct Case {
    const char* typed;  // "" every page
    int pageSet;
    bool reverse;
    bool printTheOthers;  // the answer to the question on pages the report does not have
    std::vector<std::string> messages;  // "title|text" of each, in order
    std::vector<int> firstRows;  // of the pages the print system receives, in order; none: none
    const char* traced;          // the trace's account of the job
  } cases[] = {
      {"", kAll, false, true, {}, {1, 49, 97, 145, 193}, "(5 pages, 1 copy)"},
      {"4", kAll, false, true, {}, {145}, "(page 4 of 5; 1 page, 1 copy)"},
      {"1,4", kAll, false, true, {}, {1, 145}, "(pages 1, 4 of 5; 2 pages, 1 copy)"},
      {"2-3,5", kAll, false, true, {}, {49, 97, 193}, "(pages 2, 3, 5 of 5; 3 pages, 1 copy)"},
      {"2-3", kAll, false, true, {}, {49, 97}, "(pages 2, 3 of 5; 2 pages, 1 copy)"},
      {"1, 5", kAll, false, true, {}, {1, 193}, "(pages 1, 5 of 5; 2 pages, 1 copy)"},
      {"2-", kAll, false, true, {}, {49, 97, 145, 193}, "(pages 2-5 of 5; 4 pages, 1 copy)"},
      {"-2", kAll, false, true, {}, {1, 49}, "(pages 1, 2 of 5; 2 pages, 1 copy)"},
      {"4-9",
       kAll,
       false,
       true,
       {missingOf5 + "pages 6-9 are not among them.\n\nPrint pages 4, 5 only?"},
       {145, 193},
       "(pages 4, 5 of 5; 2 pages, 1 copy)"},
      {"1,9",
       kAll,
       false,
       true,
       {missingOf5 + "page 9 is not one of them.\n\nPrint page 1 only?"},
       {1},
       "(page 1 of 5; 1 page, 1 copy)"},
      {"1,9",
       kAll,
       false,
       false,
       {missingOf5 + "page 9 is not one of them.\n\nPrint page 1 only?"},
       {},
       ""},
      {"7-9",
       kAll,
       false,
       true,
       {refusedOf5 + "7-9 names no page of the report. Type the pages as 4, 1,4, 2-3,5 or 2-, "
                     "from 1 to 5."},
       {},
       ""},
      {"", kOdd, false, true, {}, {1, 97, 193}, "(pages 1-5 odd of 5; 3 pages, 1 copy)"},
      {"", kEven, false, true, {}, {49, 145}, "(pages 2, 4 of 5; 2 pages, 1 copy)"},
      {"", kAll, true, true, {}, {193, 145, 97, 49, 1}, "(pages 5-1 of 5; 5 pages, 1 copy)"},
      {"", kOdd, true, true, {}, {193, 97, 1}, "(pages 5-1 odd of 5; 3 pages, 1 copy)"},
      {"2-4", kEven, false, true, {}, {49, 145}, "(pages 2, 4 of 5; 2 pages, 1 copy)"},
      {"2-", kAll, true, true, {}, {193, 145, 97, 49}, "(pages 5-2 of 5; 4 pages, 1 copy)"},
      {"2", kOdd, false, true, {refusedOf5 + "None of the pages chosen is an odd page."}, {}, ""},
  };
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  auto report = test::SampleReport(200);
  ASSERT_EQ(report->pageCount(), 5);
  for (const auto& c : cases) {
    const std::string name = std::string("\"") + c.typed + "\", page set " +
                             std::to_string(c.pageSet) + (c.reverse ? ", reverse" : "");
    std::vector<std::string> messages;
    bool filled = false;
    Answerer answerer([&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        messages.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
        if (box->button(QMessageBox::Yes))
          box->button(c.printTheOthers ? QMessageBox::Yes : QMessageBox::No)->click();
        else
          box->button(QMessageBox::Ok)->click();
      } else if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
        if (filled) {  // still open after its message, with nothing on it: cancelled
          if (QApplication::activeModalWidget() == dialog) dialog->reject();
          return;
        }
        filled = true;
        auto* pages = dialog->findChild<QRadioButton*>("pagesRadioButton");
        auto* list = dialog->findChild<QLineEdit*>("pagesLineEdit");
        auto* pageSet = dialog->findChild<QComboBox*>("pageSetCombo");
        auto* reverse = dialog->findChild<QCheckBox*>("reverse");
        if (!pages || !list || !pages->isEnabled() || !pageSet || !pageSet->isEnabled() ||
            !reverse) {
          messages.push_back("the dialog offers no list of pages, page set or order");
          dialog->reject();
          return;
        }
        if (*c.typed) {
          pages->setChecked(true);
          list->setText(c.typed);
        }
        pageSet->setCurrentIndex(c.pageSet);
        reverse->setChecked(c.reverse);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // Print
      }
    });
    const int before = cups->lastJob();
    report->printOut(true, 1, [&](report::PrintSettings& s) { return desktop.PrintDialog(s); });
    const auto jobs = cups->jobsAfter(before);
    EXPECT_EQ(messages, c.messages) << name;
    if (c.firstRows.empty()) {
      EXPECT_TRUE(jobs.empty()) << name;
      continue;
    }
    EXPECT_EQ(jobs.size(), 1u) << name;
    if (jobs.size() != 1) continue;
    EXPECT_EQ(jobs[0].queue, test::PrintSystem::kKeep);
    std::string info;
    ASSERT_EQ(RunProgram("pdfinfo", {jobs[0].document}, 60000, &info), 0) << name;
    const size_t count = info.find("Pages:");
    ASSERT_NE(count, std::string::npos) << info;
    std::vector<int> received;
    for (int page = 1, n = std::atoi(info.c_str() + count + 6); page <= n; ++page) {
      std::string text;
      ASSERT_EQ(RunProgram("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page),
                                         jobs[0].document, "-"},
                           60000, &text),
                0);
      received.push_back(FirstItemOn(text));
    }
    EXPECT_EQ(received, c.firstRows) << name;
    EXPECT_EQ(TracedPages(jobs[0].id), c.traced) << name;
  }
}

// Answers the print dialog once with `fill` (which presses Print), each message box with OK
// (its title and text kept in `messages`); a dialog still open after Print is cancelled.
class PrintDialogAnswerer {
 public:
  PrintDialogAnswerer(std::vector<std::string>& messages, std::function<void(QPrintDialog*)> fill)
      : answerer_([this, &messages, fill = std::move(fill)](QWidget* w) {
          if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messages.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
          } else if (auto* dialog = qobject_cast<QPrintDialog*>(w)) {
            if (!filled_) {
              filled_ = true;
              fill(dialog);
            } else if (QApplication::activeModalWidget() == dialog) {
              dialog->reject();
            }
          }
        }) {}

 private:
  bool filled_ = false;
  Answerer answerer_;
};

// Print in the preview on a queue that does not accept jobs: the person is told why, in a
// message, and the trace names the pages and copies chosen. Pages "2,4" and 2 copies of the
// five-page sample (see below).
TEST_F(PreviewInUseTest, ARefusedPrintIsTold) {
  QZ_PRINT_SYSTEM(cups);
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(200));
  std::vector<std::string> messages;
  PrintDialogAnswerer answerer(messages, [&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* pages = dialog->findChild<QRadioButton*>("pagesRadioButton");
      auto* list = dialog->findChild<QLineEdit*>("pagesLineEdit");
      auto* copies = dialog->findChild<QSpinBox*>("copies");
      if (!printers || !pages || !list || !copies) return dialog->reject();
      printers->setCurrentIndex(printers->findText(test::PrintSystem::kRefuse));
      pages->setChecked(true);
      list->setText("2,4");
      copies->setValue(2);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // Print
  });
  const int before = cups->lastJob();
  form.viewer()->clickPrint();
  EXPECT_TRUE(cups->jobsAfter(before).empty());
  const std::string refusal =
      "The print system did not take the print of \"Sample\" on \"refuse\" (pages 2, 4 of 5; 2 "
      "pages, 2 copies): Destination \"refuse\" is not accepting jobs. "
      "(server-error-not-accepting-jobs)";
  EXPECT_EQ(messages, std::vector<std::string>{"Print|Unable to print the report: " + refusal});
  EXPECT_NE(test::TraceText().find("Vy_CViewer_PrintButtonClicked: the report was not printed. "
                                   "Desc=" + refusal),
            std::string::npos)
      << test::TraceText();
  form.Unload();
}

// "Print to File (PDF)" keeps the choices made for a printer before it: the list "2-5" typed,
// "Even Pages" and "Reverse" give the file pages 4 and 2 (first rows 145 and 49); the copies show
// 1, greyed (a file holds one copy), colour and the printer's properties are not offered; the
// trace names the file like a print.
TEST_F(PreviewInUseTest, APdfFileTakesThePagesChosen) {
  QZ_PRINT_SYSTEM(cups);
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(200));
  const std::string file = home.file("even.pdf");
  std::vector<std::string> messages;
  std::string offered;  // the state of the options once the file is chosen
  PrintDialogAnswerer answerer(messages, [&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* name = dialog->findChild<QLineEdit*>("filename");
      auto* pages = dialog->findChild<QRadioButton*>("pagesRadioButton");
      auto* list = dialog->findChild<QLineEdit*>("pagesLineEdit");
      auto* pageSet = dialog->findChild<QComboBox*>("pageSetCombo");
      auto* reverse = dialog->findChild<QCheckBox*>("reverse");
      auto* copies = dialog->findChild<QSpinBox*>("copies");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (!printers || !name || !pages || !list || !pageSet || !reverse || !copies || !buttons)
        return dialog->reject();
      printers->setCurrentIndex(printers->findText(test::PrintSystem::kKeep));
      pages->setChecked(true);
      list->setText("2-5");
      pageSet->setCurrentIndex(2);  // Even Pages
      reverse->setChecked(true);
      copies->setValue(2);
      printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
      name->setText(QString::fromStdString(file));
      auto shown = [dialog](const char* n) {
        QWidget* c = dialog->findChild<QWidget*>(n);
        return !c ? "none" : c->isHidden() ? "hidden" : c->isEnabled() ? "on" : "greyed";
      };
      offered = std::string("pages ") + shown("pagesRadioButton") + ", page set " +
                shown("pageSetCombo") + ", copies " + std::to_string(copies->value()) + " " +
                shown("copies") + ", reverse " + (reverse->isChecked() ? "ticked " : "unticked ") +
                shown("reverse") + ", colour " + shown("colorMode") + ", properties " +
                shown("properties");
      QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                Qt::QueuedConnection);  // Print
  });
  const int before = cups->lastJob();
  form.viewer()->clickPrint();
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(offered,
            "pages on, page set on, copies 1 greyed, reverse ticked on, colour hidden, properties "
            "hidden");
  EXPECT_TRUE(cups->jobsAfter(before).empty());
  std::string info;
  ASSERT_EQ(RunProgram("pdfinfo", {file}, 60000, &info), 0) << "no PDF file";
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  std::vector<int> received;
  for (int page = 1; page <= 2; ++page) {
    std::string text;
    ASSERT_EQ(RunProgram("pdftotext",
                         {"-f", std::to_string(page), "-l", std::to_string(page), file, "-"},
                         60000, &text),
              0);
    received.push_back(FirstItemOn(text));
  }
  EXPECT_EQ(received, (std::vector<int>{145, 49}));
  EXPECT_NE(test::TraceText().find("Print of \"Sample\" written to the PDF file \"" + file +
                                   "\" (pages 4, 2 of 5; 2 pages, 1 copy)"),
            std::string::npos)
      << test::TraceText();
  form.Unload();
}

// Export onto one of the program's files (the trace) by its whole path, by its name without its
// folder (the dialog shows the program folder, where the file proposed is) and by a name that
// steps out and back in with "..": the refusal names the file, whole, while the Export dialog is
// still open, and the dialog stays open with the name typed (here then cancelled); nothing is
// written.
TEST_F(PreviewInUseTest, ExportOntoAFileOfTheProgramKeepsItsDialogOpen) {
  const std::string trace = home.file("quzprtwn_trace.txt");
  Trace("The trace of this test");
  QtDesktop desktop(RunSettings{"x", "", home.path(), "", [trace] { return OwnFiles{{trace}, {}}; }});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(3));
  form.SetExportPath(home.file("Report.pdf"));
  const std::string up = "../" + fs::path(home.path()).filename().string() + "/quzprtwn_trace.txt";
  struct Case {
    std::string typed;
    std::string inTheBox;  // the name box once the dialog is filled
  } cases[] = {
      {trace, "quzprtwn_trace.txt"},
      {"quzprtwn_trace.txt", "quzprtwn_trace.txt"},
      {up, up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> messages;
    bool openAtTheMessage = false;
    std::string leftInTheBox;
    bool typed = false, closed = false;
    Answerer answerer([&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        messages.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
        for (QWidget* t : QApplication::topLevelWidgets())
          if (qobject_cast<QFileDialog*>(t) && t->isVisible()) openAtTheMessage = true;
        box->button(QMessageBox::Ok)->click();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
        if (QApplication::activeModalWidget() != dialog || closed) return;
        if (!typed) {
          typed = true;
          test::FillSaveDialog(*dialog, "PDF (*.pdf)", QString::fromStdString(c.typed));
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // Save
        } else if (!messages.empty()) {  // still open after the refusal: cancelled
          closed = true;
          if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            leftInTheBox = name->text().toStdString();
          dialog->reject();
        }
      }
    });
    const std::string before = test::ReadFile(trace);
    form.viewer()->exportWithDialog();
    EXPECT_EQ(messages, std::vector<std::string>{"Export|The export " + trace + " would replace " +
                                                 trace +
                                                 ", a file of the program.\r\nChoose another file."});
    EXPECT_TRUE(openAtTheMessage);
    EXPECT_EQ(leftInTheBox, c.inTheBox);
    const std::string after = test::ReadFile(trace);
    EXPECT_TRUE(after.starts_with(before)) << "the trace was replaced";
    EXPECT_EQ(after.find("SAMPLE HEADING"), std::string::npos) << "the export was written";
    EXPECT_EQ(test::Count(after.substr(before.size()),
                          "Export: the export " + trace + " would replace " + trace +
                              ", a file of the program; nothing is written"),
              1u)
        << after;
  }
  form.Unload();
}

// The copies chosen for a queue come back with a queue after "Print to File (PDF)" (which shows
// 1, greyed): the queue gets them, and the trace names them. The sample of 3 rows is one page.
TEST_F(PreviewInUseTest, TheCopiesComeBackFromThePdfFile) {
  QZ_PRINT_SYSTEM(cups);
  struct Case {
    int copies;
    const char* back;  // the queue chosen after the file
    const char* shown;  // the copies: for the file, then for the queue
  } cases[] = {
      {3, test::PrintSystem::kKeep, "file 1 greyed, queue 3 on"},
      {2, test::PrintSystem::kStopped, "file 1 greyed, queue 2 on"},
  };
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    std::vector<std::string> messages;
    std::string shown;
    PrintDialogAnswerer answerer(messages, [&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* copies = dialog->findChild<QSpinBox*>("copies");
      if (!printers || !copies) return dialog->reject();
      auto state = [copies](const char* output) {
        return std::string(output) + " " + std::to_string(copies->value()) +
               (copies->isEnabled() ? " on" : " greyed");
      };
      printers->setCurrentIndex(printers->findText(test::PrintSystem::kKeep));
      copies->setValue(c.copies);
      printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
      shown = state("file");
      printers->setCurrentIndex(printers->findText(c.back));
      shown += ", " + state("queue");
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // Print
    });
    const int before = cups->lastJob();
    form.viewer()->clickPrint();
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(shown, c.shown);
    const auto jobs = cups->jobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, c.back);
    EXPECT_NE(test::TraceText().find("Print job " + std::to_string(jobs[0].id) +
                                     " of \"Sample\" taken by the print system on \"" + c.back +
                                     "\" (1 page, " + std::to_string(c.copies) + " copies)"),
              std::string::npos)
        << test::TraceText();
  }
  form.Unload();
}

// The scheduler gone while the preview is open (the process pointed, as the person presses
// Print, at an address where nothing listens): the message says that the print system cannot be
// reached, with its address, not that the printer does not exist; the trace says the same.
TEST_F(PreviewInUseTest, APrintSystemOutOfReachIsToldAsSuch) {
  QZ_PRINT_SYSTEM(cups);
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(200));
  const std::string address = test::SchedulerAddress::NobodyListening();
  std::optional<test::SchedulerAddress> gone;
  std::vector<std::string> messages;
  PrintDialogAnswerer answerer(messages, [&](QPrintDialog* dialog) {
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* copies = dialog->findChild<QSpinBox*>("copies");
    if (!printers || !copies) return dialog->reject();
    printers->setCurrentIndex(printers->findText(test::PrintSystem::kKeep));
    copies->setValue(2);
    gone.emplace(address);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // Print
  });
  form.viewer()->clickPrint();
  gone.reset();
  const std::string failure =
      "The print system did not take the print of \"Sample\" on \"keep\" (5 pages, 2 copies): the "
      "print system at " + address + " cannot be reached";
  EXPECT_EQ(messages, std::vector<std::string>{"Print|Unable to print the report: " + failure});
  EXPECT_NE(test::TraceText().find("Vy_CViewer_PrintButtonClicked: the report was not printed. "
                                   "Desc=" + failure),
            std::string::npos)
      << test::TraceText();
  form.Unload();
}

}  // namespace preview_in_use_test
}  // namespace qz::desktop
