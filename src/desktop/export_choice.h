// What the viewer's Export button writes: the format follows the name the person chose. A name
// ending in a known extension (letter case ignored) gets that extension's format; any other name
// gets the format of the "Files of type" entry chosen, with that entry's extension added. The
// extensions and the entries are the two tables of export_choice.cpp; the dialog's filter is made
// from them, so that the list the person picks from and the rule that reads the name agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "report/report.h"

namespace qz::desktop {

// The filter of the export dialog, one "Files of type" entry per format in the order of the
// entries ("Description (*.a *.b)|*.a;*.b|..."); entry 0 is the PDF.
std::string ExportDialogFilter();
// The extension (without the dot) an entry adds to a name that has no known one.
std::string_view ExportTypeExtension(size_t type);

// The format of a known extension of `path`'s file name (the text after its last "."), or none.
std::optional<report::ExportFormat> ExportFormatOfName(std::string_view path);

struct ExportTarget {
  std::string path;
  report::ExportFormat format;
};
// The file written and its format for the name chosen in the dialog and the entry chosen (an
// entry past the list counts as the first).
ExportTarget ExportTargetOf(std::string_view chosen, size_t type);

}  // namespace qz::desktop
