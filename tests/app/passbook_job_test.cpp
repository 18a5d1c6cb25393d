// The party passbook as a job of its own ("CUST_PREVIEW" kind PASSBOOK), through the real
// executable: the page it writes to "print.txt", the row it adds, the page a job that cannot
// start leaves behind (none), and the exit status when "print.txt" cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_job.h"

namespace qz::test {
namespace {

std::string PassbookJob(const JobHome& home, const std::string& pieces, const std::string& party) {
  auto items = WindowsJob{}.items(home.conn());
  items[0] = "CUST_PREVIEW@PASSBOOK@" + pieces + "@" + party + "@01/04/2026@31/03/2027@@";
  return JobOf(items);
}

int Rows(JobHome& home, const std::string& where) {
  db::Recordset rs = home.db().conn().query("select count(*) as n from passbookLine " + where);
  return static_cast<int>(rs.field("n").numberOr(0));
}

TEST(PassbookJob, PrintsTheEntriesAndAddsItsRow) {
  JobHome home;
  home.db().exec(
      "insert into distributionparameter (recordname, pagelength, HeaderSize) values "
      "('PARTYPASSBOOK', 20, 2);"
      "insert into temp3 (curbal, AdjBillDate, string5, string1, AdjAmt, AdjBalance) values "
      "('1500.00 Dr', '02/01/27', 'SALE S-11', 'Goods sold', '3540.00', '5040.00 Dr');"
      "insert into passbookLine (pcode, Linenumber) values (102, 9);");
  EXPECT_EQ(home.runJob(PassbookJob(home, "10#0#0", "101")), 0);
  const std::string page = ReadFile(home.file("print.txt"));
  EXPECT_NE(page.find("Goods sold"), std::string::npos);
  EXPECT_EQ(Rows(home, "where pcode = 101 and Linenumber = 4"), 1);
  EXPECT_EQ(Rows(home, "where pcode = 102 and Linenumber = 9"), 1);
}

TEST(PassbookJob, AJobThatCannotStartLeavesNoEarlierPage) {
  JobHome home;
  WriteFile(home.file("Print.Txt"), "the page of an earlier job");
  home.runJob(PassbookJob(home, "10#0", "101"));
  EXPECT_FALSE(std::filesystem::exists(home.file("Print.Txt")));
  EXPECT_FALSE(std::filesystem::exists(home.file("print.txt")));
  EXPECT_EQ(Rows(home, ""), 0);
}

TEST(PassbookJob, APageThatCannotBeWrittenEndsTheJobWithItsStatus) {
  JobHome home;
  std::filesystem::create_directory(home.file("print.txt"));
  EXPECT_EQ(home.runJob(PassbookJob(home, "10#0#0", "101")), 3);
  EXPECT_EQ(Rows(home, ""), 0);
}

}  // namespace
}  // namespace qz::test
