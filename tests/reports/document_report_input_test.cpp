// The adjusted and account document reports on bad input and on the rows behind their layouts:
// apostrophes and blanks in document numbers and in the pack text, documents that do not exist,
// an empty list, layouts that lack a table the routine binds, a number listed twice; and, through
// probe layouts that print one data set row by row, what each data set holds.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document_report_home.h"

namespace qz::test {
namespace document_report_input_test {

using Input = DocumentJobs;

TEST_F(Input, ApostrophesInNumbersAreDocumentNumbersNotStatements) {
  ASSERT_EQ(run("PURCHASE", "P-1'01,P-101", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("PurchasePreview: no document found for P-1'01"), std::string::npos)
      << trace();
  const std::string text = pdf("PUR_P_101_P_101.pdf");
  EXPECT_TRUE(InOrder(text, {"Entry No: P-101", "5432.00"}));
  EXPECT_EQ(number("select count(*) from temp3"), 2);
  EXPECT_EQ(text.find("error"), std::string::npos);

  // A number written as a statement stays a number: nothing is dropped or changed.
  ASSERT_EQ(run("MONEY RECEIPT", "R-1'); delete from money; --", "PDF"), 0) << trace();
  ASSERT_EQ(run("VOUCHER", "V-3' or '1'='1", "PDF"), 0) << trace();
  EXPECT_EQ(number("select count(*) from money"), 2);
  EXPECT_EQ(number("select count(*) from voucher"), 2);
  EXPECT_NE(trace().find("VoucherPreview: no document found for V-3' or '1'='1"),
            std::string::npos);
  EXPECT_EQ(trace().find("Preview error"), std::string::npos) << trace();
}

TEST_F(Input, UnknownDocumentsBlanksAndAnEmptyListPrintNothingOfAnother) {
  ASSERT_EQ(run("CREDIT NOTE", "C-99", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("CreditNotePreview: no document found for C-99"), std::string::npos);
  const std::string unknown = pdf("CDT_C_99.pdf");
  EXPECT_EQ(unknown.find("Amoxicillin"), std::string::npos);
  EXPECT_EQ(unknown.find("Aarogya"), std::string::npos);

  // A blank after the comma stays in the number: " R-2" names no receipt.
  ASSERT_EQ(run("MONEY RECEIPT", "R-1, R-2", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("MoneyReceiptPreview: no document found for  R-2"), std::string::npos);
  const std::string receipts = pdf("MRT_R_1__R_2.pdf");
  EXPECT_NE(receipts.find("R-1"), std::string::npos);
  EXPECT_EQ(receipts.find("Kaveri"), std::string::npos);
  EXPECT_EQ(text("select group_concat(invno,'|') from temp3"), "R-1| R-2");

  // Lists with no document: a trace line each, an empty report, no statement with "IN ()".
  for (const char* list : {"", " , ,"}) {
    SCOPED_TRACE(std::string("list \"") + list + "\"");
    ASSERT_EQ(run("JOURNAL", list, "PDF"), 0);
    ASSERT_EQ(run("RCM VOUCHER", list, "PDF"), 0);
  }
  EXPECT_EQ(
      Count(trace(), "JournalPreview: the number list names no document; the report is empty"),
      2u);
  EXPECT_EQ(Count(trace(), "RevChargeVoucherPreview: the number list names no document"), 2u);
  EXPECT_EQ(trace().find("could not be opened"), std::string::npos) << trace();
  EXPECT_EQ(trace().find("Preview error"), std::string::npos) << trace();
  EXPECT_EQ(number("select count(*) from temp3"), 0);
}

// A number listed twice is one document: one summary row, its lines once; the export's name is
// the list as listed.
TEST_F(Input, ANumberListedTwiceGetsOneSummaryRowAndPrintsOnce) {
  ASSERT_EQ(run("PURCHASE", "P-101,P-101", "PDF"), 0) << trace();
  const std::vector<std::string> p = pages("PUR_P_101_P_101.pdf");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(Count(p[0], "Paracetamol 500mg Tab"), 1u);
  EXPECT_EQ(number("select count(*) from temp3 where invno='P-101'"), 1);
  ASSERT_EQ(run("MONEY RECEIPT", "R-2,R-2", "PDF"), 0) << trace();
  const std::vector<std::string> r = pages("MRT_R_2_R_2.pdf");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(Count(r[0], "Kaveri Chemists"), 1u);
}

TEST_F(Input, TransferOutOfAnotherKindCountsItsPrintButIsNotShown) {
  db.exec(
      "INSERT INTO transferout(invno,pcode,invdate,type,printcopy,gross) VALUES "
      "('O-9',102,'2026-12-14','SALE',4,100);"
      "INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
      "taxper) VALUES ('O-9',1,1,4,'HSN2609',1,100,100,'IGST 18%');");
  ASSERT_EQ(run("TRANSFER OUT", "O-301,O-9", "PDF", "1", "0", "it's fragile"), 0) << trace();
  const std::string text = pdf("TOUT_O_301_O_9.pdf");
  EXPECT_TRUE(InOrder(text, {"O-301", "Pack: it's fragile", "Paracetamol"}));
  EXPECT_EQ(text.find("Kaveri"), std::string::npos);
  EXPECT_EQ(number("select printcopy from transferout where invno='O-9'"), 5);
  EXPECT_EQ(number("select count(*) from temp3 where invno='O-9'"), 1);
}

TEST_F(Input, TheBalanceTakesTheFirstCreditLineEntered) {
  // J-32 (05/04/26): 100.00 credited to Kaveri, then 50.00 to Cipla, 150.00 debited to the bank.
  // Kaveri through 05/04/26: -1300.50 - 200 (J-31) - 100 = 1600.50 Cr.; the second credit line's
  // party (Cipla: 200 - 50 = 150.00 Dr.) is not the one shown.
  db.exec(
      "INSERT INTO journal(Mno,mdate,autoinc) VALUES ('J-32','2026-04-05',2);"
      "INSERT INTO Journaldetail(mno,pcode,acctype,dramount,cramount,mdate) VALUES "
      "('J-32',102,'Cr',0,100.00,'2026-04-05'),('J-32',401,'Cr',0,50.00,'2026-04-05'),"
      "('J-32',503,'Dr',150.00,0,'2026-04-05');");
  ASSERT_EQ(run("JOURNAL", "J-32", "PDF"), 0) << trace();
  EXPECT_EQ(text("select curbal from temp3 where invno='J-32'"), "1600.50 Cr.");
  // The bank's balance: this journal's 150.00 debit.
  EXPECT_EQ(text("select AdjBillSno from temp3 where invno='J-32'"), "150.00 Dr.");
  EXPECT_TRUE(InOrder(pdf("JRN_J_32.pdf"), {"J-32", "1600.50 Cr.", "150.00 Dr."}));
}

// The stock layout of `routine` as the home holds it, edited.
std::string& ReplaceOnce(std::string& s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST_F(Input, LayoutsThatLackTablesOrFieldsStillPrintWhatTheyHave) {
  // The credit note's layout without its size table (the last of eight) and a field the data lacks.
  std::string credit = ReadFile(home.file("reports/CreditNotePreview.rpt"));
  const size_t sizes = credit.find("  <table name=\"Sizedata\">");
  ASSERT_NE(sizes, std::string::npos);
  credit.erase(sizes, credit.find("</table>", sizes) + 9 - sizes);
  ReplaceOnce(credit,
              "\n    <join table=\"8\" on=\"rno={Creditdetail.creditno};"
              "RecPos={Creditdetail.AutoInc};Pno1={Creditdetail.pno1}\" first=\"1\"/>",
              "");
  ReplaceOnce(credit, "<field name=\"REMARKS\"/>",
              "<field name=\"REMARKS\"/>\n    <field name=\"NoSuchColumn\"/>");
  ReplaceOnce(credit, "Reason: {Credit.REMARKS}", "Reason: {Credit.REMARKS} {Credit.NoSuchColumn}");
  WriteFile(home.file("reports/CreditNotePreview.rpt"), credit);
  ASSERT_EQ(run("CREDIT NOTE", "C-7", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("CDT_C_7.pdf"), {"C-7", "Expiry return", "Amoxicillin", "224.00"}));
  EXPECT_NE(trace().find("NoSuchColumn"), std::string::npos) << trace();

  // The purchase's layout with its tables cut after the units: the returns (data set 10) have
  // no table in the main report; the subreport still binds its own.
  std::string purchase = ReadFile(home.file("reports/PurchasePreview.rpt"));
  const size_t returns = purchase.find("  <table name=\"Purreturndetail\">");
  ASSERT_NE(returns, std::string::npos);
  purchase.erase(returns, purchase.find("</table>", returns) + 9 - returns);
  WriteFile(home.file("reports/PurchasePreview.rpt"), purchase);
  ASSERT_EQ(run("PURCHASE", "P-101", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("PUR_P_101.pdf"), {"P-101", "5432.00", "Cough Syrup", "380.00"}));

  // A layout with more tables than data sets: the extra table is traced and stays empty.
  std::string voucher = ReadFile(home.file("reports/VoucherPreview.rpt"));
  ReplaceOnce(voucher, "  <rows table=\"2\">",
              "  <table name=\"extra\">\n    <field name=\"x\"/>\n  </table>\n"
              "  <rows table=\"2\">");
  WriteFile(home.file("reports/VoucherPreview.rpt"), voucher);
  ASSERT_EQ(run("VOUCHER", "V-3", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("VoucherPreview: table 7 (extra) of the report has no data set and stays "
                         "empty"),
            std::string::npos)
      << trace();
  EXPECT_TRUE(InOrder(pdf("VHR_V_3.pdf"), {"V-3", "Cipla Ltd", "4000.00"}));

  // A report file that is not one of our layouts: the routine's stock layout prints.
  db.exec("update distributionparameter set headline10='OLD.rpt' where recordname='JOURNAL';");
  WriteFile(home.file("reports/OLD.rpt"), "a layout of another engine");
  ASSERT_EQ(run("JOURNAL", "J-31", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("OLD.rpt is not a layout of this system"), std::string::npos);
  EXPECT_TRUE(InOrder(pdf("JRN_J_31.pdf"), {"JOURNAL VOUCHER", "J-31", "1500.50 Cr."}));
  EXPECT_EQ(trace().find("Preview error"), std::string::npos) << trace();
}

// ---------------------------------------------------------------------------------------------
// Probe layouts: the rows of one data set printed one line each, fields separated by "|".

std::string ProbeLayout(const std::vector<std::string>& tables, int rowsTable,
                        const std::vector<std::string>& fields) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report format=\"quzprtwn-layout\" "
      "version=\"1\" title=\"probe\">\n";
  for (const std::string& t : tables) {
    xml += "  <table name=\"" + t + "\">\n";
    if (t == tables[rowsTable - 1])
      for (const std::string& f : fields) xml += "    <field name=\"" + f + "\"/>\n";
    xml += "  </table>\n";
  }
  xml += "  <rows table=\"" + std::to_string(rowsTable) + "\"/>\n";
  std::string line = "#";
  for (const std::string& f : fields) line += "{" + tables[rowsTable - 1] + "." + f + "}|";
  xml += "  <section kind=\"details\" height=\"250\">\n    <text name=\"L\" left=\"0\" top=\"0\" "
         "width=\"9000\" height=\"250\" size=\"6\">" + line + "</text>\n  </section>\n</report>\n";
  return xml;
}

// The lines "#...|" of a probe's PDF.
std::vector<std::string> ProbeRows(const std::string& text) {
  std::vector<std::string> rows;
  for (const std::string& l : Split(text, "\n")) {
    const std::string t = Trim(l);
    if (!t.empty() && t[0] == '#') rows.push_back(t.substr(1));
  }
  return rows;
}

class Probes : public DocumentJobs {
 protected:
  // Prints data set `set` of the routine of `record` through a probe layout; gives its rows.
  std::vector<std::string> probe(const std::string& record, const std::string& numbers,
                                 size_t tableCount, int set,
                                 const std::vector<std::string>& fields) {
    std::vector<std::string> tables;
    for (size_t t = 1; t <= tableCount; ++t) tables.push_back("t" + std::to_string(t));
    WriteFile(home.file("reports/probe.rpt"), ProbeLayout(tables, set, fields));
    db.exec("update distributionparameter set headline10='probe.rpt' where recordname='" + record +
            "';");
    std::filesystem::remove_all(home.file("probe"));
    std::filesystem::create_directories(home.file("probe"));
    EXPECT_EQ(RunInvoiceJob(home.path(),
                            {"PRINT", record, numbers, "0", "", "1", "PREVIEW", "", "", "ADMIN",
                             db.connectionString(), "", "", "0"},
                            {"QUZPRTWN_PREVIEW_PDF=" + home.file("probe"), "PATH=/usr/bin:/bin"}),
              0);
    return ProbeRows(PdfText(home.file("probe/preview-1.pdf")));
  }
};

TEST_F(Probes, LinesComeOnceEachWithTheFirstPlanRowAndTheirOwnVarietyRows) {
  // Purchase lines: each once, the plan's first row (CGST 6%), variety quantities summed per
  // line with a Null kind counted as quantity and an empty kind counted nowhere.
  EXPECT_EQ(probe("PURCHASE", "P-101,P-102", 10, 2,
                  {"sno", "AutoInc", "TaxPrintname", "Taxpercent", "double1", "UV1", "UV3",
                   "FUV1"}),
            (std::vector<std::string>{"P-101|1|CGST 6%|6|2000|60|10|6|",
                                      "P-101|2|CGST 6%|6|2850||||",
                                      "P-102|3|IGST 18%|18|3200||||"}));
  // The returns with the variety rows of the returns' own entry type (2102, not 3202).
  EXPECT_EQ(probe("PURCHASE", "P-101", 10, 10, {"creditno", "pno1", "UV1", "UV2", "TaxPrintname"}),
            (std::vector<std::string>{"P-101|3|3|2|CGST 6%|"}));
  // Every purchase size row, printed document or not, with the position it was linked to.
  EXPECT_EQ(probe("PURCHASE", "P-101", 10, 8, {"rno", "Autono", "RecPos"}),
            (std::vector<std::string>{"P-101|1|1|", "P-101|2|2|", "P-101|3|0|", "P-999|4|7|"}));
  // Credit note lines (variant of eight tables): the variety rows of 3101 only.
  EXPECT_EQ(probe("CREDIT NOTE", "C-7", 8, 2, {"creditno", "UV1", "UV2", "string3"}),
            (std::vector<std::string>{"C-7|1|1|200.00|QUZ|12.00|QUZ|6|"}));
}

TEST_F(Probes, HeadersCarryTheirSummaryRowsAndAdvanceTaxLines) {
  EXPECT_EQ(probe("DEBIT NOTE", "D-7", 8, 1,
                  {"Creditno", "AdjBillno", "AdjBillSno", "AdjBillSDate", "msrname", "statename"}),
            (std::vector<std::string>{"D-7|CIP/778|PUR-P-101|05/12/26||Maharashtra|"}));
  EXPECT_EQ(probe("MONEY RECEIPT", "R-1,R-2", 6, 1, {"mno", "CurBal", "string2", "HSNCODE"}),
            (std::vector<std::string>{"R-1|2896.00 Dr.|||",
                                      "R-2|2680.50 Cr.|1000|QUZ|180|QUZ|18|QUZ|IGST "
                                      "Account|QUZ|IGST|38089400|"}));
  EXPECT_EQ(probe("JOURNAL", "J-31", 6, 1, {"Mno", "CurBal", "DrCurBal"}),
            (std::vector<std::string>{"J-31|1500.50 Cr.|200.00 Dr.|"}));
  EXPECT_EQ(probe("TRANSFER OUT", "O-301", 10, 1, {"invno", "SalesMan", "Curbal", "PackInfo"}),
            (std::vector<std::string>{"O-301|Ramesh Kulkarni|5896.00 Dr.||"}));
  // The reverse-charge voucher's debit lines in any letter case, and its own kind of lines only.
  EXPECT_EQ(probe("RCM VOUCHER", "V-5", 9, 2, {"mno", "acctype", "dramount"}),
            (std::vector<std::string>{"V-5|dr|5000|"}));
  // The reverse-charge purchase lines of every kind, each with its CGST slot (2000.00 x 2.5 %).
  const std::vector<std::string> rcm =
      probe("RCM PURCHASE", "P-401", 9, 2, {"sno", "invtype", "total", "string3"});
  ASSERT_EQ(rcm.size(), 2u);
  EXPECT_EQ(rcm[0], "P-401|PUR|10000|10000.00|QUZ|250.00|QUZ|2.5|");
  EXPECT_EQ(rcm[1], "P-401|XYZ|2000|2000.00|QUZ|50.00|QUZ|2.5|");
}

TEST_F(Probes, SizeRowsPairWithTheLinesOfTheirOwnDocument) {
  // Two purchases with one line each of the same product and batch, the later document's line
  // entered first: each size row takes the position of its own document's line.
  db.exec(
      "INSERT INTO purchase(sno,pcode,sdate,Gross,invamt,total) VALUES "
      "('P-A',401,'2026-12-11',112,112,100),('P-B',401,'2026-12-11',112,112,100);"
      "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,purchaserate,total,"
      "taxper) VALUES ('P-B',21,1,1,'PCM2611',5,20,100,'GST 12%'),"
      "('P-A',22,1,1,'PCM2611',5,20,100,'GST 12%');"
      "INSERT INTO Sizedata(recordof,rno,Pno1,Batchno,Autono,RecPos) VALUES "
      "('PUR','P-A',1,'PCM2611',11,0),('PUR','P-B',1,'PCM2611',12,0);");
  ASSERT_EQ(run("PURCHASE", "P-A,P-B", "PDF"), 0) << trace();
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=11"), 22);
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=12"), 21);
}

}  // namespace document_report_input_test
}  // namespace qz::test
