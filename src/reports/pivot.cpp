// The variety pivot of the document reports.
#include "reports/pivot.h"

namespace qz::reports {

namespace {

// The column of slot `i` of a branch: A, A1, A2, ... (likewise B and C).
std::string SlotName(char letter, int i) {
  // The first slot gets the bare letter: for example, 'A' with 0 gives "A" and 'A' with 3 gives
  // "A3".
  return std::string(1, letter) + (i ? std::to_string(i) : "");
}

// One branch: the keys, then A.., B.., C.. of which `kind` reads the slots and the others are 0.
Sql PivotBranch(const PivotSpec& spec, std::string_view alias, char kind, int slots,
                std::string_view condition, const std::vector<std::string>& numbers) {
  Sql s;
  s << " SELECT invno, pno1, batchno, productPos" << (spec.entType ? ",ENTTYPE" : "");
  for (char letter : {'A', 'B', 'C'}) {
    for (int i = 0; i < slots; ++i) {
      // Every branch lists the same columns, so the Union All lines them up. For example, two
      // slots of kind 'B' give 0 AS A, 0 AS A1, [1] AS B, [2] AS B1, 0 AS C, 0 AS C1.
      if (letter == kind)
        s << ", [" << std::to_string(i + 1) << "] AS " << SlotName(letter, i);
      else
        s << ", 0 AS " << SlotName(letter, i);
    }
  }
  s << " FROM " << spec.table << (alias.empty() ? "" : " ") << alias << " WHERE " << condition
    << " AND (invno IN (";
  s.in(numbers);
  s << "))";
  // A Null EntType counts as the branch's entry type, so such rows pass the test.
  if (spec.branchEntType)
    s << " AND IIF(EntType IS NOT NULL,EntType," << std::to_string(spec.branchEntType) << ") = ("
      << std::to_string(spec.branchEntType) << ")";
  return s;
}

Sql Pivot(const PivotSpec& spec, const std::vector<std::string>& numbers, int slots,
          const std::vector<std::string>& outNames) {
  // Only the fifteen-slot form lets a Null QFR count as Q; the two-slot form needs QFR = 'Q'
  // exactly.
  const std::string qTest = slots == 15
                                ? "IIF(" + spec.table + ".QFR IS NULL,'Q'," + spec.table +
                                      ".QFR) = ('Q')"
                                : "(QFR = 'Q')";
  Sql s;
  s << "(SELECT invno, pno1, batchno, productPos" << (spec.entType ? ",ENTTYPE" : "");
  size_t k = 0;
  // k walks outNames in step with A, B, C and their slots, so outNames must hold 3 × slots names:
  // 45 for fifteen slots and 6 for two.
  for (char letter : {'A', 'B', 'C'})
    for (int i = 0; i < slots; ++i, ++k)
      s << ", SUM(" << SlotName(letter, i) << ") AS " << outNames[k];
  s << " FROM (";
  s << PivotBranch(spec, "", 'A', slots, qTest, numbers) << " Union All "
    << PivotBranch(spec, spec.table + "_2", 'B', slots, "(QFR = 'F')", numbers) << " Union All "
    << PivotBranch(spec, spec.table + "_1", 'C', slots, "(QFR = 'R')", numbers);
  // The text ends in "ON (...)", so the caller must write the lines table and LEFT JOIN before it.
  // A numeric key compares the lines' number with Val(AA.INVNO).
  s << ") AS derivedtbl_1 GROUP BY invno, pno1, batchno, productPos"
    << (spec.entType ? ",ENTTYPE" : "") << ") AS AA ON (" << spec.lines
    << ".productPos=AA.productPos) AND (" << spec.lines << ".batchno=AA.batchno) AND ("
    << spec.lines << ".pno1=AA.pno1) AND (" << spec.lines << "." << spec.lineNumber
    << (spec.numericKey ? "=Val(AA.INVNO)))" : "=AA.INVNO))");
  return s;
}

// UV, FUV and RUV follow the A, B and C groups, so UV1..UV15 are the Q slots.
std::vector<std::string> Names15() {
  std::vector<std::string> n;
  for (std::string_view p : {"UV", "FUV", "RUV"})
    for (int i = 1; i <= 15; ++i) n.push_back(std::string(p) + std::to_string(i));
  return n;
}

// These pair up with A, A1, B, B1, C, C1 in order.
const std::vector<std::string> kNames2 = {"QuantityStrip", "QuantityTab", "QTYFREESTRIP",
                                          "QTYFREETAB",    "RPLQTYSTRIP", "RPLQTYTAB"};

}  // namespace

Sql VarietyPivot15(const PivotSpec& spec, const std::vector<std::string>& numbers) {
  return Pivot(spec, numbers, 15, Names15());
}

Sql VarietyPivot2(const PivotSpec& spec, const std::vector<std::string>& numbers) {
  return Pivot(spec, numbers, 2, kNames2);
}

std::string PivotColumns15() {
  std::string out;
  for (const std::string& n : Names15()) out += (out.empty() ? "AA." : ", AA.") + n + " As " + n;
  return out;
}

std::string PivotColumns2() {
  std::string out;
  for (const std::string& n : kNames2) out += (out.empty() ? "AA." : ",AA.") + n + " as " + n;
  return out;
}

}  // namespace qz::reports
