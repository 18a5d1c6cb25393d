// The value type: kinds, raw access, truth of flags, and the error numbers of trace lines.
#include <gtest/gtest.h>

#include <limits>

#include "base/error.h"
#include "base/value.h"

namespace qz {
namespace value_test {

// Null is unequal to both empty text and Empty. The raw accessors do not convert: a Value of
// another kind returns that accessor's zero or "".
TEST(Value, KindsAndRawAccess) {
  EXPECT_EQ(Value().kind(), Value::Kind::Empty);
  EXPECT_EQ(Value::null().kind(), Value::Kind::Null);
  EXPECT_EQ(Value(true).kind(), Value::Kind::Boolean);
  EXPECT_EQ(Value(3).kind(), Value::Kind::Integer);
  EXPECT_EQ(Value(3.5).kind(), Value::Kind::Double);
  EXPECT_EQ(Value::date(1).kind(), Value::Kind::Date);
  EXPECT_EQ(Value("x").kind(), Value::Kind::Text);
  EXPECT_FALSE(Value::null() == Value(""));
  EXPECT_FALSE(Value::null() == Value());
  // Raw access of another kind gives the kind's zero.
  EXPECT_EQ(Value("x").integer(), 0);
  EXPECT_EQ(Value(3).text(), "");
  EXPECT_EQ(Value(3).dbl(), 0);
}

TEST(Value, Conversions) {
  // True converts to -1. Text is parsed after surrounding blanks are removed, and Empty gives 0.
  // Null and text that is not a number throw.
  EXPECT_EQ(Value(true).toDouble(), -1);
  EXPECT_EQ(Value(" 2.5 ").toDouble(), 2.5);
  EXPECT_EQ(Value().toDouble(), 0);
  EXPECT_THROW(Value::null().toDouble(), Error);
  EXPECT_THROW(Value("2x").toDouble(), Error);
  EXPECT_EQ(Value::null().numberOr(), 0);
  EXPECT_EQ(Value("2x").numberOr(7), 7);
  EXPECT_EQ(Value("4").numberOr(7), 4);
  EXPECT_EQ(Value::null().textOrEmpty(), "");
  EXPECT_EQ(Value().textOrEmpty(), "");
  EXPECT_EQ(Value(0.5).textOrEmpty(), "0.5");
  EXPECT_THROW(Value::null().toText(), Error);
  EXPECT_EQ(Value::null().debugString(), "Null");
  EXPECT_EQ(Value().debugString(), "Empty");
  EXPECT_EQ(Value::date(45748).debugString(), "01/04/2025");
}

// A stored code or count is taken whole; a number no 64-bit whole number holds is no code at all.
TEST(Value, WholeNumbers) {
  // Values are truncated toward zero. An int64 is read through a double, so 2^53 + 1 comes back as
  // 2^53. -2^63 is exact and fits, but 2^63, infinity, NaN, text that overflows or is not a
  // number, Null and Empty all give the fallback.
  struct Case {
    Value value;
    int64_t whole;
  };
  const Case cases[] = {
      {Value(12.7), 12},
      {Value(-3.9), -3},
      {Value("41"), 41},
      {Value(int64_t{9007199254740993}), 9007199254740992},  // read as a double
      {Value(-0x1p63), std::numeric_limits<int64_t>::min()},
      {Value(0x1p63), -1},
      {Value(1e300), -1},
      {Value(-1e19), -1},
      {Value(std::numeric_limits<double>::quiet_NaN()), -1},
      {Value(std::numeric_limits<double>::infinity()), -1},
      {Value("1e400"), -1},
      {Value("2x"), -1},
      {Value::null(), -1},
      {Value(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.wholeOr(-1), c.whole) << c.value.debugString();
}

// isYes holds only for values that equal -1: True, -1, -1.0 and "-1". truthy holds for any nonzero
// number and for "true" in any case. That is why 1 and "True" are truthy but not yes. Text that is
// not a number is false for both.
TEST(Value, TruthOfFlags) {
  struct Case {
    Value value;
    bool truthy;
    bool yes;
  };
  const Case cases[] = {
      {Value::null(), false, false}, {Value(), false, false},     {Value(true), true, true},
      {Value(false), false, false},  {Value(-1), true, true},     {Value(1), true, false},
      {Value(0), false, false},      {Value(-1.0), true, true},   {Value("True"), true, false},
      {Value("true"), true, false},  {Value("-1"), true, true},   {Value("0"), false, false},
      {Value("abc"), false, false},  {Value(""), false, false},   {Value("2"), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.truthy(), c.truthy) << c.value.debugString();
    EXPECT_EQ(c.value.isYes(), c.yes) << c.value.debugString();
  }
}

TEST(Error, NumbersOfTheKinds) {
  struct Case {
    ErrorKind kind;
    int number;
  };
  const Case cases[] = {
      {ErrorKind::TypeMismatch, 13},      {ErrorKind::Overflow, 6},
      {ErrorKind::DivisionByZero, 11},    {ErrorKind::InvalidArgument, 5},
      {ErrorKind::FileNotFound, 53},      {ErrorKind::FileIo, 75},
      {ErrorKind::NoCurrentRecord, 3021}, {ErrorKind::ItemNotFound, 3265},
      {ErrorKind::ObjectClosed, 3704},    {ErrorKind::SqlError, -2147217900},
      {ErrorKind::DatabaseOpen, -2147467259}, {ErrorKind::ReportEngine, -2147206461},
      {ErrorKind::NotBuilt, 438},
  };
  // Each kind maps to the fixed number that trace lines show as Err.
  for (const auto& c : cases) EXPECT_EQ(errorNumber(c.kind), c.number);
}

// A trace line reads "<name> error. Err=N; Desc=D; Erl=L". An exception that is not an Error takes
// InvalidArgument's number 5 and its what() text.
TEST(Error, TraceText) {
  EXPECT_EQ(errorTraceText("Main", Error(ErrorKind::TypeMismatch, "Type mismatch"), 44),
            "Main error. Err=13; Desc=Type mismatch; Erl=44");
  EXPECT_EQ(errorTraceText("WindowsPrintingCustom", std::runtime_error("odd"), 0),
            "WindowsPrintingCustom error. Err=5; Desc=odd; Erl=0");
}

}  // namespace value_test
}  // namespace qz
