/*
 * A table-driven test of ApplyTreatment, which turns one Value into its printed form by a
 * ValueTreatment and, for the formatting treatments, a mask. Each case gives an input that is
 * text, a number, a date, Null or an empty Value, together with the expected result. On failure,
 * the loop reports the treatment as its integer along with the input.
 */
#include "text/keywords/treatments.h"

#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace treatments_test {

using T = ValueTreatment;

// mask is an empty string for every treatment that does not format.
struct TreatmentCase {
  T treatment;
  Value input;
  const char* mask;
  Value expected;
};

TEST(ValueTreatments, EachTreatmentOnTextNumberDateNullAndEmpty) {
  const Value date = Date(2023, 12, 31);
  // The trim treatments keep Null as Null, but TrimText and TrimNumber turn Null into an empty
  // Value. TrimNumber drops inner blanks and reads the leading digits ("  1 23abc" gives 123). A
  // date gives 31, the leading number of "31/12/2023". FormatValue keeps text it cannot read, and
  // with "######0" it rounds 12.6 to 13. TrimOrBlank turns "" into " " but turns all-blank text
  // into "".
  const std::vector<TreatmentCase> cases = {
      {T::LeftTrim, Value("  ab  "), "", Value("ab  ")},
      {T::LeftTrim, Value(12.5), "", Value("12.5")},
      {T::LeftTrim, Null(), "", Null()},
      {T::RightTrim, Value("  ab  "), "", Value("  ab")},
      {T::RightTrim, Value(3), "", Value("3")},
      {T::RightTrim, Null(), "", Null()},
      {T::Trim, Value("  a b  "), "", Value("a b")},
      {T::Trim, Value("\tx "), "", Value("\tx")},  // only blanks go
      {T::Trim, Null(), "", Null()},
      {T::Trim, Value(), "", Value("")},
      {T::TrimText, date, "", Value("31/12/2023")},
      {T::TrimText, Value(0.25), "", Value("0.25")},
      {T::TrimText, Null(), "", Value()},
      {T::TrimNumber, Value("  1 23abc"), "", Value("123")},
      {T::TrimNumber, Value("abc"), "", Value("0")},
      {T::TrimNumber, Value("00012"), "", Value("12")},
      {T::TrimNumber, Value(2.5), "", Value("2.5")},
      {T::TrimNumber, date, "", Value("31")},
      {T::TrimNumber, Value(), "", Value("0")},
      {T::TrimNumber, Null(), "", Value()},
      {T::FormatNumber, Value("12.5"), "########0.00", Value("12.50")},
      {T::FormatNumber, Value(""), "########0.00", Value("0.00")},
      {T::FormatNumber, Value(12345.0), "##0.00", Value("12345.00")},
      {T::FormatNumber, Value(-0.4), "##0.00", Value("-0.40")},
      {T::FormatNumber, Value(0.5), "#.00", Value(".50")},
      {T::FormatNumber, Null(), "########0.00", Value()},
      {T::FormatValue, Value("12.5"), "#########0.00", Value("12.50")},
      {T::FormatValue, Value("n/a"), "#########0.00", Value("n/a")},
      {T::FormatValue, Null(), "#########0.00", Value("")},
      {T::FormatValue, Value(12.4), "######0", Value("12")},
      {T::FormatValue, Value(12.6), "######0", Value("13")},
      {T::FormatValue, Value::date(DateSerial(2024, 1, 1) + TimeSerial(17, 5, 0)), "MEDIUM TIME",
       Value("05:05 PM")},
      {T::FormatValue, Date(2026, 3, 5), "dd/MM/yy", Value("05/03/26")},
      {T::FormatValue, Date(2024, 3, 5), "dd/MM/yyyy", Value("05/03/2024")},
      {T::FormatValue, Date(2021, 3, 5), "dd-MM-yyyy", Value("05-03-2021")},
      {T::None, Value(" x "), "", Value(" x ")},
      // Dates of the account documents: the text of the value, blanks off the left only.
      {T::LeftTrimText, date, "", Value("31/12/2023")},
      {T::LeftTrimText, Value("  5 Mar  "), "", Value("5 Mar  ")},
      {T::LeftTrimText, Null(), "", Value()},
      // A mask that keeps Null: nothing to print and nothing to count.
      {T::Mask, Value(1500.0), "########0.00", Value("1500.00")},
      {T::Mask, Value(-12.5), "########0.00", Value("-12.50")},
      {T::Mask, Null(), "########0.00", Null()},
      {T::Mask, Date(2024, 3, 5), "dd/MM/yyyy", Value("05/03/2024")},
      // A looked-up name that prints at least a blank.
      {T::TrimOrBlank, Value(" Anil "), "", Value("Anil")},
      {T::TrimOrBlank, Value(""), "", Value(" ")},
      {T::TrimOrBlank, Value("   "), "", Value("")},
      {T::TrimOrBlank, Null(), "", Value()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(ApplyTreatment(c.treatment, c.input, c.mask)), Show(c.expected))
        << static_cast<int>(c.treatment) << " of " << Show(c.input);
}

}  // namespace treatments_test
}  // namespace qz::text::testing
