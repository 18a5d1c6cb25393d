// Amounts in words, Indian grouping (Crore, Lakh, Thousand, Hundred), each word preceded by a
// blank. Used by the text printers and by the report engine's formula function.
#pragma once

#include <string>

namespace qz {

// The words of a whole number of up to nine digits (" One Lakh Twenty Three Thousand"); for
// n >= 10^9 the part above a crore is worded with the same grouping before " Crore".
// 0 gives "" (the caller's forms decide what a zero prints).
std::string NumberToWords(double n);
// "Rupees <words> and Paise <words> Only." with the rounding to paise of the amount first.
std::string AmountInWords(double amount);

}  // namespace qz
