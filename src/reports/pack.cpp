// The pack report: packing slips with their lines, tax per line and per account, the party's
// balance after the pack's date and the returns adjusted in the pack; every printed pack's print
// counter goes up by one.
#include "app/routines.h"
#include "base/convert.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::ProductDocument;
using reports::Sql;

const ProductDocument kPack{.name = "PackPreview",
                            .header = "pack",
                            .detail = "packdetail",
                            .headerKey = "invno",
                            .detailKey = "invno",
                            .linePosition = "recpos",
                            .summaryType = 9,
                            .lineType = 8,
                            .summaryKey = "InvNo",
                            .variety = "OutDetailVariety",
                            .entryType = 1201};

const reports::RoutineSpec kPackSpec{.name = "PackPreview",
                                     .binding = reports::Binding::ListWithSubreports,
                                     .mailPrefix = "PACK_",
                                     .exportPrefix = "PACK-"};

// The pack's print counter raised by one (an empty or Null counter counts 0), and its party with
// the balance up to and including the pack's date; a number without a pack gets neither.
void CountAndBalance(db::Connection& conn, const std::string& number, reports::RowValues& row) {
  db::Recordset pack =
      conn.query("select invdate,pcode,printcopy from pack where invno = ?", {Value(number)});
  if (pack.eof()) return;
  conn.execute("update pack set printcopy = ? where invno = ?",
               {Value(Val(pack.field("printcopy")) + 1), Value(number)});
  row.set("pcode", pack.field("pcode"));
  row.set("curbal",
          Value(reports::BalanceThrough(conn, pack.field("pcode"), pack.field("invdate"), true)));
}

// The returns adjusted in the packs, each with its plan's first row.
Sql PackReturns(const std::vector<Value>& keys) {
  Sql s(
      "SELECT Packreturndetail.*, taxplan.percent AS Taxpercent, taxplan.printname AS "
      "TaxPrintname, party.pname AS Taxaccountname, party_1.pname AS Postingaccountname FROM "
      "((Packreturndetail");
  s << reports::FirstPlanRowJoin("Packreturndetail.taxtype")
    << ") LEFT JOIN party ON taxplan.account = party.pcode) LEFT JOIN party AS party_1 ON "
       "taxplan.taxplanaccount = party_1.pcode Where Packreturndetail.Creditno IN( ";
  s.in(keys) << ")";
  return s;
}

}  // namespace

void PackPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                 const Value& detailTable, PageValues& page, int16_t& copies, int16_t& forMail) {
  if (copies == 0) copies = 1;
  const reports::RoutineCall call =
      reports::DocumentCall(reportFile, recno, copies, page, forMail == 1);
  reports::RoutineSteps steps;
  steps.dataSets = [&](reports::RoutineRun& run) {
    reports::WriteSummaryRows(run.conn, kPack, call.numbers,
                              [&](const std::string& n, reports::RowValues& row) {
                                CountAndBalance(run.conn, n, row);
                              });
    reports::WriteLineTaxes(run.conn, kPack, call.numbers);
    const std::vector<Value> keys = reports::DocumentKeys(kPack, call.numbers);
    std::vector<Sql> sets{
        reports::HeaderStatement(kPack, keys, {.extraColumns = ",temp3.curbal as CurrentBalance"}),
        reports::LineStatement(kPack, keys, {.taxPlan = true})};
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    // The size rows of no document kind: the layout's size table, empty as a rule.
    sets.push_back(Sql("Select * From Sizedata Where recordof = ''"));
    sets.push_back(Sql("Select * From Unit"));
    sets.push_back(PackReturns(keys));
    return sets;
  };
  reports::RunReportRoutine(job, kPackSpec, call, steps);
}

}  // namespace qz::app
