// The pack date, the cases (with CasesCell) and the total quantity.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace pack_and_case_cells_test {

// Turns the pack-date cell on at column 16, so the cases below vary only the line and the pack
// rows behind it.
const Columns kPackDate = {{"packqty", Yes()}, {"packqtycol", Value(16)}};

// Places the cases cell at column 18 under the given case rule. In these tests No gives the
// whole-and-loose count, Yes gives the count labelled from the unit's sub-heads, and Null leaves
// the cell empty.
Columns Cases(Value rule) {
  return {{"cases", Yes()}, {"casescol", Value(18)}, {"casecalculation", rule}};
}

// A line of s units: quantity s - 2, 2 free, no replacement.
Columns Units(double s) { return {{"quantity", Value(s - 2)}, {"freequantity", Value(2.0)}}; }

// Each case names the line's pack. A pack number with blanks around it still finds its row. A
// missing row, a Null pack or a Null date each print a single blank rather than no cell.
TEST(PackCells, PackDate) {
  RunCellCases(Db(), {
      {"the pack's date", kPackDate, Columns{}, {}, "PACKQTY", {{16, "05/04/24"}}},
      {"a pack number with blanks around it", kPackDate, Columns{},
       {{"packno", Value(" PK/1 ")}}, "PACKQTY", {{16, "05/04/24"}}},
      {"a pack without a row: one blank", kPackDate, Columns{}, {{"packno", Value("PK/9")}},
       "PACKQTY", {{16, " "}}},
      {"no pack: one blank", kPackDate, Columns{}, {{"packno", Null()}}, "PACKQTY", {{16, " "}}},
      {"a pack without a date: one blank", kPackDate, Columns{}, {}, "PACKQTY", {{16, " "}},
       Value(""), "UPDATE pack SET invdate = NULL;"},
      {"the flag off: no cell", {{"packqty", No()}, {"packqtycol", Value(16)}}, Columns{}, {},
       "PACKQTY", {}},
  });
}

// Units(30) at 12 gives 2 whole cases and 30 - 24 = 6 loose units, shown as "2-6". With no
// remainder the dash is dropped. A negative size multiplies instead of dividing, so 3 at -2 is 3 ×
// 2 = 6.
TEST(PackCells, CasesByTheCaseRule) {
  RunCellCases(Db(), {
      {"30 at 12: 2-6", Cases(No()), Columns{}, Units(30), "CASES", {{18, "2-6"}}, Value(12.0)},
      {"24 at 12: 2", Cases(No()), Columns{}, Units(24), "CASES", {{18, "2"}}, Value(12.0)},
      // Whole cases truncate toward zero; the loose units keep their sign (not -3--6).
      {"-30 at 12: -2--6", Cases(No()), Columns{}, {{"quantity", Value(-30.0)},
       {"freequantity", Value(0.0)}}, "CASES", {{18, "-2--6"}}, Value(12.0)},
      {"7.5 at 12: 0-8 (the loose units rounded half to even)", Cases(No()), Columns{},
       Units(7.5), "CASES", {{18, "0-8"}}, Value(12.0)},
      {"3 at -2: 6", Cases(No()), Columns{}, Units(3), "CASES", {{18, "6"}}, Value(-2.0)},
      {"3.25 at -2: 6.5", Cases(No()), Columns{}, Units(3.25), "CASES", {{18, "6.5"}},
       Value(-2.0)},
      {"the replacement quantity counts", Cases(No()), Columns{},
       {{"quantity", Value(20.0)}, {"freequantity", Value(2.0)}, {"repqty", Value(2.0)}}, "CASES",
       {{18, "2"}}, Value(12.0)},
      {"a Null replacement quantity counts 0", Cases(No()), Columns{}, {{"repqty", Null()}},
       "CASES", {{18, "1"}}, Value(12.0)},
      // No units per case: nothing converted, the units count as loose.
      {"30 at 0: 0-30", Cases(No()), Columns{}, Units(30), "CASES", {{18, "0-30"}}, Value(0.0)},
      {"30 at Null: 0-30", Cases(No()), Columns{}, Units(30), "CASES", {{18, "0-30"}}, Null()},
      {"a Null rule: empty", Cases(Null()), Columns{}, Units(30), "CASES", {{18, ""}},
       Value(12.0)},
      {"the flag off: no cell", {{"cases", No()}, {"casescol", Value(18)}}, Columns{}, Units(30),
       "CASES", {}, Value(12.0)},
  });
}

// With the sub-heads, the packing's first part above 0 picks the label and the count. Packing 10
// has no such part, so it falls back to the whole-and-loose 2-6 with the case label.
TEST(PackCells, CasesWithTheUnitsSubHeads) {
  RunCellCases(Db(), {
      {"packing 2-0-0: two cases", Cases(Yes()), Columns{}, Units(30), "CASES",
       {{18, "2 CASE(12)"}}, Value(12.0)},
      {"packing 0-3-0: three boxes, labelled with the packing", Cases(Yes()), Columns{},
       Units(30), "CASES", {{18, "3 BOX(0-3-0)"}}, Value(12.0),
       "UPDATE product SET packing = '0-3-0';"},
      {"packing 0-0-4: four packs, labelled with the pack figure", Cases(Yes()), Columns{},
       Units(30), "CASES", {{18, "4 PACK(10x10)"}}, Value(12.0),
       "UPDATE product SET packing = '0-0-4';"},
      {"packing 10: cases of the quantity", Cases(Yes()), Columns{}, Units(30), "CASES",
       {{18, "2-6 CASE(12)"}}, Value(12.0), "UPDATE product SET packing = '10';"},
      {"a unit without a row: no labels", Cases(Yes()), Columns{}, Units(30), "CASES",
       {{18, "2 "}}, Value(12.0), "UPDATE product SET unit = 9;"},
      // Two cases a unit: 30 units are 60 cases, never a division by the negative size.
      {"packing 10 at -2: cases per unit", Cases(Yes()), Columns{}, Units(30), "CASES",
       {{18, "60 CASE(-2)"}}, Value(-2.0), "UPDATE product SET packing = '10', noofcase = -2;"},
  });
}

// The cases a document's total adds for a line: units / units per case, units x the cases per
// unit of a negative size, none without a size.
TEST(PackCells, CaseCountOfADocumentTotal) {
  // Worked: 30 / 12 = 2.5, and 10 at -0.25 is 10 × 0.25 = 2.5. A size of 0 counts no cases rather
  // than dividing by zero.
  struct Case {
    double units, perCase, cases;
  } cases[] = {{30, 12, 2.5},   {24, 12, 2},   {-30, 12, -2.5}, {10, -0.25, 2.5},
               {3, -2, 6},      {30, 0, 0},    {0, 12, 0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CaseCount(c.units, c.perCase), c.cases) << c.units << " at " << c.perCase;
  // A count with no remainder prints as its whole number. A fractional one such as 1 × 0.333 shows
  // two decimals without a leading zero.
  EXPECT_EQ(WholeAndLooseCases(3, -2), "6");
  EXPECT_EQ(WholeAndLooseCases(1, -0.333), ".33");
}

// CasesCell is called directly with product, packing, unit, quantity and units per case, so each
// case varies these without changing the database rows.
TEST(PackCells, CasesCellOfTheStockPrinter) {
  CellsDb& db = Db();
  db.Standard();
  // The layout columns are empty because the cases below call CasesCell directly instead of going
  // through a layout flag.
  db.Layout({}, Columns{});
  CellsJob job(db);
  struct Case {
    const char* what;
    Value product, packing, unit;
    double quantity;
    Value perCase;
    std::string expected;
  } cases[] = {
      {"the first part", Value(101), Value("2-0-0"), Value("Strip"), 30, Value(12.0), "2 CASE(12)"},
      {"no part above 0", Value(101), Value("0-0-0"), Value("Strip"), 30, Value(12.0),
       "2-6 CASE(12)"},
      {"the unit found without regard to case", Value(101), Value("2-0-0"), Value("STRIP"), 30,
       Value(12.0), "2 CASE(12)"},
      {"no product: empty brackets", Value(999), Value(""), Value("Strip"), 30, Value(12.0),
       "2-6 CASE()"},
      {"no unit: no labels", Value(101), Value(""), Value("Kg"), 30, Value(12.0), "2-6 "},
      {"no units per case: all loose", Value(101), Value(""), Value("Strip"), 30, Value(0.0),
       "0-30 CASE(12)"},
      {"a Null product and unit", Null(), Null(), Null(), 24, Value(12.0), "2 "},
  };
  // The unit is matched without regard to case. An unknown product gives empty brackets, and an
  // unknown unit drops the label but leaves a trailing blank. Units per case of 0 leaves all 30
  // units loose.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CasesCell(job.job(), c.product, c.packing, c.unit, c.quantity, c.perCase),
              c.expected);
  }
}

// The total is quantity plus free plus replacement, right-set in 7 columns; for example 0.5 + 2 =
// 2.5. 12345676 + 2 = 12345678 has eight figures, so the cell fills with "#" and carries the
// figures whole as its third element.
TEST(PackCells, TotalQuantity) {
  const Columns total = {{"totqty", Yes()}, {"totqtycol", Value(22)}};
  RunCellCases(Db(), {
      {"10 + 2 + 0", {}, total, {}, "totqty", {{22, "     12"}}},
      {"0.5 + 2: 2.5", {}, total, {{"quantity", Value(0.5)}}, "totqty", {{22, "    2.5"}}},
      {"0.25 + 0: .25", {}, total, {{"quantity", Value(0.25)}, {"freequantity", Value(0.0)}},
       "totqty", {{22, "    .25"}}},
      {"a Null replacement quantity counts 0", {}, total, {{"repqty", Null()}}, "totqty",
       {{22, "     12"}}},
      {"12345678 is too wide", {}, total, {{"quantity", Value(12345676.0)}}, "totqty",
       {{22, "#######", "12345678"}}},
  });
}

}  // namespace pack_and_case_cells_test
}  // namespace qz::text::testing
