// A GST company of our own for whole sale invoice jobs, every row meaning what the schema says of
// its columns: product.pno the product code and product.prodpack the HSN code, sale.total the
// goods total (the line amounts before discount), sale.gross the party amount (goods less
// discount plus tax plus adjustments and rounding), saledetail.amount quantity times rate,
// saledetail.discount the line's discount in rupees, saledetail.tax its tax. The figures the
// tests expect are worked out by hand in the tests from these rows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "support/fixture.h"

namespace qz::test::gst {

// A company in Pune (state code 27) with output tax accounts for CGST, SGST, IGST and cess, three
// customers (one in Karnataka), tax plans of 12 %, 18 % on an MRP that includes the tax, 28 % with
// a 12 % cess and IGST 12 %, two copy titles, and the layout record "GST INVOICE".
inline constexpr const char* kGstCompany = R"sql(
INSERT INTO company(sectorid,name,address1,address2,city,state,statecode,pincode,phone1,dlno,bstno,pancardno,yearfrom,yearto)
VALUES (1,'VIGHNAHARTA HEALTHCARE LLP','Plot 12, MIDC Bhosari','Near Telco Road','PUNE','Maharashtra','27','411026','020-27120000','MH-PZ1-445566','27AAIFV1234K1Z3','AAIFV1234K','2026-04-01','2027-03-31');
INSERT INTO parameter(decimalupto,tearoff,notearspace,Multidiscount,ShowCurrencyBox,salespersonshow) VALUES (2,0,0,0,0,0);
INSERT INTO party(pcode,pname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,dropening,cropening) VALUES
 (201,'CGST Output',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
 (202,'SGST Output',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
 (203,'IGST Output',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
 (204,'Cess Output',2,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0),
 (501,'Shah & Sons'' Pharmacy',1,'Shop 7, Camp',NULL,'PUNE',NULL,'Maharashtra','27',NULL,'27ABCPS1234D1Z5','MH-PZ4-101',500,0),
 (502,'Mysore Medical Agencies',1,'4th Cross, Saraswathipuram','Near Water Tank','MYSURU','570009','Karnataka','29','0821-2345678','29AAGFM4321Q1Z7','KA-MY2-202',0,0),
 (503,'Sahyadri Chemists',1,'22 Tilak Road','Sadashiv Peth','PUNE','411030','Maharashtra','27','9890011223','27AAKFS9876R1Z1','MH-PZ3-303',0,0);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST'),(203,1,'IGST'),(204,4,'CESS');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname) VALUES
 ('GST 12%',1,6,201,201,1,0,2,0,1,'CGST 6%'),('GST 12%',2,6,202,202,1,0,2,0,1,'SGST 6%'),
 ('GST 18% MRP',1,9,201,201,3,0,2,0,1,'CGST 9%'),('GST 18% MRP',2,9,202,202,3,0,2,0,1,'SGST 9%'),
 ('GST 28% CESS 12%',1,14,201,201,1,0,2,0,1,'CGST 14%'),('GST 28% CESS 12%',2,14,202,202,1,0,2,0,1,'SGST 14%'),
 ('GST 28% CESS 12%',3,12,204,204,1,0,2,0,1,'CESS 12%'),
 ('IGST 12%',1,12,203,203,1,0,2,0,1,'IGST 12%');
INSERT INTO product(pno1,pname,pno,prodpack,groupname,noofcase) VALUES
 (1,'Azithromycin 500mg Tab','AZI500','30042019','TABLETS',10),
 (2,'Sunscreen Lotion SPF50 100ml','SUN100','33049910','COSMETICS',24),
 (3,'Energy Drink 250ml','ENR250','22021010','BEVERAGES',24),
 (4,'ICU Ventilator X1','VEN01','90192090','EQUIPMENT',1),
 (5,'Pulse Oximeter','OXI02','90189099','EQUIPMENT',1);
INSERT INTO Pcopymaster(Pcopyno,printcopy) VALUES ('1','ORIGINAL FOR RECIPIENT'),('2','DUPLICATE FOR TRANSPORTER');
INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,InWordsPosition)
VALUES ('GST INVOICE','VY_SaleInvoicePreview.rpt',1101,0,1);
)sql";

// One sale line: its columns as the calling application stores them.
struct GstLine {
  int pno1;
  std::string batch;
  double quantity, free, rate, mrp, amount, discountPer, discount;
  std::string plan;
  double tax;
};

// A sale header and its lines; `goods`, `discount`, `tax`, `rounded` and `party` are the header's
// total, prodwisediscount, prodwisetax, roundedoff and gross.
struct GstInvoice {
  std::string number, date;
  int pcode;
  std::string placeOfSupply, stateCode;
  double goods, discount, tax, rounded, party;
  std::vector<GstLine> lines;
};

inline std::string SqlText(const std::string& text) { return "'" + Replace(text, "'", "''") + "'"; }
inline std::string Num(double v) {
  char buf[64];
  snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

inline std::string InsertInvoice(const GstInvoice& inv) {
  std::string sql =
      "INSERT INTO sale(invno,pcode,invdate,type,printcopy,total,prodwisediscount,prodwisetax,"
      "taxes,roundedoff,gross,duedate,transport,lrno,PLACEOFSUPPLY,STATECODE) VALUES (" +
      SqlText(inv.number) + "," + std::to_string(inv.pcode) + "," + SqlText(inv.date) + ",'SALE',0," +
      Num(inv.goods) + "," + Num(inv.discount) + "," + Num(inv.tax) + "," + Num(inv.tax) + "," +
      Num(inv.rounded) + "," + Num(inv.party) + ",NULL,'By road',NULL," +
      (inv.placeOfSupply.empty() ? "NULL" : SqlText(inv.placeOfSupply)) + "," +
      (inv.stateCode.empty() ? "NULL" : SqlText(inv.stateCode)) + ");\n";
  int pos = 0;
  for (const GstLine& l : inv.lines) {
    ++pos;
    sql += "INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,"
           "mrp,amount,discountper,discount,taxper,tax,netamount) VALUES (" +
           SqlText(inv.number) + "," + std::to_string(pos) + "," + std::to_string(pos) + "," +
           std::to_string(l.pno1) + "," + SqlText(l.batch) + "," + Num(l.quantity) + "," +
           Num(l.free) + "," + Num(l.rate) + "," + Num(l.mrp) + "," + Num(l.amount) + "," +
           Num(l.discountPer) + "," + Num(l.discount) + "," + SqlText(l.plan) + "," + Num(l.tax) +
           "," + Num(l.amount - l.discount + l.tax) + ");\n";
  }
  return sql;
}

// A program folder with the GST company, the stock layouts in its report folder and the job runner.
class GstInvoiceHome {
 public:
  GstInvoiceHome() : db(home.path()) {
    db.exec(kGstCompany);
    InstallInvoiceLayouts(home);
  }

  std::vector<std::string> items(const std::string& record, const std::string& numbers,
                                 const std::string& device, const std::string& copies = "1") const {
    return {"PRINT", record, numbers, "0", "", copies, device, "", "", "ADMIN",
            db.connectionString(), "", "", "0", "", ""};
  }
  int run(const std::string& record, const std::string& numbers, const std::string& device,
          const std::string& copies = "1") {
    return RunInvoiceJob(home.path(), items(record, numbers, device, copies),
                         {"QUZPRTWN_NOW=2026-12-12 10:00:00", "PATH=/usr/bin:/bin"});
  }
  std::string trace() const { return ReadFile(home.file("quzprtwn_trace.txt")); }

  TempHome home;
  CompanyDb db;
};

// The pages of a PDF as pdftotext lays them out. With QZ_KEEP_REPORTS naming a folder, the PDF is
// also copied there under the test's name, for looking at its pages.
inline std::vector<std::string> PdfPages(const std::string& file) {
  if (const char* folder = std::getenv("QZ_KEEP_REPORTS"); folder && *folder) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code ec;
    std::filesystem::copy_file(
        file, std::string(folder) + "/" + (test ? test->name() : "report") + "-" +
                  std::filesystem::path(file).filename().string(),
        std::filesystem::copy_options::overwrite_existing, ec);
  }
  const std::string out = PdfText(file);
  std::vector<std::string> pages = Split(out, "\f");
  if (!pages.empty() && Trim(pages.back()).empty()) pages.pop_back();
  return pages;
}

// The words of a text with runs of blanks taken as one (pdftotext spaces columns out).
inline std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

}  // namespace qz::test::gst
