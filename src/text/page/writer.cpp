#include "text/page/writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/convert.h"

namespace qz::text {

namespace {
// Output is handed to the file in blocks of this size; a page of grid lines stays in memory.
constexpr size_t kFlushAt = 1 << 16;
// The most blanks at the end of a line kept back from the file for a number to take.
constexpr int64_t kKeptBlanks = 1 << 12;
}  // namespace

TextWriter::~TextWriter() {
  if (file_) close();
}

bool TextWriter::open(const std::string& path) {
  if (file_) close();
  buf_.clear();
  column_ = 1;
  written_ = 0;
  lineFeeds_ = 0;
  trailingBlanks_ = 0;
  sinceFeed_ = 0;
  marks_.clear();
  failed_ = false;
  error_.clear();
  path_ = path;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fail("cannot create " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool TextWriter::close() {
  if (!file_) return !failed_;
  marks_.clear();
  flush(true);
  if (std::fclose(file_) != 0) fail("cannot close " + path_ + ": " + std::strerror(errno));
  file_ = nullptr;
  return !failed_;
}

void TextWriter::fail(const std::string& why) {
  if (!failed_) error_ = why;
  failed_ = true;
}

void TextWriter::flush(bool all) {
  // A memory writer keeps everything; nothing leaves while a mark is held.
  if (path_.empty() || buf_.empty() || !marks_.empty()) return;
  if (!all && trailingBlanks_ > kKeptBlanks) trailingBlanks_ = kKeptBlanks;
  const size_t keep = all ? 0 : static_cast<size_t>(trailingBlanks_);
  const size_t n = buf_.size() - keep;
  // A file that could not be opened or written takes nothing more: the bytes are dropped.
  if (file_ && !failed_ && n > 0 && std::fwrite(buf_.data(), 1, n, file_) != n)
    fail("cannot write " + path_ + ": " + std::strerror(errno));
  buf_.erase(0, n);
  if (all) trailingBlanks_ = 0;
}

void TextWriter::noteTrailing(std::string_view bytes) {
  const size_t last = bytes.find_last_not_of(' ');
  if (last == std::string_view::npos)
    trailingBlanks_ += static_cast<int64_t>(bytes.size());
  else
    trailingBlanks_ = static_cast<int64_t>(bytes.size() - last - 1);
}

void TextWriter::put(std::string_view bytes) {
  if (bytes.empty()) return;
  buf_.append(bytes);
  column_ += static_cast<int64_t>(bytes.size());
  written_ += bytes.size();
  const size_t last = bytes.rfind('\n');
  if (last == std::string_view::npos) {
    sinceFeed_ += bytes.size();
  } else {
    lineFeeds_ += static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    sinceFeed_ = bytes.size() - last - 1;
  }
  noteTrailing(bytes);
  if (buf_.size() >= kFlushAt) flush();
}

void TextWriter::codes(std::string_view bytes) {
  buf_.append(bytes);
  written_ += bytes.size();
  trailingBlanks_ = 0;
  if (buf_.size() >= kFlushAt) flush();
}

TextWriter::Mark TextWriter::mark() {
  // Nothing is handed to the file while a mark is held, so the offset stays valid.
  marks_.push_back(buf_.size());
  return Mark{.buffered = buf_.size(),
              .column = column_,
              .written = written_,
              .lineFeeds = lineFeeds_,
              .sinceFeed = sinceFeed_,
              .trailingBlanks = trailingBlanks_};
}

void TextWriter::rollBack(const Mark& m) {
  if (m.buffered <= buf_.size()) buf_.resize(m.buffered);
  column_ = m.column;
  written_ = m.written;
  lineFeeds_ = m.lineFeeds;
  sinceFeed_ = m.sinceFeed;
  trailingBlanks_ = m.trailingBlanks;
  release();
}

void TextWriter::release() {
  if (!marks_.empty()) marks_.pop_back();
  if (marks_.empty() && buf_.size() >= kFlushAt) flush();
}

void TextWriter::blanks(int64_t count) {
  if (count <= 0) return;
  buf_.append(static_cast<size_t>(count), ' ');
  column_ += count;
  written_ += static_cast<uint64_t>(count);
  trailingBlanks_ += count;
  sinceFeed_ += static_cast<uint64_t>(count);
  if (buf_.size() >= kFlushAt) flush();
}

void TextWriter::takeBackBlanks(int64_t count) {
  count = std::min(count, trailingBlanks_);
  // What a held mark may have to give back stays.
  if (!marks_.empty())
    count = std::min(count, static_cast<int64_t>(buf_.size() - marks_.back()));
  if (count <= 0) return;
  buf_.resize(buf_.size() - static_cast<size_t>(count));
  column_ -= count;
  written_ -= static_cast<uint64_t>(count);
  trailingBlanks_ -= count;
  sinceFeed_ -= static_cast<uint64_t>(count);
}

void TextWriter::moveTo(int64_t n) {
  if (n < 1) n = 1;
  if (column_ > n) {
    lineEnd();
    blanks(n - 1);
  } else {
    blanks(n - column_);
  }
}

void TextWriter::text(std::string_view bytes) { put(bytes); }

void TextWriter::byte(unsigned char code) {
  char c = static_cast<char>(code);
  put(std::string_view(&c, 1));
}

void TextWriter::number(double d) { put(PrintNumber(d)); }

void TextWriter::value(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty:
    case Value::Kind::Null:
      return;
    case Value::Kind::Integer:
    case Value::Kind::Double:
      number(v.toDouble());
      return;
    case Value::Kind::Boolean:
      put(v.boolean() ? "True" : "False");
      return;
    case Value::Kind::Date:
    case Value::Kind::Text:
      put(CStr(v));
      return;
  }
}

void TextWriter::lineEnd() {
  buf_.append("\r\n");
  written_ += 2;
  ++lineFeeds_;
  sinceFeed_ = 0;
  column_ = 1;
  trailingBlanks_ = 0;
  if (buf_.size() >= kFlushAt) flush();
}

}  // namespace qz::text
