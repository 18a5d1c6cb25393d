/*
 * Tests the INWORDS keyword on a gross amount, either alone or less a rounding or adjustment
 * column. Words inserts a fresh row with its own invoice number (W1, W2, …), the gross and, when a
 * column is named, the amount to take off. It then opens that row and resolves the keyword against
 * it. The expected text uses two frames. The gross alone, or the gross less ROUNDEDOFF, is worded
 * in rupees and paise between "Rupees" and "Only.". The gross less ADJUSTMENT or PADJUSTMENT is
 * worded in whole rupees before "Rupees Only.".
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace amounts_in_words_test {

struct WordsCase {
  const char* keyword;
  Value gross;
  Value subtrahend;  // the column the keyword takes off, when it takes one off
  const char* expected;
};

class AmountsInWords : public KeywordFixture {
 protected:
  // The counter keeps invoice numbers unique across calls, so each Open finds only the row just
  // inserted. An empty column name inserts the gross alone.
  Value Words(const WordsCase& c, const std::string& table, const std::string& column) {
    std::string invno = "W" + std::to_string(++n_);
    Columns cols = {{"invno", Value(invno)}, {"gross", c.gross}};
    if (!column.empty()) cols.push_back({column, c.subtrahend});
    Insert(table, cols);
    Open(table, invno);
    return Resolve(c.keyword);
  }
  int n_ = 0;
};

TEST_F(AmountsInWords, RupeesAndPaise) {
  // Amounts are rounded to paise before wording, so 1234.004 is worded as 1234 and 1234.996 as
  // 1235. Large amounts are grouped in lakhs and crores, and a Null gross is worded like zero.
  const std::vector<WordsCase> cases = {
      {"INWORDS(SALE->GROSS)", Value(1234.56), {},
       "Rupees  One Thousand Two Hundred Thirty Four and Paise  Fifty Six Only."},
      {"INWORDS(SALE->GROSS)", Value(1234.0), {}, "Rupees  One Thousand Two Hundred Thirty Four Only."},
      {"inwords(sale->gross)", Value(1234.57), {},
       "Rupees  One Thousand Two Hundred Thirty Four and Paise  Fifty Seven Only."},
      {"INWORDS(SALE->GROSS)", Value(0.0), {}, "Rupees  Only."},
      {"INWORDS(SALE->GROSS)", Null(), {}, "Rupees  Only."},
      {"INWORDS(SALE->GROSS)", Value(0.5), {}, "Rupees  and Paise  Fifty Only."},
      {"INWORDS(SALE->GROSS)", Value(100000.0), {}, "Rupees  One Lakh Only."},
      {"INWORDS(SALE->GROSS)", Value(1000001.0), {}, "Rupees  Ten Lakh One Only."},
      {"INWORDS(SALE->GROSS)", Value(123456789.10), {},
       "Rupees  Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine and "
       "Paise  Ten Only."},
      {"INWORDS(SALE->GROSS)", Value(1234.004), {}, "Rupees  One Thousand Two Hundred Thirty Four Only."},
      {"INWORDS(SALE->GROSS)", Value(1234.996), {}, "Rupees  One Thousand Two Hundred Thirty Five Only."},
      // A billion rupees and more, and a negative amount, are worded too.
      {"INWORDS(PACKINGSLIP->GROSS)", Value(1000000000.0), {}, "Rupees  One Hundred Crore Only."},
      {"INWORDS(TRANSFEROUT->GROSS)", Value(-25.5), {}, "Rupees  Minus Twenty Five and Paise  Fifty Only."},
  };
  // Every row goes into sale even when the keyword names PACKINGSLIP or TRANSFEROUT, and the
  // expected words still come from the opened row's gross.
  for (const auto& c : cases)
    EXPECT_EQ(Show(Words(c, "sale", "")), Show(Value(c.expected))) << c.keyword << Show(c.gross);
}

TEST_F(AmountsInWords, GrossLessRoundingOrAdjustment) {
  // Worked examples: 2.03 less 0.03 is 2.00, worded "Two"; 1500 less 250.75 is 1249.25, worded
  // without its paise; 10 less 60.25 is -50.25, worded "Minus Fifty". A Null gross words nothing,
  // even with 10 to take off.
  const std::vector<std::tuple<WordsCase, std::string, std::string>> cases = {
      {{"INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->ROUNDEDOFF)", Value(2.03), Value(0.03),
        "Rupees  Two Only."}, "transferout", "roundedoff"},
      {{"INWORDS(SALE->GROSS-SALE->ROUNDEDOFF)", Value(100.4), Null(),
        "Rupees  One Hundred and Paise  Forty Only."}, "sale", "roundedoff"},
      {{"INWORDS(SALE->GROSS-SALE->ADJUSTMENT)", Value(1500.0), Value(250.75),
        " One Thousand Two Hundred Forty Nine Rupees Only."}, "sale", "adjustment"},
      // A Null adjustment takes nothing off: the gross is worded.
      {{"INWORDS(SALE->GROSS-SALE->ADJUSTMENT)", Value(1500.0), Null(),
        " One Thousand Five Hundred Rupees Only."}, "sale", "adjustment"},
      {{"INWORDS(SALE->GROSS-SALE->PADJUSTMENT)", Null(), Value(10.0), " Rupees Only."}, "sale",
       "padjustment"},
      {{"INWORDS(PACKINGSLIP->GROSS-PACKINGSLIP->ADJUSTMENT)", Value(2500000000.0), Value(0.0),
        " Two Hundred Fifty Crore Rupees Only."}, "pack", "adjustment"},
      {{"INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->PADJUSTMENT)", Value(10.0), Value(60.25),
        " Minus Fifty Rupees Only."}, "transferout", "padjustment"},
  };
  for (const auto& [c, table, column] : cases)
    EXPECT_EQ(Show(Words(c, table, column)), Show(Value(c.expected))) << c.keyword;
}

TEST_F(AmountsInWords, AnUnreadableAmountStillGivesTheFrame) {
  doc = TextRow(db::Recordset({"invno"}, {{Value("X")}}));  // no gross column
  // With no gross column to read, each form prints only its frame.
  EXPECT_EQ(Show(Resolve("INWORDS(SALE->GROSS)")), Show(Value("Rupees  Only.")));
  EXPECT_EQ(Show(Resolve("INWORDS(SALE->GROSS-SALE->ADJUSTMENT)")), Show(Value(" Rupees Only.")));
  // Blanks inside the keyword make another keyword.
  EXPECT_EQ(Show(Resolve("INWORDS(SALE->GROSS - SALE->ADJUSTMENT)")),
            Show(Value("INWORDS(SALE->GROSS - SALE->ADJUSTMENT)")));
}

}  // namespace amounts_in_words_test
}  // namespace qz::text::testing
