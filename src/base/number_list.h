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

// How the database compares a kind's document numbers: a text column ignores the letter case of
// A to Z (COLLATE NOCASE: "H77" and "h77" are one document, "H77 " another); a numeric key
// compares values ("12", " 12" and "12.0" are one document; an item that is not a number is
// compared as text).
enum class NumberKey { Text, Numeric };

// A list split: the documents it names, and its items as listed.
struct NumberList {
  // Each document once, in the order first listed, as first written: what is bound, looked up,
  // counted, written back and printed.
  std::vector<std::string> documents;
  // Every item as listed, repeats kept: what the names built from the list are made of.
  std::vector<std::string> listed;
};

// Cuts the list at ","; every item is kept exactly as received (blanks too); an empty or blank
// item is skipped, and so is a number longer than kDocumentNumberLimit, which no document can
// have: one trace line, "<proc>: ..." naming it (its start and length). A document listed more
// than once (compared as `key` says) is one document; one trace line names the repeated numbers.
// A list with no item left gives no number. Linear in the length of the list.
NumberList SplitNumberList(std::string_view list, std::string_view proc,
                           NumberKey key = NumberKey::Text);

}  // namespace qz
