/*
 * Helpers around one report's output: they map an output kind to an export's extension and format,
 * build export file names, convert page values to report units, test for a report layout file,
 * recognise a literal total-in-words formula and make an export path absolute. The value tests
 * catch any exception and answer Empty or false instead of throwing.
 */
#include "app/output.h"

#include <system_error>

#include "base/convert.h"
#include "base/error.h"
#include "base/paths.h"

namespace qz::app {

namespace {

// Only the PDF row asks for SafeFileName.
constexpr ExportKind kExportKinds[] = {
    {kExcel, ".xls", false, report::ExportFormat::Excel},
    {kWord, ".doc", false, report::ExportFormat::Word},
    {kText, ".txt", false, report::ExportFormat::Text},
    {kPdf, ".pdf", true, report::ExportFormat::Pdf},
};

bool IsAsciiWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

const ExportKind* ExportKindOf(int32_t kind) {
  for (const auto& k : kExportKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

std::string StripExportName(std::string_view name) {
  std::string out(name);
  // Every occurrence is removed: "a/b:c" becomes "abc".
  for (char c : std::string_view("/:\\?*<>|")) std::erase(out, c);
  return out;
}

std::string SafeFileName(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\'') continue;
    if (IsAsciiWordChar(c)) {
      out += static_cast<char>(c);
      continue;
    }
    out += '_';
    // One "_" for a whole UTF-8 character.
    if (c >= 0xC0) {
      size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      while (extra-- > 0 && i + 1 < text.size() &&
             (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
        ++i;
    }
  }
  return out;
}

std::string ExportFileName(const ExportKind& kind, std::string_view baseName) {
  std::string name = StripExportName(baseName);
  // For PDF, "Bill 12/3" is stripped to "Bill 123", made "Bill_123", and returned as
  // "Bill_123.pdf".
  return (kind.safeName ? SafeFileName(name) : name) + std::string(kind.extension);
}

Value ToReportUnits(const Value& v) {
  try {
    if (v.isNull()) return Value();
    // For example, a value "2.5" gives 2.5 × 196 = 490.
    return Value(Val(v) * 196.0);
  } catch (const std::exception&) {
    return Value();
  }
}

bool ReportFileExists(const Job& job, const Value& name) {
  try {
    if (name.isMissing()) return false;
    // No resolved path means no file.
    std::optional<std::string> path = ResolveOutsidePath(name.toText(), job.ReportFolder);
    if (!path) return false;
    std::filesystem::path p(*path);
    std::error_code ec;
    // The error_code form makes an unreadable path count as absent instead of throwing.
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    return p.filename().string().rfind('.', 0) != 0;  // a hidden file does not count
  } catch (const std::exception&) {
    return false;
  }
}

bool IsTotalInWordsLiteral(std::string_view fieldName, std::string_view formulaText) {
  try {
    std::string n = UCase(Trim(fieldName));
    // "{@TOTINWORDS}" is reduced to "TOTINWORDS" before the comparison.
    if (n.size() >= 3 && n.rfind("{@", 0) == 0 && n.back() == '}') n = n.substr(2, n.size() - 3);
    if (n != "TOTINWORDS") return false;
    std::string t = Trim(formulaText);
    if (t.size() < 3) return false;
    if (t.front() != '\'' || t.back() != '\'') return false;
    // InStr counts from 1, so 0 means " ONLY." is absent.
    if (InStr(UCase(t), " ONLY.") == 0) return false;
    // "'Rupees Ten Only.'" passes, while a text holding a call or field reference such as "{@amt}"
    // does not.
    return t.find_first_of("({@") == std::string::npos;
  } catch (const std::exception&) {
    return false;
  }
}

std::string ExportFilePath(const std::string& name) {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  // When the current folder cannot be read, the bare name is returned.
  return ec ? name : (cwd / name).string();
}

}  // namespace qz::app
