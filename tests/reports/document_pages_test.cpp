// The pages of the stock layouts as an accountant reads them, whole jobs to PDF: the tax per
// account totals its tax once (every account of a plan lists the same taxable, so a taxable total
// would count it twice); parts of an address that are empty leave no ", ,"; a caption prints
// only with its value and a list's heading only over its lines; every summary shows the figures
// that make its total; "Balance" says whose balance it is; a user paper the report cannot take
// leaves the report's own paper.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document_report_home.h"
#include "report_job_fixture.h"
#include "stock_report_fixture.h"

namespace qz::test {
namespace document_pages_test {

std::string Flat(const std::string& text) {
  std::string out;
  for (const std::string& l : Lines(text)) out += l + "\n";
  return out;
}

// Captions of the party and document that must not print without their values; the company's
// own licence number prints once.
void ExpectNoEmptyCaptions(const std::string& text, const std::vector<std::string>& captions) {
  EXPECT_EQ(text.find(", ,"), std::string::npos) << text;
  for (const std::string& caption : captions) EXPECT_EQ(text.find(caption), std::string::npos) << caption;
  EXPECT_EQ(Split(text, "D.L. No.:").size(), 2u) << text;
}

// A Kochi chemist of the company of report_job_fixture.h with the optional parts of its row
// empty: no second address line, phone, licence, district or sales chain.
//
// Pack PK/5 (11/12/2026, no order, challan, transport or lorry receipt, no returns):
//   10 paracetamol at 25.00 = 250.00, GST 12%: 15.00 + 15.00 -> 280.00;
//   4 hand sanitizers at 180.00 = 720.00, GST 5%: 18.00 + 18.00 -> 756.00.
//   Taxable 970.00, GST 66.00, net 1036.00. Each of the two accounts lists the whole taxable,
//   CGST Payable 970.00 33.00 and SGST Payable 970.00 33.00: their tax totals 66.00, and a
//   taxable total (1940.00) would count the goods twice.
// Sale order 59: 100 paracetamol at 25.10 = 2510.00 less 5% (125.50) = 2384.50, GST 12%: 143.07
//   + 143.07 -> 2670.64; no free goods. Order value 2671.00: goods 2510.00 - discount 125.50 +
//   GST 286.14 + other adjustment 0.00 + rounding 0.36.
constexpr const char* kKochi = R"SQL(
INSERT INTO party(pcode,pname,accounttype,address1,address2,city,pincode,state,statecode,phone1,BSTNO,DLNO,partydistrict,msrno,dropening,cropening)
VALUES (103,'Kerala Medicals',1,'22 Broadway',NULL,'KOCHI','682031','Kerala','32',NULL,'32AAKCK1234L1Z9',NULL,NULL,NULL,0,0);
INSERT INTO pack(invno,pcode,invdate,type,orderno,challanno,transport,lrno,nofcases,total,prodwisediscount,prodwisetax,roundedoff,gross,printcopy)
VALUES ('PK/5',103,'2026-12-11','PACK',NULL,'',NULL,'  ',1,970.00,0,66.00,0,1036.00,0);
INSERT INTO packdetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discountper,discount,taxper)
VALUES ('PK/5',1,1,1,'PCM2611',10,0,25.00,35.00,250.00,0,0,'GST 12%'),
       ('PK/5',2,2,4,'HSN2609',4,0,180.00,250.00,720.00,0,0,'GST 5%');
INSERT INTO orderin(sno,pcode,date,salespersonno,total,otheradj,gross,narration)
VALUES (59,103,'2026-12-07',NULL,2510.00,0,2671.00,NULL);
INSERT INTO orderindetail(sno,autoinc,productPos,pno1,batchno,FactoryNo,quantity,free,rate,amount,discount,discountper,taxper)
VALUES (59,1,1,1,'PCM2611',NULL,100,0,25.10,2510.00,125.50,5,'GST 12%');
)SQL";

class ProductPages : public ::testing::Test {
 protected:
  ProductPages() {
    h.db.exec(kKochi);
    h.layout("PACK", 1201, "PackPreview.rpt");
    h.layout("SORDER", 1301, "SaleOrderPreview.rpt");
  }
  std::string exported(const std::string& name) {
    const std::string pdf = h.home.file(name);
    EXPECT_TRUE(std::filesystem::exists(pdf)) << name << "\n" << h.trace();
    return Flat(PdfText(pdf));
  }
  ReportJobHome h;
};

TEST_F(ProductPages, APackTotalsItsTaxOnceAndPrintsNoEmptyPart) {
  ASSERT_EQ(h.print("PACK", "PK/5", "PDF"), 0);
  const std::string text = exported("PACK_PK5.pdf");
  EXPECT_TRUE(InOrder(text, {"PACKING SLIP", "Pack No. PK/5", "Kerala Medicals",
                             "22 Broadway, KOCHI - 682031", "GSTIN: 32AAKCK1234L1Z9",
                             "Total 14 970.00 66.00 1036.00", "Goods total 970.00",
                             "Less discount 0.00", "GST 66.00", "Rounding 0.00", "Net amount 1036.00",
                             "Tax per account", "CGST Payable 970.00 33.00",
                             "SGST Payable 970.00 33.00", "Total 66.00", "Authorised Signatory"}))
      << text;
  EXPECT_EQ(text.find("1940.00"), std::string::npos) << text;
  ExpectNoEmptyCaptions(text, {"Order No.", "Challan No.", "L.R. No.", "Transport", "District:",
                               "Representative:"});
  // No returns: neither their heading nor a total of nothing.
  EXPECT_EQ(text.find("Returns adjusted in this pack"), std::string::npos);
  EXPECT_EQ(text.find("Total returns"), std::string::npos);
}

TEST_F(ProductPages, ASaleOrdersSummaryAddsUpToItsValue) {
  ASSERT_EQ(h.print("SORDER", "59", "PDF"), 0);
  const std::string text = exported("SORDER_59.pdf");
  EXPECT_TRUE(InOrder(text, {"SALE ORDER", "Order No. 59", "Kerala Medicals",
                             // no free goods: the free total is blank, not "0"
                             "Total 100 2384.50 286.14 2670.64\n", "Goods total 2510.00",
                             "Less discount 125.50", "GST 286.14", "Other adjustment 0.00",
                             "Rounding 0.36", "Order value 2671.00",
                             "CGST Payable 2384.50 143.07", "SGST Payable 2384.50 143.07",
                             "Total 286.14"}))
      << text;
  EXPECT_EQ(text.find("4769.00"), std::string::npos);
  ExpectNoEmptyCaptions(text, {"Sales person", "Supplier", "District:", "Representative:"});
}

// The adjusted and account documents of document_report_fixture.h, with a debit note and a
// credit note more, both to Ramesh Transport, which has no second address line, GSTIN, licence
// or sales chain, and neither with bills set off:
// D-8 (09/12/2026): 37 paracetamol at 20.50 = 758.50, GST 12%: 45.51 + 45.51 -> 849.52; its
//   amount 850.00 rounds the lines by 0.48.
// C-9 (10/12/2026, no reason given): 3 hand sanitizers at 160.00 = 480.00 without tax plan; its
//   amount is the lines' 480.00.
constexpr const char* kRoundedDebitNote = R"SQL(
INSERT INTO debit(Creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('D-8',403,'2026-12-09',850.00,758.50,0,-1,NULL);
INSERT INTO debitdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('D-8',2,1,1,'PCM2611',37,0,20.50,0,35.00,758.50,0,0,'GST 12%','B');
INSERT INTO credit(creditno,pcode,creditdate,Gross,amount,lessdiscount,postinginaccount,REMARKS)
VALUES ('C-9',403,'2026-12-10',480.00,480.00,0,-1,NULL);
INSERT INTO creditdetail(creditno,AutoInc,productPos,pno1,batchno,quantity,quantityfree,rate1,rate2,mrp,amount,discount,discountper,taxtype,status)
VALUES ('C-9',2,1,4,'HSN2609',3,0,160.00,0,250.00,480.00,0,0,NULL,'F');
)SQL";

class AccountPages : public DocumentJobs {
 protected:
  AccountPages() { db.exec(kRoundedDebitNote); }
};

TEST_F(AccountPages, ADebitNoteShowsTheRoundingOfItsLinesAndNoEmptyPart) {
  ASSERT_EQ(run("DEBIT NOTE", "D-8", "PDF"), 0) << trace();
  const std::string text = Flat(pdf("DBT_D_8.pdf"));
  EXPECT_TRUE(InOrder(text, {"DEBIT NOTE", "Debit Note No: D-8", "Ramesh Transport Co",
                             "Plot 9, Hadapsar, PUNE - 411028", "State: Maharashtra State Code: 27",
                             "Paracetamol 500mg Tab", "758.50 6.00 45.51 6.00 45.51 849.52",
                             "Total 37 758.50 45.51 45.51 0.00 849.52", "Tax per account",
                             "CGST Account 758.50 45.51", "SGST Account 758.50 45.51", "Total 91.02",
                             "Total of the lines 849.52", "Rounding 0.48", "Debit amount 850.00"}))
      << text;
  // No taxable total (1517.00 counts the goods once per account), no reason, no bills.
  EXPECT_EQ(text.find("1517.00"), std::string::npos);
  EXPECT_EQ(text.find("taxed"), std::string::npos);
  EXPECT_EQ(text.find("Reason:"), std::string::npos);
  EXPECT_EQ(text.find("Bills adjusted"), std::string::npos);
  EXPECT_EQ(text.find("Bill No."), std::string::npos);
  ExpectNoEmptyCaptions(text, {"Representative:", "ASM:", "RSM:", "DSM:"});
  EXPECT_EQ(text.find("GSTIN:", text.find("Ramesh Transport Co")), std::string::npos);
}

// A note without taxes or bills: no heading of either list, no total of nothing.
TEST_F(AccountPages, ANoteWithoutTaxesOrBillsHasNoHeadingsOverEmptyLists) {
  ASSERT_EQ(run("CREDIT NOTE", "C-9", "PDF"), 0) << trace();
  const std::string text = Flat(pdf("CDT_C_9.pdf"));
  EXPECT_TRUE(InOrder(text, {"CREDIT NOTE", "Credit Note No: C-9", "Ramesh Transport Co",
                             "Hand Sanitizer 500ml", "480.00", "Total of the lines 480.00",
                             "Credit amount 480.00"}))
      << text;
  for (const char* heading : {"Tax per account", "Taxable Tax", "Bills adjusted", "Bill No.",
                              "Reason:", "Rounding", "Other adjustments"})
    EXPECT_EQ(text.find(heading), std::string::npos) << heading << "\n" << text;
  ExpectNoEmptyCaptions(text, {"Representative:", "ASM:", "RSM:", "DSM:"});
}

TEST_F(AccountPages, APurchaseTotalsItsTaxOnceAndItsLinesMakeItsBill) {
  ASSERT_EQ(run("PURCHASE", "P-101", "PDF"), 0) << trace();
  const std::string text = Flat(pdf("PUR_P_101.pdf"));
  // CGST and SGST each on 4850.00: the tax 582.00 is their total; 9700.00 is no figure of it.
  EXPECT_TRUE(InOrder(text, {"Tax per account", "CGST Account 4850.00 291.00",
                             "SGST Account 4850.00 291.00", "Total 582.00",
                             "Total of the lines 5432.00", "Bill amount 5432.00"}))
      << text;
  EXPECT_EQ(text.find("9700.00"), std::string::npos);
  EXPECT_EQ(text.find("Rounding"), std::string::npos);  // the lines make the bill exactly
}

// On a receipt the balance of a bill is what is left of it; on a voucher it is what is left of
// the payment once the bill is adjusted. A receipt that settled no bill has no bills heading.
TEST_F(AccountPages, BalancesAreCaptionedByWhatTheyAre) {
  ASSERT_EQ(run("MONEY RECEIPT", "R-1,R-2", "PDF"), 0) << trace();
  const std::vector<std::string> receipts = pages("MRT_R_1_R_2.pdf");
  ASSERT_EQ(receipts.size(), 2u);
  EXPECT_TRUE(InOrder(Flat(receipts[0]), {"Bills settled by this receipt",
                                          "Bill No. Date Bill amount Adjusted Bill balance",
                                          "O-DIST-OB-17 20/03/26 5000.00 2104.00 2896.00"}))
      << receipts[0];
  EXPECT_EQ(receipts[1].find("Bills settled"), std::string::npos) << receipts[1];
  EXPECT_EQ(receipts[1].find("Bill No."), std::string::npos);
  ASSERT_EQ(run("VOUCHER", "V-3", "PDF"), 0) << trace();
  const std::string voucher = Flat(pdf("VHR_V_3.pdf"));
  EXPECT_TRUE(InOrder(voucher, {"Bills settled by this payment",
                                "Bill No. Date Bill amount Adjusted Payment left",
                                "CIP/778 03/12/26 5432.00 3000.00 1000.00"}))
      << voucher;
  EXPECT_EQ(voucher.find(" Balance"), std::string::npos);
}

// A layout record asking for a user paper: 150 x 100 layout units are 29400 x 19600 twips, a page
// of 1470 x 980 points in the debit note's landscape; 168 units are 32928 twips, beyond the 16
// bits the report takes them in, so the report keeps its own A4 paper (842 x 595 points
// in landscape), with a trace line.
TEST_F(AccountPages, AUserPaperTheReportCannotTakeLeavesItsOwnPaper) {
  db.exec("INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter,"
          "bottomlinestyle,line10,line11) VALUES ('DEBIT TALL','DebitNotePreview.rpt',31301,-1,256,150,100),"
          "('DEBIT HUGE','DebitNotePreview.rpt',31301,-1,256,168,100);");
  ASSERT_EQ(run("DEBIT TALL", "D-8", "PDF"), 0) << trace();
  EXPECT_NE(PdfPageSize(home.file("DBT_D_8.pdf")).find("1470 x 980 pts"), std::string::npos)
      << PdfPageSize(home.file("DBT_D_8.pdf"));
  std::filesystem::remove(home.file("DBT_D_8.pdf"));
  ASSERT_EQ(run("DEBIT HUGE", "D-8", "PDF"), 0) << trace();
  EXPECT_NE(PdfPageSize(home.file("DBT_D_8.pdf")).find("842 x 595 pts (A4)"), std::string::npos)
      << PdfPageSize(home.file("DBT_D_8.pdf"));
  EXPECT_NE(trace().find("DebitNotePreview: user paper 168 x 100 does not fit the 16-bit report "
                         "units above 0; the report keeps its own paper"),
            std::string::npos)
      << trace();
}

// Shortage 14 (Cipla, no second address line or licence): 7 amoxicillin at 21.50 = 150.50; the
// document total 150.00 rounds it by -0.50.
class StockPages : public StockJobs {
 protected:
  StockPages() {
    db.exec("INSERT INTO Shortage(invno,invdate,pcode,gross,noitem,amount,total,paid,REMARKS,CALCULATIONON) "
            "VALUES (14,'2026-12-11',301,150.00,1,150.50,150.00,0,NULL,NULL);"
            "INSERT INTO Shortagedetail(invno,pno1,batchno,productPos,quantity,freequantity,repqty,mrp,rate,amount,godownname) "
            "VALUES (14,2,'AMX2603',1,7,0,0,98.50,21.50,150.50,'Main Store');");
  }
};

TEST_F(StockPages, AStockNoteShowsWhatMakesItsTotalAndNoEmptyPart) {
  ASSERT_EQ(run("SHORTAGE NOTE", "14", "PDF"), 0) << trace();
  const std::string file = home.file("SHRT_14.pdf");
  const std::string text = Flat(PdfText(file));
  EXPECT_TRUE(InOrder(text, {"STOCK SHORTAGE NOTE", "14, Market Yard, Gultekdi, PUNE - 411037",
                             "Cipla Ltd", "Peninsula Park, MUMBAI - 400013", "GSTIN: 27AAACC1450B1ZF",
                             "Value of the lines 150.50", "Rounding -0.50", "Document total 150.00"}))
      << text;
  ExpectNoEmptyCaptions(text, {"Calculated on:"});
  EXPECT_EQ(text.find("Remarks:"), std::string::npos);
}

}  // namespace document_pages_test
}  // namespace qz::test
