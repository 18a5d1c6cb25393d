/*
 * Tests the number-to-words functions. NumberToWords words a whole number in the Indian grouping
 * of crore, lakh, thousand and hundred, and starts every word with a blank. AppendUnitWords adds
 * one word taken straight from the word table. Three amount forms build rupees and paise text on
 * top of NumberToWords. The last test sets up a TempHome so that the trace line written for a
 * number past the grouping can be read back.
 */
#include "base/words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/fixture.h"

namespace qz {
namespace words_test {

// Both NumberToWords tests share this case type: the number and its expected words.
struct WordsCase {
  double n;
  const char* words;
};

// Zero, negatives and values below one give "". Fractions are cut off, so 12.99 gives " Twelve".
// Past nine digits the crore count is itself worded with the grouping. For example, 12345678901 is
// 1234 crore, then 5678901 left over, which makes 56 lakh, 78 thousand and 901.
TEST(NumberToWords, IndianGroupingTable) {
  const WordsCase cases[] = {
      {0, ""},
      {-5, ""},
      {0.75, ""},
      {1, " One"},
      {5, " Five"},
      {10, " Ten"},
      {11, " Eleven"},
      {15, " Fifteen"},
      {19, " Nineteen"},
      {20, " Twenty"},
      {40, " Forty"},
      {45, " Forty Five"},
      {99, " Ninety Nine"},
      {100, " One Hundred"},
      {101, " One Hundred One"},
      {110, " One Hundred Ten"},
      {999, " Nine Hundred Ninety Nine"},
      {1000, " One Thousand"},
      {20005, " Twenty Thousand Five"},
      {100000, " One Lakh"},
      {1234567, " Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven"},
      {10000000, " One Crore"},
      {10000100, " One Crore One Hundred"},
      {99999999, " Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine"},
      {123456789,
       " Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine"},
      {999999999,
       " Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine"},
      {12.99, " Twelve"},
      // Beyond nine digits the crores are worded with the same grouping.
      {1000000000, " One Hundred Crore"},
      {12345678901, " One Thousand Two Hundred Thirty Four Crore Fifty Six Lakh Seventy Eight "
                    "Thousand Nine Hundred One"},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(NumberToWords(c.n), c.words) << "n=" << c.n;
}

// A word is appended only when the number is itself a table entry, such as 13 or 90. A compound
// such as 21, and 0, 100 or a negative number, append nothing and leave the text as "X".
TEST(AppendUnitWords, OnlyTableNumbersAppend) {
  struct Case {
    long long n;
    const char* appended;
  };
  const Case cases[] = {{1, " One"},   {13, " Thirteen"}, {20, " Twenty"}, {90, " Ninety"},
                        {0, ""},       {21, ""},          {100, ""},      {-3, ""}};
  for (const Case& c : cases) {
    std::string words = "X";
    AppendUnitWords(c.n, words);
    EXPECT_EQ(words, std::string("X") + c.appended) << "n=" << c.n;
  }
}

// "Rupees" is followed by words that already start with a blank, which gives two blanks. The
// amount is rounded to paise first: 1250.004 loses its paise, and 1250.996 carries into 1251
// rupees. The plain form adds " and  <paise>." only when paise remain. -0.001 rounds to zero, so
// no " Minus" appears.
TEST(AmountInWords, RupeesAndPaiseForms) {
  struct Case {
    double amount;
    const char* rupees;
    const char* plain;
  };
  const Case cases[] = {
      {1250.50, "Rupees  One Thousand Two Hundred Fifty and Paise  Fifty Only.",
       " One Thousand Two Hundred Fifty and  Fifty."},
      {1250, "Rupees  One Thousand Two Hundred Fifty Only.", " One Thousand Two Hundred Fifty"},
      {1250.004, "Rupees  One Thousand Two Hundred Fifty Only.",
       " One Thousand Two Hundred Fifty"},
      {0.5, "Rupees  and Paise  Fifty Only.", " and  Fifty."},
      {0.05, "Rupees  and Paise  Five Only.", " and  Five."},
      {0, "Rupees  Only.", ""},
      // Rounded to paise first: .995 carries into the rupees.
      {1250.996, "Rupees  One Thousand Two Hundred Fifty One Only.",
       " One Thousand Two Hundred Fifty One"},
      {0.995, "Rupees  One Only.", " One"},
      {2.675, "Rupees  Two and Paise  Sixty Eight Only.", " Two and  Sixty Eight."},
      // A negative amount is its absolute value after " Minus".
      {-5.25, "Rupees  Minus Five and Paise  Twenty Five Only.", " Minus Five and  Twenty Five."},
      {-0.001, "Rupees  Only.", ""},
      {1000000000, "Rupees  One Hundred Crore Only.", " One Hundred Crore"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmountInWords(c.amount), c.rupees) << "amount=" << c.amount;
    EXPECT_EQ(AmountInWordsPlain(c.amount), c.plain) << "amount=" << c.amount;
  }
}

// The reports' form: the same words and rounding with one blank between words; an amount below
// one rupee names its paise alone.
TEST(AmountInWordsForReports, OneBlankBetweenWords) {
  // Here zero is worded as "Zero", and an amount below one rupee drops the rupees part. For
  // example, -0.5 gives "Minus Paise Fifty Only.". 1234567890123.45 has 123456 crore, which is
  // worded as one lakh twenty three thousand and so on.
  struct Case {
    double amount;
    const char* words;
  };
  const Case cases[] = {
      {2048.48, "Rupees Two Thousand Forty Eight and Paise Forty Eight Only."},
      {1250, "Rupees One Thousand Two Hundred Fifty Only."},
      {1, "Rupees One Only."},
      {0.5, "Paise Fifty Only."},
      {0.05, "Paise Five Only."},
      {0.995, "Rupees One Only."},  // rounded to paise first
      {0.004, "Rupees Zero Only."},
      {0, "Rupees Zero Only."},
      {-0.001, "Rupees Zero Only."},
      {12345678.9, "Rupees One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight and "
                   "Paise Ninety Only."},
      {1234567890123.45, "Rupees One Lakh Twenty Three Thousand Four Hundred Fifty Six Crore Seventy Eight "
                         "Lakh Ninety Thousand One Hundred Twenty Three and Paise Forty Five Only."},
      {-5.25, "Rupees Minus Five and Paise Twenty Five Only."},
      {-0.5, "Minus Paise Fifty Only."},
      {-1000000000, "Rupees Minus One Hundred Crore Only."},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountInWordsForReports(c.amount), c.words) << "amount=" << c.amount;
}

// Where the grouping would say "Crore" twice, the words are the number itself, traced; a value
// from the database such as 1e300 reaches this.
TEST(NumberToWords, BeyondTheGroupingPrintsTheNumberWithATraceLine) {
  test::TempHome home;
  // 99999999999999 is 9999999 crore plus 9999999, so it can still be worded. From 1e14 on, the
  // crore count would itself need a crore, so the number is printed instead. Up to 15 digits it
  // appears as a truncated whole number, and beyond that in exponent form with 15 significant
  // digits.
  const WordsCase cases[] = {
      {99999999999999, " Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine Crore "
                       "Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine"},
      {100000000000000, " 100000000000000"},
      {123456789012345.6, " 123456789012345"},
      {1e20, " 1E+20"},
      {1e300, " 1E+300"},
      {1.7976931348623157e308, " 1.79769313486232E+308"},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(NumberToWords(c.n), c.words) << "n=" << c.n;
  // The amount forms wrap the printed number in their usual frame. A negative amount still gets "
  // Minus" before its absolute value.
  EXPECT_EQ(AmountInWords(1e300), "Rupees  1E+300 Only.");
  EXPECT_EQ(AmountInWords(-1e20), "Rupees  Minus 1E+20 Only.");
  EXPECT_EQ(AmountInWordsPlain(1e20), " 1E+20");
  EXPECT_EQ(AmountInWordsForReports(1e20), "Rupees 1E+20 Only.");
  // One trace line names the number that could not be worded.
  const std::string trace = test::ReadFile(home.file("quzprtwn_trace.txt"));
  EXPECT_NE(trace.find("| Amount in words: 1E+300 is beyond what the Indian grouping words; the "
                       "number itself is printed.\r\n"),
            std::string::npos)
      << trace;
}

}  // namespace words_test
}  // namespace qz
