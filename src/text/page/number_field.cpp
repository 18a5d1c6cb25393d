#include "text/page/number_field.h"

#include <algorithm>

#include "base/text.h"
#include "text/page/align.h"

namespace qz::text {

FieldText TooWideNumber(std::string_view number, int64_t width) {
  if (width <= 0) return FieldText();  // a field without columns shows nothing
  return FieldText(std::string(static_cast<size_t>(width), '#'), Trim(number));
}

FieldText NumberInField(std::string_view text, int64_t width, bool left) {
  if (width <= 0) return FieldText();
  const std::string trimmed = Trim(text);
  if (static_cast<int64_t>(trimmed.size()) > width) return TooWideNumber(trimmed, width);
  return left ? LeftSet(trimmed, width) : RightSet(trimmed, width);
}

FieldText Trimmed(FieldText field) {
  if (!field.tooWide()) field.text = Trim(field.text);
  return field;
}

FieldText operator+(FieldText field, std::string_view after) {
  field.text += after;
  if (field.tooWide()) field.wide += after;
  return field;
}

FieldText operator+(std::string_view before, FieldText field) {
  field.text.insert(0, before);
  if (field.tooWide()) field.wide.insert(0, before);
  return field;
}

void WriteField(TextWriter& out, int64_t column, const FieldText& field) {
  if (column < 1) column = out.column();
  // A move to the left ends the line: the field then stands on a new, empty one.
  if (column < out.column()) out.moveTo(1);
  if (field.tooWide()) {
    const int64_t start = column + static_cast<int64_t>(field.text.size()) -
                          static_cast<int64_t>(field.wide.size());
    // The first column after the last byte on the line that is no blank: it stays blank.
    const int64_t free = out.column() - out.trailingBlanks();
    if (start > free) {
      if (start < out.column()) out.takeBackBlanks(out.column() - start);
      out.moveTo(start);
      out.text(field.wide);
      return;
    }
  }
  out.moveTo(column);
  out.text(field.text);
}

}  // namespace qz::text
