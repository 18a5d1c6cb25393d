// Inside the report engine: the font set-up of a process that prints without a screen.
//
// Contract:
// - PrepareFonts(report) runs before the first text of the process is measured; only the first
//   call decides. When every font family the report and its subreports name is installed under
//   that name, fonts are found through a set-up of our own: the system's font folders, read from
//   their caches, with the rendering rules the stock set-up applies to them (slight hinting, no
//   hinting of small DejaVu text, antialiasing, no bitmap fonts, synthetic oblique and bold). The
//   system's sixty rule files are then never read: a family installed under its name is matched
//   to the same font either way.
// - The system's set-up stays in use when a family is not installed under its name (the system's
//   aliases then choose the font), for a process showing windows on a screen (its rendering
//   follows the user's settings), when FONTCONFIG_FILE or FONTCONFIG_PATH names another set-up,
//   when QUZPRTWN_SYSTEM_FONTS is set, and when our set-up cannot be made.
// - The characters a text needs a font for are looked up in every font the current set-up has
//   (after PrepareFonts); blanks, control and formatting characters and variation selectors need
//   none. TraceCharactersWithoutFont traces each object of the document with a text holding a
//   character no installed font has, once per object and process (a job is one process): such a
//   character prints as an empty box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz::report {

class Document;
class Report;

void PrepareFonts(Report& report);

// The characters of `text` (UTF-8) no installed font has, each once, in order.
std::vector<char32_t> CharactersWithoutFont(std::string_view text);
void TraceCharactersWithoutFont(const Document& doc);

// The family names the report and its subreports use, as written.
std::vector<std::string> FontFamiliesOf(Report& report);

}  // namespace qz::report
