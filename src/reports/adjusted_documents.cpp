// The adjusted document reports: purchases, transfer-ins, transfer-outs, credit notes and debit
// notes, each printed with its lines (tax slots and variety quantities), its tax per account,
// the bills adjusted against it and, for purchases and transfers, the returns taken back in it.
// The five differ by the data of their kind (AdjustedKind); the transfer-out adds its print
// counter, the party balance and the pack information of the job.
#include <functional>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/convert.h"
#include "base/text.h"
#include "reports/frame.h"
#include "reports/product_documents.h"

namespace qz::app {

namespace {

using reports::Binding;
using reports::ProductDocument;
using reports::RoutineCall;
using reports::RoutineRun;
using reports::RoutineSpec;
using reports::RoutineSteps;
using reports::RowValues;
using reports::Sql;

// One kind of adjusted document, as data.
struct AdjustedKind {
  RoutineSpec spec;
  ProductDocument doc;         // header and lines, keys, tax types, variety rows of the lines
  std::string_view recordof;   // its size rows
  int adjustmentType;          // the bills adjusted against it
  bool adjustmentEntries;      // with the entry numbers and dates of the bills
  std::string_view headerColumns;  // the summary row's columns the header adds
  ProductDocument returns;     // the returns taken back in it (detail empty: none)
};

// The summary row's columns in the header: the bills adjusted; with their entry numbers and
// dates (debit notes); with the party balance (transfer-outs).
constexpr std::string_view kAdjustmentColumns =
    ",temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As AdjBillDate,temp3.AdjBillGross As "
    "AdjBillGross,temp3.AdjAmt As AdjAmt, temp3.AdjBalance As AdjBalance";
constexpr std::string_view kAdjustmentEntryColumns =
    ",temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As AdjBillDate,temp3.AdjBillGross As "
    "AdjBillGross,temp3.AdjAmt As AdjAmt,temp3.AdjBalance As AdjBalance,temp3.AdjBillSno As "
    "AdjBillSno,temp3.AdjBillSDate As AdjBillSDate";
constexpr std::string_view kAdjustmentBalanceColumns =
    ",temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As AdjBillDate,temp3.AdjBillGross As "
    "AdjBillGross,temp3.AdjAmt As AdjAmt, temp3.AdjBalance As AdjBalance,TEMP3.curbal As Curbal";

// Return lines: keyed by the carrying document's number in Creditno, the plan named in taxtype.
constexpr ProductDocument ReturnsOf(std::string_view table, std::string_view variety,
                                    int entryType) {
  return ProductDocument{.name = "", .header = "", .detail = table, .headerKey = "",
                         .detailKey = "Creditno", .linePosition = "productPos",
                         .summaryKey = "", .variety = variety, .entryType = entryType,
                         .taxName = "taxtype"};
}

const AdjustedKind kPurchase{
    .spec = {.name = "PurchasePreview", .binding = Binding::ListWithSubreports,
             .exportPrefix = "PUR-", .headerKey = "sno"},
    .doc = {.name = "PurchasePreview", .header = "Purchase", .detail = "Purchasedetail",
            .headerKey = "sno", .detailKey = "sno", .linePosition = "AutoInc", .summaryType = 3,
            .lineType = 2, .summaryKey = "InvNo", .variety = "purchaseDetailVariety",
            .entryType = 0, .taxName = "taxper"},
    .recordof = "PUR",
    .adjustmentType = 6,
    .adjustmentEntries = false,
    .headerColumns = kAdjustmentColumns,
    .returns = ReturnsOf("Purreturndetail", "OutDetailVariety", 2102),
};

const AdjustedKind kTransferIn{
    .spec = {.name = "TransferInPreview", .binding = Binding::ListWithSubreports,
             .exportPrefix = "TIN-", .headerKey = "sno"},
    .doc = {.name = "TransferInPreview", .header = "Transferin", .detail = "Transferindetail",
            .headerKey = "sno", .detailKey = "sno", .linePosition = "AutoInc", .summaryType = 4,
            .lineType = 3, .summaryKey = "InvNo", .variety = "InDetailVariety",
            .entryType = 3201, .taxName = "taxper"},
    .recordof = "TIN",
    .adjustmentType = 7,
    .adjustmentEntries = false,
    .headerColumns = kAdjustmentColumns,
    .returns = ReturnsOf("Tinreturndetail", "OutDetailVariety", 3202),
};

const AdjustedKind kTransferOut{
    .spec = {.name = "TransferOutPreview", .binding = Binding::ListWithSubreports,
             .mailPrefix = "TOUT_", .exportPrefix = "TOUT-", .headerKey = "invno"},
    .doc = {.name = "TransferOutPreview", .header = "Transferout", .detail = "Transferoutdetail",
            .headerKey = "invno", .detailKey = "invno", .linePosition = "RecPos",
            .summaryType = 2, .lineType = 1, .summaryKey = "InvNo", .variety = "OutDetailVariety",
            .entryType = 3301, .taxName = "taxper"},
    .recordof = "TOUT",
    .adjustmentType = 2,
    .adjustmentEntries = false,
    .headerColumns = kAdjustmentBalanceColumns,
    .returns = ReturnsOf("Toutreturndetail", "InDetailVariety", 3302),
};

const AdjustedKind kCreditNote{
    .spec = {.name = "CreditNotePreview", .binding = Binding::Tables, .mailPrefix = "CREDIT_",
             .exportPrefix = "CDT-", .headerKey = "creditno"},
    .doc = {.name = "CreditNotePreview", .header = "Credit", .detail = "Creditdetail",
            .headerKey = "creditno", .detailKey = "creditno", .linePosition = "AutoInc",
            .summaryType = 5, .lineType = 4, .summaryKey = "InvNo", .variety = "InDetailVariety",
            .entryType = 3101, .taxName = "taxtype"},
    .recordof = "Credit",
    .adjustmentType = 3,
    .adjustmentEntries = false,
    .headerColumns = kAdjustmentColumns,
    .returns = {},
};

const AdjustedKind kDebitNote{
    .spec = {.name = "DebitNotePreview", .binding = Binding::Tables, .exportPrefix = "DBT-",
             .headerKey = "creditno"},
    .doc = {.name = "DebitNotePreview", .header = "Debit", .detail = "Debitdetail",
            .headerKey = "creditno", .detailKey = "creditno", .linePosition = "AutoInc",
            .summaryType = 6, .lineType = 5, .summaryKey = "InvNo", .variety = "OutDetailVariety",
            .entryType = 31301, .taxName = "taxtype"},
    .recordof = "Debit",
    .adjustmentType = 8,
    .adjustmentEntries = true,
    .headerColumns = kAdjustmentEntryColumns,
    .returns = {},
};


// What a kind adds to the common steps: columns of a document's summary row, and its header
// statement made from the common one.
struct KindSteps {
  std::function<void(db::Connection& conn, const std::string& number, RowValues& row)> summary;
  std::function<Sql(Sql header)> header;
};

// Runs one kind: summary rows, the size rows linked to their lines, the tax per line, then the
// data sets in the order the kind's layouts take them: header, lines, party, product, stock,
// company, copy titles, size rows, and for the list-bound kinds the units and the return lines.
void RunAdjusted(Job& job, const AdjustedKind& kind, const RoutineCall& call,
                 const KindSteps& extra = {}) {
  RoutineSteps steps;
  steps.dataSets = [&](RoutineRun& run) {
    db::Connection& conn = run.conn;
    for (const std::string& n : call.numbers) {
      RowValues row;
      row.set("InvNo", Value(n));
      reports::AddSummaryFigures(conn, n,
                                 {.taxType = kind.doc.summaryType,
                                  .adjustmentType = kind.adjustmentType,
                                  .entries = kind.adjustmentEntries},
                                 row);
      if (extra.summary) extra.summary(conn, n, row);
      row.insertInto(conn, "temp3");
    }
    reports::SetSizeRowPositions(conn, kind.recordof, kind.doc.detail, call.numbers,
                                 kind.doc.detailKey, kind.doc.linePosition);
    reports::WriteLineTaxes(conn, kind.doc, call.numbers);

    const std::vector<Value> keys = reports::DocumentKeys(kind.doc, call.numbers);
    Sql header = reports::HeaderStatement(kind.doc, keys, {.extraColumns = kind.headerColumns});
    std::vector<Sql> sets;
    sets.push_back(extra.header ? extra.header(std::move(header)) : std::move(header));
    sets.push_back(reports::LineStatement(kind.doc, keys, {.taxPlan = true}));
    for (Sql& s : reports::MasterSets(call.copySet())) sets.push_back(std::move(s));
    Sql sizes("Select * From Sizedata Where recordof = ");
    sets.push_back(std::move(sizes.bind(Value(std::string(kind.recordof)))));
    if (!kind.returns.detail.empty()) {
      sets.emplace_back("Select * From Unit");
      sets.push_back(reports::LineStatement(kind.returns, keys, {.taxPlan = true, .temp4 = false}));
    }
    return sets;
  };
  reports::RunReportRoutine(job, kind.spec, call, steps);
}

RoutineCall CallOf(const Value& reportFile, const Value& recno, int copies,
                   const PageValues& page, bool mail) {
  return reports::DocumentCall(reportFile, recno, copies, page, mail);
}

}  // namespace

void PurchasePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                     const Value& detailTable, PageValues& page, int16_t& copies) {
  RunAdjusted(job, kPurchase, CallOf(reportFile, recno, copies, page, false));
}

void TransferInPreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies) {
  RunAdjusted(job, kTransferIn, CallOf(reportFile, recno, copies, page, false));
}

void CreditNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                       const Value& detailTable, PageValues& page, int16_t& copies,
                       int16_t& forMail) {
  RunAdjusted(job, kCreditNote, CallOf(reportFile, recno, copies, page, forMail == 1));
}

void DebitNotePreview(Job& job, const Value& reportFile, Value& recno, const Value& headerTable,
                      const Value& detailTable, PageValues& page, int16_t& copies) {
  RunAdjusted(job, kDebitNote, CallOf(reportFile, recno, copies, page, false));
}

void TransferOutPreview(Job& job, const Value& reportFile, Value& recno, const Value& docWord,
                        const Value& headerTable, const Value& detailTable, PageValues& page,
                        int16_t& copies, int16_t& balanceSwitch, std::string& transferOutText,
                        int16_t& forMail) {
  if (copies == 0) copies = 1;
  RoutineCall call = CallOf(reportFile, recno, copies, page, forMail == 1);
  // A pass of the dispatch's per-copy loop prints the title of its own copy.
  if (job.CopyOfPass > 0) call.firstCopy = job.CopyOfPass;
  KindSteps extra;
  // Every printed transfer-out counts one more print, whatever the output; its party's balance
  // through its date when the layout asks for balances.
  extra.summary = [&](db::Connection& conn, const std::string& number, RowValues& row) {
    db::Recordset doc = conn.query(
        "select invdate,pcode,printcopy from transferout where Invno = ?", {Value(number)});
    Value pcode = Value::null(), date = Value::null();
    for (; !doc.eof(); doc.moveNext()) {
      pcode = doc.field("pcode");
      date = doc.field("invdate");
      conn.execute("update transferout set printcopy = ? where Invno = ?",
                   {Value(Val(doc.field("printcopy")) + 1), Value(number)});
    }
    row.set("pcode", pcode);
    row.set("curbal", Value(reports::BalanceThrough(conn, pcode, date, balanceSwitch > 0)));
  };
  // The header of the kind the dispatch names only, with the sales person and the job's pack
  // information (a bound value: any text prints as given).
  const std::string type = docWord.textOrEmpty();
  extra.header = [&](Sql common) {
    Sql s("SELECT a.*, Party_S.Pname as SalesMan, ");
    s.bind(Value(transferOutText)) << " as PackInfo FROM (";
    s << common
      << ") AS a LEFT JOIN party AS Party_S ON a.SalesPersonno = Party_S.pcode Where a.Type = ";
    s.bind(Value(type));
    return s;
  };
  RunAdjusted(job, kTransferOut, call, extra);
}

}  // namespace qz::app
