// The preview window of the Qt desktop on the offscreen platform, driven as the user would:
// the page drawn, page navigation, the designer buttons, Save and Save As with their messages,
// the designer's round trip through the layout file, closing and the wait loop.
#include <sys/stat.h>

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "desktop/designer.h"
#include "desktop/pages.h"
#include "desktop/preview_window.h"
#include "desktop/viewer.h"
#include "desktop_fixture.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace {

namespace fs = std::filesystem;

class PreviewWindowTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::EnvVar attended{"QUZPRTWN_UNATTENDED", std::string("0")};

  std::unique_ptr<test::ScriptedDesktop> MakeDesktop(const std::string& user = "PROGRAMMER",
                                                     const std::string& mobile = "") {
    return std::make_unique<test::ScriptedDesktop>(
        RunSettings{user, mobile, home.path(), "Office"});
  }
  // The report routines' set-up of the window, without the show.
  static PreviewWindow& Prepare(Desktop& desktop, const ReportPtr& report) {
    auto& form = dynamic_cast<PreviewWindow&>(desktop.PreviewForm());
    form.SetCaption("Print Preview");
    desktop.SetCurrentReport(report);
    form.SetDesignerReport(report);
    form.SetReportSource(report);
    form.ViewReport();
    form.SetZoom(1);
    return form;
  }
  static long DarkPixels(const QImage& image, QRect area) {
    long n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
  }
};

TEST_F(PreviewWindowTest, ShowsThePageWithItsTextAndTheCaption) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(120);
  PreviewWindow& form = Prepare(*desktop, report);
  form.Show();
  QApplication::processEvents();
  EXPECT_EQ(form.windowTitle().toStdString(), "Print Preview");
  QImage shot = form.grab().toImage();
  std::string png = home.file("preview.png");
  ASSERT_TRUE(shot.save(QString::fromStdString(png), "PNG"));
  EXPECT_GT(fs::file_size(png), 0u);
  if (const char* keep = std::getenv("QZ_KEEP_SHOT")) shot.save(keep, "PNG");
  // The page is drawn inside the viewer: its top holds the heading in black on white.
  QRect viewer = form.viewer()->geometry();
  QImage page = RenderReportPage(report, 1, 96);
  EXPECT_GT(DarkPixels(page, QRect(0, 0, page.width(), page.height() / 8)), 100);
  EXPECT_GT(DarkPixels(shot, QRect(viewer.left(), viewer.top() + 30, viewer.width(), 200)), 100);
  form.Unload();
}

TEST_F(PreviewWindowTest, PageNavigationWalksThePages) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(120);
  PreviewWindow& form = Prepare(*desktop, report);
  int pages = report->pageCount();
  ASSERT_GE(pages, 3);
  EXPECT_EQ(form.PageCount(), pages);
  EXPECT_EQ(form.CurrentPage(), 1);
  form.viewer()->nextPage();
  EXPECT_EQ(form.CurrentPage(), 2);
  form.viewer()->lastPage();
  EXPECT_EQ(form.CurrentPage(), pages);
  form.viewer()->nextPage();  // past the end: stays
  EXPECT_EQ(form.CurrentPage(), pages);
  form.viewer()->firstPage();
  form.viewer()->previousPage();
  EXPECT_EQ(form.CurrentPage(), 1);
  form.viewer()->setZoom(150);
  EXPECT_EQ(form.Zoom(), 150);
  form.Unload();
}

TEST_F(PreviewWindowTest, ReportThatCannotBeRenderedOpensAnEmptyPreviewWithAMessage) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::UnrenderableReport());
  EXPECT_EQ(form.PageCount(), 0);
  EXPECT_TRUE(form.viewer()->failure().startsWith("The report could not be shown: "));
  form.Unload();
  EXPECT_TRUE(desktop->PreviewClosed());
}

TEST_F(PreviewWindowTest, DesignerButtonsOnlyForTheProgrammer) {
  struct Case {
    const char* user;
    bool shown;
  } cases[] = {{"PROGRAMMER", true}, {"programmer", true}, {"ProGrammer", true},
               {"PROGRAMMER ", false}, {"ADMIN", false}, {"", false}};
  for (const auto& c : cases) {
    auto desktop = MakeDesktop(c.user);
    auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
    EXPECT_EQ(form.designerButtonsVisible(), c.shown) << "[" << c.user << "]";
    form.Unload();
  }
}

TEST_F(PreviewWindowTest, MobileBoxTakesTheJobNumberAndOnlyDigits) {
  {
    auto desktop = MakeDesktop("x", "9876543210");
    auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
    EXPECT_EQ(form.mobileBox()->text().toStdString(), "9876543210");
    form.Unload();
  }
  auto desktop = MakeDesktop("x", "98765");  // not 10 digits: not put in
  auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
  MobileBox* box = form.mobileBox();
  EXPECT_EQ(box->text().toStdString(), "");
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(box, &letter);
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
  QApplication::sendEvent(box, &digit);
  EXPECT_EQ(box->text().toStdString(), "7");
  box->clear();
  box->insert("12345 67890a1");  // as a paste does
  EXPECT_EQ(box->text().toStdString(), "1234567890");
  EXPECT_EQ(box->cursorPosition(), 10);
  form.Unload();
}

TEST_F(PreviewWindowTest, EnterOrEscapeInATextBoxKeepsTheWindowOpen) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
  desktop->SetPreviewClosed(false);
  form.Show();
  form.DesignerClick();
  QApplication::processEvents();
  QList<QLineEdit*> boxes = form.designer()->findChildren<QLineEdit*>();
  boxes.prepend(form.mobileBox());
  for (QLineEdit* box : boxes) {
    box->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QKeyEvent enter(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
    }
  }
  QApplication::processEvents();
  EXPECT_FALSE(form.unloaded());
  EXPECT_FALSE(desktop->PreviewClosed());
  EXPECT_TRUE(form.designerVisible());
  form.Unload();
}

TEST_F(PreviewWindowTest, DesignerMovesAnObjectAndTheSavedLayoutHasTheNewPlace) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(10);
  PreviewWindow& form = Prepare(*desktop, report);
  form.DesignerClick();
  EXPECT_TRUE(form.designerVisible());
  ReportDesigner* designer = form.designer();
  ASSERT_TRUE(designer->selectObject("Heading"));
  designer->moveSelected(1440, 120);
  designer->resizeSelected(5000, 450);
  designer->setSelectedText("MOVED HEADING");
  desktop->answers = {Answer::Yes};
  form.SaveClick();
  ASSERT_EQ(desktop->boxes.size(), 2u);
  EXPECT_EQ(desktop->boxes[0].text, "Save report changes?");
  EXPECT_EQ(desktop->boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(desktop->boxes[1].text, "Report changes saved.");
  EXPECT_EQ(desktop->boxes[1].title, "Report Designer");
  std::string temp = TempReportPath(desktop->settings());
  EXPECT_TRUE(desktop->DesignerSaved(temp));

  auto reloaded = report::Report::open(temp);
  report::ReportObject* heading = reloaded->findObject("Heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->left, 1440);
  EXPECT_EQ(heading->top, 120);
  EXPECT_EQ(heading->width, 5000);
  EXPECT_EQ(heading->height, 450);
  EXPECT_EQ(heading->source, "MOVED HEADING");

  // Back to the preview: the viewer shows the changed layout.
  form.PreviewClick();
  EXPECT_FALSE(form.designerVisible());
  EXPECT_NE(report->render()->pageText(0).find("MOVED HEADING"), std::string::npos);
  form.RejectClick();

  // The report routine then takes the saved layout over its file.
  std::string layout = home.file("Sample.rpt");
  test::WriteFile(layout, test::SampleLayoutXml());
  EXPECT_TRUE(CopyBackDesignerLayout(*desktop, layout));
  EXPECT_EQ(report::Report::open(layout)->findObject("Heading")->left, 1440);
  EXPECT_FALSE(fs::exists(temp));
}

// A layout saved by the designer keeps its blocks of rows and what its pages keep together: the
// tax-per-account fields of the stock purchase layout, one of them moved and widened, still print
// as one block under their headings and over their total, the signature is still kept with the
// bill amount, the Total row with the last line, the returns' heading with their first row.
TEST_F(PreviewWindowTest, TheDesignerKeepsTheBlocksOfRows) {
  auto desktop = MakeDesktop();
  auto report = report::Report::open(test::SourcePath("layouts/PurchasePreview.rpt"));
  PreviewWindow& form = Prepare(*desktop, report);
  form.DesignerClick();
  ReportDesigner* designer = form.designer();
  ASSERT_TRUE(designer->selectObject("AccTax"));
  designer->moveSelected(4000, 560);
  designer->resizeSelected(1300, 250);
  ASSERT_TRUE(designer->selectObject("HAccTax"));
  designer->moveSelected(4000, 310);
  desktop->answers = {Answer::Yes};
  form.SaveClick();
  auto reloaded = report::Report::open(TempReportPath(desktop->settings()));
  const report::ReportObject* tax = reloaded->findObject("AccTax");
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->left, 4000);
  EXPECT_EQ(tax->width, 1300);
  const struct {
    const char* object;
    const char* block;
    bool heading, total;
    const char* keep;
  } kept[] = {{"AccName", "tax", false, false, ""},        {"AccOnAmt", "tax", false, false, ""},
              {"AccTax", "tax", false, false, ""},         {"HAccName", "tax", true, false, ""},
              {"HAccTax", "tax", true, false, ""},         {"TaxCaption", "tax", true, false, ""},
              {"AdjBillno", "setoffs", false, false, ""},  {"HAdjBalance", "setoffs", true, false, ""},
              {"AccTotal", "tax", false, true, ""},        {"Bill", "", false, false, "signature"},
              {"Signature", "", false, false, "signature"}, {"Signatory", "", false, false, "signature"}};
  for (const auto& k : kept) {
    const report::ReportObject* o = reloaded->findObject(k.object);
    ASSERT_NE(o, nullptr) << k.object;
    EXPECT_EQ(o->block, k.block) << k.object;
    EXPECT_EQ(o->blockHeading, k.heading) << k.object;
    EXPECT_EQ(o->blockTotal, k.total) << k.object;
    EXPECT_EQ(o->keep, k.keep) << k.object;
  }
  // The bands keep what they keep with.
  EXPECT_TRUE(reloaded->section("GF2Totals").keepWithPrevious);
  EXPECT_TRUE(reloaded->openSubreport("returns").sections().front().keepWithNext);
  form.Unload();
}

TEST_F(PreviewWindowTest, MovingAFlatLineKeepsItFlat) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  form.DesignerClick();
  ReportDesigner* designer = form.designer();
  ASSERT_TRUE(designer->selectObject("Rule"));
  designer->moveSelected(300, 690);  // the band is 700 high: a flat line fits at 690
  designer->resizeSelected(6000, 0);
  desktop->answers = {Answer::Yes};
  form.SaveClick();
  auto reloaded = report::Report::open(TempReportPath(desktop->settings()));
  const report::ReportObject* rule = reloaded->findObject("Rule");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->left, 300);
  EXPECT_EQ(rule->top, 690);
  EXPECT_EQ(rule->width, 6000);
  EXPECT_EQ(rule->height, 0);
  form.Unload();
}

TEST_F(PreviewWindowTest, DragsStayInsideTheBand) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(1);
  PreviewWindow& form = Prepare(*desktop, report);
  form.DesignerClick();
  ASSERT_TRUE(form.designer()->selectObject("ItemName"));
  form.designer()->moveSelected(-500, 5000);
  const report::ReportObject* o = form.designer()->selectedObject();
  EXPECT_EQ(o->left, 0);
  EXPECT_EQ(o->top, 0);  // the band is exactly as high as the object
  form.Unload();
}

TEST_F(PreviewWindowTest, SaveAnsweredNoWritesNothing) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  desktop->answers = {Answer::No};
  form.SaveClick();
  EXPECT_EQ(desktop->boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(TempReportPath(desktop->settings())));
  form.Unload();
}

TEST_F(PreviewWindowTest, SaveThatFailsSaysSoAndRecordsNothing) {
  auto desktop = std::make_unique<test::ScriptedDesktop>(
      RunSettings{"PROGRAMMER", "", home.file("no/such/folder"), ""});
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  desktop->answers = {Answer::Yes};
  form.SaveClick();
  ASSERT_EQ(desktop->boxes.size(), 2u);
  EXPECT_EQ(desktop->boxes[1].text.rfind("Unable to save report: ", 0), 0u) << desktop->boxes[1].text;
  EXPECT_EQ(desktop->boxes[1].icon, Icon::Exclamation);
  EXPECT_FALSE(desktop->DesignerSaved(TempReportPath(desktop->settings())));
  form.Unload();
}

TEST_F(PreviewWindowTest, SaveAsNamesAndMessages) {
  struct Case {
    std::string chosen;
    std::string saved;
  } cases[] = {
      {"Copy1", "Copy1.rpt"},
      {"Copy2.RPT", "Copy2.RPT"},
      {"Copy3.rpt ", "Copy3.rpt"},
  };
  for (const auto& c : cases) {
    auto desktop = MakeDesktop();
    PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
    desktop->saveNames = {home.file(c.chosen)};
    form.SaveAsClick();
    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    const SaveDialog& d = desktop->saveDialogs[0];
    EXPECT_EQ(d.title, "Save Report As");
    EXPECT_EQ(d.filter, "Report layouts (*.rpt)|*.rpt|All Files (*.*)|*.*");
    EXPECT_EQ(d.defaultExtension, "rpt");
    EXPECT_EQ(d.fileName, home.file("ReportCopy.rpt"));
    std::string saved = home.file(c.saved);
    EXPECT_TRUE(fs::exists(saved)) << saved;
    ASSERT_EQ(desktop->boxes.size(), 1u);
    EXPECT_EQ(desktop->boxes[0].text, "Report saved as:\r\n" + saved);
    EXPECT_EQ(desktop->boxes[0].icon, Icon::Information);
    form.Unload();
  }
}

TEST_F(PreviewWindowTest, SaveAsCancelledShowsNothingAndSavesNothing) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  form.SaveAsClick();
  EXPECT_TRUE(desktop->boxes.empty());
  EXPECT_FALSE(fs::exists(home.file("ReportCopy.rpt")));
  form.Unload();
}

TEST_F(PreviewWindowTest, LeftoverTempLayoutIsNotTakenOver) {
  auto desktop = MakeDesktop();
  std::string layout = home.file("Sample.rpt");
  test::WriteFile(layout, "kept");
  test::WriteFile(TempReportPath(desktop->settings()), "from an earlier run");
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  form.RejectClick();
  EXPECT_FALSE(CopyBackDesignerLayout(*desktop, layout));
  EXPECT_EQ(test::ReadFile(layout), "kept");
}

TEST_F(PreviewWindowTest, RejectEndsTheModalShowAndSetsPreviewClosed) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(3);
  QTimer::singleShot(0, [&] {
    auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
    EXPECT_TRUE(form.isVisible());
    form.RejectClick();
  });
  PreviewReport(*desktop, report);
  EXPECT_TRUE(desktop->PreviewClosed());
}

TEST_F(PreviewWindowTest, WaitLoopGoesOnWhenTheWindowIsClosed) {
  auto desktop = MakeDesktop();
  PreviewOptions options;
  options.waitLoop = true;
  // Closed once the loop has waited (showing may take longer than a timer under a sanitizer).
  std::function<void()> closeWhenWaiting = [&] {
    if (desktop->sleeps.empty()) return QTimer::singleShot(5, closeWhenWaiting);
    desktop->PreviewForm().Unload();
  };
  QTimer::singleShot(20, closeWhenWaiting);
  PreviewReport(*desktop, test::SampleReport(3), options);
  EXPECT_TRUE(desktop->PreviewClosed());
  EXPECT_FALSE(desktop->sleeps.empty());
  for (int ms : desktop->sleeps) EXPECT_EQ(ms, 10);
}

TEST_F(PreviewWindowTest, ResizeWhileMinimisedWaitsForTheRestore) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(1));
  form.Show();
  QApplication::processEvents();
  QPushButton* reject = nullptr;
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == "&Reject") reject = b;
  ASSERT_NE(reject, nullptr);
  QWidget* frame3 = reject->parentWidget();
  // Frame3 ends 60 twips (4 pixels) from the right edge; the viewer fills the width below the strip.
  auto placed = [&] {
    return frame3->geometry().right() + 1 == form.width() - 4 &&
           form.viewer()->width() == form.width() && form.viewer()->y() == 28;
  };
  ASSERT_TRUE(placed());
  QRect before = frame3->geometry();
  form.showMinimized();
  form.setFixedSize(form.width() - 150, form.height() - 90);
  QApplication::processEvents();
  EXPECT_EQ(frame3->geometry(), before);
  form.showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(placed()) << frame3->geometry().right() << " " << form.width();
  form.Unload();
}

TEST_F(PreviewWindowTest, FirstActivationStartsTheTopMostPeriodOnce) {
  auto desktop = MakeDesktop();
  auto& form = dynamic_cast<PreviewWindow&>(desktop->PreviewForm());
  EXPECT_TRUE(form.topMost());  // Load already places it on top
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
  EXPECT_TRUE(form.topMostTimerActive());
  form.ReleaseTopMost();
  EXPECT_FALSE(form.topMost());
  QApplication::sendEvent(&form, &activate);  // a second activation changes nothing
  EXPECT_FALSE(form.topMost());
  form.Unload();
  EXPECT_FALSE(form.topMostTimerActive());
}

TEST_F(PreviewWindowTest, PrintButtonWithoutAReportTracesEachFailingStep) {
  auto desktop = MakeDesktop();
  PreviewWindow& form = Prepare(*desktop, nullptr);
  desktop->SetCurrentReport(nullptr);
  bool printByViewer = true;
  form.PrintButtonClicked(printByViewer);
  EXPECT_FALSE(printByViewer);
  std::string trace = test::TraceText();
  for (const char* step : {"Erl=2", "Erl=4", "Erl=5"})
    EXPECT_NE(trace.find(step), std::string::npos) << step;
  EXPECT_NE(trace.find("Vy_CViewer_PrintButtonClicked error. Err="), std::string::npos);
  form.Unload();
}

TEST_F(PreviewWindowTest, PrintDialogCancelledPrintsNothingAndKeepsThePaper) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(3);
  report->setOrientation(2);
  PreviewWindow& form = Prepare(*desktop, report);
  bool printByViewer = true;
  // The scripted print dialog is cancelled (a machine without printers fails at step 5 instead).
  form.PrintButtonClicked(printByViewer);
  EXPECT_FALSE(printByViewer);
  EXPECT_EQ(report->orientation(), 2);
  std::string trace = test::TraceText();
  for (const char* step : {"Erl=2", "Erl=3", "Erl=4"})
    EXPECT_EQ(trace.find(step), std::string::npos) << trace;
  form.Unload();
}

// The real message box of the Qt desktop, answered by pressing its button.
TEST_F(PreviewWindowTest, QtMessageBoxGivesTheButtonPressed) {
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(desktop.MsgBox("Save report changes?", Buttons::YesNo, Icon::Question,
                           "Report Designer"),
            Answer::Yes);
}

// A message box of the Qt desktop belongs to the preview window on screen, so that it opens over
// it also while the window is on top of all others.
TEST_F(PreviewWindowTest, QtMessageBoxOpensOverThePreview) {
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  auto& form = dynamic_cast<PreviewWindow&>(desktop.PreviewForm());
  form.Show();
  QApplication::processEvents();
  QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
      }
  });
  desktop.MsgBox("Enter valid 10 digit WhatsApp number.", Buttons::Ok, Icon::Exclamation,
                 "WhatsApp Share");
  EXPECT_EQ(owner, &form);
  form.Unload();
}

// The real save dialog: a name typed without an extension takes the one of the type chosen.
TEST_F(PreviewWindowTest, QtSaveDialogTakesTheExtensionOfTheTypeChosen) {
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  struct Case {
    const char* type;
    std::string saved;
  } cases[] = {{"Spreadsheet (*.xls)", "inv.xls"},
               {"PDF (*.pdf)", "inv.pdf"},
               {"All Files (*.*)", "inv.pdf"}};
  for (const auto& c : cases) {
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
          // As the user picks the type from the list.
          dialog->selectNameFilter(c.type);
          if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
            emit types->textActivated(QString(c.type));
          dialog->selectFile("inv");
          QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    SaveDialog d;
    d.title = "Export Report";
    d.filter = "PDF (*.pdf)|*.pdf|Spreadsheet (*.xls)|*.xls|All Files (*.*)|*.*";
    d.defaultExtension = "pdf";
    d.fileName = home.file("Report.pdf");
    std::optional<std::string> chosen = desktop.SaveFileDialog(d);
    ASSERT_TRUE(chosen.has_value()) << c.type;
    EXPECT_EQ(*chosen, home.file(c.saved)) << c.type;
  }
}

}  // namespace
}  // namespace qz::desktop
