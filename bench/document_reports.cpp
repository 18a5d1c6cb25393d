// The adjusted and account document reports to PDF, whole process: the executable started on a job
// for one document of 200 lines of each of the ten routines, and the sale invoice of 200 lines in
// the same run as the yardstick (each routine should take at most 1.5 times the invoice's time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "reports/document_report_fixture.h"
#include "reports/invoice_job_home.h"
#include "support/fixture.h"

namespace {

// Both homes use this count: every document of either kind gets this many detail lines.
constexpr int kLines = 200;

// The sale invoice of 200 lines on the demo company (as bench_sale_invoice makes it).
struct InvoiceHome {
  // home is declared before db, so the home folder exists when db is built from its path.
  qz::test::TempHome home;
  qz::test::CompanyDb db{home.path()};
  InvoiceHome() {
    // The home is prepared first; the invoice rows below are added to the database it sets up.
    qz::test::PrepareInvoiceHome(home, db);
    std::string sql =
        "begin;insert into sale(invno,pcode,invdate,type,printcopy,total) values "
        "('B-1',101,'2026-12-10','SALE',0,1000);";
    for (int l = 1; l <= kLines; ++l)
      sql += "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
             "discount,discountper,taxper,tax,netamount) values ('B-1'," +
             std::to_string(l) + "," + std::to_string(l) + "," + std::to_string(1 + l % 4) +
             ",'PCM2611',10,25,250,5,2,'GST 12%',29.4,274.4);";
    // The whole script runs in one exec, between the leading begin and this commit.
    db.exec(sql + "commit;");
  }
};

// One document of 200 lines of every kind, numbered "B-1", on the document reports' company.
struct DocumentHome {
  qz::test::TempHome home;
  // As in InvoiceHome, db depends on home being built first.
  qz::test::CompanyDb db{home.path()};
  DocumentHome() {
    qz::test::PrepareDocumentHome(home, db, false);
    // Each document kind gets one header row, and every header uses the number B-1.
    std::string sql =
        "begin;"
        "insert into purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total) values "
        "('B-1',401,'2026-12-05','CIP/1','2026-12-03',56000,56000,50000);"
        "insert into transferin(sno,pcode,sdate,Invno,Invdate,Gross,invamt,total) values "
        "('B-1',401,'2026-12-05','TIN/1','2026-12-03',56000,56000,50000);"
        "insert into transferout(invno,pcode,invdate,type,printcopy,SalesPersonno,gross,total) "
        "values ('B-1',101,'2026-12-12','TOUT',0,301,56000,50000);"
        "insert into credit(creditno,pcode,creditdate,Gross,amount) values "
        "('B-1',101,'2026-12-08',56000,50000);"
        "insert into debit(Creditno,pcode,creditdate,Gross,amount) values "
        "('B-1',401,'2026-12-08',56000,50000);"
        "insert into money(mno,mdate,autoinc) values ('B-1','2026-12-15',1);"
        "insert into voucher(mno,mdate,autoinc) values ('B-1','2026-12-15',1);"
        "insert into journal(Mno,mdate,autoinc) values ('B-1','2026-12-15',1);";
    // Each pass adds one line to every document kind, so all kinds end with kLines lines.
    for (int l = 1; l <= kLines; ++l) {
      const std::string pos = std::to_string(l);
      const std::string pno = std::to_string(1 + l % 4);
      sql += "insert into purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
             "purchaserate,MRP,total,discountamount,taxper) values ('B-1'," + pos + "," + pos +
             "," + pno + ",'PCM2611',10,1,25,35,250,5,'GST 12%');"
             "insert into transferindetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
             "purchaserate,MRP,total,discountamount,taxper) values ('B-1'," + pos + "," + pos +
             "," + pno + ",'PCM2611',10,1,25,35,250,5,'GST 12%');"
             "insert into transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,"
             "freequantity,rate,mrp,amount,discount,taxper) values ('B-1'," + pos + "," + pos +
             "," + pno + ",'PCM2611',10,1,25,35,250,5,'GST 12%');"
             "insert into creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,rate1,mrp,"
             "amount,discount,taxtype,status) values ('B-1'," + pos + "," + pos + "," + pno +
             ",'PCM2611',10,25,35,250,5,'GST 12%','E');"
             "insert into debitdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,rate1,mrp,"
             "amount,discount,taxtype,status) values ('B-1'," + pos + "," + pos + "," + pno +
             ",'PCM2611',10,25,35,250,5,'GST 12%','B');"
             "insert into purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,"
             "purchaserate,total,discountamount,Taxplan) values ('B-1'," + pos + ",5,'','PUR',1,"
             "250,250,0,'GST 5%');"
             "insert into voucherrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,"
             "purchaserate,total,discountamount,taxplan) values ('B-1'," + pos + ",5,'','VHR',1,"
             "250,250,0,'GST 5%');";
      // Odd lines credit party 101 with 250 and even lines debit 503 with 250, so the 200 lines of
      // each document split evenly.
      for (const char* lines : {"moneydetail", "Voucherdetail", "Journaldetail"})
        sql += std::string("insert into ") + lines +
               "(mno,pcode,acctype,dramount,cramount,mdate) values ('B-1'," +
               (l % 2 ? "101,'Cr',0,250" : "503,'Dr',250,0") + ",'2026-12-15');";
    }
    db.exec(sql + "commit;");
  }
};

void Run(const std::string& home, const std::string& connection, const std::string& record) {
  // The items hold the record name second, the document number third, "PDF" seventh and the
  // connection eleventh.
  const std::vector<std::string> items = {"PRINT", record, "B-1", "0",   "",         "1", "PDF",
                                          "",      "",     "ADMIN", connection, "",  "", "0"};
  qz::test::RunInvoiceJob(home, items);
}

void BM_SaleInvoice200LinesToPdf(benchmark::State& state) {
  // The home is built before the timed loop, so inserting the invoice is not counted; each
  // iteration runs the whole job.
  InvoiceHome h;
  for (auto _ : state) Run(h.home.path(), h.db.connectionString(), "SALE INVOICE");
}
// Real time is reported, so the figure is wall time and includes work done outside this thread.
BENCHMARK(BM_SaleInvoice200LinesToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Document200LinesToPdf(benchmark::State& state) {
  // Static, so the documents are inserted once and every one of the ten routine arguments shares
  // the same home and its trace file.
  static DocumentHome h;
  // range(0) takes the values 0 to 9 from DenseRange and picks the routine.
  const qz::test::DocumentRoutine& r = qz::test::kDocumentRoutines[state.range(0)];
  state.SetLabel(r.routine);
  for (auto _ : state) Run(h.home.path(), h.db.connectionString(), r.record);
  // The figures are only worth something when the document was found and printed.
  const std::string trace = qz::test::ReadFile(h.home.file("quzprtwn_trace.txt"));
  // Because the trace is shared, the search uses this routine's own name; a message from another
  // routine does not fail this one.
  if (trace.find(std::string(r.routine) + " error") != std::string::npos ||
      trace.find(std::string(r.routine) + ": no document found") != std::string::npos)
    state.SkipWithError("the document was not printed; see the trace");
}
// DenseRange(0, 9) registers ten benchmarks, one for each routine in the table.
BENCHMARK(BM_Document200LinesToPdf)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
