// Document-number lists from the job ("S-0001,S-0002"): the one rule every routine and text
// printer splits them by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Characters of the longest document number: the longest text a document-number column of the
// calling application holds (real numbers have under twenty).
inline constexpr size_t kDocumentNumberLimit = 255;

// The document numbers of a list: cut at ",", every item kept exactly as received (blanks
// too); an empty or blank item is skipped, and so is a number longer than kDocumentNumberLimit,
// which no document can have: one trace line, "<proc>: ..." naming it (its start and length).
// A list with no item left gives no number. Linear in the length of the list.
std::vector<std::string> SplitNumberList(std::string_view list, std::string_view proc);

}  // namespace qz
