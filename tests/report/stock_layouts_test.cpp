// The stock invoice layouts read the tax slots of a line ("on-amount|QUZ|tax|QUZ|percent") with
// whatever number of decimals the routine wrote them and stay in the canonical form; every stock
// layout prints the listings kept as one text per column as blocks of rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/text.h"
#include "report/formula.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::report {
namespace stock_layouts_test {

const char* const kStockLayouts[] = {"VY_SaleInvoicePreview.rpt", "VY_SaleInvoicePreview_QUZR.rpt",
                                     "TransferOutPreview_QUZR.rpt"};

// Every field of the line table holds `slot`; formulas and totals are unknown (Null).
class SlotScope : public FormulaScope {
 public:
  explicit SlotScope(std::string slot) : slot_(std::move(slot)) {}
  int resolve(const FormulaRef& ref) override { return ref.kind == FormulaRef::Kind::Field ? 0 : -1; }
  Value get(int) override { return slot_.empty() ? Value::null() : Value(slot_); }

 private:
  std::string slot_;
};

TEST(StockLayouts, TaxSlotFormulasReadAnyNumberOfDecimals) {
  struct Case {
    const char* slot;
    double tax, percent;
  } cases[] = {
      {"980.00|QUZ|58.80|QUZ|6", 58.8, 6},
      {"980.0000|QUZ|58.8000|QUZ|6.0000", 58.8, 6},
      {"980|QUZ|59|QUZ|6", 59, 6},
      {"980.5|QUZ|58.8|QUZ|6.5", 58.8, 6.5},
      {"980.125|QUZ|58.825|QUZ|12.375", 58.825, 12.375},
      {"12345678.12345|QUZ|1481481.37481|QUZ|12", 1481481.37481, 12},
      {"", 0, 0},
  };
  const std::regex slotFormula("(CGST|SGST|IGST|CESS)(AMT|PER)");
  for (const char* file : kStockLayouts) {
    auto r = Report::open(test::SourcePath(std::string("layouts/") + file));
    std::vector<FormulaField*> formulas = r->formulaFields();
    for (const std::string& sub : r->subreportNames())
      for (FormulaField* f : r->openSubreport(sub).formulaFields()) formulas.push_back(f);
    int checked = 0;
    for (FormulaField* f : formulas) {
      std::smatch m;
      if (!std::regex_match(f->name(), m, slotFormula)) continue;
      ++checked;
      for (const auto& c : cases) {
        SlotScope scope(c.slot);
        Value v = Formula::compile(f->text(), scope)->eval(scope);
        double want = m[2] == "AMT" ? c.tax : c.percent;
        EXPECT_DOUBLE_EQ(v.numberOr(-1), want) << file << " " << f->name() << " on \"" << c.slot << "\"";
      }
    }
    EXPECT_GE(checked, 6) << file;  // tax and percent of CGST, SGST and IGST at least
  }
}

TEST(StockLayouts, AreWrittenInTheCanonicalForm) {
  for (const char* file : kStockLayouts) {
    std::string path = test::SourcePath(std::string("layouts/") + file);
    EXPECT_EQ(Report::open(path)->toXml(), test::ReadFile(path)) << file;
  }
}

// The listings kept as one text per column (the tax per account, the bills adjusted, the extra
// adjustments of the sale invoice) print as blocks of rows in every stock layout that prints them,
// each with its column headings: line k of every column stands on one row.
TEST(StockLayouts, ListingsKeptAsTextsPerColumnPrintAsBlocksOfRows) {
  struct Listing {
    const char* block;
    std::vector<std::string> fields;  // the summary columns whose lines are the listing's rows
  };
  const Listing listings[] = {
      {"tax", {"Accname", "AccOnAmt", "AccTax"}},
      {"setoffs", {"AdjBillno", "AdjBillDate", "AdjBillGross", "AdjAmt", "AdjBalance", "AdjBillSno", "AdjBillSDate"}},
      {"extra", {"ExtraAdjAccount", "ExtraAdjAmount", "ExtraAdjRemarks"}},
  };
  int layouts = 0;
  for (const auto& e : std::filesystem::directory_iterator(test::SourcePath("layouts"))) {
    if (e.path().extension() != ".rpt") continue;
    auto r = Report::open(e.path().string());
    bool any = false;
    for (const Section& s : r->sections())
      for (const ReportObject& o : s.objects)
        for (const Listing& l : listings)
          for (const std::string& f : l.fields) {
            if (o.kind == ObjectKind::Subreport || o.source.size() < f.size() + 3) continue;
            const std::string tail = "." + f + "}";
            const bool prints = o.source.front() == '{' && o.source.find('{', 1) == std::string::npos &&
                                EqualsNoCase(o.source.substr(o.source.size() - tail.size()), tail);
            if (!prints) continue;
            any = true;
            EXPECT_EQ(o.block, l.block) << e.path().filename() << " " << o.name;
            EXPECT_FALSE(o.blockHeading) << e.path().filename() << " " << o.name;
            // Its heading, where it has one, heads the same block.
            for (const ReportObject& h : s.objects)
              if (EqualsNoCase(h.name, "H" + o.name)) {
                EXPECT_EQ(h.block, l.block) << e.path().filename() << " " << h.name;
                EXPECT_TRUE(h.blockHeading) << e.path().filename() << " " << h.name;
              }
          }
    layouts += any;
  }
  EXPECT_EQ(layouts, 20);
}

// The page footer stands apart from the body: its texts begin a line (240 twips, a line of 12
// points) below the top of its band, where the body may end, so that the last row or the signature
// and the footer never read as one; the body keeps its room as before (the footer band grows by
// the line, the bottom margin gives it back), and the footer's texts end at least a quarter inch
// (360 twips) above the paper's foot, inside what a printer prints.
TEST(StockLayouts, ThePageFooterStandsALineBelowTheBody) {
  constexpr long kLine = 240, kPrintable = 360;
  int footers = 0;
  for (const auto& e : std::filesystem::directory_iterator(test::SourcePath("layouts"))) {
    if (e.path().extension() != ".rpt") continue;
    const std::string file = e.path().filename().string();
    auto r = Report::open(e.path().string());
    long below = 0;  // the page footers' height below the one being read
    for (const Section& s : r->sections())
      if (s.kind == SectionKind::PageFooter) below += s.height;
    bool first = true;
    for (const Section& s : r->sections()) {
      if (s.kind != SectionKind::PageFooter) continue;
      below -= s.height;
      for (const ReportObject& o : s.objects) {
        if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Box) continue;
        if (first) {
          EXPECT_GE(o.top, kLine) << file << " " << o.name;
        }
        EXPECT_GE(r->bottomMargin() + below + s.height - (o.top + o.height), kPrintable) << file << " " << o.name;
      }
      first = false;
      ++footers;
    }
  }
  EXPECT_EQ(footers, 38);
}

// Every reference (field, formula, running total) holds `amount`.
class AmountScope : public FormulaScope {
 public:
  explicit AmountScope(Value amount) : amount_(std::move(amount)) {}
  int resolve(const FormulaRef&) override { return 0; }
  Value get(int) override { return amount_; }

 private:
  Value amount_;
};

// A words line whose amount is 0 prints nothing: in every stock layout, each object that prints
// an amount-in-words formula (and the caption of its line) is suppressed where the amount rounds
// to no paise, and prints where there is one. The words function itself keeps its result.
TEST(StockLayouts, AWordsLineOfAnAmountOfNothingPrintsNothing) {
  const std::regex words(R"(\s*AmountInWords\((.*)\)\s*)", std::regex::icase);
  const struct Amount {
    Value value;
    bool nothing;
  } amounts[] = {{Value(0.0), true},    {Value::null(), true},  {Value(0.004), true},  {Value(-0.004), true},
                 {Value(""), true},     {Value(900.0), false},  {Value(0.01), false},  {Value(-900.0), false},
                 {Value("900.00"), false}};
  int lines = 0;
  for (const auto& e : std::filesystem::directory_iterator(test::SourcePath("layouts"))) {
    if (e.path().extension() != ".rpt") continue;
    auto r = Report::open(e.path().string());
    for (FormulaField* f : r->formulaFields()) {
      if (!std::regex_match(f->text(), words)) continue;
      AmountScope zero{Value(0.0)};
      EXPECT_EQ(Formula::compile(f->text(), zero)->eval(zero).textOrEmpty(), "Rupees Zero Only.") << f->name();
      for (const Section& s : r->sections()) {
        const bool hasWords = std::any_of(s.objects.begin(), s.objects.end(), [&](const ReportObject& o) {
          return EqualsNoCase(o.source, f->formulaName());
        });
        if (!hasWords) continue;
        for (const ReportObject& o : s.objects) {
          if (!EqualsNoCase(o.source, f->formulaName()) && o.name != "WordsCaption") continue;
          ++lines;
          const std::string where = e.path().filename().string() + " " + o.name;
          ASSERT_FALSE(o.suppressIf.empty()) << where;
          for (const Amount& a : amounts) {
            AmountScope scope(a.value);
            EXPECT_EQ(Formula::compile(o.suppressIf, scope)->eval(scope).truthy(), a.nothing)
                << where << " at " << a.value.textOrEmpty();
          }
        }
      }
    }
  }
  EXPECT_GE(lines, 40);  // 31 layouts print words, 9 of them with a caption
}

}  // namespace stock_layouts_test
}  // namespace qz::report
