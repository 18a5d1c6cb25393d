// Replace-out printer jobs: the number list and the table names as the job gives them (hostile
// ones included), copies, a line query that cannot be opened, variety rows of another kind
// under the same number, size rows paired by product, the two discounts of the lines handed to
// the footer, pages that a product of several lines carries past their end, and an output file
// that cannot be created.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace replace_out_job_test {

using namespace std::string_literals;

const std::vector<MoveLine> kTwoLines = {{1, "PCM2611", 10, 0, 22.50, 35.00, 0},
                                         {2, "AMX2603", 5, 0, 70.00, 98.50, 0}};

class ReplaceOutJob : public MovementDocuments, public ::testing::Test {
 protected:
  ReplaceOutJob() {
    Layout("RPO", kReplaceOutTables, {});
    ReplaceOut(7, 501, "2027-01-12", kTwoLines);
    ReplaceOut(8, 502, "2027-01-11", kTwoLines);
  }
  int64_t Rows(const std::string& table) {
    return static_cast<int64_t>(Db().query("select * from " + table).recordCount());
  }
  Result Run(const std::string& numbers, int16_t copies = 1) {
    return Print(numbers, "RPO", copies, kReplaceOutTables);
  }
};

// Numbers and table names reach no statement as text: an item that is not a number is left
// out, a table outside the printer's own is refused; the file is written (empty).
TEST_F(ReplaceOutJob, HostileNumbersAndTablesPrintNothingAndChangeNothing) {
  struct Case {
    std::string name, numbers, header, detail, trace;
  };
  const Case cases[] = {
      {"quote in a number", "7' OR '1'='1", "replaceout", "replaceoutdetail", "is not a number"},
      {"statement in a number", "7);delete from replaceout;--", "replaceout", "replaceoutdetail",
       "is not a number"},
      {"statement in the header table", "7", "replaceout;delete from replaceout",
       "replaceoutdetail", "is not a header table of this printer"},
      {"another printer's lines", "7", "replaceout", "saledetail",
       "is not a detail table of this printer"},
      {"empty list", " , ,", "replaceout", "replaceoutdetail", "holds no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r =
        PrintWith(&app::PrintReplaceOutDocumentText, c.numbers, "RPO", 1, c.header, c.detail);
    EXPECT_EQ(r.output, "");
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_NE(r.trace.find(c.trace), std::string::npos) << r.trace;
    EXPECT_EQ(Rows("replaceout"), 2);
    EXPECT_EQ(Rows("replaceoutdetail"), 4);
  }
}

// Documents print by date and number, copies outermost; empty items and a number that finds no
// document are left out (traced); the tables are named in any letter case.
TEST_F(ReplaceOutJob, OrderCopiesAndMissingNumbers) {
  const Result r = PrintWith(&app::PrintReplaceOutDocumentText, ",7,,99,8", "RPO", 2,
                             "REPLACEOUT", "ReplaceOutDetail");
  EXPECT_EQ(Count(r.output, "Items: 2"), 4);
  const size_t a = r.output.find("\x1B!\x00"s "8 "), b = r.output.find("\x1B!\x00"s "7 ");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_NE(r.trace.find("no replaceout document for \"99\""), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("empty items"), std::string::npos) << r.trace;
}

// Copies of 0 print no document: the file holds the tear-off feeds alone.
TEST_F(ReplaceOutJob, NoCopiesLeaveTheTearOffFeeds) {
  Sql("update parameter set tearoff=-1, notearspace=8");
  EXPECT_EQ(Run("7", 0).output, "\x1Bj\xD8\x1Bj\x48"s + std::string(8, '\n'));
}

// The variety table cannot be read: the line query fails, is traced, and the document prints
// as one without lines (its page, grid fill, totals row and footer), once; the run ends.
TEST_F(ReplaceOutJob, ALineQueryThatFailsIsADocumentWithoutLines) {
  Sql("drop table OutDetailVariety");
  const Result r = Run("7");
  EXPECT_NE(r.trace.find("PrintReplaceOutDocumentText product lines"), std::string::npos)
      << r.trace;
  EXPECT_EQ(Count(r.output, "Items: 2"), 1);  // the header's item count
  EXPECT_EQ(Count(r.output, "PCM2611"), 0);
  EXPECT_EQ(PaperLines(r.output), 30);
}

// A line whose only variety rows belong to a replace-in of the same number prints all the same
// (without variety quantities); a line with rows of both kinds prints once, with its own.
TEST_F(ReplaceOutJob, VarietiesOfAnotherKindLoseNoLine) {
  Sql("delete from distributionparameter");
  Layout("RPO", kReplaceOutTables, {{"qtyfreelot", Value(7)}});
  Variety("OutDetailVariety", "7", 1, "PCM2611", 1, 3401, "Q", 9, 8);
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 3401, "Q", 9, 8);
  Variety("OutDetailVariety", "7", 2, "AMX2603", 2, 3501, "Q", 5, 3);
  const Result r = Run("7");
  EXPECT_EQ(Count(r.output, "Paracetamol"), 1);
  EXPECT_EQ(Count(r.output, "Amoxicillin"), 1);
  EXPECT_EQ(Count(r.output, "    5/3"), 1) << test::Visible(r.output);
  EXPECT_EQ(Count(r.output, "9/8"), 0);
}

// Size rows pair with the lines of their own product, in their order: a line whose product has
// no size row left shows no sizes, a size row of another document kind is not read, and a row
// without a line is left alone.
TEST_F(ReplaceOutJob, SizesPairWithTheirOwnProduct) {
  Sql("delete from distributionparameter; delete from replaceoutdetail where invno=7;"
      "delete from replaceout where invno=7;"
      "insert into SizeMaster (size) values ('S'),('M'),('L');"
      "insert into Sizedata (recordof,rno,Pno1,Autono,s1,s2,s3) values "
      "('RPOUT','7',3,1,4,0,1),('RPOUT','7',1,2,12,6,2),('SALE','7',2,3,9,9,9),"
      "('RPOUT','7',4,4,7,7,7)");
  Layout("RPO", kReplaceOutTables, Bare({{"sno", Yes()}}),
         Columns{{"Dsize", Yes()}, {"DSizecol", Value(40)}, {"DSizeprintsize", Value(0)}});
  ReplaceOut(7, 501, "2027-01-12",
             {{1, "PCM2611", 10, 0, 10, 20, 0}, {2, "AMX2603", 10, 0, 10, 20, 0},
              {3, "CSY2605", 10, 0, 10, 20, 0}});
  const std::vector<std::string> l = Split(Run("7").output, "\r\n");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0].substr(39, 8), "12 6  2\x1B") << test::Visible(l[0]);
  EXPECT_EQ(l[1].find("9"), std::string::npos) << test::Visible(l[1]);
  EXPECT_EQ(l[2].substr(39, 8), "4  0  1\x1B") << test::Visible(l[2]);
}

// With several discounts per line, the lines' batch-to-print percents make the footer's two
// discount totals: 10+5 on 1000.00 gives 100.00 and 45.00; a line without "+" adds nothing;
// a line with an empty batch to print adds its discount (12.50) to the first.
TEST_F(ReplaceOutJob, TheTwoDiscountsOfTheLinesReachTheFooter) {
  Sql("delete from distributionparameter; update parameter set Multidiscount=1");
  Layout("RPO", kReplaceOutTables,
         {{"footerline", Value("X,1,X,1~SCHEMEDISCOUNTTOTAL,10,NR,12~"
                               "TRADEDISCOUNTTOTAL,30,NR,12~~\r\n")}});
  ReplaceOut(9, 501, "2027-01-12",
             {{1, "PCM2611", 100, 0, 10, 20, 0, "GST 12%", {{"batchtoprint", Value("10+5")}}},
              {2, "AMX2603", 10, 0, 10, 20, 0, "GST 12%", {{"batchtoprint", Value("10")}}},
              {3, "CSY2605", 10, 0, 25, 50, 5, "GST 12%", {{"batchtoprint", Value("")}}}});
  const Result r = Run("9");
  EXPECT_NE(r.output.find("      112.50"), std::string::npos) << test::Visible(r.output);
  EXPECT_NE(r.output.find("       45.00"), std::string::npos) << test::Visible(r.output);
}

// A product of two lines (its actual-rate line) carries the count past the page's break point
// (30 lines, footer 4: at 25): the page closes at or past it, so no page runs over the paper.
// Heading 8, nine products of two lines: 26 after the ninth, past the point at the document's
// end: the page closes with its continuation line and footer, the totals row and footer open
// the next one. Twelve products: the page closes after the ninth (26), the continuation and
// footer (31, one line over: the product's own), three more on page 2.
TEST_F(ReplaceOutJob, APageClosesAtOrPastItsBreakPoint) {
  for (int lines : {9, 12}) {
    SCOPED_TRACE(lines);
    MovementDocuments db;
    db.Layout("RPO", kReplaceOutTables,
              {{"actualratescheme", Value(2)}, {"actualratecol", Value(8)}});
    std::vector<MoveLine> products;
    for (int i = 0; i < lines; ++i)
      products.push_back({1, "PCM2611", 10, 0, 10, 20, 0, "GST 12%", {{"orgrate", Value(9.0)}}});
    db.ReplaceOut(7, 501, "2027-01-12", products);
    const MovementDocuments::Result r = db.Print("7", "RPO", 1, kReplaceOutTables);
    EXPECT_EQ(Count(r.output, "Cont.. on Next Page"), 1);
    EXPECT_EQ(Count(r.output, "Thank you"), 2);
    EXPECT_EQ(Count(r.output, "Items: "s + std::to_string(lines)), 1);
    const size_t cont = r.output.find("Cont.. on Next Page");
    EXPECT_EQ(LinesBefore(r.output, cont), 26 - 1);
    EXPECT_EQ(PaperLines(r.output), 60) << test::Visible(r.output);
  }
}

TEST_F(ReplaceOutJob, OutputFileThatCannotBeCreated) {
  const Result r = Print("7", "RPO", 1, kReplaceOutTables, "/no such folder/r.txt");
  EXPECT_TRUE(r.outputError.has_value());
}

}  // namespace replace_out_job_test
}  // namespace qz::text::testing
