// The Qt desktop: Qt Widgets dialogs, xdg-open for files and addresses (argument vector, no
// shell), the clipboard as file URIs, xdotool on X11 for window activation and keystrokes, and the
// preview window of preview_window.h.
#pragma once

#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace qz::desktop {

// Makes the QApplication of the process (there is none yet); it lives for the process.
void MakeWidgetApplication();

// Runs a program found on PATH with its arguments, no shell; waits at most `timeoutMs`.
// The exit status, or -1 when the program is missing, cannot start, crashes or times out.
int RunProgram(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
               std::string* standardOutput = nullptr);
bool ProgramOnPath(const std::string& program);

// "Desc|pattern|Desc|pattern" as a Qt name filter ("Desc;;Desc").
std::string QtNameFilter(std::string_view filter);

class QtDesktop : public Desktop {
 public:
  explicit QtDesktop(RunSettings settings);

  bool attended() const override { return true; }
  Answer MsgBox(std::string_view text, Buttons buttons, Icon icon,
                std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::optional<SavedFile> SaveFileDialog(const SaveDialog& dialog) override;
  bool PrinterSetup(PrinterChoice& choice) override;
  bool PrintDialog(report::PrintSettings& print) override;
  bool OpenFile(const std::string& path) override;
  bool OpenAddress(const std::string& address) override;
  bool CopyFileToClipboard(const std::string& path) override;
  bool ActivateWindow(std::string_view title) override;
  bool SendKeys(std::string_view keys) override;
  void Sleep(int milliseconds) override;
  void DoEvents() override;

 protected:
  std::unique_ptr<VY_FrmReport> CreatePreviewForm() override;
};

}  // namespace qz::desktop
