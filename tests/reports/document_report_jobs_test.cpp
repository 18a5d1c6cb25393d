// The adjusted and account document reports as whole jobs: the executable prints each document
// of the fixture company to PDF through its layout record and stock layout, and the text of the
// PDF (pdftotext) holds the document's figures, worked out by hand in document_report_fixture.h.
// Also batches, copies, a two-page document, mail PDFs, export names and the summary rows and
// write-backs each routine leaves in the database.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document_report_home.h"
#include "support/print_system.h"

namespace qz::test {
namespace document_report_jobs_test {

using Jobs = DocumentJobs;

// ---------------------------------------------------------------------------------------------
// Each document, printed to PDF.

TEST_F(Jobs, PurchaseWithSupplierLinesTaxesReturnsAndBillsAdjusted) {
  // The purchase record prints to PUR_P_101.pdf: the prefix is followed by the entry number with
  // its hyphen turned to an underscore.
  ASSERT_EQ(run("PURCHASE", "P-101", "PDF"), 0) << trace();
  const std::vector<std::string> p = pages("PUR_P_101.pdf");
  // One page only, so the line table, the goods returned, both summary blocks and the signature
  // all fit on it.
  ASSERT_EQ(p.size(), 1u) << trace();
  // The order matters: the returned goods follow the lines, and the tax-per-account and
  // bills-adjusted rows are interleaved row by row. For example, CGST Account 4850.00 291.00 is
  // followed by DBT-D-7 with its figures 560.00, 500.00 and 4932.00 (5432.00 - 500.00). Then comes
  // SGST Account, followed by VHR-V-3 with 3000.00, leaving 1932.00.
  EXPECT_TRUE(InOrder(
      p[0], {"PURCHASE", "ORIGINAL", "SHREE GANESH PHARMA DISTRIBUTORS", "Entry No: P-101",
             "05/12/2026", "Supplier bill: CIP/778 of 03/12/2026", "Supplier:", "Cipla Ltd",
             "GSTIN: 27AAACC1234D1Z5",
             // line 1: 100 x 20 = 2000.00, CGST and SGST 6% = 120.00 each, 2240.00
             "Paracetamol 500mg Tab", "30049099", "PCM2611", "12/28", "100", "10", "20.00",
             "2000.00", "6.00", "120.00", "6.00", "120.00", "2240.00",
             // its variety rows: Q 60/30, a Null kind counted as Q (10), free 6/4; '' nowhere
             "Variety quantities 60 / 30 / 10", "free 6 / 4 / 0", "Sizes 50 / 40 / 20",
             // line 2: 50 x 60 - 150.00 = 2850.00, 171.00 + 171.00 = 3192.00
             "Amoxicillin 250mg Cap", "30041010", "150.00", "2850.00", "171.00", "171.00",
             "3192.00", "Total", "150", "10", "4850.00", "291.00", "291.00", "5432.00",
             // the goods returned under the lines, the summary and the signature after them
             "Goods returned in this document", "Cough Syrup 100ml", "30049011", "CSY2605", "E", "5",
             "76.00", "380.00", "CGST 6%", "Total of returns", "380.00", "Tax per account", "Bills adjusted", "CGST Account", "4850.00", "291.00", "DBT-D-7",
             "08/12/26", "560.00", "500.00", "4932.00", "SGST Account", "4850.00", "291.00",
             "VHR-V-3", "10/12/26", "4000.00", "3000.00", "1932.00", "Total", "582.00",
             "Rupees Five Thousand Four Hundred Thirty Two Only.", "Bill amount", "5432.00",
             "Authorised Signatory", "Page 1 of 1"}));
  // The variety row of an empty kind counts nowhere; the other document's size row is not here.
  EXPECT_EQ(p[0].find("99 / 99"), std::string::npos);
  // Summary row and size links.
  EXPECT_EQ(text("select AccName from temp3 where invno='P-101'"), "CGST Account\rSGST Account");
  EXPECT_EQ(text("select AccOnAmt from temp3 where invno='P-101'"), "4850.00\r4850.00");
  EXPECT_EQ(text("select AccTax from temp3 where invno='P-101'"), "291.00\r291.00");
  // The total repeats on each account row, so it sums both rows: 4850.00 + 4850.00 = 9700.00.
  // TotalTaxAmt is 291.00 + 291.00 = 582.00.
  EXPECT_EQ(text("select TotalOnTaxAmt from temp3 where invno='P-101'"), "9700.00");
  EXPECT_EQ(text("select TotalTaxAmt from temp3 where invno='P-101'"), "582.00");
  // The adjusted bills' dates sit in the same two rows as the accounts, one bill per account row.
  EXPECT_EQ(text("select AdjBillDate from temp3 where invno='P-101'"), "08/12/26\r10/12/26");
  // A purchase leaves pcode and curbal empty. The transfer-out below fills them with the party and
  // its balance.
  EXPECT_EQ(text("select pcode from temp3 where invno='P-101'"), "<null>");
  EXPECT_EQ(text("select curbal from temp3 where invno='P-101'"), "<null>");
  // Size rows paired with the lines of their own product and batch: the third row of the
  // Amoxicillin line has no second line to link to and keeps its position; another document's
  // row is untouched.
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=1"), 1);
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=2"), 2);
  // RecPos 0 marks a size row that found no line. It goes with the trace message below rather than
  // failing the job.
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=3"), 0);
  // Row 4 belongs to another document and keeps its stored 7.
  EXPECT_EQ(number("select RecPos from Sizedata where Autono=4"), 7);
  EXPECT_NE(trace().find("Size row 3 of document P-101 has no line of its product and batch"),
            std::string::npos);
  // The tax per account stays for the next run; no product's components are rewritten.
  EXPECT_EQ(number("select count(*) from Invtaxdetail where Invno='P-101' and Type=3"), 2);
  // Type 3 rows of Invtaxdetail are the purchase's tax per account; the run keeps both of them
  // (CGST and SGST).
  EXPECT_EQ(number("select count(*) from product where compdetail is not null"), 0);
}

TEST_F(Jobs, TransferInWithItsReturnAndTheVoucherThatPaidIt) {
  // Transfer-in figures: 24 x 76.00 = 1824.00, 6 % each way is 109.44, so 1824.00 + 218.88 =
  // 2042.88. Voucher V-3 paid 1000.00 of it, leaving 1042.88.
  ASSERT_EQ(run("TRANSFER IN", "T-201", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("TIN_T_201.pdf"),
                      {"TRANSFER IN", "Entry No: T-201", "06/12/2026", "Received from:",
                       "Cipla Ltd", "Cough Syrup 100ml", "24", "76.00", "1824.00", "109.44",
                       "109.44", "2042.88", "Goods returned in this document", "Paracetamol 500mg Tab",
                       "PCM2611", "B", "10", "20.00", "200.00", "VHR-V-3", "10/12/26", "4000.00",
                       "1000.00", "1042.88", "Rupees Two Thousand Forty Two and Paise Eighty Eight Only.",
                       "2042.88"}));
}

// The words of an amount stand one blank apart, as every other text's words do: on the
// transfer-in T-201 of 2042.88, ten words with nine gaps alike (a second blank after "Rupees" or
// "Paise" is a gap twice as wide).
TEST_F(Jobs, AmountInWordsHasOneBlankBetweenWords) {
  ASSERT_EQ(run("TRANSFER IN", "T-201", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("TIN_T_201.pdf"), {"Rupees Two Thousand Forty Two and Paise Eighty Eight Only."}));
  // The gaps are measured from the PDF's word positions, between "Rupees" and "Only.". Ten words
  // give nine gaps.
  const std::vector<double> gaps = WordGaps(home.file("TIN_T_201.pdf"), "Rupees", "Only.");
  ASSERT_EQ(gaps.size(), 9u);
  // The narrowest gap is the yardstick. A doubled blank would be about twice as wide and fail the
  // 1.5x bound below.
  const double narrowest = *std::min_element(gaps.begin(), gaps.end());
  EXPECT_GT(narrowest, 0);
  for (double gap : gaps) EXPECT_LT(gap, 1.5 * narrowest);
}

TEST_F(Jobs, TransferOutCountsItsPrintsAndCarriesBalanceSalesPersonAndPackInformation) {
  // The arguments after the output word are the copies (1), the mail flag (0, no mail) and the
  // pack text printed as "Pack: ...".
  ASSERT_EQ(run("TRANSFER OUT", "O-301", "PDF", "1", "0", "2 cases, Men's counter"), 0)
      << trace();
  EXPECT_TRUE(InOrder(
      pdf("TOUT_O_301.pdf"),
      {"TRANSFER OUT", "Transfer No: O-301", "12/12/2026", "Sales person: Ramesh Kulkarni",
       "Print No. 3", "Pack: 2 cases, Men's counter", "Transferred to:",
       "Aarogya Medical Stores", "Representative: Sunil Patil", "ASM: Pune ASM",
       "GSTIN: 27AAKPM5678L1Z2", "Paracetamol 500mg Tab", "40", "4", "25.00", "1000.00", "60.00",
       "60.00", "1120.00",
       // the variety rows of its own entry type only (25/15), not the pack's (70/70)
       "Variety quantities 25 / 15", "Goods returned in this document", "Amoxicillin 250mg Cap", "AMX2603",
       "F", "2", "72.00", "144.00", "CDT-C-7", "08/12/26", "224.00", "224.00", "896.00",
       "MRT-R-1", "15/12/26", "3000.00", "896.00", "0.00",
       "Rupees One Thousand One Hundred Twenty Only.", "Transfer amount", "1120.00",
       // the balance through the document's date: 5000 + 1120 - 224
       "Party balance", "5896.00 Dr."}));
  // Not one "70" appears anywhere on the page. This also rules out the pack's 70 / 70 variety row.
  EXPECT_EQ(pdf("TOUT_O_301.pdf").find("70"), std::string::npos);
  // The print counter in transferout is raised by this run and the page shows the new value as
  // "Print No. 3".
  EXPECT_EQ(number("select printcopy from transferout where invno='O-301'"), 3);
  // For a transfer-out the summary row carries the party code and its balance through the
  // document's date, 5000 + 1120 - 224.
  EXPECT_EQ(number("select pcode from temp3 where invno='O-301'"), 101);
  EXPECT_EQ(text("select curbal from temp3 where invno='O-301'"), "5896.00 Dr.");
}

TEST_F(Jobs, CreditNoteAndDebitNote) {
  // Credit note: 2 x 100.00 = 200.00, plus 12.00 + 12.00 at 6 %, gives 224.00. It is set off whole
  // against TOUT-O-301 (1120.00).
  ASSERT_EQ(run("CREDIT NOTE", "C-7", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("CDT_C_7.pdf"),
                      {"CREDIT NOTE", "Credit Note No: C-7", "08/12/2026", "Expiry return",
                       "Credited to:", "Aarogya Medical Stores", "Amoxicillin 250mg Cap", "2",
                       "100.00", "200.00", "12.00", "12.00", "224.00", "Variety quantities 1 / 1",
                       "TOUT-O-301", "12/12/26", "1120.00", "224.00", "0.00",
                       "Rupees Two Hundred Twenty Four Only.", "Credit amount", "224.00"}));
  // Debit note: 25 x 20.00 = 500.00, plus 30.00 each way, gives 560.00. It is shown against the
  // supplier bill CIP/778 and the entry PUR-P-101.
  ASSERT_EQ(run("DEBIT NOTE", "D-7", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("DBT_D_7.pdf"),
                      {"DEBIT NOTE", "Debit Note No: D-7", "08/12/2026", "Breakage in transit",
                       "Cipla Ltd", "Paracetamol 500mg Tab", "25", "20.00", "500.00", "30.00",
                       "30.00", "560.00", "Variety quantities 20 / 5", "Entry No.", "Entry date",
                       "CIP/778", "03/12/26", "5432.00", "500.00", "60.00", "PUR-P-101", "05/12/26",
                       "Rupees Five Hundred Sixty Only.", "Debit amount", "560.00"}));
  // The debit note's summary row names the entry it was adjusted to (the prefixed PUR-P-101), and
  // its date sits in AdjBillSDate.
  EXPECT_EQ(text("select AdjBillSno from temp3 where invno='D-7'"), "PUR-P-101");
  EXPECT_EQ(text("select AdjBillSDate from temp3 where invno='D-7'"), "05/12/26");
  // Type 6 rows of Invtaxdetail hold the debit note's two tax accounts.
  EXPECT_EQ(number("select count(*) from Invtaxdetail where Invno='D-7' and Type=6"), 2);
}

TEST_F(Jobs, MoneyReceiptsWithBillsSettledBalancesAndAdvanceTax) {
  // Two receipts in one job share one PDF, named with underscores, and each receipt takes a page.
  ASSERT_EQ(run("MONEY RECEIPT", "R-1,R-2", "PDF"), 0) << trace();
  const std::vector<std::string> p = pages("MRT_R_1_R_2.pdf");
  ASSERT_EQ(p.size(), 2u) << trace();
  // R-1's 3000.00 settles 2104.00 of the opening bill (5000.00, leaving 2896.00) and 896.00 of
  // TOUT-O-301 (1120.00, leaving 224.00). 2104.00 + 896.00 = 3000.00.
  EXPECT_TRUE(InOrder(p[0], {"RECEIPT", "No: R-1", "Date: 15/12/2026", "Paid by: Cheque 004512",
                             "HDFC Bank", "3000.00", "Aarogya Medical Stores", "27AAKPM5678L1Z2",
                             "3000.00", "Total", "3000.00", "3000.00", "Amount received:",
                             "Rupees Three Thousand Only.", "Against December bills",
                             "Bills settled by this receipt", "O-DIST-OB-17", "20/03/26",
                             "5000.00", "2104.00", "2896.00", "TOUT-O-301", "12/12/26", "1120.00",
                             "896.00", "224.00", "Balance of the account credited:",
                             "2896.00 Dr."}));
  // R-2 is cash with no bills settled. Its advance tax line is IGST at 18 % on 1000.00 = 180, for
  // a supply to another state.
  EXPECT_TRUE(InOrder(p[1], {"No: R-2", "Paid by: Cash", "Cash", "1180.00", "Kaveri Chemists",
                             "1180.00", "Rupees One Thousand One Hundred Eighty Only.",
                             "2680.50 Cr.",
                             "Advance tax on 1000.00 for Hand Sanitizer 500ml (HSN 38089400), "
                             "supply to Karnataka (29):",
                             "IGST 180 @ 18%"}));
  // Nothing of R-1's party may spill onto R-2's page.
  EXPECT_EQ(p[1].find("Aarogya"), std::string::npos);
  // The summary keeps each receipt's own balance; R-2 settled no bill, so AdjBillDate stays empty.
  EXPECT_EQ(text("select curbal from temp3 where invno='R-2'"), "2680.50 Cr.");
  EXPECT_EQ(text("select AdjBillDate from temp3 where invno='R-2'"), "<null>");
}

TEST_F(Jobs, VoucherWithTheBillsItPaidAndTheirEntries) {
  // V-3's 4000.00 is split as 3000.00 to CIP/778 (bill 5432.00) and 1000.00 to TIN/41 (2042.88,
  // leaving 0.00 after the 1042.88 noted in the transfer-in).
  ASSERT_EQ(run("VOUCHER", "V-3", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("VHR_V_3.pdf"),
                      {"PAYMENT VOUCHER", "No: V-3", "10/12/2026", "Paid by: Cheque 778812",
                       "Cipla Ltd", "4000.00", "HDFC Bank", "4000.00", "Amount paid:",
                       "Rupees Four Thousand Only.", "Bills settled by this payment", "CIP/778",
                       "03/12/26", "5432.00", "3000.00", "1000.00", "PUR-P-101", "05/12/26",
                       "TIN/41", "06/12/26", "2042.88", "1000.00", "0.00", "TIN-T-201",
                       "06/12/26"}));
}

TEST_F(Jobs, JournalWithTheBalancesOfBothParties) {
  // The journal moves 200.00 and settles O-DIST-OB-22 (450.00) by 200.00, as the expected row
  // shows. It prints both parties' balances.
  ASSERT_EQ(run("JOURNAL", "J-31", "PDF"), 0) << trace();
  EXPECT_TRUE(InOrder(pdf("JRN_J_31.pdf"),
                      {"JOURNAL VOUCHER", "No: J-31", "05/04/2026", "Kaveri Chemists", "200.00",
                       "Cipla Ltd", "200.00", "Rupees Two Hundred Only.", "O-DIST-OB-22",
                       "31/03/26", "450.00", "200.00", "0.00",
                       "Balance of the account credited:", "1500.50 Cr.",
                       "Balance of the account debited:", "200.00 Dr."}));
  // curbal holds the credited account's balance, and AdjBillSno is used for the debited account's
  // balance.
  EXPECT_EQ(text("select curbal from temp3 where invno='J-31'"), "1500.50 Cr.");
  EXPECT_EQ(text("select AdjBillSno from temp3 where invno='J-31'"), "200.00 Dr.");
}

TEST_F(Jobs, ReverseChargeSelfInvoicesShowTheTaxTheBuyerPays) {
  // The reverse-charge purchase prints as a self invoice, with tax at 2.50 % each way: 10000.00
  // gives 250.00 and 2000.00 gives 50.00.
  ASSERT_EQ(run("RCM PURCHASE", "P-401", "PDF"), 0) << trace();
  const std::string purchase = pdf("PUR_P_401.pdf");
  EXPECT_TRUE(InOrder(purchase, {"SELF INVOICE", "Self invoice for entry P-401", "20/12/2026",
                                 "Supplier bill: RT/55 of 19/12/2026",
                                 "Supplier (not registered):", "Ramesh Transport Co",
                                 "Plot 9, Hadapsar, PUNE - 411028",
                                 "Tax payable on reverse charge: YES", "Goods Transport Service",
                                 "996791", "10000.00", "10000.00", "2.50", "250.00", "2.50",
                                 "250.00", "Goods Transport Service", "2000.00", "2000.00",
                                 "2.50", "50.00", "2.50", "50.00", "Total", "12000.00",
                                 "12000.00", "300.00", "300.00",
                                 "Total tax payable under reverse charge", "500.00",
                                 "Rupees Five Hundred Only.", "CGST Account", "10000.00",
                                 "250.00", "SGST Account", "10000.00", "250.00"}));
  // Only the first line's 10000.00 and 250.00 reach the account rows, one row per account.
  EXPECT_EQ(text("select AccTax from temp3 where invno='P-401'"), "250.00\r250.00");
  // No bill is adjusted, so AdjBillno is an empty text while AdjBillDate is NULL.
  EXPECT_EQ(text("select AdjBillno from temp3 where invno='P-401'"), "");
  EXPECT_EQ(text("select AdjBillDate from temp3 where invno='P-401'"), "<null>");

  // The voucher's self-invoice leaves the summary rows of the last job as they are.
  ASSERT_EQ(run("RCM VOUCHER", "V-5", "PDF"), 0) << trace();
  // The voucher's self invoice: 5000.00 at 2.50 % each way is 125.00 + 125.00 = 250.00.
  EXPECT_TRUE(InOrder(pdf("VCH_V_5.pdf"),
                      {"SELF INVOICE", "Self invoice for voucher V-5", "18/12/2026",
                       "Road freight by goods transport agency", "Paid to", "Ramesh Transport Co",
                       "Goods Transport Service", "996791", "1", "5000.00", "5000.00", "2.50",
                       "125.00", "2.50", "125.00", "Total tax payable under reverse charge",
                       "250.00", "Rupees Two Hundred Fifty Only."}));
  // A single row, P-401: the voucher's run adds no summary row and leaves the purchase's rows in
  // place.
  EXPECT_EQ(text("select invno from temp3"), "P-401");
}

// ---------------------------------------------------------------------------------------------
// Batches, copies, pages, names.

TEST_F(Jobs, BatchesPrintEachDocumentOnItsOwnPagesWithNoRowOfAnother) {
  // The batch file name joins both numbers with underscores.
  ASSERT_EQ(run("PURCHASE", "P-101,P-102", "PDF"), 0) << trace();
  const std::vector<std::string> p = pages("PUR_P_101_P_102.pdf");
  ASSERT_EQ(p.size(), 2u);
  // P-102 goes to another state, so it carries one IGST account: 20 x 160.00 = 3200.00, plus
  // 576.00 at 18 %, gives 3776.00.
  EXPECT_TRUE(InOrder(p[1], {"Entry No: P-102", "Sun Pharma Distributors", "GSTIN: 29AAACS9876K1Z3",
                             "Hand Sanitizer 500ml", "38089400", "20", "160.00", "3200.00",
                             "18.00", "576.00", "3776.00", "IGST Account", "3200.00", "576.00",
                             "Rupees Three Thousand Seven Hundred Seventy Six Only."}));
  // Each name here belongs only to P-101, so finding none of them shows that no row of P-101
  // leaked onto P-102's page.
  for (const char* other : {"Cipla", "Paracetamol", "DBT-D-7", "Goods returned"})
    EXPECT_EQ(p[1].find(other), std::string::npos) << other;
  // The batch leaves two summary rows, listed in the batch's order.
  EXPECT_EQ(number("select count(*) from temp3"), 2);
  EXPECT_EQ(text("select group_concat(invno) from temp3"), "P-101,P-102");

  // Two transfer-outs of a batch each count one more print.
  db.exec(
      "INSERT INTO transferout(invno,pcode,invdate,type,printcopy,gross,total) VALUES "
      "('O-302',102,'2026-12-13','TOUT',NULL,590.00,500.00);"
      "INSERT INTO transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
      "taxper) VALUES ('O-302',1,1,4,'HSN2609',2,250.00,500.00,'IGST 18%');");
  // O-302 is inserted with printcopy NULL and one IGST line: 2 x 250.00 = 500.00, plus 90.00,
  // gives 590.00.
  ASSERT_EQ(run("TRANSFER OUT", "O-301,O-302", "PDF"), 0) << trace();
  const std::vector<std::string> t = pages("TOUT_O_301_O_302.pdf");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(InOrder(t[1], {"O-302", "Kaveri Chemists", "Hand Sanitizer 500ml", "500.00", "90.00",
                             "590.00", "Rupees Five Hundred Ninety Only."}));
  EXPECT_EQ(t[1].find("Paracetamol"), std::string::npos);
  // Each document of the batch is counted once. O-302's NULL count becomes 1, so NULL is counted
  // as none.
  EXPECT_EQ(number("select printcopy from transferout where invno='O-301'"), 3);
  EXPECT_EQ(number("select printcopy from transferout where invno='O-302'"), 1);
}

TEST_F(Jobs, TransferOutsPrintedOneCopyPerCallCountEveryCopy) {
  // The printer output needs a print system here; the macro sets it to cups.
  QZ_PRINT_SYSTEM(cups);
  // defaultprintset 2 and the printer: the dispatch calls the routine once per copy, each time
  // with the number list as the job gave it.
  db.exec("update parameter2 set FiledValue2='2' where FieldName1='defaultprintset';");
  // Three copies, one routine call per copy, take O-301's count to 5, three more than the 2 that
  // one print raises to 3.
  ASSERT_EQ(run("TRANSFER OUT", "O-301", "PRINTER", "3"), 0) << trace();
  EXPECT_EQ(number("select printcopy from transferout where invno='O-301'"), 5);
  // Every per-copy call must still find O-301, so the number list must reach each call intact.
  EXPECT_EQ(Count(trace(), "TransferOutPreview: no document found"), 0u) << trace();
  // One call with three copies counts one print.
  db.exec("update parameter2 set FiledValue2='1' where FieldName1='defaultprintset';");
  // With defaultprintset back at 1, one call prints all three copies as three pages and adds a
  // single print: 5 becomes 6.
  ASSERT_EQ(run("TRANSFER OUT", "O-301", "PDF", "3"), 0) << trace();
  EXPECT_EQ(number("select printcopy from transferout where invno='O-301'"), 6);
  EXPECT_EQ(pages("TOUT_O_301.pdf").size(), 3u);
}

TEST_F(Jobs, CopiesPrintOneSetPerCopyTitle) {
  // Three copies give three pages. Each page is a whole copy with its own title and its own "Page
  // 1 of 1".
  ASSERT_EQ(run("CREDIT NOTE", "C-7", "PDF", "3"), 0) << trace();
  const std::vector<std::string> p = pages("CDT_C_7.pdf");
  ASSERT_EQ(p.size(), 3u);
  const char* titles[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(InOrder(p[i], {titles[i], "C-7", "Amoxicillin 250mg Cap", "224.00",
                               "Page 1 of 1"}));
    // Each copy shows the line exactly once, so no copy's rows are doubled onto another copy.
    EXPECT_EQ(Count(p[i], "Amoxicillin 250mg Cap"), 1u);
  }
  // Copies 0 print one copy.
  ASSERT_EQ(run("VOUCHER", "V-3", "PDF", "0"), 0) << trace();
  // A copies value of 0 still prints one page.
  EXPECT_EQ(pages("VHR_V_3.pdf").size(), 1u);
}

TEST_F(Jobs, ALongDocumentRunsOnTwoPagesWithItsHeadingOnEach) {
  // 40 lines of 10 x 20.00 = 200.00 each: taxable 8000.00, CGST and SGST 12.00 a line = 480.00;
  // bill 8960.00.
  std::string sql =
      "INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total) VALUES "
      "('P-150',401,'2026-12-09','CIP/800','2026-12-08',8960.00,8960.00,8000.00);";
  // Forty lines of 10 x 20.00 = 200.00 at GST 12 % give 8000.00 taxable and 480.00 each way,
  // matching the 8960.00 stored in the header above.
  for (int i = 1; i <= 40; ++i)
    sql += "INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,qtyfree,"
           "purchaserate,total,discountamount,taxper) VALUES ('P-150'," +
           std::to_string(100 + i) + "," + std::to_string(i) +
           ",1,'PCM2611',10,0,20.00,200.00,0,'GST 12%');";
  db.exec(sql);
  ASSERT_EQ(run("PURCHASE", "P-150", "PDF"), 0) << trace();
  const std::vector<std::string> p = pages("PUR_P_150.pdf");
  // The page split is left to the layout. On failure the whole text is shown.
  ASSERT_EQ(p.size(), 2u) << pdf("PUR_P_150.pdf");
  for (size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(InOrder(p[i], {"PURCHASE", "Entry No: P-150", "Cipla Ltd", "Taxable",
                               "Page " + std::to_string(i + 1) + " of 2"}));
  // The lines are split between the pages, with none lost or repeated: 40 in all.
  EXPECT_EQ(Count(p[0], "Paracetamol 500mg Tab") + Count(p[1], "Paracetamol 500mg Tab"), 40u);
  // The bill amount and the totals print only after the last line, on page 2. There the quantity
  // total is 40 x 10 = 400.
  EXPECT_EQ(p[0].find("Bill amount"), std::string::npos);
  EXPECT_TRUE(InOrder(p[1], {"40", "Paracetamol", "Total", "400", "8000.00", "480.00", "480.00",
                             "8960.00", "Rupees Eight Thousand Nine Hundred Sixty Only.",
                             "Bill amount", "8960.00"}));
}

TEST_F(Jobs, ExportNamesCarryTheQuotedListExceptTheMoneyReceipts) {
  struct Case {
    const char* record;
    const char* numbers;
    const char* device;
    const char* file;
  };
  // The word, spreadsheet and text exports name the file with a hyphen and the quoted,
  // comma-joined number list. Money receipts keep the list unquoted. PDF names use underscores,
  // and the reverse-charge voucher uses the prefix VCH.
  for (const Case& c : std::vector<Case>{
           {"PURCHASE", "P-101,P-102", "MS-EXCEL", "PUR-'P-101','P-102'.xls"},
           {"DEBIT NOTE", "D-7", "MS-WORD", "DBT-'D-7'.doc"},
           {"JOURNAL", "J-31", "TXT", "JRN-'J-31'.txt"},
           {"MONEY RECEIPT", "R-1,R-2", "MS-EXCEL", "MRT-R-1,R-2.xls"},
           {"MONEY RECEIPT", "R-1,R-2", "PDF", "MRT_R_1_R_2.pdf"},
           {"RCM VOUCHER", "V-5", "PDF", "VCH_V_5.pdf"},
       }) {
    // Each case is traced by its expected file name, so a failure shows which export went missing.
    SCOPED_TRACE(c.file);
    ASSERT_EQ(run(c.record, c.numbers, c.device), 0);
    EXPECT_TRUE(std::filesystem::exists(home.file(c.file))) << trace();
  }
  // The RCM voucher's PDF must hold its own number, not just exist.
  EXPECT_NE(PdfText(home.file("VCH_V_5.pdf")).find("V-5"), std::string::npos);
}

TEST_F(Jobs, MailPdfsOfReceiptsCreditNotesAndTransferOutsOnly) {
  // The mail flag writes the PDF whatever the output word, and shows or exports nothing else.
  ASSERT_EQ(run("MONEY RECEIPT", "R-1,R-2", "PRINTER", "1", "1"), 0) << trace();
  // The mail flag is the fifth argument. Here it comes with PRINTER, PREVIEW and PDF, and each run
  // writes a mail PDF under OPERATION/MAILDOC.
  ASSERT_EQ(run("CREDIT NOTE", "C-7", "PREVIEW", "1", "1"), 0) << trace();
  ASSERT_EQ(run("TRANSFER OUT", "O-301", "PDF", "1", "1"), 0) << trace();
  // The two receipts share one mail PDF. The form feed between them marks R-2's page coming after
  // R-1's.
  EXPECT_TRUE(InOrder(PdfText(home.file("OPERATION/MAILDOC/MONEY_R-1,R-2.pdf")),
                      {"R-1", "Aarogya", "\f", "R-2", "Kaveri"}));
  EXPECT_TRUE(InOrder(PdfText(home.file("OPERATION/MAILDOC/CREDIT_C-7.pdf")), {"C-7", "224.00"}));
  EXPECT_TRUE(
      InOrder(PdfText(home.file("OPERATION/MAILDOC/TOUT_O-301.pdf")), {"O-301", "1120.00"}));
  // With the mail flag set, the PDF output word writes no ordinary PDF.
  EXPECT_FALSE(std::filesystem::exists(home.file("TOUT_O_301.pdf")));
  // The mail run still counts one print of O-301, giving the same 3 as a single PDF print above.
  EXPECT_EQ(number("select printcopy from transferout where invno='O-301'"), 3);

  // The other routines take no mail flag: a mail job with output word MAILPDF makes nothing.
  ASSERT_EQ(run("PURCHASE", "P-101", "MAILPDF", "1", "1"), 0) << trace();
  // Neither the purchase nor the voucher takes a mail flag, so these runs succeed but must leave
  // no file anywhere under the home.
  ASSERT_EQ(run("VOUCHER", "V-3", "MAILPDF"), 0) << trace();
  for (const auto& e : std::filesystem::recursive_directory_iterator(home.path()))
    EXPECT_EQ(e.path().filename().string().find("P-101"), std::string::npos) << e.path();
  EXPECT_FALSE(std::filesystem::exists(home.file("OPERATION/MAILDOC/PUR_P-101.pdf")));
}

TEST_F(Jobs, BalancesOffWhenTheLayoutAsksForNone) {
  // InWordsPosition 0 in distributionparameter turns the balances off. Each balance line then
  // prints as 0.00 Dr., with the caption kept.
  db.exec("update distributionparameter set InWordsPosition=0;");
  ASSERT_EQ(run("JOURNAL", "J-31", "PDF"), 0) << trace();
  ASSERT_EQ(run("MONEY RECEIPT", "R-1", "PDF"), 0) << trace();
  // Both journal captions stay, each with a zero balance.
  EXPECT_TRUE(InOrder(pdf("JRN_J_31.pdf"), {"credited:", "0.00 Dr.", "debited:", "0.00 Dr."}));
  EXPECT_TRUE(InOrder(pdf("MRT_R_1.pdf"), {"credited:", "0.00 Dr."}));
  ASSERT_EQ(run("TRANSFER OUT", "O-301", "PDF"), 0) << trace();
  // The transfer-out's party balance also drops to zero, though its own run comes after the
  // setting changed, like the others.
  EXPECT_TRUE(InOrder(pdf("TOUT_O_301.pdf"), {"Party balance", "0.00 Dr."}));
}

}  // namespace document_report_jobs_test
}  // namespace qz::test
