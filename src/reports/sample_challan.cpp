// The sample and challan reports: samples (with the headquarters' district and the party's sales
// chain, the representatives and districts as tables of their own) and challans (with the tax
// plan of every line), each with tax per line and per account.
#include "app/routines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::ProductDocument;
using reports::Sql;

// The fields tell the shared document steps which tables, keys, line position, variety table and
// type codes to use for samples. The type codes differ from the challan's.
const ProductDocument kSample{.name = "SamplePreview",
                              .header = "Sample",
                              .detail = "sampledetail",
                              .headerKey = "invno",
                              .detailKey = "invno",
                              .linePosition = "RecPos",
                              .summaryType = 7,
                              .lineType = 10,
                              .summaryKey = "InvNo",
                              .variety = "OutDetailVariety",
                              .entryType = 1401};

// Challans are keyed by sno in both header and detail, with AutoInc as the line position, and read
// InDetailVariety where samples read OutDetailVariety.
const ProductDocument kChallan{.name = "ChallanPreview",
                               .header = "challan",
                               .detail = "challandetail",
                               .headerKey = "sno",
                               .detailKey = "sno",
                               .linePosition = "AutoInc",
                               .summaryType = 8,
                               .lineType = 9,
                               .summaryKey = "InvNo",
                               .variety = "InDetailVariety",
                               .entryType = 2201};

// Only the sample routine sets a mail prefix, and only the challan routine sets a header key.
const reports::RoutineSpec kSampleSpec{.name = "SamplePreview",
                                       .binding = reports::Binding::Tables,
                                       .mailPrefix = "SAMPLE_",
                                       .exportPrefix = "SAMP-"};

const reports::RoutineSpec kChallanSpec{.name = "ChallanPreview",
                                        .binding = reports::Binding::Tables,
                                        .exportPrefix = "CHL-",
                                        .headerKey = "sno"};

}  // namespace

void SamplePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                   const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail) {
  const reports::RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, forMail == 1);
  reports::RoutineSteps steps;
  // The data-set step runs inside RunReportRoutine on its connection. The summary rows and line
  // taxes are written first, before the statements that read them are built.
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kSample, call.numbers);
    reports::WriteLineTaxes(run.conn, kSample, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(kSample, call.numbers);
    // The order here is the binding order: header, lines, master sets, then Msr and District, with
    // table j taking set j.
    std::vector<Sql> sets{
        reports::HeaderStatement(kSample, keys, {.district = "Sample.headqtr"}),
        reports::LineStatement(kSample, keys, {.trimmedKey = true}),
    };
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    sets.push_back(Sql("Select * From Msr"));
    sets.push_back(Sql("Select * From District"));
    return sets;
  };
  reports::RunReportRoutine(job, kSampleSpec, call, steps);
}

void ChallanPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                    const Value& detailTable, PageValues& page, int16_t& copies) {
  // A challan is never prepared for mail.
  const reports::RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false);
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kChallan, call.numbers);
    reports::WriteLineTaxes(run.conn, kChallan, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(kChallan, call.numbers);
    std::vector<Sql> sets{
        reports::HeaderStatement(kChallan, keys, {}),
        reports::LineStatement(kChallan, keys, {.taxPlan = true}),
    };
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    return sets;
  };
  reports::RunReportRoutine(job, kChallanSpec, call, steps);
}

}  // namespace qz::app
