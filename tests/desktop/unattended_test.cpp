// The unattended desktop: nothing waits for a person and everything the user would have seen is
// traced; the choice between the two desktops; the preview contract; the designer copy-back.
#include <filesystem>

#include <gtest/gtest.h>

#include "desktop/desktop.h"
#include "desktop/share.h"
#include "desktop_fixture.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::desktop {
namespace unattended_test {

namespace fs = std::filesystem;

// Each case sets the unattended variable, DISPLAY and WAYLAND_DISPLAY together. The variable
// decides whenever it is set: "1" wins over a display, and "0" wins without one. Otherwise a
// non-empty DISPLAY or WAYLAND_DISPLAY means attended, and empty strings count as no display.
TEST(DesktopChoice, UnattendedByVariableOrWithoutDisplay) {
  struct Case {
    std::optional<std::string> unattended, display, wayland;
    bool expected;
  } cases[] = {
      {"1", ":0", std::nullopt, true},
      {"0", std::nullopt, std::nullopt, false},
      {std::nullopt, std::nullopt, std::nullopt, true},
      {std::nullopt, ":0", std::nullopt, false},
      {std::nullopt, std::nullopt, "wayland-0", false},
      {std::nullopt, "", "", true},
  };
  // The EnvVar guards are declared in the loop body, so they end with each iteration and every
  // case sets its three variables afresh; the failure message prints an unset value as "-".
  for (const auto& c : cases) {
    test::EnvVar u("QUZPRTWN_UNATTENDED", c.unattended);
    test::EnvVar d("DISPLAY", c.display);
    test::EnvVar w("WAYLAND_DISPLAY", c.wayland);
    EXPECT_EQ(UnattendedFromEnvironment(), c.expected)
        << c.unattended.value_or("-") << " " << c.display.value_or("-") << " "
        << c.wayland.value_or("-");
  }
}

class Unattended : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so home exists before MakeUnattendedDesktop is
  // given its path.
  test::TempHome home;
  std::unique_ptr<Desktop> desktop =
      MakeUnattendedDesktop({"PROGRAMMER", "9876543210", home.path(), "Office"});
};

// Each dialog returns its non-committal answer at once: OK for an OK box, No for Yes/No, Discard
// for Save/Discard/Cancel, the default text for an input box and no path for a save dialog. The
// trace then records each question with its buttons and its answer.
TEST_F(Unattended, DialogsAnswerWithoutWaiting) {
  EXPECT_EQ(desktop->MsgBox("Report Format x.rpt", Buttons::Ok, Icon::Exclamation, "Print"),
            Answer::Ok);
  EXPECT_EQ(desktop->MsgBox("Save report changes?", Buttons::YesNo, Icon::Question,
                            "Report Designer"),
            Answer::No);
  EXPECT_EQ(desktop->MsgBox("Save report changes before closing?", Buttons::SaveDiscardCancel,
                            Icon::Question, "Report Designer"),
            Answer::Discard);
  EXPECT_EQ(desktop->InputBox("Copies", "Print", "2"), "2");
  EXPECT_FALSE(desktop->SaveFileDialog({"Save Report As", "", "rpt", "x.rpt"}).has_value());
  // PrinterSetup reports success yet leaves the printer name, orientation and copies as passed in,
  // so the job keeps the settings it already had.
  PrinterChoice choice{"Office", 2, 9, 3};
  EXPECT_TRUE(desktop->PrinterSetup(choice));
  EXPECT_EQ(choice.printerName, "Office");
  EXPECT_EQ(choice.orientation, 2);
  EXPECT_EQ(choice.copies, 3);
  std::string trace = test::TraceText();
  EXPECT_NE(trace.find("MsgBox \"Print\": Report Format x.rpt [OK] -> OK"), std::string::npos);
  EXPECT_NE(trace.find("MsgBox \"Report Designer\": Save report changes? [Yes/No] -> No"),
            std::string::npos);
  EXPECT_NE(trace.find("MsgBox \"Report Designer\": Save report changes before closing? "
                       "[Save/Discard/Cancel] -> Discard"),
            std::string::npos);
  EXPECT_NE(trace.find("Save dialog \"Save Report As\""), std::string::npos);
}

// The PDF really exists, so a false from OpenFile comes from the unattended rule and not from a
// missing file; every action returns false and leaves a "skipped" line in the trace.
TEST_F(Unattended, NothingIsOpenedPastedOrTyped) {
  std::string pdf = home.file("x.pdf");
  test::WriteFile(pdf, "%PDF");
  EXPECT_FALSE(desktop->OpenFile(pdf));
  EXPECT_FALSE(desktop->OpenAddress("https://example.org/"));
  EXPECT_FALSE(desktop->CopyFileToClipboard(pdf));
  EXPECT_FALSE(desktop->ActivateWindow("WhatsApp"));
  EXPECT_FALSE(desktop->SendKeys("ctrl+v"));
  std::string trace = test::TraceText();
  for (const char* line : {"Open file skipped (unattended)", "Open address skipped (unattended)",
                           "Clipboard skipped (unattended)", "Window activation skipped",
                           "Keystroke skipped (unattended): ctrl+v"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

// A 120-row sample must give more than one page, so the page count in the trace shows that every
// page was rendered, not just the first; the previewed report stays current after the window
// closed.
TEST_F(Unattended, PreviewRendersEveryPageAndClosesAtOnce) {
  auto report = test::SampleReport(120);
  int pages = report->pageCount();
  ASSERT_GT(pages, 1);
  PreviewReport(*desktop, report);
  EXPECT_TRUE(desktop->PreviewClosed());
  EXPECT_EQ(desktop->CurrentReport(), report);
  EXPECT_NE(test::TraceText().find("Preview \"Print Preview\": " + std::to_string(pages) +
                                   " page(s) rendered, closed (unattended)"),
            std::string::npos);
}

// With waitLoop set, this test only returns if that wait ends once the unattended preview has
// closed.
TEST_F(Unattended, WaitLoopEndsWhenThePreviewCloses) {
  PreviewOptions options;
  options.waitLoop = true;
  PreviewReport(*desktop, test::SampleReport(5), options);
  EXPECT_TRUE(desktop->PreviewClosed());
}

// A report that fails to render must not leave the preview open: the failure is traced and
// PreviewClosed still holds.
TEST_F(Unattended, ReportThatCannotBeRenderedIsTracedAndTheWindowStillCloses) {
  auto broken = test::UnrenderableReport();
  PreviewReport(*desktop, broken);
  EXPECT_TRUE(desktop->PreviewClosed());
  EXPECT_NE(test::TraceText().find("Preview \"Print Preview\": the report could not be rendered"),
            std::string::npos);
}

// exportPdf writes the sample report as a PDF and answers whether the file now exists, so the
// share gets past the PDF step and reaches the clipboard.
TEST_F(Unattended, ShareWithoutDisplayMakesThePdfAndPastesNothing) {
  auto report = test::SampleReport(3);
  ShareWindow window;
  window.exportPdf = [&](const std::string& path) {
    report->exportTo(report::ExportFormat::Pdf, path);
    return fs::exists(path);
  };
  // The clipboard is skipped unattended, so the share stops with the clipboard warning.
  EXPECT_EQ(ShareOnWhatsApp(*desktop, "9876543210", window), ShareOutcome::ClipboardFailed);
  EXPECT_NE(test::TraceText().find("PDF was created but could not be copied to clipboard:"),
            std::string::npos);
}

// The copy-back of a designer-saved layout over the report file.
class CopyBack : public Unattended {
 protected:
  // temp is initialised from desktop, which the Unattended base has already built; SetUp then
  // gives the layout and the designer's copy different contents, so a copy is visible.
  std::string temp = TempReportPath(desktop->settings());
  std::string layout = home.file("Invoice.rpt");
  void SetUp() override {
    test::WriteFile(layout, "old layout");
    test::WriteFile(temp, "designed layout");
  }
};

// RecordDesignerSave marks temp as saved in this run, which is what allows the copy: the layout
// takes its content and temp is removed.
TEST_F(CopyBack, SavedInThisRunReplacesTheLayoutAndIsDeleted) {
  desktop->RecordDesignerSave(temp);
  EXPECT_TRUE(CopyBackDesignerLayout(*desktop, layout));
  EXPECT_EQ(test::ReadFile(layout), "designed layout");
  EXPECT_FALSE(fs::exists(temp));
}

// Without a recorded save, the temp file is treated as left from another run: nothing is copied,
// neither file changes, and the trace names the file.
TEST_F(CopyBack, LeftoverFromAnotherRunIsLeftAlone) {
  EXPECT_FALSE(CopyBackDesignerLayout(*desktop, layout));
  EXPECT_EQ(test::ReadFile(layout), "old layout");
  EXPECT_EQ(test::ReadFile(temp), "designed layout");
  EXPECT_NE(test::TraceText().find("Vy_TempReport.rpt left alone"), std::string::npos);
}

// A layout in the Report_Rpt subfolder of the home is accepted, just like one directly in the
// home.
TEST_F(CopyBack, LayoutInTheReportRptFolderIsATarget) {
  fs::create_directories(home.file("Report_Rpt"));
  std::string inner = home.file("Report_Rpt/Invoice.rpt");
  test::WriteFile(inner, "old");
  desktop->RecordDesignerSave(temp);
  EXPECT_TRUE(CopyBackDesignerLayout(*desktop, inner));
  EXPECT_EQ(test::ReadFile(inner), "designed layout");
}

// Targets outside the home are refused, including ones that only leave it through "..", such as
// home/Report_Rpt/../other and /tmp/../etc. The refused target is not created and temp keeps its
// content.
TEST_F(CopyBack, TargetOutsideTheReportFolderIsRefused) {
  desktop->RecordDesignerSave(temp);
  fs::create_directories(home.file("other"));
  std::string outside = home.file("other/Invoice.rpt");
  for (const std::string& target :
       {outside, home.file("Report_Rpt/../other/Invoice.rpt"), std::string("/tmp/../etc/x.rpt")}) {
    EXPECT_FALSE(CopyBackDesignerLayout(*desktop, target)) << target;
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(test::ReadFile(temp), "designed layout");
}

}  // namespace unattended_test
}  // namespace qz::desktop
