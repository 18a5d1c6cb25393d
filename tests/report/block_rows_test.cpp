// Blocks of rows: fields of one band that hold a listing as one text per column (line k of each
// the same entry, as the tax per account and the bills adjusted) print line k of every field on
// one row, each line wrapping in its own box and each row as tall as its tallest part; what lies
// below moves down by the block's growth; pages break between rows; every row's items say their
// block and their row, so that the exports see rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "db/recordset.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/report.h"
#include "base/trace.h"
#include "support/bill_block.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::report {
namespace block_rows_test {

constexpr const char* kCgst = "CENTRAL GOODS AND SERVICES TAX PAYABLE";
constexpr const char* kSgst = "STATE GOODS AND SERVICES TAX PAYABLE";

// A band with the headings and the three fields of a tax-per-account block (the names wrap in a
// box narrower than the long names), and a total below the block that must move with it.
std::string TaxLayout(const std::string& details = "", const std::string& band = R"(height="900")") {
  return R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc">
    <field name="no"/>
    <field name="names"/>
    <field name="on"/>
    <field name="tax"/>
  </table>
  <section kind="details" )" + band + R"(>
    <text name="HName" left="0" top="0" width="2000" height="250" size="7" bold="1" block="tax" block-heading="1">Account</text>
    <text name="HOn" left="2000" top="0" width="1500" height="250" size="7" bold="1" align="right" block="tax" block-heading="1">Taxable</text>
    <text name="HTax" left="3500" top="0" width="1500" height="250" size="7" bold="1" align="right" block="tax" block-heading="1">Tax</text>
    <field name="Name" left="0" top="250" width="2000" height="250" size="7" wrap="1" grow="1" block="tax">{doc.names}</field>
    <field name="On" left="2000" top="250" width="1500" height="250" size="7" align="right" wrap="1" grow="1" block="tax">{doc.on}</field>
    <field name="Tax" left="3500" top="250" width="1500" height="250" size="7" align="right" wrap="1" grow="1" block="tax">{doc.tax}</field>
    <text name="Below" left="0" top="600" width="3000" height="250" size="7">Total</text>
)" + details + R"(  </section>
</report>)";
}

using Rows = std::vector<std::vector<Value>>;

ReportPtr TaxReport(const Rows& rows, const std::string& details = "",
                    const std::string& band = R"(height="900")") {
  auto r = Report::fromXml(TaxLayout(details, band), "tax.rpt");
  r->table(1).bind(db::Recordset({"no", "names", "on", "tax"}, rows));
  return r;
}

Value T(const char* text) { return Value(std::string(text)); }

// The rows of one printing of a block, in order: each row the items of its fields by object name.
struct PrintedRow {
  int page = 0;
  long y = 0, h = 0;
  std::map<std::string, const PlacedItem*> parts;
};

std::map<int, std::vector<PrintedRow>> BlockRows(const Document& doc) {
  std::map<int, std::vector<PrintedRow>> out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items) {
      if (!it.block || it.blockRow < 0) continue;
      auto& rows = out[it.block];
      if (rows.size() <= static_cast<size_t>(it.blockRow)) rows.resize(it.blockRow + 1);
      PrintedRow& row = rows[it.blockRow];
      if (row.parts.empty()) {
        row.page = p;
        row.y = it.y;
        row.h = it.h;
      }
      EXPECT_EQ(row.page, p) << it.name << " row " << it.blockRow << " stands on another page";
      EXPECT_EQ(row.y, it.y) << it.name << " row " << it.blockRow << " stands apart from its row";
      EXPECT_EQ(row.h, it.h) << it.name << " row " << it.blockRow;
      row.parts[it.name] = &it;
    }
  return out;
}

const PlacedItem& Named(const Document& doc, const std::string& name, int page = 0) {
  for (const PlacedItem& it : doc.page(page).items)
    if (it.name == name) return it;
  throw std::runtime_error("no item " + name);
}

std::string TextOf(const PrintedRow& row, const std::string& name) {
  auto at = row.parts.find(name);
  return at == row.parts.end() ? "<none>" : at->second->text;
}

TEST(BlockRows, LineKOfEveryFieldStandsOnRowKAsTallAsItsTallestPart) {
  test::TempHome home;
  const std::string names = std::string(kCgst) + "\r" + kSgst + "\rIGST PAYABLE\rCESS PAYABLE";
  auto doc = TaxReport({{Value(1), Value(names), T("267196.60\r267196.60\r0.00\r0.00"),
                         T("24047.70\r24047.70\r0.00\r1250.00")}})
                 ->render();
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 1u);
  const int id = blocks.begin()->first;
  const std::vector<PrintedRow>& rows = blocks.begin()->second;
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::vector<std::string>> want = {{kCgst, "267196.60", "24047.70"},
                                                      {kSgst, "267196.60", "24047.70"},
                                                      {"IGST PAYABLE", "0.00", "0.00"},
                                                      {"CESS PAYABLE", "0.00", "1250.00"}};
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(TextOf(rows[k], "Name"), want[k][0]) << "row " << k;
    EXPECT_EQ(TextOf(rows[k], "On"), want[k][1]) << "row " << k;
    EXPECT_EQ(TextOf(rows[k], "Tax"), want[k][2]) << "row " << k;
    if (k > 0) {
      EXPECT_EQ(rows[k].y, rows[k - 1].y + rows[k - 1].h) << "rows stack, row " << k;
    }
  }
  // The rows start where the fields do (band top 720, field top 250); the two long names wrap to
  // two lines in their 2000-twip box, so their rows are about twice as tall as a one-line row.
  EXPECT_EQ(rows[0].y, 720 + 250);
  EXPECT_GT(rows[0].h, rows[2].h * 3 / 2);
  EXPECT_EQ(rows[0].h, rows[1].h);
  // The last row reaches to what its field boxes give at least; the total moves down by the
  // block's growth, keeping its distance below the block's boxes (600 - 500).
  const PlacedItem& below = Named(*doc, "Below");
  const long blockBottom = rows[3].y + rows[3].h;
  EXPECT_EQ(below.y, blockBottom + 100);
  // The headings belong to the same printing of the block, as its row -1.
  for (const char* heading : {"HName", "HOn", "HTax"}) {
    EXPECT_EQ(Named(*doc, heading).block, id) << heading;
    EXPECT_EQ(Named(*doc, heading).blockRow, -1) << heading;
  }
  EXPECT_EQ(Named(*doc, "Below").block, 0);
}

// A block's field with a mask holds figures: each line that reads as a number is that number,
// printed with the mask, and stays a number for the exports; any other line prints as it stands.
TEST(BlockRows, AFieldWithAMaskPrintsItsLinesAsFigures) {
  test::TempHome home;
  const std::string masked = R"(<field name="Bal" left="5000" top="250" width="1500" height="250" size="7" format="0.00" align="right" block="tax">{doc.on}</field>
)";
  auto doc = TaxReport({{Value(1), T("A\rB\rC\rD"), T("1250.5\r4054.98 Dr.\r\r-3")}}, masked)->render();
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<PrintedRow>& rows = blocks.begin()->second;
  ASSERT_EQ(rows.size(), 4u);
  struct Want {
    const char* text;
    Value value;
  };
  const Want want[] = {{"1250.50", Value(1250.5)},
                       {"4054.98 Dr.", T("4054.98 Dr.")},
                       {"", T("")},
                       {"-3.00", Value(-3.0)}};
  for (size_t k = 0; k < rows.size(); ++k) {
    const PlacedItem* bal = rows[k].parts.at("Bal");
    EXPECT_EQ(bal->text, want[k].text) << "row " << k;
    EXPECT_EQ(bal->value, want[k].value) << "row " << k;
    // The same lines without a mask print as they stand, as texts.
    EXPECT_EQ(rows[k].parts.at("On")->value.kind(), Value::Kind::Text) << "row " << k;
  }
}

TEST(BlockRows, TrailingEmptyLinesUnequalCountsNullAndEmptyFields) {
  test::TempHome home;
  using Want = std::vector<std::vector<std::string>>;  // Name, On, Tax per row
  const struct Case {
    const char* what;
    Value names, on, tax;
    Want rows;
  } cases[] = {
      {"a line break ends every list", T("CGST\rSGST\r"), T("10.00\r20.00\r"), T("1.00\r2.00\r"),
       {{"CGST", "10.00", "1.00"}, {"SGST", "20.00", "2.00"}}},
      {"only one list ends with breaks", T("CGST\rSGST\r\r\r"), T("10.00\r20.00"), T("1.00\r2.00"),
       {{"CGST", "10.00", "1.00"}, {"SGST", "20.00", "2.00"}}},
      {"lists of unequal length", T("CGST\rSGST\rCESS"), T("10.00"), T(""),
       {{"CGST", "10.00", ""}, {"SGST", "", ""}, {"CESS", "", ""}}},
      {"a longer list after a shorter", T("CGST"), T("10.00\r20.00"), T("1.00\r2.00\r3.00"),
       {{"CGST", "10.00", "1.00"}, {"", "20.00", "2.00"}, {"", "", "3.00"}}},
      {"Null fields", Value::null(), T("10.00\r20.00"), Value::null(),
       {{"", "10.00", ""}, {"", "20.00", ""}}},
      {"an empty row between two", T("CGST\r\rCESS"), T("10.00\r\r30.00"), T("1.00\r\r3.00"),
       {{"CGST", "10.00", "1.00"}, {"", "", ""}, {"CESS", "30.00", "3.00"}}},
      {"line feeds and CR LF pairs", T("CGST\nSGST"), T("10.00\r\n20.00"), T("1.00\n2.00"),
       {{"CGST", "10.00", "1.00"}, {"SGST", "20.00", "2.00"}}},
      {"one entry", T("CGST"), T("10.00"), T("1.00"), {{"CGST", "10.00", "1.00"}}},
      {"no entry", T(""), Value::null(), T("\r\r"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = TaxReport({{Value(1), c.names, c.on, c.tax}})->render();
    const auto blocks = BlockRows(*doc);
    const std::vector<PrintedRow> rows = blocks.empty() ? std::vector<PrintedRow>{} : blocks.begin()->second;
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(TextOf(rows[k], "Name"), c.rows[k][0]) << "row " << k;
      EXPECT_EQ(TextOf(rows[k], "On"), c.rows[k][1]) << "row " << k;
      EXPECT_EQ(TextOf(rows[k], "Tax"), c.rows[k][2]) << "row " << k;
      EXPECT_GT(rows[k].h, 0) << "row " << k;
    }
    // One entry keeps the band as laid out: nothing below moves. No entry takes no room: the
    // block goes with its headings, and what is below moves up by the room from the headings' top
    // (0) to the bottom of the fields' boxes (500).
    const PlacedItem& below = Named(*doc, "Below");
    if (c.rows.empty()) {
      EXPECT_EQ(below.y, 720 + 100);
      for (const PlacedItem& it : doc->page(0).items)
        EXPECT_TRUE(it.name != "HName" && it.name != "HOn" && it.name != "HTax") << it.name << " prints";
    } else if (c.rows.size() == 1) {
      EXPECT_EQ(below.y, 720 + 600);
    } else {
      EXPECT_EQ(below.y, rows.back().y + rows.back().h + 100);
    }
  }
}

// A field suppressed on a row leaves the block: the others keep their rows without it.
TEST(BlockRows, ASuppressedFieldLeavesItsColumnEmpty) {
  test::TempHome home;
  std::string layout = TaxLayout();
  layout = Replace(layout, R"(align="right" wrap="1" grow="1" block="tax">{doc.on})",
                   R"(align="right" wrap="1" grow="1" suppress-if="{doc.no} = 2" block="tax">{doc.on})");
  auto r = Report::fromXml(layout, "tax.rpt");
  r->table(1).bind(db::Recordset({"no", "names", "on", "tax"},
                                 {{Value(1), T("CGST\rSGST"), T("10.00\r20.00"), T("1.00\r2.00")},
                                  {Value(2), T("CGST\rSGST"), T("10.00\r20.00"), T("1.00\r2.00")}}));
  auto doc = r->render();
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 2u);
  const std::vector<PrintedRow>& shown = blocks.begin()->second;
  const std::vector<PrintedRow>& suppressed = std::next(blocks.begin())->second;
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_EQ(suppressed.size(), 2u);
  EXPECT_EQ(TextOf(shown[1], "On"), "20.00");
  for (const PrintedRow& row : suppressed) {
    EXPECT_EQ(row.parts.count("On"), 0u);
    EXPECT_EQ(row.parts.size(), 2u);
  }
  EXPECT_EQ(TextOf(suppressed[1], "Name"), "SGST");
  EXPECT_EQ(TextOf(suppressed[1], "Tax"), "2.00");
}

// Each printing of a block has an id of its own in the document, and two blocks of one band
// differ; items outside blocks have none.
TEST(BlockRows, EveryPrintingOfABlockHasItsOwnId) {
  test::TempHome home;
  const std::string setOffs =
      R"(    <field name="Bill" left="5200" top="250" width="1800" height="250" size="7" wrap="1" grow="1" block="setoffs">{doc.names}</field>
    <field name="Paid" left="7000" top="250" width="1500" height="250" size="7" align="right" block="setoffs">{doc.tax}</field>
)";
  auto doc = TaxReport({{Value(1), T("CGST\rSGST"), T("10.00\r20.00"), T("1.00\r2.00")},
                        {Value(2), T("IGST"), T("30.00"), T("3.00")}},
                       setOffs)
                 ->render();
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 4u);  // tax and set-offs, on each of two rows
  std::vector<size_t> sizes;
  for (const auto& [id, rows] : blocks) {
    EXPECT_GT(id, 0);
    sizes.push_back(rows.size());
    for (const PrintedRow& row : rows) {
      const bool tax = row.parts.count("Name") > 0;
      EXPECT_EQ(row.parts.size(), tax ? 3u : 2u);
      EXPECT_EQ(tax, row.parts.count("Bill") == 0) << "one block holds fields of both";
    }
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1, 1}));
}

// A block longer than a page: the band may break, and it breaks between rows. No row is cut, none
// is lost or printed twice, and the rows go on in order on the next page, under the block's
// headings (250 twips) printed again at the top of its body.
TEST(BlockRows, APageBreaksBetweenRowsAndKeepsEachRowWhole) {
  test::TempHome home;
  std::string names, on, tax;
  std::vector<std::string> wantNames;
  for (int k = 0; k < 90; ++k) {
    // Every third name wraps to two lines in its box.
    const std::string name = (k % 3 == 0 ? std::string(kCgst) + " " : "") + "ACCOUNT " + std::to_string(k + 1);
    wantNames.push_back(name);
    names += (k ? "\r" : "") + name;
    on += (k ? "\r" : "") + std::to_string(1000 + k) + ".00";
    tax += (k ? "\r" : "") + std::to_string(k + 1) + ".50";
  }
  auto doc = TaxReport({{Value(1), Value(names), Value(on), Value(tax)}}, "",
                       R"(height="900" keep-together="0")")
                 ->render();
  ASSERT_GE(doc->pageCount(), 2);
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<PrintedRow>& rows = blocks.begin()->second;
  ASSERT_EQ(rows.size(), wantNames.size());
  int pagesUsed = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(TextOf(rows[k], "Name"), wantNames[k]);
    EXPECT_EQ(TextOf(rows[k], "On"), std::to_string(1000 + k) + ".00");
    EXPECT_EQ(TextOf(rows[k], "Tax"), std::to_string(k + 1) + ".50");
    EXPECT_LE(rows[k].y + rows[k].h, 16838 - 720) << "row " << k << " runs past the body";
    if (k == 0) continue;
    if (rows[k].page == rows[k - 1].page) {
      EXPECT_EQ(rows[k].y, rows[k - 1].y + rows[k - 1].h) << "row " << k;
    } else {
      EXPECT_EQ(rows[k].page, rows[k - 1].page + 1);
      EXPECT_EQ(rows[k].y, 720 + 250) << "row " << k << " starts the next page's body under the headings";
      ++pagesUsed;
    }
  }
  EXPECT_GE(pagesUsed, 1);
  // Every item of the document is one of the block's, its three headings (on every page) or the
  // total: nothing was cut into a second part on the next page.
  size_t items = 0;
  for (const Page& p : doc->pages()) items += p.items.size();
  EXPECT_EQ(items, 3 * rows.size() + 3 * (pagesUsed + 1) + 1);
}

// A block inside a subreport lays out its rows there; each of the subreport's rows is a printing
// of its own, and the container's rows move down by the subreport's growth.
TEST(BlockRows, ABlockInsideASubreport) {
  test::TempHome home;
  constexpr const char* kLayout = R"(<report format="quzprtwn-layout" version="1">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc">
    <field name="no"/>
  </table>
  <section kind="details" height="700">
    <field name="No" left="0" top="0" width="1000" height="250" size="7">{doc.no}</field>
    <subreport name="Lists" left="500" top="250" width="6000" height="250" subreport="lists">
      <link field="{list.no}" value="{doc.no}"/>
    </subreport>
    <text name="After" left="0" top="500" width="2000" height="250" size="7">After</text>
  </section>
  <subreport name="lists">
    <table name="list">
      <field name="no"/>
      <field name="bills"/>
      <field name="paid"/>
    </table>
    <section kind="details" height="300">
      <field name="Bill" left="0" top="0" width="1800" height="250" size="7" wrap="1" grow="1" block="setoffs">{list.bills}</field>
      <field name="Paid" left="1800" top="0" width="1500" height="250" size="7" align="right" block="setoffs">{list.paid}</field>
    </section>
  </subreport>
</report>)";
  auto r = Report::fromXml(kLayout, "lists.rpt");
  r->table(1).bind(db::Recordset({"no"}, {{Value(1)}, {Value(2)}}));
  r->openSubreport("lists").table(1).bind(db::Recordset(
      {"no", "bills", "paid"},
      {{Value(1), T("DBT-DN/MET/2026-27/GST/000029\rCDT-C-0007"), T("200000.00\r150.00")},
       {Value(1), T("SL/1"), T("10.00")},
       {Value(2), T("SL/2\rSL/3"), T("20.00\r30.00")}}));
  auto doc = r->render();
  const auto blocks = BlockRows(*doc);
  ASSERT_EQ(blocks.size(), 3u);
  std::vector<std::vector<std::string>> printed;
  for (const auto& [id, rows] : blocks) {
    std::vector<std::string> lines;
    for (const PrintedRow& row : rows) {
      lines.push_back(TextOf(row, "Bill") + " " + TextOf(row, "Paid"));
      // The subreport's object is 500 twips in: its rows stand there.
      EXPECT_EQ(row.parts.at("Bill")->x, 720 + 500);
      EXPECT_EQ(row.parts.at("Paid")->x, 720 + 500 + 1800);
    }
    printed.push_back(lines);
  }
  EXPECT_EQ(printed, (std::vector<std::vector<std::string>>{
                         {"DBT-DN/MET/2026-27/GST/000029 200000.00", "CDT-C-0007 150.00"},
                         {"SL/1 10.00"},
                         {"SL/2 20.00", "SL/3 30.00"}}));
  // The long bill number wraps: its row is taller than the next, and the text below the
  // subreport comes after the last row of the container's row.
  const std::vector<PrintedRow>& first = blocks.begin()->second;
  EXPECT_GT(first[0].h, first[1].h);
  const PrintedRow& lastOfFirst = std::next(blocks.begin())->second.back();
  EXPECT_GE(Named(*doc, "After").y, lastOfFirst.y + lastOfFirst.h);
}

// The text export writes each row on one line: a name with its figures, also where the name wraps
// on the page.
TEST(BlockRows, TheTextExportWritesEachRowOnOneLine) {
  test::TempHome home;
  const std::string names = std::string(kCgst) + "\r" + kSgst + "\rIGST PAYABLE";
  auto doc = TaxReport({{Value(1), Value(names), T("267196.60\r267196.60\r0.00"),
                         T("24047.70\r24047.70\r0.00")}})
                 ->render();
  ExportOptions options;
  const std::string text = Replace(TextGrid(*doc, options), "\r", "");
  std::vector<std::string> lines;
  for (const std::string& line : Split(text, "\n")) {
    std::string words;
    for (const std::string& w : Split(line, " "))
      if (!w.empty()) words += (words.empty() ? "" : " ") + w;
    if (!words.empty()) lines.push_back(words);
  }
  const std::vector<std::string> want = {"Account Taxable Tax",
                                         std::string(kCgst) + " 267196.60 24047.70",
                                         std::string(kSgst) + " 267196.60 24047.70",
                                         "IGST PAYABLE 0.00 0.00", "Total"};
  EXPECT_EQ(lines, want) << text;
}

// A block's entries are bounded by the pages a report may have, not by the bound on one text
// (65,536 bytes): the bills adjusted of a party with years of bills print every bill once and in
// order (10,000 bills of 7 bytes, each with its line break, are 80,000 bytes; 40,000 in two
// columns 320,000 bytes each). Only an entry longer than the bound is cut there, with one trace line,
// and the entries after it still print.
TEST(BlockRows, ABlockPrintsEveryEntryWhateverTheLengthOfItsList) {
  auto bill = [](long i) {
    char no[16];
    std::snprintf(no, sizeof no, "C-%05ld", i);
    return std::string(no);
  };
  const std::string longEntry(70000, 'x');
  const struct Case {
    const char* what;
    int columns;
    std::vector<std::string> bills;  // the entries, as they print
    std::string data;                // the field's text
  } cases[] = {
      {"10,000 bills", 1, {}, test::BillEntries(10000, bill)},
      {"40,000 bills with their amounts", 2, {}, test::BillEntries(40000, bill)},
      {"an entry longer than the bound between two", 1, {"C-00000", std::string(65536, 'x'), "C-00002"},
       "C-00000\n" + longEntry + "\nC-00002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    std::vector<std::string> want = c.bills;
    if (want.empty())
      for (const std::string& b : Split(c.data, "\n"))
        if (!b.empty()) want.push_back(b);
    const std::string amounts = test::BillEntries(static_cast<long>(want.size()), [](long i) {
      return std::to_string(i + 1) + ".00";
    });
    auto r = Report::fromXml(test::BillBlockLayout(c.columns), "bills.rpt");
    r->table(1).bind(db::Recordset({"bills", "amounts"}, {{Value(c.data), Value(amounts)}}));
    auto doc = r->render();
    // An entry too long for its box goes on further lines, and a row taller than the room left
    // goes on over the next pages: its pieces are one entry.
    std::vector<std::string> bills, paid;
    std::pair<int, int> lastBill{-1, -1};
    for (const Page& page : doc->pages())
      for (const PlacedItem& it : page.items) {
        if (it.blockRow < 0) continue;
        if (it.name == "Bill") {
          if (std::pair{it.block, it.blockRow} == lastBill) {
            bills.back() += JoinedText(it.text);
          } else {
            bills.push_back(JoinedText(it.text));
          }
          lastBill = {it.block, it.blockRow};
        }
        if (it.name == "Amount") paid.push_back(it.text);
      }
    ASSERT_EQ(bills.size(), want.size());
    EXPECT_EQ(bills.front(), want.front());
    EXPECT_EQ(bills.back(), want.back());
    EXPECT_TRUE(bills == want) << "an entry is out of its order";
    if (c.columns == 2) {
      ASSERT_EQ(paid.size(), want.size());
      EXPECT_EQ(paid.front(), "1.00");
      EXPECT_EQ(paid.back(), "40000.00");
    }
    const std::string trace = test::ReadFile(TraceFilePath());
    const bool cut = c.bills.size() == 3;
    EXPECT_EQ(trace.find("Report object Bill: an entry of 70000 bytes is cut to 65536; every entry of its block "
                         "prints.") != std::string::npos,
              cut)
        << trace.substr(0, 2000);
    EXPECT_EQ(trace.find("is cut to 65536.") , std::string::npos) << "the whole list was cut";
  }
}

// A party's bills adjusted through a formula (a tidied bill number): the details band holds the
// block "bills", its heading, its one field printing `source` (a formula over the bill numbers of
// doc.bills, one a line) and its total 50 twips under the field's box; `before` and `after` are
// objects of the band that come before and after the block's field in the layout, `formulas` the
// layout's formula fields. A4 upright, margins of 720 twips.
std::string FormulaBlockLayout(const std::string& source, const std::string& formulas = "",
                               const std::string& before = "", const std::string& after = "") {
  return R"(<report format="quzprtwn-layout" version="1" title="Bills">
  <page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>
  <table name="doc"><field name="bills"/></table>
)" + formulas + R"(  <section kind="details" height="800" keep-together="0">
    <text name="HBill" left="0" top="0" width="2000" height="250" bold="1" block="bills" block-heading="1">Bill</text>
)" + before + R"(    <field name="Bill" left="0" top="250" width="2000" height="250" wrap="1" grow="1" block="bills">)" +
         source + R"(</field>
)" + after + R"(    <text name="Total" left="0" top="550" width="2000" height="250" block="bills" block-total="1">Total</text>
  </section>
</report>)";
}

// `count` bill numbers from "K-00000" on, each with `letter` for its K, one a line, the last ended
// too: 8 bytes a bill.
std::string KBills(long count, char letter = 'K') {
  return test::BillEntries(count, [letter](long i) {
    const std::string digits = std::to_string(i);
    return std::string{letter, '-'} + std::string(5 - digits.size(), '0') + digits;
  });
}

// The rows of the block "Bill" as they print, in the order of the pages, and the place of the last
// one (its page, top and height).
struct PrintedBills {
  std::vector<std::string> rows;
  int lastPage = -1;
  long lastY = 0, lastH = 0;
};

PrintedBills BillsOf(const Document& doc) {
  PrintedBills out;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PlacedItem& it : doc.page(p).items)
      if (it.name == "Bill" && it.blockRow >= 0) {
        out.rows.push_back(it.text);
        out.lastPage = p;
        out.lastY = it.y;
        out.lastH = it.h;
      }
  return out;
}

// A block's field through a formula is its entries too: its text is bounded as the block is, not
// at the 65,536 bytes of one object's text, so every bill prints once and in order (10,000 bills
// are 80,000 bytes, 40,000 are 320,000: cut at 65,536 they printed 8,192 bills, the total right
// under the last one printed), also through a formula field the block's field refers to.
TEST(BlockRows, EveryEntryOfABlockThroughAFormulaPrintsOnceAndInOrder) {
  const std::string tidied = R"(Replace({doc.bills},"K","k"))";
  const struct Case {
    const char* what;
    std::string source, formulas;
    long bills;
    char letter;  // of the bills as they print
  } cases[] = {
      {"Replace, 10,000 bills", tidied, "", 10000, 'k'},
      {"Replace, 40,000 bills", tidied, "", 40000, 'k'},
      {"joined to an empty text, 10,000 bills", R"({doc.bills} &amp; "")", "", 10000, 'K'},
      {"joined to an empty text, 40,000 bills", R"({doc.bills} &amp; "")", "", 40000, 'K'},
      {"a formula field, 10,000 bills", "{@Tidied}", "  <formula name=\"Tidied\">" + tidied + "</formula>\n", 10000,
       'k'},
      {"a formula field through another, 40,000 bills", "{@Shown}",
       "  <formula name=\"Tidied\">" + tidied + "</formula>\n  <formula name=\"Shown\">{@Tidied} &amp; \"\"</formula>\n",
       40000, 'k'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    auto r = Report::fromXml(FormulaBlockLayout(c.source, c.formulas), "bills.rpt");
    r->table(1).bind(db::Recordset({"bills"}, {{Value(KBills(c.bills))}}));
    std::shared_ptr<const Document> doc;
    ASSERT_NO_THROW(doc = r->render());
    const PrintedBills printed = BillsOf(*doc);
    const std::vector<std::string> want = Split(KBills(c.bills, c.letter), "\n");
    ASSERT_EQ(printed.rows.size(), static_cast<size_t>(c.bills));
    EXPECT_EQ(printed.rows.front(), std::string{c.letter} + "-00000");
    EXPECT_EQ(printed.rows.back(), std::string{c.letter} + (c.bills == 10000 ? "-09999" : "-39999"));
    EXPECT_TRUE(std::equal(printed.rows.begin(), printed.rows.end(), want.begin())) << "a bill is out of its order";
    // The total stands on the last bill's page, as far under it as its box stands under the
    // field's box (550 - 500).
    const PlacedItem& total = Named(*doc, "Total", printed.lastPage);
    EXPECT_EQ(total.y, printed.lastY + printed.lastH + 50);
    const std::string trace = test::ReadFile(TraceFilePath());
    EXPECT_EQ(trace.find("is cut"), std::string::npos) << trace.substr(0, 2000);
    EXPECT_EQ(trace.find("not made"), std::string::npos) << trace.substr(0, 2000);
  }
}

// A formula field shown in a field of its own and in a block's field of one band: the field keeps
// the bound of one object's text (the 80,000 bytes of 10,000 bills cut at 65,536, one trace line),
// the block prints every bill, whichever of the two the band evaluates first.
TEST(BlockRows, AFormulaFieldInAFieldAndInABlockKeepsTheBoundOfEach) {
  const std::string formulas = "  <formula name=\"Tidied\">Replace({doc.bills},\"K\",\"k\")</formula>\n";
  const std::string length =
      "    <field name=\"Length\" left=\"4000\" top=\"0\" width=\"2000\" height=\"250\">Len({@Tidied})</field>\n";
  const struct Case {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"the field first", length, ""},
      {"the block first", "", length},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    auto r = Report::fromXml(FormulaBlockLayout("{@Tidied}", formulas, c.before, c.after), "bills.rpt");
    r->table(1).bind(db::Recordset({"bills"}, {{Value(KBills(10000))}}));
    auto doc = r->render();
    EXPECT_EQ(Named(*doc, "Length").text, "65536");
    const PrintedBills printed = BillsOf(*doc);
    ASSERT_EQ(printed.rows.size(), 10000u);
    EXPECT_EQ(printed.rows.front(), "k-00000");
    EXPECT_EQ(printed.rows[8192], "k-08192");
    EXPECT_EQ(printed.rows.back(), "k-09999");
    const std::string trace = test::ReadFile(TraceFilePath());
    EXPECT_EQ(test::Count(trace, "a text result longer than 65536 characters is cut there."), 1u) << trace.substr(0, 2000);
  }
}

TEST(BlockRows, TheLayoutKeepsItsBlocksAndRefusesThemWhereNoTextPrints) {
  test::TempHome home;
  auto r = Report::fromXml(TaxLayout(), "tax.rpt");
  ASSERT_NE(r->findObject("Name"), nullptr);
  EXPECT_EQ(r->findObject("Name")->block, "tax");
  EXPECT_FALSE(r->findObject("Name")->blockHeading);
  EXPECT_EQ(r->findObject("HTax")->block, "tax");
  EXPECT_TRUE(r->findObject("HTax")->blockHeading);
  EXPECT_EQ(r->findObject("Below")->block, "");
  // Saved and read again, the same layout and the same bytes.
  r->save(home.file("a.rpt"));
  auto again = Report::open(home.file("a.rpt"));
  EXPECT_EQ(again->section(1), r->section(1));
  EXPECT_EQ(again->toXml(), test::ReadFile(home.file("a.rpt")));
  EXPECT_NE(test::ReadFile(home.file("a.rpt")).find(R"(block="tax" block-heading="1")"), std::string::npos);

  const struct Refused {
    const char* object;
    const char* message;
  } refused[] = {
      {R"(<line name="Rule" left="0" top="0" width="100" height="0" block="tax"/>)", "on a <line>"},
      {R"(<subreport name="S" left="0" top="0" width="100" height="100" subreport="s" block="tax"/>)", "on a <subreport>"},
      {R"(<text name="H" left="0" top="0" width="100" height="100" block-heading="1">Tax</text>)",
       "block-heading without the block"},
  };
  for (const Refused& c : refused) {
    const std::string xml = std::string(R"(<report format="quzprtwn-layout" version="1">
  <section kind="details" height="300">
    )") + c.object + R"(
  </section>
</report>)";
    try {
      Report::fromXml(xml, "bad.rpt");
      ADD_FAILURE() << "accepted " << c.object;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace block_rows_test
}  // namespace qz::report
