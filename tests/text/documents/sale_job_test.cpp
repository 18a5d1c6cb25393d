// The job around the sale document printer: tables, number lists, layouts and output files as a
// job may give them, well formed or not. Every case ends with a trace line where something was
// left out, never a crash, and never prints a line of another document.
#include <gtest/gtest.h>

#include <string>

#include "sale_fixture.h"
#include "support/fixture.h"
#include "support/paper.h"
#include "text/documents/document_tables.h"
#include "text/documents/frame.h"

namespace qz::text::testing {
namespace sale_job_test {

using namespace std::string_literals;

TEST(TextFramePieces, OutputPathStaysInsideTheFolder) {
  struct Case {
    std::string name, path;
  };
  const Case cases[] = {
      {"\\bill.txt", "/home/q/bill.txt"},
      {"bill.txt", "/home/q/bill.txt"},  // a separator of its own, not beside the folder
      {"..\\bill.txt", "/home/q/bill.txt"},
      {"\\out\\bill.txt", "/home/q/out/bill.txt"},
      {"\\..\\..\\etc\\bill.txt", "/home/q/etc/bill.txt"},
      {"/./bill.txt", "/home/q/bill.txt"},
      {"", "/home/q"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOutputPath("/home/q", c.name), c.path) << c.name;
}

TEST(TextFramePieces, DocumentTablesByNameWithoutRegardToCase) {
  ASSERT_NE(FindDocumentTable("SALE", TableRole::Header), nullptr);
  EXPECT_EQ(FindDocumentTable("SALE", TableRole::Header)->name, "sale");
  EXPECT_EQ(FindDocumentTable("quotationDETAIL", TableRole::Detail)->positionColumn, "AutoInc");
  EXPECT_EQ(FindDocumentTable(" sale", TableRole::Header), nullptr);
  EXPECT_EQ(FindDocumentTable("saledetail", TableRole::Header), nullptr);
  EXPECT_EQ(FindDocumentTable("sale; drop table sale", TableRole::Header), nullptr);
}

TEST(TextFramePieces, MasterStatement) {
  EXPECT_EQ(MasterStatement(*FindDocumentTable("sale", TableRole::Header),
                            MasterQuery{.orderBy = "invdate,invno"}, 2),
            "select sale.*,party.pname as party_nm from sale left join party on "
            "sale.pcode=party.pcode where sale.invno in (?,?) order by invdate,invno");
  EXPECT_EQ(MasterStatement(*FindDocumentTable("StockTransfer", TableRole::Header),
                            MasterQuery{.orderBy = "", .partyName = false}, 1),
            "select StockTransfer.* from StockTransfer where StockTransfer.TransferNo in (?)");
}

class SaleJob : public SaleDocuments, public ::testing::Test {
 protected:
  void SetUp() override {
    Layout("DIST", kSaleTables, {});
    Document(kSaleTables, "S-101", 101, "2027-01-10", {{1, "PCM2611", 10, 0, 25.00, 35.00, 0}});
    Document(kSaleTables, "S-102", 102, "2027-01-11", {{2, "AMX2603", 20, 0, 72.00, 98.50, 0}});
  }
  double PrintCopy(const std::string& number) {
    return Db().query("select printcopy from sale where invno=?", {Value(number)})
        .field("printcopy")
        .numberOr(-1);
  }
};

TEST_F(SaleJob, NumberListsWithBlanksEmptyItemsApostrophesAndOtherKinds) {
  Document(kSaleTables, "S'9", 103, "2027-01-12", {{3, "CSY2605", 1, 0, 84.00, 115.00, 0}});
  Document(kTransferOutTables, "T-201", 102, "2027-01-10", {{4, "CTZ2607", 7, 0, 12, 18, 0}});
  struct Case {
    std::string numbers;
    std::vector<std::string> printed;
    std::string traced;
  };
  const Case cases[] = {
      {"S-102,,S-101, ", {"S-101", "S-102"}, "empty items of the number list"},
      {"S'9", {"S'9"}, ""},
      {" S-101", {}, "no sale document for \" S-101\""},  // numbers are stored as typed
      {"T-201,S-101", {"S-101"}, "no sale document for \"T-201\""},
      {"", {}, "holds no number"},
      {",", {}, "holds no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    Result r = Print(c.numbers, "DIST", 1, kSaleTables);
    EXPECT_EQ(Count(r.output, "SHREE GANESH PHARMA"), static_cast<int64_t>(c.printed.size()));
    size_t at = 0;
    for (const std::string& n : c.printed) {  // in date order, each once
      size_t p = r.output.find("No: \x1B!\x00\x1B!\x00"s + n, at);
      EXPECT_NE(p, std::string::npos) << n;
      at = p;
    }
    EXPECT_EQ(Count(r.output, "CTZ2607"), 0);  // the transfer-out's line
    if (!c.traced.empty()) {
      EXPECT_NE(r.trace.find(c.traced), std::string::npos) << r.trace;
    }
    EXPECT_FALSE(r.outputError.has_value());
  }
}

TEST_F(SaleJob, TablesTheSalePrinterDoesNotKnowPrintNothing) {
  struct Case {
    std::string header, detail, traced;
  };
  const Case cases[] = {
      {"purchase", "purchasedetail", "\"purchase\" is not a header table of this printer"},
      {"sale", "sale", "\"sale\" is not a detail table of this printer"},
      {"sale where 1=1 --", "saledetail", "is not a header table"},
  };
  for (const Case& c : cases) {
    app::Job job = MakeJob();
    std::string path =
        app::PrintSaleDocumentText(job, "S-101", "DIST", 1, c.header, c.detail, "\\t.txt");
    EXPECT_EQ(test::ReadFile(path), "") << c.header;
    EXPECT_NE(test::ReadFile(Home() + "/quzprtwn_trace.txt").find(c.traced), std::string::npos);
  }
  EXPECT_EQ(PrintCopy("S-101"), 0);
}

TEST_F(SaleJob, ALayoutRecordThatDoesNotExistPrintsNoDocument) {
  Result r = Print("S-101", "NO SUCH LAYOUT", 1, kSaleTables);
  EXPECT_EQ(r.output, "");
  EXPECT_NE(r.trace.find("layout record \"NO SUCH LAYOUT\" not found"), std::string::npos);
  EXPECT_FALSE(r.outputError.has_value());
  EXPECT_EQ(PrintCopy("S-101"), 0);
}

TEST_F(SaleJob, TextAndNullInNumberColumnsOfTheLayout) {
  Sql("update distributionparameter set pagelength='abc', productcol='x', "
      "productprintsize=NULL, ProductOrder='first', footersize='many', pheadertype=NULL, "
      "pagewithoutheader='six'");
  Result r = Print("S-101", "DIST", 1, kSaleTables);
  EXPECT_NE(r.trace.find("orders no product lines"), std::string::npos) << r.trace;
  EXPECT_EQ(Count(r.output, "SHREE GANESH PHARMA"), 1);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 0);
  EXPECT_EQ(Count(r.output, "Items: 1"), 1);
  EXPECT_FALSE(r.outputError.has_value());
}

TEST_F(SaleJob, AnOutputFileThatCannotBeCreated) {
  Result r = Print("S-101", "DIST", 1, kSaleTables, "\\no such folder\\bill.txt");
  ASSERT_TRUE(r.outputError.has_value());
  EXPECT_NE(r.trace.find("cannot create the output file"), std::string::npos) << r.trace;
  EXPECT_EQ(PrintCopy("S-101"), 0);  // nothing printed, nothing counted
}

TEST_F(SaleJob, CopiesCountedPerDocumentAndNoneForNoCopy) {
  Sql("update sale set printcopy=NULL where invno='S-102'");
  Result none = Print("S-101,S-102", "DIST", 0, kSaleTables);
  EXPECT_EQ(none.output, "");
  EXPECT_EQ(PrintCopy("S-101"), 0);
  Print("S-101,S-102", "DIST", 3, kSaleTables);
  EXPECT_EQ(PrintCopy("S-101"), 3);
  EXPECT_EQ(PrintCopy("S-102"), 3);  // a counter never printed counts from 0
}

TEST_F(SaleJob, TearOffFeedsAroundTheJob) {
  Sql("update parameter set tearoff=-1, notearspace=3");
  Result r = Print("S-101", "DIST", 1, kSaleTables);
  EXPECT_EQ(r.output.substr(0, 3), "\x1Bj\x6C");  // 36 x 3 = 108: back three lines
  EXPECT_EQ(r.output.substr(r.output.size() - 3), "\n\n\n");
}

// A document of another kind under the same number, and its variety rows, stay out.
TEST_F(SaleJob, NoLineOfAnotherDocument) {
  Document(kTransferOutTables, "S-101", 102, "2027-01-10", {{4, "CTZ2607", 7, 0, 12, 18, 0}});
  Result r = Print("S-101", "DIST", 1, kSaleTables);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 1);
  EXPECT_EQ(Count(r.output, "Cetirizine"), 0);
  EXPECT_EQ(Count(r.output, "Items: 1"), 1);
}

// Grouping by product (ProductOrder 3) still builds the document's tax lines and prints one row
// per product.
TEST_F(SaleJob, GroupedLinesKeepTheirTaxLines) {
  Document(kSaleTables, "S-103", 103, "2027-01-12",
           {{1, "PCM2611", 10, 0, 25.00, 35.00, 0}, {1, "PCM2611", 5, 0, 25.00, 35.00, 0}});
  Sql("update distributionparameter set ProductOrder=3; delete from temp4;");
  Result r = Print("S-103", "DIST", 1, kSaleTables);
  EXPECT_EQ(Count(r.output, "Paracetamol"), 1);
  EXPECT_EQ(Count(r.output, "        15"), 2);  // one line of 15, the total 15
  EXPECT_EQ(Db().query("select count(*) as n from temp4 where InvNo='S-103'").field("n"),
            Value(2));
}

TEST_F(SaleJob, AThousandLineDocument) {
  std::vector<SaleLine> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back({i % 4 + 1, "PCM2611", 1, 0, 1.00, 1.00, 0});
  Document(kSaleTables, "S-900", 101, "2027-01-12", lines);
  Result r = Print("S-900", "DIST", 1, kSaleTables);
  // Pages of 36: 8 lines of header and band, then products in the 23 lines above the
  // continuation line and the footer's 4 (mode 0). From 100 on the serial ("100.") reaches the
  // product's column, which then begins a second paper line: 11 products a page. Pages 1 to 4
  // hold products 1 to 92, page 5 93 to 99 (7 lines) and 100 to 107 (16 lines), pages 6 to 86
  // eleven each (108 to 998), page 87 the last two: 86 continuation lines.
  EXPECT_EQ(Count(r.output, "Items: 1000"), 1);
  EXPECT_EQ(Count(r.output, "\x1B!\x00" "1000."s), 1);  // the serial of the last line
  EXPECT_EQ(Count(r.output, " Cont.. on Pg: "), 86);
  EXPECT_EQ(Count(r.output, "Pg:  86  Cont.. on Pg:  87 "), 1);
  EXPECT_TRUE(test::WholePages(r.output, {.pageLength = 36,
                                          .marks = {{"SHREE GANESH PHARMA", 0},
                                                    {"Bill amount", 35}},
                                          .pages = 87}));
  EXPECT_EQ(r.trace.find("PrintSaleDocumentText"), std::string::npos) << r.trace;
}

// Two jobs on one database, each on its own connection, print at the same time: each document's
// tax lines (the scratch table temp4, refilled per document) are its own.
TEST_F(SaleJob, TwoJobsOnOneDatabaseKeepTheirOwnTaxLines) {
  Sql("insert into taxplanstructure(AccountNo,GSTTYPE,StructureName) values (201,2,'CGST'),"
      "(202,0,'SGST')");
  Sql("delete from distributionparameter; delete from distributionpara;");
  // S-101: 10 x 25.00, CGST 6% of 250.00 = 15.00; S-102: 20 x 72.00, CGST 86.40.
  Layout("DIST", kSaleTables, {}, {{"CGST_TAX", Yes()}, {"CGST_TAX_COL", Value(100)}});
  const auto [a, b] = PrintAtOnce(
      [](app::Job& job, const std::string& number, const std::string& file) {
        return app::PrintSaleDocumentText(job, number, "DIST", 1, "sale", "saledetail", file);
      },
      "S-101", "S-102");
  EXPECT_EQ(Count(a, "   15.00"), 8);
  EXPECT_EQ(Count(a, "86.40"), 0);
  EXPECT_EQ(Count(b, "   86.40"), 8);
  EXPECT_EQ(Count(b, "15.00"), 0);
}

}  // namespace sale_job_test
}  // namespace qz::text::testing

namespace qz::text::testing {
namespace sale_job_test {

// In the "QUZR" sector mode a sale's lines carry their strip and tab quantities (variety slots 1
// and 2), which the quantity cell prints.
TEST_F(SaleJob, StripAndTabQuantitiesInTheQuzrMode) {
  Insert("saleDetailVariety", {{"invno", Value("S-101")}, {"pno1", Value(1)},
                               {"batchno", Value("PCM2611")}, {"productPos", Value(1)},
                               {"QFR", Value("Q")}, {"1", Value(4)}, {"2", Value(2)}});
  app::Job job = MakeJob("QUZR");
  std::string path =
      app::PrintSaleDocumentText(job, "S-101", "DIST", 1, "sale", "saledetail", "\\q.txt");
  std::string out = test::ReadFile(path);
  EXPECT_EQ(Count(out, "       4+2"), 1) << test::Visible(out);
}

}  // namespace sale_job_test
}  // namespace qz::text::testing
