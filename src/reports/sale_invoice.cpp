// The sale invoice report of both sector modes and the transfer-out report of the "QUZR" mode,
// on the report-routine frame (reports/frame.h): their figures into the scratch tables and their
// statements, the amount-in-words formulas and the step log of the "QUZW" invoice, and its mail
// PDF in the caller's folder.
#include <optional>
#include <string>
#include <vector>

#include "app/output.h"
#include "app/routines.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/bill_adjustments.h"
#include "figures/party_balance.h"
#include "figures/tax_lines.h"
#include "figures/tax_summary.h"
#include "reports/frame.h"
#include "reports/product_documents.h"
#include "reports/sale_invoice_report.h"

namespace qz::app {

using reports::RoutineCall;
using reports::RoutineRun;
using reports::RoutineSpec;
using reports::RoutineSteps;
using reports::Sql;
using reports::Stage;
using reports::StepLog;

namespace {

const RoutineSpec kSaleInvoice{
    .name = "VY_SaleInvoicePreview",
    .location = false,
    .printerSetup = true,
    .mailPrefix = "SALE_",
    .exportPrefix = "SALE-",
    .preview = {.waitLoop = true},
};

const RoutineSpec kSaleInvoiceQuzr{
    .name = "VY_SaleInvoicePreview_QUZR",
    .printerSetup = true,
    .exportPrefix = "SALE-",
    .exportNumbers = reports::ExportNumbers::SafeQuoted,
};

const RoutineSpec kTransferOutQuzr{
    .name = "TransferOutPreview_QUZR",
    .printerSetup = true,
    .mailPrefix = "TOUT_",
    .exportPrefix = "TOUT-",
};

// The call's values: copies 0 made 1 (written back), the number list split, and in a pass of
// the dispatch's per-copy loop the copy it prints.
RoutineCall CallOf(const Job& job, const Value& reportFile, const Value& recno, int16_t& copies,
                   const PageValues& page, int16_t forMail) {
  if (copies == 0) copies = 1;
  RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, forMail == 1);
  if (job.CopyOfPass > 0) call.firstCopy = job.CopyOfPass;
  return call;
}

// The cess slots of the tax lines of a sale line (temp4.string5 and string6), with the keys its
// lines are joined on.
struct LineCess {
  Value invno, pno1, batch, position, cess, specificCess;
};

// The QUZR form of the tax lines fills the three GST slots only. The invoice shows each line's
// cess in a column of its own, as the other sale invoice does: the lines' cess slots are taken
// from the full form of the same lines, then written into the rows of the QUZR form.
std::vector<LineCess> FullFormCess(db::Connection& conn, const std::string& numbers) {
  figures::ZR_PrepareTaxCalProductWise(conn, numbers, 0, 0, "");
  std::vector<LineCess> out;
  db::Recordset rs = conn.query(
      "select InvNo, double2, string4, double3, string5, string6 from temp4 where string5 <> '' or "
      "string6 <> ''");
  for (; !rs.eof(); rs.moveNext())
    out.push_back({rs.field("InvNo"), rs.field("double2"), rs.field("string4"), rs.field("double3"),
                   rs.field("string5"), rs.field("string6")});
  return out;
}

void PutCess(db::Connection& conn, const std::vector<LineCess>& lines) {
  for (const LineCess& l : lines)
    conn.execute(
        "update temp4 set string5 = ?, string6 = ? where InvNo = ? and double2 = ? and string4 = ? "
        "and double3 = ?",
        {l.cess, l.specificCess, l.invno, l.pno1, l.batch, l.position});
}

}  // namespace

void VY_SaleInvoicePreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                           const Value& headerTable, const Value& detailTable, PageValues& page,
                           int16_t& copies, int16_t& productOrder, int16_t& balanceSwitch,
                           bool& adjustments, bool& totals, int16_t& forMail,
                           std::string& pdfFileName, std::string& pdfFileLocation) {
  const std::string kProc(kSaleInvoice.name);
  WriteTrace(kProc + " start. Report=" + TraceItem(reportFile.textOrEmpty()) + "; InvNo=" +
             TraceItem(recno.textOrEmpty()) + "; P_Type=" + std::to_string(page.kind) +
             "; MailInvoice=" + std::to_string(forMail) + "; PdfFileName=" +
             TraceItem(pdfFileName) + "; PdfFileLocation=" + TraceItem(pdfFileLocation));
  StepLog log;
  log.start("1. Start: ");
  const RoutineCall call = CallOf(job, reportFile, recno, copies, page, forMail);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    const reports::SaleSwitches sw = reports::ReadSaleSwitches(conn);
    log.stamp("3. Start: ");
    log.stamp("4. Start: ");
    log.stamp("5. Start: ");
    const reports::SummaryFlags flags{balanceSwitch, adjustments, sw.currencyBox, sw.batchSize};
    const reports::LastInvoice last =
        reports::FillSaleSummaryRows(conn, call.numbers, flags, log);
    log.stamp("7. Start: ");
    log.stamp("8. Start: ");
    reports::SetSizeRowPositions(conn, "SALE", detailTable.textOrEmpty(), call.numbers);
    Sql literals = reports::CompanyGroupColumns(conn, call.numbers, totals, log);
    literals << ",";
    literals << reports::TargetColumns(conn, sw.target, last);
    const std::vector<Sql> statements = reports::SaleInvoiceDataSets(
        conn, call.numbers, sw, productOrder, call.copySet(), literals, log);
    reports::RefreshProductComposition(conn, detailTable.textOrEmpty(),
                                       reports::ReturnsTableOf(headerTable.textOrEmpty()),
                                       call.numbers, true, &log);
    return statements;
  };
  steps.formulas = [&](const report::ReportPtr& report) {
    BlankAmountInWordsFormulas(report, nullptr, kProc);
  };
  // The mail PDF: in the caller's folder when it names one, else in the mail folder with the
  // numbers made a safe file name. Either way what comes of the numbers is one file name inside
  // that folder: no separator, no "..", shortened when too long for a file name.
  std::string mailPath;
  steps.mailPath = [&](RoutineRun&) {
    WriteTrace(kProc + " MailInvoice branch entered.");
    std::string joined = recno.textOrEmpty();
    std::erase(joined, '\'');
    std::optional<std::string> folder;
    if (!pdfFileLocation.empty() && !Trim(pdfFileName).empty()) {
      // The sub-folder stays inside the PDF folder.
      std::vector<std::string> dropped;
      const std::string subFolder = NameInsideFolder(pdfFileName, dropped);
      for (const std::string& part : dropped)
        WriteTrace(kProc + ": the part \"" + part + "\" of the mail PDF sub-folder \"" +
                   TraceItem(pdfFileName) + "\" is left out");
      folder = ResolveOutsidePath(pdfFileLocation + "\\" + subFolder, ProgramFolder());
    }
    if (folder) {
      mailPath = *folder + "/" + reports::MailPdfName("SALE_", call.named(), kProc);
      WriteTrace("Exporting PDF explicit folder. Path=" + TraceItem(mailPath));
      return mailPath;
    }
    std::string name = "SALE_" + SafeFileName(joined) + ".pdf";
    if (name.size() > kLongestFileName) {
      std::vector<std::string> safe;
      for (const std::string& n : call.named()) safe.push_back(SafeFileName(n));
      name = reports::MailPdfName("SALE_", safe, kProc);
    }
    mailPath = reports::MailFolder() + "/" + name;
    WriteTrace("Exporting PDF default folder. Path=" + TraceItem(mailPath));
    return mailPath;
  };
  steps.onStage = [&](Stage stage) {
    switch (stage) {
      case Stage::Connect:
        log.stamp("2. Start: ");
        break;
      case Stage::Layout:
        log.stamp("22. Start: ");
        break;
      case Stage::PageSetup:
        log.stamp("23. Start: ");
        break;
      case Stage::Output:
        log.stamp("24. Start: ");
        break;
      case Stage::Mailed:
        WriteTrace("MailInvoice PDF export completed; skipping preview branch.");
        break;
      case Stage::MailFailed:
        // The export has traced why.
        WriteTrace("MailInvoice PDF export failed; nothing is mailed; skipping preview branch.");
        break;
      case Stage::Export:
        log.stamp("25. Start: ");
        log.stamp("27. Qprint Export Start: ");
        break;
      case Stage::Exported:
        log.stamp("27. Qprint Export End: ");
        log.stamp("28. Qprint Ptinted: ");
        log.write();
        break;
      case Stage::Preview:
        log.stamp("25. Start: ");
        log.stamp("26. Start: ");
        log.write();
        break;
      case Stage::DataSets:
        break;
    }
  };
  reports::RunReportRoutine(job, kSaleInvoice, call, steps);
}

void VY_SaleInvoicePreview_QUZR(Job& job, const Value& reportFile, Value& recno,
                                const Value& docWord, const Value& headerTable,
                                const Value& detailTable, PageValues& page, int16_t& copies) {
  const RoutineCall call = CallOf(job, reportFile, recno, copies, page, 0);
  StepLog log;
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& number : call.numbers) {
      figures::PrepareInvTaxDetail_QUZR(number, conn, 1, 0);
      const reports::TaxAccountLists tax = reports::ReadTaxAccounts(conn, number, 1);
      conn.execute(
          "insert into temp3(InvNo,AccName,AccOnAmt,AccTax,TotalOnTaxAmt,TotalTaxAmt,AdjBillno,"
          "AdjBillDate,AdjBillGross,AdjAmt,AdjBalance,ExtraAdjRemarks) "
          "values(?,?,?,?,?,?,'',NULL,'','','',' ')",
          {Value(number), Value(tax.names), Value(tax.onAmounts), Value(tax.taxes),
           Value(tax.totalOn), Value(tax.totalTax)});
    }
    const std::string numbers = reports::QuotedList(call.numbers);
    const std::vector<LineCess> cess = FullFormCess(conn, numbers);
    figures::ZR_PrepareTaxCalProductWise_QUZR(conn, numbers, 0, 0, "");
    PutCess(conn, cess);
    return reports::SaleInvoiceDataSetsQuzr(call.numbers, call.copySet());
  };
  steps.onStage = [&](Stage stage) {
    if (stage == Stage::Export) log.stamp("27. Qprint Export Start: ");
    if (stage != Stage::Exported) return;
    log.stamp("27. Qprint Export End: ");
    log.stamp("28. Qprint Ptinted: ");
    log.write();
  };
  reports::RunReportRoutine(job, kSaleInvoiceQuzr, call, steps);
}

void TransferOutPreview_QUZR(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                             const Value& headerTable, const Value& detailTable, PageValues& page,
                             int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                             int16_t& forMail, int16_t& reportHasSnoField) {
  const RoutineCall call = CallOf(job, reportFile, recno, copies, page, forMail);
  const std::string detail = detailTable.textOrEmpty();
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& number : call.numbers) {
      std::string noLog;
      figures::PrepareInvTaxDetail(number, conn, 2, 0, noLog);
      figures::BillAdjustmentTexts adj;
      figures::GetBillAdjustments(number, 2, conn, adj);
      const reports::TaxAccountLists tax = reports::ReadTaxAccounts(conn, number, 2);
      db::Recordset doc = conn.query(
          "select invdate,pcode,printcopy from transferout where Invno = ?", {Value(number)});
      Value pcode = Value::null();
      double balance = 0;
      for (; !doc.eof(); doc.moveNext()) {
        pcode = doc.field("pcode");
        conn.execute("update transferout set printcopy = ? where Invno = ?",
                     {Value(Val(doc.field("printcopy")) + 1), Value(number)});
        if (balanceSwitch > 0 && !pcode.isMissing() && !doc.field("invdate").isMissing())
          balance = figures::CalcPartyBalance(conn, pcode.wholeOr(0),
                                              CDate(doc.field("invdate")) + 1);
      }
      conn.execute(
          "insert into temp3(InvNo,AccName,AccOnAmt,AccTax,TotalOnTaxAmt,TotalTaxAmt,pcode,"
          "curbal,AdjBillno,AdjBillDate,AdjBillGross,AdjAmt,AdjBalance) "
          "values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
          {Value(number), Value(tax.names), Value(tax.onAmounts), Value(tax.taxes),
           Value(Format(tax.totalOn, "########0.00##")),
           Value(Format(tax.totalTax, "########0.00##")), pcode,
           Value(reports::BalanceText(balance)), Value(adj.billNumbers),
           adj.billDates.empty() ? Value::null() : Value(adj.billDates), Value(adj.billAmounts),
           Value(adj.setOffs), Value(adj.balances)});
    }
    reports::SetSizeRowPositions(conn, "TOUT", detail, call.numbers);
    figures::ZR_PrepareTaxCalProductWise(conn, reports::QuotedList(call.numbers), 1, 0, "");
    const std::vector<Sql> statements = reports::TransferOutDataSetsQuzr(
        call.numbers, call.copySet(), transferOutText, reportHasSnoField == 1);
    reports::RefreshProductComposition(conn, detail,
                                       reports::ReturnsTableOf(headerTable.textOrEmpty()),
                                       call.numbers, false, nullptr);
    return statements;
  };
  // The numbers stay as the caller gave them, so a later call for the next copy makes the same
  // mail PDF again rather than an empty one.
  reports::RunReportRoutine(job, kTransferOutQuzr, call, steps);
}

}  // namespace qz::app
