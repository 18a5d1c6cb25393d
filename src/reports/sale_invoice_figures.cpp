// The figures the sale invoice reports write before they open their data sets: the summary rows
// of temp3 (with the batch product rows), the company and group totals, the sales targets, the
// manufacturer lookup and the product composition refresh.
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/line_list.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/bill_adjustments.h"
#include "figures/party_balance.h"
#include "figures/tax_summary.h"
#include "reports/sale_invoice_report.h"

namespace qz::reports {

namespace {

// Two decimal places, used for the money texts written to temp3 and for the target figures.
constexpr const char* kAmount = "########0.00";

// Used for AdjBillDate, so that an empty date list is stored as NULL rather than as empty text.
Value NullIfEmpty(const std::string& text) { return text.empty() ? Value::null() : Value(text); }

// A document's date as a day, or nullopt (traced) when the stored value is not a date: the figures
// that need it are left empty for that document alone.
std::optional<double> DateOf(const Value& date, std::string_view number, std::string_view leftEmpty) {
  // CDate throws Error for a value it cannot read. That exception is caught here, traced with the
  // document number and leftEmpty, and turned into nullopt. Other exceptions pass through to the
  // caller.
  try {
    return CDate(date);
  } catch (const Error& e) {
    Trace("VY_SaleInvoicePreview: the invoice " + std::string(number) + " has no date (\"" +
          TraceItem(date.textOrEmpty(), 40) + "\": " + e.what() + "); " + std::string(leftEmpty) +
          " left empty.");
    return std::nullopt;
  }
}

}  // namespace

namespace {

// The batch product rows of one invoice: the first goes into the invoice's own row.
std::vector<RowValues> BatchProductRows(db::Connection& conn, const std::string& number) {
  // Returns one row per distinct product and tax plan of the invoice, ordered by product name. An
  // invoice without lines gives no rows.
  std::vector<RowValues> rows;
  db::Recordset products = conn.query(
      "select distinct saledetail.pno1,product.pname,product.ProdPack,0 as discountper,"
      "saledetail.taxper from saledetail left join product on saledetail.pno1=product.pno1 "
      "where invno=? ORDER BY product.pname",
      {Value(number)});
  for (; !products.eof(); products.moveNext()) {
    // taxper is bound twice below, once for the equality test and once for the IS NULL test. This
    // lets lines without a tax plan match a product row whose taxper is null.
    const Value taxper = products.field("taxper");
    // The lines of this product under this tax plan only: a product sold under two plans gives
    // two rows whose quantities add up to the product's total.
    db::Recordset lines = conn.query(
        "select saledetail.*, product.noofcase FROM saledetail LEFT JOIN product ON "
        "saledetail.pno1 = product.pno1 where saledetail.pno1=? AND invno=? AND "
        "(saledetail.taxper = ? OR (saledetail.taxper IS NULL AND ? IS NULL))",
        {products.field("pno1"), Value(number), taxper, taxper});
    std::string batch;
    double qty = 0, amount = 0, discountPer = 0;
    Value rate = Value::null(), mrp, discount, noofcase = Value::null();
    for (; !lines.eof(); lines.moveNext()) {
      // Each line adds batch-quantity to the text. For example, a line of batch A with 5 and one
      // of batch B with 3 give A-5,B-3, a qty of 8 and the sum of both amounts.
      const std::string item =
          lines.field("batchno").textOrEmpty() + "-" + CStr(lines.field("quantity").numberOr(0));
      batch += (batch.empty() ? "" : ",") + item;
      qty += lines.field("quantity").numberOr(0);
      amount += lines.field("amount").numberOr(0);
      // Rate, MRP, discount and case size come from the last line read. The discount percent comes
      // from the first line whose value is not zero.
      rate = lines.field("rate");
      mrp = lines.field("mrp");
      discount = lines.field("discount");
      noofcase = lines.field("noofcase");
      if (discountPer == 0) discountPer = lines.field("discountper").numberOr(0);
    }
    const double cases = noofcase.numberOr(0);
    RowValues r;
    r.set("pname", products.field("pname"));
    r.set("batch", Value(batch));
    r.set("rate", rate);
    r.set("qty", Value(qty));
    r.set("amount", Value(amount));
    // Case quantity is qty divided by the product's case size; for example, 24 over 12 gives 2.
    // With no case size, or a case size of zero, it is NULL rather than a division by zero.
    r.set("caseqty", cases != 0 ? Value(qty / cases) : Value::null());
    r.set("double3", Value(Format(Val(mrp), kAmount)));
    r.set("double4", Value(Format(Val(discount), kAmount)));
    r.set("string4", products.field("ProdPack"));
    r.set("string5", taxper);
    r.set("double5", Value(discountPer));
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

// For each number, prepares and reads the tax lines, bumps printcopy, works out the balance,
// gathers the footer adjustments and the collection, and then inserts the invoice's temp3 rows.
// Returns the party and date of the last sale row read, which TargetColumns uses.
LastInvoice FillSaleSummaryRows(db::Connection& conn, const std::vector<std::string>& numbers,
                                const SummaryFlags& flags, StepLog& log) {
  LastInvoice last;
  log.stamp("6. Start: ");
  for (const std::string& number : numbers) {
    log.stamp("6-1. Start: ");
    figures::PrepareInvTaxDetail(number, conn, 1, 0, log.text());

    log.stamp("6-2. Start: ");
    figures::BillAdjustmentTexts adj;
    if (flags.adjustments) figures::GetBillAdjustments(number, 1, conn, adj);

    log.stamp("6-3. Start: ");
    log.stamp("6-4. Start: ");
    // ReadTaxAccounts runs after PrepareInvTaxDetail. The type-1 Invtaxdetail rows of the number
    // are deleted right after this read.
    const TaxAccountLists tax = ReadTaxAccounts(conn, number, 1);
    conn.execute("Delete * From Invtaxdetail Where Invno = ? And Val(Type) = ?",
                 {Value(number), Value(1)});

    log.stamp("6-5. Start: ");
    db::Recordset sale =
        conn.query("select invdate,pcode,printcopy from sale where Invno = ?", {Value(number)});
    log.stamp("6-6. Start: ");
    // A number without a sale row keeps no value of the number before it.
    Value pcode = Value::null();
    double balance = 0;
    bool balanceKnown = true;
    // Each sale row of the number adds one to its printcopy on every call; for example, 2 becomes
    // 3. Each row also overwrites last, so after all numbers it holds the last number that had a
    // sale row.
    for (; !sale.eof(); sale.moveNext()) {
      pcode = sale.field("pcode");
      const Value invdate = sale.field("invdate");
      last.pcode = pcode;
      last.invdate = invdate;
      conn.execute("update sale set printcopy = ? where Invno = ?",
                   {Value(Val(sale.field("printcopy")) + 1), Value(number)});
      // The balance is asked for as of the day after the invoice date. It needs both a party and a
      // date; without them it stays 0 and counts as known.
      if (flags.balance > 0 && !pcode.isMissing() && !invdate.isMissing()) {
        // An invoice whose date is not a date has no balance; the batch goes on.
        if (const std::optional<double> day = DateOf(invdate, number, "its balance is")) {
          balance = figures::CalcPartyBalance(conn, pcode.wholeOr(0), *day + 1);
        } else {
          balanceKnown = false;
        }
      }
    }
    // An unreadable date leaves curbal empty rather than showing the text of a zero balance.
    const std::string balanceText = balanceKnown ? BalanceText(balance) : std::string();

    log.stamp("6-7. Start: ");
    std::string extraAccount, extraOn, extraPer, extraAmount, extraRemarks;
    LineList extraAccounts(extraAccount), extraOns(extraOn), extraPers(extraPer),
        extraAmounts(extraAmount), extraRemarkLines(extraRemarks);
    if (flags.adjustments) {
      db::Recordset foot = conn.query(
          "Select Party.Pname As Party ,Footerdetail.* From Footerdetail INNER JOIN Party On "
          "Footerdetail.pcode = Party.Pcode Where Footerdetail.mno = ? And Footerdetail.Type = "
          "'SALE'",
          {Value(number)});
      for (; !foot.eof(); foot.moveNext()) {
        // The credit amount is used when it is not zero, otherwise the debit amount. For example,
        // credit 0 and debit 150 give 150.00, and both at zero give 0.00.
        const double cr = foot.field("cramount").numberOr(0);
        const double amount = cr != 0 ? cr : foot.field("dramount").numberOr(0);
        extraAccounts.add(TextOrBlank(foot.field("Party")));
        extraOns.add(AmountOrZero(foot.field("OnAmount")));
        extraPers.add(AmountOrZero(foot.field("OnAmountPer")));
        extraAmounts.add(amount != 0 ? Format(amount, kAmount) : "0.00");
        extraRemarkLines.add(TextOrBlank(foot.field("Remarks")));
      }
    }

    log.stamp("6-8. Start: ");
    // Without the currency box or a collection row, the receipt texts stay empty and both amounts
    // are written as zero.
    Value detail(""), refund(""), mode("");
    double received = 0, refunded = 0;
    if (flags.currencyBox) {
      db::Recordset coll = conn.query(
          "select * from RsCollectionDetail WHERE Invno=? AND Invtype='SALE'", {Value(number)});
      if (!coll.eof()) {
        detail = coll.field("Detail");
        refund = coll.field("DetailRefund");
        mode = coll.field("transdetail");
        received = coll.field("amtreceived").numberOr(0);
        refunded = coll.field("amtrefund").numberOr(0);
      }
    }

    log.stamp("6-9. Start: ");
    log.stamp("6-10. Start: ");
    RowValues summary;
    summary.set("InvNo", Value(number));
    summary.set("AccName", Value(tax.names));
    summary.set("AccOnAmt", Value(tax.onAmounts));
    summary.set("AccTax", Value(tax.taxes));
    summary.set("TotalOnTaxAmt", Value(tax.totalOn));
    summary.set("TotalTaxAmt", Value(tax.totalTax));
    summary.set("pcode", pcode);
    summary.set("curbal", Value(balanceText));
    summary.set("AdjBillno", Value(adj.billNumbers));
    summary.set("AdjBillDate", NullIfEmpty(adj.billDates));
    summary.set("AdjBillGross", Value(adj.billAmounts));
    summary.set("AdjAmt", Value(adj.setOffs));
    summary.set("AdjBalance", Value(adj.balances));
    summary.set("ExtraAdjAccount", Value(extraAccount));
    summary.set("ExtraAdjOnAmount", Value(extraOn));
    summary.set("ExtraAdjOnAmountPer", Value(extraPer));
    summary.set("ExtraAdjAmount", Value(extraAmount));
    // extraAmount is empty only when no footer row was read, since each footer row adds an amount
    // text. In that case the remarks are a single space.
    summary.set("ExtraAdjRemarks", Value(extraAmount.empty() ? std::string(" ") : extraRemarks));
    RowValues collection;
    collection.set("string1", detail);
    collection.set("string2", refund);
    collection.set("string3", mode);
    collection.set("double1", Value(Format(received, kAmount)));
    collection.set("double2", Value(Format(refunded, kAmount)));

    log.stamp("6-11. Start: ");
    std::vector<RowValues> products;
    // Batch rows are read only with the batchRows flag. When there are none (flag off or no
    // lines), the invoice gets one temp3 row holding the summary and the collection.
    if (flags.batchRows) products = BatchProductRows(conn, number);
    if (products.empty()) {
      RowValues row = summary;
      row.cols.insert(row.cols.end(), collection.cols.begin(), collection.cols.end());
      row.insertInto(conn, "temp3");
    }
    // Each product row repeats the summary, but only the first one carries the collection, so the
    // receipt texts appear once per invoice. For example, three products give three rows, and only
    // the first has string1 to double2. The collection and product columns have different names,
    // so the merged lists hold no duplicate column.
    for (size_t k = 0; k < products.size(); ++k) {
      RowValues row = summary;
      if (k == 0) row.cols.insert(row.cols.end(), collection.cols.begin(), collection.cols.end());
      row.cols.insert(row.cols.end(), products[k].cols.begin(), products[k].cols.end());
      row.insertInto(conn, "temp3");
    }
    log.stamp("6-12. Start: ");
  }
  return last;
}

namespace {

// The literal columns: each name bound to its text.
Sql LiteralColumns(const std::vector<std::pair<std::string, std::string>>& columns) {
  // Builds a list of bound values with aliases. For example, {{A,x},{B,y}} gives ? as A,? as B,
  // with x and y bound in that order; an empty list gives an empty statement.
  Sql s;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) s << ",";
    s.bind(Value(columns[i].second)) << " as " << columns[i].first;
  }
  return s;
}

}  // namespace

// Sums each company and each product group over the listed invoices and returns them as eight
// literal columns, one entry per company or group in each list. Without totals, the same eight
// columns are returned bound to empty text.
Sql CompanyGroupColumns(db::Connection& conn, const std::vector<std::string>& numbers,
                        bool totals, StepLog& log) {
  log.stamp("9. Start: ");
  struct Lists {
    std::string names, amounts, discounts, taxes;
    LineList nameLines{names}, amountLines{amounts}, discountLines{discounts}, taxLines{taxes};
  } company, group;
  if (totals) {
    Sql q(
        "SELECT 'COMPWISE' as asType,party.pname as CompanyName, sum((saledetail.quantity * "
        "saledetail.rate)- saledetail.discount) as SaleAmt,sum(saledetail.discount) as TotDisc, "
        "sum(saledetail.tax) as TaxAmt FROM (saledetail INNER JOIN product ON saledetail.pno1 = "
        "product.pno1) INNER JOIN party ON product.company = party.pcode where invno IN(");
    // The numbers are bound twice, once for each half of the union. Sale amount is quantity times
    // rate less discount; for example, 10 at 5 with a discount of 2 gives 48.
    q.in(numbers) << ") group by party.pname Union  SELECT 'GROUPWISE' as asType,PRODUCT.GROUPNAME "
                     "as CompanyName, sum((saledetail.quantity * saledetail.rate)- "
                     "saledetail.discount) as SaleAmt,sum(saledetail.discount) as TotDisc, "
                     "sum(saledetail.tax) as TaxAmt FROM (saledetail INNER JOIN product ON "
                     "saledetail.pno1 = product.pno1) where invno IN(";
    q.in(numbers) << ") group by PRODUCT.GROUPNAME";
    log.stamp("10. Start: ");
    db::Recordset rs = conn.query(q.text, q.params);
    for (; !rs.eof(); rs.moveNext()) {
      // asType tells the two halves apart. Because of its inner join, the company half leaves out
      // lines whose product has no matching company party.
      Lists& l = rs.field("asType").textOrEmpty() == "COMPWISE" ? company : group;
      // An unnamed company or group keeps its entry: entries are counted (base/line_list.h).
      l.nameLines.add(rs.field("CompanyName").textOrEmpty());
      l.amountLines.add(Format(rs.field("SaleAmt").numberOr(0), "#######0.00"));
      l.discountLines.add(Format(rs.field("TotDisc").numberOr(0), "#######0.00"));
      // Tax keeps up to four decimals, where amount and discount keep two.
      l.taxLines.add(Format(rs.field("TaxAmt").numberOr(0), "#######0.00##"));
    }
    log.stamp("11. Start: ");
  }
  return LiteralColumns({{"CompanyName", company.names},
                         {"CompanyWiseAmount", company.amounts},
                         {"CompanyWiseDiscount", company.discounts},
                         {"CompanyWiseTax", company.taxes},
                         {"GroupName", group.names},
                         {"groupWiseAmount", group.amounts},
                         {"groupWiseDiscount", group.discounts},
                         {"groupWiseTax", group.taxes}});
}

// Writes each invoice's group amounts as text into String9 of its temp3 rows, for example
// GroupA:100.00, GroupB:50.00, Net Amount:150.00.
void WriteGroupAmounts(db::Connection& conn, const std::vector<std::string>& numbers) {
  Sql q(
      "SELECT product.groupname,sale.invno,Sum(saledetail.netamount) as NETAMT from ((sale left "
      "join saledetail on sale.invno = saledetail.invno) left join product on product.pno1 = "
      "saledetail.pno1) WHERE sale.invno in (");
  q.in(numbers) << ") group by product.groupname,sale.invno order by sale.invno,product.groupname";
  db::Recordset rs = conn.query(q.text, q.params);
  // With no rows at all, no temp3 row is updated, and String9 keeps whatever it held before.
  if (rs.eof()) return;
  // The group amounts of each invoice, read in one pass (numbers compare without regard to case).
  struct Amounts {
    std::string text;
    double total = 0;
  };
  std::unordered_map<std::string, Amounts> byNumber;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    Amounts& a = byNumber[UCase(rs.field("invno").textOrEmpty())];
    const Value net = rs.field("NETAMT");
    const std::string amount = net.isMissing() ? "0.00" : Format(net.numberOr(0), "#.00");
    a.text += (a.text.empty() ? "" : ", ") + rs.field("groupname").textOrEmpty() + ":" + amount;
    // The total adds the rounded text rather than the raw sum, so it matches the printed group
    // amounts.
    a.total += Val(amount);
  }
  // One update per invoice: it writes every summary row of its number, so a number listed again
  // needs none more (and a list of one number ten thousand times stays linear).
  std::unordered_set<std::string> written;
  for (const std::string& number : numbers) {
    const std::string key = UCase(number);
    if (!written.insert(key).second) continue;
    // A number missing from the results gets only the net-amount part, with a total of 0.
    const Amounts& a = byNumber[key];
    const std::string text = a.text + ", Net Amount:" + Format(a.total, "#.00");
    conn.execute("Update temp3 Set String9 = ? WHERE invno = ?", {Value(text), Value(number)});
  }
}

// Builds seven target columns for the party and month of the last invoice: the target per product
// group, the target raised by 5 per cent, the achieved amounts with and without tax, and the two
// balances. Each column is one text whose entries are joined by semicolons.
Sql TargetColumns(db::Connection& conn, bool useTarget, const LastInvoice& last) {
  static const char* kNames[] = {"targetGroupName", "target105",         "target100",
                                 "targetAcheived",  "targetAcheivedNet", "targetBalance",
                                 "targetBalanceOnNet"};
  auto columns = [](const std::vector<std::string>& texts) {
    std::vector<std::pair<std::string, std::string>> cols;
    for (size_t i = 0; i < 7; ++i) cols.emplace_back(kNames[i], texts.empty() ? "" : texts[i]);
    return LiteralColumns(cols);
  };
  // Without targets every column is there, empty, so that a layout binds it either way.
  if (!useTarget || last.pcode.isMissing() || last.invdate.isMissing()) return columns({});
  const std::optional<double> lastDay = DateOf(last.invdate, "listed last", "the sales targets are");
  if (!lastDay) return columns({});
  const double day = *lastDay;
  // The month and year of the last invoice select both the target rows and the sales counted
  // against them. last.pcode is matched against target.msrno and against sale.pcode.
  const Value month(Month(day)), year(Year(day));
  db::Recordset targets = conn.query(
      "select targetdetail.groupname, sum(targetdetail.amount) as TargetedAmt from target inner "
      "join targetdetail on target.targetno=targetdetail.targetno Where target.msrno = ? And "
      "Month(target.targetmonth) = ? And Year(target.targetmonth) = ? group by "
      "targetdetail.groupname order by targetdetail.groupname ",
      {last.pcode, month, year});
  const size_t n = static_cast<size_t>(targets.recordCount());
  if (n == 0) return columns({});
  // Each list has one more entry than there are groups, and that last entry stays empty. Joining
  // then leaves a trailing semicolon, for example A;B; for groups A and B.
  std::vector<std::vector<std::string>> lists(7, std::vector<std::string>(n + 1));
  auto &names = lists[0], &t105 = lists[1], &t100 = lists[2], &ach = lists[3],
       &achNet = lists[4], &bal = lists[5], &balNet = lists[6];
  std::vector<std::string> groups;
  for (size_t i = 0; !targets.eof(); targets.moveNext(), ++i) {
    const double t = targets.field("TargetedAmt").numberOr(0);
    names[i] = targets.field("groupname").textOrEmpty();
    t100[i] = Format(t, kAmount);
    // For example, a target of 1000 gives 1000.00 and 1050.00.
    t105[i] = Format(t + t * 5 / 100, kAmount);
    groups.push_back(names[i]);
  }
  Sql q(
      "select product.groupname, sum(saledetail.amount-saledetail.discount) as "
      "AcheivedAmount_Less_Discount,  sum((saledetail.amount+saledetail.tax)-saledetail.discount) "
      "as AcheivedAmount_Plus_Tax_Less_Discount  from (sale inner join saledetail on "
      "sale.invno=saledetail.invno) left join product on saledetail.pno1=product.pno1 where "
      "sale.pcode=");
  q.bind(last.pcode) << " and month(sale.invdate)=";
  q.bind(month) << " and year(sale.invdate)=";
  q.bind(year) << " and product.groupname in (";
  // Sales are counted only for groups that have a target.
  q.in(groups) << ") group by product.groupname ";
  db::Recordset got = conn.query(q.text, q.params);
  for (; !got.eof(); got.moveNext()) {
    const std::string group = got.field("groupname").textOrEmpty();
    // Scans the groups for the one in this row. Groups passed over before the match are rewritten
    // as CStr of their value, so an empty entry becomes the text of zero.
    for (size_t j = 0; j < n; ++j) {
      if (names[j] == group) {
        ach[j] = Format(Val(ach[j]) + got.field("AcheivedAmount_Less_Discount").numberOr(0),
                        kAmount);
        achNet[j] = Format(
            Val(achNet[j]) + got.field("AcheivedAmount_Plus_Tax_Less_Discount").numberOr(0),
            kAmount);
        break;
      }
      ach[j] = CStr(Val(ach[j]));
      achNet[j] = CStr(Val(achNet[j]));
    }
  }
  for (size_t j = 0; j < n; ++j) {
    const double target = Val(t100[j]);
    // The balance is the target less what was achieved, or the full target when nothing was
    // achieved. For example, a target of 1000 with 400 achieved gives 600.00.
    bal[j] = Format(Val(ach[j]) > 0 ? target - Val(ach[j]) : target, kAmount);
    balNet[j] = Format(Val(achNet[j]) > 0 ? target - Val(achNet[j]) : target, kAmount);
  }
  std::vector<std::string> joined;
  for (const auto& list : lists) {
    std::string text;
    for (const std::string& entry : list) text = text.empty() ? entry : text + ";" + entry;
    joined.push_back(text);
  }
  return columns(joined);
}

// Fills temp1 with the manufacturer and supplier of each distinct product, batch and invoice of
// the listed sales, then returns the lines statement that joins temp1 and temp4. A failing step is
// traced with its number (2, 4, 5 or 6) and skipped, so the statement is returned even when temp1
// could not be filled.
Sql ZR_ReturnMfgByQuery(db::Connection& conn, const std::vector<std::string>& numbers) {
  auto skip = [](int step, const std::exception& e) {
    Trace(errorTraceText("ZR_ReturnMfgByQuery", e, step));
  };
  try {
    db::KeepScratchInJob(conn, db::ScratchTable::ManufacturerRows);
    conn.execute("delete from temp1");
  } catch (const std::exception& e) {
    skip(2, e);
  }
  db::Recordset lines;
  try {
    Sql q("select distinct pno1,batchno,invno from saledetail where invno in (");
    q.in(numbers) << ") ";
    lines = conn.query(q.text, q.params);
  } catch (const std::exception& e) {
    skip(4, e);
  }
  static const char* kSource[] = {"mfgby",     "pname", "address1", "faxno",
                                  "email",     "cstno", "bstno",    "transport",
                                  "bname",     "phone1", "phone3",  "contactperson"};
  // If the line query failed, lines is not open, and no temp1 row is written.
  for (; lines.isOpen() && !lines.eof(); lines.moveNext()) {
    std::vector<Value> values(12, Value(""));
    // The newest purchase line and the newest transfer-in line of the product and batch; the
    // later of the two gives the manufacturer and the supplier.
    std::optional<std::pair<double, db::Recordset>> best;
    for (std::string_view kind : {"purchase", "transferin"}) {
      try {
        const std::string d = std::string(kind) + "detail", h(kind);
        // Reads the newest row, by sdate, for this product and left-trimmed batch from the
        // purchase tables or the transfer-in tables; the two kinds differ only in their table
        // names.
        db::Recordset rs = conn.query(
            "select top 1 " + d + ".mfgby," + h +
                ".sdate,party.pname, party.address1, party.faxno, party.email, party.cstno, "
                "party.bstno, party.transport, party.bname, party.phone1, party.phone3, "
                "party.contactperson FROM (" +
                d + " INNER JOIN " + h + " ON " + d + ".sno = " + h + ".sno) LEFT JOIN party ON " +
                h + ".pcode = party.pcode where pno1 = ? and batchno=? ORDER BY " + h +
                ".sdate desc",
            {lines.field("pno1"), Value(LTrim(lines.field("batchno").textOrEmpty()))});
        if (rs.eof()) continue;
        // A missing sdate counts as the earliest, so any dated row wins. On equal dates the
        // purchase row, which is read first, stays. For example, purchase day 100 and transfer-in
        // day 105 give the transfer-in row.
        const double date = rs.field("sdate").isMissing() ? -1e9 : CDate(rs.field("sdate"));
        if (!best || date > best->first) best.emplace(date, std::move(rs));
      } catch (const std::exception& e) {
        skip(5, e);
      }
    }
    if (best)
      for (size_t i = 0; i < 12; ++i) values[i] = best->second.field(kSource[i]);
    try {
      RowValues row;
      row.set("dinteger1", lines.field("pno1"));
      row.set("dstring", values[0]);
      row.set("dstring1", lines.field("invno"));
      for (size_t i = 1; i < 12; ++i) row.set("dstring" + std::to_string(i + 1), values[i]);
      row.set("dstring13", lines.field("batchno"));
      row.insertInto(conn, "temp1");
    } catch (const std::exception& e) {
      skip(6, e);
    }
  }
  // temp1 is matched on batch, invoice and product, the same keys each temp1 row was written with.
  Sql s(
      "SELECT saledetail.*, taxplan.percent AS Taxpercent, taxplan.printname AS TaxPrintname, "
      "party.pname AS Taxaccountname, party_1.pname AS Postingaccountname,temp1.dstring as MfgBy "
      ",temp1.dstring2 as Supplier ,temp1.dstring3 as Address1,temp1.dstring4 as "
      "Fax,temp1.dstring5 as Email,temp1.dstring6 as TinCst,temp1.dstring7 as "
      "TinVat,temp1.dstring8 as Transport ,temp1.dstring9 as Bank,temp1.dstring10 as "
      "Phone1,temp1.dstring11 as Phone3,temp1.dstring12 as ContactPerson, temp4.string1, "
      "temp4.string2, temp4.string3, temp4.double1 ,temp4.string5 ,temp4.string6 FROM "
      "((((saledetail LEFT JOIN taxplan ON saledetail.taxper = taxplan.taxname) LEFT JOIN party "
      "ON taxplan.account = party.pcode) LEFT JOIN party AS party_1 ON taxplan.taxplanaccount = "
      "party_1.pcode)  LEFT JOIN temp1 ON (saledetail.batchno = temp1.dstring13) AND "
      "(saledetail.invno = temp1.dstring1) AND (saledetail.pno1 = temp1.dinteger1)) LEFT JOIN "
      "temp4 ON (saledetail.invno = temp4.InvNo) AND (saledetail.pno1 = temp4.double2) AND "
      "(saledetail.batchno = temp4.string4) and (saledetail.RecPos = temp4.double3) Where "
      "saledetail.invno IN (");
  s.in(numbers) << ") And IIF(taxplan.orderby IS NOT NULL,taxplan.orderby,1) = (1) order by recpos";
  return s;
}

// Rewrites product.compdetail for each product of the listed documents that has component links.
// The products come from the detail table and, when a returns table is named, from its Creditno
// rows too. With onlyWithComponents set and an empty [Comp] table, nothing is read or written
// beyond that check.
void RefreshProductComposition(db::Connection& conn, std::string_view detailTable,
                               std::string_view returnsTable,
                               const std::vector<std::string>& numbers, bool onlyWithComponents,
                               StepLog* log) {
  if (log) log->stamp("19. Start: ");
  if (onlyWithComponents && conn.query("select * from [Comp]").eof()) {
    if (log) log->stamp("21. Start: ");
    return;
  }
  Sql q(
      "select distinct product.pno1 from product inner join (prodcompdetail inner join [comp] on "
      "prodcompdetail.compno = [comp].compno) on product.pno1 = prodcompdetail.pno where "
      "product.pno1 in (select pno1 from ");
  q << detailTable << " where invno in (";
  q.in(numbers) << "))";
  if (!returnsTable.empty()) {
    q << " or product.pno1 in (select pno1 from " << returnsTable << " where Creditno in (";
    q.in(numbers) << "))";
  }
  db::Recordset products = conn.query(q.text, q.params);
  if (log) log->stamp("20. Start: ");
  // The component names joined by " + " in the order of the product's component links.
  for (; !products.eof(); products.moveNext()) {
    const Value pno1 = products.field("pno1");
    db::Recordset comps = conn.query(
        "select [comp].compname from prodcompdetail inner join [comp] on prodcompdetail.compno = "
        "[comp].compno where prodcompdetail.pno = ?",
        {pno1});
    // For example, components X and Y give X + Y. A product whose component names are all missing
    // gets NULL.
    std::string names;
    for (; !comps.eof(); comps.moveNext()) {
      const Value name = comps.field("compname");
      if (name.isMissing()) continue;
      names += (names.empty() ? "" : " + ") + name.textOrEmpty();
    }
    conn.execute("update product set compdetail = ? where pno1 = ?",
                 {names.empty() ? Value::null() : Value(names), pno1});
  }
  if (log) log->stamp("21. Start: ");
}

}  // namespace qz::reports

namespace qz::reports {

// Reads the report switches from parameter2 and parameter. If a key is listed more than once, its
// switch turns on when any of its rows qualifies, since no row turns a switch off.
SaleSwitches ReadSaleSwitches(db::Connection& conn) {
  SaleSwitches sw;
  db::Recordset rs = conn.query(
      "select FieldName1,FieldValue1,FiledUsedName  from parameter2 where ucase(FieldName1) in "
      "('DEFAULTBATCHSIZE','USETARGET','SHOWSALEOTHERINFO','MFG')");
  for (; !rs.eof(); rs.moveNext()) {
    const std::string key = UCase(rs.field("FieldName1").textOrEmpty());
    // Taken as the 16-bit conversion takes it: half to even (0.5 is 0, off); a value beyond the
    // 16-bit range is compared as it stands rather than failing the report.
    const double value = std::nearbyint(Val(rs.field("FieldValue1")));
    const std::string used = UCase(rs.field("FiledUsedName").textOrEmpty());
    // For example, DEFAULTBATCHSIZE 3 sets batchSize, and USETARGET 1.4 rounds to 1 and sets
    // target. MFG needs -1 together with a used name of PURCHASE or TRANSFERIN.
    if (key == "DEFAULTBATCHSIZE" && value > 0) sw.batchSize = true;
    if (key == "USETARGET" && value == 1) sw.target = true;
    if (key == "SHOWSALEOTHERINFO" && value == 1) sw.otherInfo = true;
    if (key == "MFG" && value == -1 && (used == "PURCHASE" || used == "TRANSFERIN")) sw.mfg = true;
  }
  db::Recordset p = conn.query("select ShowCurrencyBox,salespersonshow from parameter");
  if (!p.eof()) {
    const Value box = p.field("ShowCurrencyBox");
    // A missing ShowCurrencyBox shows the box. salespersonshow 2 is the value that adds the
    // sales-person name to the sale lines. With no parameter row, sw keeps its defaults.
    sw.currencyBox = box.isMissing() || box.numberOr(0) != 0;
    sw.salesPerson = p.field("salespersonshow").wholeOr(0);
  }
  return sw;
}

}  // namespace qz::reports
