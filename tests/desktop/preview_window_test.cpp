// The preview window of the Qt desktop on the offscreen platform, driven as the user would:
// the page drawn, page navigation, the designer buttons, Save and Save As with their messages,
// the designer's round trip through the layout file, closing (with the question on unsaved
// designer edits) and the wait loop, and the viewer's Export through the save dialog.
#include <sys/stat.h>

#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include "base/paths.h"
#include "base/trace.h"
#include "desktop/designer.h"
#include "desktop/export_choice.h"
#include "desktop/pages.h"
#include "desktop/preview_window.h"
#include "desktop/viewer.h"
#include "desktop_fixture.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace preview_window_test {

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
    return test::PrepareReportPreview(desktop, report);
  }
  // Answers the save dialog of the Qt desktop once it shows, as a person does: the type picked
  // from the "Files of type" list, the name typed, Save. A dialog not shown yet (a slow start
  // under a sanitizer) is looked for again every 10 ms, `tries` times.
  static void AnswerSaveDialog(const QString& type, const QString& name, int delay = 0,
                               int tries = 1000) {
    QTimer::singleShot(delay, [=] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
          test::FillSaveDialog(*dialog, type, name);
          QMetaObject::invokeMethod(dialog, "accept");
          return;
        }
      if (tries > 0) AnswerSaveDialog(type, name, 10, tries - 1);
    });
  }
  static QToolButton* ToolButton(QWidget* parent, const QString& text) {
    for (QToolButton* b : parent->findChildren<QToolButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  static QPushButton* Button(QWidget* parent, const QString& text) {
    for (QPushButton* b : parent->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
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
    desktop->saveNames = {SavedFile{home.file(c.chosen)}};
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
  QPushButton* reject = Button(&form, "&Reject");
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
    AnswerSaveDialog(c.type, "inv");
    SaveDialog d;
    d.title = "Export Report";
    d.filter = "PDF (*.pdf)|*.pdf|Spreadsheet (*.xls)|*.xls|All Files (*.*)|*.*";
    d.defaultExtension = "pdf";
    d.fileName = home.file("Report.pdf");
    std::optional<SavedFile> chosen = desktop.SaveFileDialog(d);
    ASSERT_TRUE(chosen.has_value()) << c.type;
    EXPECT_EQ(chosen->path, home.file(c.saved)) << c.type;
  }
}


// The real message box of the Qt desktop gives the button pressed; closed with Escape it gives
// the answer that changes nothing.
TEST_F(PreviewWindowTest, QtMessageBoxAnswersByItsButtons) {
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  struct Case {
    Buttons buttons;
    QMessageBox::StandardButton pressed;  // NoButton: Escape
    Answer answer;
  } cases[] = {
      {Buttons::SaveDiscardCancel, QMessageBox::Save, Answer::Save},
      {Buttons::SaveDiscardCancel, QMessageBox::Discard, Answer::Discard},
      {Buttons::SaveDiscardCancel, QMessageBox::Cancel, Answer::Cancel},
      {Buttons::SaveDiscardCancel, QMessageBox::NoButton, Answer::Cancel},
      {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
      {Buttons::YesNo, QMessageBox::No, Answer::No},
  };
  for (const auto& c : cases) {
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          if (c.pressed == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
          } else {
            box->button(c.pressed)->click();
          }
        }
    });
    EXPECT_EQ(desktop.MsgBox("Save report changes before closing?", c.buttons, Icon::Question,
                             "Report Designer"),
              c.answer)
        << static_cast<int>(c.buttons) << " " << c.pressed;
  }
}

// What a written file is, by its bytes: the PDF header, a zip holding a workbook, an RTF group,
// or the page's text.
std::optional<report::ExportFormat> FormatOfBytes(const std::string& bytes) {
  if (bytes.starts_with("%PDF-")) return report::ExportFormat::Pdf;
  if (bytes.starts_with(std::string("PK\x03\x04", 4)) &&
      bytes.find("xl/workbook.xml") != std::string::npos)
    return report::ExportFormat::Excel;
  if (bytes.starts_with("{\\rtf")) return report::ExportFormat::Word;
  if (bytes.find("SAMPLE HEADING") != std::string::npos) return report::ExportFormat::Text;
  return std::nullopt;
}

// The viewer's Export through the real save dialog: the file has the format its name asks for,
// or the format of the type chosen with that type's extension added, and no other file is made.
TEST_F(PreviewWindowTest, ExportWritesTheFormatTheNameAsksFor) {
  const QString pdf = "PDF (*.pdf)", sheet = "Spreadsheet (*.xls *.xlsx)",
                word = "Word processor (*.doc *.rtf)", text = "Text (*.txt)";
  struct Case {
    QString type;
    QString typed;
    std::string written;
    report::ExportFormat format;
  } cases[] = {
      {pdf, "S-0001a.pdf", "S-0001a.pdf", report::ExportFormat::Pdf},
      {pdf, "S-0001b.xlsx", "S-0001b.xlsx", report::ExportFormat::Excel},
      {pdf, "S-0001c.XLS", "S-0001c.XLS", report::ExportFormat::Excel},
      {word, "S-0001d.docx", "S-0001d.docx.doc", report::ExportFormat::Word},
      {pdf, "S-0001e.Rtf", "S-0001e.Rtf", report::ExportFormat::Word},
      {text, "S-0001f.csv", "S-0001f.csv.txt", report::ExportFormat::Text},
      {sheet, "S-0001g", "S-0001g.xls", report::ExportFormat::Excel},
      {pdf, "S-0001h.doc", "S-0001h.doc", report::ExportFormat::Word},
      {sheet, "S-0001i.TXT", "S-0001i.TXT", report::ExportFormat::Text},
      {text, "S-0001j", "S-0001j.txt", report::ExportFormat::Text},
  };
  QtDesktop desktop(RunSettings{"x", "", home.path(), ""});
  PreviewWindow& form = Prepare(desktop, test::SampleReport(3));
  for (const auto& c : cases) {
    const std::string folder = home.file("export-" + c.typed.toStdString());
    fs::create_directories(folder);
    AnswerSaveDialog(c.type, QString::fromStdString(folder + "/") + c.typed);
    form.viewer()->exportWithDialog();
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(folder)) made.push_back(e.path().filename());
    EXPECT_EQ(made, std::vector<std::string>{c.written}) << c.typed.toStdString();
    const std::string path = folder + "/" + c.written;
    if (!fs::exists(path)) continue;
    EXPECT_EQ(FormatOfBytes(test::ReadFile(path)), c.format) << c.written;
  }
  form.Unload();
}

// A name that gets an extension added names another file than the one the dialog asked about:
// an existing file of that name is replaced only when the person says so.
TEST_F(PreviewWindowTest, ExportAsksBeforeReplacingTheFileOfTheNameWithTheExtension) {
  struct Case {
    Answer answer;
    bool replaced;
  } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
  for (const auto& c : cases) {
    auto desktop = MakeDesktop();
    PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
    const std::string written = home.file("S-0001f.csv.txt");
    test::WriteFile(written, "an earlier file");
    desktop->saveNames = {SavedFile{home.file("S-0001f.csv"), 3}};
    desktop->answers = {c.answer};
    form.viewer()->exportWithDialog();
    ASSERT_EQ(desktop->boxes.size(), 1u);
    EXPECT_EQ(desktop->boxes[0].text, written + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(desktop->boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(test::ReadFile(written) != "an earlier file", c.replaced);
    EXPECT_FALSE(fs::exists(home.file("S-0001f.csv")));
    form.Unload();
  }
}

// The export never replaces a file of the program: "printconf.txt" chosen as a text export is
// refused in a message naming it, before any question of replacing it, and is left as it was.
TEST_F(PreviewWindowTest, ExportNeverReplacesAFileOfTheProgram) {
  const std::string own = home.file("printconf.txt");
  test::WriteFile(own, "LPT1\n");
  auto desktop = std::make_unique<test::ScriptedDesktop>(RunSettings{
      "PROGRAMMER", "", home.path(), "Office", [own] { return OwnFiles{{own}, {}}; }});
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
  desktop->saveNames = {SavedFile{own, 0}};
  desktop->answers = {Answer::Yes};  // were it asked whether to replace the file
  form.viewer()->exportWithDialog();
  ASSERT_EQ(desktop->boxes.size(), 1u);
  EXPECT_EQ(desktop->boxes[0].title, "Export");
  EXPECT_EQ(desktop->boxes[0].text, "The export " + own + " would replace " + own +
                                        ", a file of the program.\r\nChoose another file.");
  EXPECT_EQ(test::ReadFile(own), "LPT1\n");
  EXPECT_NE(test::ReadFile(TraceFilePath()).find("Export: the export " + own + " would replace"),
            std::string::npos);
  form.Unload();
}

// Without a document name from the job the dialog proposes "Report.pdf"; with one, that file.
TEST_F(PreviewWindowTest, ExportProposesTheNameItWasGiven) {
  struct Case {
    std::string given;
    std::string proposed;
  } cases[] = {{"", "Report.pdf"}, {home.file("SALE_S_0001.pdf"), home.file("SALE_S_0001.pdf")}};
  for (const auto& c : cases) {
    auto desktop = MakeDesktop();
    PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
    form.SetExportPath(c.given);
    form.viewer()->exportWithDialog();  // cancelled: nothing written
    ASSERT_EQ(desktop->saveDialogs.size(), 1u);
    EXPECT_EQ(desktop->saveDialogs[0].fileName, c.proposed);
    EXPECT_EQ(desktop->saveDialogs[0].title, "Export Report");
    EXPECT_EQ(desktop->saveDialogs[0].filter, ExportDialogFilter());
    EXPECT_EQ(desktop->saveDialogs[0].defaultExtension, "pdf");
    form.Unload();
  }
}

// Scrolled down a page taller than the window, every page turn shows the new page from its top.
TEST_F(PreviewWindowTest, APageTurnShowsTheNewPageFromItsTop) {
  auto desktop = MakeDesktop();
  auto report = test::SampleReport(120);
  PreviewWindow& form = Prepare(*desktop, report);
  const int pages = form.PageCount();
  ASSERT_GE(pages, 3);
  form.Show();
  form.viewer()->setZoom(200);
  QApplication::processEvents();
  QScrollBar* bar = form.viewer()->findChild<QScrollArea*>()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the page is not taller than the window";
  ReportViewer* viewer = form.viewer();
  struct Turn {
    const char* what;
    std::function<void()> turn;
    int page;
  } turns[] = {
      {">", [&] { ToolButton(viewer, ">")->click(); }, 2},
      {">|", [&] { ToolButton(viewer, ">|")->click(); }, pages},
      {"<", [&] { ToolButton(viewer, "<")->click(); }, pages - 1},
      {"|<", [&] { ToolButton(viewer, "|<")->click(); }, 1},
      {"the routine's page", [&] { form.ShowPage(3); }, 3},
  };
  for (const auto& t : turns) {
    bar->setValue(bar->maximum() / 2);
    ASSERT_GT(bar->value(), 0) << t.what;
    t.turn();
    QApplication::processEvents();
    EXPECT_EQ(form.CurrentPage(), t.page) << t.what;
    EXPECT_EQ(bar->value(), 0) << t.what;
  }
  // A zoom is no page turn: the part in view stays where it was.
  bar->setValue(bar->maximum() / 2);
  const int kept = bar->value();
  form.viewer()->setZoom(200);
  EXPECT_EQ(bar->value(), kept);
  form.Unload();
}

// Closing with the designer's edits unsaved asks whether to save them; the answer saves (for the
// copy-back), discards or keeps the window open. Edits after a save count again.
TEST_F(PreviewWindowTest, ClosingWithUnsavedDesignerEditsAsks) {
  enum class Close { RejectButton, CloseBox };
  enum class Before {
    Nothing,         // no edit
    Edit,            // the heading moved to 1440
    EditSave,        // moved to 1440, then the Save button
    EditSaveEdit,    // moved to 1440, the Save button, moved to 2880
    EditSaveAs,      // moved to 1440, then Save As "Copy.rpt"
  };
  struct Case {
    const char* what;
    Before before;
    Close how;
    std::optional<Answer> answer;  // none: no question expected
    bool closed;
    long savedLeft;  // the heading's left in Vy_TempReport.rpt; 0: no such file
    bool recorded;   // the save recorded for the copy-back
  } cases[] = {
      {"nothing edited", Before::Nothing, Close::RejectButton, std::nullopt, true, 0, false},
      {"nothing edited, close box", Before::Nothing, Close::CloseBox, std::nullopt, true, 0, false},
      {"discard", Before::Edit, Close::RejectButton, Answer::Discard, true, 0, false},
      {"cancel", Before::Edit, Close::RejectButton, Answer::Cancel, false, 0, false},
      {"save", Before::Edit, Close::RejectButton, Answer::Save, true, 1440, true},
      {"close box, discard", Before::Edit, Close::CloseBox, Answer::Discard, true, 0, false},
      {"close box, cancel", Before::Edit, Close::CloseBox, Answer::Cancel, false, 0, false},
      {"close box, save", Before::Edit, Close::CloseBox, Answer::Save, true, 1440, true},
      {"saved", Before::EditSave, Close::RejectButton, std::nullopt, true, 1440, true},
      {"saved, close box", Before::EditSave, Close::CloseBox, std::nullopt, true, 1440, true},
      {"saved as a copy", Before::EditSaveAs, Close::RejectButton, std::nullopt, true, 0, false},
      {"edited after the save, cancel", Before::EditSaveEdit, Close::RejectButton, Answer::Cancel,
       false, 1440, true},
      {"edited after the save, discard", Before::EditSaveEdit, Close::CloseBox, Answer::Discard,
       true, 1440, true},
      {"edited after the save, save", Before::EditSaveEdit, Close::RejectButton, Answer::Save, true,
       2880, true},
  };
  const std::string temp = TempReportPath(RunSettings{"", "", home.path(), ""});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(temp);
    auto desktop = MakeDesktop();
    PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
    desktop->SetPreviewClosed(false);
    form.Show();
    QApplication::processEvents();
    Button(&form, "&DESIGNER")->click();
    ReportDesigner* designer = form.designer();
    ASSERT_TRUE(designer->selectObject("Heading"));
    if (c.before != Before::Nothing) designer->moveSelected(1440, 0);
    if (c.before == Before::EditSave || c.before == Before::EditSaveEdit) {
      desktop->answers = {Answer::Yes, Answer::Ok};  // "Save report changes?", "...saved."
      Button(&form, "&Save")->click();
    }
    if (c.before == Before::EditSaveAs) {
      desktop->saveNames = {SavedFile{home.file("Copy.rpt")}};
      Button(&form, "Save &As")->click();
    }
    if (c.before == Before::EditSaveEdit) designer->moveSelected(2880, 0);
    const size_t shown = desktop->boxes.size();
    if (c.answer) desktop->answers = {*c.answer};

    if (c.how == Close::RejectButton)
      Button(&form, "&Reject")->click();
    else
      form.close();
    QApplication::processEvents();

    ASSERT_EQ(desktop->boxes.size(), shown + (c.answer ? 1 : 0));
    if (c.answer) {
      EXPECT_EQ(desktop->boxes.back().text, "Save report changes before closing?");
      EXPECT_EQ(desktop->boxes.back().title, "Report Designer");
      EXPECT_EQ(desktop->boxes.back().buttons, Buttons::SaveDiscardCancel);
    }
    EXPECT_EQ(form.unloaded(), c.closed);
    EXPECT_EQ(desktop->PreviewClosed(), c.closed);
    EXPECT_EQ(form.isVisible(), !c.closed);
    if (!c.closed) {
      // Cancel keeps the designer and its edits as they were.
      EXPECT_TRUE(form.designerVisible());
      EXPECT_EQ(designer->selectedObject()->left,
                c.before == Before::EditSaveEdit ? 2880 : 1440);
    }
    if (c.savedLeft) {
      ASSERT_TRUE(fs::exists(temp));
      EXPECT_EQ(report::Report::open(temp)->findObject("Heading")->left, c.savedLeft);
    } else {
      EXPECT_FALSE(fs::exists(temp));
    }
    EXPECT_EQ(desktop->DesignerSaved(temp), c.recorded);
    form.Unload();  // the routine's unload asks nothing
    EXPECT_EQ(desktop->boxes.size(), shown + (c.answer ? 1 : 0));
  }
}

// Save on closing that fails says so and keeps the window open with the edits.
TEST_F(PreviewWindowTest, SaveOnClosingThatFailsKeepsTheWindow) {
  auto desktop = std::make_unique<test::ScriptedDesktop>(
      RunSettings{"PROGRAMMER", "", home.file("no/such/folder"), ""});
  PreviewWindow& form = Prepare(*desktop, test::SampleReport(3));
  desktop->SetPreviewClosed(false);
  form.Show();
  form.DesignerClick();
  ASSERT_TRUE(form.designer()->selectObject("Heading"));
  form.designer()->moveSelected(1440, 0);
  desktop->answers = {Answer::Save};
  form.RejectClick();
  ASSERT_EQ(desktop->boxes.size(), 2u);
  EXPECT_EQ(desktop->boxes[1].text.rfind("Unable to save report: ", 0), 0u) << desktop->boxes[1].text;
  EXPECT_FALSE(form.unloaded());
  EXPECT_FALSE(desktop->PreviewClosed());
  EXPECT_TRUE(form.designer()->hasUnsavedEdits());
  EXPECT_FALSE(desktop->DesignerSaved(TempReportPath(desktop->settings())));
  form.Unload();
}

}  // namespace preview_window_test
}  // namespace qz::desktop
