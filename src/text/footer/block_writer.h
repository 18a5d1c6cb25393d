// The print items of the footer and of the blocks printed after it, written into the job's text
// writer, with a count of the printed lines a block adds.
//
// Contract:
// - Writing is the text writer's: a move to a column left of the current one ends the line
//   first, a column below 1 is column 1, every byte counts toward the column.
// - A tally counts what happens while it is being kept: the line ends written (by lineEnd() and
//   by moves that end a line), whether the first of them closed a line the block had not written
//   on, and whether text stands after the last of them. Only one tally is kept at a time.
// - linesAdded() is what a footer block adds beyond the template line that holds its item;
//   linesPrinted() is the number of printed lines a block printed after the caller's line.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/page/number_field.h"
#include "text/page/writer.h"

namespace qz::text {

class BlockWriter {
 public:
  struct Tally {
    int64_t ends = 0;           // line ends written
    bool wrote = false;         // text written since the tally began
    bool firstEndBare = false;  // the first line end closed a line the block had not written on
    bool textAfterEnd = false;  // text stands after the last line end (or, without one, at all)

    // Printed lines beyond the line that was current when the tally began, for a footer block:
    // the first end closing a line the block did not write on adds nothing, nor does a last end
    // whose fresh line the next item takes (when the item places nothing after the block).
    int64_t linesAdded(bool itemPlacesNothingAfter) const;
    // Printed lines the block wrote on (the caller's unfinished line not included).
    int64_t linesPrinted() const;
  };

  explicit BlockWriter(TextWriter& out) : out_(out) {}

  void moveTo(int64_t column);
  void text(std::string_view bytes);
  void textAt(int64_t column, std::string_view bytes) {
    moveTo(column);
    text(bytes);
  }
  // A field at `column` (below 1: at the current position) as WriteField writes it.
  void field(int64_t column, const FieldText& field);
  void lineEnd();
  int64_t column() const { return out_.column(); }
  TextWriter& writer() { return out_; }

  // Keeps `t` up to date until stop(); starting another tally stops the one before.
  void start(Tally& t) {
    t = Tally{};
    tally_ = &t;
  }
  void stop() { tally_ = nullptr; }

 private:
  void noteEnd();
  TextWriter& out_;
  Tally* tally_ = nullptr;
};

}  // namespace qz::text
