// Numbers in the fixed fields of a text line: grid cells, template items with a WIDTH, the
// totals of the totals row, the footer and the page frame, account amounts.
//
// The rule for every such field:
// - The number is formatted first (its mask), then fitted to the field; its padding blanks do
//   not count. It is never cut through its digits and never rounded to fewer decimals.
// - A number that fits is placed as the field places it (right-set, left-set, centred).
// - A number that does not fit may take the blanks to its left on the line, keeping one blank
//   before it: it then ends where the field ends. The blanks are those of the line, whatever
//   wrote them (a move, the padding of a text cell); what is no blank stops it (a bar, the
//   characters of another cell, print codes). Only where that room is not there does the whole
//   field print "#".
// - Whether a value is a number follows from the field's or keyword's kind, never from its text.
//   Texts (names, captions, numbers of documents, dates, words) keep their cut.
//
// What stands to the left of a field is known only when its line is written. So a field that
// holds a number too wide for it carries both forms (FieldText), and the writer chooses between
// them from its current column when it writes the field (WriteField).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/page/writer.h"

namespace qz::text {

struct FieldText {
  FieldText() = default;
  // A field that prints as it is (a text, or a number that fits).
  FieldText(std::string placed) : text(std::move(placed)) {}  // NOLINT: a text is a field
  FieldText(const char* placed) : text(placed) {}             // NOLINT
  FieldText(std::string placed, std::string whole)
      : text(std::move(placed)), wide(std::move(whole)) {}

  std::string text;  // the field in its place: a number too wide for it is all "#"
  std::string wide;  // a number too wide for its field, whole (with the codes around it, as the
                     // field has them); it ends where `text` ends. Empty: the field has no
                     // other form.

  bool tooWide() const { return !wide.empty(); }
  bool operator==(const FieldText&) const = default;
};

// A number too wide for a field of `width`: `width` "#" in place, the number whole (without
// padding blanks) where the line has room. A field of no width shows nothing.
FieldText TooWideNumber(std::string_view number, int64_t width);

// A number's text in a field of `width`, right-set when its trimmed text fits (left-set when
// `left`), else too wide.
FieldText NumberInField(std::string_view text, int64_t width, bool left = false);

// The field without the blanks around it (a quantity followed by its pack or unit): a number
// too wide for the field keeps its "#" and its whole form.
FieldText Trimmed(FieldText field);

// Both forms of a field followed by the same text (a unit name after a quantity, a closing code).
FieldText operator+(FieldText field, std::string_view after);
// Both forms preceded by the same text (print codes).
FieldText operator+(std::string_view before, FieldText field);

// Writes a field at `column` (below 1: at the current position). A too-wide number prints whole
// when it can start right of a blank that follows the last byte of the line that is no blank
// (taking back the blanks the writer still holds, text/page/writer.h); a move to the left
// begins a new line, which holds nothing. Else the field prints in place, all "#".
void WriteField(TextWriter& out, int64_t column, const FieldText& field);

}  // namespace qz::text
