#include "base/words.h"

#include <cmath>

#include "base/convert.h"
#include "base/trace.h"

namespace qz {

namespace {

// Whole rupees from here on are beyond the grouping: one crore crores would say "Crore" twice.
// (A double also holds whole rupees exactly only below 2^53, about 9 x 10^15.)
constexpr double kWordsLimit = 1e14;

constexpr const char* kUnits[] = {"",          " One",      " Two",     " Three",
                                  " Four",     " Five",     " Six",     " Seven",
                                  " Eight",    " Nine",     " Ten",     " Eleven",
                                  " Twelve",   " Thirteen", " Fourteen", " Fifteen",
                                  " Sixteen",  " Seventeen", " Eighteen", " Nineteen"};
constexpr const char* kTens[] = {"",       "",        " Twenty",  " Thirty", " Forty",
                                 " Fifty", " Sixty",  " Seventy", " Eighty", " Ninety"};

// A group of up to two digits: 1..19 by its own word, otherwise tens then units.
void AppendTwoDigits(long long x, std::string& words) {
  if (x >= 1 && x <= 19) {
    AppendUnitWords(x, words);
  } else {
    AppendUnitWords((x / 10) * 10, words);
    AppendUnitWords(x % 10, words);
  }
}

// Below one crore: lakh (2 digits), thousand (2), hundred (1), last two; an empty group adds
// no group word.
void AppendBelowCrore(long long r, std::string& words) {
  struct Group {
    long long divisor;
    long long modulus;
    const char* word;
  };
  static constexpr Group kGroups[] = {
      {100000, 100, " Lakh"}, {1000, 100, " Thousand"}, {100, 10, " Hundred"}};
  for (const Group& g : kGroups) {
    long long x = (r / g.divisor) % g.modulus;
    if (x == 0) continue;
    AppendTwoDigits(x, words);
    words += g.word;
  }
  AppendTwoDigits(r % 100, words);
}

void AppendWords(double n, std::string& words) {
  constexpr double kCrore = 1e7;
  if (n >= kCrore) {
    double crores = std::floor(n / kCrore);
    AppendWords(crores, words);
    words += " Crore";
    n -= crores * kCrore;
    if (n < 0) n = 0;
  }
  AppendBelowCrore(static_cast<long long>(n), words);
}

struct Split {
  bool negative = false;
  double rupees = 0;
  long long paise = 0;
};

// Rounds to paise on the decimal value, then splits into whole rupees and paise.
Split SplitAmount(double amount) {
  Split s;
  if (!std::isfinite(amount)) return s;
  double r = RoundHalfAway(amount, 2);
  if (r < 0) {
    s.negative = true;
    r = -r;
  }
  s.rupees = std::floor(r);
  s.paise = std::llround((r - s.rupees) * 100);
  if (s.paise >= 100) {  // guard against a binary remainder such as .99999
    s.rupees += 1;
    s.paise -= 100;
  }
  if (s.rupees == 0 && s.paise == 0) s.negative = false;
  return s;
}

std::string RupeeWords(const Split& s) {
  return (s.negative ? std::string(" Minus") : std::string()) + NumberToWords(s.rupees);
}

}  // namespace

void AppendUnitWords(long long n, std::string& words) {
  if (n >= 1 && n <= 19) {
    words += kUnits[n];
  } else if (n >= 20 && n <= 90 && n % 10 == 0) {
    words += kTens[n / 10];
  }
}

std::string NumberToWords(double n) {
  std::string words;
  if (!std::isfinite(n)) return words;
  n = std::floor(n);
  if (n <= 0) return words;
  if (n >= kWordsLimit) {
    words = " " + CStr(n);
    Trace("Amount in words: " + words.substr(1) +
          " is beyond what the Indian grouping words; the number itself is printed.");
    return words;
  }
  AppendWords(n, words);
  return words;
}

std::string AmountInWords(double amount) {
  Split s = SplitAmount(amount);
  if (s.paise != 0)
    return "Rupees " + RupeeWords(s) + " and Paise " + NumberToWords(double(s.paise)) + " Only.";
  return "Rupees " + RupeeWords(s) + " Only.";
}

std::string AmountInWordsForReports(double amount) {
  const Split s = SplitAmount(amount);
  const std::string minus = s.negative ? "Minus " : "";
  // NumberToWords puts a blank before every word, the first included.
  const std::string rupees = NumberToWords(s.rupees), paise = NumberToWords(double(s.paise));
  if (rupees.empty() && !paise.empty()) return minus + "Paise" + paise + " Only.";
  std::string words = "Rupees " + minus + (rupees.empty() ? "Zero" : rupees.substr(1));
  if (!paise.empty()) words += " and Paise" + paise;
  return words + " Only.";
}

std::string AmountInWordsPlain(double amount) {
  Split s = SplitAmount(amount);
  if (s.paise != 0) return RupeeWords(s) + " and " + NumberToWords(double(s.paise)) + ".";
  return RupeeWords(s);
}

}  // namespace qz
