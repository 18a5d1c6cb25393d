// Small layouts for the tests of where pages break: A4 portrait, half-inch margins, a page footer
// of 300 twips and no page header, so that the body runs from 720 to 16838 - 720 - 300 = 15818,
// 15098 twips. A report header of `spacer` twips, then the lines (details bands of 1000 twips
// printing {doc.a}), then bands of the test's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/document.h"
#include "report/report.h"

namespace qz::report::paged {

inline constexpr long kBody = 15098;

// The page around a report of the test's own: A4 portrait, half-inch margins, its `tables`,
// `sections` (every band but the page footer), a page footer of 300 twips printing the page number
// (and the objects `footer`), then `subreports`.
inline std::string Page(const std::string& tables, const std::string& sections, const std::string& subreports = "",
                        const std::string& footer = "") {
  return R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
)" + tables + sections +
         R"(  <section kind="page-footer" height="300">
    <field name="PageNo" left="0" top="0" width="3000" height="250" size="8">PageNofM</field>
)" + footer + "  </section>\n" + subreports + "</report>";
}

// The same page around the table "doc" (no, a, b).
inline std::string Skeleton(const std::string& sections, const std::string& footer = "",
                            const std::string& subreports = "") {
  return Page(R"(  <table name="doc">
    <field name="no"/>
    <field name="a"/>
    <field name="b"/>
  </table>
)",
              sections, subreports, footer);
}

// The layout: `after` are the bands after the lines, `subreports` the subreports of the report;
// with `head`, the report header prints "Document" at its top (when it is at least that tall).
inline std::string Layout(long spacer, const std::string& after, const std::string& subreports = "",
                          bool head = false) {
  const std::string headText =
      head && spacer >= 250 ? R"(<text name="Head" left="0" top="0" width="3000" height="250">Document</text>)" : "";
  return Skeleton(R"(  <section kind="report-header" height=")" + std::to_string(spacer) + R"(">)" + headText +
                      R"(</section>
  <section kind="details" height="1000">
    <field name="Line" left="0" top="0" width="3000" height="250">{doc.a}</field>
  </section>
)" + after,
                  "", subreports);
}

// The closing band of a document: "For SHREE TRADERS" over "Authorised Signatory", kept together.
inline constexpr const char* kSignedBand = R"(  <section kind="report-footer" name="Sign" height="1000">
    <text name="Signature" left="6000" top="100" width="3000" height="250" keep="signature">For SHREE TRADERS</text>
    <text name="Signatory" left="6000" top="700" width="3000" height="250" keep="signature">Authorised Signatory</text>
  </section>
)";

// `count` lines "line1", "line2" ...; the last row's `b` is `b`.
inline db::Recordset Lines(int count, const std::string& b = "") {
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({Value(1), Value("line" + std::to_string(i)), Value(i == count ? b : "")});
  return db::Recordset({"no", "a", "b"}, rows);
}

// The page (from 0) of the first text item printing `text`; -1 where none does.
inline int PageOf(const Document& doc, const std::string& text) {
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (it.kind == PlacedItem::Kind::Text && it.text == text) return p;
  return -1;
}

// A subreport `name` listing HSN codes (table "item", field "name") in rows of 300 twips under its
// heading (its page header "HSN", 300) and over its total ("Total of the codes", 300, a report
// footer with the attributes `totalRule`); with `captionRule`, a caption "HSN-wise tax summary"
// (its report header, 300, with those attributes) above them.
inline std::string CodesSubreport(const std::string& name, const std::string& totalRule,
                                  const std::optional<std::string>& captionRule = std::nullopt) {
  const std::string caption =
      captionRule ? R"(    <section kind="report-header" height="300")" + *captionRule + R"(>
      <text name="Caption" left="0" top="0" width="4000" height="250">HSN-wise tax summary</text>
    </section>
)"
                  : "";
  return R"(  <subreport name=")" + name + R"(">
    <table name="item">
      <field name="name"/>
    </table>
)" + caption + R"(    <section kind="page-header" height="300">
      <text name="Heading" left="0" top="0" width="3000" height="250">HSN</text>
    </section>
    <section kind="details" height="300">
      <field name="Code" left="0" top="0" width="3000" height="250">{item.name}</field>
    </section>
    <section kind="report-footer" height="300")" + totalRule + R"(>
      <text name="SumTotal" left="0" top="0" width="3000" height="250">Total of the codes</text>
    </section>
  </subreport>
)";
}

// Binds `count` HSN codes "30041001", "30041002" ... to the one table of subreport `name`.
inline void BindCodes(Report& r, const std::string& name, int count) {
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({Value("3004" + std::to_string(1000 + i))});
  r.openSubreport(name).table(1).bind(db::Recordset({"name"}, rows));
}

// A caption band of 500 twips ("Tax per account" at 100, with `rule` among its attributes) over a
// table band of 1800 that prints at its top and at its foot (1500).
inline std::string CaptionAndTable(const std::string& rule) {
  return R"(  <section kind="report-footer" name="Caption" height="500")" + rule + R"(>
    <text name="Caption" left="0" top="100" width="3000" height="250">Tax per account</text>
  </section>
  <section kind="report-footer" name="Table" height="1800">
    <text name="Table" left="0" top="0" width="3000" height="250">Accounts</text>
    <text name="TableEnd" left="0" top="1500" width="3000" height="250">Total tax</text>
  </section>
)";
}

// `n` entries "<prefix>1" ... "<prefix>n", one per line (as the routines fill a block's field).
inline std::string Entries(const std::string& prefix, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? "\n" : "") + prefix + std::to_string(i);
  return out;
}

}  // namespace qz::report::paged
