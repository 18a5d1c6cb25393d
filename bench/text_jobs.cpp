// Dot-matrix text jobs, whole process: the executable started with a "DOSP_PREVIEW" job of
// distribution documents on a company database, per run. Wall time per run; counters: the time
// per product line or per document, and the peak resident set of one run of the job measured by
// /usr/bin/time (the job's own figure: a process started from this one would count this one's
// memory from before its exec).
//
// - lines/50, lines/1000: one distribution document of 50 or 1,000 lines;
// - batch/10, batch/100: a batch of 10 or 100 documents of 5 lines each;
// - purchase/50, purchase/1000: one purchase of 50 or 1,000 lines;
// - credit/50, credit/1000: one credit note of 50 or 1,000 lines;
// - passbook/200, passbook/2000: a party passbook of 200 or 2,000 entries (each on a company of
//   its own, whose temp3 holds the entries), started on a new page every run;
// - replaceout/50, order/50, hold/50 (and /1000): one replace-out, sale order or hold (a stock
//   document) of 50 or 1,000 lines;
// - sqlite3_shell/50, sqlite3_shell_purchase/50: the sqlite3 shell running, on the same
//   database, the statements that the 50-line distribution or purchase job ran (captured from
//   the job with QUZPRTWN_SQL_CAPTURE); sqlite3_shell_credit/50 and sqlite3_shell_passbook/200
//   the same for the 50-line credit note and the 200-entry passbook, and
//   sqlite3_shell_{replaceout,order,hold}/50 for the 50-line replace-out, sale order and hold.
//
// bench/text_jobs.sh runs it and checks the ratios.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/fixture.h"

extern char** environ;

namespace {

// The company: settings, parties, products, stock, tax plans and a text layout of pages of 66.
// The product column leaves room for four-digit serials ("1000." from column 4), so that every
// product of the 1,000-line documents prints on one line, as those of the 50-line ones do.
const char* const kSeed = R"(
insert into company(sectorid,name,address1,city,bstno) values (1,'SHREE GANESH PHARMA','14 Market Yard','PUNE','27AABCS1234F1Z5');
insert into parameter(decimalupto,tearoff,notearspace,Multidiscount,productprintname) values (2,0,0,0,0);
insert into groupaccount(groupaccno,groupunder) values (20,0),(21,20);
insert into party(pcode,pname,accounttype,accountorder,city) values (101,'Aarogya Medical Stores',1,0,'PUNE'),
  (201,'CGST Output',21,1,NULL),(202,'SGST Output',21,2,NULL),(301,'Cipla Ltd',3,0,'MUMBAI');
insert into unit(unitno,unitname,subhead1) values (1,'TAB','TABLET');
insert into product(pno1,pname,pno,ProductPrintName,prodpack,company,groupname,noofcase,unit,pack1,pack2) values
  (1,'Paracetamol 500mg Tab','P1','PARACETAMOL','3004',301,'TABLETS',50,1,10,10),
  (2,'Amoxicillin 250mg Cap','P2','AMOXICILLIN','3004',301,'CAPSULES',40,1,10,10),
  (3,'Cough Syrup 100ml','P3','COUGH SYRUP','3004',301,'SYRUPS',60,1,1,0),
  (4,'Cetirizine 10mg Tab','P4','CETIRIZINE','3004',301,'TABLETS',100,1,10,10);
insert into stock(pno1,batchno,mrp,quantity,traderate,purchaserate,netrate,mfgdate,expdate) values
  (1,'B1',35,100,0,0,0,'2026-01-01','2028-12-31'),(2,'B2',98.5,100,0,0,0,'2026-03-01','2028-02-29'),
  (3,'B3',115,100,0,0,0,'2026-05-01','2028-04-30'),(4,'B4',18,100,0,0,0,'2026-07-01','2029-06-30');
insert into taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname) values
  ('GST 12%',1,6,201,201,1,0,2,0,1,'GST 12%'),('GST 12%',2,6,202,202,1,0,2,0,1,'GST 12%');
insert into distributionparameter(recordname,headersize,footersize,pagelength,ProductOrder,companyhead,customhead,headline10,footerline,
  productheader,pheadertype,printmidstyle,prodlinesize,pagewithoutheader,pageend,"e&oe",expdateformat,qtyfreelot,
  sno,snocol,product,productcol,productprint,productprintsize,pack,packcol,packprintsize,batch,batchcol,batchprintsize,
  expdate,expdatecol,qty,qtycol,discountrate,discountratecol,taxrate,taxratecol,taxprintsize,taxalign,
  netsaleamount,netsaleamountcol,totalqty,totalfree,nettotal,noofitemprint,noofitemcol)
values ('DIST',4,4,66,0,-1,-1,
  'COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~' || char(13,10) || 'DASH,1,NL,85~' || char(13,10) ||
  'To:,1,NL,4~SALE->PARTYNAME,11,NL,30~No:,52,NL,4~SALE->INVNO,62,NL,10~' || char(13,10) ||
  'Date:,52,NL,6~SALE->INVDATE,64,NL,10~' || char(13,10),
  'DASH,1,NL,85~~' || char(13,10) || 'X,1,X,1~Goods total,57,NL,14~SALE->TOTAL,77,NR,12~~' || char(13,10) ||
  'X,1,X,1~Tax,57,NL,14~SALE->PRODWISETAX,77,NR,12~~' || char(13,10) || 'X,1,X,1~Bill amount,57,NL,14~SALE->GROSS,77,NR,12~~' || char(13,10),
  1,1,3,85,0,0,0,'mm/yy',1,
  -1,4,-1,9,'PRODUCT',21,-1,31,7,-1,39,8,-1,48,-1,54,-1,65,-1,72,7,'L',-1,80,-1,-1,-1,'Items:',7);
insert into distributionpara(recordname) values ('DIST');
insert into taxplanstructure(AccountNo,GSTTYPE,StructureName) values (201,2,'CGST'),(202,0,'SGST');
insert into distributionparameter(recordname,headersize,footersize,pagelength,companyhead,customhead,headline10,footerline,
  productheader,pheadertype,printmidstyle,prodlinesize,pagewithoutheader,"e&oe",expdateformat,qtyfreelot,
  sno,snocol,product,productcol,productprint,productprintsize,pack,packcol,packprintsize,batch,batchcol,batchprintsize,
  expdate,expdatecol,qty,qtycol,qtyprint,free,freeprint,salerate,saleratecol,discountrate,discountratecol,taxrate,taxratecol,
  taxprintsize,taxalign,netsaleamount,netsaleamountcol,totalqty,totalfree,nettotal,noofitemprint,noofitemcol)
values ('PUR',4,4,66,-1,-1,
  'COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~' || char(13,10) || 'DASH,1,NL,95~' || char(13,10) ||
  'From:,1,NL,5~PURCHASE->PARTYNAME,12,NL,30~No:,52,NL,4~PURCHASE->SNO,62,NL,10~' || char(13,10) ||
  'Date:,52,NL,6~PURCHASE->SDATE,64,NL,10~' || char(13,10),
  'DASH,1,NL,95~~' || char(13,10) || 'X,1,X,1~Goods total,62,NL,14~PURCHASE->TOTAL,82,NR,12~~' || char(13,10) ||
  'X,1,X,1~GST,62,NL,14~PURCHASE->PRODTAX,82,NR,12~~' || char(13,10) || 'X,1,X,1~Bill amount,62,NL,14~PURCHASE->INVAMT,82,NR,12~~' || char(13,10),
  -1,1,3,95,1,0,'mm/YY',1,
  -1,4,-1,9,'PRODUCT',20,-1,30,7,-1,38,8,-1,47,-1,53,'QTY',-1,'+FREE',-1,64,-1,72,-1,79,7,'L',-1,87,-1,-1,-1,'Items:',7);
insert into distributionpara(recordname,SaleRateprintsize,CGST_TAX,CGST_TAX_COL,SGST_TAX,SGST_TAX_COL) values ('PUR',7,-1,97,-1,106);
insert into distributionparameter(recordname,headersize,footersize,pagelength,companyhead,customhead,headline10,footerline,
  productheader,pheadertype,printmidstyle,prodlinesize,pagewithoutheader,expdateformat,qtyfreelot,
  sno,snocol,product,productcol,productprint,productprintsize,batch,batchcol,batchprintsize,
  expdate,expdatecol,qty,qtycol,qtyprint,free,freeprint,salerate,saleratecol,discountrate,discountratecol,"short",shortcol,
  taxamount,taxamountcol,netsaleamount,netsaleamountcol,totalqty,totalfree,nettotal,noofitemprint,noofitemcol)
values ('NOTE',4,4,66,-1,-1,
  'COMPANY->NAME,1,NL,40~GSTIN:,52,NL,7~COMPANY->BSTNO,65,NL,15~' || char(13,10) || 'DASH,1,NL,100~' || char(13,10) ||
  'To:,1,NL,3~CREDIT->PARTYNAME,10,NL,30~No:,52,NL,4~CREDIT->CREDITNO,62,NL,10~' || char(13,10) ||
  'Date:,52,NL,6~CREDIT->CREDITDATE,64,NL,10~' || char(13,10),
  'DASH,1,NL,100~~' || char(13,10) || 'X,1,X,1~Goods amount,62,NL,14~CREDIT->AMOUNT,82,NR,12~~' || char(13,10) ||
  'X,1,X,1~GST,62,NL,14~CREDIT->TOTALTAX,82,NR,12~~' || char(13,10) || 'X,1,X,1~Note amount,62,NL,14~CREDIT->GROSS,82,NR,12~~' || char(13,10),
  -1,1,3,100,0,'mm/yy',1,
  -1,4,-1,9,'PRODUCT',21,-1,31,8,-1,40,-1,46,'QTY',-1,'+FREE',-1,57,-1,65,-1,72,-1,84,-1,92,-1,-1,-1,'Items:',7);
create temp table movelayout as select * from distributionparameter where recordname='PUR';
update movelayout set recordname='RPO',
  headline10='COMPANY->NAME,1,NL,40~' || char(13,10) || 'To:,1,NL,3~REPLACEOUT->PARTYNAME,10,NL,30~No:,52,NL,4~REPLACEOUT->INVNO,62,NL,10~' || char(13,10) ||
    'Date:,52,NL,6~REPLACEOUT->INVDATE,64,NL,10~' || char(13,10) || 'DASH,1,NL,95~' || char(13,10),
  footerline='DASH,1,NL,95~~' || char(13,10) || 'X,1,X,1~Goods total,62,NL,14~REPLACEOUT->TOTAL,82,NR,12~~' || char(13,10) ||
    'X,1,X,1~Amount,62,NL,14~REPLACEOUT->GROSS,82,NR,12~~' || char(13,10) || 'X,1,X,1~ ,1,NL,1~~' || char(13,10);
insert into distributionparameter select * from movelayout;
update movelayout set recordname='ORD', headline10=replace(replace(replace(headline10,'REPLACEOUT->INVNO','ORDERIN->SNO'),'REPLACEOUT->INVDATE','ORDERIN->DATE'),'REPLACEOUT->','ORDERIN->'),
  footerline=replace(footerline,'REPLACEOUT->','ORDERIN->');
insert into distributionparameter select * from movelayout;
update movelayout set recordname='STK', headline10=replace(replace(headline10,'ORDERIN->SNO','HOLD->INVNO'),'ORDERIN->DATE','HOLD->INVDATE'),
  footerline=replace(footerline,'ORDERIN->','HOLD->');
update movelayout set headline10=replace(headline10,'ORDERIN->PARTYNAME','COMPANY->CITY');
insert into distributionparameter select * from movelayout;
drop table movelayout;
)";

// A sale of `lines` lines of 10 x 10.00 (amount 100.00, tax 12.00, net 112.00).
std::string SaleSql(const std::string& number, int lines) {
  // The header's totals are the sums of its detail rows, each of amount 100, tax 12 and net 112:
  // for 50 lines, total 5000, gross 5600, prodwisetax 600 and noitem 50. `number` is spliced
  // between single quotes, so it must hold no quote of its own.
  std::string s = "insert into sale(invno,pcode,invdate,printcopy,total,gross,prodwisediscount,"
                  "prodwisetax,noitem) values ('" + number + "',101,'2027-01-10',0," +
                  std::to_string(lines * 100) + "," + std::to_string(lines * 112) + ",0," +
                  std::to_string(lines * 12) + "," + std::to_string(lines) + ");\n";
  for (int i = 1; i <= lines; ++i) {
    // Products cycle 1 to 4 (i = 1 gives 1, i = 4 gives 4, i = 5 gives 1 again), and the batch 'B'
    // + p names the seeded stock row of that product, so every line finds its batch.
    int p = (i - 1) % 4 + 1;
    // recpos and productPos both equal i, so the lines keep the order in which they are inserted.
    s += "insert into saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,"
         "repqty,rate,mrp,amount,discount,discountper,taxper,tax,netamount) values ('" +
         number + "'," + std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(p) +
         ",'B" + std::to_string(p) + "',10,0,0,10,20,100,0,0,'GST 12%',12,112);\n";
  }
  return s;
}

// A purchase of `lines` lines of 10 x 10.00 (total 100.00, tax 6.00 + 6.00, net 112.00).
std::string PurchaseSql(const std::string& number, int lines) {
  // The purchase is from party 301, and its bill number is the document number after "B-". For
  // 1,000 lines, total is 100000, prodtax 12000, and invamt and gross are both 112000.
  std::string s = "insert into purchase(sno,pcode,sdate,invdate,invno,noitem,total,proddis,prodtax,"
                  "invamt,gross) values ('" + number + "',301,'2027-01-10','2027-01-10','B-" +
                  number + "'," + std::to_string(lines) + "," + std::to_string(lines * 100) +
                  ",0," + std::to_string(lines * 12) + "," + std::to_string(lines * 112) + "," +
                  std::to_string(lines * 112) + ");\n";
  for (int i = 1; i <= lines; ++i) {
    int p = (i - 1) % 4 + 1;
    // AutoInc and productPos both take i. Each row carries total 100, tax 12 and NetAmount 112, so
    // the header sums match the detail rows.
    s += "insert into purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
         "qtyrepl,purchaserate,mrp,orgmrp,total,discountamount,discount,discountper,taxper,tax,"
         "NetAmount,netrate) values ('" + number + "'," + std::to_string(i) + "," +
         std::to_string(i) + "," + std::to_string(p) + ",'B" + std::to_string(p) +
         "',10,0,0,10,20,0,100,0,0,0,'GST 12%',12,112,10);\n";
  }
  return s;
}

// A credit note of `lines` lines of 10 x 10.00 returned goods (amount 100.00, tax 6.00 + 6.00,
// net 112.00).
std::string CreditSql(const std::string& number, int lines) {
  // The credit note goes to party 101. TOTALTAX is 12 per line, and each detail row below carries
  // a taxamount of 12.
  std::string s = "insert into credit(creditno,pcode,creditdate,amount,lessdiscount,TOTALTAX,Gross,"
                  "noofitem) values ('" + number + "',101,'2027-01-10'," +
                  std::to_string(lines * 100) + ",0," + std::to_string(lines * 12) + "," +
                  std::to_string(lines * 112) + "," + std::to_string(lines) + ");\n";
  for (int i = 1; i <= lines; ++i) {
    int p = (i - 1) % 4 + 1;
    // The product cycle and the batch naming are the same as in SaleSql, so each returned line
    // points at a seeded stock batch.
    s += "insert into creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,"
         "rate1,rate2,OrgRate,mrp,orgmrp,amount,discount,discountper,taxtype,taxamount,status,"
         "scheme,batchtoprint) values ('" + number + "'," + std::to_string(i) + "," +
         std::to_string(i) + "," + std::to_string(p) + ",'B" + std::to_string(p) +
         "',10,0,10,0,0,20,0,100,0,0,'GST 12%',12,'F','','');\n";
  }
  return s;
}

// The passbook's layout row and `entries` entries of party 101 in temp3.
std::string PassbookSql(int entries) {
  // The layout row sets only its record name, page length and header size. Every other column of
  // distributionparameter keeps its table default.
  std::string s = "insert into distributionparameter(recordname,pagelength,HeaderSize) values "
                  "('PARTYPASSBOOK',66,2);\n";
  // curbal is fixed, while AdjBalance grows by 112 per entry: entry 1 gives "1612.00 Dr" and entry
  // 200 gives "23900.00 Dr" (1500 + 112 × 200).
  for (int i = 1; i <= entries; ++i)
    s += "insert into temp3(curbal,AdjBillDate,string5,string1,string3,AdjAmt,AdjBillGross,"
         "AdjBalance) values ('1500.00 Dr','02/01/27','SALE S-" + std::to_string(i) +
         "','Goods sold','S" + std::to_string(i) + "','112.00',NULL,'" +
         std::to_string(1500 + 112 * i) + ".00 Dr');\n";
  return s;
}

// The lines of a replace-out, sale order or hold numbered `number`: `lines` lines of 10 x 10.00
// (amount 100.00; tax 6.00 + 6.00 and net 112.00 but on the hold, which carries no tax).
std::string MovementSql(const std::string& kind, int number, int lines) {
  // The number is written unquoted, so these headers and details carry a numeric document number.
  // In the benchmarks that number also equals the line count (50 or 1000).
  const std::string n = std::to_string(number), count = std::to_string(lines);
  std::string s;
  // Any kind other than "replaceout" or "order" falls through to Hold. Its amount, total and gross
  // are all lines × 100, because it has no tax.
  if (kind == "replaceout")
    s = "insert into replaceout(invno,pcode,invdate,total,gross,noitem) values (" + n +
        ",101,'2027-01-10'," + std::to_string(lines * 100) + "," + std::to_string(lines * 112) +
        "," + count + ");\n";
  else if (kind == "order")
    s = "insert into orderin(sno,pcode,[date],total,gross,noofitem,noitem) values (" + n +
        ",101,'2027-01-10'," + std::to_string(lines * 100) + "," + std::to_string(lines * 112) +
        "," + count + "," + count + ");\n";
  else
    s = "insert into Hold(invno,pcode,invdate,amount,total,gross,noitem) values (" + n +
        ",101,'2027-01-10'," + std::to_string(lines * 100) + "," + std::to_string(lines * 100) +
        "," + std::to_string(lines * 100) + "," + count + ");\n";
  // Products cycle 1 to 4 as in SaleSql, and pos gives each detail row its place in the document.
  for (int i = 1; i <= lines; ++i) {
    const std::string p = std::to_string((i - 1) % 4 + 1), pos = std::to_string(i);
    // Only the replace-out and order rows take an AutoInc or autoinc. Holddetail rows are ordered
    // by productPos alone.
    if (kind == "replaceout")
      s += "insert into replaceoutdetail(invno,AutoInc,productPos,pno1,batchno,quantity,"
           "freequantity,repqty,rate,orgrate,mrp,amount,discount,discountper,taxper,netrate,"
           "NetAmount,tax) values (" + n + "," + pos + "," + pos + "," + p + ",'B" + p +
           "',10,0,0,10,0,20,100,0,0,'GST 12%',10,112,12);\n";
    else if (kind == "order")
      s += "insert into orderindetail(sno,autoinc,productPos,pno1,batchno,quantity,free,"
           "freequantity,rate,orgrate,mrp,amount,discount,discountrs,discountper,taxper,tax) "
           "values (" + n + "," + pos + "," + pos + "," + p + ",'B" + p +
           "',10,0,0,10,0,20,100,0,0,0,'GST 12%',12);\n";
    else
      s += "insert into Holddetail(invno,productPos,pno1,batchno,quantity,freequantity,repqty,"
           "mrp,rate,orgrate,amount,taxper,fromgno,togno) values (" + n + "," + pos + "," + p +
           ",'B" + p + "',10,0,0,20,10,0,100,'GST 12%','MAIN','SHOP');\n";
  }
  return s;
}

// home is declared before db, so the directory exists when db is built on it, and it outlives db
// when the object is destroyed.
struct Company {
  qz::test::TempHome home;
  std::unique_ptr<qz::test::CompanyDb> db;
  std::string captured;  // statements of the 50-line job
  // All documents of every size, and the 100 batch documents, go into one company. That way every
  // non-passbook benchmark runs against the same database.
  Company() {
    db = std::make_unique<qz::test::CompanyDb>(home.path());
    // The seed and thousands of detail inserts run between one begin and commit, so the whole
    // script commits as a single transaction.
    std::string script = std::string("begin;\n") + kSeed + SaleSql("L50", 50) +
                         SaleSql("L1000", 1000) + PurchaseSql("P50", 50) +
                         PurchaseSql("P1000", 1000) + CreditSql("C50", 50) +
                         CreditSql("C1000", 1000);
    // Each movement kind gets two documents, numbered 50 and 1000, with that many lines each.
    // Numbers() later names them by the same figure.
    for (const char* kind : {"replaceout", "order", "hold"})
      script += MovementSql(kind, 50, 50) + MovementSql(kind, 1000, 1000);
    // These are the batch documents B001 to B100 of 5 lines each. %03d pads the number, so d = 7
    // gives "B007", which Numbers() builds the same way.
    for (int d = 1; d <= 100; ++d) {
      char number[16];
      std::snprintf(number, sizeof number, "B%03d", d);
      script += SaleSql(number, 5);
    }
    db->exec(script + "commit;\n");
  }
  // A company whose temp3 holds `entries` passbook entries.
  explicit Company(int entries) {
    db = std::make_unique<qz::test::CompanyDb>(home.path());
    db->exec(std::string("begin;\n") + kSeed + PassbookSql(entries) + "commit;\n");
  }
};

// The function-local static is built on first use and shared from then on, so seeding runs once
// per process and stays outside every timed loop.
Company& TheCompany() {
  static Company c;
  return c;
}

// Both passbook companies are built on the first call. Any count other than 200 returns the
// 2,000-entry one.
Company& PassbookCompany(int entries) {
  static Company small(200), large(2000);
  return entries == 200 ? small : large;
}

// The company of a benchmark kind and size.
Company& CompanyFor(const std::string& kind, int n) {
  // Only the passbook uses a company of its own. Every other kind, batch included, shares
  // TheCompany.
  return kind == "passbook" ? PassbookCompany(n) : TheCompany();
}

// Returns the document numbers written into the job line. A size of 50 picks the 50-line document,
// and any other size picks the 1,000-line one.
std::string Numbers(const std::string& kind, int n) {
  if (kind == "lines") return n == 50 ? "L50" : "L1000";
  if (kind == "purchase") return n == 50 ? "P50" : "P1000";
  if (kind == "credit") return n == 50 ? "C50" : "C1000";
  // The passbook job names its party in the head instead, so no document numbers are needed.
  if (kind == "passbook") return "";
  if (kind == "replaceout" || kind == "order" || kind == "hold") return std::to_string(n);
  // For the batch kind, this builds a comma-separated list of the first n batch documents. For
  // example, n = 3 gives "B001,B002,B003", and n may be at most 100, the number seeded.
  std::string list;
  for (int d = 1; d <= n; ++d) {
    char number[16];
    std::snprintf(number, sizeof number, "%sB%03d", d > 1 ? "," : "", d);
    list += number;
  }
  return list;
}

// The head is '@'-separated. Each kind pairs a layout record seeded in kSeed (DIST, PUR, NOTE,
// RPO, ORD, STK) with its header and detail tables. Any kind not matched here, batch included,
// keeps the distribution head.
std::string JobText(const std::string& numbers, const std::string& connection,
                    const std::string& kind = "lines") {
  std::string head =
      "DOSP_PREVIEW@DISTRIBUTION@" + numbers + "@DIST@1@sale@saledetail@\\out.txt@";
  if (kind == "purchase")
    head = "DOSP_PREVIEW@PURCHASE@" + numbers + "@PUR@1@purchase@purchasedetail@\\out.txt@";
  if (kind == "credit")
    head = "DOSP_PREVIEW@CREDITNOTE@" + numbers + "@NOTE@1@credit@creditdetail@\\out.txt@";
  if (kind == "replaceout")
    head = "DOSP_PREVIEW@REPLACEOUT@" + numbers + "@RPO@1@replaceout@replaceoutdetail@\\out.txt@";
  if (kind == "order")
    head = "DOSP_PREVIEW@SALEORDER@" + numbers + "@ORD@1@orderin@orderindetail@\\out.txt@";
  if (kind == "hold") head = "DOSP_PREVIEW@HOLD@" + numbers + "@STK@1@Hold@Holddetail@\\out.txt@";
  // The passbook of party 101, on a new page every run.
  if (kind == "passbook") head = "CUST_PREVIEW@PASSBOOK@0#1#0@101@01/04/2026@31/03/2027@@";
  // The tail is a '|QUZ|'-separated field list. The company's connection string sits at a fixed
  // place in it, which is how the executable finds the database.
  return head +
         "|QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ||QUZ|OPERATOR|QUZ|" + connection +
         "|QUZ||QUZ||QUZ|0";
}

// Runs a program to its end; its ru_maxrss, or -1 when it could not start.
long Run(const std::vector<std::string>& args, const std::vector<std::string>& env,
         const std::string& stdinFile = "") {
  // argv and envp hold pointers into the caller's strings, so args and env must outlive the spawn.
  // Both lists end with a null pointer, as exec requires.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdin is opened from a file only when one is given; otherwise the child inherits this
  // process's stdin.
  if (!stdinFile.empty())
    posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  // The child's stdout goes to /dev/null, so job output does not mix into the benchmark report.
  // stderr is left inherited.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // A nonzero result means no child was created. That is the only case that returns -1.
  if (rc != 0) return -1;
  int status = 0;
  rusage ru{};
  // wait4 blocks until the child ends and fills ru with that child's own usage. The exit status is
  // collected but not examined, so a run that starts and then fails still returns its figure.
  wait4(pid, &status, 0, &ru);
  return ru.ru_maxrss;
}

std::vector<std::string> JobEnv(const std::string& home, const std::string& capture = "") {
  // The child gets exactly this environment, not this process's. QUZPRTWN_HOME points it at the
  // company's temp home.
  std::vector<std::string> env = {"QUZPRTWN_HOME=" + home, "QUZPRTWN_UNATTENDED=1",
                                  "PATH=/usr/bin:/bin"};
  if (!capture.empty()) env.push_back("QUZPRTWN_SQL_CAPTURE=" + capture);
  return env;
}

const std::string& Exe() {
  // QZ_BINARY_DIR comes from the build. The path is assembled once and reused by every run.
  static const std::string exe = std::string(QZ_BINARY_DIR) + "/quzprtwn";
  return exe;
}

// The peak resident set of one run of the job in kB, by /usr/bin/time; -1 without it.
double PeakRss(const std::string& job, const std::string& home) {
  // With `-o`, time writes its %M figure (peak resident set in kB) to a file, because the child's
  // stdout is /dev/null. stod reads the leading number and ignores the trailing newline.
  if (!std::filesystem::exists("/usr/bin/time")) return -1;
  const std::string out = home + "/rss.txt";
  Run({"/usr/bin/time", "-f", "%M", "-o", out, Exe(), job}, JobEnv(home));
  std::string text = qz::test::ReadFile(out);
  return text.empty() ? -1 : std::stod(text);
}

// The Qt libraries one run of the job loads (the dynamic loader's own account, LD_DEBUG=libs).
double QtLibrariesLoaded(const std::string& job, const std::string& home) {
  // With LD_DEBUG_OUTPUT, the loader writes a log file whose name starts with this prefix, so the
  // files are found by prefix below.
  const std::string prefix = home + "/ld-debug";
  std::vector<std::string> env = JobEnv(home);
  env.push_back("LD_DEBUG=libs");
  env.push_back("LD_DEBUG_OUTPUT=" + prefix);
  Run({Exe(), job}, env);
  double qt = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home)) {
    // rfind(prefix, 0) == 0 is a starts-with test on the full path. It skips out.txt, rss.txt and
    // every other file in the home.
    if (entry.path().string().rfind(prefix, 0) != 0) continue;
    std::string log = qz::test::ReadFile(entry.path().string());
    // The log is split on '\n'. A last line without a newline ends at log.size(), and start = end
    // + 1 then leaves the loop.
    for (size_t start = 0; start < log.size();) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      std::string_view line(log.data() + start, end - start);
      // Each library gets one "calling init:" line when its initializer runs, so counting those
      // that name libQt6 counts each Qt 6 library initialized once.
      if (line.find("calling init:") != std::string_view::npos &&
          line.find("libQt6") != std::string_view::npos)
        ++qt;
      start = end + 1;
    }
    // Each log is removed after reading, so the next call counts only its own run.
    std::filesystem::remove(entry.path());
  }
  return qt;
}

void BM_TextJob(benchmark::State& state, std::string kind) {
  // n is the benchmark argument: the line count, the batch size or the passbook entry count.
  const int n = static_cast<int>(state.range(0));
  Company& c = CompanyFor(kind, n);
  // The company and the job line are built before the timed loop, so each iteration times only one
  // spawn of the executable, to its exit.
  const std::string job = JobText(Numbers(kind, n), c.db->connectionString(), kind);
  for (auto _ : state) {
    // The work happens in a child process, so only wall time (UseRealTime) sees it. A spawn
    // failure marks the row as an error and ends the loop.
    if (Run({Exe(), job}, JobEnv(c.home.path())) < 0) {
      state.SkipWithError("cannot start the executable");
      break;
    }
  }
  // These two extra runs come after the timed loop and add nothing to its time. Each one still
  // writes the job's output file again.
  state.counters["peak_rss_kb"] = benchmark::Counter(PeakRss(job, c.home.path()));
  state.counters["qt_libraries"] = benchmark::Counter(QtLibrariesLoaded(job, c.home.path()));
  // The lines of paper the last run wrote to out.txt (0 where the job writes another file): a
  // run that printed too little shows here.
  const std::string paper = qz::test::ReadFile(c.home.path() + "/out.txt");
  int64_t paperLines = 0;
  // Only CRLF pairs are counted: "a\r\nb\r\n" gives 2. A line ended by a bare "\n" does not count.
  for (size_t p = paper.find("\r\n"); p != std::string::npos; p = paper.find("\r\n", p + 2))
    ++paperLines;
  state.counters["paper_lines"] = benchmark::Counter(static_cast<double>(paperLines));
  // Seconds per line (lines/N) or per document (batch/N), from the mean time of a run. (Every row
  // carries the same counters, as the CSV report wants.)
  const bool oneDocument = kind != "batch";
  // In both branches the multiplier works out to n. For a batch that means documents, not the n ×
  // 5 lines they hold.
  const int lines = oneDocument ? n : n * 5;
  // kIsRate divides by the elapsed time and kInvert turns that into time per unit. For example, 20
  // runs of lines/50 in 2 s give 1000 lines per 2 s, which reports 0.002 s per line.
  state.counters["per_unit"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (oneDocument ? lines : n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// One iteration is a whole process, so each row gets at least 2 s of runs and is reported in
// milliseconds. The passbook sizes must stay 200 and 2000 to match PassbookCompany.
BENCHMARK_CAPTURE(BM_TextJob, lines, std::string("lines"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, batch, std::string("batch"))
    ->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, purchase, std::string("purchase"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, credit, std::string("credit"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, passbook, std::string("passbook"))
    ->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, replaceout, std::string("replaceout"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, order, std::string("order"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextJob, hold, std::string("hold"))
    ->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The captured statements in the shell's own functions: the job's connection adds VAL (a
// number from the start of a text), which the shell lacks; "(0+x)" takes its place.
void ShellForm(const std::string& capture) {
  // The whole capture file is read as raw bytes, so the output keeps the same bytes apart from the
  // replacements.
  std::string sql;
  {
    std::ifstream in(capture, std::ios::binary);
    sql.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string out;
  out.reserve(sql.size());
  for (size_t i = 0; i < sql.size(); ++i) {
    // A "VAL(" preceded by a letter, digit or underscore is part of a longer name. For example,
    // "X_VAL(" is left as it is.
    const bool word = i > 0 && (std::isalnum(static_cast<unsigned char>(sql[i - 1])) ||
                                sql[i - 1] == '_');
    // The match is case-sensitive, so "val(" is kept. Near the end of the text, compare sees fewer
    // than 4 characters and simply fails.
    if (!word && sql.compare(i, 4, "VAL(") == 0) {
      // " VAL(a)" becomes " (0+a)": the call's own closing parenthesis now closes "(0+". Adding 3
      // to i, plus the loop's ++, skips all four matched characters.
      out += "(0+";
      i += 3;
    } else {
      out += sql[i];
    }
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // sqlite3 reads it.
  std::ofstream(capture, std::ios::binary | std::ios::trunc) << out;
}

void BM_Sqlite3Shell(benchmark::State& state, std::string kind) {
  // Only one size runs per kind: 200 for the passbook and 50 otherwise, matching the names given
  // at registration.
  const int n = kind == "passbook" ? 200 : 50;
  Company& c = CompanyFor(kind, n);
  const std::string capture = c.home.path() + "/statements.sql";
  // Removing the old capture first matters because the existence check below would otherwise
  // accept a file left by an earlier benchmark.
  std::filesystem::remove(capture);
  // This capture run is untimed. QUZPRTWN_SQL_CAPTURE makes the job write the statements it runs
  // to the capture file.
  Run({Exe(), JobText(Numbers(kind, n), c.db->connectionString(), kind)},
      JobEnv(c.home.path(), capture));
  if (!std::filesystem::exists(capture) || std::filesystem::file_size(capture) == 0) {
    state.SkipWithError("no statements captured");
    return;
  }
  // The rewrite happens once, before timing, so each iteration replays the same file.
  ShellForm(capture);
  for (auto _ : state) {
    // sqlite3 opens the company's database file and reads the statements from stdin. Its
    // environment holds only PATH.
    if (Run({"sqlite3", c.db->file()}, {"PATH=/usr/bin:/bin"}, capture) < 0) {
      state.SkipWithError("cannot start sqlite3");
      break;
    }
  }
  // These rows have no job run to measure, so the three job counters are 0. per_unit uses the same
  // formula as BM_TextJob, with n lines.
  state.counters["peak_rss_kb"] = benchmark::Counter(0);
  state.counters["qt_libraries"] = benchmark::Counter(0);
  state.counters["paper_lines"] = benchmark::Counter(0);
  state.counters["per_unit"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Name() replaces the generated row name, so the rows read sqlite3_shell/50 and so on, as listed
// at the top of the file.
BENCHMARK_CAPTURE(BM_Sqlite3Shell, lines, std::string("lines"))
    ->Name("sqlite3_shell/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, purchase, std::string("purchase"))
    ->Name("sqlite3_shell_purchase/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, credit, std::string("credit"))
    ->Name("sqlite3_shell_credit/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, passbook, std::string("passbook"))
    ->Name("sqlite3_shell_passbook/200")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, replaceout, std::string("replaceout"))
    ->Name("sqlite3_shell_replaceout/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, order, std::string("order"))
    ->Name("sqlite3_shell_order/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite3Shell, hold, std::string("hold"))
    ->Name("sqlite3_shell_hold/50")->Unit(benchmark::kMillisecond)->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
