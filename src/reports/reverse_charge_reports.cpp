// The reverse-charge self-invoices: the reverse-charge lines of purchases and of vouchers with
// the tax the buyer pays on them (tax slots per line; for purchases also the tax per account), and
// in the header how many lines carry a cess, on the report-routine frame (reports/frame.h).
#include <string>
#include <vector>

#include "app/routines.h"
#include "figures/tax_lines.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::Binding;
using reports::RoutineCall;
using reports::RoutineRun;
using reports::RoutineSpec;
using reports::RoutineSteps;
using reports::RowValues;
using reports::Sql;

const RoutineSpec kRevChargePurchase{
    .name = "RevChargePurchasePreview",
    .binding = Binding::List,
    .exportPrefix = "PUR-",
    .headerKey = "sno",
};

// No summary rows: temp3 keeps what earlier jobs left in it.
const RoutineSpec kRevChargeVoucher{
    .name = "RevChargeVoucherPreview",
    .binding = Binding::List,
    .exportPrefix = "VCH-",
    .emptySummary = false,
    .headerKey = "mno",
};

// The reverse-charge lines of a kind with their tax slots: "Select <lines>.*,temp4.* ...".
Sql ReverseChargeLines(std::string_view lines, const std::vector<std::string>& numbers) {
  const std::string d(lines);
  Sql s("Select ");
  s << d << ".*,temp4.* From " << d << " LEFT JOIN temp4 ON (" << d << ".sno = temp4.InvNo) AND ("
    << d << ".pno1 = temp4.double2) AND (" << d << ".batchno = temp4.string4) and (" << d
    << ".ProductPos = temp4.double3) where sno in (";
  s.in(numbers) << ")";
  return s;
}

}  // namespace

void RevChargePurchasePreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                              int16_t& copies) {
  const RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n, {.taxType = 3, .reverseCharge = 1}, row);
      // No bills are adjusted against a self-invoice: the columns are written empty.
      row.set("AdjBillno", Value(""));
      row.set("AdjBillDate", Value::null());
      row.set("AdjBillGross", Value(""));
      row.set("AdjAmt", Value(""));
      row.set("AdjBalance", Value(""));
      row.insertInto(conn, "temp3");
    }
    figures::ZR_PrepareTaxCalProductWise(conn, reports::QuotedList(call.numbers), 2, 1);
    Sql header("Select purchase.*" + reports::CessLinesColumn("purchase.sno") +
               " From purchase where sno in (");
    std::vector<Sql> sets;
    sets.push_back(std::move(header.in(call.numbers) << ")"));
    sets.push_back(ReverseChargeLines("purrevchargedetail", call.numbers));
    for (Sql& s : reports::MasterSets(call.copies)) sets.push_back(std::move(s));
    sets.emplace_back("Select * From Unit");
    sets.emplace_back("Select * From temp3");
    return sets;
  };
  reports::RunReportRoutine(job, kRevChargePurchase, call, steps);
}

void RevChargeVoucherPreview(Job& job, const Value& reportFile, Value& recno, PageValues& page,
                             int16_t& copies) {
  const RoutineCall call = reports::DocumentCall(reportFile, recno, copies, page, false);
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    figures::ZR_PrepareTaxCalProductWise(run.conn, reports::QuotedList(call.numbers), 2, 2,
                                         figures::kVoucherRevChargeCondition);
    Sql header("Select Voucher.*" + reports::CessLinesColumn("Voucher.mno") +
               " From Voucher Where Ltrim(Rtrim(Mno)) IN (");
    Sql debits("Select * From Voucherdetail Where Ltrim(Rtrim(Mno)) IN (");
    Sql lines = ReverseChargeLines("voucherrevchargedetail", call.numbers);
    std::vector<Sql> sets;
    sets.push_back(std::move(header.in(call.numbers) << ")"));
    sets.push_back(std::move(debits.in(call.numbers) << ") AND UCASE(acctype)='DR'"));
    sets.emplace_back("Select * From District");
    sets.emplace_back("Select * From Party");
    sets.emplace_back("Select * From Company");
    sets.push_back(reports::CopyTitles(call.copies));
    sets.push_back(std::move(lines << " AND UCASE(voucherrevchargedetail.invtype)='VHR'"));
    sets.emplace_back("Select * From ProductServe");
    sets.emplace_back("Select * From Product");
    return sets;
  };
  reports::RunReportRoutine(job, kRevChargeVoucher, call, steps);
}

}  // namespace qz::app
