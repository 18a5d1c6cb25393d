// The program folder and paths that come from the database or the job.
#include <filesystem>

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

}  // namespace paths_test
}  // namespace qz
