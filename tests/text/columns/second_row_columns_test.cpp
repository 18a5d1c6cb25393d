// Captions of the kinds of the second layout row (distributionpara), as tables of cases.
#include "layout_fixture.h"

namespace qz::text::testing {
namespace second_row_columns_test {

// A first row of the record name with no kind switched on.
const Row kNoFirstKinds = {{"sno", "0"}};

// One switched-on kind of the second row at position 10.
Row On2(const std::string& flag, const std::string& position, const std::string& captionField,
        const std::string& caption, const Row& more = {}) {
  // Every row built here puts its kind at position 10, which is why each expected table below
  // starts with {10, ...}. The flag "-1" switches the kind on.
  Row row = {{flag, "-1"}, {position, "10"}, {captionField, caption}};
  // Extra fields, usually a size, go after the three fixed pairs. A caller that needs a different
  // position, as the weight case does, writes its own Row instead.
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

// ColumnCase keeps the first row ahead of the second, so the arguments are reordered here, and
// sizes and productDosStyle keep their defaults. The default first row switches no kind on.
// Because it names no record, it still pairs with the second row under 'INV'.
ColumnCase Case2(std::string what, Row second, ColumnTable expected, Row first = kNoFirstKinds) {
  return {std::move(what), std::move(first), std::move(second), std::move(expected)};
}

// The cases show how each kind fits its caption to a width. A size smaller than the caption cuts
// the start off: 'RsDisc' with size 5 gives "RsDis". A larger size right-sets the caption: size 9
// gives three blanks and then "RsDisc". For tradedisamt, size 8 gives width 9 and size 0 gives
// width 5. Totqty keeps 7- and 8-letter captions as they are. MrpTotal pads a 5-letter caption to
// 8. A NULL FreeAmt size falls back to 9, and an empty or NULL caption becomes one blank.
TEST(SecondRowColumns, RupeeQuantityTotalsAndExcise) {
  RunColumnCases(Db(), {
      Case2("rupee discount per quantity, size 5: cut to 5",
            On2("discountrsqty", "discountrsqtycol", "discountrsqtyprint", "'RsDisc'",
                {{"DiscountRsqtyprintsize", "5"}}),
            {{10, "RsDis"}}),
      Case2("rupee discount per quantity, size 9",
            On2("discountrsqty", "discountrsqtycol", "discountrsqtyprint", "'RsDisc'",
                {{"DiscountRsqtyprintsize", "9"}}),
            {{10, "   RsDisc"}}),
      Case2("trade discount amount, size 8 is width 9",
            On2("tradedisamt", "tradedisamtcol", "tradedisamtprintname", "'TDAmt'",
                {{"tradedisamtsize", "8"}}),
            {{10, Blanks(4, "TDAmt")}}),
      Case2("trade discount amount, size 0 is width 5, empty is one blank",
            On2("tradedisamt", "tradedisamtcol", "tradedisamtprintname", "''",
                {{"tradedisamtsize", "0"}}),
            {{10, " "}}),
      Case2("total quantity of 8 kept", On2("Totqty", "Totqtycol", "Totqtyprint", "'TotalQty'"),
            {{10, "TotalQty"}}),
      Case2("total quantity of 7 fills 7", On2("Totqty", "Totqtycol", "Totqtyprint", "'TotlQty'"),
            {{10, "TotlQty"}}),
      Case2("MRP total of 9 kept", On2("MrpTotal", "MrpTotalcol", "MrpTotalprint", "'MRP Total'"),
            {{10, "MRP Total"}}),
      Case2("MRP total of 5 in 8", On2("MrpTotal", "MrpTotalcol", "MrpTotalprint", "'MRPTt'"),
            {{10, "   MRPTt"}}),
      Case2("excise, size 6", On2("excise", "excisecol", "exciseprint", "'Excise'",
                                  {{"exciseprintsize", "6"}}),
            {{10, "Excise"}}),
      Case2("excise, size 5", On2("excise", "excisecol", "exciseprint", "'Excise'",
                                  {{"exciseprintsize", "5"}}),
            {{10, "Excis"}}),
      Case2("free amount, Null size is width 9",
            On2("FreeAmt", "FreeAmtcol", "FreeAmtprint", "'FAmt'", {{"FreeAmtprintsize", "NULL"}}),
            {{10, Blanks(5, "FAmt")}}),
      Case2("discount for net, Null caption is one blank",
            On2("DisForNet", "DisForNetcol", "DisForNetprint", "NULL",
                {{"DisForNetprintsize", "6"}}),
            {{10, " "}}),
  });
}

// Size columns come from SizeMaster rows, not from a caption field. The cases show one entry per
// size, starting at DSizecol and each one step further on. A step of 0 or NULL becomes 3, so the
// positions are 40, 43 and 46. With no sizes, nothing is added. The last case shows that these
// entries are sorted together with first-row kinds: sno at 42 falls between S at 40 and M at 44.
TEST(SecondRowColumns, SizeColumns) {
  const auto sizes = [](const std::string& step) {
    return Row{{"Dsize", "-1"}, {"DSizecol", "40"}, {"DSizeprintsize", step}};
  };
  // The blanks around M are there to show that size captions are trimmed: ' M ' comes out as "M".
  const std::vector<std::string> sml = {"'S'", "' M '", "'L'"};
  RunColumnCases(Db(), {
      {"step 0 becomes 3", kNoFirstKinds, sizes("0"), {{40, "S"}, {43, "M"}, {46, "L"}}, sml},
      {"step 4", kNoFirstKinds, sizes("4"), {{40, "S"}, {44, "M"}, {48, "L"}}, sml},
      {"a Null step counts as 0, so 3", kNoFirstKinds, sizes("NULL"),
       {{40, "S"}, {43, "M"}, {46, "L"}}, sml},
      {"no sizes: nothing added", kNoFirstKinds, sizes("4"), {}, {}},
      {"empty and Null sizes give empty captions", kNoFirstKinds, sizes("4"),
       {{40, ""}, {44, ""}}, {"''", "NULL"}},
      {"sizes take their places in the sort",
       Row{{"sno", "-1"}, {"snocol", "42"}, {"snoprint", "'Sr'"}}, sizes("4"),
       {{40, "S"}, {42, "Sr"}, {44, "M"}, {48, "L"}}, sml},
  });
}

// Godown trims trailing blanks before it cuts, keeping leading ones: '  Store  ' becomes "  Store"
// and then "  St" at size 4. It never pads, and a size of 0 or below gives the empty text. For
// instrate, sizes 8 and 5.5 both give width 9, while 6 right-sets to width 6. trateamount cuts a
// 12-letter caption down to 7.
TEST(SecondRowColumns, GodownRackRatesReplacementAndDiscountTotal) {
  const auto godown = [](const std::string& caption, const std::string& size) {
    return On2("Godown", "Godowncol", "GodownprintName", caption, {{"GodownPrintSize", size}});
  };
  const auto instrate = [](const std::string& size) {
    return On2("instrate", "instratecol", "instrateprint", "'Rate'",
               {{"instrateprintsize", size}});
  };
  const Row qtyFirstRow = {{"qtysize", "12"}};
  // The replacement kind's width depends on first-row fields as well as on its own
  // rplqtyprintsize, so each of these cases passes code(...) as its first row.
  const auto rpl = [](const std::string& caption, const std::string& size) {
    return On2("rplqty", "rplqtycol", "rplqtyprint", caption, {{"rplqtyprintsize", size}});
  };
  // Builds a first row that holds only the qty fields; no kind in it is switched on. The
  // replacement cases show qtyfreelot choosing the rule. With 7 and qtysize 12 the width is 13,
  // right-set or cut from the end. With 8, qtyalign decides the setting: 'l', even between blanks,
  // left-sets and 'c' centres. With 1 or NULL, rplqtyprintsize applies whatever qtysize says.
  const auto code = [](const std::string& c, const std::string& qtysize,
                       const std::string& align) {
    return Row{{"qtyfreelot", c}, {"qtysize", qtysize}, {"qtyalign", align}};
  };
  RunColumnCases(Db(), {
      Case2("godown: trailing blanks removed, cut to 4", godown("'  Store  '", "4"),
            {{10, "  St"}}),
      Case2("godown: not padded", godown("'Store'", "9"), {{10, "Store"}}),
      Case2("godown: an empty caption leaves the caption empty", godown("''", "9"), {{10, ""}}),
      Case2("godown: a Null caption leaves the caption empty", godown("NULL", "9"), {{10, ""}}),
      Case2("godown: size 0 gives the empty text", godown("'Store'", "0"), {{10, ""}}),
      Case2("godown: a negative size gives the empty text", godown("'Store'", "-2"),
            {{10, ""}}),
      Case2("rack cut to its size",
            On2("Rack", "Rackcol", "RackprintName", "'Rack No'", {{"RackPrintSize", "4"}}),
            {{10, "Rack"}}),
      Case2("instrate, size 8 is width 9", instrate("8"), {{10, Blanks(5, "Rate")}}),
      Case2("instrate, size 6", instrate("6"), {{10, Blanks(2, "Rate")}}),
      Case2("instrate, size 5.5 is width 9", instrate("5.5"), {{10, Blanks(5, "Rate")}}),
      Case2("rate amount of 12, size 7: cut",
            On2("trateamount", "trateamountcol", "trateamountprint", "'TradeRateAmt'",
                {{"trateamountprintsize", "7"}}),
            {{10, "TradeRa"}}),
      Case2("replacement, code 7, size 12: right-set in 13", rpl("'Replaced'", "5"),
            {{10, Blanks(5, "Replaced")}}, code("7", "12", "''")),
      Case2("replacement, code 7, size 12: 20 cut to 13", rpl("'Replacement Quantity'", "5"),
            {{10, "Replacement Q"}}, code("7", "12", "''")),
      Case2("replacement, code 6, size 8: 11 kept", rpl("'Replacement'", "5"),
            {{10, "Replacement"}}, code("6", "8", "''")),
      Case2("replacement, code 8: a lower-case l between blanks left-sets", rpl("'Rpl'", "5"),
            {{10, "Rpl    "}}, code("8", "8", "' l '")),
      Case2("replacement, code 8: c centres", rpl("'Rpl'", "5"), {{10, "  Rpl  "}},
            code("8", "8", "'c'")),
      Case2("replacement, code 8: c centres 4 letters", rpl("'Repl'", "5"), {{10, " Repl "}},
            code("8", "8", "'c'")),
      Case2("replacement, code 1: its own size, whatever qtysize", rpl("'Rpl'", "6"),
            {{10, "   Rpl"}}, code("1", "12", "'L'")),
      Case2("replacement, Null code: its own size", rpl("'Rpl'", "7"), {{10, "    Rpl"}},
            code("NULL", "12", "'L'")),
  });

  std::vector<ColumnCase> totals;
  // Each pair maps a dispertotSize to the width it should give. Sizes below 5 rise to 5, sizes
  // above 10 fall to 10, and NULL gives 10. For example, size 7 expects 4 blanks and then "Dis".
  const std::vector<std::pair<std::string, int>> widths = {
      {"4", 5}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}, {"10", 10}, {"11", 10},
      {"NULL", 10}};
  // One case per width, run in a second call on the same database. Each set() replaces the
  // previous case's rows, so these cases share no state with the ones above.
  for (const auto& [size, width] : widths) {
    totals.push_back(Case2("discount total, size " + size,
                           On2("dispertot", "dispertotCol", "dispertotPrintName", "'Dis'",
                               {{"dispertotSize", size}}),
                           {{10, Blanks(width - 3, "Dis")}}));
  }
  RunColumnCases(Db(), totals);
}

// Weight at its own position 40 with size 5 right-sets "Wt" behind three blanks. Salesman cuts to
// its size. Expiry only trims its caption and never fits it, and a caption of nothing but blanks
// still comes out as one blank.
TEST(SecondRowColumns, WeightMarginCompositionExpiryGroupSalesman) {
  std::vector<ColumnCase> cases = {
      Case2("weight", {{"Weight", "-1"}, {"wtcol", "40"}, {"wtprintname", "'Wt'"},
                       {"wtprintsize", "5"}},
            {{40, "   Wt"}}),
      Case2("salesman, size 7: cut",
            On2("salesman", "salesmanCol", "salesmanPrintName", "'Salesman Name'",
                {{"salesmanPrintsize", "7"}}),
            {{10, "Salesma"}}),
      Case2("expiry: trimmed, not fitted",
            On2("exptoprint", "exptoprintcol", "exptoprintname", "'  Expiry Date  '"),
            {{10, "Expiry Date"}}),
      Case2("expiry: blank is one blank",
            On2("exptoprint", "exptoprintcol", "exptoprintname", "'   '"), {{10, " "}}),
  };
  // Margin ignores these sizes: 8, 12, 5.5 and NULL all expect width 9, six blanks and then "Mrg".
  for (const std::string size : {"8", "12", "5.5", "NULL"}) {
    cases.push_back(Case2("margin, size " + size + " is width 9",
                          On2("MarginAmt", "MarginAmtCol", "MarginAmtPrintName", "'Mrg'",
                              {{"MarginAmtSize", size}}),
                          {{10, Blanks(6, "Mrg")}}));
  }
  // For group, sizes 0, -3 and 4.5 all expect width 5.
  for (const std::string size : {"0", "-3", "4.5"}) {
    cases.push_back(Case2("group, size " + size + " is width 5",
                          On2("Prodgroup", "ProdgroupCol", "ProdgroupPrintName", "'Grp'",
                              {{"ProdgroupPrintsize", size}}),
                          {{10, Blanks(2, "Grp")}}));
  }
  RunColumnCases(Db(), cases);

  // All eight kinds behind an open gate, in the order of the walk before the sort.
  Row all = {{"Weight", "-1"}, {"wtcol", "1"}, {"wtprintname", "'W'"},
             {"MarginAmt", "-1"}, {"MarginAmtCol", "1"}, {"MarginAmtPrintName", "'M'"},
             {"ProdComp", "-1"}, {"ProdCompCol", "1"}, {"ProdCompPrintName", "'P'"},
             {"Composition", "-1"}, {"CompositionCol", "1"}, {"CompositionPrintName", "'C'"},
             {"TotMarginAmt", "-1"}, {"TotMarginAmtCol", "1"}, {"TotMarginAmtPrintName", "'T'"},
             {"exptoprint", "-1"}, {"exptoprintcol", "1"}, {"exptoprintname", "'E'"},
             {"Prodgroup", "-1"}, {"ProdgroupCol", "1"}, {"ProdgroupPrintName", "'G'"},
             {"salesman", "-1"}, {"salesmanCol", "1"}, {"salesmanPrintName", "'S'"}};
  // All eight captions share position 1, so the expected order shows that entries at equal
  // positions keep the order they were added in. None of these kinds has a size field here: seven
  // of them right-set their letter in width 9, and expiry, which is never fitted, stays a bare
  // "E".
  RunColumnCases(Db(), {Case2("eight kinds at one position keep the walk's order", all,
                              {{1, Blanks(8, "W")}, {1, Blanks(8, "M")}, {1, Blanks(8, "P")},
                               {1, Blanks(8, "C")}, {1, Blanks(8, "T")}, {1, "E"},
                               {1, Blanks(8, "G")}, {1, Blanks(8, "S")}})});
}

// Unit turns a blank or NULL caption into the empty text, and piece quantity trims without
// fitting. The GST kinds have fixed widths: 5 for SGST%, 8 for the SGST and CGST amounts, and 10
// for taxable. For CGST, ' CGST Amount ' is trimmed and then cut to "CGST Amo". The specific cess
// kind reads SPECIFICCESS_COL, not a _PER_COL name. A NULL flag adds no entry.
TEST(SecondRowColumns, UnitGstHsnCessDiscountsAndCaseRate) {
  // Unlike the other kinds, HSN keeps the end of a long caption: 'HSNCOD' at size 4 gives "NCOD".
  // It also keeps trailing blanks. Sizes below 3, an empty size and a NULL size all give width 3.
  // An empty or NULL caption at size 5 expects four blanks.
  const auto hsn = [](const std::string& caption, const std::string& size) {
    return On2("PRODUCT_HSN", "PRODUCT_HSN_COL", "PRODUCT_HSN_PRINTNAME", caption,
               {{"PRODUCT_HSN_PRINTSIZE", size}});
  };
  RunColumnCases(Db(), {
      Case2("unit of blanks is the empty text",
            On2("UnitName", "UnitNameCol", "UnitNamePrintName", "'   '"), {{10, ""}}),
      Case2("a Null unit is the empty text",
            On2("UnitName", "UnitNameCol", "UnitNamePrintName", "NULL"), {{10, ""}}),
      Case2("piece quantity trimmed, not fitted",
            On2("PieceQty", "PieceQtyCol", "PieceQtyPrintName", "'  Pieces Quantity '"),
            {{10, "Pieces Quantity"}}),
      Case2("SGST percent empty: five blanks",
            On2("SGST_TAXPER", "SGST_TAXPER_COL", "SGST_TAXPER_PRINTNAME", "''"),
            {{10, Blanks(5)}}),
      Case2("SGST amount Null: eight blanks",
            On2("SGST_TAX", "SGST_TAX_COL", "SGST_TAX_PRINTNAME", "NULL"), {{10, Blanks(8)}}),
      Case2("taxable amount of 4 in 10",
            On2("TAXABLE_AMT", "TAXABLE_AMT_COL", "TAXABLE_AMT_PRINTNAME", "'Amt.'"),
            {{10, Blanks(6, "Amt.")}}),
      Case2("CGST amount of 11 cut to 8",
            On2("CGST_TAX", "CGST_TAX_COL", "CGST_TAX_PRINTNAME", "' CGST Amount '"),
            {{10, "CGST Amo"}}),
      Case2("third discount percent is 8 wide",
            On2("DIS3_PER", "DIS3_PER_COL", "DIS3_PER_PRINTNAME", "'Dis3%'"),
            {{10, Blanks(3, "Dis3%")}}),
      Case2("specific cess rate uses its own position and caption names",
            On2("SPECIFICCESS_PER", "SPECIFICCESS_COL", "SPECIFICCESS_PRINTNAME", "'SpC'"),
            {{10, "  SpC"}}),
      Case2("case rate in 10", On2("CaseRate", "CaseRateCol", "CaseRatePrintName", "'CsRate'"),
            {{10, Blanks(4, "CsRate")}}),
      Case2("a Null flag adds nothing",
            Row{{"IGST_TAX", "NULL"}, {"IGST_TAX_COL", "10"}, {"IGST_TAX_PRINTNAME", "'IGST'"}},
            {}),
      Case2("HSN of 3 in 6", hsn("'HSN'", "6"), {{10, " HSN "}}),
      Case2("HSN of 3 in 7", hsn("'HSN'", "7"), {{10, "  HSN  "}}),
      Case2("HSN size 2 is width 3", hsn("'H'", "2"), {{10, " H "}}),
      Case2("HSN empty size is width 3", hsn("'H'", "''"), {{10, " H "}}),
      Case2("HSN Null size is width 3", hsn("'H'", "NULL"), {{10, " H "}}),
      Case2("HSN keeps the last 4 of 6", hsn("'HSNCOD'", "4"), {{10, "NCOD"}}),
      Case2("HSN keeps trailing blanks", hsn("'HS  '", "4"), {{10, " HS   "}}),
      Case2("HSN empty caption in 5", hsn("''", "5"), {{10, Blanks(4)}}),
      Case2("HSN Null caption in 5", hsn("NULL", "5"), {{10, Blanks(4)}}),
  });
}

TEST(SecondRowColumns, NothingWithoutAPairedSecondRow) {
  // Flags alone, with no position or caption fields except one Godown caption. The test checks
  // only that second-row kinds are gated on a paired row.
  const Row allOn = {{"discountrsqty", "-1"}, {"Totqty", "-1"}, {"excise", "-1"},
                     {"Godown", "-1"},        {"rplqty", "-1"}, {"dispertot", "-1"},
                     {"Weight", "-1"},        {"UnitName", "-1"}, {"CaseRate", "-1"},
                     {"GodownprintName", "'Gd'"}};
  // Only the second row gets a record name of its own. The first row is still stored as 'INV', so
  // the two do not pair and the table stays empty.
  Row other = allOn;
  other.push_back({"recordname", "'INV_return'"});
  // The second case leaves distributionpara with no row at all, which also gives an empty table.
  RunColumnCases(Db(), {
      Case2("another record name", other, {}),
      {"no second row", kNoFirstKinds, std::nullopt, {}},
  });
}

TEST(SecondRowColumns, AddExciseColumnIgnoresTheGate) {
  // The shared database keeps whatever the last set() wrote. This test calls set() itself, so its
  // rows do not depend on the tests that ran before it.
  LayoutDb& db = Db();
  // The second row is named 'OTHER' while the first is 'INV'. Through build() this pair would add
  // nothing, as NothingWithoutAPairedSecondRow shows.
  db.set(kNoFirstKinds, Row{{"recordname", "'OTHER'"}, {"excise", "-1"}, {"excisecol", "30"},
                            {"exciseprint", "'Excise'"}, {"exciseprintsize", "9"}});
  // The rows are read exactly as stored, as in LayoutDb::build, so the mismatched record name
  // reaches AddExciseColumn unchanged.
  const TextRow first(db.conn().query("select * from distributionparameter"));
  const TextRow second(db.conn().query("select * from distributionpara"));
  ColumnTable table = {{5, "Sr"}};
  // The excise entry is appended after the existing {5, "Sr"}, and the returned 2 matches the
  // table's new size. Size 9 right-sets the 6-letter "Excise" behind three blanks.
  EXPECT_EQ(AddExciseColumn(ColumnLayout{first, second, false, &db.conn(), 0}, table), 2u);
  EXPECT_EQ(table, (ColumnTable{{5, "Sr"}, {30, "   Excise"}}));
}

}  // namespace second_row_columns_test
}  // namespace qz::text::testing
