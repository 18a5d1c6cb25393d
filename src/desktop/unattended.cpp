// The unattended desktop: nothing waits for a person, everything the user would have seen is
// traced.
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "base/trace.h"
#include "desktop/desktop.h"
#include "desktop/pages.h"
#include "report/desktop_services.h"
#include "report/report.h"

namespace qz::desktop {

namespace {

class UnattendedPreview : public VY_FrmReport {
 public:
  explicit UnattendedPreview(Desktop& desktop) : desktop_(desktop) {}

  void SetCaption(std::string_view caption) override { caption_ = caption; }
  std::string Caption() const override { return caption_; }
  void SetReportSource(ReportPtr report) override { report_ = std::move(report); }
  ReportPtr ReportSource() const override { return report_; }
  void ViewReport() override {}
  void SetZoom(int level) override { zoom_ = level; }
  int Zoom() const override { return zoom_; }
  void RefreshReport(bool) override {}
  int PageCount() const override { return pages_; }
  int CurrentPage() const override { return pages_ > 0 ? 1 : 0; }
  void ShowPage(int) override {}
  void SetExportPath(std::string) override {}  // nobody presses Export
  void SetDesignerReport(ReportPtr) override {}  // the designer never opens

  void ShowModal() override { RenderAndClose(); }
  void Show() override { RenderAndClose(); }
  void Unload() override {
    if (unloaded_) return;
    unloaded_ = true;
    desktop_.PreviewUnloaded();
  }

 private:
  // Every page is drawn, as the viewer would, so that a report that cannot be laid out shows in
  // the trace; then the window closes at once.
  void RenderAndClose() {
    try {
      pages_ = report_ ? ReportPageCount(report_) : 0;
      for (int p = 1; p <= pages_; ++p) RenderReportPage(report_, p, 72);
      Trace("Preview \"" + caption_ + "\": " + std::to_string(pages_) +
            " page(s) rendered, closed (unattended)");
      KeepAsPdf();
    } catch (const std::exception& e) {
      Trace("Preview \"" + caption_ + "\": the report could not be rendered: " + e.what());
    }
    Unload();
  }

  // With QUZPRTWN_PREVIEW_PDF naming a folder, the report shown is also written there as
  // "preview-<n>.pdf" (the first free n from 1), so that a run without a person can be checked
  // page by page.
  void KeepAsPdf() {
    const char* folder = std::getenv("QUZPRTWN_PREVIEW_PDF");
    if (!report_ || !folder || !*folder) return;
    std::string path;
    for (int n = 1; path.empty() || std::filesystem::exists(path); ++n)
      path = std::string(folder) + "/preview-" + std::to_string(n) + ".pdf";
    report_->exportTo(report::ExportFormat::Pdf, path);
    Trace("Preview \"" + caption_ + "\": kept as " + path);
  }

  Desktop& desktop_;
  std::string caption_ = "Print (Preview)";
  ReportPtr report_;
  int zoom_ = 0;
  int pages_ = 0;
  bool unloaded_ = false;
};

const char* ButtonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::YesNoCancel: return "Yes/No/Cancel";
    case Buttons::SaveDiscardCancel: return "Save/Discard/Cancel";
  }
  return "";
}

}  // namespace

Answer UnattendedAnswer(std::string_view text, Buttons buttons, std::string_view title) {
  bool yesNo = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
  bool discard = buttons == Buttons::SaveDiscardCancel;
  Trace("MsgBox \"" + std::string(title) + "\": " + std::string(text) + " [" +
        ButtonsName(buttons) + "] -> " + (yesNo ? "No" : discard ? "Discard" : "OK"));
  return yesNo ? Answer::No : discard ? Answer::Discard : Answer::Ok;
}

namespace {

class UnattendedDesktop : public Desktop {
 public:
  explicit UnattendedDesktop(RunSettings s) : Desktop(std::move(s)) {}

  bool attended() const override { return false; }

  Answer MsgBox(std::string_view text, Buttons buttons, Icon, std::string_view title) override {
    return UnattendedAnswer(text, buttons, title);
  }
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override {
    Trace("InputBox \"" + std::string(title) + "\": " + std::string(prompt) + " -> \"" +
          std::string(defaultText) + "\"");
    return std::string(defaultText);
  }
  std::optional<SavedFile> SaveFileDialog(const SaveDialog& d) override {
    Trace("Save dialog \"" + d.title + "\" (" + d.fileName + ") -> cancelled");
    return std::nullopt;
  }
  bool PrinterSetup(PrinterChoice& c) override {
    Trace("Printer set-up (" + (c.printerName.empty() ? std::string("default printer")
                                                      : c.printerName) +
          ") -> accepted unchanged");
    return true;
  }
  bool PrintDialog(report::PrintSettings&) override {
    Trace("Print dialog -> accepted with default options");
    return true;
  }
  bool OpenFile(const std::string& path) override {
    Trace("Open file skipped (unattended): " + path);
    return false;
  }
  bool OpenAddress(const std::string& address) override {
    Trace("Open address skipped (unattended): " + address);
    return false;
  }
  bool CopyFileToClipboard(const std::string& path) override {
    Trace("Clipboard skipped (unattended): " + path);
    return false;
  }
  bool ActivateWindow(std::string_view title) override {
    Trace("Window activation skipped (unattended): " + std::string(title));
    return false;
  }
  bool SendKeys(std::string_view keys) override {
    Trace("Keystroke skipped (unattended): " + std::string(keys));
    return false;
  }
  void Sleep(int) override {}
  void DoEvents() override {}

 protected:
  std::unique_ptr<VY_FrmReport> CreatePreviewForm() override {
    return std::make_unique<UnattendedPreview>(*this);
  }
};

}  // namespace

std::unique_ptr<Desktop> MakeUnattendedDesktop(RunSettings settings) {
  // Drawing pages needs fonts, which need an application object; nothing here shows a window, so
  // a run without a person never loads the widgets for it.
  report::EnsureGuiApplication();
  return std::make_unique<UnattendedDesktop>(std::move(settings));
}

}  // namespace qz::desktop
