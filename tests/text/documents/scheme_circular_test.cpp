// The scheme circular: the widening of free-text lines, the cutting of the free texts, the
// centred company block, and whole circulars written to "print.txt", byte for byte.
//
// Circular 7 of 05/01/2027 for Aarogya Medical Stores, PUNE, narration "Valid while stocks
// last": five schemes (10+2 Paracetamol 10 x 10 by Cipla, 5+1 Amoxicillin 10 x 10 by Alkem, 12+1
// Cough Syrup 1 x 0 by Cipla, 20+4 Cetirizine 10 x 10 by Alkem, 6+1 Vitamin C, no pack, no
// maker), valid 01/01/2027 to 31/03/2027 (the last to 28/02/2027). Five rows: n ends at 6, 14
// fill lines, the first of them ending the fifth row. Company "SHREE GANESH PHARMA" (19
// characters): (45 - 19) / 2 = 13; its address "14 Market Yard" + "PUNE" (18): 31; its numbers
// "27AABCS1234F1Z5" + 6 blanks + "   020-24261234" (36): 22.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/routines.h"
#include "documents_fixture.h"
#include "support/fixture.h"
#include "text/documents/scheme_circular.h"

namespace qz::text::testing {
namespace scheme_circular_test {

TEST(SchemeCircular, JustifyLineWidensGapsFromTheLeft) {
  struct Case {
    std::string line;
    int64_t width;
    std::string expected;
  };
  const std::string seventy(70, 'x');
  const Case cases[] = {
      {"a b c", 9, "a   b   c"},
      {"a b c", 8, "a   b  c"},
      {"one  two", 10, "one    two"},
      {"single gap", 14, "single     gap"},
      {" lead", 7, "   lead"},
      {"nogaps", 10, "nogaps"},
      {"", 10, ""},
      {seventy, 70, seventy},
      {"too long", 5, "too long"},
  };
  for (const Case& c : cases) EXPECT_EQ(JustifyLine(c.line, c.width), c.expected) << c.line;
}

TEST(SchemeCircular, FreeTextLines) {
  struct Case {
    std::string name, text;
    std::vector<std::string> printed;
  };
  const std::string seventy = std::string(35, 'a') + " " + std::string(34, 'b');
  const Case cases[] = {
      {"two short lines, the last without a break", "First line\r\nSecond one here",
       {"First line", "Second" + std::string(29, ' ') + "one" + std::string(28, ' ') + "here"}},
      {"a line of exactly 70 characters, then a break", seventy + "\r\nEnd.\r\n",
       {seventy, "End."}},
      {"a blank line prints nothing", "Top\r\n\r\nBottom\r\n", {"Top", "", "Bottom"}},
      {"a '~' ends its line there", "Rates~ subject to change\r\nThanks\r\n", {"Rates", "Thanks"}},
      {"a long text runs in lines of 70", std::string(75, 'z'),
       {std::string(70, 'z'), "zzzzz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> printed;
    for (const FreeTextLine& l : CutFreeText(c.text)) printed.push_back(PrintedFreeTextLine(l));
    EXPECT_EQ(printed, c.printed);
  }
}

TEST(SchemeCircular, CentredStartColumns) {
  EXPECT_EQ(CentredColumn(std::string(12, 'N'), 45), 16);
  EXPECT_EQ(CentredColumn(std::string(13, 'N'), 45), 16);
  EXPECT_EQ(CentredColumn(std::string(11, 'N'), 45), 17);
  EXPECT_EQ(CentredColumn("  " + std::string(9, 'N') + " ", 80), 36);  // 35.5 to the even 36
  EXPECT_EQ(CentredColumn(std::string(43, 'N'), 45), 1);
  EXPECT_EQ(CentredColumn(std::string(60, 'N'), 45), 1);
}

class Circulars : public DocumentsDb {
 public:
  Circulars() {
    SeedSettingsAndUnits();
    Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"},
             {301, "Cipla Ltd", 3, 0, "MUMBAI"},
             {302, "Alkem Labs", 3, 0, "MUMBAI"}});
    struct P {
      int pno1;
      const char* name;
      Value company, pack1, pack2;
    };
    for (const P& p : {P{1, "Paracetamol 500mg Tab", Value(301), Value(10), Value(10)},
                       P{2, "Amoxicillin 250mg Cap", Value(302), Value(10), Value(10)},
                       P{3, "Cough Syrup 100ml", Value(301), Value(1), Value(0)},
                       P{4, "Cetirizine 10mg Tab", Value(302), Value(10), Value(10)},
                       P{5, "Vitamin C Chewable", Value::null(), Value::null(), Value::null()}})
      Insert("product", {{"pno1", Value(p.pno1)}, {"pname", Value(p.name)},
                         {"company", p.company}, {"pack1", p.pack1}, {"pack2", p.pack2}});
  }
  void Circular(int sno, const std::string& header, const std::string& footer) {
    Insert("companyscheme", {{"sno", Value(sno)}, {"pcode", Value(101)},
                             {"narration", Value("Valid while stocks last")},
                             {"header", Value(header)}, {"footer", Value(footer)}});
    Sql("update companyscheme set date='2027-01-05' where sno=" + std::to_string(sno));
  }
  void Scheme(int sno, int pno1, double bought, double free, const char* to) {
    Insert("companyschemedetail", {{"sno", Value(sno)}, {"pno1", Value(pno1)},
                                   {"quantity", Value(bought)}, {"free", Value(free)}});
    Sql(std::string("update companyschemedetail set fromdate='2027-01-01', todate='") + to +
        "' where rowid = last_insert_rowid()");
  }
  PrintResult Print(std::string number) {
    return RunPrinter([&](app::Job& job) {
      app::PrintSchemeCircular(job, number);
      return job.OutputFolder + "/print.txt";
    });
  }
};

// The free texts keep their line breaks (a CR and the character after it) and print every other
// control character as a blank; the one-line narration prints its line break as blanks.
TEST(SchemeCircular, StoredControlCharactersPrintAsBlanksBesideTheLineBreaks) {
  auto print = [](const std::string& header, const std::string& narration) {
    Circulars db;
    db.Circular(7, header, "For SHREE GANESH PHARMA\r\nAuthorised\x1B" "E signatory\r\n");
    db.Db().execute("update companyscheme set narration=?", {Value(narration)});
    db.Scheme(7, 1, 10, 2, "2027-03-31");
    return db.Print("7").output;
  };
  const std::string stored =
      print("Dear\x1B@Customer,\r\nWe offer\fthese\tschemes\r", "Valid\r\nwhile stocks last");
  const std::string text =
      print("Dear @Customer,\r\nWe offer these schemes ", "Valid  while stocks last");
  EXPECT_EQ(stored, text);
  for (const char* line : {"\nDear @Customer,\r\n", "\nAuthorised E signatory\r\n",
                           "\nRemarks :Valid  while stocks last\r\n"})
    EXPECT_NE(stored.find(line), std::string::npos) << line << "\n" << test::Visible(stored);
}

TEST(SchemeCircular, WholeCircularWithFiveSchemes) {
  Circulars db;
  db.Circular(7,
              "Dear Customer,\r\nWe are pleased to offer the following schemes on our range "
              "this quarter to all our valued retail partners.",
              "For SHREE GANESH PHARMA\r\nAuthorised signatory");
  db.Scheme(7, 1, 10, 2, "2027-03-31");
  db.Scheme(7, 2, 5, 1, "2027-03-31");
  db.Scheme(7, 3, 12, 1, "2027-03-31");
  db.Scheme(7, 4, 20, 4, "2027-03-31");
  db.Scheme(7, 5, 6, 1, "2027-02-28");
  Circulars::PrintResult r = db.Print(" 7 and more");
  EXPECT_TRUE(test::MatchesGolden("text_documents/schemecircular_five_schemes.golden",
                                  test::Visible(r.output)));
  EXPECT_FALSE(r.outputError.has_value());
  EXPECT_TRUE(r.output.ends_with("\x0C\r\n"));
}

TEST(SchemeCircular, NoSchemesAndNoCircular) {
  Circulars db;
  db.Circular(8, "", "");
  // No scheme row: 20 fill lines after the heading rule.
  Circulars::PrintResult empty = db.Print("8");
  const std::string heading = " Upto \r\n" + std::string(80, '-') + "\r\n";
  const size_t after = empty.output.find(heading);
  ASSERT_NE(after, std::string::npos);
  std::string fill;
  for (int i = 0; i < 20; ++i) fill += "  \r\n";
  EXPECT_EQ(empty.output.substr(after + heading.size(), fill.size()), fill);
  // A circular that does not exist: the company block, title, rules and heading; no party line.
  Circulars::PrintResult missing = db.Print("99");
  EXPECT_EQ(missing.output.find("Name :"), std::string::npos);
  EXPECT_NE(missing.output.find("City :"), std::string::npos);
  EXPECT_NE(missing.trace.find("no scheme circular 99"), std::string::npos) << missing.trace;
}

// The circular number is the leading number of the field, bound: "7 or 1=1" prints circular 7
// alone. A scheme whose free quantity is Null prints no scheme (never the line before's): the
// maker ends at column 45 and the dates start at 57. A print.txt that cannot be created fails
// the job's text output.
TEST(SchemeCircular, NullSchemeFiguresHostileNumbersAndAnUnwritablePage) {
  Circulars db;
  db.Circular(7, "", "");
  db.Circular(8, "", "");
  db.Scheme(7, 1, 10, 2, "2027-03-31");
  db.Scheme(7, 2, 5, 1, "2027-03-31");
  db.Sql("update companyschemedetail set free = NULL where pno1 = 2");
  db.Scheme(8, 3, 12, 1, "2027-03-31");
  const std::string out = db.Print("7 or 1=1").output;
  EXPECT_EQ(Count(out, "10+2"), 1) << test::Visible(out);
  EXPECT_EQ(out.find("Cough Syrup"), std::string::npos);
  EXPECT_NE(out.find("Alkem Labs" + std::string(11, ' ') + "01/01/2027"), std::string::npos)
      << test::Visible(out);
  std::filesystem::remove(db.Home() + "/print.txt");
  std::filesystem::create_directory(db.Home() + "/print.txt");
  EXPECT_TRUE(db.Print("7").outputError.has_value());
}

TEST(SchemeCircular, TwentySchemesEndTheirLastLine) {
  Circulars db;
  db.Circular(9, "", "");
  for (int i = 0; i < 20; ++i) db.Scheme(9, i % 4 + 1, 10, 1, "2027-03-31");
  const std::string out = db.Print("9").output;
  // The last scheme line ends before the rule of the footer text.
  EXPECT_NE(out.find("31/03/2027\r\n" + std::string(80, '-')), std::string::npos)
      << test::Visible(out);
}

}  // namespace scheme_circular_test
}  // namespace qz::text::testing
