/*
 * Chooses and calls the Windows report routine for one layout record, using values from the job
 * items, the company database and the layout row. WindowsPrintingCustom runs in a fixed order:
 * open the job's connection, read copies and the sector mode, open the layout row, check its
 * report file, read the layout values, read `defaultprintset` when the output is the printer, then
 * look up the style code. Everything a routine takes is gathered in one LayoutCall. The call holds
 * the caller's recno and transfer-out text by reference, so a routine that rewrites them is seen
 * by the caller. Each step runs through one Steps object with step number 0.
 */
#include "app/layout_dispatch.h"

#include <cstdlib>
#include <utility>

#include "app/job_items.h"
#include "app/layout_records.h"
#include "app/output.h"
#include "app/routines.h"
#include "app/steps.h"
#include "app/windows_routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/number_list.h"
#include "base/paths.h"
#include "base/text.h"
#include "desktop/desktop.h"

namespace qz::app {

namespace {

// The procedure name given to Steps and to SplitNumberList.
constexpr std::string_view kProc = "WindowsPrintingCustom";

// An output word and its output kind. OutputKindOf searches these entries in order.
struct OutputWord {
  std::string_view word;
  int32_t kind;
};
constexpr OutputWord kOutputWords[] = {
    {"PREVIEW", kPreview}, {"PRINTER", kPrinter}, {"MS-EXCEL", kExcel},  {"MS-WORD", kWord},
    {"TXT", kText},        {"PDF", kPdf},         {"MAILPDF", kMailPdf},
};

// What every report routine call of one layout record is made from.
struct LayoutCall {
  // The fields from here to `quzr` must stay in this order, because WindowsPrintingCustom fills
  // them by aggregate initialisation.
  Job& job;
  Steps& steps;
  Value reportFile;
  // This is the caller's own recno. Single calls hand it to the routine as it is, and sale invoice
  // batches overwrite it with each document number in turn.
  Value& recno;
  PageValues page;
  // WindowsPrintingCustom never leaves this at 0: a copies item of 0, or one that cannot be read,
  // becomes 1.
  int16_t copies = 1;
  LayoutValues lv;
  std::string& transferOutText;
  int16_t forMail = 0;
  std::string pdfFileName;
  std::string pdfFileLocation;
  bool printer = false;  // the output word is exactly "PRINTER"
  bool defaultPrintSetTwo = false;
  // SectorMode is "QUZR" only when ReadSectorMode found a company row with sectorid 5. It is
  // "QUZW" otherwise, including when the connection failed.
  bool quzr() const { return job.SectorMode == "QUZR"; }
};

// Table words of the documents.
Value W(const char* word) { return Value(word); }

// One pass of a per-copy loop: the routine called with copies 1 prints copy `copy` of the job,
// with that copy's title (Job::CopyOfPass), and the job forgets the pass afterwards.
template <class Call>
void CopyPass(LayoutCall& c, int copy, Call&& call) {
  // CopyOfPass is set before the call and put back to 0 after it, so 0 is its value outside any
  // pass.
  c.job.CopyOfPass = static_cast<int16_t>(copy);
  c.steps.run(0, std::forward<Call>(call));
  c.job.CopyOfPass = 0;
}

void CallSaleInvoiceOnce(LayoutCall& c, Value& recno, int16_t copies) {
  // Each call starts from copies of the layout's page, flags and file names rather than from the
  // LayoutCall fields themselves.
  PageValues p = c.page;
  // The QUZR routine takes neither the layout flags nor the mail and PDF values.
  if (c.quzr()) {
    RouteWindows("VY_SaleInvoicePreview_QUZR", &WindowsRoutines::VY_SaleInvoicePreview_QUZR, c.job,
                 c.reportFile, recno, W("SALE"), W("sale"), W("saledetail"), p, copies);
    return;
  }
  LayoutValues lv = c.lv;
  int16_t forMail = c.forMail;
  std::string pdfName = c.pdfFileName, pdfLocation = c.pdfFileLocation;
  RouteWindows("VY_SaleInvoicePreview", &WindowsRoutines::VY_SaleInvoicePreview, c.job,
               c.reportFile, recno, W("SALE"), W("sale"), W("saledetail"), p, copies,
               lv.productOrder, lv.balanceSwitch, lv.adjustments, lv.totals, forMail, pdfName,
               pdfLocation);
}

// Sale invoice: batch printing one document and one copy per call, or one call for the list.
void SaleInvoice(LayoutCall& c) {
  // A batch happens only for printer output, and then either defaultprintset is 2 or more than one
  // copy was asked for. Example: PRINTER with copies 3 is a batch even without defaultprintset 2.
  // PREVIEW with copies 3 is one call with copies 3.
  bool batch = c.printer && (c.defaultPrintSetTwo || c.copies > 1);
  if (batch) {
    // Each document once, as every routine splits a list: an empty item names none, and a
    // number listed again names the same invoice.
    for (const std::string& number : SplitNumberList(c.recno.textOrEmpty(), kProc).documents) {
      // When the batch ends, the caller's recno holds the last document number of the list.
      c.recno = Value(number);
      // The copies of a document are printed before the next document. Example: two numbers with
      // copies 2 make four calls: first document copies 1 and 2, then second document copies 1 and
      // 2.
      for (int copy = 1; copy <= c.copies; ++copy) {
        // Every pass gets the number as the job gave it and prints one copy: a routine may hand
        // its argument back rewritten (quoted), which must not reach the next pass.
        Value passRecno(number);
        CopyPass(c, copy, [&] { CallSaleInvoiceOnce(c, passRecno, 1); });
      }
    }
    return;
  }
  // The single-call trace is written only outside QUZR.
  if (!c.quzr())
    WriteTrace("Calling VY_SaleInvoicePreview single. Report=" + TraceItem(c.reportFile.textOrEmpty()) +
               "; recno=" + TraceItem(c.recno.textOrEmpty()) + "; forMail=" + std::to_string(c.forMail));
  // The whole number list and the full copy count go in one call, and a rewritten recno reaches
  // the caller.
  c.steps.run(0, [&] { CallSaleInvoiceOnce(c, c.recno, c.copies); });
}

// The "sno" test of a QUZR transfer-out: the report's eighth table has a field "sno".
int16_t ProbeSnoField(LayoutCall& c) {
  // The result stays 0 when the report file cannot be resolved (the throw is caught by the step)
  // or when no Windows routines are available.
  int16_t result = 0;
  c.steps.run(0, [&] {
    std::optional<std::string> path =
        ResolveOutsidePath(c.reportFile.textOrEmpty(), c.job.ReportFolder);
    if (!path) throw Error(ErrorKind::FileNotFound, "Report file not found");
    if (const WindowsRoutines* w = Windows())
      result = w->ReportFileHasSnoField(*path, c.job.CompanyConnString);
  });
  return result;
}

// Both variants pass the layout's balance switch and the caller's transfer-out text. Only the QUZR
// one also passes the sno result of the job.
void CallTransferOutOnce(LayoutCall& c, Value& recno, int16_t copies) {
  PageValues p = c.page;
  int16_t balance = c.lv.balanceSwitch;
  int16_t forMail = c.forMail;
  if (c.quzr()) {
    RouteWindows("TransferOutPreview_QUZR", &WindowsRoutines::TransferOutPreview_QUZR, c.job,
                 c.reportFile, recno, W("TOUT"), W("Transferout"), W("Transferoutdetail"), p,
                 copies, balance, c.transferOutText, forMail, c.job.ReportHasSnoField);
    return;
  }
  RouteWindows("TransferOutPreview", &WindowsRoutines::TransferOutPreview, c.job, c.reportFile,
               recno, W("TOUT"), W("Transferout"), W("Transferoutdetail"), p, copies, balance,
               c.transferOutText, forMail);
}

// Transfer-out: one copy per call when defaultprintset is 2 and the output is the printer.
void TransferOut(LayoutCall& c) {
  // Only QUZR runs the probe. Other modes leave ReportHasSnoField as it was.
  if (c.quzr()) {
    c.job.ReportHasSnoField = 0;
    c.job.ReportHasSnoField = ProbeSnoField(c);
  }
  // Unlike sale invoices, more than one copy alone does not split the call. The list is also not
  // split by document. Example: copies 2 with two numbers make two calls, each with the whole list
  // and copies 1.
  if (c.printer && c.defaultPrintSetTwo) {
    std::string list = c.recno.textOrEmpty();
    for (int copy = 1; copy <= c.copies; ++copy) {
      // Each pass gets a fresh Value, so a list rewritten by one pass does not reach the next.
      Value passRecno(list);
      CopyPass(c, copy, [&] { CallTransferOutOnce(c, passRecno, 1); });
    }
    return;
  }
  c.steps.run(0, [&] { CallTransferOutOnce(c, c.recno, c.copies); });
}

// Bill collection, commission and claim routines share the signature of BillCollectionPreview.
// They receive plain text copies of the file and the numbers plus only the output kind, so a
// rewrite by the routine never reaches the caller's recno.
void BillCollectionLike(LayoutCall& c, std::string_view name,
                        decltype(&::qz::app::BillCollectionPreview) WindowsRoutines::*routine) {
  std::string file = c.reportFile.textOrEmpty();
  std::string numbers = c.recno.textOrEmpty();
  RouteWindows(name, routine, c.job, file, numbers, c.page.kind, c.copies);
}

// One style code, the document it prints, and the function that prints it.
struct StyleRoute {
  int32_t code;
  const char* document;
  void (*call)(LayoutCall&);  // nullptr: nothing is printed
};

// The style codes, tested in this order.
const StyleRoute kStyleRoutes[] = {
    {1101, "sale invoice", SaleInvoice},
    {32001, "sale invoice", SaleInvoice},
    {11011, "sale with sizes",
     [](LayoutCall& c) {
       // Sale with sizes takes neither the page values nor the copy count.
       RouteWindows("SizeSalePreview", &WindowsRoutines::SizeSalePreview, c.job, c.reportFile,
                    c.recno, W("SALE"), W("sale"), W("saledetail"));
     }},
    {1201, "pack",
     [](LayoutCall& c) {
       RouteWindows("PackPreview", &WindowsRoutines::PackPreview, c.job, c.reportFile, c.recno,
                    W("PACK"), W("packdetail"), c.page, c.copies, c.forMail);
     }},
    {1301, "sale order",
     [](LayoutCall& c) {
       RouteWindows("SaleOrderPreview", &WindowsRoutines::SaleOrderPreview, c.job, c.reportFile,
                    c.recno, W("orderin"), c.page, c.copies, c.forMail);
     }},
    {1401, "sample",
     [](LayoutCall& c) {
       RouteWindows("SamplePreview", &WindowsRoutines::SamplePreview, c.job, c.reportFile, c.recno,
                    W("Sample"), W("Sampledetail"), c.page, c.copies, c.forMail);
     }},
    {1501, "money receipt",
     [](LayoutCall& c) {
       // The money receipt takes the balance switch derived from InWordsPosition, but no table
       // words.
       RouteWindows("MoneyReceiptPreview", &WindowsRoutines::MoneyReceiptPreview, c.job,
                    c.reportFile, c.recno, c.page, c.copies, c.lv.balanceSwitch, c.forMail);
     }},
    {2101, "purchase",
     [](LayoutCall& c) {
       RouteWindows("PurchasePreview", &WindowsRoutines::PurchasePreview, c.job, c.reportFile,
                    c.recno, W("Purchase"), W("Purchasedetail"), c.page, c.copies);
     }},
    {2222, "reverse-charge purchase",
     [](LayoutCall& c) {
       RouteWindows("RevChargePurchasePreview", &WindowsRoutines::RevChargePurchasePreview, c.job,
                    c.reportFile, c.recno, c.page, c.copies);
     }},
    {2201, "challan",
     [](LayoutCall& c) {
       RouteWindows("ChallanPreview", &WindowsRoutines::ChallanPreview, c.job, c.reportFile,
                    c.recno, W("challan"), W("challandetail"), c.page, c.copies);
     }},
    {2301, nullptr, nullptr},
    {2401, "company order",
     [](LayoutCall& c) {
       RouteWindows("CompanyOrderPreview", &WindowsRoutines::CompanyOrderPreview, c.job,
                    c.reportFile, c.recno, W("companyOrder"), W("CompanyOrderdetail"), c.page,
                    c.copies);
     }},
    {3101, "credit note",
     [](LayoutCall& c) {
       RouteWindows("CreditNotePreview", &WindowsRoutines::CreditNotePreview, c.job, c.reportFile,
                    c.recno, W("Credit"), W("Creditdetail"), c.page, c.copies, c.forMail);
     }},
    {3201, "transfer-in",
     [](LayoutCall& c) {
       RouteWindows("TransferInPreview", &WindowsRoutines::TransferInPreview, c.job, c.reportFile,
                    c.recno, W("Transferin"), W("Transferindetail"), c.page, c.copies);
     }},
    {3301, "transfer-out", TransferOut},
    {3401, "replace-in",
     [](LayoutCall& c) {
       // Replace-in and replace-out take a copy count but no page values.
       RouteWindows("ReplaceInPreview", &WindowsRoutines::ReplaceInPreview, c.job, c.reportFile,
                    c.recno, W("replacein"), c.copies);
     }},
    {3501, "replace-out",
     [](LayoutCall& c) {
       RouteWindows("ReplaceOutPreview", &WindowsRoutines::ReplaceOutPreview, c.job, c.reportFile,
                    c.recno, W("replaceout"), c.copies);
     }},
    {3601, "shortage",
     [](LayoutCall& c) {
       RouteWindows("ShortagePreview", &WindowsRoutines::ShortagePreview, c.job, c.reportFile,
                    c.recno, W("Shortage"), W("Shortagedetail"), c.page, c.copies);
     }},
    {3701, "surplus",
     [](LayoutCall& c) {
       RouteWindows("SurplusPreview", &WindowsRoutines::SurplusPreview, c.job, c.reportFile,
                    c.recno, W("Surplus"), W("Surplusdetail"), c.page, c.copies);
     }},
    {3801, "breakage",
     [](LayoutCall& c) {
       RouteWindows("BreakagePreview", &WindowsRoutines::BreakagePreview, c.job, c.reportFile,
                    c.recno, W("Breakage"), W("Breakagedetail"), c.page, c.copies);
     }},
    {3901, "stock transfer",
     [](LayoutCall& c) {
       RouteWindows("StockTransferPreview", &WindowsRoutines::StockTransferPreview, c.job,
                    c.reportFile, c.recno, W("StockTransfer"), c.page, c.copies);
     }},
    {31001, "quotation",
     [](LayoutCall& c) {
       RouteWindows("QuotationPreview", &WindowsRoutines::QuotationPreview, c.job, c.reportFile,
                    c.recno, W("Quotation"), W("Quotationdetail"), c.page, c.copies, c.forMail);
     }},
    {31101, "hold",
     [](LayoutCall& c) {
       RouteWindows("HoldPreview", &WindowsRoutines::HoldPreview, c.job, c.reportFile, c.recno,
                    W("Hold"), W("Holddetail"), c.page, c.copies);
     }},
    {31201, "release",
     [](LayoutCall& c) {
       RouteWindows("ReleasePreview", &WindowsRoutines::ReleasePreview, c.job, c.reportFile,
                    c.recno, W("Release"), W("Releasedetail"), c.page, c.copies);
     }},
    {31301, "debit note",
     [](LayoutCall& c) {
       RouteWindows("DebitNotePreview", &WindowsRoutines::DebitNotePreview, c.job, c.reportFile,
                    c.recno, W("Debit"), W("Debitdetail"), c.page, c.copies);
     }},
    {5101, "voucher",
     [](LayoutCall& c) {
       RouteWindows("VoucherPreview", &WindowsRoutines::VoucherPreview, c.job, c.reportFile,
                    c.recno, c.page, c.copies);
     }},
    {5155, "reverse-charge voucher",
     [](LayoutCall& c) {
       RouteWindows("RevChargeVoucherPreview", &WindowsRoutines::RevChargeVoucherPreview, c.job,
                    c.reportFile, c.recno, c.page, c.copies);
     }},
    {5201, "journal",
     [](LayoutCall& c) {
       RouteWindows("JournalPreview", &WindowsRoutines::JournalPreview, c.job, c.reportFile,
                    c.recno, c.page, c.copies, c.lv.balanceSwitch);
     }},
    {5301, "manual journal",
     [](LayoutCall& c) {
       RouteWindows("MJournalPreview", &WindowsRoutines::MJournalPreview, c.job, c.reportFile,
                    c.recno, c.page, c.copies);
     }},
    {1801, "bill collection",
     [](LayoutCall& c) {
       BillCollectionLike(c, "BillCollectionPreview", &WindowsRoutines::BillCollectionPreview);
     }},
    {6101, "commission",
     [](LayoutCall& c) {
       BillCollectionLike(c, "CommissionPreview", &WindowsRoutines::CommissionPreview);
     }},
    {6201, "claim",
     [](LayoutCall& c) { BillCollectionLike(c, "ClaimPreview", &WindowsRoutines::ClaimPreview); }},
    {9001, nullptr, nullptr},
};

// Finds a code stored either as a number or as numeric text. Missing and non-numeric values match
// nothing. The value is compared as a double with each integer code, so text "3301" matches 3301,
// while 3301.5 matches no entry.
const StyleRoute* RouteOf(const Value& styleCode) {
  if (styleCode.isMissing()) return nullptr;
  double code = 0;
  if (styleCode.isNumber())
    code = styleCode.numberOr(0);
  else if (IsNumeric(styleCode))
    code = CDbl(styleCode);
  else
    return nullptr;
  for (const auto& r : kStyleRoutes)
    if (r.code == code) return &r;
  return nullptr;
}

// Turns a connection that never opened into an ObjectClosed error. Every use sits inside a step,
// so the error is traced and the value being read keeps its default.
db::Connection& Open(const db::ConnectionPtr& conn) {
  if (!conn) throw Error(ErrorKind::ObjectClosed, "The connection is not open");
  return *conn;
}

}  // namespace

bool TraceCallsEnabled() {
  // The variable is read once, at the first call, and later changes to the environment are
  // ignored. Only the exact text "1" turns tracing on.
  static const bool enabled = [] {
    const char* v = std::getenv("QUZPRTWN_TRACE_CALLS");
    return v && std::string_view(v) == "1";
  }();
  return enabled;
}

void TraceCall(std::string_view routine, std::initializer_list<std::string> args) {
  // The argument strings are built by the caller even when tracing is off.
  if (TraceCallsEnabled()) WriteTrace(ArgLine(routine, " called.", args));
}

int32_t OutputKindOf(std::string_view printToDevice) {
  // The match is exact and case-sensitive, so "printer" gives kPreview.
  for (const auto& w : kOutputWords)
    if (w.word == printToDevice) return w.kind;
  return kPreview;
}

const char* StyleCodeDocument(const Value& styleCode) {
  const StyleRoute* r = RouteOf(styleCode);
  return r ? r->document : nullptr;
}

void WindowsPrintingCustom(Job& job, const std::string& item0, const std::string& recNm,
                           Value& recno, int16_t item3, const std::string& item4,
                           const std::string& copiesItem, const std::string& printToDevice,
                           std::string& transferOutText, int16_t forMail, std::string& pdfFileName,
                           std::string& pdfFileLocation) {
  // Every step of the dispatch, including those inside the report routines' lambdas, is traced
  // under this procedure name.
  Steps steps(std::string(kProc), "", false);
  WriteTrace("WindowsPrintingCustom start. RecNm=" + TraceItem(recNm) + "; recno=" +
             TraceItem(recno.textOrEmpty()) + "; PrintToDevice=" + TraceItem(printToDevice) +
             "; forMail=" + std::to_string(forMail) + "; PdfFileName=" + TraceItem(pdfFileName) +
             "; PdfFileLocation=" + TraceItem(pdfFileLocation));

  // conn stays null when JobConnection fails. The sector mode then stays QUZW and the layout row
  // does not open, so the run returns at the row check.
  db::ConnectionPtr conn;
  if (steps.run(0, [&] { conn = JobConnection(job); }))
    WriteTrace("WindowsPrintingCustom DB opened.");

  LayoutCall c{job, steps, Value(), recno, PageValues{}, 1, LayoutValues{}, transferOutText,
               0,   "",    "",      false, false};
  c.forMail = forMail;
  c.pdfFileName = pdfFileName;
  c.pdfFileLocation = pdfFileLocation;
  // The output kind is taken here, before the layout row is read, and is kept across the page copy
  // below.
  c.page.kind = OutputKindOf(printToDevice);
  c.printer = printToDevice == "PRINTER";

  int16_t copies = 0;
  steps.run(0, [&] { copies = ItemNumber(copiesItem); });
  // Only 0 is replaced, and 0 is also what remains when the copies item cannot be read.
  c.copies = copies == 0 ? 1 : copies;

  // This default is set first, so a failed sector query leaves QUZW.
  job.SectorMode = "QUZW";
  steps.run(0, [&] { job.SectorMode = ReadSectorMode(Open(conn)); });

  db::Recordset row;
  long count = 0;
  bool opened = steps.run(0, [&] {
    row = OpenLayoutRow(Open(conn), recNm);
    count = row.recordCount();
    WriteTrace("distributionparameter opened. RecName=" + recNm +
               "; Count=" + std::to_string(count));
  });
  // A missing layout row, or one that cannot be opened, ends the dispatch quietly, with no message
  // and no routine call.
  if (!opened || count <= 0) return;
  row.moveFirst();

  // The report file is checked before any other value of the row is read.
  steps.run(0, [&] { c.reportFile = row.field("headline10"); });
  // The report file is checked before any other column is read, and it is kept in c.reportFile
  // even though ReadLayoutValues reads headline10 again.
  if (!ReportFileExists(job, c.reportFile)) {
    std::string name = c.reportFile.textOrEmpty();
    WriteTrace("Report file missing. Path=" + job.ReportFolder + "/" + name);
    steps.run(0, [&] {
      job.Desktop().MsgBox("Printing Report File: " + name + " For Format: " + recNm +
                               " At Location: " + job.ReportFolder + " Is Not Found!\r" +
                               "Please Choose Other Format!",
                           desktop::Buttons::Ok, desktop::Icon::Information, "Report Format");
    });
    // The connection is released before EndOfJob leaves the function. Main catches EndOfJob and
    // returns its status, so the run ends with status 0.
    conn.reset();
    throw EndOfJob{0};
  }

  c.lv = ReadLayoutValues(row, steps);
  const PageValues& read = c.lv.page;
  // The row's page values carry no output kind, so the kind from the output word is saved and put
  // back after the copy.
  int32_t kind = c.page.kind;
  c.page = read;
  c.page.kind = kind;

  // defaultprintset is read only for printer output. Any other output keeps defaultPrintSetTwo
  // false, which also turns off transfer-out passes.
  if (c.printer) {
    std::optional<Value> dps;
    steps.run(0, [&] { dps = Parameter2Value2(Open(conn), "defaultprintset"); });
    c.defaultPrintSetTwo = IsDefaultPrintSetTwo(dps);
  }

  const StyleRoute* route = RouteOf(c.lv.styleCode);
  // An unknown style code, or one whose entry has no call (2301, 9001), returns without printing.
  if (!route || !route->call) return;
  // The routine runs inside a step, so its errors are traced and do not leave
  // WindowsPrintingCustom.
  steps.run(0, [&] { route->call(c); });
}

}  // namespace qz::app
