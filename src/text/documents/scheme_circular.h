// The scheme circular: a one-page text notice of a company's product schemes (so many free with
// so many bought, valid between two dates) for the party of the circular, written to "print.txt"
// in the text folder and ended with a form feed. Inside the documents library; the entry point
// is PrintSchemeCircular (app/routines.h).
//
// The page: the centred company block, the double-width title, the circular's header text, the
// party and circular line, the scheme lines filled to twenty, the remarks, the footer text.
//
// Contract:
// - The circular number is the leading number of the job's field (Val); it is bound. One
//   circular is printed, whatever else the field holds.
// - The free texts (header and footer) are cut into lines of at most 70 characters: a line that
//   ends at a line break of the text prints as it stands; any other line is widened to 70 columns
//   by JustifyLine. A "~" typed in the text ends its line there (the rest of that line is not
//   printed) and the line prints as it stands. A line that is empty after the cut prints nothing.
// - "print.txt" is replaced; when it cannot be created, written or closed the job's text output
//   fails (exit status 3) with a trace line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/page/context.h"

namespace qz::text {

// The centred company heading of the circular from ctx.companyRow: name (double width, centred
// in 45), nature, address and the registration and telephone line (each centred in 80).
void PrintCompanyBlock(TextContext& ctx);

// The start column of a text centred in `width` columns: (width - trimmed length) / 2, halves to
// the even neighbour, at least 1.
int64_t CentredColumn(std::string_view text, int64_t width);

// Widens a line to `width` by adding one blank to every gap between words, leftmost first, pass
// after pass, until the line is `width` long. Leading and trailing runs of blanks count as gaps.
// A line of `width` or more, or one without any blank, comes back unchanged.
std::string JustifyLine(std::string_view line, int64_t width);

// One cut line of a free text: its characters, and whether it ends at a line break of the text.
struct FreeTextLine {
  std::string text;
  bool endsAtBreak = false;
};
// Cuts a free text into lines of at most 70 characters: a line break (CR, with the character
// after it) within reach ends a line; otherwise the line takes the next 70 characters.
std::vector<FreeTextLine> CutFreeText(std::string_view text);
// The printed form of a cut line: up to its first "~" and as it stands when it has one or ends at
// a line break, else widened to 70.
std::string PrintedFreeTextLine(const FreeTextLine& line);

}  // namespace qz::text
