// The product document and list reports to PDF, whole process: the executable started on a job
// for one document of 200 lines (200 rows for the list reports), beside the sale invoice of 200
// lines measured in the same run. Routines that only preview write the report they show as a PDF
// (QUZPRTWN_PREVIEW_PDF), so every case ends in a PDF of the same size. The van loading jobs
// include the pause of one second the job makes before it calls the routine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/invoice_job_home.h"
#include "support/fixture.h"

namespace {

// Every document written by the constructor gets this many detail rows, and so do the temp333,
// GridData and temp1 tables read by the label and list cases.
constexpr int kLines = 200;

// Short helper for splicing integers into the SQL text below.
std::string N(int i) { return std::to_string(i); }

// The demo company with every stock layout, a layout record per style code and one document of
// each kind with 200 lines.
struct ListHome {
  // The directory is declared before the database so that it is constructed first: members are
  // initialised in declaration order, and db is built from home.path().
  qz::test::TempHome home;
  qz::test::CompanyDb db{home.path()};
  // Runs once per process, through Home(), before the first timed iteration, so none of this setup
  // is measured.
  ListHome() {
    // This comes first: the copies below overwrite layouts it may have placed under reports/.
    qz::test::PrepareInvoiceHome(home, db);
    // copy_file does not create parent directories, so Report_Rpt must exist before the daybook
    // and custom layouts are copied into it.
    std::filesystem::create_directories(home.file("reports/Report_Rpt"));
    std::filesystem::create_directories(home.file("shown"));
    // Only files ending in .rpt are taken, and overwrite_existing replaces any layout of the same
    // name already under reports/.
    for (const auto& e : std::filesystem::directory_iterator(qz::test::SourcePath("layouts")))
      if (e.path().extension() == ".rpt")
        std::filesystem::copy_file(e.path(), home.file("reports/" + e.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
    // These two copies use the default options, so they throw if the target already exists; a
    // fresh TempHome and a single construction keep the targets absent. They read from reports/,
    // so they must follow the copy loop.
    std::filesystem::copy_file(home.file("reports/ZR_DayBookPrint.rpt"),
                               home.file("reports/Report_Rpt/daybook.rpt"));
    std::filesystem::copy_file(home.file("reports/ZR_ShowCustomPreview.rpt"),
                               home.file("reports/Report_Rpt/custom.rpt"));
    // The whole fixture is one transaction, built as a single script and sent in one exec call at
    // the end.
    std::string sql = "begin;";
    // Each pair becomes one distributionparameter row: the record name, its layout file name (the
    // name plus ".rpt") and the given remarksstyle. For example, PackPreview gives headline10
    // 'PackPreview.rpt' and remarksstyle 1201.
    const std::pair<const char*, int> styles[] = {
        {"PackPreview", 1201},       {"SaleOrderPreview", 1301},   {"SamplePreview", 1401},
        {"ChallanPreview", 2201},    {"CompanyOrderPreview", 2401}, {"ReplaceInPreview", 3401},
        {"ReplaceOutPreview", 3501}, {"QuotationPreview", 31001},  {"SizeSalePreview", 11011},
        {"MJournalPreview", 5301},   {"BillCollectionPreview", 1801}, {"CommissionPreview", 6101},
        {"ClaimPreview", 6201}};
    for (const auto& [name, style] : styles)
      sql += "insert into distributionparameter(recordname,headline10,remarksstyle,customfooter) "
             "values ('" + std::string(name) + "','" + name + ".rpt'," + N(style) + ",0);";
    // One header row per document kind. Its key ('P-1', 1, 'M-1', '1', 'Q-1', 'B-1', 'J-1') is the
    // number the matching case in kCases prints, and the detail rows below use the same key.
    sql +=
        "insert into pack(invno,pcode,invdate,total,gross,printcopy) values ('P-1',101,'2026-12-10',1,1,0);"
        "insert into orderin(sno,pcode,date,total,gross) values (1,101,'2026-12-10',1,1);"
        "insert into Sample(invno,pcode,headqtr,invdate,total,gross) values ('M-1',101,1,'2026-12-10',1,1);"
        "insert into challan(sno,pcode,sdate,TOTAL,INVAMT) values ('1',301,'2026-12-10',1,1);"
        "insert into companyorder(sno,pcode,date,total,gross) values (1,301,'2026-12-10',1,1);"
        "insert into replacein(creditno,pcode,creditdate,amount,GROSS) values (1,101,'2026-12-10',1,1);"
        "insert into replaceout(invno,pcode,invdate,total,gross) values (1,101,'2026-12-10',1,1);"
        "insert into quotation(invno,pcode,invdate,total,gross) values ('Q-1',101,'2026-12-10',1,1);"
        "insert into sale(invno,pcode,invdate,type,printcopy,total,gross) values ('B-1',101,'2026-12-10','SALE',0,1,1);"
        "insert into Mjournal(mno,mdate,autoinc,ProductCode) values ('J-1','2026-12-10',1,1);"
        "insert into Commission(sno,cdate,pcode,fromdate,todate) values (1,'2026-12-31',101,'2026-12-01','2026-12-31');"
        "insert into Claim(Claimno,claimdate,pcode) values (1,'2026-12-31',301);";
    // One pass per line number l from 1 to 200 appends one row to each detail table and one to
    // each list table.
    for (int l = 1; l <= kLines; ++l) {
      // The product number cycles 2, 3, 4, 1 as l goes 1 to 4. pos is l itself and serves as both
      // the record position and the product position.
      const std::string pno = N(1 + l % 4), batch = "'PCM2611'", pos = N(l);
      // This is the shared tail of twelve values that fills the columns after each detail table's
      // key. For l = 3 it reads 3,3,4,'PCM2611',10,1,25,35,250,5,2,'GST 12%'.
      const std::string sale = pos + "," + pos + "," + pno + "," + batch + ",10,1,25,35,250,5,2,'GST 12%'";
      sql += "insert into packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,"
             "mrp,amount,discount,discountper,taxper) values ('P-1'," + sale + ");";
      sql += "insert into sampledetail(invno,RecPos,productPos,pno1,batchno,quantity,freequantity,"
             "rate,mrp,amount,discount,discountper,taxper) values ('M-1'," + sale + ");";
      sql += "insert into Quotationdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,"
             "rate,mrp,amount,discount,discountper,taxper) values ('Q-1'," + sale + ");";
      sql += "insert into replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,freequantity,"
             "rate,mrp,amount,discount,discountper,taxper) values (1," + sale + ");";
      // The tail is matched by position, so here quantityfree, rate1 and taxtype receive the free
      // quantity, rate and tax text.
      sql += "insert into replaceindetail(creditno,AutoInc,productPos,pno1,batchno,quantity,"
             "quantityfree,rate1,mrp,amount,discount,discountper,taxtype) values (1," + sale + ");";
      sql += "insert into orderindetail(sno,autoinc,productPos,pno1,batchno,quantity,free,rate,mrp,"
             "amount,discount,discountper,taxper) values (1," + sale + ");";
      // This table has no mrp column, so the tail is spelled out without the 35 to keep the
      // positions aligned.
      sql += "insert into companyorderdetail(sno,AutoInc,productPos,pno1,batchno,quantity,free,rate,"
             "amount,discountamount,discountper,taxper) values (1," + pos + "," + pos + "," + pno +
             "," + batch + ",10,1,25,250,5,2,'GST 12%');";
      // The key is the text '1', matching the challan header's sno.
      sql += "insert into challandetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
             "purchaserate,mrp,total,discountamount,discountper,taxper) values ('1'," + sale + ");";
      // Two more values follow the tail. 29.4 is 12% of 245 (the amount 250 less the discount 5),
      // and 274.4 is 245 plus 29.4.
      sql += "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,"
             "mrp,amount,discount,discountper,taxper,tax,netamount) values ('B-1'," + sale +
             ",29.4,274.4);";
      // Size rows are tied to sale 'B-1' by recordof 'SALE' and rno. The SizeSale case prints that
      // number.
      sql += "insert into Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos,s1,s2,s3) values "
             "('SALE','B-1'," + pno + "," + batch + "," + pos + ",0,4,4,2);";
      // The journal debit grows with the line: 1 to 200.
      sql += "insert into mJOURNALdetail(mno,pcode,acctype,dramount,cramount) values ('J-1',101,'Dr'," +
             N(l) + ",0);";
      // Bill gross runs from 101 to 300.
      sql += "insert into billadjustment(sno,PCODE,Salespersonno,Collectedby,billgross,discount,mop) "
             "values (1,101,102,102," + N(100 + l) + ",0,'C');";
      sql += "insert into Commissiondetail(sno,groupname,salesamount,commissionper,amount) values "
             "(1,'G" + pos + "',1000,2,20);";
      sql += "insert into Claimdetail(Claimno,pno1,batchno,quantity,rate,amount,reason) values (1," +
             pno + "," + batch + ",1,25,25,'Expired');";
      // The barcode is the fixed prefix followed by 10000 + l, so l = 1 gives '8901234510001'.
      sql += "insert into temp333(id,pno1,pname,batchno,mrp,expdate,barcode,copies) values (" + pos +
             "," + pno + ",'Paracetamol 500mg Tab'," + batch + ",35,'2028-12-31','89012345" + N(10000 + l) +
             "',1);";
      // These rows are what the CustomReport case selects with "select * from GridData".
      sql += "insert into GridData(id,col1,col2,num1) values (" + pos + ",'Row " + pos + "','PUNE'," +
             N(l) + ");";
      // These rows are what the DayBook case selects with "select * from temp1".
      sql += "insert into temp1(dinteger1,dstring,dstring1) values (" + pos + ",'Entry " + pos + "','" +
             N(l) + ".00');";
    }
    db.exec(sql + "commit;");
  }

  // Builds a 14-item PRINT job. The record name goes in the second slot, the document numbers in
  // the third, the device in the seventh and the connection string in the eleventh. Only
  // ManualJournal overrides the "PDF" device.
  void print(const std::string& record, const std::string& numbers,
             const std::string& device = "PDF") {
    const std::vector<std::string> items = {"PRINT", record, numbers, "0", "", "1", device, "",
                                            "", "ADMIN", db.connectionString(), "", "", "0"};
    run(items);
  }
  // The whole '@'-separated request travels as the first item, with "PREVIEW" as the device. The
  // list has 11 items rather than the 14 of print.
  void preview(const std::string& fields) {
    const std::vector<std::string> items = {fields, "", "", "0", "", "1", "PREVIEW", "",
                                            "", "ADMIN", db.connectionString()};
    run(items);
  }
  // Every case goes through here, so each job starts with an empty output folder and the same
  // environment.
  void run(const std::vector<std::string>& items) {
    // The folder is emptied before each job, so PDFs from earlier iterations or cases do not pile
    // up in it.
    std::filesystem::remove_all(home.file("shown"));
    std::filesystem::create_directories(home.file("shown"));
    // The clock is pinned to one moment on every run, and the preview PDF is pointed at the
    // freshly emptied folder.
    qz::test::RunInvoiceJob(home.path(), items,
                            {"QUZPRTWN_NOW=2026-12-12 10:00:00", "QUZPRTWN_PREVIEW_PDF=" + home.file("shown")});
  }
};

// A function-local static is built on first use, so all cases share one database prepared once.
ListHome& Home() {
  static ListHome h;
  return h;
}

// The loading list of the van: 200 sale lines.
const std::string kLoading =
    "SELECT sale.invno, sale.invdate, party.pname AS partyname, product.pname, product.packing, "
    "saledetail.batchno, saledetail.quantity, saledetail.freequantity, saledetail.amount FROM "
    "((saledetail INNER JOIN sale ON saledetail.invno = sale.invno) INNER JOIN product ON "
    "saledetail.pno1 = product.pno1) INNER JOIN party ON sale.pcode = party.pcode::SELECT * FROM company";

// The name becomes the benchmark label. The job runs one whole process per call.
struct Case {
  const char* name;
  std::function<void(ListHome&)> job;
};

// The array index is the benchmark argument (see DenseRange below), so reordering or inserting
// cases changes which argument means which case. Index 0 is the reference.
const Case kCases[] = {
    {"SaleInvoice_reference", [](ListHome& h) {
       // These are the same items print("SALE INVOICE", "B-1") would build, spelled out in full.
       const std::vector<std::string> items = {"PRINT", "SALE INVOICE", "B-1", "0", "", "1", "PDF",
                                               "", "", "ADMIN", h.db.connectionString(), "", "", "0"};
       h.run(items);
     }},
    {"Pack", [](ListHome& h) { h.print("PackPreview", "P-1"); }},
    {"SaleOrder", [](ListHome& h) { h.print("SaleOrderPreview", "1"); }},
    {"Sample", [](ListHome& h) { h.print("SamplePreview", "M-1"); }},
    {"Challan", [](ListHome& h) { h.print("ChallanPreview", "1"); }},
    {"CompanyOrder", [](ListHome& h) { h.print("CompanyOrderPreview", "1"); }},
    {"ReplaceIn", [](ListHome& h) { h.print("ReplaceInPreview", "1"); }},
    {"ReplaceOut", [](ListHome& h) { h.print("ReplaceOutPreview", "1"); }},
    {"Quotation", [](ListHome& h) { h.print("QuotationPreview", "Q-1"); }},
    {"SizeSale", [](ListHome& h) { h.print("SizeSalePreview", "B-1"); }},
    // Every output word but the preview prints through the print dialog: its PDF is the preview's.
    {"ManualJournal", [](ListHome& h) { h.print("MJournalPreview", "J-1", "PREVIEW"); }},
    {"BillCollection", [](ListHome& h) { h.print("BillCollectionPreview", "1"); }},
    {"Commission", [](ListHome& h) { h.print("CommissionPreview", "1"); }},
    {"Claim", [](ListHome& h) { h.print("ClaimPreview", "1"); }},
    {"VanLoadQty", [](ListHome& h) {
       // The fields are the request kind, the van-loading query from kLoading, the layout file and
       // the date range 01/12/2026 to 31/12/2026.
       h.preview("CUST_PREVIEW@VANLOADQ@" + kLoading + "@VanLoadQtyPreview.rpt@01/12/2026@31/12/2026@@");
     }},
    {"VanLoad", [](ListHome& h) {
       h.preview("CUST_PREVIEW@VANLOAD@" + kLoading + "@VanLoadPreview.rpt@01/12/2026@31/12/2026@@");
     }},
    {"DayBook", [](ListHome& h) {
       // daybook.rpt is the copy made into Report_Rpt by the constructor.
       h.preview("CUST_PREVIEW@DAYBOOK@select * from temp1@daybook.rpt@01/12/2026@31/12/2026@@");
     }},
    {"CustomReport", [](ListHome& h) {
       // custom.rpt is the other copy in Report_Rpt. This request also carries "Grid" in the field
       // after the dates.
       h.preview("CUST_PREVIEW@REPORT@select * from GridData@custom.rpt@01/12/2026@31/12/2026@Grid@");
     }},
    {"BarcodeLabels", [](ListHome& h) { h.preview("BARC_PREVIEW@x.rpt@BarcodePreview.rpt@"); }},
    {"GridList", [](ListHome& h) { h.preview("GRID_PREVIEW@GridPreview.rpt@Rows@"); }},
};

void BM_Report200ToPdf(benchmark::State& state) {
  // range(0) selects the case, and the label makes each result line show its name.
  const Case& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  // The first call builds the shared fixture here, outside the timed loop.
  ListHome& h = Home();
  // Each iteration is one complete job run.
  for (auto _ : state) c.job(h);
}
// One registration per case, indexes 0 to size − 1. Real time is measured because the work happens
// in the started executable, not in this thread's CPU time.
BENCHMARK(BM_Report200ToPdf)
    ->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
