#include "app/main.h"

#include <filesystem>
#include <memory>

#include "app/job.h"
#include "app/job_items.h"
#include "app/mode_dispatch.h"
#include "app/printconf.h"
#include "app/routines.h"
#include "app/steps.h"
#include "app/windows_routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"

namespace qz::app {

namespace {

constexpr const char* kModule = "asModSaleInvoicePrint";

// The report and output folders from "local.accdb" beside the executable.
void ReadSettingsDatabase(Job& job, Steps& steps) {
  std::string file;
  steps.run(57, [&] { file = JoinPath(job.ProgramFolder, "local.accdb"); });
  if (!steps.test(58, [&] { return std::filesystem::exists(file); })) {
    steps.run(70, [&] { job.ReportFolder = job.ProgramFolder; });
    steps.run(71, [&] { job.OutputFolder = job.ProgramFolder; });
    return;
  }
  std::string connText;
  steps.run(59, [&] {
    connText = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + file +
               ";Persist Security Info=False;Jet OLEDB:Database Password=";
  });
  db::ConnectionPtr settings;
  steps.run(60, [&] { settings = db::Connection::open(connText); });
  db::Recordset rs;
  steps.run(62, [&] {
    if (!settings) throw Error(ErrorKind::ObjectClosed, "The settings database is not open");
    rs = settings->query("Select * from LocalInfo");
  });
  if (steps.test(63, [&] { return rs.isOpen() && rs.recordCount() > 0; })) {
    steps.run(64, [&] {
      rs.moveFirst();
      Value path = rs.field("FilePath");
      if (path.isMissing() || Trim(path.textOrEmpty()).empty()) return;
      std::optional<std::string> folder = ResolveOutsidePath(path.toText(), job.ProgramFolder);
      if (!folder) return;
      job.ReportFolder = *folder;
      job.OutputFolder = *folder;
    });
  }
  steps.run(67, [&] { rs.close(); });
  steps.run(68, [&] { settings.reset(); });
  // A settings database that cannot be read, or gives no usable folder, leaves the program
  // folder in place of an empty one (which would send every file to the root).
  if (job.ReportFolder.empty()) {
    WriteTrace("local.accdb gives no report folder; the program folder is used.");
    job.ReportFolder = job.ProgramFolder;
    job.OutputFolder = job.ProgramFolder;
  }
}

}  // namespace

int Main(int argc, char** argv) {
  Job job;
  job.ProgramFolder = ProgramFolder();
  std::unique_ptr<desktop::Desktop> desktop;
  job.desktopProvider = [&]() -> desktop::Desktop& {
    if (!desktop) {
      const WindowsRoutines* w = Windows();
      if (!w) throw Error(ErrorKind::NotBuilt, "The desktop is not available in this run");
      // The own files are asked when a dialog's file is chosen: the company database may be
      // opened after the desktop is made.
      desktop = w->MakeDesktop(desktop::RunSettings{job.UserName, job.WhatsAppMobile,
                                                    job.ReportFolder, job.PrinterName,
                                                    [&job] { return job.ProgramOwnFiles(); }});
    }
    return *desktop;
  };
  Steps steps("Main", kModule, true);
  StartedJob started;

  try {
    std::string& command = started.commandLine;
    std::vector<std::string>& items = started.items;
    steps.run(4, [&] { command = CommandLineOf(argc, argv); });
    steps.run(5, [&] {
      WriteTrace("Main start. App.Path=" + job.ProgramFolder + "; RawLength=" +
                 std::to_string(CharacterCount(command)) + "; Command=" + TraceJobText(MaskSecrets(command)));
    });
    steps.run(9, [&] { items = SplitJob(command, kItemSeparator); });
    steps.run(
        10, [&] { WriteTrace("Main split complete. ParamCount=" + std::to_string(items.size())); });

    // The parameter-file form: exactly two items, a file holding the job and a suffix of the
    // connection string.
    std::string suffix;
    if (items.size() == 2) {
      std::string path = items[0];
      suffix = items[1];
      std::string text;
      bool read = steps.run(15, [&] {
        // A relative name is taken from the current folder, as the job's exports are.
        std::error_code ec;
        const std::string current = std::filesystem::current_path(ec).string();
        std::optional<std::string> file = ResolveOutsidePath(path, ec ? job.ProgramFolder : current);
        if (!file) throw Error(ErrorKind::FileNotFound, "File not found: " + path);
        text = ReadParameterFile(*file, job.JobTextWasCp1252);
      });
      if (read && text.empty()) text = "(File is empty)";
      command = text;
      steps.run(23, [&] { items = SplitJob(command, kItemSeparator); });
    }
    // A text job first forgets the completion of the job before it (printconf.h).
    if (!items.empty() && PreviewModeOf(items[0]) == "DOSP_PREVIEW") StartTextJob(job);

    steps.run(25, [&] { job.WhatsAppMobile = FindWhatsAppMobileParam(items); });
    if (!job.WhatsAppMobile.empty()) WriteTrace("WhatsApp mobile param=" + job.WhatsAppMobile);

    steps.run(32, [&] { job.UserName = Piece(items, 9, "item"); });
    steps.run(36, [&] { job.CompanyConnString = Piece(items, 10, "item"); });
    if (!suffix.empty()) job.CompanyConnString += suffix;
    steps.run(41, [&] { job.PrinterName = Piece(items, 12, "item"); });
    started.forMail = 0;
    steps.run(44, [&] { started.forMail = ItemNumber(Piece(items, 13, "item")); });
    if (items.size() > 14 && !IsWhatsAppMobileParam(items[14])) started.pdfFileName = items[14];
    if (items.size() > 15 && !IsWhatsAppMobileParam(items[15])) started.pdfFileLocation = items[15];

    ReadSettingsDatabase(job, steps);

    steps.run(74, [&] { job.CompanyConnection = db::Connection::open(job.CompanyConnString); });

    return DispatchMode(job, started, steps);
  } catch (const EndOfJob& end) {
    return end.status;
  }
}

}  // namespace qz::app
