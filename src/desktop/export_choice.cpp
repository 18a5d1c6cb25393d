#include "desktop/export_choice.h"

#include <vector>

#include "base/text.h"

namespace qz::desktop {

namespace {

using report::ExportFormat;

struct ExportExtension {
  std::string_view extension;  // without the dot, lower case
  ExportFormat format;
};
// The names a person may give each format. The first extension of a format is the one an entry
// adds, the one the job's own exports of that format carry.
constexpr ExportExtension kExtensions[] = {
    {.extension = "pdf", .format = ExportFormat::Pdf},
    {.extension = "xls", .format = ExportFormat::Excel},
    {.extension = "xlsx", .format = ExportFormat::Excel},
    {.extension = "doc", .format = ExportFormat::Word},
    {.extension = "rtf", .format = ExportFormat::Word},
    {.extension = "txt", .format = ExportFormat::Text},
};

struct ExportType {
  std::string_view description;
  ExportFormat format;
};
// The "Files of type" list, the PDF first (the dialog's default).
constexpr ExportType kTypes[] = {
    {.description = "PDF", .format = ExportFormat::Pdf},
    {.description = "Spreadsheet", .format = ExportFormat::Excel},
    {.description = "Word processor", .format = ExportFormat::Word},
    {.description = "Text", .format = ExportFormat::Text},
};

const ExportType& TypeAt(size_t type) { return type < std::size(kTypes) ? kTypes[type] : kTypes[0]; }

}  // namespace

std::string ExportDialogFilter() {
  std::vector<std::string> parts;
  for (const ExportType& t : kTypes) {
    std::vector<std::string> patterns;
    for (const ExportExtension& e : kExtensions)
      if (e.format == t.format) patterns.push_back("*." + std::string(e.extension));
    parts.push_back(std::string(t.description) + " (" + Join(patterns, " ") + ")");
    parts.push_back(Join(patterns, ";"));
  }
  return Join(parts, "|");
}

std::string_view ExportTypeExtension(size_t type) {
  for (const ExportExtension& e : kExtensions)
    if (e.format == TypeAt(type).format) return e.extension;
  return kExtensions[0].extension;
}

std::optional<report::ExportFormat> ExportFormatOfName(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  for (const ExportExtension& e : kExtensions)
    if (EqualsNoCase(name.substr(dot + 1), e.extension)) return e.format;
  return std::nullopt;
}

ExportTarget ExportTargetOf(std::string_view chosen, size_t type) {
  if (std::optional<report::ExportFormat> known = ExportFormatOfName(chosen))
    return {std::string(chosen), *known};
  return {std::string(chosen) + "." + std::string(ExportTypeExtension(type)), TypeAt(type).format};
}

}  // namespace qz::desktop
