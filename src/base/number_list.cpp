#include "base/number_list.h"

#include <optional>
#include <unordered_map>

#include "base/convert.h"
#include "base/encoding.h"
#include "base/text.h"
#include "base/trace.h"
#include "base/value.h"

namespace qz {

namespace {

size_t Characters(std::string_view text) {
  if (!IsValidUtf8(text)) return text.size();
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The document an item names, as the database tells documents apart: A to Z folded for a text
// column (no other letter: the database folds none), the value for a numeric key.
std::string DocumentKey(const std::string& item, NumberKey key) {
  if (key == NumberKey::Numeric) {
    if (std::optional<double> d = TryCDbl(Value(item))) {
      const double v = *d == 0 ? 0.0 : *d;  // -0 is 0
      return "#" + std::string(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
  std::string folded = "$" + item;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// One trace line naming the documents listed more than once (the first ten, each as first
// written, with the times it was listed).
void TraceRepeats(const std::vector<std::string>& documents, const std::vector<size_t>& times,
                  std::string_view proc) {
  constexpr size_t kNamed = 10;
  std::string named;
  size_t repeated = 0;
  for (size_t i = 0; i < documents.size(); ++i) {
    if (times[i] < 2) continue;
    if (++repeated <= kNamed)
      named += (named.empty() ? "\"" : ", \"") + TraceItem(documents[i], 40) + "\" (" +
               "listed " + std::to_string(times[i]) + " times)";
  }
  if (repeated == 0) return;
  if (repeated > kNamed) named += " and " + std::to_string(repeated - kNamed) + " more";
  Trace(std::string(proc) + ": documents listed more than once print once: " + named);
}

}  // namespace

NumberList SplitNumberList(std::string_view list, std::string_view proc, NumberKey key) {
  NumberList out;
  std::unordered_map<std::string, size_t> seen;  // document key -> index in out.documents
  std::vector<size_t> times;
  for (std::string& item : Split(list, ",")) {
    if (Trim(item).empty()) continue;
    if (Characters(item) > kDocumentNumberLimit) {
      Trace(std::string(proc) + ": the document number " + TraceItem(item, 40) +
            " is longer than any document number (" + std::to_string(kDocumentNumberLimit) +
            " characters); it is left out.");
      continue;
    }
    auto [at, first] = seen.try_emplace(DocumentKey(item, key), out.documents.size());
    if (first) {
      out.documents.push_back(item);
      times.push_back(1);
    } else {
      ++times[at->second];
    }
    out.listed.push_back(std::move(item));
  }
  TraceRepeats(out.documents, times, proc);
  return out;
}

}  // namespace qz
