// The party passbook: whole prints into "print.txt" (the first print of a book byte for byte),
// the line a print reaches as the next print finds it, the gap, the page end, a new page, a new
// book, and what it does with a party code or numbers that are not what they should be. Other
// parties' books are never touched.
//
// The book of party 101 (page of 20 lines, two header lines, a gap after line 10) and the
// caller's three entries in temp3: opening balance 1500.00 Dr; 02/01/27 SALE S-11 "Goods sold"
// 3540.00 Dr -> 5040.00 Dr; 05/01/27 RCPT R-1 "Cash received" 3000.00 Cr -> 2040.00 Dr; 09/01/27
// CN CN-4 "Goods returned" 250.00 Cr -> 1790.00 Dr. First print: the ESC SI line (not counted),
// two blank lines (2), the opening balance on the second (3), the entries (4 to 6); the book
// has reached line 6. The next print (without a gap line) skips 7 lines and prints on 9 to 11:
// line 10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/routines.h"
#include "documents_fixture.h"
#include "support/fixture.h"
#include "text/documents/passbook.h"

namespace qz::text::testing {
namespace passbook_test {

class Passbooks : public DocumentsDb {
 public:
  Passbooks() {
    SeedSettingsAndUnits();
    Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"},
             {102, "Shree Krishna Chemists", 1, 0, "NASHIK"}});
  }
  void Layout(const Columns& over = {}) {
    Insert("distributionparameter",
           Merged({{"recordname", Value("PARTYPASSBOOK")}, {"pagelength", Value(20)},
                   {"HeaderSize", Value(2)}, {"ProductCode", No()},
                   {"ProductCodePrintSize", Value::null()}},
                  over));
  }
  struct Entry {
    const char* date;
    const char* kind;
    const char* text;
    const char* code;
    Value debit, credit;
    const char* balance;
  };
  void Entries(const std::vector<Entry>& entries, const char* opening = "1500.00 Dr") {
    Sql("delete from temp3");
    for (const Entry& e : entries)
      Insert("temp3", {{"curbal", Value(opening)}, {"AdjBillDate", Value(e.date)},
                       {"string5", Value(e.kind)}, {"string1", Value(e.text)},
                       {"string3", Value(e.code)}, {"AdjAmt", e.debit},
                       {"AdjBillGross", e.credit}, {"AdjBalance", Value(e.balance)}});
  }
  void ThreeEntries() {
    Entries({{"02/01/27", "SALE S-11", "Goods sold", "S11", Value("3540.00"), Value::null(),
              "5040.00 Dr"},
             {"05/01/27", "RCPT R-1", "Cash received", "R1", Value::null(), Value("3000.00"),
              "2040.00 Dr"},
             {"09/01/27", "CN CN-4", "Goods returned", "CN4", Value::null(), Value("250.00"),
              "1790.00 Dr"}});
  }
  PrintResult Print(std::string pcode, std::string q = "10", std::string r = "0",
                    std::string s = "0") {
    return RunPrinter([&](app::Job& job) {
      app::PrintPartyPassbook(job, pcode, q, r, s);
      return PassbookOutputPath(job.OutputFolder);
    });
  }
  // Every column of the passbookLine rows, in id order.
  std::vector<std::string> Dump(const std::string& where) {
    std::vector<std::string> rows;
    db::Recordset rs = Db().query("select * from passbookLine " + where + " order by id");
    for (; !rs.eof(); rs.moveNext()) {
      std::string row;
      for (const char* column : {"id", "pcode", "Linenumber"})
        row += rs.field(column).debugString() + "|";
      rows.push_back(row);
    }
    return rows;
  }
  // The rows of passbookLine, as "pcode:Linenumber" in id order.
  std::vector<std::string> Rows(const std::string& where = "") {
    std::vector<std::string> rows;
    db::Recordset rs = Db().query("select * from passbookLine " + where + " order by id");
    for (; !rs.eof(); rs.moveNext())
      rows.push_back(CStr(rs.field("pcode")) + ":" + CStr(rs.field("Linenumber")));
    return rows;
  }
};

// The lines of a print.txt.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", start)) {
    lines.push_back(out.substr(start, p - start));
    start = p + 2;
  }
  lines.push_back(out.substr(start));
  return lines;
}

TEST(PartyPassbook, FirstPrintOfABook) {
  Passbooks db;
  db.Layout();
  db.ThreeEntries();
  Passbooks::PrintResult r = db.Print("101");
  EXPECT_TRUE(test::MatchesGolden("text_documents/passbook_first_print.golden",
                                  test::Visible(r.output)));
  const std::vector<std::string> lines = Lines(r.output);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "\x1B\x0F");
  EXPECT_TRUE(lines[2].starts_with("     " + std::string(24, ' ') + "Op.Balance"));
  EXPECT_TRUE(lines[5].ends_with("\x1B\x12"));
  EXPECT_EQ(db.Rows(), std::vector<std::string>{"101:6"});
  EXPECT_FALSE(r.outputError.has_value());
}

struct BookCase {
  std::string name;
  Columns layout;
  std::vector<std::string> before;  // passbookLine rows of party 101 before the print
  std::string q, r;
  int64_t reached;                  // the line the print reaches (the row it adds)
  std::vector<std::string> marks;   // texts in the order they must print
};

TEST(PartyPassbook, WhereEachPrintStartsAndEnds) {
  const BookCase cases[] = {
      {"the next print skips one line more than the book reached", {}, {"6"}, "0", "0", 10,
       {"Goods sold", "Goods returned"}},
      {"a gap of two lines after line 5", {}, {}, "5", "0", 8,
       {"Op.Balance", "Cash received", "\r\n     \r\n     \r\n    ", "Goods returned"}},
      {"a page of 6 ends after the third entry", {{"pagelength", Value(6)}}, {}, "10", "0", 4,
       {"Goods returned", "Carry Forward", "Brought Forward"}},
      {"a new page on a book with a row", {}, {"6"}, "10", "1", 6,
       {"Brought Forward", "Goods sold"}},
      {"a new page on a new book", {}, {}, "10", "1", 7,
       {"Op.Balance", "Brought Forward", "Goods sold"}},
      {"four header lines", {{"HeaderSize", Value(4)}}, {}, "10", "0", 8, {"Op.Balance"}},
      {"a header size of 1 counts as 2", {{"HeaderSize", Value(1)}}, {}, "10", "0", 6,
       {"Op.Balance"}},
      // The book reached line 19 of 20: the first entry would not fit; the skip ends the page,
      // which is closed before the first entry (ASkipThatReachesThePageEndClosesThePage).
      {"a skip that reaches the page's end closes the page", {}, {"19"}, "0", "0", 7,
       {"Carry Forward", "Brought Forward", "Goods sold"}},
      // Line 18 of 20: the first entry fits on line 20 and the page ends after it.
      {"an entry on the page's last line", {}, {"18"}, "0", "0", 6,
       {"Goods sold", "Carry Forward", "Brought Forward", "Cash received"}},
      // A gap that steps over the page's end still ends the page.
      // After the page end the next entry reaches line 5 again: every entry has its gap.
      {"the gap steps over the page end", {{"pagelength", Value(7)}}, {"3"}, "5", "0", 4,
       {"Goods sold", "Carry Forward", "Brought Forward", "Cash received"}},
  };
  for (const BookCase& c : cases) {
    SCOPED_TRACE(c.name);
    Passbooks db;
    db.Layout(c.layout);
    db.ThreeEntries();
    for (const std::string& line : c.before)
      db.Sql("insert into passbookLine (pcode, Linenumber) values (101, " + line + ")");
    const std::string out = db.Print("101", c.q, c.r).output;
    size_t at = 0;
    for (const std::string& mark : c.marks) {
      at = out.find(mark, at);
      ASSERT_NE(at, std::string::npos) << mark << "\n" << test::Visible(out);
    }
    std::vector<std::string> rows = db.Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "101:" + std::to_string(c.reached)) << test::Visible(out);
  }
}

// The book reached line 19 of its 20-line page and no new page is asked: the print skips the
// 20 lines down to the page's end (file lines 2 to 21: nothing of the entries already in the book
// is printed over), closes the page with "Carry Forward" and the balance before the entries
// (1500.00 Dr) on the line after it (22), opens the next with its two header lines and one more
// (23 to 25), "Brought Forward" and 1500.00 Dr on the last of them (count 4), then the three
// entries (26 to 28, counts 5 to 7). The book has reached line 7 of its new page.
// A book that reached past its page's end (25) is taken the same way; a print without entries
// only skips to the page's end (20), and the next print closes the page.
TEST(PartyPassbook, ASkipThatReachesThePageEndClosesThePage) {
  const std::string blank = "     ";
  std::vector<std::string> expected = {"\x1B\x0F"};
  for (int i = 0; i < 20; ++i) expected.push_back(blank);
  expected.push_back(std::string(87, ' ') + "Carry Forward  1500.00 Dr");
  expected.push_back(blank);
  expected.push_back(blank);
  expected.push_back(blank + std::string(79, ' ') + "Brought Forward   1500.00 Dr");
  struct Case {
    std::string name;
    std::vector<std::string> before;
    std::vector<std::string> rows;
  };
  for (const Case& c : {Case{"line 19 of 20", {"19"}, {"101:19", "101:7"}},
                        Case{"past the page's end", {"25"}, {"101:25", "101:7"}}}) {
    SCOPED_TRACE(c.name);
    Passbooks db;
    db.Layout();
    db.ThreeEntries();
    for (const std::string& line : c.before)
      db.Sql("insert into passbookLine (pcode, Linenumber) values (101, " + line + ")");
    const std::vector<std::string> lines = Lines(db.Print("101", "0").output);
    ASSERT_EQ(lines.size(), 28u);
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_NE(lines[25].find("Goods sold"), std::string::npos);
    EXPECT_NE(lines[26].find("Cash received"), std::string::npos);
    EXPECT_NE(lines[27].find("Goods returned"), std::string::npos);
    EXPECT_TRUE(lines[27].ends_with("\x1B\x12"));
    EXPECT_EQ(db.Rows(), c.rows);
  }

  Passbooks db;
  db.Layout();
  db.Sql("insert into passbookLine (pcode, Linenumber) values (101, 19)");
  db.Entries({});
  std::string skip = "\x1B\x0F";
  for (int i = 0; i < 20; ++i) skip += "\r\n" + blank;
  EXPECT_EQ(db.Print("101", "0").output, skip + "\x1B\x12");
  db.ThreeEntries();
  const std::vector<std::string> lines = Lines(db.Print("101", "0").output);
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[21], expected[21]);
  EXPECT_EQ(db.Rows(), (std::vector<std::string>{"101:19", "101:20", "101:7"}));
}

TEST(PartyPassbook, SecondPrintLines) {
  Passbooks db;
  db.Layout();
  db.ThreeEntries();
  db.Print("101", "0");
  const std::vector<std::string> lines = Lines(db.Print("101", "0").output);
  // Lines 2 to 8 are the skip, the entries are on 9 to 11.
  ASSERT_EQ(lines.size(), 11u);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(lines[i], "     ") << i;
  EXPECT_NE(lines[8].find("Goods sold"), std::string::npos);
  EXPECT_NE(lines[10].find("Goods returned"), std::string::npos);
  EXPECT_EQ(db.Rows(), (std::vector<std::string>{"101:6", "101:10"}));
}

// No entries: the print is its skip lines alone (two header lines on a new book), and the book
// still records the line it reached (2).
TEST(PartyPassbook, NoEntriesPrintTheSkipAndRecordTheLine) {
  Passbooks db;
  db.Layout();
  db.Entries({});
  EXPECT_EQ(db.Print("101").output, "\x1B\x0F\r\n     \r\n     \x1B\x12");
  EXPECT_EQ(db.Rows(), std::vector<std::string>{"101:2"});
}

TEST(PartyPassbook, CodeColumnAndAmountsWithoutValue) {
  Passbooks db;
  db.Layout({{"ProductCode", Yes()}, {"ProductCodePrintSize", Value(2)}});
  db.ThreeEntries();
  const std::vector<std::string> lines = Lines(db.Print("101").output);
  // The code cut to 2 at column 60; a Null amount prints 0.00 right-set in 11.
  EXPECT_EQ(lines[3].substr(59, 2), "S1");
  EXPECT_EQ(lines[3].substr(75, 11), "    3540.00");
  EXPECT_EQ(lines[3].substr(87, 11), "       0.00");
}

TEST(PartyPassbook, WithoutItsLayoutRow) {
  Passbooks db;
  db.ThreeEntries();
  const std::vector<std::string> lines = Lines(db.Print("101").output);
  // No page end, two header lines, no code column.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].find("S11"), std::string::npos);
}

TEST(PartyPassbook, NewBookTouchesOnlyItsParty) {
  Passbooks db;
  db.Layout();
  db.ThreeEntries();
  db.Sql("insert into passbookLine (pcode, Linenumber) values (101, 6), (102, 9), (101, 10), "
         "(102, 4)");
  const std::vector<std::string> others = db.Dump("where pcode <> 101");
  Passbooks::PrintResult r = db.Print("101", "10", "0", "1");
  EXPECT_EQ(r.output, "\x1B\x0F");
  EXPECT_TRUE(db.Rows("where pcode = 101").empty());
  EXPECT_EQ(db.Dump("where pcode <> 101"), others);
  EXPECT_NE(r.trace.find("Insert PassBook from Page No. 1"), std::string::npos) << r.trace;
  // A print of party 101 adds its own row only.
  db.Print("101");
  EXPECT_EQ(db.Dump("where pcode <> 101"), others);
  EXPECT_EQ(db.Rows("where pcode = 101"), std::vector<std::string>{"101:6"});
}

TEST(PartyPassbook, PartyCodesAndNumbersThatAreNotNumbers) {
  Passbooks db;
  db.Layout();
  db.ThreeEntries();
  db.Sql("insert into passbookLine (pcode, Linenumber) values (101, 6), (102, 9)");
  const std::vector<std::string> before = db.Rows();
  for (const std::string code : {"101 or 1=1", "1;delete from passbookLine", "", "10.5"}) {
    SCOPED_TRACE(code);
    Passbooks::PrintResult r = db.Print(code, "10", "0", "1");
    EXPECT_EQ(r.output, "");
    EXPECT_NE(r.trace.find("is not a whole number"), std::string::npos) << r.trace;
    EXPECT_EQ(db.Rows(), before);
  }
  // Numbers that are not numbers count as 0: no new book, no gap, no new page.
  // (A gap after the third entry would have taken the book to line 12.)
  Passbooks::PrintResult r = db.Print("101", "x", "yes", "1=1");
  EXPECT_EQ(r.output.find("Brought Forward"), std::string::npos);
  EXPECT_EQ(db.Rows(), (std::vector<std::string>{"101:6", "102:9", "101:10"}));
  EXPECT_NE(r.trace.find("is not a number; 0 is taken"), std::string::npos);
}

TEST(PartyPassbook, AStalePageIsRemovedWhateverItsCase) {
  Passbooks db;
  db.Layout();
  db.ThreeEntries();
  test::WriteFile(db.Home() + "/Print.Txt", "an old page");
  test::WriteFile(db.Home() + "/PRINT.TXT", "another old page");
  RemovePassbookOutput(db.Home());
  EXPECT_EQ(test::ReadFile(db.Home() + "/Print.Txt"), "");
  EXPECT_EQ(test::ReadFile(db.Home() + "/PRINT.TXT"), "");
  test::WriteFile(db.Home() + "/Print.Txt", "an old page");
  db.Print("101");
  EXPECT_EQ(test::ReadFile(db.Home() + "/Print.Txt"), "");
  EXPECT_NE(test::ReadFile(db.Home() + "/print.txt").find("Goods sold"), std::string::npos);
}

}  // namespace passbook_test
}  // namespace qz::text::testing
