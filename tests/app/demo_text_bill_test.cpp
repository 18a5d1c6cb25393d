// The demo company's dot-matrix bill through the executable (the job scripts/demo runs): its
// header template prints the seven lines of its headersize, and the bill is one page of 66 lines
// with the footer's last line at the page's foot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_job.h"
#include "support/executable.h"
#include "support/fixture.h"
#include "support/paper.h"

namespace qz::test {
namespace demo_text_bill_test {

TEST(DemoTextBill, HeaderOfItsSizeAndOnePageOfItsLength) {
  TempHome home;
  CompanyDb company(home.path());
  company.exec(ReadFile(SourcePath("demo/demo.sql")));
  std::vector<std::string> items = WindowsJob{}.items(company.connectionString());
  items[0] = "DOSP_PREVIEW@DISTRIBUTION@S-0001@DISTRIBUTION TEXT@1@sale@saledetail@\\demo_bill.txt@";
  ASSERT_EQ(RunExecutable(home.path(), {JobOf(items)}), 0);
  const std::string bill = ReadFile(home.path() + "/demo_bill.txt");
  // Header lines 0 to 6, the grid's heading band from line 7, the amount in words on line 65.
  EXPECT_TRUE(WholePages(bill, {.pageLength = 66,
                                .marks = {{"SHREE GANESH PHARMA DISTRIBUTORS", 0},
                                          {"GSTIN:", 2},
                                          {"27AABCS1234F1Z5", 2},
                                          {"Transport:", 6},
                                          {"SN PRODUCT", 8},
                                          {"Rupees  Two Thousand Eight Hundred Four", 65}},
                                .pages = 1}))
      << Visible(bill);
}

}  // namespace demo_text_bill_test
}  // namespace qz::test
