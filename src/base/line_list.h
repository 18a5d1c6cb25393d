// Listings kept as one text, one line per entry (the tax per account, the bills adjusted and the
// extra adjustments of a document's summary row): line k of every such text is the same entry,
// and a report prints line k of each as row k of a block. The one rule every routine joins them by.
//
// Contract:
// - Entries are separated by a carriage return alone, the separator the summary rows have always
//   held; a list that already holds text gets one before its first entry.
// - An entry is one line whatever it holds: each of its own line breaks (CR LF, CR or LF) becomes
//   one blank, so that a stored value with a line break ("C-\n0007") stays on its entry's line and
//   the entries after it keep theirs. Nothing else of the entry changes.
// - Entries are counted, not read back from the text: an empty entry keeps its line.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// Appends entries to a listing held by the caller (which outlives it).
class LineList {
 public:
  explicit LineList(std::string& text) : text_(text), separate_(!text.empty()) {}
  void add(std::string_view entry);

 private:
  std::string& text_;
  bool separate_;  // the next entry takes a separator before it
};

}  // namespace qz
