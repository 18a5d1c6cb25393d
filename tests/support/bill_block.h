// A bill-like block of rows: one document whose details band holds the bills adjusted of a party
// as a block (the bill numbers, and in two columns their amounts beside them) under its column
// headings, a total under it, a page header and "Page N of M" in the page footer. A4 upright,
// margins of 720 twips. The data is table 1, `doc`, with the fields `bills` and `amounts`, each
// a list of entries one a line.
#pragma once

#include <string>

namespace qz::test {

inline std::string BillBlockLayout(int columns) {
  std::string fields = R"(
    <text name="HBill" left="0" top="0" width="2000" height="250" bold="1" block="bills" block-heading="1">Bill</text>
    <field name="Bill" left="0" top="250" width="2000" height="250" wrap="1" grow="1" block="bills">{doc.bills}</field>)";
  if (columns > 1)
    fields += R"(
    <text name="HAmount" left="2200" top="0" width="2000" height="250" bold="1" align="right" block="bills" block-heading="1">Amount</text>
    <field name="Amount" left="2200" top="250" width="2000" height="250" align="right" wrap="1" grow="1" block="bills">{doc.amounts}</field>)";
  return R"(<report format="quzprtwn-layout" version="1" title="Bills">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc"><field name="bills"/><field name="amounts"/></table>
  <section kind="page-header" height="400">
    <text name="Title" left="0" top="0" width="6000" height="300">Bills adjusted</text>
  </section>
  <section kind="details" height="800" keep-together="0">)" +
         fields + R"(
    <text name="Total" left="0" top="550" width="2000" height="250" block="bills" block-total="1">Total</text>
  </section>
  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
  </section>
</report>)";
}

// `count` entries made by `entry` (from 0), one a line, the last ended too.
template <class Entry>
std::string BillEntries(long count, Entry entry) {
  std::string out;
  for (long i = 0; i < count; ++i) {
    out += entry(i);
    out += '\n';
  }
  return out;
}

}  // namespace qz::test
