// Bill collection, commission and claim reports: ten fixed data sets each, on A4 paper, in the
// preview window or printed or exported by the output word.
#include "app/routines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::Sql;

// One of the three: its name, document table and key, and its statements.
struct CollectionKind {
  // The routine's fixed settings; RunCollection hands them to RunReportRoutine unchanged. Their
  // header key names the column of the first data set that each listed document number is looked
  // up in.
  reports::RoutineSpec spec;
  // Builds the routine's ten statements from the numeric document numbers and the copy count. No
  // table map is given, so layout table j is bound to the j-th statement and their order must
  // match the layout's tables.
  std::vector<Sql> (*dataSets)(const std::vector<Value>& numbers, int copies);
};

// Appends one bound placeholder per number and closes the list. For example, {5, 7} gives "... sno
// in (?,?) " with 5 and 7 bound. An empty list gives "in (NULL) ", which matches no row.
Sql ByNumbers(std::string_view head, const std::vector<Value>& numbers) {
  Sql s(head);
  s.in(numbers) << ") ";
  return s;
}

// Only the first statement is filtered by the numbers. The others read whole lookup tables, and
// the copy count is not used.
std::vector<Sql> BillCollectionSets(const std::vector<Value>& numbers, int) {
  // The header set: its sno values are what TraceMissingDocuments checks the listed numbers
  // against.
  return {ByNumbers("SELECT * from BillAdjustment WHERE sno in (", numbers),
          Sql("SELECT * from party WHERE PCODE IN (SELECT DISTINCT PCODE from BillAdjustment)"),
          Sql("SELECT * from party WHERE PCODE IN (SELECT DISTINCT Salespersonno from "
              "BillAdjustment)"),
          Sql("select * from party where accounttype=17"),
          Sql("select * from party where accounttype=16"),
          Sql("select * from party where accounttype=11"),
          Sql("SELECT * FROM company"),
          Sql("SELECT * FROM district"),
          Sql("SELECT * FROM party WHERE PCODE IN (SELECT DISTINCT Collectedby from "
              "BillAdjustment)"),
          Sql("SELECT * FROM [money]")};
}

// The seventh set holds the copy titles, so layout table 7 must be the one that prints them.
std::vector<Sql> CommissionSets(const std::vector<Value>& numbers, int copies) {
  // Header and detail rows are both filtered by sno, so a commission prints with its own details
  // only.
  return {ByNumbers("SELECT * from Commission WHERE sno in (", numbers),
          ByNumbers("SELECT * from Commissiondetail WHERE sno in (", numbers),
          Sql("SELECT * from [group]"),
          Sql("SELECT * from party"),
          Sql("SELECT * from product"),
          Sql("SELECT * from company"),
          reports::CopyTitles(copies),
          Sql("SELECT * from party"),
          Sql("SELECT * from party"),
          Sql("SELECT * from party")};
}

// Claims are keyed by Claimno in both header and detail, which matches the header key given in
// kClaim.
std::vector<Sql> ClaimSets(const std::vector<Value>& numbers, int copies) {
  // The copy titles sit in the eighth position here, unlike the seventh in CommissionSets.
  return {ByNumbers("SELECT * from Claim WHERE Claimno in (", numbers),
          ByNumbers("SELECT * from Claimdetail WHERE Claimno in (", numbers),
          Sql("SELECT * from purchase"),
          Sql("SELECT * from purchasedetail"),
          Sql("SELECT * from party"),
          Sql("SELECT * from product"),
          Sql("SELECT * from company"),
          reports::CopyTitles(copies),
          Sql("SELECT * from transferin"),
          Sql("SELECT * from transferindetail")};
}

// List binding binds only the main report's tables and no subreport. A4 selects ApplyA4Page. With
// emptySummary false, temp3 is left as it is. AsReceived names an export by the prefix and the
// numbers joined with commas.
reports::RoutineSpec CollectionSpec(std::string_view name, std::string_view prefix,
                                    std::string_view key) {
  return reports::RoutineSpec{.name = name,
                              .binding = reports::Binding::List,
                              .page = reports::PageForm::A4,
                              .exportPrefix = prefix,
                              .exportNumbers = reports::ExportNumbers::AsReceived,
                              .emptySummary = false,
                              .headerKey = key,
                              .preview = {.caption = "Print (Preview)"}};
}

const CollectionKind kBillCollection{
    CollectionSpec("BillCollectionPreview", "BILLCOLLECTION-", "sno"), BillCollectionSets};
const CollectionKind kCommission{CollectionSpec("CommissionPreview", "COMMISSION-", "sno"),
                                 CommissionSets};
// Claims use Claimno as their header key; the other two kinds use sno.
const CollectionKind kClaim{CollectionSpec("ClaimPreview", "CLAIM-", "Claimno"), ClaimSets};

// The numbers are numeric keys: an item that is no number is left out, traced.
void RunCollection(Job& job, const CollectionKind& kind, const std::string& reportFile,
                   const std::string& numbers, int32_t outputKind, int16_t copies) {
  // The list is split with numeric keys. The documents go to the statements and the listed form
  // goes to export and mail names through call.named().
  NumberList list = reports::SplitNumbers(numbers, NumberKey::Numeric);
  reports::RoutineCall call{.reportFile = reportFile,
                            .numbers = std::move(list.documents),
                            .listed = std::move(list.listed),
                            .copies = copies};
  // The output word decides the outcome: preview shows the window, any other kind exports or
  // prints.
  call.page.kind = outputKind;
  reports::RoutineSteps steps;
  // The lambda captures call and kind by reference. RunReportRoutine calls it before RunCollection
  // returns, while both still exist.
  steps.dataSets = [&](reports::RoutineRun&) {
    // Items that are not numbers are dropped and traced here. For example, "12,AB" gives "in (?)"
    // with 12 bound, and AB is reported as not printed.
    return kind.dataSets(reports::NumericItems(call.numbers, kind.spec.name), call.copies);
  };
  // The returned mail file name is not used, because these routines set no mail prefix.
  reports::RunReportRoutine(job, kind.spec, call, steps);
}

}  // namespace

// The parameters are references but are only read; none is written back to the caller.
void BillCollectionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                           int16_t& copies) {
  RunCollection(job, kBillCollection, reportFile, numbers, kind, copies);
}

void CommissionPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                       int16_t& copies) {
  RunCollection(job, kCommission, reportFile, numbers, kind, copies);
}

void ClaimPreview(Job& job, std::string& reportFile, std::string& numbers, int32_t& kind,
                  int16_t& copies) {
  RunCollection(job, kClaim, reportFile, numbers, kind, copies);
}

}  // namespace qz::app
