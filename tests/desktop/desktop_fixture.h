// Helpers of the desktop tests: a sample report, a Qt desktop whose dialogs answer from a
// script, environment variables set for one test, and fake xdg-open / xdotool programs.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "desktop/desktop.h"
#include "desktop/qt_desktop.h"

class QFileDialog;

namespace qz::desktop {
class PreviewWindow;
}

namespace qz::test {

// A layout with a page header "SAMPLE HEADING" over a flat line "Rule" and a details band of {item.name} that fills
// several pages with `rows` rows bound.
std::string SampleLayoutXml();
desktop::ReportPtr SampleReport(int rows = 120);
// A report that the engine refuses to lay out (a subreport taken on its own).
desktop::ReportPtr UnrenderableReport();

// The report routines' set-up of the preview window, without the show: caption "Print Preview",
// `report` current, in the designer and as the source, viewed at zoom 1.
desktop::PreviewWindow& PrepareReportPreview(desktop::Desktop& desktop, const desktop::ReportPtr& report);

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value);
  ~EnvVar();

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The trace written so far in the program folder.
std::string TraceText();

struct ShownBox {
  std::string text;
  std::string title;
  desktop::Buttons buttons;
  desktop::Icon icon;
};

// The Qt desktop with its modal dialogs answered from a script (everything else real): message
// boxes answer the next scripted answer (when none: OK, No where Yes/No is offered, Cancel where
// Save/Discard is), the save dialog the next scripted file (cancelled when none), the print
// dialog is cancelled, pauses are recorded, not waited.
class ScriptedDesktop : public desktop::QtDesktop {
 public:
  explicit ScriptedDesktop(desktop::RunSettings s) : QtDesktop(std::move(s)) {}
  desktop::Answer MsgBox(std::string_view text, desktop::Buttons buttons, desktop::Icon icon,
                         std::string_view title) override;
  std::optional<desktop::SavedFile> SaveFileDialog(const desktop::SaveDialog& d) override;
  bool PrintDialog(report::PrintSettings&) override { return false; }
  void Sleep(int ms) override { sleeps.push_back(ms); }

  std::deque<desktop::Answer> answers;
  std::deque<std::optional<desktop::SavedFile>> saveNames;
  std::vector<ShownBox> boxes;
  std::vector<desktop::SaveDialog> saveDialogs;
  std::vector<int> sleeps;
};

// Fills the real save dialog shown as a person does: `type` picked from the "Files of type" list,
// then `name` typed in the file name box (a full path: its folder opened first). Not selectFile():
// once the dialog is active with the box focused, that leaves the box's text alone (it will not
// overwrite what a person is typing), and the dialog would give the name it proposed instead.
void FillSaveDialog(QFileDialog& dialog, const QString& type, const QString& name);

// A folder of fake programs put first on PATH: xdg-open and xdotool write their arguments, one
// call per line, into <folder>/<program>.log. FAKE_WHATSAPP_EXIT is the exit status of
// xdg-open for a "whatsapp:" address; FAKE_WINDOW, when set, is the window xdotool finds.
class FakePrograms {
 public:
  explicit FakePrograms(const std::string& folder, bool xdgOpen = true, bool xdotool = true);
  std::string log(const std::string& program) const;

 private:
  std::string folder_;
  EnvVar path_;
  EnvVar display_;
};

}  // namespace qz::test
