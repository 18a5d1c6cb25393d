// One statement for every dialect feature the printing routines use, run on a small company
// database; each checks the rows, sums and order the statement gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "support/fixture.h"
#include "print.h"

namespace qz::db {
namespace dialect_conformance_test {

// Rows as "a|b;c|d": Null as "Null", dates ISO, numbers as the dialect writes them.
std::string Rows(Recordset& rs) {
  // An empty recordset leaves this empty, which is how cases that expect no rows are written.
  std::string out;
  // Starting at moveFirst prints the whole result even if the cursor has moved. Rows are joined by
  // ';' and fields by '|', so a two-column row prints as 'CDT-10|2025-04-06…'.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (!out.empty()) out += ';';
    // Fields are read by position, so the output follows the select list, including star selects
    // such as godown's 'Back|False'.
    for (int i = 0; i < rs.fieldCount(); ++i) {
      if (i) out += '|';
      const Value& v = rs.field(i);
      // Null is tested first so that it prints as the word Null. Dates go through ToIsoDate of
      // their serial, so a stored '2025-04-06' prints unchanged. Yes/No values print True or
      // False, so godown's shop 0 gives False. Everything else goes through CStr.
      if (v.isNull()) out += "Null";
      else if (v.isDate()) out += ToIsoDate(v.dateValue().serial);
      else if (v.isBool()) out += v.boolean() ? "True" : "False";
      else out += CStr(v);
    }
  }
  return out;
}

// Shared seed. It has party names in upper, lower and mixed case, one with an apostrophe. Sales
// run from 2025-03-31 to 2026-04-01, and invoice 13 has a NULL otheradj. Temp4 texts '1', '01',
// '1abc' and '2' exercise Val. Yes/No columns hold -1, 0 and NULL. Acctype is spelled Cr, cr and
// CR. OutDetailVariety has all-digit column names. Two tax plans differ only by case, one with a
// NULL orderby. The last UPDATE gives product 100 company 3, which
// AliasNamedLikeAColumnOfAnotherTable reads as a party.
constexpr const char* kFixture = R"(
INSERT INTO party (pcode, pname, accounttype, accountorder, msrno) VALUES
  (1, 'Ravi Traders', 1, 2, 10), (2, 'shah & sons', 2, 1, NULL), (3, 'Kiran O''Brien', 1, 3, 11),
  (4, 'ANAND STORES', 1, 4, NULL);
INSERT INTO partydetail (pcode, PartyRankId) VALUES (1, 2), (2, 1), (4, 5);
INSERT INTO JobStatuSMaster (SerialNo, JobStatusTypeNo, Name) VALUES (1, 1, 'Gold'), (2, 1, 'Silver'),
  (1, 2, 'Org One');
INSERT INTO msr (msrno, msrname, asmno) VALUES (10, 'Mohan', 20), (11, 'Sunil', 21);
INSERT INTO asm (asmno, asmname, rsmno) VALUES (20, 'Arun', 30);
INSERT INTO rsm (rsmno, rsmname, dsmno) VALUES (30, 'Raj', 40);
INSERT INTO dsm (dsmno, dsmname) VALUES (40, 'Dev');
INSERT INTO sale (invno, invdate, pcode, gross, total, paid, otheradj, printcopy) VALUES
  ('11', '2025-04-01', 1, 100.5, 90, 0, 5, 0), ('12', '2025-04-02', 2, 200, 180, 200, -3, 2),
  ('13', '2025-03-31', 1, 50, 40, 10, NULL, NULL), ('14', '2026-03-31', 4, 25.25, 20, 0, 0, 1),
  ('15', '2026-04-01', 1, 7, 7, 0, 0, 0);
INSERT INTO saledetail (invno, recpos, pno1, batchno, quantity, rate, proddetail, proddetail1) VALUES
  ('11', 1, 100, 'B1', 2, 10, 'plain', NULL), ('11', 2, 101, 'B2', 1, 5.5, 'plain2', 'Hindi'),
  ('12', 1, 100, 'B9', 3, 10, NULL, NULL);
INSERT INTO product (pno1, pname, groupname, unit) VALUES (100, 'Soap', 'Toilet', 1),
  (101, 'Paste', 'dental', 2), (102, 'Brush', 'Dental', NULL);
INSERT INTO "group" (groupname) VALUES ('Toilet'), ('Dental'), ('Food');
INSERT INTO unit (unitno, unitname) VALUES (1, 'Case'), (2, 'Box');
INSERT INTO unitdetail (unitno, unitNameNo) VALUES (1, 7), (2, 8);
INSERT INTO UnitName (Sno, unitname) VALUES (7, 'PCS'), (8, 'BOX');
INSERT INTO credit (creditno, pcode, creditdate, Gross, postinginaccount, REFNO) VALUES
  ('9', 1, '2025-04-05', 30, -1, NULL), ('10', 1, '2025-04-06', 40, 0, 'A'),
  ('11', 2, '2025-04-07', 12, -1, 'b');
INSERT INTO adjustvalue (fromno, tono, type, amount) VALUES ('11', '9', 1, 20), ('11', '10', 1, 15),
  ('12', '11', 1, 5), ('11', '9', 2, 99);
INSERT INTO purchase (sno, pcode, sdate, Gross, total, otheradj) VALUES ('P1', 2, '2025-05-01', 300, 280, -4),
  ('P2', 2, '2025-05-02', 100, 95, 6);
INSERT INTO "money" (mno, mdate, autoinc) VALUES ('M1', '2025-04-10', 1), ('M2', '2025-06-01', 2);
INSERT INTO moneydetail (mno, pcode, acctype, dramount, cramount) VALUES ('M1', 1, 'Cr', 0, 50),
  ('M1', 2, 'Dr', 50, 0), ('M2', 1, 'cr', 0, 70), ('M1', 3, 'CR', 0, 5);
INSERT INTO godown (godownname, shop) VALUES ('Main', -1), ('Back', 0), ('Side', NULL);
INSERT INTO parameter2 (FieldName1, FieldValue1) VALUES ('mfg', 1), ('UseTarget', 0), ('other', 1);
INSERT INTO temp4 (invno, string1, string2, double1) VALUES ('15', '1', '  A1 ', 5), ('16', '01', 'b', 6),
  ('17', '1abc', NULL, 7), ('18', '2', 'c', 8);
INSERT INTO Invtaxdetail (Invno, Type, Account, TaxAmt) VALUES ('11', 1, 25, 4.5), ('11', 2, 25, 1),
  ('12', 1, 25, 3);
INSERT INTO OutDetailVariety (invno, pno1, QFR, "1", "2", "15") VALUES ('15', 100, 'Q', 1, 2, 15),
  ('16', 100, 'F', 3, 4, 30), ('17', 100, NULL, 5, 6, 45);
INSERT INTO taxplan (taxname, orderby, percent) VALUES ('GST 5%', 2, 2.5), ('GST 5%', 1, 2.5),
  ('gst 12%', 1, 6), ('GST 12%', NULL, 6);
INSERT INTO orderin (sno, pcode, date) VALUES (3, 1, '2025-04-02'), (1, 2, '2025-04-02'), (2, 1, '2025-04-01'),
  (4, 9, '2025-04-01'), (5, 1, '2025-03-01');
UPDATE product SET company = 3 WHERE pno1 = 100;
)";

// One conformance case: a statement in the dialect, its bound values and the expected Rows output.
struct Case {
  // Becomes the test name in the instantiation below, so each must be unique and made only of
  // letters, digits and underscores.
  const char* name;
  // Written the way the printing routines write it. For example, DateLiteralBetween reads
  // #04-01-2025# as 1 April with both ends included, so it keeps 11, 12 and 14 and drops 13
  // (2025-03-31) and 15 (2026-04-01).
  const char* sql;
  // Bound to the '?' markers in order. UnionWithOrderByOnAliases passes invoice 11 twice because
  // each half of the union has its own marker.
  std::vector<Value> params;
  // "" means no row, as in NotEqualsNullGivesNoRow, where a comparison with NULL is never true.
  const char* rows;
};

// Sample traces. PlusOnNumbers is 200+200+1 = 401. PlusAndMinusLeftToRight is 50-10+40 = 80.
// UnionAllInDerivedTable sums party 1's gross 100.5+50+7 = 157.5 and purchase totals 280+95 = 375,
// with the '0.00' texts adding 0. SumOverExpressionSkipsNull adds 5+197+0+0 = 202, skipping
// invoice 13, whose otheradj is Null. IifOverSums takes -4+6 = 2, which is above 0, so 2.
// TopOneInEachHalfOfUnion takes sale 11 (2025-04-01) and credit 9 (2025-04-05), then sorts by date
// descending.
const std::vector<Case> kCases = {
    // "+" joins texts; a Null operand gives Null; on numbers it adds.
    {"PlusOnTextWithNull", "select 'R-' + REFNO as r from credit order by creditno", {}, "R-A;R-b;Null"},
    {"PlusOnNumbers", "select gross + paid + 1 as t from sale where invno='12'", {}, "401"},
    {"PlusAndMinusLeftToRight", "select gross - paid + total as t from sale where invno='13'", {}, "80"},
    {"PlusOnTextThatReadsAsNumber", "select string1 + 1 as t from temp4 where invno = '18'", {}, "3"},
    // Val of a text compared with a quoted number.
    {"ValEqualsQuotedNumber", "select string1 from temp4 where Val(string1) = '1'", {}, "1;01;1abc"},
    {"ValInQuotedNumbers", "select string1 from temp4 where Val(string1) IN ('2', ' 1')", {}, "1;01;1abc;2"},
    {"ValInOneQuotedNumber", "select string1 from temp4 where Val(string1) IN ('2')", {}, "2"},
    {"ValEqualsBoundText", "select string1 from temp4 where Val(string1) = ?", {Value("2")}, "2"},
    {"ValInJoin",
     "select s.invno from sale s inner join temp4 t on s.invno = t.invno where Val(t.invno) = 15", {}, "15"},
    // Date literals month-day-year, both ends included.
    {"DateLiteralBetween",
     "select invno from sale where invdate between #04-01-2025# and #03-31-2026# order by invno", {},
     "11;12;14"},
    {"DateLiteralWithSlashes", "select invno from sale where invdate = #4/2/2025#", {}, "12"},
    {"BoundDate", "select invno from sale where invdate > ? order by invdate desc",
     {Value::date(45749)}, "15;14"},  // 45749: 2 April 2025
    // UNION ALL of single-row sums inside a derived table without alias; '0.00' summed.
    {"UnionAllInDerivedTableWithTextZeros",
     "select sum(billtot) as billtot1,sum(purtot) as purtot1 from(\r select sum(gross) as billtot, '0.00' as "
     "purtot from sale where pcode = 1\r UNION all \rselect '0.00', sum(total) from purchase\r)",
     {}, "157.5|375"},
    // UNION removes rows equal in every column, text compared without regard to case.
    {"UnionRemovesDuplicates", "select pcode from sale union select pcode from credit", {}, "1;2;4"},
    {"UnionDuplicatesIgnoreCase",
     "select count(*) from (select pname from party where pcode = 2 union select 'SHAH & SONS' from party "
     "where pcode = 1)",
     {}, "1"},
    {"UnionWithOrderByOnAliases",
     "SELECT 'CDT-' + Credit.Creditno As Invno,Credit.Creditdate As Invdate,Credit.Gross As BillAmt,"
     "adjustvalue.amount As PaidAmt,Sale.Gross As Gross FROM (sale INNER JOIN adjustvalue ON sale.invno = "
     "adjustvalue.fromno) INNER JOIN credit ON adjustvalue.tono = credit.creditno Where adjustvalue.type = (1) "
     "And Sale.Invno = ? UNION SELECT 'CDT-' + Credit.Creditno,Credit.Creditdate,Credit.Gross,adjustvalue.amount,"
     "Sale.Gross FROM (sale INNER JOIN adjustvalue ON sale.invno = adjustvalue.fromno) INNER JOIN credit ON "
     "adjustvalue.tono = credit.creditno Where adjustvalue.type = (1) And Sale.Invno = ? Order By Invno",
     {Value("11"), Value("11")}, "CDT-10|2025-04-06|40|15|100.5;CDT-9|2025-04-05|30|20|100.5"},
    {"UnionOfParenthesisedSelects",
     "(select invno, invdate from sale where (paid < gross) and (pcode=1)) union (select creditno, creditdate "
     "from credit where (pcode=1)) order by invdate,invno",
     {}, "13|2025-03-31;11|2025-04-01;9|2025-04-05;10|2025-04-06;15|2026-04-01"},
    {"ParenthesisedSelectAlone", "(select invno from sale where pcode = 2)", {}, "12"},
    // Joins nested in parentheses, also ")LEFT JOIN" without a blank.
    {"NestedLeftJoins",
     "select party.pname, msr.msrname, asm.asmname, rsm.rsmname, dsm.dsmname from party LEFT JOIN (msr LEFT "
     "JOIN (asm LEFT JOIN (rsm LEFT JOIN dsm ON rsm.dsmno = dsm.dsmno) ON asm.rsmno = rsm.rsmno) ON msr.asmno "
     "= asm.asmno) ON party.msrno = msr.msrno order by party.pcode",
     {}, "Ravi Traders|Mohan|Arun|Raj|Dev;shah & sons|Null|Null|Null|Null;Kiran O'Brien|Sunil|Null|Null|Null;"
         "ANAND STORES|Null|Null|Null|Null"},
    {"CloseParenthesisThenLeftJoin",
     "SELECT unitname.unitname FROM ((product LEFT JOIN Unit ON product.unit=unit.unitno) LEFT JOIN unitdetail "
     "ON unit.unitno=unitdetail.unitno)LEFT JOIN UnitName ON unitdetail.unitNameNo=UnitName.Sno WHERE pno1= ?",
     {Value(101)}, "BOX"},
    {"JoinOnParenthesisedEqualities",
     "select p.pname from sale LEFT JOIN party p ON (sale.pcode = p.pcode) AND (sale.invno = '11') "
     "where sale.invno in ('11','12') order by sale.invno",
     {}, "Ravi Traders;Null"},
    // Bracketed names.
    {"BracketedMoney",
     "select moneydetail.pcode, moneydetail.cramount from moneydetail left join [money] on moneydetail.mno = "
     "[money].mno where [money].mdate between #04-01-2025# and #04-30-2025# and moneydetail.acctype = 'cr' "
     "order by [money].autoinc, moneydetail.pcode",
     {}, "1|50;3|5"},
    // true/false against Yes/No columns (-1/0).
    {"FalseAgainstYesNo", "select godownname from godown where shop=false", {}, "Back"},
    {"TrueAgainstYesNo", "select creditno from credit where postinginaccount = true order by creditno", {},
     "11;9"},
    {"YesNoInSubquery",
     "select godownname from godown where godownname in (select godown.godownname from godown where shop=true)",
     {}, "Main"},
    // TOP 1 takes the first row the table gives; also in each half of a UNION.
    {"TopOneWithoutOrder", "select top 1  mdate,pcode FROM moneydetail where mno ='M1' and acctype='Cr'", {},
     "Null|1"},
    {"TopOneWithOrder", "select top 1 invno from sale order by gross desc", {}, "12"},
    {"TopOneInEachHalfOfUnion",
     "select top 1 invno, invdate from sale where pcode = 1 union select top 1 creditno, creditdate from credit "
     "where pcode = 1 order by invdate desc",
     {}, "9|2025-04-05;11|2025-04-01"},
    // IIF over aggregates; Null conditions take the else branch.
    {"IifOverSums",
     "select pcode, iif(sum(otheradj)>0,sum(otheradj),sum(otheradj)*(-1) ) as o from purchase group by pcode", {},
     "2|2"},
    {"NotEqualsNullGivesNoRow", "select invno from sale where otheradj <> NULL", {}, ""},
    {"IifOnNotEqualsNullTakesElse",
     "select invno, IIF(otheradj<>NULL,otheradj,1) as o from sale where invno in ('11','13') order by invno", {},
     "11|1;13|1"},
    {"IsNull", "select invno from sale where otheradj IS NULL", {}, "13"},
    {"IifIsNullOrEmptyText",
     "select invno from OutDetailVariety where IIF(QFR IS NULL Or '','Q',QFR) = ('Q') order by invno", {},
     "15;17"},
    // Text functions.
    {"UcaseInList",
     "select FieldName1 from parameter2 where ucase(FieldName1) in ('MFG','USETARGET','SHOWSALEOTHERINFO')", {},
     "mfg;UseTarget"},
    {"UcaseAgainstLowerCaseText", "select FieldName1 from parameter2 where ucase(FieldName1) = 'other'", {},
     "other"},
    {"LtrimRtrim", "select invno from temp4 where Ltrim(Rtrim(string2)) = 'a1'", {}, "15"},
    {"LtrimRtrimOnNumber", "select pname from party where Ltrim(Rtrim(pcode)) = '2'", {}, "shah & sons"},
    {"StrConv",
     "select iif(saledetail.proddetail1 is null,saledetail.proddetail,strconv(saledetail.proddetail1,128)) as d "
     "from saledetail order by invno, recpos",
     {}, "plain;Hindi;Null"},
    {"MonthAndYear", "select invno from sale where Month(invdate) = 4 And Year(invdate) = 2025 order by invno", {},
     "11;12"},
    // Aggregates.
    {"FirstPerGroup", "select invno, First(batchno) as b, Sum(quantity) as q from saledetail group by invno", {},
     "11|B1|3;12|B9|3"},
    {"CountStar", "select count(*) as DisP1 from saledetail where invno = ?", {Value("11")}, "2"},
    {"SumOverExpressionSkipsNull", "select sum(otheradj + paid) as s from sale", {}, "202"},
    {"SumOverNoRowsIsNull", "select sum(gross) as s from sale where invno = 'none'", {}, "Null"},
    // Case-insensitive comparison and order.
    {"EqualsIgnoresCase", "select pcode from party where pname = 'RAVI TRADERS'", {}, "1"},
    {"BoundEqualsIgnoresCase", "select pcode from party where pname = ?", {Value("SHAH & SONS")}, "2"},
    {"OrderByIgnoresCase", "select pname from party order by pname", {},
     "ANAND STORES;Kiran O'Brien;Ravi Traders;shah & sons"},
    {"OrderByExpressionIgnoresCase", "select 'x' + pname as n from party where pcode in (1,2,4) order by n", {},
     "xANAND STORES;xRavi Traders;xshah & sons"},
    {"JoinIgnoresCase",
     "select taxname, orderby from taxplan where (taxname ='GST 12%') order by orderby asc", {},
     "GST 12%|Null;gst 12%|1"},
    // Table "group" named bare or bracketed.
    {"BareGroupTable",
     "select groupname from group where groupname in (select product.groupname from product where pno1 in "
     "(select saledetail.pno1 from saledetail where invno ='11'))",
     {}, "Toilet;Dental"},
    {"BracketedGroupTable", "select [group].groupname from [group] order by groupname", {},
     "Dental;Food;Toilet"},
    // All-digit column names; aliases with and without AS.
    {"DigitColumns",
     "select [1] AS A, [2] AS A1, [15] AS A14 from OutDetailVariety OutDetailVariety_2 WHERE (QFR = 'F')", {},
     "3|4|30"},
    {"ValOfNumberListInIn",
     "select invno from OutDetailVariety OutDetailVariety_2 WHERE (invno IN (Val(15, 17))) order by invno", {},
     "15;17"},
    {"ValOfOneNumberInIn", "select invno from OutDetailVariety WHERE (invno IN (Val(16)))", {}, "16"},
    {"ColumnAliasWithoutAs", "select pname nm, pcode from party where pcode = 1", {}, "Ravi Traders|1"},
    {"DerivedTableClosedByAs",
     "select a.*,b.pname from ( select invno, pcode from sale where gross > 30 )as a left join party as b on "
     "a.pcode=b.pcode order by a.invno",
     {}, "11|1|Ravi Traders;12|2|shah & sons;13|1|Ravi Traders"},
    {"DerivedTableAliasWithoutAsGrouped",
     "select invno, sum(A) as UV1 from (select invno, [1] AS A from OutDetailVariety) derivedtbl_1 GROUP BY invno",
     {}, "15|1;16|3;17|5"},
    {"SelfJoinAlias",
     "select party.pname, party_1.pname from party LEFT JOIN party AS party_1 ON party.pcode + 1 = "
     "party_1.pcode where party.pcode = 1",
     {}, "Ravi Traders|shah & sons"},
    // A number compared with a text that reads as that number.
    {"TextColumnAgainstBareNumber", "select invno from sale where invno = 12", {}, "12"},
    {"NumberColumnAgainstQuotedNumber", "select invno from temp4 where double1 = '6'", {}, "16"},
    {"TextColumnAgainstBoundNumber", "select invno from sale where invno = ?", {Value(13)}, "13"},
    {"NumberWithLeadingBlank", "select invno from sale where pcode = ' 4'", {}, "14"},
    // IN lists.
    {"InListIrregularBlanks", "select invno from sale where pcode IN( 2 ,4) order by invno", {}, "12;14"},
    {"InQuotedList", "select invno from sale where invno IN ('11','13')", {}, "11;13"},
    {"InDistinctSubquery",
     "SELECT pname from party WHERE PCODE IN (SELECT DISTINCT pcode from sale where gross > 60) order by pcode",
     {}, "Ravi Traders;shah & sons"},
    {"ConstantCondition", "select count(*) from party where 1 in(1,2) and pcode=1", {}, "1"},
    {"ValInJoinCondition",
     "select r.pname, t.invno from party r inner join temp4 t on (r.pcode = Val(t.string1)) order by t.invno", {},
     "Ravi Traders|15;Ravi Traders|16;Ravi Traders|17;shah & sons|18"},
    // Reserved words as column names, a table spelled in another case.
    {"OrderByDateColumn",
     "select orderin.sno, orderin.date, party.pname as party_nm from orderin left join party on "
     "orderin.pcode=party.pcode where sno in (1,2,3,4) order by date,sno",
     {}, "2|2025-04-01|Ravi Traders;4|2025-04-01|Null;1|2025-04-02|shah & sons;3|2025-04-02|Ravi Traders"},
    {"PercentAndOrderbyColumns", "select percent from taxplan where orderby = 2", {}, "2.5"},
    {"TableInAnotherCase",
     "select FieldName1 from Parameter2 where ucase(FieldName1)='MFG' AND FieldValue1=1", {}, "mfg"},
    {"AliasNamedLikeAColumnOfAnotherTable",
     "select product.pname, party.pname as Company from product left join party on product.company = "
     "party.pcode where product.pno1 = 100",
     {}, "Soap|Kiran O'Brien"},
    // Correlated subqueries.
    {"CorrelatedScalarSubquery",
     "select party.pname, (Select Name from JobStatuSMaster WHERE JobStatusTypeNo = 1 AND SerialNo=PartyRankId) "
     "as partyRank from party inner join partydetail on party.pcode = partydetail.pcode order by party.pcode",
     {}, "Ravi Traders|Silver;shah & sons|Gold;ANAND STORES|Null"},
    {"CorrelatedCount",
     "select pname, (select count(*) from sale where sale.pcode = party.pcode) as n from party order by pcode",
     {}, "Ravi Traders|3;shah & sons|1;Kiran O'Brien|0;ANAND STORES|1"},
    // Values bound, not spliced.
    {"ApostropheInBoundValue", "select pcode from party where pname = ?", {Value("Kiran O'Brien")}, "3"},
    {"BoundBoolean", "select creditno from credit where postinginaccount = ? order by creditno", {Value(false)},
     "10"},
    // Order without ORDER BY: rowid order for plain selects, output order for groups and DISTINCT.
    {"PlainSelectInInsertionOrder", "select invno from sale where gross > 20", {}, "11;12;13;14"},
    {"InnerJoinInRowidOrderOfItsTables",
     "select s.invno, c.creditno from credit c inner join sale s on s.pcode = c.pcode where s.gross > 60", {},
     "11|9;11|10;12|11"},
    {"GroupByAscending", "select pcode, sum(gross) as g from sale group by pcode", {}, "1|157.5;2|200;4|25.25"},
    {"DistinctAscendingIgnoringCase", "select distinct groupname from product", {}, "dental;Toilet"},
    {"DistinctTableStar",
     "select count(*) from (SELECT distinct party.* FROM party inner join sale on party.pcode = sale.pcode)", {},
     "3"},
    {"OrderByDescOnAColumnNotSelected", "select pname from party order by accountorder desc, pcode", {},
     "ANAND STORES;Kiran O'Brien;Ravi Traders;shah & sons"},
    {"GroupByWithIrregularBlanks",
     "select Saledetail.Invno , Sum(quantity) as q from saledetail Group  By Saledetail.Invno ,  saledetail.invno "
     "order  by  Saledetail.Invno;",
     {}, "11|3;12|3"},
    // Literal columns and LIKE with the dialect's wildcards.
    {"LiteralColumns", "Select 0 as x,'' as y,'0' as z, 0.00 AS C from party where pcode = 1", {}, "0||0|0"},
    {"LikeWithStar", "select pname from party where pname like 'r*' or pname like '?hah*'", {},
     "Ravi Traders;shah & sons"},
    {"ExtraBlanksAndLineBreaks", "select  *\r\nfrom  godown\twhere  shop = 0  order  by godownname", {},
     "Back|False"},
    {"StringsInDoubleQuotes", "select pcode from party where pname = \"Ravi Traders\"", {}, "1"},
    {"AmpersandJoinsWithNullAsEmpty", "select 'a' & REFNO & 'z' as t from credit order by creditno", {},
     "aAz;abz;az"},
};

// Every case only reads, so one seeded database serves the whole suite. It is built once in
// SetUpTestSuite and shared through static pointers.
class DialectConformance : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    home_ = new test::TempHome;
    db_ = new test::CompanyDb(home_->path());
    // The seed runs once, before any case, so expected rows assume exactly kFixture's data.
    db_->exec(kFixture);
  }
  // Deleted in reverse order of creation, so the database is released before the home it was
  // created in.
  static void TearDownTestSuite() {
    delete db_;
    delete home_;
  }
  static test::TempHome* home_;
  static test::CompanyDb* db_;
};
// Static members are defined out of class and stay null until SetUpTestSuite runs.
test::TempHome* DialectConformance::home_ = nullptr;
test::CompanyDb* DialectConformance::db_ = nullptr;

TEST_P(DialectConformance, GivesTheRowsAccessGives) {
  const Case& c = GetParam();
  // Goes through the same query path as the printing routines, with the case's values bound.
  Recordset rs = db_->conn().query(c.sql, c.params);
  // On a mismatch, the message also shows what TranslateAccessSql makes of the statement, to help
  // tell a translation fault from a data fault.
  EXPECT_EQ(Rows(rs), c.rows) << c.sql << "\n  as SQLite: " << TranslateAccessSql(c.sql);
}

// Test names come from each Case's name, so renaming a case renames its test.
INSTANTIATE_TEST_SUITE_P(Dialect, DialectConformance, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace dialect_conformance_test
}  // namespace qz::db
