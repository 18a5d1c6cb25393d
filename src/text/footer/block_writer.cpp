/*
 * Wraps the job's text writer so that a block's line ends can be counted. Every call that ends a
 * line goes through noteEnd() before the writer acts, so the tally sees the end: that is
 * lineEnd(), or a move or field left of the current column. Text that is actually written marks
 * the tally. The two counts are worked out from the tally's four fields.
 */
#include "text/footer/block_writer.h"

#include <algorithm>

namespace qz::text {

int64_t BlockWriter::Tally::linesAdded(bool itemPlacesNothingAfter) const {
  int64_t lines = ends;
  if (firstEndBare) --lines;
  // Example: a block ends a bare line, writes, then ends again. That gives ends 2, firstEndBare
  // true and textAfterEnd false, so linesAdded(true) is 0 and linesPrinted() is 1.
  if (itemPlacesNothingAfter && ends > 0 && !textAfterEnd) --lines;
  return std::max<int64_t>(lines, 0);
}

int64_t BlockWriter::Tally::linesPrinted() const {
  int64_t lines = ends - (firstEndBare ? 1 : 0) + (textAfterEnd ? 1 : 0);
  return std::max<int64_t>(lines, 0);
}

void BlockWriter::moveTo(int64_t column) {
  // This uses the writer's own rule for a move left (a column below 1 counts as 1), so the end is
  // tallied exactly when the writer will break the line.
  if (out_.column() > std::max<int64_t>(column, 1)) noteEnd();
  out_.moveTo(column);
}

void BlockWriter::text(std::string_view bytes) {
  // An empty write returns here so that it neither marks the block as written nor counts as text
  // after an end.
  if (bytes.empty()) return;
  out_.text(bytes);
  if (tally_) {
    tally_->wrote = true;
    tally_->textAfterEnd = true;
  }
}

void BlockWriter::field(int64_t column, const FieldText& field) {
  // A field moved left of the current column starts a new line; a too-wide number that takes
  // blanks back never does.
  if (column >= 1 && out_.column() > column) noteEnd();
  WriteField(out_, column, field);
  if (tally_ && !field.text.empty()) {
    tally_->wrote = true;
    tally_->textAfterEnd = true;
  }
}

void BlockWriter::lineEnd() {
  noteEnd();
  out_.lineEnd();
}

void BlockWriter::noteEnd() {
  if (!tally_) return;
  // Bareness is decided only at the first end, and wrote is never reset, so later ends cannot
  // change it.
  if (tally_->ends == 0) tally_->firstEndBare = !tally_->wrote;
  ++tally_->ends;
  tally_->textAfterEnd = false;
}

}  // namespace qz::text
