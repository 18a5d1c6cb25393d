// The sale order and company order reports: orders with their lines, tax per line and per
// account and the sales person; the sale order also names the supplier of its factory.
#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::ProductDocument;
using reports::Sql;

// The sale order as the shared document routines read it. summaryType goes to AddSummaryFigures as
// the tax type of each temp3 row, lineType goes to ZR_PrepareTaxCalProductWise, and entryType
// becomes the entry type that every branch of the OutDetailVariety pivot tests. numericKey makes
// the order number a number in temp3, in the IN lists and in the pivot join.
const ProductDocument kSaleOrder{.name = "SaleOrderPreview",
                                 .header = "orderin",
                                 .detail = "orderindetail",
                                 .headerKey = "sno",
                                 .detailKey = "sno",
                                 .linePosition = "autoinc",
                                 .numericKey = true,
                                 .summaryType = 11,
                                 .lineType = 11,
                                 .summaryKey = "caseqty",
                                 .variety = "OutDetailVariety",
                                 .entryType = 1301};

// The company order has the same shape as the sale order but with its own tables, tax types, entry
// type and the InDetailVariety pivot; the lines join temp4 on the AutoInc position.
const ProductDocument kCompanyOrder{.name = "CompanyOrderPreview",
                                    .header = "companyorder",
                                    .detail = "companyorderdetail",
                                    .headerKey = "sno",
                                    .detailKey = "sno",
                                    .linePosition = "AutoInc",
                                    .numericKey = true,
                                    .summaryType = 12,
                                    .lineType = 12,
                                    .summaryKey = "caseqty",
                                    .variety = "InDetailVariety",
                                    .entryType = 2401};

// Only the sale order has a mail prefix; the export prefix is the same as the company order's.
const reports::RoutineSpec kSaleOrderSpec{.name = "SaleOrderPreview",
                                          .binding = reports::Binding::Tables,
                                          .mailPrefix = "SALEORDER_",
                                          .exportPrefix = "SORDER-",
                                          .exportNumbers = reports::ExportNumbers::AsReceived,
                                          .headerKey = "sno"};

// Both orders export under "SORDER-": the company order has no prefix of its own.
const reports::RoutineSpec kCompanyOrderSpec{.name = "CompanyOrderPreview",
                                             .binding = reports::Binding::Tables,
                                             .exportPrefix = "SORDER-",
                                             .exportNumbers = reports::ExportNumbers::AsReceived,
                                             .headerKey = "sno"};

// The supplier of the order: the party of the factory named on its first line that names one;
// " " when none does.
Value OrderSupplier(db::Connection& conn, const std::string& number) {
  // TOP 1 with ORDER BY autoinc picks the earliest line. The inner joins drop any line whose
  // factory or supplier code matches no row, so that earlier line does not block the first one
  // that does lead to a party. The number is converted with CDbl because sno is numeric;
  // WriteSummaryRows only passes numbers that TryCDbl accepts.
  db::Recordset rs = conn.query(
      "SELECT top 1 party.pname as supp FROM (OrderIndetail INNER JOIN Factorymaster ON "
      "OrderIndetail.FactoryNo = Factorymaster.Sno) INNER JOIN party ON Factorymaster.Suppliercode "
      "= Party.pcode WHERE OrderIndetail.sno = ? ORDER BY OrderIndetail.autoinc",
      {Value(CDbl(Value(number)))});
  // An order with no such line, or with a missing name, gets a single blank as its supplier.
  if (rs.eof() || rs.field("supp").isMissing()) return Value(" ");
  return rs.field("supp");
}

}  // namespace

// The summary rows and line taxes are written inside the data-set step, before its statements are
// returned, so the header's join on temp3 finds them. The data sets come in this order: header,
// lines, then party, product, stock, company and copy titles. The call is mailed only when forMail
// is 1.
void SaleOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      PageValues& page, int16_t& copies, int16_t& forMail) {
  const reports::RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, forMail == 1,
                                                                  NumberKey::Numeric);
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kSaleOrder, call.numbers,
                              [&](const std::string& n, reports::RowValues& row) {
                                // Each printed order looks up its own supplier; the header
                                // statement then reads it back as temp3.string1, named Supplier.
                                row.set("string1", OrderSupplier(run.conn, n));
                              });
    reports::WriteLineTaxes(run.conn, kSaleOrder, call.numbers);
    // The keys are numeric here, so the IN lists hold numbers, not quoted text.
    const std::vector<Value> keys = reports::DocumentKeys(kSaleOrder, call.numbers);
    std::vector<Sql> sets = {
        reports::HeaderStatement(kSaleOrder, keys,
                                 {.salesPerson = true, .extraColumns = ",temp3.string1 as Supplier"}),
        reports::LineStatement(kSaleOrder, keys, {.unitCaptions = true})};
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    return sets;
  };
  reports::RunReportRoutine(job, kSaleOrderSpec, call, steps);
}

// Unlike the sale order, this call never mails and its summary rows get no extra columns.
void CompanyOrderPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                         const Value& detailTable, PageValues& page, int16_t& copies) {
  const reports::RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false,
                                                                  NumberKey::Numeric);
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kCompanyOrder, call.numbers);
    reports::WriteLineTaxes(run.conn, kCompanyOrder, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(kCompanyOrder, call.numbers);
    // The lines carry the tax plan and six temp4 columns. With temp4Batch false, they join temp4
    // on the number, the product and the AutoInc position, but not on the batch.
    std::vector<Sql> sets = {
        reports::HeaderStatement(kCompanyOrder, keys, {.salesPerson = true}),
        reports::LineStatement(kCompanyOrder, keys,
                               {.taxPlan = true,
                                .temp4Columns = "string1,string2,string3,double1,string5,string6",
                                .temp4Batch = false})};
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    return sets;
  };
  reports::RunReportRoutine(job, kCompanyOrderSpec, call, steps);
}

}  // namespace qz::app
