// The fixed company header: the company row's name in double width, its numbers, addresses and
// phones, and a centred condensed list of the prefby values of the parties of accounttype 2.
#pragma once

#include <cstdint>

#include "text/page/context.h"

namespace qz::text {

// Prints the header into ctx.out and returns the lines it counts. A Null or unreadable company
// field counts as absent (a missing name prints 40 blanks), and a party list that cannot be read
// counts as empty (traced), so the header always completes and returns its count.
int64_t PrintCompanyHeaderFixed(TextContext& ctx);

}  // namespace qz::text
