/*
 * Builds the fixtures that fixture.h declares. TempHome makes a folder under the system's
 * temporary folder with a unique name and points QUZPRTWN_HOME at it until the object goes; the
 * old value is then put back, or the variable is unset. CompanyDb and MakeLocalDb create databases
 * from schema scripts that SourcePath and ReadFile fetch from the source tree. MatchesGolden
 * compares output with a file under tests/golden, passing both through Visible so that a failure
 * message names control bytes.
 */
#include "support/fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace qz::test {

// Draws new random numbers until create_directory reports a folder it made itself. It returns
// false when the name already exists, so two objects never share a folder.
TempHome::TempHome() {
  std::random_device rd;
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path p = base / ("quzprtwn-test-" + std::to_string(rd()));
    if (fs::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
  // The earlier value is kept before it is overwritten, and hadHome_ tells an unset variable from
  // one set to any text, so the destructor restores exactly what was there.
  if (const char* h = std::getenv("QUZPRTWN_HOME")) {
    hadHome_ = true;
    oldHome_ = h;
  }
  setenv("QUZPRTWN_HOME", path_.c_str(), 1);
}

TempHome::~TempHome() {
  if (hadHome_)
    setenv("QUZPRTWN_HOME", oldHome_.c_str(), 1);
  else
    unsetenv("QUZPRTWN_HOME");
  // The error_code overload keeps a failed removal from throwing out of the destructor. With
  // QZ_KEEP_TEMP set, the folder stays for inspection.
  std::error_code ec;
  if (!std::getenv("QZ_KEEP_TEMP")) fs::remove_all(path_, ec);
}

std::string TempHome::file(std::string_view name) const { return path_ + "/" + std::string(name); }

CompanyDb::CompanyDb(const std::string& folder, std::string_view name)
    : file_(folder + "/" + std::string(name)) {
  conn_ = db::Connection::create(file_);
  // The schema runs in the constructor, so every table exists before a test inserts fixture rows
  // through exec or InsertRow.
  conn_->executeScript(ReadFile(SourcePath("db/schema.sql")));
}

std::string CompanyDb::connectionString() const {
  return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + file_ + ";Persist Security Info=False";
}

void CompanyDb::exec(std::string_view sqliteScript) { conn_->executeScript(sqliteScript); }

// Builds the statement from the pairs in order. For example, {"A",1},{"B",2} into T gives "insert
// into T ([A],[B]) values (?,?)" with 1 and 2 bound to the marks. Names are bracketed and values
// never enter the text.
void InsertRow(db::Connection& conn, const std::string& table, const Columns& columns) {
  std::string names, marks;
  db::Params params;
  for (const auto& [name, value] : columns) {
    names += (names.empty() ? "[" : ",[") + name + "]";
    marks += marks.empty() ? "?" : ",?";
    params.push_back(value);
  }
  conn.execute("insert into " + table + " (" + names + ") values (" + marks + ")", params);
}

void MakeLocalDb(const std::string& folder, const std::string& filePath) {
  auto c = db::Connection::create(folder + "/local.accdb");
  c->executeScript(ReadFile(SourcePath("db/local.sql")));
  if (!filePath.empty()) c->execute("insert into LocalInfo(FilePath) values (?)", {Value(filePath)});
}

std::string SourcePath(std::string_view relative) {
  return std::string(QZ_SOURCE_DIR) + "/" + std::string(relative);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Visible(std::string_view bytes) {
  static const char* names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                  "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                  "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    // A CR directly followed by LF becomes "<CR><LF>" plus a real newline, so the visible text
    // keeps one line per output line, which MatchesGolden's line compare depends on. A lone CR or
    // LF takes its name from the table.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "<CR><LF>\n";
      ++i;
    } else if (c < 32) {
      out += "<";
      out += names[c];
      out += ">";
    } else if (c >= 127) {
      char buf[8];
      snprintf(buf, sizeof buf, "<%02X>", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view actual) {
  std::string path = SourcePath("tests/golden/" + std::string(name));
  // In update mode the actual bytes become the golden and the check passes without comparing.
  if (std::getenv("QZ_UPDATE_GOLDENS")) {
    WriteFile(path, actual);
    return ::testing::AssertionSuccess();
  }
  if (!fs::exists(path))
    return ::testing::AssertionFailure() << "golden file missing: " << path
                                         << " (run with QZ_UPDATE_GOLDENS=1 to write it)";
  std::string expected = ReadFile(path);
  if (expected == actual) return ::testing::AssertionSuccess();
  std::string ev = Visible(expected), av = Visible(actual);
  std::istringstream es(ev), as(av);
  std::string el, al;
  int line = 0;
  while (true) {
    ++line;
    // When one side runs out of lines, its line reads "<end of file>". The !e and !a tests report
    // that as a difference even if the other side's line holds that same text.
    bool e = static_cast<bool>(std::getline(es, el));
    bool a = static_cast<bool>(std::getline(as, al));
    if (!e && !a) break;
    if (!e) el = "<end of file>";
    if (!a) al = "<end of file>";
    if (el != al || !e || !a)
      return ::testing::AssertionFailure()
             << "differs from " << path << " at line " << line << "\n  expected: " << el
             << "\n  actual:   " << al;
  }
  // Reached when every visible line matches but the bytes differ. For example, "x\n" and "x" both
  // read as the single line "x", so only the byte counts, 2 and 1, tell them apart.
  return ::testing::AssertionFailure() << "differs from " << path << " (byte count "
                                       << expected.size() << " vs " << actual.size() << ")";
}

}  // namespace qz::test
