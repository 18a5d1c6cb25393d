/*
 * Builds the pieces the desktop tests share: a sample report made from an inline layout with
 * generated rows, a preview window set up as the report routines do, and a Qt desktop whose
 * message and save dialogs answer from queues. EnvVar saves a variable's old value when built and
 * puts it back when destroyed. FakePrograms writes shell scripts into a folder and, through two
 * EnvVar members, points PATH at that folder and DISPLAY at ":99" only for its own lifetime.
 */
#include "desktop_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "base/trace.h"
#include "desktop/preview_window.h"
#include "db/recordset.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::test {

std::string SampleLayoutXml() {
  return R"(<report format="quzprtwn-layout" version="1" title="Sample">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="item"><field name="name"/></table>
  <section kind="page-header" height="700">
    <text name="Heading" left="0" top="0" width="7000" height="500" size="18" bold="1">SAMPLE HEADING</text>
    <line name="Rule" left="0" top="600" width="7000" height="0"/>
  </section>
  <section kind="details" height="300">
    <field name="ItemName" left="0" top="0" width="5000" height="300">{item.name}</field>
  </section>
</report>
)";
}

// The dynamic_cast to a reference throws std::bad_cast if the desktop's preview form is not a
// PreviewWindow.
desktop::PreviewWindow& PrepareReportPreview(desktop::Desktop& desktop, const desktop::ReportPtr& report) {
  auto& form = dynamic_cast<desktop::PreviewWindow&>(desktop.PreviewForm());
  form.SetCaption("Print Preview");
  desktop.SetCurrentReport(report);
  form.SetDesignerReport(report);
  form.SetReportSource(report);
  form.ViewReport();
  form.SetZoom(1);
  return form;
}

// Row i holds "Item number i", so rows = 3 binds "Item number 1" to "Item number 3"; rows = 0
// binds an empty recordset.
desktop::ReportPtr SampleReport(int rows) {
  auto report = report::Report::fromXml(SampleLayoutXml(), "sample.rpt");
  std::vector<std::vector<Value>> data;
  for (int i = 1; i <= rows; ++i) data.push_back({Value("Item number " + std::to_string(i))});
  report->table(1).bind(db::Recordset({"name"}, data));
  return report;
}

// Emitting textActivated after selectNameFilter makes the dialog react as it does to a person's
// pick. A full path such as "/tmp/a/b.pdf" opens "/tmp/a" and types "b.pdf"; a relative name is
// typed as given.
void FillSaveDialog(QFileDialog& dialog, const QString& type, const QString& name) {
  dialog.selectNameFilter(type);
  if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo")) emit types->textActivated(type);
  const QFileInfo typed(name);
  if (typed.isAbsolute()) dialog.setDirectory(typed.absolutePath());
  if (auto* box = dialog.findChild<QLineEdit*>("fileNameEdit"))
    box->setText(typed.isAbsolute() ? typed.fileName() : name);
}

desktop::ReportPtr UnrenderableReport() {
  auto parent = report::Report::fromXml(
      R"(<report format="quzprtwn-layout" version="1" title="Outer">
  <section kind="details" height="300"/>
  <subreport name="Inner"><section kind="details" height="300"/></subreport>
</report>
)",
      "outer.rpt");
  // The pointer is built with the parent passed alongside the subreport, which is opened from
  // inside that parent.
  return desktop::ReportPtr(parent, &parent->openSubreport("Inner"));
}

// The old value is read before the change so that the destructor can restore it.
EnvVar::EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* v = std::getenv(name)) old_ = v;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// A variable that did not exist before is unset again. Two EnvVars on one name restore correctly
// only if destroyed in reverse order of creation.
EnvVar::~EnvVar() {
  if (old_)
    setenv(name_.c_str(), old_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

std::string TraceText() { return ReadFile(TraceFilePath()); }

// Every box is recorded before it is answered; scripted answers are used first in, first out.
desktop::Answer ScriptedDesktop::MsgBox(std::string_view text, desktop::Buttons buttons,
                                        desktop::Icon icon, std::string_view title) {
  boxes.push_back({std::string(text), std::string(title), buttons, icon});
  if (!answers.empty()) {
    desktop::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (buttons) {
    case desktop::Buttons::YesNo: return desktop::Answer::No;
    case desktop::Buttons::SaveDiscardCancel: return desktop::Answer::Cancel;
    default: return desktop::Answer::Ok;
  }
}

// An empty queue cancels, and so does a queued nullopt entry.
std::optional<desktop::SavedFile> ScriptedDesktop::SaveFileDialog(const desktop::SaveDialog& d) {
  saveDialogs.push_back(d);
  if (saveNames.empty()) return std::nullopt;
  auto name = saveNames.front();
  saveNames.pop_front();
  return name;
}

namespace {

// Mode 0755 makes the script executable, so a PATH lookup runs it.
void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

}  // namespace

// xdg-open exits with FAKE_WHATSAPP_EXIT (default 0) for "whatsapp:" addresses; xdotool "search"
// prints FAKE_WINDOW and exits 0 when it is set, 1 otherwise.
FakePrograms::FakePrograms(const std::string& folder, bool xdgOpen, bool xdotool)
    : folder_(folder),
      // Only the fake folder (the scripts use shell built-ins): a real program is never reached.
      path_("PATH", folder),
      display_("DISPLAY", std::string(":99")) {
  std::filesystem::create_directories(folder);
  if (xdgOpen)
    WriteScript(folder + "/xdg-open",
                "printf '%s\\n' \"$*\" >> \"" + folder + "/xdg-open.log\"\n"
                "case \"$1\" in whatsapp:*) exit \"${FAKE_WHATSAPP_EXIT:-0}\";; esac\nexit 0\n");
  if (xdotool)
    WriteScript(folder + "/xdotool",
                "printf '%s\\n' \"$*\" >> \"" + folder + "/xdotool.log\"\n"
                "case \"$1\" in\n"
                "  search) if [ -n \"$FAKE_WINDOW\" ]; then echo \"$FAKE_WINDOW\"; exit 0; fi; exit 1;;\n"
                "esac\nexit 0\n");
}

// log("xdotool") reads <folder>/xdotool.log, one line per call.
std::string FakePrograms::log(const std::string& program) const {
  return ReadFile(folder_ + "/" + program + ".log");
}

}  // namespace qz::test
