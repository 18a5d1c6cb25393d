#include "base/line_list.h"

namespace qz {

namespace {

// The entry as one line of a listing: each CR LF, CR or LF one blank.
std::string ListEntry(std::string_view entry) {
  std::string out;
  out.reserve(entry.size());
  for (size_t i = 0; i < entry.size(); ++i) {
    const char c = entry[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += ' ';
    if (c == '\r' && i + 1 < entry.size() && entry[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

void LineList::add(std::string_view entry) {
  if (separate_) text_ += '\r';
  text_ += ListEntry(entry);
  separate_ = true;
}

}  // namespace qz
