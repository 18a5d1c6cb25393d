// The trace file: line form, appending, Windows-1252, masked passwords, ignored failures.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/trace.h"
#include "support/fixture.h"

namespace qz {
namespace trace_test {

// SetUp pins every line's stamp through QUZPRTWN_NOW, and TearDown removes it. The TempHome member
// is built before SetUp, and the trace file is placed in its folder.
class TraceFile : public ::testing::Test {
 protected:
  void SetUp() override { setenv("QUZPRTWN_NOW", "2026-01-31 17:05:09", 1); }
  void TearDown() override { unsetenv("QUZPRTWN_NOW"); }
  test::TempHome home;
};

// Every Trace call appends "stamp | message\r\n". The stamp is read again on each call, so
// changing QUZPRTWN_NOW between calls changes only the second line.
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
  // UTF-8 text is written as Windows-1252. The two-byte é becomes the single byte 0xE9, and a
  // character that has no Windows-1252 byte becomes "?".
  Trace("caf\xC3\xA9 \xE2\x82\xB9" "100");
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")), "2026-01-31 17:05:09 | caf\xE9 ?100\r\n");
}

TEST_F(TraceFile, PasswordsNeverReachTheFile) {
  // The password value in a connection text becomes ***. Everything else, including the |QUZ|
  // separators, is written unchanged.
  Trace("Main start. App.Path=/x; Command=a|QUZ|Provider=P;Data Source=c.db;Jet OLEDB:Database Password=s3cret|QUZ|b");
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")),
            "2026-01-31 17:05:09 | Main start. App.Path=/x; Command=a|QUZ|Provider=P;Data Source=c.db;"
            "Jet OLEDB:Database Password=***|QUZ|b\r\n");
}

// With QUZPRTWN_HOME set to a folder that does not exist, Trace does not throw, reports the reason
// on stderr, and does not create the folder.
TEST_F(TraceFile, AFolderThatCannotBeWrittenIsIgnored) {
  setenv("QUZPRTWN_HOME", (home.path() + "/missing/folder").c_str(), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Trace("lost"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("(No such file or directory): "),
            std::string::npos);
  EXPECT_FALSE(FileExists(home.path() + "/missing/folder/quzprtwn_trace.txt"));
}

// A message (a job item, a database text) can never forge a trace line: control bytes are
// written as escapes.
TEST_F(TraceFile, ControlBytesAreEscapedSoALineStaysOneLine) {
  // \r, \n and \t are written as backslash letters, and other control bytes as \x with two
  // uppercase hex digits. A backslash is not doubled, as the last case shows. A message that tries
  // to forge a stamped line therefore stays on one line.
  struct Case {
    const char* message;
    const char* written;
  };
  const Case cases[] = {
      {"RecNm=A\r\n2026-01-31 17:05:09 | Main end.", "RecNm=A\\r\\n2026-01-31 17:05:09 | Main end."},
      {"lf\nonly", "lf\\nonly"},
      {"cr\ronly", "cr\\ronly"},
      {"tab\there", "tab\\there"},
      {"esc\x1b[2Jbell\x07" "del\x7f", "esc\\x1B[2Jbell\\x07del\\x7F"},
      {"C:\\folder\\name", "C:\\folder\\name"},
  };
  std::string expected;
  for (const Case& c : cases) {
    Trace(c.message);
    expected += std::string("2026-01-31 17:05:09 | ") + c.written + "\r\n";
  }
  // The explicit length of 8 lets the NUL byte and the text after it reach Trace.
  Trace(std::string_view("nul\0byte", 8));
  expected += "2026-01-31 17:05:09 | nul\\x00byte\r\n";
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")), expected);
}

// TraceItem keeps the first limit characters and then adds "...(N characters)" with the full
// count. An item exactly at the limit is shown whole. Valid UTF-8 sequences count as one character
// each and are never split, while invalid bytes count one each.
TEST(TraceItem, LongItemsShowTheirStartAndLength) {
  struct Case {
    std::string item;
    size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"", 4, ""},
      {"abcd", 4, "abcd"},
      {"abcde", 4, "abcd...(5 characters)"},
      {std::string(100000, 'x'), 10, "xxxxxxxxxx...(100000 characters)"},
      // Characters, not bytes: a cut never splits one.
      {"\xE2\x82\xB9\xE2\x82\xB9\xE2\x82\xB9", 2, "\xE2\x82\xB9\xE2\x82\xB9...(3 characters)"},
      {"\xE2\x82\xB9\xE2\x82\xB9", 2, "\xE2\x82\xB9\xE2\x82\xB9"},
      // Not UTF-8: bytes count.
      {"\xE9\xE9\xE9", 2, "\xE9\xE9...(3 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TraceItem(c.item, c.limit), c.shown) << c.item.size();
  EXPECT_EQ(TraceItem(std::string(kTraceItemLimit, 'a')), std::string(kTraceItemLimit, 'a'));
}

// "Command=" is 8 characters, so only kTraceLineLimit - 8 x's remain. The count shown is 8 +
// 10,000,000 = 10000008.
TEST_F(TraceFile, ARunawayMessageIsCutToTheLineLimit) {
  Trace("Command=" + std::string(10'000'000, 'x'));
  const std::string expected = "2026-01-31 17:05:09 | Command=" +
                               std::string(kTraceLineLimit - 8, 'x') + "...(10000008 characters)\r\n";
  EXPECT_EQ(test::ReadFile(home.file("quzprtwn_trace.txt")), expected);
}

// A trace that cannot be written never stops the job, and is never lost without a word: the
// line goes to stderr with the reason.
TEST_F(TraceFile, ALineThatCannotBeWrittenGoesToStderr) {
  // Each failure writes a single line to stderr in the form "quzprtwn: the trace file PATH cannot
  // be written (reason): line". The line keeps its escapes and ends in a plain \n.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* reason;
  };
  const std::string trace = home.file("quzprtwn_trace.txt");
  const Case cases[] = {
      {"the trace file is a folder", [&] { std::filesystem::create_directory(trace); },
       "Is a directory"},
      {"the disk is full",
       [&] {
         // The cases run in order on the same path, so the folder made by the first case must be
         // removed before the symlink can take its place.
         std::filesystem::remove_all(trace);
         // Writing to /dev/full always fails with "No space left on device".
         std::filesystem::create_symlink("/dev/full", trace);
       },
       "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Trace("Main start.\r\nforged"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "quzprtwn: the trace file " + trace + " cannot be written (" + c.reason +
                       "): 2026-01-31 17:05:09 | Main start.\\r\\nforged\n");
  }
}

// The keys Password, PWD and Jet OLEDB:Database Password match in any letter case and may have
// blanks before the "=". The value, up to ";" or the end of the line, becomes ***, including any
// trailing blanks. A quoted value that contains ";" is masked whole. An empty value still shows
// ***. "Pwdx" is a different key, and a key with no "=" is left alone.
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

}  // namespace trace_test
}  // namespace qz
