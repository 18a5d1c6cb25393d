// Values the footer computes for single items: the calculator items ZEBCAL(...), RSINWORDS(...)
// and AMTINWORDS(...), the blank-line filler ADJUSTMIDSPACE and the group list of a sale
// re-joined into short lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/footer/footer_context.h"

namespace qz::text {

// ZEBCAL's expression ("!SALE:GROSS!*2", "2*!SALE:GROSS!+10"): strictly left to right, the
// numbers written in it counting as operands, "#########0.00"; nullopt when a step fails (a field
// or number that is not a number, a division by zero, two operands without an operator between,
// a "!" without its partner, an empty "!!", a result out of range). Never loops.
std::optional<std::string> EvaluateFooterExpression(TextContext& ctx, std::string_view expression,
                                                    const TextRow& document);

// When the value holds a calculator item (the first of "ZEBCAL", "RSINWORDS", "AMTINWORDS"
// found anywhere in it, upper-cased, with "(" after it and ")" after that), replaces the value
// by the item's result and returns true. A ZEBCAL that fails gives an empty value (traced).
bool ApplyCalculatorItem(FooterContext& fc, std::string& value);

// ADJUSTMIDSPACE: pagelength - (the caller's lines + footersize) is kept as the footer's
// mid-space count, and that many lines plus one are written blank (" " at column 1, ended).
// Without a pagelength or footersize nothing is written or counted.
void AdjustMidSpace(FooterContext& fc);

// The sale's group list "A:10.00, B:5.00, Net Amount:15.00 " re-joined with "," into lines
// shorter than 100 characters; each further line starts with CR LF ",".
std::string RejoinGroupAmounts(std::string_view groupList);

}  // namespace qz::text
