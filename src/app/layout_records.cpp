/*
 * Runs the company-database queries for the Windows layout dispatch and turns layout columns into
 * the values the report routines take. OpenLayoutRow gives the row that ReadLayoutValues reads
 * column by column. Each column is read in its own step, so one bad column does not stop the
 * others. The parameter2 readers bind their key and give the dispatch's printer settings.
 */
#include "app/layout_records.h"

#include "base/convert.h"
#include "base/text.h"

namespace qz::app {

// Any matching row gives QUZR. The recordset is closed before the mode is returned.
std::string ReadSectorMode(db::Connection& conn) {
  db::Recordset rs = conn.query("Select sectorid from company where sectorid=5");
  int16_t count = CInt(static_cast<double>(rs.recordCount()));
  rs.close();
  return count > 0 ? "QUZR" : "QUZW";
}

db::Recordset OpenLayoutRow(db::Connection& conn, std::string_view recordName) {
  return conn.query(
      "select headline10, remarksstyle, ProductOrder, customfooter, productheader, pheadertype, "
      "bottomlinestyle, line10, line11, line12, line13, line14, line15, InWordsPosition, "
      "printcreditadj, Hlinestyle from distributionparameter where recordname=?",
      {Value(recordName)});
}

// A number is rounded directly. Any other value goes through Val first, so the leading number of
// its text counts. Example: "2.5" gives 2 and "3.5" gives 4 (half to even).
int32_t LayoutNumber32(const Value& v) {
  if (v.isNumber()) return CLng(v);
  return CLng(Value(Val(v)));
}

int16_t LayoutNumber16(const Value& v) {
  if (v.isNumber()) return CInt(v);
  return CInt(Val(v));
}

// Example: 1 gives 0, 2 gives 1, 3 stays 3, and 0 (also the value for a Null column) stays 0.
int16_t BalanceSwitchOf(int16_t inWordsPosition) {
  if (inWordsPosition == 1) return 0;
  if (inWordsPosition == 2) return 1;
  return inWordsPosition;
}

namespace {

// A column that is not Null, read into `out` by `read`; a Null column leaves `out` alone.
template <class T, class F>
void ReadColumn(const db::Recordset& row, std::string_view name, T& out, Steps& steps, F read) {
  steps.run(0, [&] {
    const Value& v = row.field(name);
    if (!v.isNull()) out = read(v);
  });
}

// A flag that is on unless the column equals 0; Null is not equal to 0.
bool NotZero(const Value& v) {
  if (v.isNull()) return true;
  if (v.isNumber()) return v.numberOr(0) != 0;
  return !(IsNumeric(v) && CDbl(v) == 0);
}

}  // namespace

LayoutValues ReadLayoutValues(const db::Recordset& row, Steps& steps) {
  LayoutValues lv;
  steps.run(0, [&] { lv.reportFile = row.field("headline10"); });
  steps.run(0, [&] { lv.styleCode = row.field("remarksstyle"); });
  ReadColumn(row, "ProductOrder", lv.productOrder, steps, LayoutNumber16);
  bool customFooter = steps.test(0, [&] { return row.field("customfooter").isYes(); });
  if (customFooter) {
    // Unlike LayoutNumber32, text goes through CDbl rather than Val, so the whole text must read
    // as a number.
    auto to32 = [](const Value& v) { return CLng(v.isNumber() ? v : Value(CDbl(v))); };
    PageValues& p = lv.page;
    ReadColumn(row, "productheader", p.productheader, steps, to32);
    ReadColumn(row, "pheadertype", p.pheadertype, steps, to32);
    ReadColumn(row, "bottomlinestyle", p.bottomlinestyle, steps, to32);
    ReadColumn(row, "line10", p.line10, steps, LayoutNumber32);
    ReadColumn(row, "line11", p.line11, steps, LayoutNumber32);
    ReadColumn(row, "line12", p.line12, steps, LayoutNumber32);
    ReadColumn(row, "line13", p.line13, steps, LayoutNumber32);
    ReadColumn(row, "line14", p.line14, steps, LayoutNumber32);
    ReadColumn(row, "line15", p.line15, steps, LayoutNumber32);
  }
  int16_t inWords = 0;
  ReadColumn(row, "InWordsPosition", inWords, steps, LayoutNumber16);
  lv.balanceSwitch = BalanceSwitchOf(inWords);
  ReadColumn(row, "printcreditadj", lv.adjustments, steps, NotZero);
  ReadColumn(row, "Hlinestyle", lv.totals, steps, NotZero);
  return lv;
}

bool LayoutRowsPair(const Value& recordName, const Value& recordName2) {
  if (recordName.isMissing() || recordName2.isMissing()) return false;
  return UCase(Trim(recordName.textOrEmpty())) == UCase(Trim(recordName2.textOrEmpty()));
}

std::optional<Value> Parameter2Value2(db::Connection& conn, std::string_view key) {
  db::Recordset rs =
      conn.query("SELECT FiledValue2 FROM parameter2 WHERE FieldName1=?", {Value(key)});
  if (rs.recordCount() <= 0) return std::nullopt;
  rs.moveFirst();
  Value v = rs.field("FiledValue2");
  // Missing values and empty text both count as no value.
  if (v.isMissing() || (v.isText() && v.text().empty())) return std::nullopt;
  return v;
}

bool Parameter2SwitchOn(db::Connection& conn, std::string_view key) {
  db::Recordset rs = conn.query(
      "select * from Parameter2 where ucase(FieldName1)=ucase(?) AND FieldValue1=1", {Value(key)});
  // Any number of matching rows turns the switch on.
  return rs.recordCount() > 0;
}

bool IsDefaultPrintSetTwo(const std::optional<Value>& value) {
  if (!value) return false;
  if (value->isNumber()) return value->numberOr(0) == 2;
  return IsNumeric(*value) && CDbl(*value) == 2;
}

}  // namespace qz::app
