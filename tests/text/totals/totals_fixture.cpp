/*
 * Builds the company database the totals tests run on. The constructor seeds three tax accounts in
 * group 20 with their tax-plan structures. Each writer turns a PlanSpec or LineSpec into one
 * INSERT by pasting its fields between commas, since the fields are already SQL literals. Only the
 * plan name goes through Quote, and the ints go through std::to_string, so every other field must
 * already be a literal such as NULL, 12 or 'S1'. header reads one row back by key. The context is
 * built on the database's connection.
 */
#include "totals_fixture.h"

namespace qz::text::test {

// Doubles each quote inside the text and wraps it in quotes, so MAN'S 12 becomes 'MAN''S 12' and
// empty text becomes ''.
std::string Quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += c;
  }
  return out + "'";
}

// Members are built in declaration order, so home_ must come before db_, which opens in its path,
// and db_ before ctx_, which takes its connection. Accounts 101 to 103 are the codes PlanSpec and
// the tests use.
TotalsDb::TotalsDb() : db_(home_.path()), ctx_(db_.connPtr()) {
  // Tax accounts (group 20) and their structures.
  exec(
      "insert into party(pcode,pname,accounttype) values (101,'CGST',20),(102,'SGST',20),"
      "(103,'IGST',20);"
      "insert into taxplanstructure(AccountNo,GSTTYPE,StructureName) values (101,2,'CGST'),"
      "(102,0,'SGST'),(103,1,'IGST');");
}

// name is quoted and order converted. The other eleven fields go in raw, so the column list and
// the value list must stay in step one for one.
void TotalsDb::plan(const PlanSpec& p) {
  exec(
      "insert into taxplan(taxname,orderby,percent,account,taxonrate,taxonfree,calculateon,"
      "taxsur,afterbefore,LessPerOnAmt,TAXINQTY,schemewisetaxplan,reimbursable) values (" +
      Quote(p.name) + "," + std::to_string(p.order) + "," + p.percent + "," + p.account + "," +
      p.taxonrate + "," + p.taxonfree + "," + p.calculateon + "," + p.taxsur + "," + p.afterbefore +
      "," + p.less + "," + p.taxinqty + "," + p.schemewise + "," + p.reimbursable + ")");
}

// The value list follows the column list one for one. pos fills recpos, and every text field is
// pasted as given.
void TotalsDb::saleLine(const LineSpec& l) {
  exec(
      "insert into saledetail(invno,recpos,pno1,batchno,quantity,freequantity,repqty,rate,mrp,"
      "orgmrp,amount,discount,discountper,discountrs,disfornet,taxper,tax) values (" +
      l.invno + "," + std::to_string(l.pos) + "," + std::to_string(l.pno1) + "," + l.batch + "," +
      l.qty + "," + l.free + "," + l.rep + "," + l.rate + "," + l.mrp + "," + l.orgmrp + "," +
      l.amount + "," + l.discount + "," + l.discountper + "," + l.discountrs + "," + l.disfornet +
      "," + l.taxper + "," + l.tax + ")");
}

// The same layout as saleLine, without the tax column.
void TotalsDb::transferOutLine(const LineSpec& l) {
  exec(
      "insert into transferoutdetail(invno,recpos,pno1,batchno,quantity,freequantity,repqty,"
      "rate,mrp,orgmrp,amount,discount,discountper,discountrs,disfornet,taxper) values (" +
      l.invno + "," + std::to_string(l.pos) + "," + std::to_string(l.pno1) + "," + l.batch + "," +
      l.qty + "," + l.free + "," + l.rep + "," + l.rate + "," + l.mrp + "," + l.orgmrp + "," +
      l.amount + "," + l.discount + "," + l.discountper + "," + l.discountrs + "," + l.disfornet +
      "," + l.taxper + ")");
}

// This table has no discountrs, disfornet or tax columns, so those fields are not written.
void TotalsDb::packLine(const LineSpec& l) {
  exec(
      "insert into packdetail(invno,recpos,pno1,batchno,quantity,freequantity,repqty,rate,mrp,"
      "orgmrp,amount,discount,discountper,taxper) values (" +
      l.invno + "," + std::to_string(l.pos) + "," + std::to_string(l.pno1) + "," + l.batch + "," +
      l.qty + "," + l.free + "," + l.rep + "," + l.rate + "," + l.mrp + "," + l.orgmrp + "," +
      l.amount + "," + l.discount + "," + l.discountper + "," + l.taxper + ")");
}

// Here pos fills AutoInc, free fills quantityfree, rate fills rate1 and taxper fills taxtype. rep
// and orgmrp are not written.
void TotalsDb::replaceInLine(const LineSpec& l) {
  exec(
      "insert into replaceindetail(creditno,AutoInc,pno1,batchno,quantity,quantityfree,rate1,mrp,"
      "amount,discount,discountper,taxtype) values (" +
      l.invno + "," + std::to_string(l.pos) + "," + std::to_string(l.pno1) + "," + l.batch + "," +
      l.qty + "," + l.free + "," + l.rate + "," + l.mrp + "," + l.amount + "," + l.discount + "," +
      l.discountper + "," + l.taxper + ")");
}

// pos fills AutoInc. This table has no orgmrp, disfornet or discountrs columns.
void TotalsDb::replaceOutLine(const LineSpec& l) {
  exec(
      "insert into replaceoutdetail(invno,AutoInc,pno1,batchno,quantity,freequantity,repqty,rate,"
      "mrp,amount,discount,discountper,taxper) values (" +
      l.invno + "," + std::to_string(l.pos) + "," + std::to_string(l.pno1) + "," + l.batch + "," +
      l.qty + "," + l.free + "," + l.rep + "," + l.rate + "," + l.mrp + "," + l.amount + "," +
      l.discount + "," + l.discountper + "," + l.taxper + ")");
}

// table, key and literal are pasted into the query as given, so literal must already be an SQL
// literal, for example from Quote. The row is opened under the name "header".
TextRow TotalsDb::header(std::string_view table, std::string_view key, const std::string& literal) {
  TextRow row;
  row.open(conn(),
           "select * from " + std::string(table) + " where " + std::string(key) + " = " + literal,
           {}, "header");
  return row;
}

}  // namespace qz::text::test
