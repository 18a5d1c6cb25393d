// Exported files opened in a real reader: LibreOffice converts word-processor and spreadsheet
// files to PDF without a window, and the tests read what it shows (pdftotext keeping the layout,
// pdfinfo's page count), not the files' bytes. scripts/setup installs the reader; a test that
// needs it skips where it is missing (QZ_SKIP_UNLESS_CI: in CI a failure).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/keep_read_back.h"
#include "support/text_checks.h"

namespace qz::test {

inline bool HaveOffice() {
  for (const char* program : {"soffice", "pdftotext", "pdfinfo"})
    if (CommandOutput(std::string("command -v ") + program + " 2>/dev/null").find('/') == std::string::npos)
      return false;
  return true;
}

// The reader's profile, made once per test program (in a temporary folder of its own, removed at
// exit) and copied for each conversion. A reader started on a profile that does not name its own
// version as the last one it ran runs its graphics checks first (GraphicsRenderTests.log in the
// profile), and a headless start never records that version: each conversion on a fresh profile
// took ten seconds and more of processor time before reading a file, ten times the conversion
// itself. This profile names the reader's version (soffice --version, "LibreOffice 7.4.7.2 ...":
// its first two numbers) and has had its first start (--terminate_after_init), so a copy of it
// starts the reader at once. "" when no temporary folder could be made: each conversion then
// starts on a fresh profile.
class ReaderProfile {
 public:
  static const std::string& path() {
    static const ReaderProfile profile;
    return profile.path_;
  }
  ReaderProfile(const ReaderProfile&) = delete;
  ReaderProfile& operator=(const ReaderProfile&) = delete;

 private:
  ReaderProfile() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "quzprtwn-reader-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    path_ = folder_ + "/profile";
    const std::string said = CommandOutput("soffice --version 2>/dev/null");
    std::smatch version;
    std::regex_search(said, version, std::regex("LibreOffice ([0-9]+)\\.([0-9]+)"));
    fs::create_directories(path_ + "/user");
    if (!version.empty())
      std::ofstream(path_ + "/user/registrymodifications.xcu")
          << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
             "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
             "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
             "oor:op=\"fuse\"><value>"
          << version[1] << "." << version[2] << "</value></prop></item>\n</oor:items>\n";
    CommandOutput("cd '" + folder_ + "' && timeout 300 soffice -env:UserInstallation=file://" + path_ +
                  " --headless --terminate_after_init >/dev/null 2>&1");
  }
  ~ReaderProfile() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  std::string folder_, path_;
};

// Converts `files` to PDF in one run of the reader (convert a test's files together: each run
// starts the reader). Each file is copied into `folder` under a name of its own with the extension
// of what it holds (an RTF or a workbook, whatever the export's name), so that the reader takes
// it for what it is and no two PDFs share a name. The reader gets a profile of its own in
// `folder`, a copy of ReaderProfile, so that tests running side by side never share one. Returns
// the PDFs in the order of `files` ("" for one the reader did not make); with QZ_KEEP_REPORTS
// they are kept (keep_read_back.h). With `format` the reader writes that format instead ("fods":
// the sheet as the reader holds it, row heights included).
inline std::vector<std::string> ConvertToPdf(const std::vector<std::string>& files,
                                             const std::string& folder, const std::string& format = "pdf") {
  namespace fs = std::filesystem;
  fs::create_directories(folder + "/in");
  std::error_code ec;
  if (!ReaderProfile::path().empty())
    fs::copy(ReaderProfile::path(), folder + "/profile",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  std::string command = "cd '" + folder + "' && timeout 300 soffice -env:UserInstallation=file://" + folder +
                        "/profile --headless --convert-to " + format + " --outdir '" + folder + "/out'";
  std::vector<std::string> stems;
  for (size_t i = 0; i < files.size(); ++i) {
    std::ifstream in(files[i], std::ios::binary);
    char head[5] = {};
    in.read(head, 5);
    const std::string start(head, static_cast<size_t>(in.gcount()));
    const std::string extension = start.rfind("{\\rtf", 0) == 0 ? ".rtf"
                                  : start.rfind("PK", 0) == 0   ? ".xlsx"
                                                                : fs::path(files[i]).extension().string();
    const std::string stem = "file" + std::to_string(i + 1);
    fs::copy_file(files[i], folder + "/in/" + stem + extension, fs::copy_options::overwrite_existing);
    command += " 'in/" + stem + extension + "'";
    stems.push_back(stem);
  }
  CommandOutput(command + " >/dev/null 2>&1");
  std::vector<std::string> pdfs;
  for (const std::string& stem : stems) {
    const std::string pdf = folder + "/out/" + stem + "." + format;
    pdfs.push_back(fs::exists(pdf) ? pdf : "");
    KeepReadBack(pdf, fs::path(files[pdfs.size() - 1]).filename().string() + "." + format);
  }
  return pdfs;
}

// What the reader shows of a converted file: its text, the layout kept, pages parted by form feeds.
inline std::string ReaderText(const std::string& pdf) {
  return pdf.empty() ? std::string() : CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

// The pages of a PDF (0 when it has none or cannot be read).
inline int PdfPageCount(const std::string& pdf) {
  if (pdf.empty()) return 0;
  const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Some line of `text` holds the parts in order, runs of blanks read as one blank: a row of a
// table with its figures.
inline ::testing::AssertionResult OnOneLine(const std::string& text, const std::vector<std::string>& parts) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (size_t i = start; i < end; ++i) {
      const char c = text[i] == '\f' ? ' ' : text[i];
      if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
      line += c;
    }
    size_t at = 0;
    bool all = true;
    for (const std::string& p : parts) {
      const size_t found = line.find(p, at);
      if (found == std::string::npos) {
        all = false;
        break;
      }
      at = found + p.size();
    }
    if (all) return ::testing::AssertionSuccess();
    start = end + 1;
  }
  std::string wanted;
  for (const std::string& p : parts) wanted += (wanted.empty() ? "" : " | ") + p;
  return ::testing::AssertionFailure() << "no line holds " << wanted << " in:\n" << text;
}

// A path as one word of a shell command, quoted whole: export names carry apostrophes
// ("PUR-'P-900'.xls").
inline std::string ShellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The cells of a workbook's first sheet: for each row, its strings as they are and its numbers as
// "=" and the number, as the sheet holds them (the workbook read with unzip).
inline std::map<int, std::vector<std::string>> SheetRows(const std::string& xlsx) {
  KeepReadBack(xlsx);
  const std::string quoted = ShellQuoted(xlsx);
  const std::string strings = CommandOutput("unzip -p " + quoted + " xl/sharedStrings.xml 2>/dev/null");
  const std::string sheet = CommandOutput("unzip -p " + quoted + " xl/worksheets/sheet1.xml 2>/dev/null");
  std::vector<std::string> shared;
  const std::regex si("<si><t[^>]*>([^<]*)</t></si>");
  for (auto m = std::sregex_iterator(strings.begin(), strings.end(), si); m != std::sregex_iterator(); ++m)
    shared.push_back((*m)[1]);
  std::map<int, std::vector<std::string>> rows;
  const std::regex cell("<c r=\"[A-Z]+([0-9]+)\"[^>]*?( t=\"s\")?><v>([^<]*)</v></c>");
  for (auto m = std::sregex_iterator(sheet.begin(), sheet.end(), cell); m != std::sregex_iterator(); ++m) {
    const int row = std::stoi((*m)[1]);
    const std::string v = (*m)[3];
    rows[row].push_back((*m)[2].matched ? shared.at(std::stoul(v)) : "=" + v);
  }
  return rows;
}

// The sheet row holding `text`, with the rest of that row.
inline std::vector<std::string> RowWith(const std::map<int, std::vector<std::string>>& rows, const std::string& text) {
  for (const auto& [n, cells] : rows)
    for (const std::string& c : cells)
      if (c == text) return cells;
  ADD_FAILURE() << "no sheet row holds \"" << text << "\"";
  return {};
}

}  // namespace qz::test
