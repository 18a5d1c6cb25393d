// What the product document reports share: their numbers, summary rows, tax lines and the
// header and lines statements.
#include "reports/product_documents.h"

#include "base/convert.h"
#include "base/text.h"
#include "figures/tax_lines.h"
#include "reports/pivot.h"

namespace qz::reports {

// With a numeric key, NumericItems makes the keys. Otherwise each number becomes a text value, in
// the order it was given.
std::vector<Value> DocumentKeys(const ProductDocument& doc,
                                const std::vector<std::string>& numbers) {
  if (doc.numericKey) return NumericItems(numbers, doc.name);
  std::vector<Value> keys;
  for (const std::string& n : numbers) keys.emplace_back(n);
  return keys;
}

// With a numeric key, only the numbers TryCDbl accepts are kept: {"12","x7"} gives {"12"}. A text
// key keeps every number.
std::vector<std::string> PrintedNumbers(const ProductDocument& doc,
                                        const std::vector<std::string>& numbers) {
  if (!doc.numericKey) return numbers;
  std::vector<std::string> out;
  for (const std::string& n : numbers)
    if (TryCDbl(Value(n))) out.push_back(n);
  return out;
}

namespace {

// The keys as the variety table's text column holds them.
std::vector<std::string> VarietyKeys(const std::vector<Value>& keys) {
  std::vector<std::string> out;
  // Numbers go through CStr, because the variety table's invno is text: 12 becomes CStr(12).
  for (const Value& k : keys) out.push_back(k.isNumber() ? CStr(k.numberOr(0)) : k.textOrEmpty());
  return out;
}

// The totals of the tax per account. The summary row keeps them as text ("########0.00##"); the
// header gives them as the numbers they are, as the sale invoice does, so that a layout prints
// them with its mask and a workbook holds them as numbers that a sum over the column takes.
constexpr const char* kTaxTotals =
    "Val(temp3.TotalOnTaxAmt) As TotalOnTaxAmt,Val(temp3.TotalTaxAmt) As TotalTaxAmt";

std::string CessLines(const ProductDocument& doc) {
  const std::string number = std::string(doc.header) + "." + std::string(doc.headerKey);
  return CessLinesColumn(number, doc.numericKey);
}

}  // namespace

// Counts the document's temp4 rows whose string5 or string6 is not empty. With a numeric key,
// temp4.InvNo goes through Val first so it compares equal to the number.
std::string CessLinesColumn(const std::string& number, bool numericKey) {
  const std::string line = numericKey ? "Val(temp4.InvNo)" : "temp4.InvNo";
  return ",(Select Count(*) From temp4 Where " + line + " = " + number +
         " And (temp4.string5 <> '' Or temp4.string6 <> '')) As CessLines";
}

// Writes one temp3 row per printed number. The key is stored as a double or as text, to match the
// header's join. extra runs after AddSummaryFigures, so it can add columns or overwrite a figure
// before the insert.
void WriteSummaryRows(db::Connection& conn, const ProductDocument& doc,
                      const std::vector<std::string>& numbers, const SummaryColumns& extra) {
  for (const std::string& n : PrintedNumbers(doc, numbers)) {
    RowValues row;
    row.set(std::string(doc.summaryKey), doc.numericKey ? Value(CDbl(Value(n))) : Value(n));
    AddSummaryFigures(conn, n, {.taxType = doc.summaryType}, row);
    if (extra) extra(n, row);
    row.insertInto(conn, "temp3");
  }
}

void WriteLineTaxes(db::Connection& conn, const ProductDocument& doc,
                    const std::vector<std::string>& numbers) {
  const std::vector<std::string> printed = PrintedNumbers(doc, numbers);
  // A numeric list is joined with bare commas; a text list is quoted.
  figures::ZR_PrepareTaxCalProductWise(conn, doc.numericKey ? Join(printed, ",") : QuotedList(printed),
                                       doc.lineType, 0, "");
}

// The count of opening parentheses must match the nested joins: five closing parentheses without a
// sales person, and six once the Party_2 join closes one more. The join on TEMP3 comes after them,
// outside the parentheses.
Sql HeaderStatement(const ProductDocument& doc, const std::vector<Value>& keys,
                    const HeaderForm& form) {
  const std::string h(doc.header);
  Sql s("SELECT ");
  s << h
    << ".*,TEMP3.Accname As Accname ,temp3.AccOnAmt As AccOnAmt, temp3.AccTax As AccTax," << kTaxTotals
    << ", district.districtname As districtname, area.areaname As areaname, state.statename As "
       "statename, msr.msrname As msrname, asm.asmname As asmname, rsm.rsmname As rsmname, "
       "dsm.dsmname As dsmname"
    << (form.salesPerson ? ",Party_2.Pname as SalesPerson" : "") << CessLines(doc)
    << form.extraColumns
    << " FROM " << (form.salesPerson ? "((((((" : "(((((") << h << " LEFT JOIN party ON " << h
    << ".pcode = party.pcode) LEFT JOIN (msr LEFT JOIN (asm LEFT JOIN (rsm LEFT JOIN dsm ON "
       "rsm.dsmno = dsm.dsmno) ON asm.rsmno = rsm.rsmno) ON msr.asmno = asm.asmno) ON party.msrno "
       "= msr.msrno) LEFT JOIN district ON "
    << form.district
    << " = district.districtno) LEFT JOIN area ON district.areano = area.areano) LEFT JOIN state "
       "ON area.stateno = state.stateno)";
  if (form.salesPerson)
    s << " Left Join Party as Party_2 on " << h << ".salespersonno = Party_2.Pcode)";
  s << " LEFT JOIN TEMP3 ON TEMP3." << doc.summaryKey << "=" << h << "." << doc.headerKey
    << " Where " << h << "." << doc.headerKey << " IN( ";
  s.in(keys) << ")";
  return s;
}

// Only temp3 is joined here: there are no party, area or sales person columns.
Sql PlainHeaderStatement(const ProductDocument& doc, const std::vector<Value>& keys) {
  const std::string h(doc.header);
  Sql s("SELECT ");
  s << h
    << ".*,TEMP3.Accname As Accname ,temp3.AccOnAmt As AccOnAmt, temp3.AccTax As AccTax," << kTaxTotals
    << CessLines(doc) << " FROM " << h << " left join temp3 on " << h << "." << doc.headerKey
    << "=temp3." << doc.summaryKey
    << " WHERE " << h << "." << doc.headerKey << " in (";
  s.in(keys) << ")";
  return s;
}

// Only the plan rows whose orderby is 1 or Null join, which limits the lines to those plan rows.
std::string FirstPlanRowJoin(std::string_view column) {
  return " LEFT JOIN taxplan ON " + std::string(column) +
         " = taxplan.taxname AND (taxplan.orderby = 1 OR taxplan.orderby IS NULL)";
}

Sql LineStatement(const ProductDocument& doc, const std::vector<Value>& keys,
                  const LineForm& form) {
  const std::string d(doc.detail);
  // The joins are collected first so the opening parentheses can be counted. For example, taxPlan
  // and unitCaptions give five joins and six '(': one for the pivot join and one for each join
  // that follows.
  std::vector<std::string> joins;
  if (form.taxPlan) {
    joins.push_back(FirstPlanRowJoin(d + "." + std::string(doc.taxName)));
    joins.push_back(" LEFT JOIN party ON taxplan.account = party.pcode");
    joins.push_back(" LEFT JOIN party AS party_1 ON taxplan.taxplanaccount = party_1.pcode");
  }
  if (form.unitCaptions) {
    joins.push_back(" LEFT JOIN product ON " + d + ".pno1 = product.pno1");
    joins.push_back(" LEFT JOIN unit ON product.unit = unit.unitno");
  }
  Sql s("SELECT ");
  s << d << ".*";
  if (form.taxPlan)
    s << ", taxplan.percent AS Taxpercent, taxplan.printname AS TaxPrintname, party.pname AS "
         "Taxaccountname, party_1.pname AS Postingaccountname";
  if (form.unitCaptions) s << ", unit.subhead1, unit.subhead2";
  if (form.temp4)
    for (const std::string& c : Split(form.temp4Columns, ",")) s << ", temp4." << c;
  s << ", " << PivotColumns15() << " FROM " << std::string(joins.size() + 1, '(') << d
    << " LEFT JOIN ";
  // The pivot never reads ENTTYPE as a column; each branch tests the document's entry type.
  const PivotSpec pivot{.table = std::string(doc.variety),
                        .entType = false,
                        .branchEntType = doc.entryType,
                        .lines = d,
                        .lineNumber = std::string(doc.detailKey),
                        .numericKey = doc.numericKey};
  s << VarietyPivot15(pivot, VarietyKeys(keys));
  for (const std::string& j : joins) s << j << ")";
  // The temp4 join comes after all the parenthesised joins. It matches the number, the product
  // (double2), optionally the batch (string4), and the line position (double3).
  if (form.temp4) {
    const std::string number = doc.numericKey ? "Val(temp4.InvNo)" : "temp4.InvNo";
    s << " LEFT JOIN temp4 ON (" << d << "." << doc.detailKey << " = " << number << ") AND ("
      << d << ".pno1 = temp4.double2)";
    if (form.temp4Batch) s << " AND (" << d << ".batchno = temp4.string4)";
    s << " AND (" << d << "." << doc.linePosition << " = temp4.double3)";
  }
  s << " WHERE ";
  // trimmedKey trims blanks from the lines' number before the IN test.
  if (form.trimmedKey)
    s << "Ltrim(Rtrim(" << d << "." << doc.detailKey << "))";
  else
    s << d << "." << doc.detailKey;
  s << " IN (";
  s.in(keys) << ")";
  return s;
}

// These master sets keep a fixed order after the header and lines: party, product, stock, company,
// then copy titles.
std::vector<Sql> MasterSets(CopySet copies) {
  return {Sql("Select * From Party"), Sql("Select * From Product"), Sql("Select * From Stock"),
          Sql("Select * From Company"), CopyTitles(copies)};
}

// SplitNumbers splits recno into the document numbers and the listed entries, according to the key
// kind.
RoutineCall DocumentCall(const Value& reportFile, const Value& recno, int copies,
                         const app::PageValues& page, bool mail, NumberKey key) {
  NumberList list = SplitNumbers(recno.textOrEmpty(), key);
  return RoutineCall{.reportFile = reportFile.textOrEmpty(),
                     .numbers = std::move(list.documents),
                     .listed = std::move(list.listed),
                     .copies = copies,
                     .page = page,
                     .mail = mail};
}

// Pcopyno is compared through Val, so copy numbers stored as text match as numbers.
Sql CopyTitles(CopySet copies) {
  Sql s("Select * From Pcopymaster Where Val(Pcopyno) In (");
  s.in(CopyNumbers(copies)) << ")";
  return s;
}

}  // namespace qz::reports
