// Whole replace-out documents printed as text, byte for byte (golden files with the control
// bytes made visible). The figures in them follow from the rows below (GST 12% is 6% CGST + 6%
// SGST, GST 5% 2.5% + 2.5%, each half rounded to paise, on quantity x rate less the discount):
//
// Replace-out 7 to Sai Medicals, 12/01/2027:
//   1 Paracetamol 100 + 10 free x 22.50 = 2250.00, 2% = 45.00, taxable 2205.00,
//     tax 132.30 + 132.30 = 264.60, net 2469.60
//   2 Cough Syrup  12        x 80.00 =  960.00, GST 5%: tax 24.00 + 24.00 = 48.00, net 1008.00
//   goods 3210.00, amount 3477.60; totals row: quantity 112 + free 10 = 122, net 3477.60
//   rounded to rupees 3478.00.
// Page of 30 lines, footer of 4: header template 5 + band 3 + 2 lines = 10; grid fill
//   30 - (10 + 4 + 1) = 15 lines; totals row 26; footer 30.
// Replace-outs 8 (Om Chemists, 11/01/2027: 200 Cetirizine x 11.50 = 2300.00, tax 138.00 +
//   138.00, net 2576.00) and 9 (Om Chemists, 12/01/2027: 30 + 3 Amoxicillin x 70.00 = 2100.00,
//   1.5% = 31.50, taxable 2068.50, tax 124.11 + 124.11, net 2316.72): listed "9,7,8", they print
//   by date and number: 8, 7, 9.
// Replace-outs of N lines of 10 x 10.00 = 100.00, tax 6.00 + 6.00, net 112.00:
//   every page with its footer (pagewithoutheader 0): a page holds the heading (8) and 17 lines
//   (25), "Cont.. on Next Page" (26) and the footer (30). 20 lines: 17 + 3 (11), fill 14,
//   totals 26, footer 30. 17 lines: the last line ends at 25; the totals row (26) and the footer
//   (30) end the page: no continuation line.
//   pages running on (pagewithoutheader 1): the first page breaks at 25 as above, the
//   continuation line counts (26), the band of the next page (29) starts its lines; that page
//   breaks at 55. 20 lines: 3 more lines end at 32: no fill (the count is past the page length),
//   totals 33, footer 37, 23 blank lines to 60.
//   Net totals: 20 x 112.00 = 2240.00, 17 x = 1904.00.
// Replace-out 10 without lines: heading and band (8), fill 17, totals 26 (no items, 0), footer.
// Bars, rules and the actual rate (replace-out 7 with an original rate of 24.00 on line 1): bars
//   at the cells, a rule after every second product of a page (after line 2), the line
//   "Actual Rate =24.00 [Scheme=2+1]" under line 1; page of 20, footer 4: heading 8, line 1 and
//   its rate line (10), line 2 and its rule (12), fill 20 - 17 = 3 (15), totals 16, footer 20;
//   then the party's outstanding bills (sale S-1001 of 10/12/2026, due 09/01/2027: party amount
//   5000.00, paid 1200.00, dues 3800.00; the block's nine lines) and two line feeds after them,
//   all counted: 31, padded to 40.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace replace_out_documents_golden_test {

const std::vector<MoveLine> kR7 = {{1, "PCM2611", 100, 10, 22.50, 35.00, 2},
                                   {3, "CSY2605", 12, 0, 80.00, 115.00, 0, "GST 5%"}};

std::vector<MoveLine> TenByTen(int count) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<MoveLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

struct Doc {
  int number, pcode;
  const char* date;
  std::vector<MoveLine> lines;
};

struct GoldenCase {
  std::string golden;
  Columns layout;  // over the movement layout
  std::vector<Doc> documents;
  std::string numbers;
  int16_t copies;
  std::function<void(MovementDocuments&)> setup = nullptr;
};

// The net amount and its total beside the default grid.
const Columns kNet = {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(84)},
                      {"netsaleamountprint", Value("NET")}, {"nettotal", Yes()}};

std::vector<GoldenCase> Cases() {
  const Columns runOn = DocumentsDb::Merged(kNet, {{"pagewithoutheader", Value(1)}});
  auto one = [](std::vector<MoveLine> lines) {
    return std::vector<Doc>{{7, 501, "2027-01-12", std::move(lines)}};
  };
  const Columns features = DocumentsDb::Merged(
      kNet, {{"pagelength", Value(20)}, {"hline", Yes()}, {"hlinestyle", Value(1)},
             {"productprintsize", Value(20)},
             {"vline", Yes()}, {"vlinesize", Value(2)}, {"actualratescheme", Value(1)},
             {"actualratecol", Value(8)}, {"printoutstanding", Yes()},
             {"lastlinesapace", Value(2)}});
  std::vector<MoveLine> withRate = kR7;
  withRate[0].extra = {{"orgrate", Value(24.0)}, {"scheme", Value("2+1")}};
  return {
      {"replaceout_one_page.golden", kNet, one(kR7), "7", 1},
      {"replaceout_two_copies.golden", kNet, one(kR7), "7", 2},
      {"replaceout_batch_of_three.golden", kNet,
       {{7, 501, "2027-01-12", kR7},
        {8, 502, "2027-01-11", {{4, "CTZ2607", 200, 0, 11.50, 18.00, 0}}},
        {9, 502, "2027-01-12", {{2, "AMX2603", 30, 3, 70.00, 98.50, 1.5}}}},
       "9,7,8", 1},
      {"replaceout_two_pages.golden", kNet, one(TenByTen(20)), "7", 1},
      {"replaceout_last_line_fills_page.golden", kNet, one(TenByTen(17)), "7", 1},
      {"replaceout_two_pages_running_on.golden", runOn, one(TenByTen(20)), "7", 1},
      {"replaceout_without_lines.golden", kNet, {{10, 502, "2027-01-12", {}}}, "10", 1},
      {"replaceout_bars_rules_and_bills.golden", features, one(withRate), "7", 1,
       [](MovementDocuments& db) {
         db.Sql("insert into sale (type,invno,invdate,duedate,total,gross,paid,pcode) values "
                "('SALE','S-1001','2026-12-10','2027-01-09',4464.29,5000,1200,501)");
       }},
  };
}

TEST(ReplaceOutDocumentGolden, EachCase) {
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.golden);
    MovementDocuments db;
    db.Layout("RPO", kReplaceOutTables, c.layout);
    if (c.setup) c.setup(db);
    for (const Doc& d : c.documents) db.ReplaceOut(d.number, d.pcode, d.date, d.lines);
    const MovementDocuments::Result r = db.Print(c.numbers, "RPO", c.copies, kReplaceOutTables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintReplaceOutDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace replace_out_documents_golden_test
}  // namespace qz::text::testing
