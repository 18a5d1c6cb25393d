// The frame between two pages of a text document that does not repeat its header: the carried
// total (when pagewithoutheader is 6), two blank lines, the continuation heading and the total
// brought forward.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/value.h"
#include "text/page/context.h"
#include "text/page/number_field.h"

namespace qz::text {

// The page total as the frame prints it: "#####0.00" right-aligned in 9 columns; a total whose
// text is longer than 9 is too wide for its field (number_field.h): it is never cut through its
// digits.
FieldText PageTotalText(double total);

// Prints the frame and returns the lines it counts (4, or 6 with carried totals). The invoice
// number is the document's number as stored (the key its statements bind): it prints as a
// text-mode value. Page number and date print as passed (a number as a value, with its sign
// blank); the party name (text-mode text) is left out when it is empty. Callers that carry no
// totals pass 0.
int64_t PrintPageBreak(TextContext& ctx, const Value& invoiceNo, const Value& pageNo,
                       const Value& invoiceDate, double pageTotal, std::string_view partyName);

}  // namespace qz::text
