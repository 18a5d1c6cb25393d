/*
 * Checks what the footer prints from other adjustments: each row's amount, on-amount, percentage,
 * account and remark on sales and transfer-outs, one printed line per row, running subtotals, and
 * the SALEEXTRAADJ and TOUTEXTRAADJ blocks. The fixture adds three adjustment accounts and a
 * transfer-out T1 and a sale, both with otheradj 1. Rows replaces the footerdetail table, tying
 * SALE rows to S1 and any other type to T1. Value1 opens the matching document and prints one
 * keyword as a width-1 VBCR item, so Printed returns the bare value.
 */
#include "text/footer/other_adjustments.h"

#include <gtest/gtest.h>

#include "footer_fixture.h"

namespace qz::text::testing {
namespace other_adjustments_test {


class OtherAdjustments : public FooterFixture {
 protected:
  OtherAdjustments() {
    Insert("party", {{"pcode", Value(701)}, {"pname", Value("FREIGHT")}});
    Insert("party", {{"pcode", Value(702)}, {"pname", Value("INSURANCE")}});
    Insert("party", {{"pcode", Value(703)}, {"pname", Value("PACKING")}});
    Insert("transferout", {{"invno", Value("T1")}, {"total", Value(100.0)},
                           {"otheradj", Value(1.0)}});
    Sale({{"total", Value(100.0)}, {"gross", Value(100.0)}, {"otheradj", Value(1.0)}});
  }
  // By default a Row is a SALE row on account 701 with zero amounts and a null remark, so each
  // case sets only the fields it tests.
  struct Row {
    std::string type = "SALE";
    int pcode = 701;
    double onamount = 0, onamountper = 0, dramount = 0, cramount = 0;
    Value remarks = Value::null();
  };
  // Deleting first means each call leaves exactly the rows given. mno is S1 for SALE and T1 for
  // any other type.
  void Rows(const std::vector<Row>& rows) {
    Db().execute("delete from footerdetail");
    for (const Row& r : rows)
      Insert("footerdetail", {{"mno", Value(r.type == "SALE" ? "S1" : "T1")},
                              {"type", Value(r.type)},
                              {"pcode", Value(r.pcode)},
                              {"onamount", Value(r.onamount)},
                              {"onamountper", Value(r.onamountper)},
                              {"dramount", Value(r.dramount)},
                              {"cramount", Value(r.cramount)},
                              {"REMARKS", r.remarks}});
  }
  // What one keyword prints for one row, on a sale or on a transfer-out.
  std::string Value1(const std::string& keyword, const Row& row, Columns layout = {}) {
    Rows({row});
    const bool tout = row.type == "TOUT";
    // The document type must match the rows' type: TRANSFEROUT reads TOUT rows and SALE reads SALE
    // rows.
    call.documentType = tout ? "TRANSFEROUT" : "SALE";
    OpenDocument(tout ? "transferout" : "sale", Value(tout ? "T1" : "S1"));
    Print("~" + keyword + ",1,VBCR,1~~\r\n", layout);
    return Printed();
  }
};

TEST_F(OtherAdjustments, Amounts) {
  // The signs are opposite on the two documents. A debit of 25.5 prints -25.50 on a sale and 25.50
  // on a transfer-out, and a credit of 40 prints the reverse.
  Row saleDebit{.dramount = 25.5};
  Row toutDebit{.type = "TOUT", .dramount = 25.5};
  Row saleCredit{.cramount = 40};
  Row toutCredit{.type = "TOUT", .cramount = 40};
  EXPECT_EQ(Value1("SALEOTHERADJAMOUNT", saleDebit), "-25.50");
  EXPECT_EQ(Value1("TRANSFEROUTOTHERADJAMOUNT", toutDebit), "25.50");
  EXPECT_EQ(Value1("SALEOTHERADJAMOUNT", saleCredit), "40.00");
  EXPECT_EQ(Value1("TRANSFEROUTOTHERADJAMOUNT", toutCredit), "-40.00");
  // With SubTotalTax the sale amount prints without its sign (the subtotal carries it).
  const std::string withSubtotal =
      Value1("SALEOTHERADJAMOUNT", saleDebit, {{"SubTotalTax", Yes()}, {"taxtotalcol", Value(20)}});
  // Only the first five characters are compared, because with SubTotalTax the rule and subtotal
  // lines follow the amount.
  EXPECT_EQ(withSubtotal.substr(0, 5), "25.50");
  EXPECT_EQ(Value1("SALEOTHERADJONAMOUNT", Row{.onamount = 1500}), "1500.00");
  // A zero on-amount prints a single blank, not 0.00.
  EXPECT_EQ(Value1("SALEOTHERADJONAMOUNT", Row{}), " ");
  EXPECT_EQ(Value1("TRANSFEROUTOTHERADJONAMOUNT", Row{.type = "TOUT", .onamount = 0.5}), "0.50");
}

TEST_F(OtherAdjustments, Percentages) {
  struct Case {
    double per;
    int intimation;
    std::string sale, tout;
  };
  // On a sale, IntimationType 1 turns -12 into "12.0%" while 0 keeps "-12%". Sales drop the
  // leading zero of a fraction (".5%"), transfer-outs keep it, and 0 prints a blank on both.
  const Case cases[] = {
      {-12, 1, "12.0%", "12%"}, {-12, 0, "-12%", "-12%"}, {12, 1, "12%", "12%"},
      {0.5, 0, ".5%", "0.5%"},  {0.25, 2, ".25%", "0.25%"}, {-0.25, 1, "0.25%", "0.25%"},
      {0, 1, " ", " "},
  };
  for (const Case& c : cases) {
    Columns layout = {{"IntimationType", Value(c.intimation)}};
    EXPECT_EQ(Value1("SALEOTHERADJONAMOUNTPER", Row{.onamountper = c.per}, layout), c.sale)
        << c.per << " / " << c.intimation;
    EXPECT_EQ(Value1("TRANSFEROUTOTHERADJONAMOUNTPER", Row{.type = "TOUT", .onamountper = c.per},
                     layout),
              c.tout)
        << c.per << " / " << c.intimation;
  }
}

TEST_F(OtherAdjustments, AccountsAndRemarks) {
  struct Case {
    int intimation;
    double per;
    int pcode;
    std::string sale, tout;
  };
  // With IntimationType 2, a transfer-out adds ADD for a positive percentage and LESS for zero or
  // a negative one, while a sale adds a blank. Account 799 has no party row, so its name is empty.
  const Case cases[] = {
      {2, 5, 701, " FREIGHT", "ADD FREIGHT"},
      {2, 0, 701, " FREIGHT", "LESS FREIGHT"},
      {2, -5, 701, " FREIGHT", "LESS FREIGHT"},
      {1, 5, 701, "FREIGHT", "FREIGHT"},
      {0, 0, 799, "", ""},  // no party row: no name
      {2, 5, 799, " ", "ADD "},
  };
  for (const Case& c : cases) {
    Columns layout = {{"IntimationType", Value(c.intimation)}};
    // An empty value placed in width 1 by VBCR prints nothing.
    EXPECT_EQ(Value1("SALEOTHERADJACCOUNT", Row{.pcode = c.pcode, .onamountper = c.per}, layout),
              c.sale)
        << c.intimation << " " << c.per << " " << c.pcode;
    EXPECT_EQ(Value1("TRANSFEROUTOTHERADJACCOUNT",
                     Row{.type = "TOUT", .pcode = c.pcode, .onamountper = c.per}, layout),
              c.tout)
        << c.intimation << " " << c.per << " " << c.pcode;
  }
  // Trailing blanks of a remark go; leading ones stay.
  EXPECT_EQ(Value1("SALEOTHERADJREMARKS", Row{.remarks = Value("  BY ROAD   ")}), "  BY ROAD");
  EXPECT_EQ(Value1("SALEOTHERADJREMARKS", Row{}), "");
}

TEST_F(OtherAdjustments, LinePrintedOncePerRow) {
  Rows({{.pcode = 701, .cramount = 40}, {.pcode = 702, .dramount = 12.5}, {.pcode = 703,
                                                                           .cramount = 7}});
  const std::string line = "~SALEOTHERADJACCOUNT,1,VBCR,10~SALEOTHERADJAMOUNT,20,VBCR,8~";
  // k amounts print k lines, the first on the template line.
  EXPECT_EQ(Print(line + "~\r\n"), 3);
  EXPECT_EQ(Printed(), "FREIGHT" + Blanks(12) + "40.00\r\nINSURANCE" + Blanks(10) +
                           "-12.50\r\nPACKING" + Blanks(12) + "7.00");
  // Two characters after the last "~": the line prints once.
  EXPECT_EQ(Print(line + "  ~\r\n"), 1);
  EXPECT_EQ(Printed(), "FREIGHT" + Blanks(12) + "40.00");
  // No rows of the document's type: one blank, once.
  Rows({{.type = "TOUT", .cramount = 40}});
  EXPECT_EQ(Print(line + "~\r\n"), 1);
  // One blank for the name, 18 blanks to column 20, then one blank for the amount.
  EXPECT_EQ(Printed(), " " + Blanks(18) + " ");
}

TEST_F(OtherAdjustments, RunningSubtotalUnderEachAmount) {
  // The document's total 100, less a debit of 30, then less a debit of 20.
  Rows({{.pcode = 701, .dramount = 30}, {.pcode = 702, .dramount = 20}});
  EXPECT_EQ(Print("~SALEOTHERADJACCOUNT,1,VBCR,10~SALEOTHERADJAMOUNT,20,VBCR,8~~\r\n",
                  {{"SubTotalTax", Yes()}, {"taxtotalcol", Value(40)}}),
            6);  // each amount, its rule and its subtotal
  // The subtotals are 100-30=70 and then 70-20=50, each right-aligned in 12: "70.00" gets 7
  // blanks.
  const std::string rule = "\r\n" + NL("  ") + Blanks(31) + NL(std::string(12, '-'));
  auto subtotal = [&](const std::string& s) {
    return "\r\n" + NL("  ") + Blanks(31) + NL(Blanks(12 - s.size()) + s);
  };
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible("FREIGHT" + Blanks(12) + "30.00" + rule + subtotal("70.00") +
                          "\r\nINSURANCE" + Blanks(10) + "20.00" + rule + subtotal("50.00")));
}

TEST_F(OtherAdjustments, TransferOutRowsOnTransferOutsOnly) {
  Rows({{.type = "TOUT", .pcode = 702, .dramount = 15}});
  const std::string tmpl = "~TRANSFEROUTOTHERADJACCOUNT,1,VBCR,10~"
                           "TRANSFEROUTOTHERADJAMOUNT,12,VBCR,8~~\r\n";
  call.documentType = "TRANSFEROUT";
  OpenDocument("transferout", Value("T1"));
  Print(tmpl);
  EXPECT_EQ(Printed(), "INSURANCE  15.00");
  // A sale with the same rows' number reads only its own type.
  call.documentType = "SALE";
  OpenDocument("sale", Value("S1"));
  Print(tmpl);
  // One blank for the name, blanks up to column 12, then one blank for the amount.
  EXPECT_EQ(Printed(), " " + Blanks(10) + " ");
}

TEST_F(OtherAdjustments, BlockOfEveryRow) {
  Rows({{.pcode = 701, .dramount = 25.5}, {.pcode = 702, .cramount = 40}});
  // Two rows: four lines, two of them only SI; then the item's blank at its column.
  EXPECT_EQ(Print("~SALEEXTRAADJ,5,VBCR,1~~\r\n"), 5);
  // Each row prints a line holding only SI, then "[#]A/c:NAME Amount :value", followed by the
  // item's blank at column 5. The sign is the reverse of SALEOTHERADJAMOUNT: the debit of 25.5
  // prints 25.50.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible("\x0F\r\n[#]A/c:FREIGHT Amount :25.50\r\n\x0F\r\n"
                          "[#]A/c:INSURANCE Amount :-40.00\r\n     "));
  // otheradj 0: nothing but the blank.
  Insert("sale", {{"invno", Value("S2")}, {"otheradj", Value(0.0)}});
  OpenDocument("sale", Value("S2"));
  EXPECT_EQ(Print("~SALEEXTRAADJ,5,VBCR,1~~\r\n"), 1);
  EXPECT_EQ(Printed(), Blanks(5));
  // The transfer-out block prints the 'TOUT' rows.
  Rows({{.type = "TOUT", .pcode = 703, .cramount = 8}});
  call.documentType = "TRANSFEROUT";
  OpenDocument("transferout", Value("T1"));
  // The TEXT item prints first on its line; the block's lines follow after its line break.
  Print("TEXT,1,VBCR,4~TOUTEXTRAADJ,5,VBCR,1~~\r\n");
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible("TEXT\r\n\x0F\r\n[#]A/c:PACKING Amount :-8.00\r\n     "));
}

}  // namespace other_adjustments_test
}  // namespace qz::text::testing
