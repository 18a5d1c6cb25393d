// The party passbook as a job of its own ("CUST_PREVIEW" kind PASSBOOK), through the real
// executable: the page it writes to "print.txt", the row it adds, the page a job that cannot
// start leaves behind (none), and the exit status when "print.txt" cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_job.h"

namespace qz::test {
namespace passbook_job_test {

std::string PassbookJob(const JobHome& home, const std::string& pieces, const std::string& party) {
  auto items = WindowsJob{}.items(home.conn());
  items[0] = "CUST_PREVIEW@PASSBOOK@" + pieces + "@" + party + "@01/04/2026@31/03/2027@@";
  return JobOf(items);
}

int Rows(JobHome& home, const std::string& where) {
  db::Recordset rs = home.db().conn().query("select count(*) as n from passbookLine " + where);
  return static_cast<int>(rs.field("n").numberOr(0));
}

// The passbook layout (pages of `pageLength` lines, two header lines), one entry (opening
// balance 1500.00 Dr; 02/01/27 SALE S-11 "Goods sold" 3540.00 -> 5040.00 Dr), and the line the
// book of party `pcode` reached.
void OneEntryBook(JobHome& home, int pageLength, int pcode, int reached) {
  home.db().exec(
      "insert into distributionparameter (recordname, pagelength, HeaderSize) values "
      "('PARTYPASSBOOK', " + std::to_string(pageLength) + ", 2);"
      "insert into temp3 (curbal, AdjBillDate, string5, string1, AdjAmt, AdjBalance) values "
      "('1500.00 Dr', '02/01/27', 'SALE S-11', 'Goods sold', '3540.00', '5040.00 Dr');"
      "insert into passbookLine (pcode, Linenumber) values (" + std::to_string(pcode) + ", " +
      std::to_string(reached) + ");");
}

TEST(PassbookJob, PrintsTheEntriesAndAddsItsRow) {
  JobHome home;
  OneEntryBook(home, 20, 102, 9);
  EXPECT_EQ(home.runJob(PassbookJob(home, "10#0#0", "101")), 0);
  const std::string page = ReadFile(home.file("print.txt"));
  EXPECT_NE(page.find("Goods sold"), std::string::npos);
  EXPECT_EQ(Rows(home, "where pcode = 101 and Linenumber = 4"), 1);
  EXPECT_EQ(Rows(home, "where pcode = 102 and Linenumber = 9"), 1);
}

// The book reached line 7 of its 8-line page; one entry, no new page asked. The skip goes down
// the 8 lines to the page's end (file lines 2 to 9), "Carry Forward" and the balance before the
// entry close the page on line 10, the next page opens with its two header lines and one more
// (11 to 13, "Brought Forward" and the balance on 13, count 4), and the entry follows on line
// 14 (count 5): the book has reached line 5 of the new page.
TEST(PassbookJob, ASkipToThePageEndClosesThePageBeforeTheEntries) {
  JobHome home;
  OneEntryBook(home, 8, 101, 7);
  ASSERT_EQ(home.runJob(PassbookJob(home, "0#0#0", "101")), 0);
  const std::string page = ReadFile(home.file("print.txt"));
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = page.find("\r\n", start);
    lines.push_back(page.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 14u) << Visible(page);
  EXPECT_EQ(lines[0], "\x1B\x0F");
  for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(lines[i], "     ") << "line " << i + 1;
  EXPECT_EQ(lines[9], std::string(87, ' ') + "Carry Forward  1500.00 Dr");
  EXPECT_EQ(lines[10], "     ");
  EXPECT_EQ(lines[11], "     ");
  EXPECT_EQ(lines[12], "     " + std::string(79, ' ') + "Brought Forward   1500.00 Dr");
  EXPECT_NE(lines[13].find("Goods sold"), std::string::npos);
  EXPECT_TRUE(lines[13].ends_with("5040.00 Dr\x1B\x12")) << Visible(lines[13]);
  EXPECT_EQ(Rows(home, "where pcode = 101 and Linenumber = 5"), 1);
}

TEST(PassbookJob, AJobThatCannotStartLeavesNoEarlierPage) {
  JobHome home;
  WriteFile(home.file("Print.Txt"), "the page of an earlier job");
  EXPECT_EQ(home.runJob(PassbookJob(home, "10#0", "101")), 3);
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

// A party code the passbookLine column cannot hold as the whole number it is (past its 64-bit
// range, or not whole) prints nothing and changes no row; one it holds is bound as it is.
TEST(PassbookJob, APartyCodeMustBeAWholeNumberTheColumnHolds) {
  struct Case {
    std::string code;
    bool taken;
  };
  const Case cases[] = {
      {"99999999999999999999", false}, {"-99999999999999999999", false},
      {"9223372036854775808", false},  {"1E20", false},
      {"101.5", false},                {"P101", false},
      {"9223372036854775807", true},   {"101", true},
      {" 101 ", true},                 {"101.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    JobHome home;
    home.db().exec(
        "insert into distributionparameter (recordname, pagelength, HeaderSize) values "
        "('PARTYPASSBOOK', 20, 2);"
        "insert into temp3 (curbal, AdjBillDate, string5, string1, AdjAmt, AdjBalance) values "
        "('1500.00 Dr', '02/01/27', 'SALE S-11', 'Goods sold', '3540.00', '5040.00 Dr');");
    EXPECT_EQ(home.runJob(PassbookJob(home, "10#0#0", c.code)), 0);
    const bool refused =
        !home.traceStartingWith("PrintPartyPassbook: the party code \"" + c.code +
                                "\" is not a whole number a party code can hold; nothing is "
                                "printed")
             .empty();
    EXPECT_EQ(refused, !c.taken);
    EXPECT_EQ(Rows(home, ""), c.taken ? 1 : 0);
    EXPECT_EQ(ReadFile(home.file("print.txt")).find("Goods sold") != std::string::npos, c.taken);
  }
  // The largest code is stored as itself, not as a rounded Double.
  JobHome home;
  home.runJob(PassbookJob(home, "10#0#0", "9223372036854775807"));
  EXPECT_EQ(Rows(home, "where pcode = 9223372036854775807"), 1);
}

// A passbook stopped by an error (the company database held by another job past the busy
// timeout, a table missing) leaves no page and no row of its own, traces why, and ends the job
// with exit status 3, as a stopped document printer does.
TEST(PassbookJob, AStoppedPassbookIsAFailure) {
  struct Case {
    const char* name;
    const char* sql;  // run on the test's own connection before the job
    const char* reason;
  };
  const Case cases[] = {
      {"held past the wait", "BEGIN IMMEDIATE;", "database is locked"},
      {"no passbookLine table", "drop table passbookLine;", "no such table"},
      {"no entries table", "drop table temp3;", "the entries (temp3) cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobHome home;
    OneEntryBook(home, 20, 101, 4);
    home.db().exec(c.sql);
    EXPECT_EQ(home.run({PassbookJob(home, "10#0#0", "101")}, {"QUZPRTWN_BUSY_TIMEOUT_MS=200"}), 3);
    if (std::string(c.name) == "held past the wait") home.db().exec("ROLLBACK;");
    EXPECT_FALSE(std::filesystem::exists(home.file("print.txt")));
    const auto stopped = home.traceStartingWith("PrintPartyPassbook: the passbook stopped (");
    ASSERT_EQ(stopped.size(), 1u) << home.rawTrace();
    EXPECT_NE(stopped[0].find(c.reason), std::string::npos) << stopped[0];
    EXPECT_TRUE(stopped[0].ends_with("); print.txt is removed and nothing is printed")) << stopped[0];
    EXPECT_EQ(home.traceStartingWith("The job's output was not made: PrintPartyPassbook stopped: ")
                  .size(),
              1u)
        << home.rawTrace();
    if (std::string(c.name) != "no passbookLine table") {
      EXPECT_EQ(Rows(home, ""), 1);  // the book's line as it was
      EXPECT_EQ(Rows(home, "where pcode = 101 and Linenumber = 4"), 1);
    }
  }
}

// Without its company database the passbook writes no page and the job ends with status 3.
TEST(PassbookJob, NoCompanyDatabaseIsAFailure) {
  JobHome home;
  auto items = WindowsJob{}.items("Data Source=" + home.file("missing.db") + ";");
  items[0] = "CUST_PREVIEW@PASSBOOK@10#0#0@101@01/04/2026@31/03/2027@@";
  EXPECT_EQ(home.runJob(JobOf(items)), 3);
  EXPECT_FALSE(std::filesystem::exists(home.file("print.txt")));
  EXPECT_EQ(home.traceStartingWith("PrintPartyPassbook: the company database could not be "
                                   "opened; nothing is printed and no output file is written")
                .size(),
            1u);
}

}  // namespace passbook_job_test
}  // namespace qz::test
