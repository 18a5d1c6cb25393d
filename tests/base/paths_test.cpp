// The program folder and paths that come from the database or the job.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/paths.h"
#include "support/fixture.h"

namespace qz {
namespace paths_test {

namespace fs = std::filesystem;

TEST(ProgramFolder, FromTheEnvironmentWithoutTrailingSlash) {
  test::TempHome home;
  EXPECT_EQ(ProgramFolder(), home.path());
  setenv("QUZPRTWN_HOME", (home.path() + "/").c_str(), 1);
  EXPECT_EQ(ProgramFolder(), home.path());
}

TEST(ProgramFolder, ElseTheFolderOfTheExecutable) {
  test::TempHome home;
  unsetenv("QUZPRTWN_HOME");
  EXPECT_EQ(ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(JoinPath, OneSlash) {
  EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(JoinPath("/", "b"), "/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(ResolveOutsidePath, BackslashesAndLetterCase) {
  test::TempHome home;
  fs::create_directories(home.path() + "/Reports/Sale");
  test::WriteFile(home.path() + "/Reports/Sale/Invoice.RPT", "x");
  const std::string& base = home.path();
  EXPECT_EQ(ResolveOutsidePath("Reports\\Sale", base), base + "/Reports/Sale");
  EXPECT_EQ(ResolveOutsidePath("reports\\SALE\\invoice.rpt", base), base + "/Reports/Sale/Invoice.RPT");
  EXPECT_EQ(ResolveOutsidePath(base + "/REPORTS/sale", "/elsewhere"), base + "/Reports/Sale");
  EXPECT_EQ(ResolveOutsidePath(base + "\\reports\\", "/elsewhere"), base + "/Reports");
  // A path that does not exist keeps the part that matched and the rest as spelled.
  EXPECT_EQ(ResolveOutsidePath("reports\\New\\a.txt", base), base + "/Reports/New/a.txt");
  EXPECT_FALSE(ResolveOutsidePath("", base).has_value());
}

TEST(ResolveOutsidePath, WindowsDrivesAndSharesNameNoPathAndAreTraced) {
  test::TempHome home;
  for (const char* p : {"C:\\Reports", "d:", "\\\\server\\share\\x"})
    EXPECT_FALSE(ResolveOutsidePath(p, home.path()).has_value()) << p;
  std::string trace = test::ReadFile(home.file("quzprtwn_trace.txt"));
  EXPECT_NE(trace.find("C:\\Reports"), std::string::npos);
  EXPECT_NE(trace.find("\\\\server\\share\\x"), std::string::npos);
}

TEST(FileAndFolderExists, KindsOfEntry) {
  test::TempHome home;
  test::WriteFile(home.file("f.txt"), "x");
  EXPECT_TRUE(FileExists(home.file("f.txt")));
  EXPECT_FALSE(FolderExists(home.file("f.txt")));
  EXPECT_TRUE(FolderExists(home.path()));
  EXPECT_FALSE(FileExists(home.path()));
  EXPECT_FALSE(FileExists(home.file("none")));
}

// A name typed without its folder is in the folder given; "~/" is in the home folder; "." and
// ".." are taken as written, so the path names the file written.
TEST(WholePath, OneFolderForANameTyped) {
  test::TempHome home;
  const std::string person = home.file("person");
  const char* oldHome = std::getenv("HOME");
  const std::string kept = oldHome ? oldHome : "";
  setenv("HOME", person.c_str(), 1);
  struct Case {
    std::string typed, folder, whole;
  } cases[] = {
      {"user-rel.pdf", "/work/prog", "/work/prog/user-rel.pdf"},
      {"../prog/local.accdb", "/work/prog", "/work/prog/local.accdb"},
      {"./a/../b.pdf", "/work/prog/", "/work/prog/b.pdf"},
      {"out/b.pdf", "/work/prog", "/work/prog/out/b.pdf"},
      {"/elsewhere/x/../b.pdf", "/work/prog", "/elsewhere/b.pdf"},
      {"~/b.pdf", "/work/prog", person + "/b.pdf"},
      {"~b.pdf", "/work/prog", "/work/prog/~b.pdf"},  // not the home folder: a name
      {"", "/work/prog", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WholePath(c.typed, c.folder), c.whole) << c.typed;
  if (oldHome)
    setenv("HOME", kept.c_str(), 1);
  else
    unsetenv("HOME");
}

// The refusal names the own file by its whole path as it stands on disk: a layout of the
// "Report_Rpt" folder under that folder, each name in the letter case of the entry there.
TEST(OwnFileAt, NamesTheFileItProtectsAsItStandsOnDisk) {
  test::TempHome home;
  const std::string reports = home.file("reports");
  fs::create_directories(reports + "/Report_Rpt");
  test::WriteFile(reports + "/Report_Rpt/Custom.rpt", "<report/>");
  test::WriteFile(reports + "/Invoice.rpt", "<report/>");
  test::WriteFile(home.file("Local.accdb"), "settings");
  const OwnFiles own{{home.file("local.accdb"), home.file("printconf.txt")}, {reports}};
  struct Case {
    std::string path;
    std::optional<std::string> refused;
  } cases[] = {
      {reports + "/Report_Rpt/Custom.rpt", reports + "/Report_Rpt/Custom.rpt"},
      {reports + "/Report_Rpt/CUSTOM.RPT", reports + "/Report_Rpt/Custom.rpt"},
      {reports + "/Report_Rpt/New.rpt", reports + "/Report_Rpt/New.rpt"},  // none yet
      {reports + "/Report_Rpt/../Report_Rpt/Custom.rpt", reports + "/Report_Rpt/Custom.rpt"},
      {reports + "/invoice.RPT", reports + "/Invoice.rpt"},
      {reports + "/Custom.rpt", reports + "/Custom.rpt"},  // a layout's name, none there yet
      {home.file("LOCAL.ACCDB"), home.file("Local.accdb")},
      {home.file("PrintConf.txt"), home.file("printconf.txt")},  // missing at the moment
      {home.file("Report_Rpt/Custom.rpt"), std::nullopt},
      {home.file("other.pdf"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnFileAt(c.path, own), c.refused) << c.path;
}

}  // namespace paths_test
}  // namespace qz
