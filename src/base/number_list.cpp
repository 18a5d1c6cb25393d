#include "base/number_list.h"

#include "base/encoding.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz {

namespace {

size_t Characters(std::string_view text) {
  if (!IsValidUtf8(text)) return text.size();
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::vector<std::string> SplitNumberList(std::string_view list, std::string_view proc) {
  std::vector<std::string> out;
  for (std::string& item : Split(list, ",")) {
    if (Trim(item).empty()) continue;
    if (Characters(item) > kDocumentNumberLimit) {
      Trace(std::string(proc) + ": the document number " + TraceItem(item, 40) +
            " is longer than any document number (" + std::to_string(kDocumentNumberLimit) +
            " characters); it is left out.");
      continue;
    }
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace qz
