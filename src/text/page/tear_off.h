// Tear-off feeds of continuous forms, by the parameter row's tearoff and notearspace: the paper
// is pulled back at the start of an output file and fed forward by as many lines at its end.
#pragma once

#include "text/page/context.h"

namespace qz::text {

// With tearoff True and notearspace a whole number 0 to 23: (n div 6) times ESC "j" 216, then
// ESC "j" (36 * (n mod 6)). Anything else writes nothing.
void ReverseTearOffSpace(TextContext& ctx);
// With tearoff True: notearspace line-feed bytes (none for 0 or less; no upper limit).
void PrintTearOffSpace(TextContext& ctx);

}  // namespace qz::text
