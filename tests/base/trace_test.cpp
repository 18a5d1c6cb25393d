// The trace file: line form, appending, Windows-1252, masked passwords, ignored failures.
#include <cstdlib>

#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/trace.h"
#include "support/fixture.h"

namespace qz {
namespace {

class TraceFile : public ::testing::Test {
 protected:
  void SetUp() override { setenv("QUZPRTWN_NOW", "2026-01-31 17:05:09", 1); }
  void TearDown() override { unsetenv("QUZPRTWN_NOW"); }
  test::TempHome home;
};

TEST_F(TraceFile, StampBarMessageAndCrLfAppended) {
  EXPECT_EQ(TraceFilePath(), home.file("quzprtwn_trace.txt"));
  Trace("Main split complete. ParamCount=16");
  setenv("QUZPRTWN_NOW", "2026-02-01 09:00:00", 1);
  Trace("second");
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")),
            "2026-01-31 17:05:09 | Main split complete. ParamCount=16\r\n"
            "2026-02-01 09:00:00 | second\r\n");
}

TEST_F(TraceFile, WrittenAsWindows1252) {
  Trace("caf\xC3\xA9 \xE2\x82\xB9" "100");
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")), "2026-01-31 17:05:09 | caf\xE9 ?100\r\n");
}

TEST_F(TraceFile, PasswordsNeverReachTheFile) {
  Trace("Main start. App.Path=/x; Command=a|QUZ|Provider=P;Data Source=c.db;Jet OLEDB:Database Password=s3cret|QUZ|b");
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")),
            "2026-01-31 17:05:09 | Main start. App.Path=/x; Command=a|QUZ|Provider=P;Data Source=c.db;"
            "Jet OLEDB:Database Password=***|QUZ|b\r\n");
}

TEST_F(TraceFile, AFolderThatCannotBeWrittenIsIgnored) {
  setenv("QUZPRTWN_HOME", (home.path() + "/missing/folder").c_str(), 1);
  EXPECT_NO_THROW(Trace("lost"));
  EXPECT_FALSE(FileExists(home.path() + "/missing/folder/quzprtwn_trace.txt"));
}

TEST(MaskSecrets, PasswordValuesOfConnectionTexts) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Data Source=a.db;Password=abc;User ID=u", "Data Source=a.db;Password=***;User ID=u"},
      {"PWD=abc", "PWD=***"},
      {"pwd = abc ;x=1", "pwd =***;x=1"},
      {"Jet OLEDB:Database Password=", "Jet OLEDB:Database Password=***"},
      {"jet oledb:database password=Xy;Persist Security Info=False",
       "jet oledb:database password=***;Persist Security Info=False"},
      {"Password=\"a;b\";Mode=1", "Password=***;Mode=1"},
      {"Password=abc\r\nnext line", "Password=***\r\nnext line"},
      {"Password is not a key here", "Password is not a key here"},
      {"Pwdx=visible", "Pwdx=visible"},
      {"no secrets", "no secrets"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskSecrets(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace qz
