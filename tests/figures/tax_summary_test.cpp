/*
 * Exercises PrepareInvTaxDetail and PrepareInvTaxDetail_QUZR, which rebuild the Invtaxdetail rows
 * of one document number and type as per-account totals of on-amount and tax. Tests create plan
 * rows with P, insert headers and lines, call a function, and compare what Totals reads back with
 * ExpectTotals, in row order. This numbering differs from the tax-line one: sale invoices are type
 * 1, and each kind up to 15 reads its own header and detail tables. Cases cover discounts,
 * inclusive and MRP amounts, free quantity, credit-note rates, per-call rebuilding, log stamps and
 * bound input.
 */
#include "figures/tax_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/convert.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
#include "figures_fixture.h"
#include "support/fixture.h"

namespace qz::figures::test {
namespace tax_summary_test {

// One Invtaxdetail row as the tests compare it: account, taxable amount and tax.
struct Total {
  int account;
  double onAmount, tax;
};

// Builds one row of plan P. The defaults give a rate-based row on the line's own amount, with no
// tax on tax and no discount taken first.
PlanSpec P(int order, int account, std::string percent, std::string taxonrate = "1",
           std::string calc = "2", std::string taxsur = "0", std::string ab = "0") {
  PlanSpec p;
  p.name = "P";
  p.order = order;
  p.account = account;
  p.percent = std::move(percent);
  p.taxonrate = std::move(taxonrate);
  p.calculateon = std::move(calc);
  p.taxsur = std::move(taxsur);
  p.afterbefore = std::move(ab);
  return p;
}

// Reads the totals with number and type bound as parameters and with no ordering. ExpectTotals
// compares by position, so it relies on the order the rows come back in. A Null account or amount
// reads as 0.
std::vector<Total> Totals(FiguresDb& f, const std::string& number, int type) {
  std::vector<Total> out;
  db::Recordset rs = f.conn().query(
      "select * from Invtaxdetail where Invno = ? and Type = ?", {Value(number), Value(type)});
  for (; !rs.eof(); rs.moveNext())
    out.push_back({static_cast<int>(rs.field("Account").numberOr(0)),
                   rs.field("TaxOnAmt").numberOr(0), rs.field("TaxAmt").numberOr(0)});
  return out;
}

// A size mismatch stops the comparison before any index is read. The tolerances are a millionth on
// the amount and a billionth on the tax, so a one-paisa rounding difference fails.
void ExpectTotals(const std::vector<Total>& got, const std::vector<Total>& want,
                  const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].account, want[i].account) << what;
    EXPECT_NEAR(got[i].onAmount, want[i].onAmount, 1e-6) << what;
    EXPECT_NEAR(got[i].tax, want[i].tax, 1e-9) << what;
  }
}

struct SummaryCase {
  const char* what;
  std::vector<PlanSpec> plan;
  SaleLineSpec line;
  std::vector<Total> expected;
};

// Worked case: one 9 percent row on quantity 10 at rate 100 taxes 1000 and gives 90. With
// afterbefore 1, the 10 percent discount leaves 900 and 81. The rupee discount of 20 then leaves
// 880 and 79.2, while the net discount of 30 is never taken, unlike the tax-line fill, which comes
// to 850.
std::vector<SummaryCase> SaleCases() {
  std::vector<SummaryCase> c;
  c.push_back({"two-row inclusive plan divides by 118",
               {P(1, 101, "9", "3"), P(2, 102, "9", "3")}, {"1", "0", "0", "118"},
               {{101, 100, 9}, {102, 100, 9}}});
  // The taxable amount goes into the account in paise, as the line prints it (108.26).
  c.push_back({"the same rows in a three-row plan divide by 109",
               {P(1, 101, "9", "3"), P(2, 102, "9", "3"), P(3, 104, "0", "2")},
               {"1", "0", "0", "118"},
               {{101, 108.26, 9.74}, {102, 108.26, 9.74}, {104, 118, 0}}});
  c.push_back({"tax on the first tax", {P(1, 101, "10"), P(2, 104, "1", "1", "2", "2")},
               {"1", "0", "100"}, {{101, 100, 10}, {104, 10, 0.1}}});
  {
    // Four billed units and one free unit are taxed with the free quantity counted, so 5 units at
    // 10 give 50. The tax is 2.5 per unit, 12.5 in all, not 7 percent of 50.
    PlanSpec q = P(1, 105, "7");
    q.taxinqty = "2.5";
    q.taxonfree = "-1";
    c.push_back({"tax per quantity counts the free quantity", {q}, {"4", "1", "10"},
                 {{105, 50, 12.5}}});
  }
  c.push_back({"two rows of one account give one total", {P(1, 103, "9"), P(2, 103, "9")},
               {"10", "0", "100"}, {{103, 2000, 180}}});
  // Each 0.004 percent row taxes 100 to 0.004, which rounds to 0 before it is added. Summing first
  // would give 0.012, which rounds to 0.01.
  c.push_back({"each row's tax is rounded before it is added",
               {P(1, 103, "0.004"), P(2, 103, "0.004"), P(3, 103, "0.004")}, {"1", "0", "100"},
               {{103, 300, 0}}});
  c.push_back({"taxonrate 1 without afterbefore ignores the discounts", {P(1, 103, "9")},
               {"10", "0", "100", "0", "0", "10"}, {{103, 1000, 90}}});
  c.push_back({"afterbefore 1 takes the discount percent off first", {P(1, 103, "9", "1", "2", "0", "1")},
               {"10", "0", "100", "0", "0", "10"}, {{103, 900, 81}}});
  c.push_back({"half a paisa of tax rounds up", {P(1, 103, "5")}, {"1", "0", "100.5"},
               {{103, 100.5, 5.03}}});
  c.push_back({"afterbefore 1 takes the rupee discount too but never the net discount",
               {P(1, 103, "9", "1", "2", "0", "1")},
               {"10", "0", "100", "0", "0", "10", "0", "20", "30"}, {{103, 880, 79.2}}});
  {
    PlanSpec p = P(1, 103, "18");
    p.less = "10";
    c.push_back({"the less-percent comes off a rate amount", {p}, {"1", "0", "100"},
                 {{103, 90, 16.2}}});
    // With taxonrate 3, 118 is divided by 1.18 to give 100, which is taxed at 18 percent. The 10
    // less-percent is not applied here, unlike the rate-based row above, where 100 becomes 90.
    PlanSpec q = P(1, 103, "18", "3");
    q.less = "10";
    c.push_back({"the less-percent never comes off an inclusive amount", {q},
                 {"1", "0", "0", "118"}, {{103, 100, 18}}});
  }
  // 10 percent of 26.75 is 2.675, which must come out as 2.68; rounding the stored double directly
  // can give 2.67.
  c.push_back({"a tax of exactly half a paisa rounds away from zero", {P(1, 103, "10")},
               {"1", "0", "26.75"}, {{103, 26.75, 2.68}}});
  return c;
}

TEST(TaxPerAccount, SaleInvoiceExamples) {
  for (const SummaryCase& c : SaleCases()) {
    FiguresDb f;
    for (const PlanSpec& p : c.plan) f.plan(p);
    f.exec("insert into sale(invno,pcode,invdate) values ('S1',1,'2025-05-01')");
    SaleLine(f, "S1", 1, 7, "P", c.line);
    std::string log;
    PrepareInvTaxDetail("S1", f.conn(), 1, 0, log);
    ExpectTotals(Totals(f, "S1", 1), c.expected, c.what);
  }
}

struct NoteCase {
  const char* status;
  const char* rate1;
  const char* rate2;
  const char* scheme;
  double taxedAt;
};
// Status P with a second rate taxes the difference: 120 against 100 leaves 20. Status G with
// scheme '10+1' brings rate 110 down to 100. A scheme of 0, empty, 0+0 or one with a non-numeric
// part leaves the full 110. The expected tax is 10 percent of the taxed amount, rounded half away
// from zero.
const NoteCase kNotes[] = {
    {"P", "100", "0", "NULL", 100},   {"P", "100", "120", "NULL", 20},
    {"G", "110", "0", "'10+1'", 100}, {"G", "110", "0", "'0'", 110},
    {"G", "110", "0", "''", 110},     {"G", "110", "0", "'0+0'", 110},
    {"G", "110", "0", "'x+1'", 110},
};

TEST(TaxPerAccount, CreditNoteRatesByPriceDifferenceAndScheme) {
  for (const NoteCase& n : kNotes) {
    FiguresDb f;
    f.plan(P(1, 103, "10"));
    // The scheme is spliced in as SQL text, so NULL stays a Null and the quoted forms become
    // strings.
    f.exec(std::string("insert into credit(creditno,pcode,creditdate) values ('C1',1,'2025-05-01');"
                       "insert into creditdetail(creditno,AutoInc,pno1,batchno,quantity,rate1,rate2,"
                       "status,scheme,taxtype) values ('C1',1,7,'B',1,") +
           n.rate1 + "," + n.rate2 + ",'" + n.status + "'," + n.scheme + ",'P')");
    std::string log;
    PrepareInvTaxDetail("C1", f.conn(), 5, 0, log);
    ExpectTotals(Totals(f, "C1", 5), {{103, n.taxedAt, RoundHalfAway(n.taxedAt / 10, 2)}},
                 std::string(n.status) + " " + n.rate1 + " " + n.rate2 + " " + n.scheme);
  }
}

// The replace-out line counts its free unit because of taxonfree -1: 3 units at 10 give 30, and 5
// percent gives 1.5. The credit note's plan D has afterbefore 1, so the 10 percent discount brings
// 100 to 90 before the 10 percent tax.
TEST(TaxPerAccount, OtherKindsCountFreeQuantityAndDiscountPercent) {
  FiguresDb f;
  PlanSpec r = P(1, 103, "5");
  r.taxonfree = "-1";
  f.plan(r);
  PlanSpec d = P(1, 101, "10", "1", "2", "0", "1");
  d.name = "D";
  f.plan(d);
  f.exec("insert into replaceout(invno,pcode) values (5,1);"
         "insert into replaceoutdetail(invno,AutoInc,pno1,batchno,quantity,freequantity,rate,taxper)"
         " values (5,1,7,'B',2,1,10,'P');"
         "insert into credit(creditno,pcode) values ('C1',1);"
         "insert into creditdetail(creditno,AutoInc,pno1,batchno,quantity,rate1,discountper,taxtype)"
         " values ('C1',1,7,'B',1,100,10,'D')");
  std::string log;
  PrepareInvTaxDetail("5", f.conn(), 14, 0, log);
  ExpectTotals(Totals(f, "5", 14), {{103, 30, 1.5}}, "replace-out");
  PrepareInvTaxDetail("C1", f.conn(), 5, 0, log);
  ExpectTotals(Totals(f, "C1", 5), {{101, 90, 9}}, "credit note");
  // A document whose party row is missing has no rows (types 2 to 15).
  f.exec("update credit set pcode = 999");
  PrepareInvTaxDetail("C1", f.conn(), 5, 0, log);
  EXPECT_TRUE(Totals(f, "C1", 5).empty());
}

// Every kind of the tax-per-account numbering reads its own header, lines and columns: one line
// of quantity 2, free quantity 1 and rate 50 (MRP 80) under a 10 % plan row on the free quantity
// with the discount taken first (discount percent 10).
struct SummaryKindCase {
  int type, flag;
  const char* number;
  const char* insert;
  double onAmount;
};
// Worked case shared by every kind: 2 billed and 1 free unit at 50 make 150, the 10 percent
// discount leaves 135, and 10 percent of that is 13.5. The reverse-charge purchase variant also
// holds a VHR line of 20 units, which must not be counted.
const SummaryKindCase kSummaryKinds[] = {
    {1, 0, "D1", "insert into sale(invno) values ('D1');"
     "insert into saledetail(invno,recpos,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {2, 0, "D1", "insert into transferout(invno,pcode) values ('D1',1);"
     "insert into transferoutdetail(invno,recpos,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {3, 0, "D1", "insert into purchase(sno,pcode) values ('D1',1);"
     "insert into purchasedetail(sno,AutoInc,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {3, 1, "D1", "insert into purchase(sno,pcode) values ('D1',1);"
     "insert into purrevchargedetail(sno,ProductPos,pno1,batchno,invtype,quantity,freequantity,purchaserate,mrp,discountper,Taxplan) values "
     "('D1',1,9,'B','PUR',2,1,50,80,10,'K'),('D1',2,9,'B','VHR',20,1,50,80,10,'K')", 135},
    {4, 0, "D1", "insert into transferin(sno,pcode) values ('D1',1);"
     "insert into transferindetail(sno,AutoInc,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {5, 0, "D1", "insert into credit(creditno,pcode) values ('D1',1);"
     "insert into creditdetail(creditno,AutoInc,pno1,batchno,quantity,quantityfree,rate1,mrp,discountper,taxtype) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {6, 0, "D1", "insert into debit(creditno,pcode) values ('D1',1);"
     "insert into debitdetail(creditno,AutoInc,pno1,batchno,quantity,quantityfree,rate1,mrp,discountper,taxtype) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {7, 0, "D1", "insert into Sample(invno,pcode) values ('D1',1);"
     "insert into sampledetail(invno,RecPos,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {8, 0, "D1", "insert into challan(sno,pcode) values ('D1',1);"
     "insert into challandetail(sno,AutoInc,pno1,batchno,qtybilled,qtyfree,purchaserate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {9, 0, "D1", "insert into pack(invno,pcode) values ('D1',1);"
     "insert into packdetail(invno,RecPos,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {10, 0, "D1", "insert into quotation(invno,pcode) values ('D1',1);"
     "insert into Quotationdetail(invno,AutoInc,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
    {11, 0, "5", "insert into orderin(sno,pcode) values (5,1);"
     "insert into orderindetail(sno,autoinc,pno1,batchno,quantity,free,rate,mrp,discountper,taxper) values (5,1,9,'B',2,1,50,80,10,'K')", 135},
    {12, 0, "5", "insert into companyorder(sno,pcode) values (5,1);"
     "insert into companyorderdetail(sno,AutoInc,pno1,batchno,quantity,free,rate,discountper,taxper) values (5,1,9,'B',2,1,50,10,'K')", 135},
    {13, 0, "5", "insert into replacein(creditno,pcode) values (5,1);"
     "insert into replaceindetail(creditno,AutoInc,pno1,batchno,quantity,quantityfree,rate1,mrp,discountper,taxtype) values (5,1,9,'B',2,1,50,80,10,'K')", 135},
    {14, 0, "5", "insert into replaceout(invno,pcode) values (5,1);"
     "insert into replaceoutdetail(invno,AutoInc,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values (5,1,9,'B',2,1,50,80,10,'K')", 135},
    {15, 0, "D1", "insert into quotation(invno,pcode) values ('D1',1);"
     "insert into Quotationdetail(invno,AutoInc,pno1,batchno,quantity,freequantity,rate,mrp,discountper,taxper) values ('D1',1,9,'B',2,1,50,80,10,'K')", 135},
};

TEST(TaxPerAccount, EveryKindReadsItsOwnLines) {
  for (const SummaryKindCase& k : kSummaryKinds) {
    const std::string what = "type " + std::to_string(k.type) + "/" + std::to_string(k.flag);
    FiguresDb f;
    PlanSpec rate = P(1, 103, "10", "1", "2", "0", "1");
    rate.name = "K";
    rate.taxonfree = "-1";
    f.plan(rate);
    // A second row on the MRP: the kinds without an MRP column tax nothing there.
    PlanSpec mrp = P(2, 104, "10", "2");
    mrp.name = "K";
    f.plan(mrp);
    f.exec(k.insert);
    std::string log;
    PrepareInvTaxDetail(k.number, f.conn(), k.type, k.flag, log);
    // The MRP row has no taxonfree set, and 160 is the two billed units at 80 with the free unit
    // left out. Kind 12, whose line has no MRP column, still gets an account 104 row, with 0.
    const double mrpAmount = k.type == 12 ? 0 : 160;
    ExpectTotals(Totals(f, k.number, k.type), {{103, k.onAmount, 13.5}, {104, mrpAmount, mrpAmount / 10}},
                 what);
    // Another document of the same kind, or another type, is never touched.
    PrepareInvTaxDetail("OTHER", f.conn(), k.type, k.flag, log);
    // The call for a number that does not exist deletes nothing, so the two rows of k.number stay.
    EXPECT_EQ(Totals(f, k.number, k.type).size(), 2u) << what;
  }
}

// Two transfer-out lines of 100 and 200: the row on account 104 takes 1 percent of each line's own
// 10 percent tax, 30 and 0.3 in total. After the switch to plan R at rate 100 on both lines, the
// calculateon 1 row taxes 110 per line, 220 and 11 in all. Carrying the first line's tax into the
// second line would give 230.
TEST(TaxPerAccount, EveryLineRestartsItsOwnFirstTax) {
  FiguresDb f;
  f.plan(P(1, 101, "10"));
  f.plan(P(2, 104, "1", "1", "2", "2"));
  f.exec("insert into transferout(invno,pcode) values ('T1',1);"
         "insert into transferoutdetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values "
         "('T1',1,7,'B',1,100,'P'),('T1',2,7,'B',1,200,'P')");
  std::string log;
  PrepareInvTaxDetail("T1", f.conn(), 2, 0, log);
  ExpectTotals(Totals(f, "T1", 2), {{101, 300, 30}, {104, 30, 0.3}}, "transfer-out");
  // A row on the running tax adds the taxes of its own line only.
  PlanSpec first = P(1, 101, "10");
  first.name = "R";
  PlanSpec onRunning = P(2, 102, "5", "1", "1");
  onRunning.name = "R";
  f.plan(first);
  f.plan(onRunning);
  f.exec("update transferoutdetail set taxper = 'R', rate = 100");
  PrepareInvTaxDetail("T1", f.conn(), 2, 0, log);
  ExpectTotals(Totals(f, "T1", 2), {{101, 200, 20}, {102, 220, 11}}, "running tax per line");
}

// The call is given "s1", yet the rows are stored under the header's S1. Two calls leave one row,
// not two, and the NO PLAN line adds nothing. Every call appends to the log, which starts with CR
// LF.
TEST(TaxPerAccount, RowsAreRebuiltPerCallAndStampsFollowTheSteps) {
  FiguresDb f;
  f.plan(P(1, 103, "18"));
  f.exec("insert into sale(invno,pcode) values ('S1',1),('S2',1);"
         "insert into Invtaxdetail(Invno,Type,Account,TaxOnAmt,TaxAmt) values ('S2',1,103,5,5);");
  SaleLine(f, "S1", 1, 7, "P", {"1", "0", "100"});
  SaleLine(f, "S1", 2, 8, "NO PLAN", {"1", "0", "100"});
  std::string log;
  PrepareInvTaxDetail("s1", f.conn(), 1, 0, log);
  PrepareInvTaxDetail("s1", f.conn(), 1, 0, log);
  auto rows = f.rows("select * from Invtaxdetail where Invno = 'S1'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Invno"], "S1");
  EXPECT_EQ(rows[0]["Accountname"], "IGST");
  EXPECT_EQ(rows[0]["TaxAmt"], "18");
  // The rows of the same number under another type are not the call's to delete.
  f.exec("insert into Invtaxdetail(Invno,Type,Account,TaxOnAmt,TaxAmt) values ('S1',2,103,7,7)");
  PrepareInvTaxDetail("S1", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S1", 2), {{103, 7, 7}}, "another type");
  ExpectTotals(Totals(f, "S1", 1), {{103, 100, 18}}, "the call's own type");
  for (const char* s : {"6-1-1: ", "6-1-4: ", "6-1-5: ", "6-1-6: "}) EXPECT_NE(log.find(s), std::string::npos);
  EXPECT_EQ(log.substr(0, 2), "\r\n");
  std::string log2;
  // S2 has no lines: its old row is deleted, and the log gets stamp 6-1-4 but not 6-1-5.
  PrepareInvTaxDetail("S2", f.conn(), 1, 0, log2);  // no lines: the old rows go
  EXPECT_TRUE(Totals(f, "S2", 1).empty());
  EXPECT_NE(log2.find("6-1-4: "), std::string::npos);
  EXPECT_EQ(log2.find("6-1-5: "), std::string::npos);
  // Each stamp: CR LF, the label and the local time on a twelve-hour clock.
  setenv("QUZPRTWN_NOW", "2025-05-12 15:05:09", 1);
  std::string log3;
  PrepareInvTaxDetail("S1", f.conn(), 1, 0, log3);
  unsetenv("QUZPRTWN_NOW");
  std::string want;
  for (const char* s : {"6-1-1: ", "6-1-2: ", "6-1-3: ", "6-1-4: ", "6-1-5: ", "6-1-6: "})
    want += std::string("\r\n") + s + "12/05/2025 03:05:09 pm";
  EXPECT_EQ(log3, want);
}

// With schemewise 1, the line's orgrate of 120 is taxed instead of its rate of 100, giving 12, and
// the trace file records the substitution. Plan N is not scheme-wise and taxes the rate.
TEST(TaxPerAccount, SchemeWiseRateIsTracedNotAsked) {
  FiguresDb f;
  PlanSpec s = P(1, 103, "10");
  s.schemewise = "1";
  f.plan(s);
  PlanSpec n = P(1, 103, "10");
  n.name = "N";
  f.plan(n);
  f.exec("insert into sale(invno,pcode) values ('S1',1),('S2',1);"
         "insert into saledetail(invno,recpos,pno1,batchno,quantity,rate,orgrate,taxper) values "
         "('S1',1,7,'B',1,100,120,'P'),('S2',1,7,'B',1,100,120,'N')");
  std::string log;
  PrepareInvTaxDetail("S1", f.conn(), 1, 0, log);
  PrepareInvTaxDetail("S2", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S1", 1), {{103, 120, 12}}, "scheme-wise");
  ExpectTotals(Totals(f, "S2", 1), {{103, 100, 10}}, "not scheme-wise");
  EXPECT_NE(qz::test::ReadFile(TraceFilePath()).find("Rate1 = OrgRate"), std::string::npos);
}

// Plan NULLS starts with an all-Null row: its account still gets a row, with zeros. S2's Null
// quantity and rate give zero totals on both accounts. S3's 100 is taxed only by row 2, giving 5.
// The bad numbers, for types 1 and 11 and in both forms, must neither add rows nor delete S1's,
// which keeps five rows in all.
TEST(TaxPerAccount, BadInputIsBoundAndNeverReachesAnotherDocument) {
  FiguresDb f;
  f.exec("insert into taxplan(taxname,orderby,percent,account,taxonrate,taxonfree,calculateon,"
         "taxsur,afterbefore,LessPerOnAmt,TAXINQTY) values ('O''Brien 10%',1,10,103,1,0,2,0,0,0,0),"
         "('NULLS',1,NULL,103,NULL,NULL,NULL,NULL,NULL,NULL,NULL),"
         "('NULLS',2,5,104,1,NULL,NULL,NULL,NULL,NULL,NULL);"
         "insert into sale(invno,pcode) values ('S1',1),('S2',1),('S3',1);"
         "insert into saledetail(invno,recpos,pno1,batchno,quantity,rate,taxper) values "
         "('S1',1,7,'B',1,100,'O''Brien 10%'),('S2',1,7,'B',NULL,NULL,'NULLS'),"
         "('S3',1,7,'B',1,100,'NULLS')");
  std::string log;
  PrepareInvTaxDetail("S1", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S1", 1), {{103, 100, 10}}, "tax name with an apostrophe");
  PrepareInvTaxDetail("S2", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S2", 1), {{103, 0, 0}, {104, 0, 0}}, "Null figures");
  PrepareInvTaxDetail("S3", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S3", 1), {{103, 0, 0}, {104, 100, 5}}, "Null plan columns");
  PrepareInvTaxDetail_QUZR("S3", f.conn(), 1, 0);
  ExpectTotals(Totals(f, "S3", 1), {{103, 0, 0}, {104, 100, 5}}, "Null plan columns, QUZR");
  for (const char* number : {"NOPE", "S1' or '1'='1"}) {
    PrepareInvTaxDetail(number, f.conn(), 1, 0, log);
    PrepareInvTaxDetail_QUZR(number, f.conn(), 1, 0);
    PrepareInvTaxDetail(number, f.conn(), 11, 0, log);
  }
  EXPECT_EQ(f.rows("select * from Invtaxdetail").size(), 5u);
  ExpectTotals(Totals(f, "S1", 1), {{103, 100, 10}}, "untouched by the bad numbers");
}

// Each line carries its own tax name, so one invoice can mix plans.
struct QuzrCase {
  const char* what;
  std::vector<PlanSpec> plan;
  std::vector<std::pair<std::string, SaleLineSpec>> lines;  // tax name, line
  std::vector<Total> expected;
};

// An inclusive pair at 6 percent divides 112 by 1.12 to get 100 and charges 6 on each account.
// Less-percent then discount: 2 at 50 is 100, less 10 percent is 90, and less the discount of 5 is
// 85, taxed to 8.5. Unlike PrepareInvTaxDetail, this form also takes the 5 less-percent off an
// inclusive amount: 105 becomes 100, then 95, taxed to 4.75. Running tax on one account: 1000 at 9
// percent is 90, then 1090 at 9 percent is 98.1, giving 2090 and 188.1.
std::vector<QuzrCase> QuzrCases() {
  std::vector<QuzrCase> c;
  c.push_back({"inclusive two-row plan on one line", {P(1, 101, "6", "3", "2", "1"), P(2, 102, "6", "3", "2", "1")},
               {{"P", {"1", "0", "0", "112"}}}, {{101, 100, 6}, {102, 100, 6}}});
  c.push_back({"without the restart the second row still taxes its own amount",
               {P(1, 101, "6", "3", "2", "0"), P(2, 102, "6", "3", "2", "0")},
               {{"P", {"1", "0", "0", "112"}}}, {{101, 100, 6}, {102, 100, 6}}});
  c.push_back({"two lines under one two-row plan each divide by 112",
               {P(1, 101, "6", "3", "2", "1"), P(2, 102, "6", "3", "2", "1")},
               {{"P", {"1", "0", "0", "112"}}, {"P", {"1", "0", "0", "112"}}},
               {{101, 200, 12}, {102, 200, 12}}});
  {
    PlanSpec a = P(1, 101, "5", "3");
    a.name = "A";
    PlanSpec b = P(1, 102, "12", "3");
    b.name = "B";
    c.push_back({"two one-row inclusive plans each divide by their own percent", {a, b},
                 {{"A", {"1", "0", "0", "105"}}, {"B", {"1", "0", "0", "112"}}},
                 {{101, 100, 5}, {102, 100, 12}}});
  }
  c.push_back({"tax on the running tax", {P(1, 101, "10", "1", "1"), P(2, 104, "1", "1", "2", "2")},
               {{"P", {"1", "0", "100"}}}, {{101, 100, 10}, {104, 10, 0.1}}});
  {
    PlanSpec p = P(1, 103, "10", "1", "2", "0", "1");
    p.less = "10";
    c.push_back({"less-percent first, then the discount sum", {p}, {{"P", {"2", "0", "50", "0", "0", "0", "5"}}},
                 {{103, 85, 8.5}}});
  }
  {
    PlanSpec p = P(1, 103, "5", "3");
    p.less = "5";
    c.push_back({"less-percent also off an inclusive amount", {p}, {{"P", {"1", "0", "0", "105"}}},
                 {{103, 95, 4.75}}});
  }
  {
    PlanSpec p = P(1, 103, "5", "2");
    p.taxonfree = "-1";
    c.push_back({"taxonfree adds the free quantity to an MRP amount", {p},
                 {{"P", {"1", "1", "0", "100"}}}, {{103, 200, 10}}});
  }
  {
    PlanSpec p = P(1, 103, "5", "3");
    p.taxonfree = "-1";
    c.push_back({"taxonfree adds the free quantity to an inclusive amount", {p},
                 {{"P", {"1", "1", "0", "105"}}}, {{103, 200, 10}}});
  }
  c.push_back({"two rows of one account give one total, the second on the running tax",
               {P(1, 103, "9"), P(2, 103, "9", "1", "1")}, {{"P", {"10", "0", "100"}}},
               {{103, 2090, 188.1}}});
  c.push_back({"equal lines fall into one group", {P(1, 103, "10")},
               {{"P", {"1", "0", "100"}}, {"P", {"1", "0", "100"}}}, {{103, 200, 20}}});
  return c;
}

TEST(TaxPerAccountQuzr, SaleInvoiceExamples) {
  for (const QuzrCase& c : QuzrCases()) {
    FiguresDb f;
    for (const PlanSpec& p : c.plan) f.plan(p);
    f.exec("insert into sale(invno,pcode) values ('S1',1)");
    int pos = 0;
    for (auto& [tax, line] : c.lines) {
      ++pos;
      // Equal lines keep one product; different plans or MRPs make different products.
      SaleLine(f, "S1", pos, c.what == std::string("equal lines fall into one group") ? 7 : 6 + pos, tax, line);
    }
    PrepareInvTaxDetail_QUZR("S1", f.conn(), 1, 0);
    // A second identical call must replace the rows rather than add to them. The totals are then
    // sorted by account so that the comparison does not depend on row order.
    PrepareInvTaxDetail_QUZR("S1", f.conn(), 1, 0);
    auto got = Totals(f, "S1", 1);
    std::sort(got.begin(), got.end(), [](auto& a, auto& b) { return a.account < b.account; });
    ExpectTotals(got, c.expected, c.what);
  }
}

// The usual GST plan, CGST and SGST each on the line's own amount (calculateon 2, taxsur 0): the
// QUZR invoice's tax per account must agree with its own tax lines and with the other sale
// invoice form; SGST is never charged on the amount plus CGST.
TEST(TaxPerAccountQuzr, CgstAndSgstAreBothOnTheTaxableAmount) {
  FiguresDb f;
  f.plan(P(1, 101, "6", "1", "2", "0", "1"));
  f.plan(P(2, 102, "6", "1", "2", "0", "1"));
  f.exec("insert into sale(invno,pcode) values ('S1',1)");
  // quantity, free, rate, MRP, original MRP, discount percent, discount
  SaleLine(f, "S1", 1, 7, "P", {"40", "4", "25", "35", "0", "2", "20"});
  SaleLine(f, "S1", 2, 8, "P", {"10", "0", "72", "98.5", "0", "5", "36"});
  const std::vector<Total> want = {{101, 1664, 99.84}, {102, 1664, 99.84}};

  PrepareInvTaxDetail_QUZR("S1", f.conn(), 1, 0);
  ExpectTotals(Totals(f, "S1", 1), want, "QUZR tax per account");

  // The same figures from the QUZR tax lines: SGST in string1, CGST in string3.
  ZR_PrepareTaxCalProductWise_QUZR(f.conn(), "'S1'");
  // Adds up the on-amount and tax from each temp4 row's SGST and CGST slots; in this form each
  // slot must split into exactly three parts.
  double sgstOn = 0, sgstTax = 0, cgstOn = 0, cgstTax = 0;
  for (auto& r : f.rows("select * from temp4")) {
    const std::vector<std::string> sgst = Split(r["string1"], std::string(kSlotSeparator));
    const std::vector<std::string> cgst = Split(r["string3"], std::string(kSlotSeparator));
    ASSERT_EQ(sgst.size(), 3u);
    ASSERT_EQ(cgst.size(), 3u);
    sgstOn += Val(sgst[0]);
    sgstTax += Val(sgst[1]);
    cgstOn += Val(cgst[0]);
    cgstTax += Val(cgst[1]);
  }
  EXPECT_NEAR(cgstOn, want[0].onAmount, 1e-9);
  EXPECT_NEAR(cgstTax, want[0].tax, 1e-9);
  EXPECT_NEAR(sgstOn, want[1].onAmount, 1e-9);
  EXPECT_NEAR(sgstTax, want[1].tax, 1e-9);

  std::string log;
  // The other sale-invoice form must rebuild the same two totals over the rows the QUZR call
  // wrote.
  PrepareInvTaxDetail("S1", f.conn(), 1, 0, log);
  ExpectTotals(Totals(f, "S1", 1), want, "tax per account");
}

TEST(TaxPerAccountQuzr, AnInvoiceWithoutLinesLosesItsOldRows) {
  FiguresDb f;
  f.exec("insert into sale(invno,pcode) values ('S1',1);"
         "insert into Invtaxdetail(Invno,Type,Account,TaxOnAmt,TaxAmt) values ('S1',1,103,5,5)");
  // With no lines to total, the QUZR form still deletes the invoice's existing rows of that type.
  PrepareInvTaxDetail_QUZR("S1", f.conn(), 1, 0);
  EXPECT_TRUE(Totals(f, "S1", 1).empty());
}

}  // namespace tax_summary_test
}  // namespace qz::figures::test
