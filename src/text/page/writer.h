// The text output file of a text-mode job: one writer with the current column, shared by the
// document printer and every routine it calls.
//
// Contract:
// - The file is a byte stream. Bytes are written unchanged: control bytes, box-drawing bytes and
//   text alike. Text from the database or the job must already be Windows-1252, a business
//   value without control characters (TextRow and ToTextMode do that where values enter), so
//   that the only control bytes in the file are the ones the printers write; the writer
//   converts nothing.
// - The current column is 1-based: 1 after open and after every line end; EVERY byte written adds
//   one, control bytes included ("ESC ! 0" leaves the column at 4). Layouts were tuned against
//   this count, so it must never be "corrected".
// - A move to column n (n < 1 is 1): from a column right of n it ends the line (CR LF) and writes
//   n - 1 blanks; otherwise it writes blanks up to n. A move to the current column writes nothing.
// - A line end is CR LF. A CR or LF written inside a text item does not reset the column.
// - The blanks that end the current line stay in memory until the line goes on: a number too
//   wide for its field may take them back (text/page/number_field.h), which moves the column
//   left by as many.
// - A number written as a value keeps a blank for its sign and one blank after it (12 -> " 12 ",
//   -3 -> "-3 "): layouts count on it.
// - A writer opened on a file buffers its output; nothing is reopened per item. Failures are not
//   thrown: a failed open, write or close sets failed() and the error text, and later writes are
//   dropped, so the printer runs to its end and then reports the failure (exit status 3).
// - A writer that was never opened on a file keeps everything in memory (tests, benchmarks).
// - Paper lines: the writer counts the lines the paper takes, every line feed it writes (a line
//   end, the end a move to the left makes, a bare LF inside a text) and the line in progress when
//   anything stands on it. Page positions are read from this count (paperLines()), never from a
//   count kept beside it.
// - Measuring: while a mark is held the output stays in memory, so that what was written after
//   it can be taken back (rollBack) or kept (release); marks nest.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace qz::text {

class TextWriter {
 public:
  TextWriter() = default;  // in memory until open() is called
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Opens (creates or empties) the output file. Returns false, with failed() set, when it cannot.
  // Bytes written in memory before open() are discarded.
  bool open(const std::string& path);
  // Flushes and closes the file; false (with failed() set) when any write or the close failed.
  // Closing a memory writer does nothing and returns !failed().
  bool close();
  bool isFile() const { return file_ != nullptr || !path_.empty(); }
  const std::string& path() const { return path_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  // Print items.
  void moveTo(int64_t column);
  void text(std::string_view bytes);
  void textAt(int64_t column, std::string_view bytes) {
    moveTo(column);
    text(bytes);
  }
  void byte(unsigned char code);
  void number(double d);  // a number written as a value: " 12 ", "-3 "
  // A value written directly: Empty and Null write nothing (a Null never prints as "Null"),
  // numbers as values, Booleans "True"/"False", dates as dd/mm/yyyy, text as it is.
  void value(const Value& v);
  void lineEnd();  // CR LF
  // Ends the line in progress when anything stands on it; nothing on a fresh line.
  void endLine() {
    if (lineOpen()) lineEnd();
  }
  // Printer codes that move neither the paper nor the print position (the reverse feed at the
  // start of a file): written as they are, they leave the column and the line as they were.
  void codes(std::string_view bytes);
  // The blanks that end the current line (written by moves or inside texts) that can still be
  // taken back; 0 right after a line end or a byte that is no blank.
  int64_t trailingBlanks() const { return trailingBlanks_; }
  // Takes back up to `count` of those blanks: they are not written, and the column moves left.
  // Blanks written before the mark held last are not taken back.
  void takeBackBlanks(int64_t count);

  int64_t column() const { return column_; }
  // Bytes written since open (or since construction for a memory writer) that are still held
  // in memory; for a memory writer that is everything written.
  const std::string& buffered() const { return buf_; }
  // The whole output of a memory writer (same as buffered()).
  const std::string& contents() const { return buf_; }
  // Total bytes written since open.
  uint64_t bytesWritten() const { return written_; }
  // Line feeds written since open: every line end, every line a move to the left ends, and every
  // LF byte inside a text (a routine that must count the lines it occupied takes the difference).
  uint64_t lineFeeds() const { return lineFeeds_; }
  // A line is in progress: bytes stand after the last line feed, or the column is past 1 (a bare
  // LF leaves the column, and the next move to the left ends that line too).
  bool lineOpen() const { return column_ > 1 || sinceFeed_ > 0; }
  // The lines the paper has taken: every line feed, and the line in progress.
  uint64_t paperLines() const { return lineFeeds_ + (lineOpen() ? 1 : 0); }

  // What the writer held at a point of the output, to take back what followed it.
  struct Mark {
    size_t buffered = 0;
    int64_t column = 1;
    uint64_t written = 0;
    uint64_t lineFeeds = 0;
    uint64_t sinceFeed = 0;
    int64_t trailingBlanks = 0;
  };
  // Holds the output from here in memory (nothing is handed to the file until every mark is
  // released or taken back) and returns the point.
  Mark mark();
  // Takes back everything written since `m` and releases it.
  void rollBack(const Mark& m);
  // Keeps what was written since the mark held last and releases it.
  void release();

 private:
  void put(std::string_view bytes);
  void blanks(int64_t count);
  // Hands the buffer to the file; the blanks that end the current line stay (see takeBackBlanks)
  // unless `all`.
  void flush(bool all = false);
  void noteTrailing(std::string_view bytes);
  void fail(const std::string& why);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string buf_;
  int64_t column_ = 1;
  uint64_t written_ = 0;
  uint64_t lineFeeds_ = 0;
  int64_t trailingBlanks_ = 0;
  uint64_t sinceFeed_ = 0;       // bytes written since the last line feed
  std::vector<size_t> marks_;    // the buffered size at each mark held
  bool failed_ = false;
  std::string error_;
};

}  // namespace qz::text
