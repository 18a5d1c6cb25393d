/*
 * Implements Desktop's shared state and the helpers run around a preview. PreviewForm creates the
 * window lazily and PreviewUnloaded parks it; PreviewReport sets it up, clears the closed flag,
 * shows it and unloads it. Designer saves are recorded under one normalized path so
 * CopyBackDesignerLayout copies "Vy_TempReport.rpt" only when this process saved it.
 */
#include "desktop/desktop.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "base/trace.h"
#include "report/desktop_services.h"
#include "report/report.h"

namespace qz::desktop {

namespace fs = std::filesystem;

namespace {

// The path in one spelling, so that a save and a later test of the same file compare equal.
std::string SamePath(const std::string& path) {
  std::error_code ec;
  // "r/./a.rpt" and its absolute spelling compare equal; when an error is reported the path comes
  // back as given.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : p.lexically_normal().string();
}

}  // namespace

Desktop::Desktop(RunSettings settings) : settings_(std::move(settings)) {}
Desktop::~Desktop() = default;
VY_FrmReport::~VY_FrmReport() = default;

VY_FrmReport& Desktop::PreviewForm() {
  // The instance parked by PreviewUnloaded is destroyed here, only when a new window is needed.
  if (!previewForm_) {
    unloadedForm_.reset();
    previewForm_ = CreatePreviewForm();
  }
  return *previewForm_;
}

void Desktop::PreviewUnloaded() {
  previewClosed_ = true;
  // The window object may still be on the call stack (its own close handler): it is released at
  // the next use of PreviewForm, not here.
  if (previewForm_) unloadedForm_ = std::move(previewForm_);
}

void Desktop::RecordDesignerSave(const std::string& path) {
  std::string p = SamePath(path);
  if (std::find(designerSaves_.begin(), designerSaves_.end(), p) == designerSaves_.end())
    designerSaves_.push_back(p);
}

bool Desktop::DesignerSaved(const std::string& path) const {
  std::string p = SamePath(path);
  return std::find(designerSaves_.begin(), designerSaves_.end(), p) != designerSaves_.end();
}

void Desktop::ForgetDesignerSave(const std::string& path) {
  std::string p = SamePath(path);
  designerSaves_.erase(std::remove(designerSaves_.begin(), designerSaves_.end(), p),
                       designerSaves_.end());
}

std::string TempReportPath(const RunSettings& settings) {
  return JoinPath(settings.reportFolder, "Vy_TempReport.rpt");
}

void WaitUntilClosed(Desktop& desktop) {
  // Tested again after the events so a window they closed ends the loop without the 10 ms pause.
  while (!desktop.PreviewClosed()) {
    desktop.DoEvents();
    if (desktop.PreviewClosed()) break;
    desktop.Sleep(10);
  }
}

void PreviewReport(Desktop& desktop, const ReportPtr& report, const PreviewOptions& options) {
  VY_FrmReport& form = desktop.PreviewForm();
  form.SetCaption(options.caption);
  desktop.SetCurrentReport(report);
  if (options.designer) form.SetDesignerReport(report);
  form.SetReportSource(report);
  form.SetExportPath(options.exportPath);
  form.ViewReport();
  if (options.zoom) form.SetZoom(1);
  if (options.waitLoop) {
    // Cleared before showing, so only a close of this window ends the wait loop; both branches end
    // in Unload.
    desktop.SetPreviewClosed(false);
    form.Show();
    WaitUntilClosed(desktop);
  } else {
    desktop.SetPreviewClosed(false);
    form.ShowModal();
  }
  form.Unload();
}

bool CopyBackDesignerLayout(Desktop& desktop, const std::string& reportFile) {
  const RunSettings& s = desktop.settings();
  std::string temp = TempReportPath(s);
  // A file left from an earlier run is never taken, since only this process's saves are recorded.
  if (!FileExists(temp)) return false;
  if (!desktop.DesignerSaved(temp)) {
    Trace("Vy_TempReport.rpt left alone: the designer did not save it in this run (" + temp + ")");
    return false;
  }
  std::string target = SamePath(reportFile);
  std::string folder = SamePath(s.reportFolder);
  std::string parent = fs::path(target).parent_path().string();
  // The normalized target folder must be the report folder or its Report_Rpt subfolder: with
  // folder /r, /r/Report_Rpt/inv.rpt is accepted and /x/inv.rpt refused. An empty report folder
  // refuses everything.
  bool inside = !s.reportFolder.empty() &&
                (parent == folder || parent == SamePath(JoinPath(s.reportFolder, "Report_Rpt")));
  if (!inside || target == SamePath(temp)) {
    Trace("Vy_TempReport.rpt not copied: " + reportFile +
          " is not a layout of the report folder or its Report_Rpt folder");
    return false;
  }
  std::error_code ec;
  fs::copy_file(temp, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    Trace("Vy_TempReport.rpt not copied to " + reportFile + ": " + ec.message());
    return false;
  }
  // A failed removal is only traced; the result stays true and the record is forgotten anyway.
  fs::remove(temp, ec);
  desktop.ForgetDesignerSave(temp);
  if (ec) Trace("Vy_TempReport.rpt could not be deleted: " + ec.message());
  Trace("Designer layout copied to " + reportFile);
  return true;
}

bool MayReplace(Desktop& desktop, const std::string& path, std::string_view title) {
  return !FileExists(path) ||
         desktop.MsgBox(path + " already exists.\r\nDo you want to replace it?", Buttons::YesNo,
                        Icon::Exclamation, title) == Answer::Yes;
}

bool RefusedOwnFile(Desktop& desktop, std::string_view what, const std::string& path,
                    std::string_view title) {
  const RunSettings& s = desktop.settings();
  // Without an own-files list nothing is refused; RefuseOwnFile returns the program file the path
  // would replace, which the message names.
  if (!s.ownFiles) return false;
  std::optional<std::string> own = RefuseOwnFile(
      std::string(title) + ": the " + std::string(what) + " " + path, path, s.ownFiles());
  if (!own) return false;
  desktop.MsgBox("The " + std::string(what) + " " + path + " would replace " + *own +
                     ", a file of the program.\r\nChoose another file.",
                 Buttons::Ok, Icon::Exclamation, title);
  return true;
}

PrintOutcome PrintWithDialog(Desktop& desktop, report::Report& report, std::string_view proc) {
  PrintOutcome outcome;
  bool chosen = false;
  try {
    // Cancelling the dialog or refusing an own file makes the callback return false. printed is
    // set only when printOut returns without throwing; an exception becomes the failure text, a
    // trace and a message box.
    report.printOut(true, 1, [&](report::PrintSettings& print) {
      chosen = desktop.PrintDialog(print) &&
               (print.file.empty() || !RefusedOwnFile(desktop, "PDF file", print.file, "Print"));
      return chosen;
    });
    outcome.printed = chosen;
  } catch (const std::exception& e) {
    outcome.failure = e.what();
    Trace(std::string(proc) + ": the report was not printed. Desc=" + outcome.failure);
    desktop.MsgBox("Unable to print the report: " + outcome.failure, Buttons::Ok,
                   Icon::Exclamation, "Print");
  }
  return outcome;
}

bool UnattendedFromEnvironment() { return !report::AttendedRun(); }

std::unique_ptr<Desktop> MakeDesktop(RunSettings settings) {
  if (UnattendedFromEnvironment()) return MakeUnattendedDesktop(std::move(settings));
  // The Qt desktop lives in the desktop module with the widgets.
  return report::RequireDesktopServices("The desktop with windows")
      .MakeQtDesktop(std::move(settings));
}

}  // namespace qz::desktop
