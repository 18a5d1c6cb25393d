// Sale invoices as whole text jobs through the executable ("DOSP_PREVIEW", kind DISTRIBUTION):
// the cases of products packed so many cases a unit, the numbers written in the footer's
// calculator items, and layout numbers beyond what a printer can take.
//
// Invoice S-7 of Aarogya Medical Stores, every figure worked by hand (GST 12%, no discount):
//   Paracetamol 500mg Tab  120 + 10 free at 25.00 = 3000.00, tax 360.00, net 3360.00
//   Cough Syrup 100ml       10 +  2 free at 84.00 =  840.00, tax 100.80, net  940.80
//   Cetirizine 10mg Tab      3         at 12.50 =   37.50, tax   4.50, net   42.00
//   goods total 3877.50, tax 465.30, bill amount (gross) 4342.80.
// Units per case: Paracetamol 50; Cough Syrup -0.5 (a bottle is half a case); Cetirizine -2 (a
// strip is two cases).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/words.h"
#include "sale_fixture.h"

namespace qz::text::testing {
namespace sale_text_jobs_test {

using namespace std::string_literals;

class SaleTextJobs : public SaleDocuments, public ::testing::Test {
 protected:
  void SetUp() override {
    Sql("update product set noofcase=-0.5 where pno1=3; "
        "update product set noofcase=-2 where pno1=4");
    Document(kSaleTables, "S-7", 101, "2027-01-14",
             {{1, "PCM2611", 120, 10, 25.00, 35.00, 0},
              {3, "CSY2605", 10, 2, 84.00, 115.00, 0},
              {4, "CTZ2607", 3, 0, 12.50, 18.00, 0}});
  }
  JobResult Run(const std::string& record) {
    return RunTextJob(
        {"DOSP_PREVIEW", "DISTRIBUTION", "S-7", record, "1", "sale", "saledetail", "\\bill.txt"});
  }
  // The printed line holding `text` (without its line end).
  static std::string LineWith(const std::string& out, const std::string& text) {
    const size_t at = out.find(text);
    if (at == std::string::npos) return "";
    const size_t start = out.rfind("\r\n", at);
    const size_t from = start == std::string::npos ? 0 : start + 2;
    return out.substr(from, out.find("\r\n", at) - from);
  }
};

// The cases column stands where the pack column was (31); each line's cell, then the totals row:
//   Paracetamol 130 units at 50: 2 cases and 30 loose, "2-30" (2.6 cases);
//   Cough Syrup  12 units at -0.5: 12 x 0.5 = 6 cases;
//   Cetirizine    3 units at -2:    3 x 2 = 6 cases;
//   total 2.6 + 6 + 6 = 14.6 (dividing by the negative sizes gave 2.6 - 24 - 1.5 = -22.9).
TEST_F(SaleTextJobs, CasesTotalOfNegativeUnitsPerCase) {
  Layout("CASES", kSaleTables,
         {{"pack", No()}, {"cases", Yes()}, {"casescol", Value(31)}, {"totalcases", Yes()},
          {"casecalculation", No()}});
  const JobResult r = Run("CASES");
  ASSERT_EQ(r.status, 0) << r.trace;
  EXPECT_EQ(r.printconf, "File Written Completed: \\bill.txt\r\n");
  struct Cell {
    std::string product, cases;
  };
  for (const Cell& c : {Cell{"Paracetamol", "2-30"}, Cell{"Cough Syrup", "6   "},
                        Cell{"Cetirizine", "6   "}}) {
    const std::string line = LineWith(r.output, c.product);
    ASSERT_GE(line.size(), 30 + c.cases.size()) << test::Visible(r.output);
    EXPECT_EQ(line.substr(30, c.cases.size()), c.cases) << test::Visible(line);
  }
  const std::string totals = LineWith(r.output, "Items: 3");
  ASSERT_GE(totals.size(), 35u) << test::Visible(r.output);
  EXPECT_EQ(totals.substr(30, 5), " 14.6") << test::Visible(totals);
}

// Numbers written in calculator items count: twice the bill amount 2 x 4342.80 = 8685.60 (was
// 0.00); 4342.80 + 2 + 3877.50 = 8222.30 (was 8220.30, the 2 dropped); the words of 8685.60.
TEST_F(SaleTextJobs, FooterCalculatorCountsTheNumbersWrittenInIt) {
  Layout("CALC", kSaleTables,
         {{"footerline",
           Value("DASH,1,NL,85~~\r\n"
                 "X,1,X,1~Twice the bill,40,NL,16~ZEBCAL(2*!SALE:GROSS!),70,NR,12~~\r\n"
                 "X,1,X,1~Bill + 2 + goods,40,NL,16~ZEBCAL(!SALE:GROSS!+2+!SALE:TOTAL!),70,NR,"
                 "12~~\r\n"
                 "X,1,X,1~RSINWORDS(2*!SALE:GROSS!),1,NL,80~~\r\n")}});
  const JobResult r = Run("CALC");
  ASSERT_EQ(r.status, 0) << r.trace;
  EXPECT_NE(LineWith(r.output, "Twice the bill").find("8685.60"), std::string::npos)
      << test::Visible(r.output);
  EXPECT_NE(LineWith(r.output, "Bill + 2 + goods").find("8222.30"), std::string::npos);
  EXPECT_NE(r.output.find("Rupees " + NumberToWords(8685) + " and Paise " + NumberToWords(60) +
                          " Only."),
            std::string::npos)
      << test::Visible(r.output);
  EXPECT_EQ(r.trace.find("cannot be computed"), std::string::npos) << r.trace;
}

// Layout numbers far beyond what a printer takes count as not set, each with a trace line naming
// it: the invoice prints as it does with those numbers empty, in a file of a few kilobytes, at
// once. A number at the bound is kept: 1000 extra lines are 1000 paper lines more than none.
TEST_F(SaleTextJobs, LayoutNumbersBeyondWhatAPrinterTakes) {
  const Columns huge = {{"pagelength", Value(1e12)},     {"headersize", Value(1e12)},
                        {"footersize", Value(-1e12)},    {"extralines", Value(1e12)},
                        {"prodlinespace", Value(1e12)},  {"lastlinesapace", Value(1e12)},
                        {"productcol", Value(1e12)},     {"productprintsize", Value(1e12)}};
  Columns unset;
  for (const auto& [name, value] : huge) unset.push_back({name, Value::null()});
  Layout("HUGE", kSaleTables, huge);
  Layout("UNSET", kSaleTables, unset);
  Sql("update parameter set tearoff=-1, notearspace=1e12");
  const JobResult big = Run("HUGE");
  ASSERT_EQ(big.status, 0) << big.trace;
  Sql("update parameter set notearspace=NULL");
  const JobResult plain = Run("UNSET");
  EXPECT_EQ(big.output, plain.output);
  EXPECT_LT(big.output.size(), 8000u);
  EXPECT_NE(big.output.find("Bill amount"), std::string::npos) << test::Visible(big.output);
  for (const std::string& line :
       {"LayoutRow: pagelength 1000000000000 is beyond the 1000 lines a printer takes"s,
        "LayoutRow: headersize 1000000000000 is beyond the 1000 lines"s,
        "LayoutRow: footersize -1000000000000 is beyond the 1000 lines"s,
        "LayoutRow: extralines 1000000000000 is beyond the 1000 lines"s,
        "LayoutRow: prodlinespace 1000000000000 is beyond the 1000 lines"s,
        "LayoutRow: lastlinesapace 1000000000000 is beyond the 1000 lines"s,
        "LayoutRow: productcol 1000000000000 is beyond the 1000 columns a printer takes"s,
        "LayoutRow: productprintsize 1000000000000 is beyond the 1000 columns"s,
        "ParameterRow: notearspace 1000000000000 is beyond the 1000 lines"s})
    EXPECT_NE(big.trace.find(line), std::string::npos) << line << "\n" << big.trace;
  EXPECT_EQ(plain.trace.find("a printer takes"), std::string::npos) << plain.trace;

  Layout("EXTRA", kSaleTables, {{"extralines", Value(1000)}});
  Layout("NOEXTRA", kSaleTables, {{"extralines", Value(0)}});
  const JobResult extra = Run("EXTRA");
  const JobResult none = Run("NOEXTRA");
  EXPECT_EQ(PaperLines(extra.output), PaperLines(none.output) + 1000);
  EXPECT_EQ(extra.trace.find("a printer takes"), std::string::npos) << extra.trace;
}

}  // namespace sale_text_jobs_test
}  // namespace qz::text::testing
