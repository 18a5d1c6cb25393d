// A formula that fails on the data prints empty, the report still renders, and the failure is
// traced once per formula, however many rows meet it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/trace.h"
#include "db/recordset.h"
#include "report/formula.h"
#include "report/document.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace formula_failure_test {

// Counts how often `part` occurs in `text`: splitting at each occurrence gives one more piece than
// there are occurrences.
size_t Count(const std::string& text, const std::string& part) {
  return Split(text, part).size() - 1;
}

class NoFields : public FormulaScope {
 public:
  // Resolves every reference to -1, so formulas compiled against this scope use only literals.
  int resolve(const FormulaRef&) override { return -1; }
  Value get(int) override { return Value::null(); }
};

TEST(FormulaFailure, ANumberBeyondADoubleGivesNullAndOneTraceLine) {
  test::TempHome home;
  NoFields scope;
  auto f = Formula::compile("Val('1E999') + 1", scope);
  EXPECT_TRUE(f->eval(scope).isNull());
  // The same compiled formula is evaluated a second time, so the count of one below shows that the
  // failure is traced once per formula, not once per evaluation.
  EXPECT_TRUE(f->eval(scope).isNull());
  const std::string trace = test::ReadFile(TraceFilePath());
  EXPECT_EQ(Count(trace, "Report formula \"Val('1E999') + 1\" could not be evaluated: Overflow"),
            1u)
      << trace;
  // A formula that evaluates writes nothing.
  auto ok = Formula::compile("Val('12') + 1", scope);
  EXPECT_EQ(ok->eval(scope).numberOr(0), 13);
  // The trace is compared byte for byte with the text read after the failure, so a successful
  // evaluation adds nothing to it.
  EXPECT_EQ(test::ReadFile(TraceFilePath()), trace);
}

TEST(FormulaFailure, TheReportRendersTheOtherFieldsOnEveryRow) {
  test::TempHome home;
  auto r = Report::fromXml(R"(<report format="quzprtwn-layout" version="1">
  <table name="t"><field name="n"/><field name="amount"/></table>
  <formula name="Scaled">Val({t.amount}) * 2</formula>
  <section kind="details" height="300">
    <field left="0" top="0" width="1000" height="300">{t.n}</field>
    <field left="1000" top="0" width="2000" height="300">{@Scaled}</field>
  </section>
</report>)");
  r->table(1).bind(db::Recordset({"n", "amount"}, {{Value(1), Value("10")},
                                                    {Value(2), Value("1E999")},
                                                    {Value(3), Value("1E999")}}));
  // Row 1 gives Val("10") * 2 = 20. Rows 2 and 3 overflow, so {@Scaled} prints empty and only
  // their n shows.
  EXPECT_EQ(r->render()->pageText(0), "1 20\n2\n3\n");
  // Two rows fail on the one formula, yet there is a single trace line.
  EXPECT_EQ(Count(test::ReadFile(TraceFilePath()), "could not be evaluated"), 1u);
}

}  // namespace formula_failure_test
}  // namespace qz::report
