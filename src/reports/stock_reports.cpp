// The stock document reports on the report-routine frame: the five stock adjustment kinds as
// data, the composition rewrite of their products, their statements and the stock transfer's.
#include "reports/stock_reports.h"

#include <functional>
#include <string_view>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "reports/sale_invoice_report.h"

namespace qz::reports {

namespace {

// What every stock report shares: the layout's table 1 logged on to the company database, every
// bound table located there, the page of the layout row with its printer set-up, no mail PDF and
// no summary rows, the export named by the numbers as received.
RoutineSpec StockSpec(std::string_view routine, std::string_view exportPrefix,
                                std::string_view headerKey) {
  return RoutineSpec{.name = routine,
                     .binding = Binding::Tables,
                     .location = true,
                     .page = PageForm::Full,
                     .printerSetup = true,
                     .mailPrefix = {},
                     .exportPrefix = exportPrefix,
                     .exportNumbers = ExportNumbers::AsReceived,
                     .emptySummary = false,
                     .headerKey = headerKey};
}

ProductDocument StockDocument(std::string_view routine, std::string_view header,
                                        std::string_view detail, std::string_view variety,
                                        int entryType) {
  return ProductDocument{.name = routine,
                         .header = header,
                         .detail = detail,
                         .headerKey = "Invno",
                         .detailKey = "Invno",
                         .linePosition = "productPos",
                         .numericKey = true,
                         .variety = variety,
                         .entryType = entryType};
}

// Outward documents read OutDetailVariety, inward ones InDetailVariety; the entry type is the
// document's style code.
const StockAdjustmentKind kKinds[] = {
    {StockSpec("ShortagePreview", "SHRT-", "invno"),
     StockDocument("ShortagePreview", "Shortage", "Shortagedetail", "OutDetailVariety", 3601)},
    {StockSpec("SurplusPreview", "SUR-", "invno"),
     StockDocument("SurplusPreview", "Surplus", "Surplusdetail", "InDetailVariety", 3701)},
    {StockSpec("BreakagePreview", "BRK-", "invno"),
     StockDocument("BreakagePreview", "Breakage", "Breakagedetail", "OutDetailVariety", 3801)},
    {StockSpec("HoldPreview", "HOLD-", "invno"),
     StockDocument("HoldPreview", "Hold", "Holddetail", "OutDetailVariety", 31101)},
    {StockSpec("ReleasePreview", "REL-", "invno"),
     StockDocument("ReleasePreview", "Release", "Releasedetail", "InDetailVariety", 31201)},
};

// The stock transfer shares the hold document's export prefix: callers find its files so.
const RoutineSpec kStockTransfer = StockSpec("StockTransferPreview", "HOLD-", "transferno");

// A table word of the caller that is not the kind's own table is traced; the kind's table is read.
void CheckTableWord(std::string_view routine, const Value& word, std::string_view table) {
  if (EqualsNoCase(Trim(word.textOrEmpty()), table)) return;
  Trace(std::string(routine) + ": the table " + TraceItem(word.textOrEmpty()) +
        " is not this document's; " + std::string(table) + " is read");
}

// The output word "MAILPDF" makes nothing for a stock document (traced).
std::function<void(Stage)> NoMailPdf(std::string_view routine, const app::PageValues& page) {
  return [routine, kind = page.kind](Stage stage) {
    if (stage == Stage::Export && kind == app::kMailPdf)
      Trace(std::string(routine) +
            ": the stock documents make no mail PDF; nothing is printed or exported");
  };
}

std::vector<Sql> WithMasters(std::vector<Sql> sets, int copies) {
  for (Sql& s : MasterSets(copies)) sets.push_back(std::move(s));
  return sets;
}

}  // namespace

const StockAdjustmentKind& StockAdjustmentKindOf(StockAdjustment kind) {
  return kKinds[static_cast<size_t>(kind)];
}

const RoutineSpec& StockTransferSpec() { return kStockTransfer; }

bool RewriteStockComposition(db::Connection& conn, const ProductDocument& doc,
                             const std::vector<Value>& keys) {
  if (keys.empty()) return true;
  std::vector<std::string> numbers;
  for (const Value& k : keys) numbers.push_back(CStr(k.numberOr(0)));
  // One unit inside the report's transaction: a failure puts every product back as it was.
  conn.executeScript("SAVEPOINT stock_composition");
  try {
    RefreshProductComposition(conn, doc.detail, "", numbers, true, nullptr);
    conn.executeScript("RELEASE stock_composition");
    return true;
  } catch (const std::exception& e) {
    conn.executeScript("ROLLBACK TO stock_composition; RELEASE stock_composition");
    Trace(std::string(doc.name) +
          ": the products' composition was not rewritten; every product keeps its value. Desc=" +
          e.what());
    return false;
  }
}

std::vector<Sql> StockAdjustmentDataSets(const StockAdjustmentKind& kind,
                                         const std::vector<Value>& keys, int copies) {
  const ProductDocument& doc = kind.document;
  Sql header("Select * From ");
  header << doc.header << " Where " << doc.headerKey << " in (";
  header.in(keys) << ")";
  return WithMasters({header, LineStatement(doc, keys, LineForm{.temp4 = false})}, copies);
}

std::vector<Sql> StockTransferDataSets(const std::vector<Value>& keys, int copies) {
  Sql lines("Select * From StockTransfer Where transferno IN( ");
  lines.in(keys) << ")";
  return WithMasters({lines}, copies);
}

}  // namespace qz::reports

namespace qz::app {

namespace {

using reports::RoutineCall;
using reports::RoutineRun;
using reports::Sql;

// One stock report: the start traced, the call made of the job's values (copies as the caller
// made them, the number list split), `sets` giving the statements inside the report's
// transaction, the frame doing the rest.
void RunStockReport(Job& job, const reports::RoutineSpec& spec, std::string_view numberName,
                    const Value& reportFile, const Value& recno, const PageValues& page,
                    int16_t copies,
                    const std::function<std::vector<Sql>(RoutineRun&, const RoutineCall&)>& sets) {
  WriteTrace(std::string(spec.name) + " start. Report=" + TraceItem(reportFile.textOrEmpty()) +
             "; " + std::string(numberName) + "=" + TraceItem(recno.textOrEmpty()) +
             "; P_Type=" + std::to_string(page.kind) + "; Copies=" + std::to_string(copies));
  const RoutineCall call =
      reports::DocumentCall(reportFile, recno, copies, page, false, NumberKey::Numeric);
  reports::RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) { return sets(run, call); };
  steps.onStage = reports::NoMailPdf(spec.name, page);
  reports::RunReportRoutine(job, spec, call, steps);
}

void StockAdjustmentPreview(Job& job, reports::StockAdjustment which, const Value& reportFile,
                            const Value& recno, const Value& headerTable,
                            const Value& detailTable, const PageValues& page, int16_t copies) {
  const reports::StockAdjustmentKind& kind = reports::StockAdjustmentKindOf(which);
  reports::CheckTableWord(kind.spec.name, headerTable, kind.document.header);
  reports::CheckTableWord(kind.spec.name, detailTable, kind.document.detail);
  RunStockReport(job, kind.spec, "InvNo", reportFile, recno, page, copies,
                 [&](RoutineRun& run, const RoutineCall& call) {
                   const std::vector<Value> keys =
                       reports::DocumentKeys(kind.document, call.numbers);
                   reports::RewriteStockComposition(run.conn, kind.document, keys);
                   return reports::StockAdjustmentDataSets(kind, keys, call.copies);
                 });
}

}  // namespace

void ShortagePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies) {
  StockAdjustmentPreview(job, reports::StockAdjustment::Shortage, reportFile, recno, headerTable,
                         detailTable, page, copies);
}

void SurplusPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies) {
  StockAdjustmentPreview(job, reports::StockAdjustment::Surplus, reportFile, recno, headerTable,
                         detailTable, page, copies);
}

void BreakagePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies) {
  StockAdjustmentPreview(job, reports::StockAdjustment::Breakage, reportFile, recno, headerTable,
                         detailTable, page, copies);
}

void HoldPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                 const Value& detailTable, PageValues& page, int16_t& copies) {
  StockAdjustmentPreview(job, reports::StockAdjustment::Hold, reportFile, recno, headerTable,
                         detailTable, page, copies);
}

void ReleasePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies) {
  StockAdjustmentPreview(job, reports::StockAdjustment::Release, reportFile, recno, headerTable,
                         detailTable, page, copies);
}

void StockTransferPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                          PageValues& page, int16_t& copies) {
  const reports::RoutineSpec& spec = reports::StockTransferSpec();
  reports::CheckTableWord(spec.name, headerTable, "StockTransfer");
  RunStockReport(job, spec, "TransferNo", reportFile, recno, page, copies,
                 [&](RoutineRun&, const RoutineCall& call) {
                   return reports::StockTransferDataSets(
                       reports::NumericItems(call.numbers, spec.name), call.copies);
                 });
}

}  // namespace qz::app
