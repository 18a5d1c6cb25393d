// Directional isolation of the texts a report lays out (the bidirectional algorithm of Unicode):
// a value's own text orders itself, never what stands beside it. A right-to-left override stored
// at the end of an address must not print the PIN code joined after it backwards, nor a line's
// embedding run on into the next line of its text.
//
// Contract:
// - IsolatedPart(part) is a value as it goes into a longer text (a formula's join, a field of a
//   `text` object): wrapped in FIRST STRONG ISOLATE .. POP DIRECTIONAL ISOLATE when it could
//   change the order of its neighbours, that is when, outside the isolates it opens and closes
//   itself, it holds a right-to-left letter or an Arabic digit (bidirectional classes R, AL, AN),
//   an embedding or override (LRE, RLE, LRO, RLO, PDF), an isolate it leaves open or a PDI it did
//   not open (an isolate initiator is put before it for each, so that it cannot close the
//   wrapping). Any other part is returned as it is: text in Latin and the scripts of India,
//   digits, emoji, zero-width and combining characters keep their very bytes.
// - ClosedLines(text) ends, at each '\n', the embeddings, overrides and isolates the line before
//   it left open: a POP DIRECTIONAL FORMATTING for each embedding or override and a POP
//   DIRECTIONAL ISOLATE for each isolate, innermost first, before the '\n'. A text whose lines
//   close what they open is returned as it is.
// - Both read UTF-8 and write UTF-8; text that is only ASCII is never changed and costs one pass.
#pragma once

#include <string>
#include <string_view>

namespace qz::report {

std::string IsolatedPart(std::string_view part);
std::string ClosedLines(std::string_view text);

}  // namespace qz::report
