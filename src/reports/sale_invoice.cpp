// The sale invoice report of both sector modes and the transfer-out report of the "QUZR" mode:
// figures into the scratch tables, the ten data sets, the report opened and bound, the page set
// up, then the mail PDF, the print or export, or the preview.
#include <filesystem>
#include <functional>

#include "app/output.h"
#include "app/routines.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"
#include "figures/bill_adjustments.h"
#include "figures/party_balance.h"
#include "figures/tax_lines.h"
#include "figures/tax_summary.h"
#include "reports/sale_invoice_report.h"

namespace qz::reports {

// Here rather than beside the other frame helpers: it is the one that needs the job launch.
void ApplyPageSettings(app::Job& job, const report::ReportPtr& report, const app::PageValues& page,
                       std::string_view proc) {
  auto step = [&](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Trace(std::string(proc) + ": page setting skipped. Desc=" + e.what());
    }
  };
  report->discardSavedData();
  step([&] { report->setPaperSize(page.bottomlinestyle); });
  if (page.bottomlinestyle == 256) {
    const double length = app::ToReportUnits(Value(page.line10)).numberOr(0);
    const double width = app::ToReportUnits(Value(page.line11)).numberOr(0);
    // A size beyond the 16-bit range of the report units is applied all the same, traced.
    if (length > 32767 || width > 32767)
      Trace(std::string(proc) + ": user paper " + std::to_string(page.line10) + " x " +
            std::to_string(page.line11) + " is beyond the 16-bit report units; it is applied");
    step([&] { report->setUserPaperSize(static_cast<long>(length), static_cast<long>(width)); });
  }
  if (page.pheadertype == 1 || page.pheadertype == 2)
    step([&] { report->setOrientation(page.pheadertype); });
  const int32_t margins[4] = {page.line12, page.line13, page.line14, page.line15};
  void (report::Report::*setters[4])(long) = {
      &report::Report::setTopMargin, &report::Report::setBottomMargin,
      &report::Report::setLeftMargin, &report::Report::setRightMargin};
  for (int i = 0; i < 4; ++i)
    if (margins[i] > 0)
      step([&] {
        ((*report).*setters[i])(static_cast<long>(app::ToReportUnits(Value(margins[i])).numberOr(0)));
      });
  step([&] { app::QO_PrintButtonClicked(job, report); });
  if (page.productheader > 0)
    step([&] {
      desktop::PrinterChoice choice;
      choice.printerName = report->printerName();
      choice.orientation = report->orientation();
      choice.paperSize = report->paperSize();
      if (job.Desktop().PrinterSetup(choice)) {
        if (!choice.printerName.empty()) report->selectPrinter(choice.printerName);
        report->setOrientation(choice.orientation);
      }
    });
}

}  // namespace qz::reports

namespace qz::app {

using reports::Sql;
using reports::StepLog;

namespace {

// The number list as received, each item traced when no header row names it.
void TraceMissingDocuments(const db::Recordset& header, const std::vector<std::string>& numbers,
                           std::string_view proc) {
  if (!header.isOpen()) return;
  db::Recordset rows = header;
  std::string missing;
  for (const std::string& n : numbers) {
    bool found = false;
    for (rows.moveFirst(); !rows.eof() && !found; rows.moveNext())
      found = EqualsNoCase(rows.fieldOr("invno").textOrEmpty(), n);
    if (!found) missing += (missing.empty() ? "" : ",") + n;
  }
  if (numbers.empty())
    Trace(std::string(proc) + ": the number list names no document; the report is empty");
  else if (!missing.empty())
    Trace(std::string(proc) + ": no document found for " + missing);
}

// A mail PDF written by the report; the folders are made first.
bool ExportMailPdf(const report::ReportPtr& report, const std::string& path, std::string_view proc) {
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    report->exportTo(report::ExportFormat::Pdf, path);
    return true;
  } catch (const std::exception& e) {
    Trace(errorTraceText(proc, e, 0));
    return false;
  }
}

// Print or export by the output kind, then the exported file opened.
void OutputAndOpen(Job& job, const report::ReportPtr& report, int32_t kind, std::string name) {
  Value baseName(std::move(name));
  Value written = OutputReport(job, report, kind, baseName);
  if (!Trim(written.textOrEmpty()).empty()) job.Desktop().OpenFile(ExportFilePath(written.text()));
}

// After the preview, print or export: the designer's layout taken over the report file.
void SaveBack(Job& job, const std::string& reportFile) {
  try {
    std::optional<std::string> path = ResolveOutsidePath(reportFile, job.ReportFolder);
    if (path) desktop::CopyBackDesignerLayout(job.Desktop(), *path);
  } catch (const std::exception& e) {
    Trace("Save-back of the designer's layout failed. Desc=" + std::string(e.what()));
  }
}

// Tables whose location a "QUZR" report sets: the database the data came from.
std::string LocationOf(const db::Connection& conn) { return conn.file(); }

// The scratch rows and the data sets that read them, in one transaction: temp3 emptied, `fill`
// writes the figures and gives the statements, the statements opened.
std::vector<db::Recordset> ScratchDataSets(db::Connection& conn, std::string_view proc,
                                           const std::function<std::vector<Sql>()>& fill) {
  db::Transaction tx(conn);
  conn.execute("delete from temp3");
  std::vector<db::Recordset> sets = reports::OpenDataSets(conn, fill(), proc);
  tx.commit();
  return sets;
}

// A "QUZR" report: the missing numbers traced, the layout opened and bound to the data sets of
// `conn`, the page set up.
report::ReportPtr BoundQuzrReport(Job& job, const std::string& file,
                                  const std::vector<db::Recordset>& sets,
                                  const std::vector<std::string>& numbers,
                                  const db::Connection& conn, PageValues& page,
                                  std::string_view proc) {
  TraceMissingDocuments(sets[0], numbers, proc);
  report::ReportPtr report = reports::OpenReportLayout(job, file, proc);
  reports::BindDataSets(*report, sets, LocationOf(conn), proc);
  reports::ApplyPageSettings(job, report, page, proc);
  return report;
}

}  // namespace

void VY_SaleInvoicePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                           const Value& headerTable, const Value& detailTable, PageValues& page,
                           int16_t& copies, int16_t& productOrder, int16_t& balanceSwitch,
                           bool& adjustments, bool& totals, int16_t& forMail,
                           std::string& pdfFileName, std::string& pdfFileLocation) {
  constexpr std::string_view kProc = "VY_SaleInvoicePreview";
  const std::string file = reportFile.textOrEmpty();
  WriteTrace("VY_SaleInvoicePreview start. Report=" + file + "; InvNo=" + recno.textOrEmpty() +
             "; P_Type=" + std::to_string(page.kind) + "; MailInvoice=" +
             std::to_string(forMail) + "; PdfFileName=" + pdfFileName +
             "; PdfFileLocation=" + pdfFileLocation);
  StepLog log;
  log.start("1. Start: ");
  if (copies == 0) copies = 1;
  try {
    log.stamp("2. Start: ");
    db::ConnectionPtr conn = db::Connection::open(job.CompanyConnString);
    reports::SaleSwitches sw = reports::ReadSaleSwitches(*conn);
    log.stamp("3. Start: ");
    log.stamp("4. Start: ");
    const std::vector<std::string> numbers = reports::SplitNumbers(recno.textOrEmpty());

    log.stamp("5. Start: ");
    const std::vector<db::Recordset> sets = ScratchDataSets(*conn, kProc, [&] {
      reports::SummaryFlags flags{balanceSwitch, adjustments, sw.currencyBox, sw.batchSize};
      const reports::LastInvoice last =
          reports::FillSaleSummaryRows(*conn, numbers, flags, log);
      log.stamp("7. Start: ");
      log.stamp("8. Start: ");
      reports::SetSizeRowPositions(*conn, "SALE", detailTable.textOrEmpty(), numbers);
      Sql literals = reports::CompanyGroupColumns(*conn, numbers, totals, log);
      literals << ",";
      literals << reports::TargetColumns(*conn, sw.target, last);
      const std::vector<Sql> statements = reports::SaleInvoiceDataSets(
          *conn, numbers, sw, productOrder, copies, literals, log);
      reports::RefreshProductComposition(*conn, detailTable.textOrEmpty(),
                                         reports::ReturnsTableOf(headerTable.textOrEmpty()),
                                         numbers, true, &log);
      return statements;
    });
    TraceMissingDocuments(sets[0], numbers, kProc);

    log.stamp("22. Start: ");
    report::ReportPtr report = reports::OpenReportLayout(job, file, kProc);
    BlankAmountInWordsFormulas(report, nullptr, kProc);
    reports::BindDataSets(*report, sets, "", kProc);
    log.stamp("23. Start: ");
    reports::ApplyPageSettings(job, report, page, kProc);

    log.stamp("24. Start: ");
    if (forMail == 1) {
      WriteTrace("VY_SaleInvoicePreview MailInvoice branch entered.");
      std::string joined = recno.textOrEmpty();
      std::erase(joined, '\'');
      std::string base;
      std::optional<std::string> folder;
      if (!pdfFileLocation.empty() && !Trim(pdfFileName).empty())
        folder = ResolveOutsidePath(pdfFileLocation + "\\" + pdfFileName, ProgramFolder());
      if (folder) {
        base = *folder + "/SALE_" + joined;
        WriteTrace("Exporting PDF explicit folder. Path=" + base + ".pdf");
      } else {
        base = JoinPath(JoinPath(ProgramFolder(), "OPERATION"), "MAILDOC") + "/SALE_" +
               SafeFileName(joined);
        WriteTrace("Exporting PDF default folder. Path=" + base + ".pdf");
      }
      ExportMailPdf(report, base + ".pdf", kProc);
      WriteTrace("MailInvoice PDF export completed; skipping preview branch.");
      return;
    }
    log.stamp("25. Start: ");
    if (page.kind != kPreview) {
      log.stamp("27. Qprint Export Start: ");
      OutputAndOpen(job, report, page.kind, "SALE-" + reports::QuotedList(numbers));
      log.stamp("27. Qprint Export End: ");
      log.stamp("28. Qprint Ptinted: ");
      log.write();
    } else {
      log.stamp("26. Start: ");
      log.write();
      desktop::PreviewOptions options;
      options.waitLoop = true;
      desktop::PreviewReport(job.Desktop(), report, options);
    }
    SaveBack(job, file);
  } catch (const std::exception& e) {
    WriteTrace(errorTraceText(kProc, e, 0));
  }
}

void VY_SaleInvoicePreview_QUZR(Job& job, const Value& reportFile, Value& recno,
                                const Value& docWord, const Value& headerTable,
                                const Value& detailTable, PageValues& page, int16_t& copies) {
  constexpr std::string_view kProc = "VY_SaleInvoicePreview_QUZR";
  const std::string file = reportFile.textOrEmpty();
  if (copies == 0) copies = 1;
  const std::vector<std::string> numbers = reports::SplitNumbers(recno.textOrEmpty());
  StepLog log;
  try {
    db::ConnectionPtr conn = db::Connection::open(job.CompanyConnString);
    const std::vector<db::Recordset> sets = ScratchDataSets(*conn, kProc, [&] {
      for (const std::string& number : numbers) {
        figures::PrepareInvTaxDetail_QUZR(number, *conn, 1, 0);
        const reports::TaxAccountLists tax = reports::ReadTaxAccounts(*conn, number, 1);
        conn->execute(
            "insert into temp3(InvNo,AccName,AccOnAmt,AccTax,TotalOnTaxAmt,TotalTaxAmt,AdjBillno,"
            "AdjBillDate,AdjBillGross,AdjAmt,AdjBalance,ExtraAdjRemarks) "
            "values(?,?,?,?,?,?,'',NULL,'','','',' ')",
            {Value(number), Value(tax.names), Value(tax.onAmounts), Value(tax.taxes),
             Value(tax.totalOn), Value(tax.totalTax)});
      }
      figures::ZR_PrepareTaxCalProductWise_QUZR(*conn, reports::QuotedList(numbers), 0, 0, "");
      return reports::SaleInvoiceDataSetsQuzr(numbers, copies);
    });
    report::ReportPtr report = BoundQuzrReport(job, file, sets, numbers, *conn, page, kProc);
    if (page.kind != kPreview) {
      log.stamp("27. Qprint Export Start: ");
      OutputAndOpen(job, report, page.kind, "SALE-" + SafeFileName(reports::QuotedList(numbers)));
      log.stamp("27. Qprint Export End: ");
      log.stamp("28. Qprint Ptinted: ");
      log.write();
    } else {
      desktop::PreviewReport(job.Desktop(), report);
    }
    SaveBack(job, file);
  } catch (const std::exception& e) {
    WriteTrace(errorTraceText(kProc, e, 0));
  }
}

void TransferOutPreview_QUZR(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                             const Value& headerTable, const Value& detailTable, PageValues& page,
                             int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                             int16_t& forMail, int16_t& reportHasSnoField) {
  constexpr std::string_view kProc = "TransferOutPreview_QUZR";
  const std::string file = reportFile.textOrEmpty();
  if (copies == 0) copies = 1;
  const std::vector<std::string> numbers = reports::SplitNumbers(recno.textOrEmpty());
  const std::string detail = detailTable.textOrEmpty();
  try {
    db::ConnectionPtr conn = db::Connection::open(job.CompanyConnString);
    const std::vector<db::Recordset> sets = ScratchDataSets(*conn, kProc, [&] {
      for (const std::string& number : numbers) {
        std::string noLog;
        figures::PrepareInvTaxDetail(number, *conn, 2, 0, noLog);
        figures::BillAdjustmentTexts adj;
        figures::GetBillAdjustments(number, 2, *conn, adj);
        const reports::TaxAccountLists tax = reports::ReadTaxAccounts(*conn, number, 2);
        db::Recordset doc = conn->query(
            "select invdate,pcode,printcopy from transferout where Invno = ?", {Value(number)});
        Value pcode = Value::null();
        double balance = 0;
        for (; !doc.eof(); doc.moveNext()) {
          pcode = doc.field("pcode");
          conn->execute("update transferout set printcopy = ? where Invno = ?",
                        {Value(Val(doc.field("printcopy")) + 1), Value(number)});
          if (balanceSwitch > 0 && !pcode.isMissing() && !doc.field("invdate").isMissing())
            balance = figures::CalcPartyBalance(*conn, static_cast<long>(pcode.numberOr(0)),
                                                CDate(doc.field("invdate")) + 1);
        }
        conn->execute(
            "insert into temp3(InvNo,AccName,AccOnAmt,AccTax,TotalOnTaxAmt,TotalTaxAmt,pcode,"
            "curbal,AdjBillno,AdjBillDate,AdjBillGross,AdjAmt,AdjBalance) "
            "values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {Value(number), Value(tax.names), Value(tax.onAmounts), Value(tax.taxes),
             Value(Format(tax.totalOn, "########0.00##")),
             Value(Format(tax.totalTax, "########0.00##")), pcode,
             Value(reports::BalanceText(balance)), Value(adj.billNumbers),
             adj.billDates.empty() ? Value::null() : Value(adj.billDates),
             Value(adj.billAmounts), Value(adj.setOffs), Value(adj.balances)});
      }
      reports::SetSizeRowPositions(*conn, "TOUT", detail, numbers);
      figures::ZR_PrepareTaxCalProductWise(*conn, reports::QuotedList(numbers), 1, 0, "");
      const std::vector<Sql> statements = reports::TransferOutDataSetsQuzr(
          numbers, copies, transferOutText, reportHasSnoField == 1);
      reports::RefreshProductComposition(*conn, detail,
                                         reports::ReturnsTableOf(headerTable.textOrEmpty()),
                                         numbers, false, nullptr);
      return statements;
    });
    report::ReportPtr report = BoundQuzrReport(job, file, sets, numbers, *conn, page, kProc);
    if (forMail == 1) {
      // The numbers stay as the caller gave them, so a later call for the next copy makes the
      // same file again rather than an empty one.
      ExportMailPdf(report,
                    JoinPath(JoinPath(ProgramFolder(), "OPERATION"), "MAILDOC") + "/TOUT_" +
                        Join(numbers, ",") + ".pdf",
                    kProc);
      return;
    }
    if (page.kind != kPreview)
      OutputAndOpen(job, report, page.kind, "TOUT-" + reports::QuotedList(numbers));
    else
      desktop::PreviewReport(job.Desktop(), report);
    SaveBack(job, file);
  } catch (const std::exception& e) {
    WriteTrace(errorTraceText(kProc, e, 0));
  }
}

}  // namespace qz::app
