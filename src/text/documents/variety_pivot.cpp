/*
 * Builds the Access statement text that pivots a variety table's fifteen numbered slot columns per
 * product line, plus the matching column lists for the statement that joins the pivot as "AA".
 * Each variety row is routed by its QFR into one of three union-all selects. Each select puts the
 * row's slots under its own letter (A, B or C) and literal zeros under the other two letters. The
 * outer select then sums every letter column per line key and renames it to UV, FUV or RUV.
 * PivotSelectItems and PivotGroupColumns emit the same 45 names in the same order.
 */
#include "text/documents/variety_pivot.h"

#include <utility>

namespace qz::text {

namespace {

// These keys are both the select list and the GROUP BY of the pivot. OwnKindVariety appends
// ",EntType", so that column is grouped as well.
constexpr std::string_view kLineKeys = "invno, pno1, batchno, productPos";

// "X AS p, X1 AS p2, ..." for the fifteen slots of one letter: `source(k)` gives slot k's value.
template <typename F>
std::string Slots(F source, std::string_view letter) {
  std::string s;
  // Slot 1 takes the bare letter and slot k takes suffix k-1: "[1] AS A", "[2] AS A1", up to "[15]
  // AS A14". PivotSums relies on the same offset.
  for (int k = 1; k <= 15; ++k) {
    if (k > 1) s += ", ";
    s += source(k);
    s += " AS ";
    s += letter;
    if (k > 1) s += std::to_string(k - 1);
  }
  return s;
}

// The slot columns of one select: the row's own slots under the letter `which`, 0 under the
// other two.
std::string SlotColumns(char which) {
  std::string s;
  for (char letter : {'A', 'B', 'C'}) {
    if (letter != 'A') s += ", ";
    // The zero columns give all three selects the same 45 columns in the same order, which UNION
    // ALL requires because it matches columns by position. For example, SlotColumns('B') yields "0
    // AS A, ..., 0 AS A14, [1] AS B, ..., [15] AS B14, 0 AS C, ...".
    s += Slots(
        [&](int k) { return letter == which ? "[" + std::to_string(k) + "]" : std::string("0"); },
        std::string(1, letter));
  }
  return s;
}

std::string PivotSums() {
  std::string s;
  const std::pair<char, std::string_view> kinds[] = {{'A', "UV"}, {'B', "FUV"}, {'C', "RUV"}};
  for (const auto& [letter, name] : kinds)
    for (int k = 1; k <= 15; ++k) {
      if (!s.empty()) s += ", ";
      s += "SUM(";
      s += letter;
      // The letter suffix is one less than the output number, so SUM(B1) AS FUV2 and SUM(C14) AS
      // RUV15.
      if (k > 1) s += std::to_string(k - 1);
      s += ") AS ";
      s += name;
      s += std::to_string(k);
    }
  return s;
}

// The 45 pivot column names, each through `item`, joined by ",".
template <typename F>
std::string PivotColumns(F item) {
  std::string s;
  for (std::string_view name : {"UV", "FUV", "RUV"})
    for (int k = 1; k <= 15; ++k) {
      // These names are joined by "," with no space, unlike the ", " used in PivotSums.
      if (!s.empty()) s += ",";
      s += item(std::string(name) + std::to_string(k));
    }
  return s;
}

}  // namespace

VarietyTable SingleKindVariety(std::string_view table) {
  return {std::string(table), std::string(kLineKeys), ""};
}

VarietyTable OwnKindVariety(std::string_view table, int entryType) {
  return {std::string(table), std::string(kLineKeys) + ",EntType",
          " AND (EntType = " + std::to_string(entryType) + ")"};
}

std::string FifteenSlotPivot(const VarietyTable& v) {
  const std::string& t = v.table;
  // Only the Q select maps a Null QFR to 'Q' through IIF; the F and R selects compare QFR
  // directly, so a row with a Null QFR counts only toward UV. The own-kind condition follows each
  // select's invno placeholder.
  return "SELECT   " + v.keys + ", " + PivotSums() + " FROM (" + "SELECT  " + v.keys + ", " +
         SlotColumns('A') + " From " + t + " WHERE IIF(" + t + ".QFR IS NULL,'Q'," + t +
         ".QFR) = ('Q') AND (invno =?)" + v.own + " Union All " + "SELECT  " + v.keys + ", " +
         SlotColumns('B') + " FROM " + t + " " + t + "_2 WHERE (QFR = 'F') AND (invno =?)" + v.own +
         " Union All " + "SELECT  " + v.keys + ", " + SlotColumns('C') + " FROM   " + t + " " + t +
         "_1 WHERE (QFR = 'R') AND (invno =?)" + v.own + ") derivedtbl_1 GROUP BY " + v.keys;
}

std::string PivotSelectItems() {
  return PivotColumns([](const std::string& n) { return "AA." + n + " As " + n; });
}

std::string PivotGroupColumns() {
  return PivotColumns([](const std::string& n) { return "AA." + n; });
}

}  // namespace qz::text
