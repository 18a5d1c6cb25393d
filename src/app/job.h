// The run context of one print job: the run settings that start-up sets, the company connection
// shared by the run, the folders, the sector mode, and the values the Windows layout dispatch hands
// to the report routines. Every routine the dispatch calls takes it first: nothing of a job lives in
// a global.
//
// Contract:
// - One Job per process, made by Main; texts start empty and numbers 0 until start-up sets them.
// - `CompanyConnection` is opened once at start-up and may be null when it could not be opened:
//   a routine that needs it fails in its own step. The layout dispatch and the report routines
//   work on it too (JobConnection): one connection per job, whose statements stay prepared for
//   every document and copy of a batch; only where it is missing they open their own with
//   `CompanyConnString`.
// - The desktop is created on first use (`Desktop()`), with the run settings of that moment; a
//   job that shows nothing never starts Qt. It comes from the Windows module
//   (app/windows_routines.h); when that cannot be loaded, `Desktop()` throws qz::Error.
// - Output that the job asked for and that could not be made calls FailOutput(): a text file
//   that could not be created, written or closed, a text printer or passbook stopped by an error,
//   an export or a mail PDF that made no file, a print the print system refused. The job then
//   ends with exit status 3, and a text job leaves no "printconf.txt" (printconf.h). The first
//   message is kept; every failure has traced its own line where it happened.
// - No output replaces one of the program's own files (ProgramOwnFiles(), base/paths.h OwnFileAt).
// - Header-only, so that every layer that receives the context can use it without linking the
//   job launch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/module.h"
#include "base/paths.h"
#include "base/trace.h"
#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"

namespace qz::desktop {
class Desktop;
}

namespace qz::app {

// The ten 32-bit page values of a layout row, handed by reference and in this order to most
// report routines: the output kind, then the layout columns.
struct PageValues {
  int32_t kind = 0;             // output kind (OutputKind)
  int32_t productheader = 0;    // above 0: printer set-up before the output
  int32_t bottomlinestyle = 0;  // paper code; 256 user-defined (line10 x line11)
  int32_t line10 = 0;           // user paper length
  int32_t line11 = 0;           // user paper width
  int32_t pheadertype = 0;      // orientation 1 or 2; other values keep the layout's
  int32_t line12 = 0;           // margins, used when above 0
  int32_t line13 = 0;
  int32_t line14 = 0;
  int32_t line15 = 0;
};

// Output kinds of the output word (item 6).
enum OutputKind : int32_t {
  kPreview = 0,
  kPrinter = 1,
  kExcel = 2,
  kWord = 3,
  kText = 4,
  kPdf = 5,
  kMailPdf = 6,
};

struct Job {
  // Start-up settings.
  std::string ProgramFolder;  // where the trace, local.accdb, printconf.txt live
  std::string CompanyConnString;
  db::ConnectionPtr CompanyConnection;  // null when it could not be opened (or after the text path)
  std::string ReportFolder;
  std::string OutputFolder;
  std::string UserName;
  std::string PrinterName;
  std::string WhatsAppMobile;
  // Report dates of "CUST_PREVIEW" (serials; 0 is the zero date).
  double ReportFromDate = 0;
  double ReportToDate = 0;
  // "QUZR" when the company table has a row with sectorid 5, else "QUZW"; set by the dispatch.
  std::string SectorMode;
  // Set only for a transfer-out in "QUZR" mode: 1 when the report's eighth table has "sno".
  int16_t ReportHasSnoField = 0;
  // Set by the dispatch for each pass of its per-copy loops (sale invoices in batch printing,
  // transfer-outs to the printer): the copy the pass prints, 1 to the job's copies; 0 outside
  // them. The routine prints that copy's title, as one call for all the copies prints copy k's
  // title on copy k.
  int16_t CopyOfPass = 0;
  // ParameterRow: the run-wide "select * from parameter" recordset. The text printers open it at
  // the start of their job; it stays unopened on the Windows path (then the report-side amount
  // format uses 4 decimals).
  db::Recordset ParameterRow;
  // The job text came from a parameter file read as Windows-1252 (its items were converted to
  // UTF-8); "printconf.txt" then repeats the output name in the file's own bytes.
  bool JobTextWasCp1252 = false;

  // The desktop of the run, created on first use.
  desktop::Desktop& Desktop() { return desktopProvider(); }
  std::function<desktop::Desktop&()> desktopProvider;

  // Output that could not be made (see the contract above).
  void FailOutput(std::string message) {
    if (!outputError) outputError = std::move(message);
  }
  const std::optional<std::string>& OutputError() const { return outputError; }

  // The files of the program that no output may replace: the trace, "local.accdb",
  // "printconf.txt", the layouts of the report folder, the company database, and the executable
  // with its modules.
  OwnFiles ProgramOwnFiles() const {
    const std::string folder = ProgramFolder.empty() ? ::qz::ProgramFolder() : ProgramFolder;
    OwnFiles own;
    own.files = {TraceFilePath(), JoinPath(folder, "local.accdb"), JoinPath(folder, "printconf.txt")};
    if (CompanyConnection) {
      own.files.push_back(CompanyConnection->file());
    } else if (std::string company = db::DatabaseFileOf(CompanyConnString); !company.empty()) {
      if (std::optional<std::string> path = ResolveOutsidePath(company, folder))
        own.files.push_back(*path);
    }
    for (std::string& file : ExecutableFiles()) own.files.push_back(std::move(file));
    own.layoutFolders = {ReportFolder.empty() ? folder : ReportFolder};
    return own;
  }

  // The decimals setting of the parameter row when it is open and readable.
  std::optional<Value> DecimalUpto() const {
    if (!ParameterRow.isOpen() || ParameterRow.eof() || !ParameterRow.hasField("decimalupto"))
      return std::nullopt;
    return ParameterRow.field("decimalupto");
  }

 private:
  std::optional<std::string> outputError;
};

// The connection a step of the job works on: the job's own, or a new one on its connection text
// when the job has none (throws DatabaseOpen as Connection::open does).
inline db::ConnectionPtr JobConnection(const Job& job) {
  return job.CompanyConnection ? job.CompanyConnection : db::Connection::open(job.CompanyConnString);
}

}  // namespace qz::app
