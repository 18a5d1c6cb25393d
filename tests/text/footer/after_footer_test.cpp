/*
 * Tests two party printers: PrintInterestDiscountBill, which writes an early-payment schedule of
 * discount steps, and PrintOutstandingBills, which lists a party's unpaid opening balances and
 * bills with days overdue and totals. The AfterFooter fixture pins the clock through QUZPRTWN_NOW
 * and inserts party 11 before each test, and its destructor clears that clock. Each test inserts
 * rows, runs a printer on a fresh job, and checks the returned line count and the printed text.
 * The printed text is compared with a golden file or with text built by helpers that mirror the
 * printers' fixed column widths. Outstanding extends the fixture with opening-balance and bill
 * rows, and must open the party row before printing.
 */
#include "text/footer/after_footer.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "base/dates.h"
#include "footer_fixture.h"

namespace qz::text::testing {
namespace after_footer_test {

// Every printed block is wrapped in kOpen and kClose, so expected text puts them exactly where the
// printer emits them.
const std::string kOpen = "\x12\x0F";
const std::string kClose = "\x0F\x12";

class AfterFooter : public FooterFixture {
 protected:
  AfterFooter() {
    // A fixed "now" keeps days overdue stable; for example, 31/03/23 to 10/04/24 is 376 days.
    setenv("QUZPRTWN_NOW", "2024-04-10 10:30:00", 1);
    Insert("party", {{"pcode", Value(11)}, {"pname", Value("RAMESH MEDICAL")}});
  }
  // Clearing the variable keeps the fixed clock from leaking into other tests.
  ~AfterFooter() override { unsetenv("QUZPRTWN_NOW"); }
  // Each row is one discount step for party 11: the days after the document date, and the
  // percentage taken off the gross.
  void Step(Value days, Value discount) {
    Insert("interestdiscountbill", {{"pcode", Value(11)}, {"days", days}, {"discount", discount}});
  }
  // The job's InterestDiscountBillPrintName becomes the schedule's title line, and the return
  // value is the printed line count.
  int64_t Schedule(Value date, double gross, const std::string& title = "Early Payment") {
    NewJob({{"InterestDiscountBillPrintName", Value(title)}});
    return PrintInterestDiscountBill(*job, Value(11), date, Value(gross));
  }
  // The heading is four lines: the title, an 80-wide '=' rule, the captions with both amounts
  // right-aligned in 12 columns, and an 80-wide '-' rule.
  std::string ScheduleHead(const std::string& title = "Early Payment") {
    return kOpen + title + "\r\n" + std::string(80, '=') + "\r\n %" + Blanks(12) + "Date." +
           Blanks(23) + R("Dis. Amt", 12) + " " + R("Amt Pay.", 12) + "\r\n" +
           std::string(80, '-');
  }
  // The percentage is padded to 14 columns and the date to 28 columns, so both must be no longer
  // than that.
  static std::string StepLine(const std::string& per, const std::string& date,
                              const std::string& discount, const std::string& payable) {
    return "\r\n" + per + Blanks(14 - per.size()) + date + Blanks(28 - date.size()) +
           R(discount, 12) + " " + R(payable, 12);
  }
};

// Steps are inserted as 15 then 7 days but print in ascending days order; 6 lines are the four
// heading lines plus two steps.
TEST_F(AfterFooter, EarlyPaymentSchedule) {
  Step(Value(15), Value(1.0));
  Step(Value(7), Value(2.0));
  // 25/03/24 + 7 days = 01/04/24, 2 % of 1000 = 20; + 15 days = 09/04/24, 1 % = 10.
  EXPECT_EQ(Schedule(Value::date(DateSerial(2024, 3, 25)), 1000), 6);
  EXPECT_TRUE(test::MatchesGolden("text_footer/early_payment_schedule.golden", Printed()));
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(ScheduleHead() + StepLine(" 2 ", "01/04/24", "20.00", "980.00") +
                          StepLine(" 1 ", "09/04/24", "10.00", "990.00") + kClose));
}

TEST_F(AfterFooter, EarlyPaymentScheduleEdges) {
  // 2.5 % of 99.99 is 2.49975: 2.50, and 97.49 payable.
  Step(Value(30), Value(2.5));
  // A text date works like a date value: 01/03/24 plus 30 days is 31/03/24. An empty title still
  // gives the heading its four lines, so 4 + 1 = 5.
  EXPECT_EQ(Schedule(Value("2024-03-01"), 99.99, ""), 5);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(ScheduleHead("") + StepLine(" 2.5 ", "31/03/24", "2.50", "97.49") +
                          kClose));
  // A step without days or percentage is left out; the closing codes are always written.
  // Without a document date the dates are empty.
  Step(Value::null(), Value(5.0));
  Step(Value(10), Value::null());
  // Only the 2.5 % step from above remains valid: 2.5 % of 200 is 5.00, leaving 195.00. With the
  // four heading lines, that makes 5 lines.
  EXPECT_EQ(Schedule(Value::null(), 200), 5);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(ScheduleHead() + StepLine(" 2.5 ", "", "5.00", "195.00") + kClose));
  // A party without steps: nothing, 0.
  Db().execute("delete from interestdiscountbill");
  // With no steps, not even the heading or kOpen and kClose are written.
  EXPECT_EQ(Schedule(Value("2024-03-01"), 100), 0);
  EXPECT_EQ(Printed(), "");
  NewJob({});
  // A null party code also prints nothing.
  EXPECT_EQ(PrintInterestDiscountBill(*job, Value::null(), Value(), Value(100.0)), 0);
}

class Outstanding : public AfterFooter {
 protected:
  // The label is printed as "O-Dist-" plus the trimmed number, so " 7 " becomes O-Dist-7.
  void Opening(const std::string& no, const std::string& date, Value due, double amount,
               double paid, const std::string& type = "Distribution") {
    Insert("openingbalance", {{"pcode", Value(11)}, {"no1", Value(no)}, {"Type", Value(type)},
                              {"date", Value(date)}, {"duedate", due}, {"dramount", Value(amount)},
                              {"paid", Value(paid)}});
  }
  // The table name picks the bill kind, either sale or transferout, and pcode lets a bill belong
  // to another party.
  void Bill(const std::string& table, const std::string& no, const std::string& type,
            const std::string& date, Value due, double gross, double paid, int pcode = 11) {
    Insert(table, {{"invno", Value(no)}, {"type", Value(type)}, {"pcode", Value(pcode)},
                   {"invdate", Value(date)}, {"duedate", due}, {"gross", Value(gross)},
                   {"paid", Value(paid)}});
  }
  // openPartyRow must come before PrintOutstandingBills; the last test shows that without it
  // nothing prints.
  int64_t PrintBills() {
    NewJob({});
    job->openPartyRow(Value(11));
    return PrintOutstandingBills(*job, Value(11));
  }
  static std::string Heading(const std::string& text) {
    return text + "\r\n" + std::string(80, '=') + "\r\n Type" + Blanks(9) + "Inv. Dt." + Blanks(2) +
           "Due Dt." + Blanks(3) + "Days" + Blanks(4) + R("Gross", 12) + " " + R("Paid", 12) +
           "  " + R("Dues", 12) + "\r\n" + std::string(80, '-');
  }
  // The label is padded to 14 columns, the dates to 10 and days to 8, so each value must fit its
  // width.
  static std::string Row(const std::string& label, const std::string& date,
                         const std::string& due, const std::string& days,
                         const std::string& amount, const std::string& paid,
                         const std::string& dues) {
    std::string s = "\r\n" + label + Blanks(14 - label.size()) + date + Blanks(10 - date.size()) +
                    due + Blanks(10 - due.size()) + days + Blanks(8 - days.size());
    return s + R(amount, 12) + " " + R(paid, 12) + "  " + R(dues, 12);
  }
  // The total line uses four blanks between gross and paid, where a row uses one.
  static std::string Total(const std::string& amount, const std::string& paid,
                           const std::string& dues) {
    return kOpen + "\r\n" + std::string(80, '-') + "\r\n   Total: " + Blanks(29) + R(amount, 12) +
           Blanks(4) + R(paid, 12) + "  " + R(dues, 12) + "\r\n" + std::string(80, '=') + kClose;
  }
};

TEST_F(Outstanding, OpeningBalancesAndBills) {
  // Dues are 1000 - 400 = 600, and the bill is 376 days past 31/03/23.
  Opening(" 7 ", "2023-03-01", Value("2023-03-31"), 1000, 400);
  Opening("9", "2023-03-15", Value::null(), 500, 0);
  // This row has no dues, so it is left out.
  Opening("10", "2023-03-20", Value("2023-04-20"), 300, 300);  // paid in full
  // The expected output has no row for an opening balance of type Credit.
  Opening("11", "2023-03-21", Value("2023-04-21"), 300, 0, "Credit");
  Bill("sale", " 45 ", "SALE", "2024-03-01", Value("2024-03-31"), 2000, 500);
  // The due date 20/04/24 is after 10/04/24, so Days stays blank. "045" prints as Tout-45.
  Bill("transferout", "045", "TOUT", "2024-03-05", Value("2024-04-20"), 800, 0);
  Bill("transferout", "T12A", "TOUT", "2024-03-06", Value::null(), 300, 100);
  Bill("sale", "46", "SALE", "2024-03-07", Value("2024-03-31"), 100, 0, 12);  // another party
  // Every printed line counts: condensed-print lines, heading, rules, captions, five bills and
  // the three total lines.
  EXPECT_EQ(PrintBills(), 14);
  EXPECT_TRUE(test::MatchesGolden("text_footer/outstanding_bills.golden", Printed()));
  // Days overdue to 10/04/24: 376 for 31/03/23, 10 for 31/03/24; none for a bill not yet due
  // or without a due date. Totals: 1000 + 500 + 2000 + 800 + 300 = 4600, paid 1000, dues 3600.
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(kOpen + "\r\n" + Heading("Total Outstanding:") +
                          Row("O-Dist-7", "01/03/23", "31/03/23", " 376 ", "1000.00", "400.00",
                              "600.00") +
                          Row("O-Dist-9", "15/03/23", "", "", "500.00", "0.00", "500.00") +
                          kClose + "\r\n" + kOpen +
                          Row("Sale-45", "01/03/24", "31/03/24", " 10 ", "2000.00", "500.00",
                              "1500.00") +
                          Row("Tout-45", "05/03/24", "20/04/24", "", "800.00", "0.00", "800.00") +
                          Row("Tout-T12A", "06/03/24", "", "", "300.00", "100.00", "200.00") +
                          kClose + Total("4600.00", "1000.00", "3600.00")));
}

// When only bills are unpaid, the heading reads "Sales Outstanding:". A due date equal to today
// also leaves Days blank. The 9 lines are four rows fewer than the 14 above, and one line fewer
// because there is no break between groups.
TEST_F(Outstanding, BillsOnlyAndNothing) {
  Bill("sale", "45", "SALE", "2024-03-01", Value("2024-04-10"), 2000, 500);
  EXPECT_EQ(PrintBills(), 9);
  EXPECT_EQ(test::Visible(Printed()),
            test::Visible(kOpen + "\r\n" + Heading("Sales Outstanding:") +
                          Row("Sale-45", "01/03/24", "10/04/24", "", "2000.00", "500.00",
                              "1500.00") +
                          kClose + Total("2000.00", "500.00", "1500.00")));
  // Nothing unpaid: nothing printed.
  Db().execute("update sale set paid = gross");
  EXPECT_EQ(PrintBills(), 0);
  EXPECT_EQ(Printed(), "");
  // No party row for the run: nothing.
  Db().execute("update sale set paid = 0");
  // Without openPartyRow the printer finds no party and prints nothing.
  NewJob({});
  EXPECT_EQ(PrintOutstandingBills(*job, Value(11)), 0);
}

}  // namespace after_footer_test
}  // namespace qz::text::testing
