// The replace-in, replace-out and quotation reports. The replace documents always show in the
// preview window on A4 paper, whatever the job's output word; the quotation prints, exports or
// mails as the job asks, its lines in their order with their descriptions.
#include "app/routines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::ProductDocument;
using reports::Sql;

// Both replace kinds take numeric keys, so any item of the number list that does not read as a
// number is traced and left out. Their summary rows are keyed by "caseqty", and the same tax type
// serves both the per-account summary and the per-line slots.
const ProductDocument kReplaceIn{.name = "ReplaceInPreview",
                                 .header = "replacein",
                                 .detail = "replaceindetail",
                                 .headerKey = "creditno",
                                 .detailKey = "creditno",
                                 .linePosition = "AutoInc",
                                 .numericKey = true,
                                 .summaryType = 13,
                                 .lineType = 13,
                                 .summaryKey = "caseqty",
                                 .variety = "InDetailVariety",
                                 .entryType = 3401};

const ProductDocument kReplaceOut{.name = "ReplaceOutPreview",
                                  .header = "replaceout",
                                  .detail = "replaceoutdetail",
                                  .headerKey = "invno",
                                  .detailKey = "invno",
                                  .linePosition = "AutoInc",
                                  .numericKey = true,
                                  .summaryType = 14,
                                  .lineType = 14,
                                  .summaryKey = "caseqty",
                                  .variety = "OutDetailVariety",
                                  .entryType = 3501};

// Unlike the replace kinds, the quotation keeps text keys. Its summary tax type (10) and line tax
// type (15) differ, and its lines use the default "taxper" plan column.
const ProductDocument kQuotation{.name = "QuotationPreview",
                                 .header = "quotation",
                                 .detail = "Quotationdetail",
                                 .headerKey = "invno",
                                 .detailKey = "invno",
                                 .linePosition = "AutoInc",
                                 .summaryType = 10,
                                 .lineType = 15,
                                 .summaryKey = "InvNo",
                                 .variety = "OutDetailVariety",
                                 .entryType = 31001};

// Only the replace-in routine names a header key, "creditno", the same column as its document's
// header key. Neither replace spec sets mail or export prefixes.
const reports::RoutineSpec kReplaceInSpec{.name = "ReplaceInPreview",
                                          .binding = reports::Binding::List,
                                          .page = reports::PageForm::A4,
                                          .headerKey = "creditno"};

const reports::RoutineSpec kReplaceOutSpec{.name = "ReplaceOutPreview",
                                           .binding = reports::Binding::List,
                                           .page = reports::PageForm::A4};

// The quotation binds its sets as tables rather than as a list. It carries mail and export
// prefixes, so the job's output word can print, export or mail it.
const reports::RoutineSpec kQuotationSpec{.name = "QuotationPreview",
                                          .binding = reports::Binding::Tables,
                                          .mailPrefix = "QUOTATION_",
                                          .exportPrefix = "QUOT-"};

// Only the temp4 column list changes from the LineForm defaults: string4 joins the default slots.
// There is no tax plan or unit captions, temp4 stays joined on the batch, and the key is not
// trimmed.
const reports::LineForm kReplaceLines{
    .temp4Columns = "string1,string2,string3,string4,string5,double1,string6"};

// A replace document in the preview, whatever the output word and the mail flag.
void ReplacePreview(Job& job, const ProductDocument& doc, const reports::RoutineSpec& spec,
                    const Value& reportFile, const Value& recno, int16_t copies) {
  // Empty page values and a false mail flag keep the job's output word and mail flag out of the
  // call. Both replace kinds pass NumberKey::Numeric here.
  const reports::RoutineCall call = reports::DocumentCall(
      reportFile, recno, copies, {}, false, doc.numericKey ? NumberKey::Numeric : NumberKey::Text);
  reports::RoutineSteps steps;
  // The lambda holds call and doc by reference. This is sound only because RunReportRoutine runs
  // it before ReplacePreview returns.
  steps.dataSets = [&](reports::RoutineRun& run) {
    // The summary rows and line taxes go into temp3 and temp4 before any statement is built. The
    // header statement reads the summary row and the line statement reads the temp4 slots.
    reports::WriteSummaryRows(run.conn, doc, call.numbers);
    reports::WriteLineTaxes(run.conn, doc, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(doc, call.numbers);
    // Header first, then lines, then the master sets, which every product document binds after its
    // header and lines.
    std::vector<Sql> sets{reports::PlainHeaderStatement(doc, keys),
                          reports::LineStatement(doc, keys, kReplaceLines)};
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    return sets;
  };
  reports::RunReportRoutine(job, spec, call, steps);
}

}  // namespace

void ReplaceInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      int16_t& copies) {
  // Copies reach DocumentCall as given. Nothing here turns 0 into 1 or writes a value back to the
  // caller.
  ReplacePreview(job, kReplaceIn, kReplaceInSpec, reportFile, recno, copies);
}

void ReplaceOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       int16_t& copies) {
  ReplacePreview(job, kReplaceOut, kReplaceOutSpec, reportFile, recno, copies);
}

void QuotationPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies,
                      int16_t& forMail) {
  // Because copies is a reference, a caller who passed 0 sees 1 afterwards.
  if (copies == 0) copies = 1;
  // Only forMail == 1 asks for mail. The default NumberKey::Text matches kQuotation's text key.
  const reports::RoutineCall call =
      reports::DocumentCall(reportFile, recno, copies, page, forMail == 1);
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kQuotation, call.numbers);
    reports::WriteLineTaxes(run.conn, kQuotation, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(kQuotation, call.numbers);
    // Each line with the description written for it, the lines in their order.
    Sql lines("select a.*,b.Description as ProductDetailDescription from ( ");
    // The line statement becomes the derived table a, and its lines match their numbers with
    // blanks removed. The left join keeps every line. A line with no 'QUOTATION' description row
    // at the same invno and ProductPos gets a null ProductDetailDescription.
    lines << reports::LineStatement(kQuotation, keys, {.temp4Columns = kReplaceLines.temp4Columns,
                                                       .trimmedKey = true})
          << ")as a left join(select * from ProductDetailDescription where "
             "RecordType='QUOTATION') as b on a.invno=b.invno and a.ProductPos=b.ProductPos order "
             "by a.ProductPos ";
    // The header statement leads, the wrapped and ordered lines follow, then the master sets.
    std::vector<Sql> sets{reports::PlainHeaderStatement(kQuotation, keys), lines};
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    return sets;
  };
  reports::RunReportRoutine(job, kQuotationSpec, call, steps);
}

}  // namespace qz::app
