// Whole sale orders and order forms printed as text, byte for byte (golden files with the
// control bytes made visible). The figures follow from the rows below (GST 12% is 6% CGST + 6%
// SGST, GST 5% 2.5% + 2.5%, each half rounded to paise):
//
// Sale order 41 from Sai Medicals, 12/01/2027:
//   1 Paracetamol 100 + 10 free x 22.50 = 2250.00, 2% = 45.00, tax 132.30 + 132.30 = 264.60;
//     net rate (2250 + 264.60 - 45.00) / 110 = 22.4509..., net amount 2469.60
//   2 Cough Syrup  12        x 80.00 =  960.00, GST 5%: tax 24.00 + 24.00 = 48.00; net rate
//     (960 + 48) / 12 = 84.00, net amount 1008.00
//   goods 3210.00, amount 3477.60; totals row: quantity 112 + free 10 = 122, net 3477.60
//   rounded to rupees 3478.00.
// Page of 30 lines, footer of 4: heading 5 + band 3 + 2 lines = 10; grid fill 30 - 15 = 15;
//   totals row 26; footer 30.
// Order form 42 (company order) from Om Chemists, the same two lines: its lines carry no free
//   quantity for the net rate, no tax and no discount amount: net rates 22.05 (2250 - 45.00 =
//   2205.00 over 100) and 80.00, net amounts 2205.00 and 960.00, net total 3165.00; its amount
//   is the goods less the discount, 3165.00; its item count (2) is the header's `noofitem`.
// Sale orders 43 (Om Chemists, 11/01/2027: 200 Cetirizine x 11.50 = 2300.00, tax 138.00 +
//   138.00, net 2576.00) and 44 (12/01/2027: 30 + 3 Amoxicillin x 70.00 = 2100.00, 1.5% =
//   31.50, tax 124.11 + 124.11, net rate (2100 + 248.22 - 31.50) / 33 = 70.2036..., net amount
//   2316.72): listed "44,41,43", they print by date and number: 43, 41, 44.
// Orders of N lines of 10 x 10.00 = 100.00, tax 6.00 + 6.00, net 112.00:
//   every page with its footer (pagewithoutheader 0), the page total by amount (pagetotal 1,
//   column 74) with "Cont.. on Page" before it (PageBreakStyle 2): a page holds the heading (8)
//   and 17 lines (25), the carried total "Total c/f :" 1700.00 (26) and the footer (30); the
//   next page two line feeds (2), the heading (7), "Contd.. From 1" with "Total b/f :" 1700.00
//   (8) and the band (11). 20 lines: 3 more (14), fill 11, totals 26, footer 30. 17 lines: the
//   last line ends at 25, the totals row (26) and the footer end the page: no carried total.
//   Net totals: 20 x 112.00 = 2240.00, 17 x = 1904.00.
//   the footer once (pagewithoutheader 1), footer of 10, the page total by net amount
//   (pagetotal 2, column 84), rules before and after the carried total (PageBreakline 2),
//   pageend 1: a page breaks when 3 lines are left: 8 + 19 lines (27), the rule, the carried
//   total 2128.00, the rule (30); page 2 starts with two line feeds on a line of their own,
//   which the next item ends (3), the brought-forward total (4) and the band (7). 35 lines: 16
//   more (23), no fill, totals 24; the footer does not fit: the rule, "Cont.. on Page 3" with
//   the carried total 3920.00, the rule (27), to 30 two line feeds and a line end (the rule
//   ended its line, so the last feed is a line end of its own); the footer's page opens with
//   "Contd.. From 2" and 3920.00 (1), 18 line feeds and a line end to the footer's room (20)
//   and the footer (21-30).
// Sale order 45 without lines: heading and band (8), fill 17, totals (0), footer.
#include <gtest/gtest.h>

#include <string>

#include "movement_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace order_documents_golden_test {

const std::vector<MoveLine> kO41 = {{1, "PCM2611", 100, 10, 22.50, 35.00, 2},
                                    {3, "CSY2605", 12, 0, 80.00, 115.00, 0, "GST 5%"}};

std::vector<MoveLine> TenByTen(int count) {
  const char* batches[] = {"PCM2611", "AMX2603", "CSY2605", "CTZ2607"};
  std::vector<MoveLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back({i % 4 + 1, batches[i % 4], 10, 0, 10.00, 20.00, 0});
  return lines;
}

struct Doc {
  const MoveTables* tables;
  int number, pcode;
  const char* date;
  std::vector<MoveLine> lines;
};

struct GoldenCase {
  std::string golden;
  const MoveTables* tables;
  Columns layout;  // over the movement layout
  std::vector<Doc> documents;
  std::string numbers;
  int16_t copies;
};

// The net amount and its total beside the default grid.
const Columns kNet = {{"netsaleamount", Yes()}, {"netsaleamountcol", Value(84)},
                      {"netsaleamountprint", Value("NET")}, {"nettotal", Yes()}};

std::vector<GoldenCase> Cases() {
  const MoveTables* order = &kSaleOrderTables;
  const MoveTables* form = &kOrderFormTables;
  const Columns everyPage = DocumentsDb::Merged(
      kNet, {{"pagetotal", Value(1)}, {"PageBreakStyle", Value(2)}});
  const Columns footerOnce = DocumentsDb::Merged(
      kNet, {{"pagewithoutheader", Value(1)}, {"footersize", Value(10)}, {"pagetotal", Value(2)},
             {"PageBreakStyle", Value(2)}, {"PageBreakline", Value(2)}, {"pageend", Value(1)}});
  auto one = [&](std::vector<MoveLine> lines) {
    return std::vector<Doc>{{order, 41, 501, "2027-01-12", std::move(lines)}};
  };
  return {
      {"order_one_page.golden", order, kNet, one(kO41), "41", 1},
      {"orderform_one_page.golden", form, kNet, {{form, 42, 502, "2027-01-12", kO41}}, "42", 1},
      {"order_two_copies.golden", order, kNet, one(kO41), "41", 2},
      {"order_batch_of_three.golden", order, kNet,
       {{order, 41, 501, "2027-01-12", kO41},
        {order, 43, 502, "2027-01-11", {{4, "CTZ2607", 200, 0, 11.50, 18.00, 0}}},
        {order, 44, 502, "2027-01-12", {{2, "AMX2603", 30, 3, 70.00, 98.50, 1.5}}}},
       "44,41,43", 1},
      {"order_two_pages_carried_total.golden", order, everyPage, one(TenByTen(20)), "41", 1},
      {"order_last_line_fills_page.golden", order, everyPage, one(TenByTen(17)), "41", 1},
      {"order_footer_on_continuation_page.golden", order, footerOnce, one(TenByTen(35)), "41", 1},
      {"order_without_lines.golden", order, kNet, {{order, 45, 502, "2027-01-12", {}}}, "45", 1},
  };
}

TEST(OrderDocumentGolden, EachCase) {
  for (const GoldenCase& c : Cases()) {
    SCOPED_TRACE(c.golden);
    MovementDocuments db;
    db.Layout("ORD", *c.tables, c.layout);
    for (const Doc& d : c.documents) db.Order(*d.tables, d.number, d.pcode, d.date, d.lines);
    const MovementDocuments::Result r = db.Print(c.numbers, "ORD", c.copies, *c.tables);
    EXPECT_TRUE(test::MatchesGolden("text_documents/" + c.golden, test::Visible(r.output)));
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.trace.find("PrintOrderDocumentText"), std::string::npos) << r.trace;
  }
}

}  // namespace order_documents_golden_test
}  // namespace qz::text::testing
