// The readers of the layout and settings tables, on a fixture company database.
#include "app/layout_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/printconf.h"
#include "support/fixture.h"

namespace qz::test {
namespace layout_records_test {

// Pairing ignores blanks around a name and its letter case, but not a missing letter; a null on
// either side never pairs, not even two nulls.
TEST(LayoutRecords, LayoutRowsPairByTrimmedUpperCaseNames) {
  struct Case {
    Value a, b;
    bool pair;
  } cases[] = {
      {Value("SALEBILL"), Value(" salebill "), true},
      {Value("SALEBILL"), Value("SALEBIL"), false},
      {Value("SALEBILL"), Value::null(), false},
      {Value::null(), Value::null(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(app::LayoutRowsPair(c.a, c.b), c.pair);
}

// The keys are stored in mixed case and looked up in another case; Parameter2Value2 reads the
// FiledValue2 column as it is spelled in the table.
TEST(LayoutRecords, Parameter2KeysIgnoreCase) {
  TempHome home;
  CompanyDb db(home.path());
  db.exec(
      "insert into parameter2(FieldName1, FieldValue1, FiledValue2) values "
      "('DEFAULTPRINTSET', 0, '2'), ('ProductDosStyle', 1, ''),"
      "('UseSimpleDiscount', 0, '');");
  auto v = app::Parameter2Value2(db.conn(), "defaultprintset");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->textOrEmpty(), "2");
  // A key with no row gives an empty optional, not an empty value.
  EXPECT_FALSE(app::Parameter2Value2(db.conn(), "nosuchkey").has_value());
  // In this fixture the switch is on when FieldValue1 is 1 and off when it is 0.
  EXPECT_TRUE(app::Parameter2SwitchOn(db.conn(), "PRODUCTDOSSTYLE"));
  EXPECT_FALSE(app::Parameter2SwitchOn(db.conn(), "USESIMPLEDISCOUNT"));
  // USETARGET has no row at all, and a missing switch reads as off.
  EXPECT_FALSE(app::Parameter2SwitchOn(db.conn(), "USETARGET"));
}

// Blanks around the text and either number type still count as two; trailing text, other numbers
// and an absent value do not.
TEST(LayoutRecords, DefaultPrintSetCountsAsTwoOnlyAsTheNumberTwo) {
  struct Case {
    std::optional<Value> v;
    bool two;
  } cases[] = {{Value("2"), true},  {Value(" 2 "), true}, {Value(2), true},
               {Value(2.0), true},  {Value("2x"), false}, {Value("abc"), false},
               {Value("1"), false}, {std::nullopt, false}};
  for (const auto& c : cases)
    EXPECT_EQ(app::IsDefaultPrintSetTwo(c.v), c.two) << (c.v ? c.v->debugString() : "none");
}

TEST(LayoutRecords, SectorMode) {
  TempHome home;
  CompanyDb db(home.path());
  // The table is still empty here, and the mode falls back to QUZW.
  EXPECT_EQ(app::ReadSectorMode(db.conn()), "QUZW");  // no company row
  db.exec("insert into company(sectorid) values (1);");
  EXPECT_EQ(app::ReadSectorMode(db.conn()), "QUZW");
  // The table now holds sectors 1 and 5, and one row of sector 5 is enough for QUZR.
  db.exec("insert into company(sectorid) values (5);");
  EXPECT_EQ(app::ReadSectorMode(db.conn()), "QUZR");
}

TEST(LayoutRecords, BalanceSwitchAndRoundedNumbers) {
  EXPECT_EQ(app::BalanceSwitchOf(1), 0);
  EXPECT_EQ(app::BalanceSwitchOf(2), 1);
  EXPECT_EQ(app::BalanceSwitchOf(3), 3);
  EXPECT_EQ(app::BalanceSwitchOf(0), 0);
  // Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4), leading blanks and trailing
  // unit text are ignored, and an empty text reads as 0.
  EXPECT_EQ(app::LayoutNumber32(Value("2.5")), 2);
  EXPECT_EQ(app::LayoutNumber32(Value("3.5")), 4);
  EXPECT_EQ(app::LayoutNumber32(Value(" 12 mm")), 12);
  EXPECT_EQ(app::LayoutNumber32(Value("")), 0);
  EXPECT_EQ(app::LayoutNumber32(Value("100000")), 100000);
  // 40000 is past the 16-bit signed limit of 32767, so the 16-bit reader throws, while the 32-bit
  // one keeps 100000.
  EXPECT_THROW(app::LayoutNumber16(Value("40000")), Error);
}

// The text job's report file: deleted first; not written again when the output file failed.
TEST(PrintConf, WrittenAfterEveryTextJobUnlessTheOutputFailed) {
  TempHome home;
  app::Job job;
  job.ProgramFolder = home.path();
  app::Steps steps("Main", "asModSaleInvoicePrint", true);
  // An earlier report file is written first, so the check below shows it is replaced, not appended
  // to.
  WriteFile(home.file("printconf.txt"), "File Written Completed: old.txt\r\n");
  EXPECT_EQ(app::FinishTextJob(job, "new.txt", steps), 0);
  EXPECT_EQ(ReadFile(home.file("printconf.txt")), "File Written Completed: new.txt\r\n");

  // Once the output is marked failed, the same call returns kExitOutputFailed, removes the old
  // printconf.txt instead of rewriting it, and traces the reason.
  job.FailOutput("cannot create " + home.file("new.txt"));
  EXPECT_EQ(app::FinishTextJob(job, "new.txt", steps), app::kExitOutputFailed);
  EXPECT_FALSE(std::filesystem::exists(home.file("printconf.txt")));
  std::string trace = ReadFile(home.file("quzprtwn_trace.txt"));
  EXPECT_NE(trace.find("Text output file failed: cannot create"), std::string::npos);
}

}  // namespace layout_records_test
}  // namespace qz::test
