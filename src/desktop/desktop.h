// The desktop: what the user sees and touches of a print job. Message boxes, the input box, the
// save dialog, printer set-up, opening a file or an address, the clipboard, window activation and
// keystrokes, pauses, and the one preview window `VY_FrmReport` (reached as `PreviewForm`).
//
// Two implementations share this interface:
// - the Qt desktop (QMessageBox, QInputDialog, QFileDialog, QPrintDialog, the preview window with
//   its viewer, designer and WhatsApp share);
// - the unattended desktop, used when QUZPRTWN_UNATTENDED=1, or when the variable is unset and
//   neither DISPLAY nor WAYLAND_DISPLAY is set. It never waits for a person: every message box is
//   traced with its title and text and answered OK (No where Yes/No is offered, Discard where
//   Save/Discard is); the input box gives its default text; the save dialog is cancelled; printer
//   set-up is accepted unchanged; the preview renders every page, closes at once and sets the
//   preview-closed flag; the designer never opens; no file or address is opened, and the
//   clipboard, window activation and keystrokes are traced and skipped.
// QUZPRTWN_UNATTENDED=0 forces the Qt desktop (GUI tests under the offscreen platform or Xvfb).
//
// The desktop object lives in the job context: the run settings are handed to it, never read from
// globals. It owns the process-wide preview state: `PreviewForm` (created on first use),
// `PreviewClosed`, `CurrentReport` (the report kept for the print button) and the record of the
// designer's saves of "Vy_TempReport.rpt", on which the copy-back of a report routine depends.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"

namespace qz::report {
class Report;
struct PrintSettings;
}

namespace qz::desktop {

using ReportPtr = std::shared_ptr<report::Report>;

// The run settings the desktop needs, from the job's start-up.
struct RunSettings {
  std::string userName;        // "PROGRAMMER" (any case, untrimmed) shows the designer buttons
  std::string whatsAppMobile;  // put into the mobile box when exactly 10 digits
  std::string reportFolder;    // where "Vy_TempReport.rpt" and "ReportCopy.rpt" live
  std::string printerName;     // the printer the print button looks for
  // The files of the program that no file chosen in a dialog may replace (the job's own-files
  // list, app/job.h ProgramOwnFiles), asked when a file is chosen; unset: none.
  std::function<OwnFiles()> ownFiles{};
};

// SaveDiscardCancel is an editor's question on closing with unsaved changes.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

// The answer of a save dialog: the path and the "Files of type" entry chosen (0 the first of the
// filter).
struct SavedFile {
  std::string path;
  size_t type = 0;
};

// A save dialog. The filter is written "Description|pattern|Description|pattern". A name typed
// without its folder is in the folder the dialog shows (at first the folder of `fileName`); the
// answer's path is whole (base/paths.h WholePath).
struct SaveDialog {
  std::string title;
  std::string filter;
  std::string defaultExtension;  // without the dot
  std::string fileName;          // proposed path
  bool overwritePrompt = true;
  bool pathMustExist = true;
  // Asked when the person presses Save, before any question of the dialog's own, with the file
  // chosen: true refuses it (`refuse` has told the person why), and the dialog stays open with
  // the name typed. Unset: nothing is refused.
  std::function<bool(const SavedFile&)> refuse{};
};

// The printer a report prints on, and its paper, as printer set-up shows and returns them.
struct PrinterChoice {
  std::string printerName;  // empty: the system's default printer
  int orientation = 1;      // 1 portrait, 2 landscape
  int paperSize = 0;        // platform paper number (9 A4, 1 Letter, 256 user-defined, 0 keep)
  int copies = 1;
};

class VY_FrmReport;

class Desktop {
 public:
  virtual ~Desktop();

  // True for the Qt desktop, false for the unattended one.
  virtual bool attended() const = 0;
  const RunSettings& settings() const { return settings_; }

  // A message box; the answer is the button pressed.
  virtual Answer MsgBox(std::string_view text, Buttons buttons, Icon icon,
                        std::string_view title) = 0;
  // An input box; the text entered, or the default text (unattended), or "" when cancelled.
  virtual std::string InputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultText) = 0;
  // A save dialog; nullopt when cancelled (the unattended desktop always cancels).
  virtual std::optional<SavedFile> SaveFileDialog(const SaveDialog& dialog) = 0;
  // Printer set-up, owned by the preview window; false when cancelled. The unattended desktop
  // accepts the choice unchanged.
  virtual bool PrinterSetup(PrinterChoice& choice) = 0;
  // The print dialog for a print already set up (printer, copies, pages); it may change them or
  // choose a file instead; false when cancelled. The unattended desktop accepts it unchanged (the
  // report prints on its printer with default options).
  virtual bool PrintDialog(report::PrintSettings& print) = 0;

  // Opens an existing file with the desktop's handler (xdg-open, argument vector, no shell).
  // False when the file does not exist, the desktop is unattended, or the handler failed.
  virtual bool OpenFile(const std::string& path) = 0;
  // Opens an address ("whatsapp:", "https:", "http:" only) with xdg-open; true when the handler
  // reported success.
  virtual bool OpenAddress(const std::string& address) = 0;
  // Puts one file on the clipboard as text/uri-list and x-special/gnome-copied-files (a
  // percent-encoded UTF-8 file URI). True when the clipboard took it.
  virtual bool CopyFileToClipboard(const std::string& path) = 0;
  // Activates the top-level window whose title is exactly `title` (xdotool on X11). True only
  // when the window was found and activated.
  virtual bool ActivateWindow(std::string_view title) = 0;
  // Sends a keystroke in xdotool's notation ("ctrl+v") to the active window and waits until it
  // has been processed.
  virtual bool SendKeys(std::string_view keys) = 0;
  // Pauses; the Qt desktop blocks, the unattended one traces and returns at once.
  virtual void Sleep(int milliseconds) = 0;
  // Lets pending window events run (the wait loop of a non-blocking preview).
  virtual void DoEvents() = 0;

  // `PreviewForm`: the default instance of the preview window, created on first use and
  // released by Unload (the next use creates a new one).
  VY_FrmReport& PreviewForm();
  // True once the preview window has unloaded; the non-blocking preview waits for it.
  bool PreviewClosed() const { return previewClosed_; }
  void SetPreviewClosed(bool closed) { previewClosed_ = closed; }
  // The report kept for the print button (`QO_PrintButtonClicked` sets it).
  const ReportPtr& CurrentReport() const { return currentReport_; }
  void SetCurrentReport(ReportPtr report) { currentReport_ = std::move(report); }

  // The designer saved this path in this process (recorded by the Save button).
  void RecordDesignerSave(const std::string& path);
  bool DesignerSaved(const std::string& path) const;
  void ForgetDesignerSave(const std::string& path);

  // Called by the preview window when it unloads: sets PreviewClosed and releases the instance.
  void PreviewUnloaded();

 protected:
  explicit Desktop(RunSettings settings);
  virtual std::unique_ptr<VY_FrmReport> CreatePreviewForm() = 0;

 private:
  RunSettings settings_;
  std::unique_ptr<VY_FrmReport> previewForm_;
  std::unique_ptr<VY_FrmReport> unloadedForm_;  // kept until the next use: callers may hold it
  bool previewClosed_ = true;
  ReportPtr currentReport_;
  std::vector<std::string> designerSaves_;
};

// The preview window. The report routines use it as follows (PreviewReport below does it all):
// caption "Print Preview"; the report kept for the print button; the viewer's and the designer's
// report set, the report viewed at zoom level 1; then either ShowModal (returns when the window
// closes) or, for the sale invoice report that waits, SetPreviewClosed(false), Show() and the wait
// loop (WaitUntilClosed). Closing the window by any means sets PreviewClosed.
class VY_FrmReport {
 public:
  virtual ~VY_FrmReport();

  virtual void SetCaption(std::string_view caption) = 0;
  virtual std::string Caption() const = 0;

  // Viewer (`Vy_CViewer`): the report shown, viewing it, the zoom level (1 = whole page width),
  // refreshing the view, and the page shown (1-based).
  virtual void SetReportSource(ReportPtr report) = 0;
  virtual ReportPtr ReportSource() const = 0;
  virtual void ViewReport() = 0;
  virtual void SetZoom(int level) = 0;
  virtual int Zoom() const = 0;
  virtual void RefreshReport(bool refreshData) = 0;
  virtual int PageCount() const = 0;
  virtual int CurrentPage() const = 0;
  virtual void ShowPage(int page) = 0;

  // The file the viewer's Export button proposes (a path; empty: "Report.pdf" in the current
  // folder).
  virtual void SetExportPath(std::string path) = 0;

  // Designer (`CRDesignerCtrl1`): the report whose layout it edits.
  virtual void SetDesignerReport(ReportPtr report) = 0;

  // Modal show: returns when the window is closed. Show: returns at once.
  virtual void ShowModal() = 0;
  virtual void Show() = 0;
  // Closes the window (Reject, the close box, the routine's unload); sets PreviewClosed.
  virtual void Unload() = 0;
};

// How a report routine previews; the variants some routines make.
struct PreviewOptions {
  bool zoom = true;          // the grid list and the size-wise sale set no zoom
  bool designer = true;      // the manual journal gives the designer no report
  bool waitLoop = false;     // the sale invoice report of the "QUZW" mode waits in a loop
  std::string caption = "Print Preview";
  // The file the Export button proposes: the document's own name as the job's PDF export names
  // it, in the folder of the job's exports (the routine sets it; empty: "Report.pdf").
  std::string exportPath{};
};

// The preview contract of the report routines: caption, report kept for the print button, viewer
// and designer set up, the export's proposed file, modal show or the non-blocking show with the wait loop (events run,
// 10 ms pause per turn, until PreviewClosed), then the window released.
void PreviewReport(Desktop& desktop, const ReportPtr& report, const PreviewOptions& options = {});

// The wait loop of the non-blocking preview.
void WaitUntilClosed(Desktop& desktop);

// After the preview closed: takes "Vy_TempReport.rpt" of the report folder over `reportFile`
// only when the designer saved it in this process, and deletes it. A leftover file is left alone
// (traced); a target outside the report folder and its "Report_Rpt" folder is refused (traced).
// True when the layout was copied back.
bool CopyBackDesignerLayout(Desktop& desktop, const std::string& reportFile);

// The message box of a run without a person: traced with title, text and buttons, answered OK,
// or No where Yes/No is offered, or Discard where Save/Discard is.
Answer UnattendedAnswer(std::string_view text, Buttons buttons, std::string_view title);

// Before a file chosen in a save dialog is written: when `path` exists, asks whether to replace it
// (Yes/No, naming that file). True when it does not exist or the answer is Yes. The save dialogs
// whose names get an extension added ask this instead of the dialog's own question, which would
// name the file typed.
bool MayReplace(Desktop& desktop, const std::string& path, std::string_view title);

// Before a file chosen in a dialog is written at `path` (`what`: "PDF file" for a print into a
// file, "export" for the preview's export): when it would replace one of the program's own files
// (RunSettings::ownFiles, refused by base/paths.h RefuseOwnFile, the refusal of the job's
// exports), the person is told in a message naming the file (title `title`), the trace says
// nothing is written, and the answer is true: nothing may be written there.
bool RefusedOwnFile(Desktop& desktop, std::string_view what, const std::string& path,
                    std::string_view title);

// What became of a print through the print dialog.
struct PrintOutcome {
  bool printed = false;  // the print system took it, or the PDF file was written
  std::string failure;   // why it was not made (refused, failed); empty when printed or cancelled
};

// The print button's print: `report` through the desktop's print dialog. A PDF file that is one
// of the program's own files is refused (RefusedOwnFile; nothing written, nothing printed). A
// print the print system refuses or that fails is told in a message naming the reason (title
// "Print") and traced under `proc` with the pages and copies chosen; the caller decides what else
// it means (a job ends with exit status 3). Cancelled: nothing printed, no failure.
PrintOutcome PrintWithDialog(Desktop& desktop, report::Report& report, std::string_view proc);

// "Vy_TempReport.rpt" in the report folder.
std::string TempReportPath(const RunSettings& settings);

// Whether the unattended desktop is to be used (QUZPRTWN_UNATTENDED, DISPLAY, WAYLAND_DISPLAY).
bool UnattendedFromEnvironment();

// The desktop for this run: unattended or Qt by UnattendedFromEnvironment(). The Qt desktop
// comes from the desktop module (report/desktop_services.h; qz::Error when that cannot be loaded)
// and creates the QApplication when there is none; it throws qz::Error when the process already
// made a QGuiApplication. The unattended desktop never needs the widgets.
std::unique_ptr<Desktop> MakeDesktop(RunSettings settings);
std::unique_ptr<Desktop> MakeUnattendedDesktop(RunSettings settings);
std::unique_ptr<Desktop> MakeQtDesktop(RunSettings settings);

}  // namespace qz::desktop
