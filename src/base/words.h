// Amounts in words, Indian grouping (Crore, Lakh, Thousand, Hundred), each word preceded by a
// blank. Used by the text printers and by the report engine's formula function; the text
// printers' forms keep their blanks byte for byte, the reports have a form of their own.
//
// The amount forms round to paise first (half away from zero on the decimal value), so .995
// carries into the rupees; a negative amount is worded as its absolute value after " Minus".
#pragma once

#include <string>

namespace qz {

// Appends the word of n (" One" .. " Nineteen", " Twenty", " Thirty" .. " Ninety") to words;
// any other n (0, 21, 100, a negative number) appends nothing.
void AppendUnitWords(long long n, std::string& words);

// The words of the whole part (rounded down) of n (" One Lakh Twenty Three Thousand"); for
// n >= 10^9 the part above a crore is worded with the same grouping before " Crore"
// (1,000,000,000 -> " One Hundred Crore"). 0, a negative number and a fraction below 1 give "".
// From one crore crores (10^14) on, where the grouping would repeat "Crore", the words are the
// number itself after a blank, as CStr writes it (" 100000000000000", " 1E+20"), with a trace line.
std::string NumberToWords(double n);

// "Rupees <words> and Paise <words> Only.", or "Rupees <words> Only." without paise
// (0 gives "Rupees  Only.").
std::string AmountInWords(double amount);

// The form reports print: one blank between words and none at either end. "Rupees <words> and
// Paise <words> Only.", "Rupees <words> Only." without paise, "Paise <words> Only." below one
// rupee, "Rupees Zero Only." for 0; a negative amount has "Minus" before its first number word
// ("Rupees Minus Five Only.") or, below one rupee, before "Paise".
std::string AmountInWordsForReports(double amount);

// "<words> and <words>." with paise, "<words>" alone without them (0 gives "").
std::string AmountInWordsPlain(double amount);

}  // namespace qz
