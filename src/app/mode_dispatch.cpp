/*
 * Decides how a job runs from the first twelve characters of item 0, then carries it out.
 * DispatchMode tests the preview mode words in table order, each test as a numbered step; the
 * first that holds runs its handler, and when none holds the job goes to WindowsPrinting with the
 * items. The preview handlers split the job text on the field separator and read each field in a
 * step of its own, so a bad field is traced and left empty instead of ending the job; a table of
 * kinds then picks the one routine to call. CUST_PREVIEW and Windows printing return OutputStatus,
 * DOSP_PREVIEW returns what FinishTextJob decides, and the barcode and grid previews always return
 * 0.
 */
#include "app/mode_dispatch.h"

#include <chrono>
#include <thread>

#include "app/job_items.h"
#include "app/layout_dispatch.h"
#include "app/layout_records.h"
#include "app/printconf.h"
#include "app/routines.h"
#include "app/windows_routines.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/passbook.h"

namespace qz::app {

namespace {

using Fields = std::vector<std::string>;

// Field i of the "@" fields, read by a step of its own: a missing field fails that step, which is
// traced, and the value stays empty.
std::string ReadField(const Fields& fields, size_t i, int step, Steps& steps) {
  std::string value;
  steps.run(step, [&] { value = Piece(fields, i, "field"); });
  return value;
}

// The exit status of a job that prints through a report or the passbook: 3, with a trace line,
// when output it asked for was not made (each failure traced where it happened).
int OutputStatus(const Job& job) {
  // A failed step alone does not change the status: only a failure recorded through
  // Job::FailOutput turns the status to 3.
  if (!job.OutputError()) return 0;
  WriteTrace("The job's output was not made: " + *job.OutputError() + "; exit status " +
             std::to_string(kExitOutputFailed) + ".");
  return kExitOutputFailed;
}

// Blocks the calling thread; only the VANLOAD and VANLOADQ kinds use it, before their call.
void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// ---- "CUST_PREVIEW" -------------------------------------------------------------------------

struct CustFields {
  // Fields 1, 2, 3 and 6 of a CUST_PREVIEW job; `kind` selects the row of kCustKinds. The dates of
  // fields 4 and 5 go onto the job instead.
  std::string kind, dataSetList, reportFile, title;
};

// One row of the kind table: the step numbers go to steps.run, so a failure is traced under that
// step. `call` takes the fields by non-const reference because the routines take non-const
// strings.
struct CustKind {
  std::string_view kind;
  int pauseStep;  // 0: no pause; otherwise the run pauses 1000 ms first
  int callStep;
  void (*call)(Job&, CustFields&);
};

// The report file field is passed as the party code. The data set list is split on "#": "A#B#C"
// gives the pieces A, B and C, while "A#B" has no piece 2, so Piece throws and nothing is printed.
void Passbook(Job& job, CustFields& f) {
  // No earlier page is left to print when the fields below cannot be read.
  text::RemovePassbookOutput(job.OutputFolder);
  try {
    Fields pieces = Split(f.dataSetList, "#");
    std::string p0 = Piece(pieces, 0, "piece"), p1 = Piece(pieces, 1, "piece"),
                p2 = Piece(pieces, 2, "piece");
    RouteCall("PrintPartyPassbook", PrintPartyPassbook, job, f.reportFile, p0, p1, p2);
  } catch (const std::exception& e) {
    // A passbook that could not run has printed nothing: as a stopped one, a failure.
    job.FailOutput(std::string("PrintPartyPassbook stopped: ") + e.what());
    // Rethrown so that step 90 fails as well and is traced.
    throw;
  }
}

// Matched exactly against field 1. A kind not in the table calls nothing and records no failure,
// so the job ends with status 0.
const CustKind kCustKinds[] = {
    {"DAYBOOK", 0, 85,
     [](Job& j, CustFields& f) {
       RouteWindows("ZR_DayBookPrint", &WindowsRoutines::ZR_DayBookPrint, j, f.reportFile,
                    f.dataSetList);
     }},
    {"REPORT", 0, 87,
     [](Job& j, CustFields& f) {
       RouteWindows("ZR_ShowCustomPreview", &WindowsRoutines::ZR_ShowCustomPreview, j, f.reportFile,
                    f.dataSetList, f.title);
     }},
    {"PASSBOOK", 0, 90, Passbook},
    {"VANLOAD", 92, 93,
     [](Job& j, CustFields& f) {
       RouteWindows("VanLoadPreview", &WindowsRoutines::VanLoadPreview, j, f.reportFile,
                    f.dataSetList);
     }},
    {"VANLOADQ", 95, 96,
     [](Job& j, CustFields& f) {
       RouteWindows("VanLoadQtyPreview", &WindowsRoutines::VanLoadQtyPreview, j, f.reportFile,
                    f.dataSetList);
     }},
};

// A date field that does not parse fails its step, and the job's date keeps the value it had
// before.
int CustPreview(Job& job, StartedJob& started, Steps& steps) {
  Fields fields;
  steps.run(77, [&] { fields = SplitJob(started.commandLine, kFieldSeparator); });
  CustFields f;
  f.kind = ReadField(fields, 1, 78, steps);
  f.dataSetList = ReadField(fields, 2, 79, steps);
  f.reportFile = ReadField(fields, 3, 80, steps);
  // ParseDateText gives no value for text that is not a date; the TypeMismatch throw is what makes
  // that step fail.
  auto readDate = [&](size_t i, int step, double& date) {
    steps.run(step, [&] {
      std::optional<double> d = ParseDateText(Piece(fields, i, "field"));
      if (!d) throw Error(ErrorKind::TypeMismatch, "Type mismatch: not a date");
      date = *d;
    });
  };
  readDate(4, 81, job.ReportFromDate);
  readDate(5, 82, job.ReportToDate);
  f.title = ReadField(fields, 6, 83, steps);
  for (const auto& k : kCustKinds) {
    if (k.kind != f.kind) continue;
    // A pauseStep of 0 marks a kind without a pause.
    if (k.pauseStep) steps.run(k.pauseStep, [] { Pause(1000); });
    steps.run(k.callStep, [&] { k.call(job, f); });
    break;
  }
  // A text file (the passbook's) or a report that could not be made ends the job with its status.
  return OutputStatus(job);
}

// ---- "DOSP_PREVIEW" -------------------------------------------------------------------------

struct DospFields {
  // Fields 1 to 7 of a DOSP_PREVIEW job; copies is field 4 read as a 16-bit number and stays 0
  // when that read fails.
  std::string kind, numbers, recordName, headerTable, detailTable, outputFileName;
  int16_t copies = 0;
};

// `word` is matched exactly. `printer` is the name used both in the call trace and in the failure
// text, and `step` numbers the call's step.
struct TextKind {
  std::string_view word;
  const char* printer;
  int step;
  void (*call)(std::string_view printer, Job&, DospFields&);
};

// One instantiation per text printer, bound at compile time, so that every table row holds a plain
// function pointer of one signature. The printer's returned file name is dropped.
template <TextPrinter P>
void Printer(std::string_view printer, Job& job, DospFields& f) {
  RouteCall(printer, P, job, f.numbers, f.recordName, f.copies, f.headerTable, f.detailTable,
            f.outputFileName);
}

// The scheme circular takes only field 2, the numbers, as the circular number.
void SchemeCircular(std::string_view printer, Job& job, DospFields& f) {
  RouteCall(printer, PrintSchemeCircular, job, f.numbers);
}

// The kinds, in the order they are tested.
const TextKind kTextKinds[] = {
    {"DISTRIBUTION", "PrintSaleDocumentText", 127, Printer<PrintSaleDocumentText>},
    {"TRANSFEROUT", "PrintSaleDocumentText", 127, Printer<PrintSaleDocumentText>},
    {"SAMPLE", "PrintSaleDocumentText", 127, Printer<PrintSaleDocumentText>},
    {"PACKINGSLIP", "PrintSaleDocumentText", 127, Printer<PrintSaleDocumentText>},
    {"QUOTATION", "PrintSaleDocumentText", 127, Printer<PrintSaleDocumentText>},
    {"PURCHASE", "PrintPurchaseDocumentText", 129, Printer<PrintPurchaseDocumentText>},
    {"TRANSFERIN", "PrintPurchaseDocumentText", 129, Printer<PrintPurchaseDocumentText>},
    {"CHALLAN", "PrintPurchaseDocumentText", 129, Printer<PrintPurchaseDocumentText>},
    {"MJOURNAL", "PrintAccountDocumentText", 131, Printer<PrintAccountDocumentText>},
    {"MONEYRECEIPT", "PrintAccountDocumentText", 131, Printer<PrintAccountDocumentText>},
    {"VOUCHER", "PrintAccountDocumentText", 131, Printer<PrintAccountDocumentText>},
    {"JOURNAL", "PrintAccountDocumentText", 131, Printer<PrintAccountDocumentText>},
    {"CREDITNOTE", "PrintNoteDocumentText", 133, Printer<PrintNoteDocumentText>},
    {"DEBITNOTE", "PrintNoteDocumentText", 133, Printer<PrintNoteDocumentText>},
    {"REPLACEIN", "PrintNoteDocumentText", 133, Printer<PrintNoteDocumentText>},
    {"REPLACEOUT", "PrintReplaceOutDocumentText", 135, Printer<PrintReplaceOutDocumentText>},
    {"SALEORDER", "PrintOrderDocumentText", 137, Printer<PrintOrderDocumentText>},
    {"ORDERFORM", "PrintOrderDocumentText", 137, Printer<PrintOrderDocumentText>},
    {"GODOWNTRANSFER", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"HOLD", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"BREAKAGE", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"SURPLUS", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"SHORTAGE", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"RELEASE", "PrintStockDocumentText", 139, Printer<PrintStockDocumentText>},
    {"SCHEMECIRCULAR", "PrintSchemeCircular", 141, SchemeCircular},
};

// A linear search in table order; nullptr when no word equals the kind.
const TextKind* TextKindOf(std::string_view kind) {
  for (const auto& k : kTextKinds)
    if (k.word == kind) return &k;
  return nullptr;
}

int DospPreview(Job& job, StartedJob& started, Steps& steps) {
  Fields fields;
  steps.run(100, [&] { fields = SplitJob(started.commandLine, kFieldSeparator); });
  DospFields f;
  f.kind = ReadField(fields, 1, 101, steps);
  f.numbers = ReadField(fields, 2, 102, steps);
  f.recordName = ReadField(fields, 3, 103, steps);
  // ItemNumber turns the field into a 16-bit value; a non-number or an out-of-range value fails
  // step 104.
  steps.run(104, [&] { f.copies = ItemNumber(Piece(fields, 4, "field")); });
  f.headerTable = ReadField(fields, 5, 105, steps);
  f.detailTable = ReadField(fields, 6, 106, steps);
  f.outputFileName = ReadField(fields, 7, 107, steps);
  // One line of printconf.txt names the file: a line break in the name cannot add another.
  if (size_t end = f.outputFileName.find_first_of("\r\n"); end != std::string::npos) {
    std::string firstLine = f.outputFileName.substr(0, end);
    WriteTrace("The output file name \"" + TraceItem(f.outputFileName) +
               "\" holds a line break; its first line \"" + TraceItem(firstLine) + "\" is taken.");
    f.outputFileName = std::move(firstLine);
  }

  // The sector mode, on a connection of its own.
  job.SectorMode = "QUZW";
  steps.run(108, [&] {
    db::ConnectionPtr second = db::Connection::open(job.CompanyConnString);
    job.SectorMode = ReadSectorMode(*second);
  });

  job.ReportFolder = job.ProgramFolder;
  job.OutputFolder = job.ProgramFolder;

  // An unknown kind runs no printer and records no failure, so FinishTextJob still writes
  // printconf.txt.
  if (const TextKind* k = TextKindOf(f.kind)) {
    // A printer stopped by an error has not finished its output file.
    std::string stopped;
    // steps.run answers false when the lambda threw. The catch keeps the message before
    // rethrowing, so the step is traced and the failure text names the cause.
    const bool finished = steps.run(k->step, [&] {
      try {
        k->call(k->printer, job, f);
      } catch (const std::exception& e) {
        stopped = e.what();
        throw;
      }
    });
    if (!finished) job.FailOutput(std::string(k->printer) + " stopped: " + stopped);
  }

  // The company connection is released before printconf.txt is handled.
  steps.run(143, [&] { job.CompanyConnection.reset(); });
  return FinishTextJob(job, f.outputFileName, steps);
}

// ---- "BARC_PREVIEW", "GRID_PREVIEW" ---------------------------------------------------------

int BarcPreview(Job& job, StartedJob& started, Steps& steps) {
  Fields fields;
  // Fields 1 and 2 are the report file and the alternative file. Both are read inside the one
  // step, so a missing field skips the call.
  steps.run(158, [&] { fields = SplitJob(started.commandLine, kFieldSeparator); });
  steps.run(159, [&] {
    std::string file = Piece(fields, 1, "field"), alternative = Piece(fields, 2, "field");
    RouteWindows("BarcodePreview", &WindowsRoutines::BarcodePreview, job, file, alternative);
  });
  // Always 0: an output failure the routine recorded is not looked at here.
  return 0;
}

int GridPreviewMode(Job& job, StartedJob& started, Steps& steps) {
  Fields fields;
  steps.run(162, [&] { fields = SplitJob(started.commandLine, kFieldSeparator); });
  // As in BarcPreview, fields 1 and 2 are the file and the title, and a missing field skips the
  // call.
  steps.run(163, [&] {
    std::string file = Piece(fields, 1, "field"), title = Piece(fields, 2, "field");
    RouteWindows("GridPreview", &WindowsRoutines::GridPreview, job, file, title);
  });
  return 0;
}

// ---- Windows printing -----------------------------------------------------------------------

int WindowsPrinting(Job& job, StartedJob& started, Steps& steps) {
  // Items 0 to 7 are all read inside step 166: a missing item, or an item 3 that is not a 16-bit
  // number, skips the whole call.
  const auto& items = started.items;
  steps.run(166, [&] {
    std::string item0 = Piece(items, 0, "item"), recNm = Piece(items, 1, "item");
    Value recno(Piece(items, 2, "item"));
    // Item 3 is read as a number as part of the call: a value beyond 16 bits fails the call.
    int16_t item3 = ItemNumber(Piece(items, 3, "item"));
    std::string item4 = Piece(items, 4, "item"), copies = Piece(items, 5, "item");
    std::string device = Piece(items, 6, "item"), transferOut = Piece(items, 7, "item");
    WindowsPrintingCustom(job, item0, recNm, recno, item3, item4, copies, device, transferOut,
                          started.forMail, started.pdfFileName, started.pdfFileLocation);
  });
  return OutputStatus(job);
}

// `testStep` numbers the step that compares item 0 with `word`.
struct PreviewMode {
  std::string_view word;
  int testStep;
  int (*run)(Job&, StartedJob&, Steps&);
};

// Tested in this order. Each word is exactly twelve characters, so the twelve-character prefix of
// item 0 must equal the whole word.
const PreviewMode kPreviewModes[] = {
    {"CUST_PREVIEW", 76, CustPreview},
    {"DOSP_PREVIEW", 99, DospPreview},
    {"BARC_PREVIEW", 157, BarcPreview},
    {"GRID_PREVIEW", 161, GridPreviewMode},
};

}  // namespace

// "DOSP_PREVIEW@..." gives "DOSP_PREVIEW", while "dosp_preview" or an item 0 shorter than twelve
// characters gives "".
std::string_view PreviewModeOf(std::string_view item0) {
  for (const auto& m : kPreviewModes)
    if (item0.substr(0, 12) == m.word) return m.word;
  return {};
}

const char* TextPrinterNameOf(std::string_view kind) {
  const TextKind* k = TextKindOf(kind);
  return k ? k->printer : nullptr;
}

// The first mode whose test holds runs; when none holds, the job falls through to WindowsPrinting.
int DispatchMode(Job& job, StartedJob& started, Steps& steps) {
  for (const auto& m : kPreviewModes) {
    bool held = steps.test(m.testStep, [&] {
      return std::string_view(Piece(started.items, 0, "item")).substr(0, 12) == m.word;
    });
    if (held) return m.run(job, started, steps);
  }
  return WindowsPrinting(job, started, steps);
}

}  // namespace qz::app
