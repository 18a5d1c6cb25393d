// Purchase printer jobs: the number list and the table names as the job gives them (hostile
// ones included), copies, the document order, numbers stored with leading blanks, variety rows
// of another inward kind under the same number, a document without lines after one with lines,
// an output file that cannot be created, and two jobs on one database at the same time.
#include <gtest/gtest.h>

#include <string>

#include "purchase_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace purchase_job_test {

using namespace std::string_literals;

const std::vector<PurchaseLine> kTwoLines = {{1, "PCM2611", 10, 0, 22.50, 35.00, 0},
                                             {2, "AMX2603", 5, 0, 70.00, 98.50, 0}};

class PurchaseJob : public PurchaseDocuments, public ::testing::Test {
 protected:
  PurchaseJob() {
    Layout("PUR", kPurchaseTables, {});
    Document(kPurchaseTables, "101", 301, "2027-01-10", "CIP/7781", kTwoLines);
    Document(kPurchaseTables, "102", 302, "2027-01-09", "ALK/55", kTwoLines);
  }
  int64_t Rows(const std::string& table) {
    return static_cast<int64_t>(Db().query("select * from " + table).recordCount());
  }
};

// Numbers and table names reach no statement as text: a hostile item finds no document and
// changes nothing; a table outside the purchase printer's own is refused. The output file is
// still written (it holds nothing without tear-off feeds).
TEST_F(PurchaseJob, HostileNumbersAndTablesPrintNothingAndChangeNothing) {
  struct Case {
    std::string name, numbers, header, detail, trace;
  };
  const Case cases[] = {
      {"quote in a number", "101' OR '1'='1", "purchase", "purchasedetail",
       "no purchase document for"},
      {"statement in a number", "101');delete from purchase;--", "purchase", "purchasedetail",
       "no purchase document for"},
      {"statement in the header table", "101", "purchase;delete from purchase", "purchasedetail",
       "is not a header table of this printer"},
      {"another printer's table", "101", "sale", "saledetail",
       "is not a header table of this printer"},
      {"empty list", " , ", "purchase", "purchasedetail", "holds no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = PrintWith(c.numbers, "PUR", 1, c.header, c.detail);
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_NE(r.trace.find(c.trace), std::string::npos) << r.trace;
    EXPECT_EQ(Rows("purchase"), 2);
    EXPECT_EQ(Rows("purchasedetail"), 4);
  }
}

// Documents print by bill date and bill number, copies outermost; a number listed twice prints
// once per copy; the header table is named in any letter case.
TEST_F(PurchaseJob, OrderCopiesAndRepeatedNumbers) {
  const Result r = PrintWith("101,102,101", "PUR", 2, "PURCHASE", "PurchaseDetail");
  ASSERT_EQ(Count(r.output, "Items: 2"), 4);
  const size_t a = r.output.find("ALK/55"), b = r.output.find("CIP/7781");
  const size_t c = r.output.find("ALK/55", b), d = r.output.find("CIP/7781", c);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  EXPECT_EQ(Count(r.output, "CIP/7781"), 2);
  // Serial numbers restart with every document and copy.
  EXPECT_EQ(Count(r.output,
                  "\x1B!\x00"
                  "2. "s),
            4);
  EXPECT_EQ(Count(r.output,
                  "\x1B!\x00"
                  "3. "s),
            0);
}

// Copies of 0 print no document: the file holds the tear-off feeds alone (pulled back 8 lines:
// ESC "j" 216 and ESC "j" 72; then 8 line feeds).
TEST_F(PurchaseJob, NoCopiesLeaveTheTearOffFeeds) {
  Sql("update parameter set tearoff=-1, notearspace=8");
  const Result r = Print("101", "PUR", 0, kPurchaseTables);
  EXPECT_EQ(r.output, "\x1Bj\xD8\x1Bj\x48"s + std::string(8, '\n'));
}

// An entry number stored with leading blanks in the header finds its lines (stored without
// them) and their variety quantities.
TEST_F(PurchaseJob, NumberWithLeadingBlanks) {
  Sql("delete from distributionparameter; delete from distributionpara;");
  Layout("PUR", kPurchaseTables, {{"qtyfreelot", Value(7)}});
  Document(kPurchaseTables, "  7", 301, "2027-01-10", "CIP/7", {kTwoLines[0]});
  Insert("purchaseDetailVariety", {{"invno", Value("7")},
                                   {"pno1", Value(1)},
                                   {"batchno", Value("PCM2611")},
                                   {"productPos", Value(1)},
                                   {"QFR", Value("Q")},
                                   {"1", Value(5)},
                                   {"2", Value(3)}});
  const Result r = Print("  7", "PUR", 1, kPurchaseTables);
  EXPECT_EQ(Count(r.output, "Items: 1"), 1);
  EXPECT_EQ(Count(r.output, "    5/3"), 1) << test::Visible(r.output);
}

// A transfer-in and a challan share the number T-1 and the line's keys: each prints its line
// once, with its own variety quantities. (The layout's free column has no position: its cell
// prints nowhere, and the line stays one line.)
TEST_F(PurchaseJob, VarietiesOfAnotherInwardKindStayOut) {
  Sql("delete from distributionparameter; delete from distributionpara;");
  Layout("PUR", kTransferInTables, {{"qtyfreelot", Value(7)}});
  Document(kTransferInTables, "T-1", 401, "2027-01-11", "BR/1", {kTwoLines[0]});
  Document(kChallanTables, "T-1", 302, "2027-01-11", "DC/1", {kTwoLines[0]});
  for (const auto& [type, q1, q2] : {std::tuple{3201, 5, 3}, std::tuple{2201, 9, 8}})
    Insert("InDetailVariety", {{"invno", Value("T-1")},
                               {"pno1", Value(1)},
                               {"batchno", Value("PCM2611")},
                               {"productPos", Value(1)},
                               {"EntType", Value(type)},
                               {"QFR", Value("Q")},
                               {"1", Value(q1)},
                               {"2", Value(q2)}});
  const Result in = Print("T-1", "PUR", 1, kTransferInTables);
  EXPECT_EQ(Count(in.output,
                  "\x1B!\x00"
                  "1. "s),
            1);
  EXPECT_EQ(Count(in.output,
                  "\x1B!\x00"
                  "2. "s),
            0);
  EXPECT_EQ(Count(in.output, "    5/3"), 1) << test::Visible(in.output);
  EXPECT_EQ(Count(in.output, "9/8"), 0);
  const Result ch = Print("T-1", "PUR", 1, kChallanTables);
  EXPECT_EQ(Count(ch.output, "    9/8"), 1) << test::Visible(ch.output);
  EXPECT_EQ(Count(ch.output, "5/3"), 0);
}

// A document without lines after one with lines: its grid fill draws no bars from the other
// document's last line, and its totals are its own.
TEST_F(PurchaseJob, DocumentWithoutLinesCarriesNothingOver) {
  Sql("delete from distributionparameter; delete from distributionpara;");
  Layout("PUR", kPurchaseTables,
         {{"hline", Yes()},
          {"hlinestyle", Value(1)},
          {"product", No()},
          {"pack", No()},
          {"batch", No()},
          {"expdate", No()},
          {"qty", No()},
          {"salerate", No()},
          {"discountrate", No()},
          {"taxrate", No()}});
  Document(kPurchaseTables, "103", 302, "2027-01-11", "ALK/99", {});
  const Result r = Print("101,103", "PUR", 1, kPurchaseTables);
  const size_t second = r.output.find("ALK/99");
  ASSERT_NE(second, std::string::npos);
  // The lines after the second document's band.
  const size_t band = r.output.find("NET AMT|", second);
  ASSERT_NE(band, std::string::npos);
  const std::string after = r.output.substr(band + 8);
  EXPECT_EQ(Count(after, "|"), 0) << test::Visible(after);
  EXPECT_EQ(Count(after, "Items: 0"), 1);
  EXPECT_EQ(PaperLines(r.output), 72);
  // The first document's fill lines show the bars of its last line.
  EXPECT_NE(Count(r.output.substr(0, second), "\x1B!\x00|"s), 0);
}

TEST_F(PurchaseJob, OutputFileThatCannotBeCreated) {
  const Result r = Print("101", "PUR", 1, kPurchaseTables, "/no such folder/p.txt");
  EXPECT_TRUE(r.outputError.has_value());
}

// Two jobs on one database, each on its own connection, print at the same time: each
// document's tax lines (the scratch table temp4, refilled per document) are its own.
// 101: CGST 6% of 225.00 + 350.00 = 13.50 + 21.00; 102 the same lines: the GST cells of the two
// differ only by document, so a second layout prints CGST for 101 and the party name for both.
TEST_F(PurchaseJob, TwoJobsOnOneDatabaseKeepTheirOwnTaxLines) {
  Sql("delete from distributionparameter; delete from distributionpara;");
  Document(kPurchaseTables, "104", 302, "2027-01-12", "ALK/60",
           {{4, "CTZ2607", 100, 0, 12.00, 18.00, 0}});
  Layout("PUR", kPurchaseTables, {}, Columns{{"CGST_TAX", Yes()}, {"CGST_TAX_COL", Value(100)}});
  const auto [a, b] = PrintAtOnce(
      [](app::Job& job, const std::string& number, const std::string& file) {
        return app::PrintPurchaseDocumentText(job, number, "PUR", 1, "purchase", "purchasedetail",
                                              file);
      },
      "101", "104");
  // 101: 10 x 22.50 = 225.00, CGST 13.50; 5 x 70.00 = 350.00, CGST 21.00. 104: 100 x 12.00 =
  // 1200.00, CGST 72.00.
  EXPECT_EQ(Count(a, "   13.50"), 8);
  EXPECT_EQ(Count(a, "   21.00"), 8);
  EXPECT_EQ(Count(a, "72.00"), 0);
  EXPECT_EQ(Count(b, "   72.00"), 8);
  EXPECT_EQ(Count(b, "13.50"), 0);
}

}  // namespace purchase_job_test
}  // namespace qz::text::testing
