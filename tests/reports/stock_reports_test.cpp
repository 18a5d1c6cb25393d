// The stock document reports as whole jobs of the executable: every kind to PDF on its stock
// layout (read back with pdftotext), copies, several documents, the composition rewrite and what
// it leaves alone, bad numbers, the export names and the output words that make no file; and the
// data sets of the lines with their variety quantities.
#include <filesystem>
#include <future>
#include <optional>
#include <gtest/gtest.h>

#include "base/text.h"
#include "reports/stock_reports.h"
#include "stock_report_fixture.h"

namespace qz::reports {
namespace stock_reports_test {

using test::Count;
using test::InOrder;
using test::StockJobs;

// --------------------------------------------------------------------------------------------
// Every kind, end to end.

struct KindCase {
  // The record name passed to run first; it picks the kind of document printed.
  const char* record;
  // The document numbers as run receives them, a comma list that also forms the export's file
  // name.
  const char* numbers;
  const char* pdf;                  // the export's file name
  std::vector<std::string> inOrder; // texts of the one page, in reading order
};

// Each case runs one PDF job and checks that its single page holds the listed texts in that order,
// from title and header through lines and totals to the footer.
TEST_F(StockJobs, EveryKindPrintsItsDocumentToPdf) {
  const std::vector<KindCase> cases = {
      {"SHORTAGE NOTE", "12", "SHRT_12.pdf",
       {"STOCK SHORTAGE NOTE", "ORIGINAL", "SHREE GANESH PHARMA DISTRIBUTORS", "Shortage No: 12",
        "Date: 05/12/2026", "Items: 3", "Party:", "Cipla Ltd", "Remarks: Short in supply of 02/12",
        "Calculated on: Purchase rate",
        // line 1: composition rewritten, expiry of the batch, variety slots 5+1 and 3+1
        "1", "P500", "Paracetamol 500mg Tab (Aceclofenac", "30049099", "PCM2611", "12/2028",
        "Main Store",
        "Qty 1:6 2:4", "10", "35.00", "22.00", "220.00",
        // line 2: one free unit in slot 1
        "2", "HS500", "Hand Sanitizer 500ml (Ethanol 70%)", "38089400", "HSN2609", "08/2029",
        "Main Store", "Qty 1:2 Free 1:1", "2", "1", "250.00", "160.00", "320.00",
        // line 3: only another kind's variety row: kept, no variety quantities
        "3", "CS100", "Cough Syrup 100ml (Syrup base)", "30049011", "CSY2605", "04/2028",
        "Cold Room", "1", "115.00", "76.00", "76.00",
        // 10 + 2 + 1 = 13 units, 1 free; 220 + 320 + 76 = 616.00
        "Total", "Lines: 3", "13", "1", "616.00", "Value in words:",
        "Rupees Six Hundred Sixteen Only", "Value of the lines", "616.00", "Document total",
        "616.00", "Prepared by", "Checked by", "Storekeeper", "Page 1 of 1"}},
      {"SURPLUS NOTE", "21", "SUR_21.pdf",
       {"STOCK SURPLUS NOTE", "Surplus No: 21", "Date: 07/12/2026", "Remarks: Found in recount",
        "A250", "Amoxicillin 250mg Cap", "AMX2603", "02/2028", "Main Store", "Qty 1:4 Repl. 1:1",
        "4", "1", "98.50", "65.00", "260.00", "Lines: 1", "260.00", "Document total", "260.00"}},
      {"BREAKAGE NOTE", "31", "BRK_31.pdf",
       {"STOCK BREAKAGE NOTE", "Breakage No: 31", "Date: 08/12/2026", "CS100",
        "Cough Syrup 100ml (Syrup base)", "CSY2605", "04/2028", "Main Store → Damaged Goods", "3",
        "115.00", "76.00", "228.00", "Lines: 1", "228.00", "Document total", "228.00"}},
      {"HOLD NOTE", "41", "HOLD_41.pdf",
       {"STOCK HOLD NOTE", "Hold No: 41", "Date: 09/12/2026", "Remarks: Quality check", "P500",
        "Paracetamol 500mg Tab (Aceclofenac", "PCM2611", "12/2028", "Main Store → Hold Bay",
        "20", "35.00", "22.00", "440.00", "Paracetamol)", "Lines: 1", "440.00"}},
      {"RELEASE NOTE", "51", "REL_51.pdf",
       {"STOCK RELEASE NOTE", "Release No: 51", "Date: 10/12/2026", "P500", "PCM2611", "12/2028",
        "Hold Bay → Main Store", "8", "35.00", "22.00", "176.00", "Lines: 1", "176.00"}},
      {"STOCK TRANSFER", "15", "HOLD_15.pdf",
       {"STOCK TRANSFER NOTE", "ORIGINAL", "Transfer No: 15", "Date: 08/12/2026",
        "From godown: Main Store", "To godown: Cold Room", "1", "CS100", "Cough Syrup 100ml",
        "CSY2605", "04/2028", "Main Store", "Cold Room", "12", "115.00", "76.00", "912.00", "2",
        "A250", "Amoxicillin 250mg Cap", "AMX2603", "02/2028", "Main Store", "Cold Room", "6", "1",
        "98.50", "65.00", "390.00",
        // 12 + 6 = 18 units, 1 free; 912 + 390 = 1302.00
        "Lines: 2", "18", "1", "1302.00", "Rupees One Thousand Three Hundred Two Only",
        "Value of the lines", "1302.00", "Issued by", "Received by", "Storekeeper"}},
  };
  for (const KindCase& c : cases) {
    // Labels any failure inside the loop with the record name, since all kinds share one test.
    SCOPED_TRACE(c.record);
    ASSERT_EQ(run(c.record, c.numbers, "PDF"), 0) << trace();
    const std::string file = home.file(c.pdf);
    ASSERT_TRUE(std::filesystem::exists(file)) << trace();
    const std::string text = test::PdfText(file);
    // pdftotext ends each page with a form feed, so exactly one feed means exactly one page.
    EXPECT_EQ(Count(text, "\f"), 1u) << text;  // one page
    EXPECT_TRUE(InOrder(text, c.inOrder));
  }
}

// --------------------------------------------------------------------------------------------
// Several documents, copies and the lines of each.

TEST_F(StockJobs, SeveralDocumentsPrintEveryLineOfEachOncePerCopy) {
  // Two documents and 2 copies: each document prints its ORIGINAL and then its DUPLICATE before
  // the next document starts, so four pages.
  ASSERT_EQ(run("SHORTAGE NOTE", "12,13", "PDF", "2"), 0) << trace();
  const std::vector<std::string> pages = Split(test::PdfText(home.file("SHRT_12_13.pdf")), "\f");
  ASSERT_EQ(pages.size(), 5u);  // four pages and the empty rest after the last form feed
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"12", "ORIGINAL"}, {"12", "DUPLICATE"}, {"13", "ORIGINAL"}, {"13", "DUPLICATE"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(InOrder(pages[i], {"STOCK SHORTAGE NOTE", expected[i].second,
                                   "Shortage No: " + expected[i].first}));
  }
  // Both documents' lines, the second document's with its variety quantity.
  EXPECT_TRUE(InOrder(pages[1], {"Lines: 3", "13", "616.00"}));
  // pages[2] is document 13's original: its one line has variety quantity 1:5, and 5 units at
  // 65.00 give 325.00.
  EXPECT_TRUE(InOrder(pages[2], {"Aarogya Medical Stores", "Amoxicillin 250mg Cap (Amoxicillin)",
                                 "AMX2603", "Qty 1:5", "5", "98.50", "65.00", "325.00",
                                 "Lines: 1", "325.00", "Rupees Three Hundred Twenty Five Only"}));
  // Both numbers name a document, so no "no document found" line may appear in the trace.
  EXPECT_EQ(trace().find("no document found"), std::string::npos) << trace();
}

TEST_F(StockJobs, TransfersOfAListWithCopiesAndTheirExportName) {
  ASSERT_EQ(run("STOCK TRANSFER", "15,16", "PDF", "3"), 0) << trace();
  const std::vector<std::string> pages = Split(test::PdfText(home.file("HOLD_15_16.pdf")), "\f");
  // 2 documents times 3 copies give 6 pages, plus the empty rest after the last form feed.
  ASSERT_EQ(pages.size(), 7u);
  const char* copies[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Pages 0 to 2 belong to transfer 15 and pages 3 to 5 to transfer 16; i % 3 picks the copy
    // word.
    const bool first = i < 3;
    EXPECT_TRUE(InOrder(pages[i], {"STOCK TRANSFER NOTE", copies[i % 3],
                                   first ? "Transfer No: 15" : "Transfer No: 16",
                                   first ? "From godown: Main Store" : "From godown: Cold Room",
                                   first ? "Lines: 2" : "Lines: 1",
                                   first ? "1302.00" : "480.00"}));
  }
  // The stock transfer shares the hold prefix; the Excel export keeps the numbers as received.
  ASSERT_EQ(run("STOCK TRANSFER", "15,16", "MS-EXCEL"), 0) << trace();
  // The Excel name joins prefix and list with a hyphen and keeps the comma, where the PDF name
  // uses underscores.
  EXPECT_TRUE(std::filesystem::exists(home.file("HOLD-15,16.xls")));
}

TEST_F(StockJobs, BlanksAroundANumberReadTheSameDocumentAndStayInTheExportName) {
  ASSERT_EQ(run("STOCK TRANSFER", " 15 ", "PDF"), 0) << trace();
  // Each blank becomes an underscore: " 15 " gives "_15_" after the "HOLD_" prefix.
  const std::string file = home.file("HOLD__15_.pdf");
  ASSERT_TRUE(std::filesystem::exists(file)) << trace();
  EXPECT_TRUE(InOrder(test::PdfText(file), {"Transfer No: 15", "Lines: 2", "1302.00"}));
  ASSERT_EQ(run("SHORTAGE NOTE", " 12", "PDF"), 0) << trace();
  EXPECT_TRUE(
      InOrder(test::PdfText(home.file("SHRT__12.pdf")), {"Shortage No: 12", "Lines: 3", "616.00"}));
  EXPECT_EQ(trace().find("no document found"), std::string::npos) << trace();
}

TEST_F(StockJobs, NoCopiesOrANegativeCountPrintOneSet) {
  // Both a zero and a negative count fall back to a single ORIGINAL copy.
  for (const char* copies : {"0", "-2"}) {
    SCOPED_TRACE(copies);
    ASSERT_EQ(run("SURPLUS NOTE", "21", "PDF", copies), 0) << trace();
    const std::string text = test::PdfText(home.file("SUR_21.pdf"));
    EXPECT_EQ(Count(text, "\f"), 1u);
    EXPECT_TRUE(InOrder(text, {"ORIGINAL", "Surplus No: 21", "260.00"}));
  }
}

TEST_F(StockJobs, ALongDocumentRepeatsItsHeadOnEveryPageAndTotalsOnce) {
  // Seventy lines: line i is i units at 10.00, so 1 + ... + 70 = 2485 units worth 24850.00.
  std::string sql =
      "INSERT INTO Shortage(invno,invdate,pcode,noitem,amount,total) "
      "VALUES (14,'2026-12-11',301,70,24850,24850);";
  for (int i = 1; i <= 70; ++i)
    sql += "INSERT INTO Shortagedetail(invno,pno1,batchno,productPos,quantity,mrp,rate,amount,"
           "godownname) VALUES (14,3,'CSY2605'," + std::to_string(i) + "," + std::to_string(i) +
           ",115,10," + std::to_string(i * 10) + ",'Main Store');";
  db.exec(sql);
  ASSERT_EQ(run("SHORTAGE NOTE", "14", "PDF"), 0) << trace();
  std::vector<std::string> pages = Split(test::PdfText(home.file("SHRT_14.pdf")), "\f");
  pages.pop_back();  // the empty rest after the last form feed
  // Seventy lines must not fit on one page, or the head and footer checks below prove nothing.
  ASSERT_GE(pages.size(), 2u);
  // The page count is known only after splitting, so every page is checked against the same "of
  // N".
  const std::string of = " of " + std::to_string(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(InOrder(pages[i], {"STOCK SHORTAGE NOTE", "Shortage No: 14", "Items: 70",
                                   "Cipla Ltd", "Qty", "Amount",
                                   "Page " + std::to_string(i + 1) + of}));
  }
  const std::string all = Join(pages, "\f");
  // "Lines: 70" appears exactly once across all pages, so the total block prints only once.
  EXPECT_EQ(Count(all, "Lines: 70"), 1u);
  EXPECT_TRUE(InOrder(all, {"Cough Syrup 100ml", "700.00", "Lines: 70", "2485", "24850.00",
                            "Rupees Twenty Four Thousand Eight Hundred Fifty Only",
                            "Document total", "24850.00"}));
}

TEST_F(StockJobs, ThePageValuesOfTheLayoutRecordSetThePaper) {
  // The stock layouts are landscape A4; a record with its own page asks for portrait.
  db.exec(
      "UPDATE distributionparameter SET customfooter = -1, bottomlinestyle = 9, pheadertype = 1 "
      "WHERE recordname = 'HOLD NOTE';");
  ASSERT_EQ(run("HOLD NOTE", "41", "PDF"), 0) << trace();
  // The release note's record is not updated, so it keeps the landscape layout as the control.
  ASSERT_EQ(run("RELEASE NOTE", "51", "PDF"), 0) << trace();
  auto pageSize = [&](const char* file) { return test::PdfPageSize(home.file(file)); };
  // In PDF points 595 x 842 is A4 upright and 842 x 595 is A4 landscape.
  EXPECT_NE(pageSize("HOLD_41.pdf").find("595 x 842"), std::string::npos)
      << pageSize("HOLD_41.pdf");  // portrait
  EXPECT_NE(pageSize("REL_51.pdf").find("842 x 595"), std::string::npos)
      << pageSize("REL_51.pdf");  // the layout's landscape
}

// --------------------------------------------------------------------------------------------
// Numbers that are not numbers, empty lists, numbers without a document.

TEST_F(StockJobs, AnItemThatIsNotANumberIsNotPrintedAndReachesNoStatement) {
  // Snapshot of every product row, to prove the rejected item changed no product.
  const std::vector<std::string> before = productRows();
  // Split at commas, the first item 13 is a number and the second, starting with "0)", is not;
  // that item is dropped whole and its text must not reach the database, while the job still exits
  // 0.
  ASSERT_EQ(run("SHORTAGE NOTE", "13,0) or 1=1; update product set compdetail='x'--", "PDF"), 0);
  const std::string t = trace();
  EXPECT_NE(t.find("is not a number; that document is not printed"), std::string::npos) << t;
  std::string text;
  // The single PDF is found by extension, since its name is built from the raw list.
  for (const auto& e : std::filesystem::directory_iterator(home.path()))
    if (e.path().extension() == ".pdf") text = test::PdfText(e.path().string());
  EXPECT_TRUE(InOrder(text, {"Shortage No: 13", "Amoxicillin 250mg Cap (Amoxicillin)"}));
  EXPECT_EQ(text.find("Shortage No: 12"), std::string::npos);
  // Only the printed document's product was rewritten.
  std::vector<std::string> after = productRows();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i)
    if (i != 1) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  EXPECT_EQ(compdetail(2), "Amoxicillin");
}

TEST_F(StockJobs, AnEmptyListOrAnUnknownNumberPrintsAnEmptyReportWithATraceLine) {
  // An empty list still exits 0 and writes a file whose name has nothing after the prefix.
  ASSERT_EQ(run("HOLD NOTE", "", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("HoldPreview: the number list names no document"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(home.file("HOLD_.pdf")));
  // An unknown number among known ones prints the known document, traces the unknown one and still
  // keeps 99 in the file name.
  ASSERT_EQ(run("RELEASE NOTE", "51,99", "PDF"), 0) << trace();
  EXPECT_NE(trace().find("ReleasePreview: no document found for 99"), std::string::npos);
  EXPECT_TRUE(InOrder(test::PdfText(home.file("REL_51_99.pdf")), {"Release No: 51", "176.00"}));
}

TEST_F(StockJobs, ALayoutFileOfAnotherSystemIsReplacedByTheStockLayout) {
  // An 11-byte file with a header this system does not write, named as the shortage record's
  // layout through headline10.
  test::WriteFile(home.file("reports/shortage_old.rpt"),
                  std::string("\xD0\xCF\x11\xE0 legacy", 11));
  db.exec("UPDATE distributionparameter SET headline10 = 'shortage_old.rpt' "
          "WHERE recordname = 'SHORTAGE NOTE';");
  ASSERT_EQ(run("SHORTAGE NOTE", "13", "PDF"), 0) << trace();
  // The trace names both the rejected file and the full path of the stock layout used in its
  // place.
  EXPECT_NE(trace().find("ShortagePreview: shortage_old.rpt is not a layout of this system; the "
                         "stock layout " + home.file("reports") + "/ShortagePreview.rpt is used"),
            std::string::npos)
      << trace();
  EXPECT_TRUE(InOrder(test::PdfText(home.file("SHRT_13.pdf")),
                      {"STOCK SHORTAGE NOTE", "Shortage No: 13", "325.00"}));
}

// --------------------------------------------------------------------------------------------
// Output words.

TEST_F(StockJobs, MailPdfMakesNoFileAndThePreviewShowsTheDocument) {
  // MAILPDF exits 0 yet writes no PDF anywhere under home, which the recursive walk below checks.
  ASSERT_EQ(run("BREAKAGE NOTE", "31", "MAILPDF"), 0) << trace();
  EXPECT_NE(trace().find("BreakagePreview: the stock documents make no mail PDF"),
            std::string::npos)
      << trace();
  for (const auto& e : std::filesystem::recursive_directory_iterator(home.path()))
    EXPECT_NE(e.path().extension(), ".pdf") << e.path();
  std::filesystem::create_directories(home.file("shown"));
  // With QUZPRTWN_PREVIEW_PDF set, PREVIEW writes the shown document into that folder as
  // preview-1.pdf.
  ASSERT_EQ(run("BREAKAGE NOTE", "31", "PREVIEW", "1",
                {"QUZPRTWN_PREVIEW_PDF=" + home.file("shown")}),
            0)
      << trace();
  EXPECT_TRUE(InOrder(test::PdfText(home.file("shown/preview-1.pdf")),
                      {"STOCK BREAKAGE NOTE", "Breakage No: 31", "228.00"}));
}

// --------------------------------------------------------------------------------------------
// The composition rewrite.

TEST_F(StockJobs, CompositionIsRewrittenForTheProductsOnThePrintedDocumentsOnly) {
  const std::vector<std::string> before = productRows();
  // Two runs: the second must give the same composition, so the rewrite rebuilds the text instead
  // of appending to it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(run("SHORTAGE NOTE", "12", "PDF"), 0) << trace();
    // Product 1 in the order of its component links, rebuilt (not extended) on the second run.
    EXPECT_EQ(compdetail(1), "Aceclofenac + Paracetamol");
    const std::vector<std::string> after = productRows();
    ASSERT_EQ(after.size(), before.size());
    // Product 2 (components, on no printed line), 3 (printed, no components), 4 (printed, its
    // component link names no component) and 5 (components, on no document): byte for byte.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
  }
  // The rewritten composition is long enough to wrap inside the description cell across two text
  // lines.
  EXPECT_TRUE(InOrder(test::PdfText(home.file("SHRT_12.pdf")),
                      {"Paracetamol 500mg Tab (Aceclofenac", "Paracetamol)"}));
}

TEST_F(StockJobs, TheStockTransferAndTheReportsLeaveTheDatabaseAsItWas) {
  const std::vector<std::string> before = productRows();
  ASSERT_EQ(run("STOCK TRANSFER", "15,16", "PDF"), 0) << trace();
  // Transfers 15 and 16 must leave every product row as it was.
  EXPECT_EQ(productRows(), before);
}

TEST_F(StockJobs, TwoJobsAtOnceJoinEachProductsComponentsOnce) {
  // Both jobs print product 1; each rewrite runs whole before the other starts.
  auto job = [this](const char* numbers) { return run("SHORTAGE NOTE", numbers, "MS-WORD"); };
  // std::launch::async puts each job on its own thread at once; both jobs print product 1.
  std::future<int> first = std::async(std::launch::async, job, "12");
  std::future<int> second = std::async(std::launch::async, job, "12,13");
  ASSERT_EQ(first.get(), 0);
  ASSERT_EQ(second.get(), 0);
  // After both jobs, product 1 lists each component once, so neither rewrite saw the other half
  // done.
  EXPECT_EQ(compdetail(1), "Aceclofenac + Paracetamol");
  EXPECT_EQ(compdetail(2), "Amoxicillin");
  // MS-WORD export names use a hyphen and the list as given, like the Excel names.
  EXPECT_TRUE(std::filesystem::exists(home.file("SHRT-12.doc")));
  EXPECT_TRUE(std::filesystem::exists(home.file("SHRT-12,13.doc")));
}

TEST_F(StockJobs, AFailedRewriteLeavesEveryProductAsItWasAndStillPrints) {
  // The second product's update is refused: the first product's new value is undone as well.
  db.exec(
      "CREATE TRIGGER refuse_two BEFORE UPDATE OF compdetail ON product WHEN new.pno1 = 2 "
      "BEGIN SELECT RAISE(ABORT, 'product 2 is locked'); END;");
  const std::vector<std::string> before = productRows();
  // Documents 12 and 13 reach products 1 and 2, so the refusal on product 2 must undo product 1's
  // change too.
  ASSERT_EQ(run("SHORTAGE NOTE", "12,13", "PDF"), 0) << trace();
  EXPECT_EQ(productRows(), before);
  EXPECT_NE(trace().find("ShortagePreview: the products' composition was not rewritten"),
            std::string::npos)
      << trace();
  // The print goes on with the composition text already stored, and both documents still print.
  EXPECT_TRUE(InOrder(test::PdfText(home.file("SHRT_12_13.pdf")),
                      {"Shortage No: 12", "Paracetamol 500mg Tab (stale text)", "616.00",
                       "Shortage No: 13", "325.00"}));
}

// --------------------------------------------------------------------------------------------
// The lines' data set.

TEST_F(StockJobs, LinesCarryTheSumsOfTheirOwnKindsVarietyRows) {
  db::Connection& conn = db.conn();
  const StockAdjustmentKind& shortage = StockAdjustmentKindOf(StockAdjustment::Shortage);
  // The last argument 3 is the copy count; sets[0] is the headers, sets[1] the lines and sets[6]
  // the copies.
  const std::vector<Sql> sets = StockAdjustmentDataSets(shortage, {Value(12), Value(13)}, 3);
  ASSERT_EQ(sets.size(), 7u);
  db::Recordset lines = conn.query(sets[1].text, sets[1].params);
  // A slot's sum; nullopt: Null (the line has no variety row of its kind).
  auto slot = [&](const char* name) -> std::optional<double> {
    const Value& v = lines[name];
    if (v.isNull()) return std::nullopt;
    // -1 would show only for a value that is not null and yet no number.
    return v.numberOr(-1);
  };
  struct Line {
    double pno1;
    std::optional<double> uv1, uv2, fuv1;
  };
  // Each line once, in line order; the '' row and the breakage rows summed nowhere.
  const std::vector<Line> expected = {{1, 6, 4, 0},
                                      {4, 2, 0, 1},
                                      {3, std::nullopt, std::nullopt, std::nullopt},
                                      {2, 5, std::nullopt, 0}};
  // 3 lines of document 12 plus 1 line of document 13 give 4 rows.
  ASSERT_EQ(lines.recordCount(), static_cast<long>(expected.size()));
  for (const Line& e : expected) {
    SCOPED_TRACE(e.pno1);
    EXPECT_EQ(lines["pno1"].numberOr(0), e.pno1);
    EXPECT_EQ(slot("UV1"), e.uv1);
    EXPECT_EQ(slot("UV2"), e.uv2);
    EXPECT_EQ(slot("FUV1"), e.fuv1);
    // Rows come in line order, so advancing once per expected line pairs each row with its entry.
    lines.moveNext();
  }
  db::Recordset headers = conn.query(sets[0].text, sets[0].params);
  // One header row for each of the two numbers.
  EXPECT_EQ(headers.recordCount(), 2);
  db::Recordset copies = conn.query(sets[6].text, sets[6].params);
  // One row for each of the 3 copies asked for.
  EXPECT_EQ(copies.recordCount(), 3);
  // The inward kinds read their own variety table: quantity and replacement rows.
  const std::vector<Sql> surplus =
      StockAdjustmentDataSets(StockAdjustmentKindOf(StockAdjustment::Surplus), {Value(21)}, 1);
  lines = conn.query(surplus[1].text, surplus[1].params);
  ASSERT_EQ(lines.recordCount(), 1);
  // Surplus note 21 printed "Qty 1:4 Repl. 1:1", matching UV1 4 and RUV1 1.
  EXPECT_EQ(slot("UV1"), 4);
  EXPECT_EQ(slot("RUV1"), 1);
}

}  // namespace stock_reports_test
}  // namespace qz::reports
