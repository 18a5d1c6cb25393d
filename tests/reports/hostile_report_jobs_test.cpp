// Hostile layouts and rows through whole report jobs: a layout and the rows it prints are input.
// A date number outside the calendar, a page footer taller than the page, a page without a body,
// objects thousands of kilometres out, a product name of thirty thousand lines, pictures that are
// no pictures and an external entity: every job ends with its file written (or its layout
// refused), a trace line naming what was refused or cut, and no more memory than its pages need.
#include <gtest/gtest.h>

#include <zlib.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/executable.h"
#include "support/fixture.h"
#include "support/text_checks.h"

namespace qz::test {
namespace hostile_report_jobs_test {

namespace fs = std::filesystem;

// A purchase as database.md means it: P-1 from Cipla Ltd (supplier 401), entered 05/12/2026 for
// its bill CIP/1 of 03/12/2026. Lines: 5 Paracetamol 500mg Tab at 20.00 = 100.00, 2 Amoxicillin
// 250mg Cap at 60.00 = 120.00, 1 Cough Syrup 100ml at 76.00 = 76.00; goods (`total`) 296.00, GST
// 12% (CGST 6% 17.76 + SGST 6% 17.76) 35.52, bill (`Gross`, `invamt`) 331.52. The batches expire
// 31/12/2028, 29/02/2028 and 30/04/2028.
constexpr const char* kPurchase = R"SQL(
INSERT INTO company(sectorid,name,city,state,statecode) VALUES (1,'SHREE GANESH PHARMA DISTRIBUTORS','PUNE','Maharashtra','27');
INSERT INTO party(pcode,pname,accounttype,city,state,statecode) VALUES (401,'Cipla Ltd',2,'MUMBAI','Maharashtra','27'),
  (201,'CGST Account',20,NULL,NULL,NULL),(202,'SGST Account',20,NULL,NULL,NULL);
INSERT INTO taxplanstructure(AccountNo,GSTTYPE,StructureName) VALUES (201,2,'CGST'),(202,0,'SGST');
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 12%',1,6,201,201,1,0,2,0,1,'CGST 6%'),('GST 12%',2,6,202,202,1,0,2,0,1,'SGST 6%');
INSERT INTO product(pno1,pname,prodpack) VALUES (1,'Paracetamol 500mg Tab','30049099'),
  (2,'Amoxicillin 250mg Cap','30041010'),(3,'Cough Syrup 100ml','30049011');
INSERT INTO stock(pno1,batchno,mrp,expdate) VALUES (1,'PCM2611',35.00,'2028-12-31'),
  (2,'AMX2603',98.50,'2028-02-29'),(3,'CSY2605',115.00,'2028-04-30');
INSERT INTO purchase(sno,pcode,sdate,invno,Invdate,Gross,invamt,total)
VALUES ('P-1',401,'2026-12-05','CIP/1','2026-12-03',331.52,331.52,296.00);
INSERT INTO purchasedetail(sno,AutoInc,productPos,pno1,batchno,qtybilled,purchaserate,total,taxper)
VALUES ('P-1',1,1,1,'PCM2611',5,20.00,100.00,'GST 12%'),('P-1',2,2,2,'AMX2603',2,60.00,120.00,'GST 12%'),
       ('P-1',3,3,3,'CSY2605',1,76.00,76.00,'GST 12%');
INSERT INTO distributionparameter(recordname,headline10,remarksstyle,customfooter) VALUES ('PURCHASE','purchase.rpt',2101,0);
)SQL";

// The parts of the purchase layout a case changes.
struct Shape {
  std::string page = R"(<page paper="9" orientation="1" top="720" bottom="720" left="720" right="720"/>)";
  std::string prolog;    // before the root element (a DTD)
  std::string formulas;  // <formula> elements
  std::string header = R"(<field name="No" left="0" top="0" width="2000" height="300">{Purchase.sno}</field>
      <field name="Date" left="2200" top="0" width="2000" height="300" format="dd/mm/yyyy">{Purchase.sdate}</field>)";
  std::string details = R"(<field name="Name" left="0" top="0" width="4000" height="250" wrap="1" grow="1">{product.pname}</field>
      <field name="Expiry" left="4200" top="0" width="1000" height="250" format="mm/yy">{stock.expdate}</field>)";
  std::string detailsBand = R"(height="300")";
  std::string footerBand = R"(height="300")";
};

// A purchase layout of our own, its data sets taken in the order the purchase routine gives
// them (header, lines, party, product, stock): the document's number and date at the top of
// every page, a line per product with its expiry, "Page N of M" at the foot.
std::string PurchaseLayout(const Shape& s) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
)" + s.prolog + R"(<report format="quzprtwn-layout" version="1" title="Purchase">
  )" + s.page + R"(
  <table name="Purchase"><field name="sno"/><field name="sdate"/></table>
  <table name="Purchasedetail"><field name="sno"/><field name="pno1"/><field name="batchno"/></table>
  <table name="party"><field name="pcode"/></table>
  <table name="product"><field name="pno1"/><field name="pname"/></table>
  <table name="stock"><field name="pno1"/><field name="batchno"/><field name="expdate"/></table>
  <rows table="2">
    <join table="1" on="sno={Purchasedetail.sno}" first="1"/>
    <join table="4" on="pno1={Purchasedetail.pno1}"/>
    <join table="5" on="pno1={Purchasedetail.pno1};batchno={Purchasedetail.batchno}" first="1"/>
  </rows>
)" + s.formulas + R"(  <section kind="page-header" height="400">
      )" + s.header + R"(
  </section>
  <section kind="details" )" + s.detailsBand + R"(>
      )" + s.details + R"(
  </section>
  <section kind="page-footer" )" + s.footerBand + R"(>
      <field name="Page" left="0" top="0" width="3000" height="250">PageNofM</field>
  </section>
</report>
)";
}

// What a job left: its exit status, the file it exported ("" when none), the trace and its peak
// memory.
struct Outcome {
  int status = 0;
  std::string file;
  std::string exported;
  std::string trace;
  long peakKb = 0;
};

class HostileReportJobs : public ::testing::Test {
 protected:
  HostileReportJobs() : db(home.path()) {
    db.exec(kPurchase);
    fs::create_directories(home.file("reports"));
    MakeLocalDb(home.path(), home.file("reports") + "/");
  }

  // Prints P-1 with the layout of `shape` to `device` (TXT, PDF, MS-WORD, MS-EXCEL).
  Outcome run(const Shape& shape, const std::string& device) {
    WriteFile(home.file("reports/purchase.rpt"), PurchaseLayout(shape));
    for (const auto& e : fs::directory_iterator(home.path()))
      if (e.is_regular_file() && e.path().filename().string().starts_with("PUR")) fs::remove(e.path());
    fs::remove(home.file("quzprtwn_trace.txt"));
    const std::string job = "PRINT|QUZ|PURCHASE|QUZ|P-1|QUZ|0|QUZ||QUZ|1|QUZ|" + device +
                            "|QUZ||QUZ||QUZ|ADMIN|QUZ|" + db.connectionString() + "|QUZ||QUZ||QUZ|0";
    Outcome out;
    out.status =
        RunExecutableMeasured(home.path(), {job}, {"QUZPRTWN_NOW=2026-12-21 10:00:00", "PATH=/usr/bin:/bin"}, out.peakKb);
    for (const auto& e : fs::directory_iterator(home.path()))
      if (e.is_regular_file() && e.path().filename().string().starts_with("PUR")) {
        out.file = e.path().filename().string();
        out.exported = ReadFile(e.path().string());
      }
    out.trace = ReadFile(home.file("quzprtwn_trace.txt"));
    return out;
  }

  TempHome home;
  CompanyDb db;
};

// The lines of a text export without their trailing blanks.
std::vector<std::string> TextLines(const std::string& grid) {
  std::vector<std::string> lines;
  for (std::string line : Split(grid, "\r\n")) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A stored date of 1e300 days (or -1e19, or 1e19), or a formula that adds Val("1e300") to one,
// is a number outside the calendar: the field prints no date, one trace line says which number
// and which formula, and everything else prints. The last day of the calendar still prints.
TEST_F(HostileReportJobs, DatesOutsideTheCalendarPrintNoDateWithATraceLine) {
  struct Case {
    const char* name;
    std::string rows;      // SQL run before the job
    std::string formulas;  // the layout's formula fields
    std::vector<std::string> lines;  // the page's lines, in order
    std::string traced;    // "" for no trace line
  };
  const std::string outside = " lies outside the calendar (1 January 100 to 31 December 9999); it prints empty.";
  // The text export's columns are 1/14 inch: the date 2200 twips in starts at column 21 (21.4),
  // the expiry 4200 twips in at column 41 (40.8).
  auto at = [](const std::string& left, size_t column, const std::string& right) {
    return left + std::string(column - left.size(), ' ') + right;
  };
  const std::string header = at("P-1", 21, "05/12/2026");
  const std::string paracetamol = at("Paracetamol 500mg Tab", 41, "12/28"),
                    amoxicillin = at("Amoxicillin 250mg Cap", 41, "02/28"),
                    syrup = at("Cough Syrup 100ml", 41, "04/28");
  const Case cases[] = {
      {"an expiry of 1e300 days", "update stock set expdate=1e300 where pno1=1;", "",
       {header, "Paracetamol 500mg Tab", amoxicillin, syrup},
       "Report formula \"{stock.expdate}\" could not be evaluated: Overflow: the date number 1E+300" + outside},
      {"an expiry of -1e19 days", "update stock set expdate=-1e19 where pno1=2;", "",
       {header, paracetamol, "Amoxicillin 250mg Cap", syrup},
       "Report formula \"{stock.expdate}\" could not be evaluated: Overflow: the date number -1E+19" + outside},
      {"an entry date of 1e19 days", "update purchase set sdate=1e19;", "",
       {"P-1", paracetamol, amoxicillin, syrup},
       "Report formula \"{Purchase.sdate}\" could not be evaluated: Overflow: the date number 1E+19" + outside},
      {"the last day of the calendar", "update stock set expdate='9999-12-31' where pno1=3;", "",
       {header, paracetamol, amoxicillin, at("Cough Syrup 100ml", 41, "12/99")},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("update stock set expdate='2028-12-31' where pno1=1; update stock set expdate='2028-02-29' where pno1=2;"
            "update stock set expdate='2028-04-30' where pno1=3; update purchase set sdate='2026-12-05';" + c.rows);
    const Outcome out = run(Shape{}, "TXT");
    EXPECT_EQ(out.status, 0);
    std::vector<std::string> lines;
    for (const std::string& l : TextLines(out.exported))
      if (!l.empty() && !l.starts_with("Page ")) lines.push_back(l);
    EXPECT_EQ(lines, c.lines) << out.exported;
    EXPECT_NE(out.exported.find("Page 1 of 1"), std::string::npos);
    EXPECT_EQ(Count(out.trace, "could not be evaluated"), c.traced.empty() ? 0u : 1u) << out.trace;
    if (!c.traced.empty()) {
      EXPECT_NE(out.trace.find(c.traced), std::string::npos) << out.trace;
    }
  }
}

// A formula that adds 1e300 days to the entry date: an overflow, traced once for the formula
// although it prints on every line.
TEST_F(HostileReportJobs, AFormulaThatLeavesTheCalendarPrintsEmptyWithOneTraceLine) {
  Shape s;
  s.formulas = R"(  <formula name="Due">{Purchase.sdate} + Val("1e300")</formula>
  <formula name="Next">{Purchase.sdate} + 1</formula>
)";
  s.details = R"(<field name="Name" left="0" top="0" width="4000" height="250">{product.pname}</field>
      <field name="Due" left="4200" top="0" width="1500" height="250" format="dd/mm/yyyy">{@Due}</field>
      <field name="Next" left="6000" top="0" width="1500" height="250" format="dd/mm/yyyy">{@Next}</field>)";
  const Outcome out = run(s, "PDF");
  EXPECT_EQ(out.status, 0);
  EXPECT_FALSE(out.exported.empty());
  EXPECT_EQ(Count(out.trace, "Report formula \"{Purchase.sdate} + Val(\"1e300\")\" could not be evaluated: "
                             "Overflow: the date number 1E+300 lies outside the calendar (1 January 100 to 31 "
                             "December 9999); it prints empty."),
            1u)
      << out.trace;
  EXPECT_EQ(Count(out.trace, "could not be evaluated"), 1u) << out.trace;
}

// A page footer taller than the page is cut so that it takes, with the page header (400 twips),
// half the page inside the margins (15398 / 2 = 7699 twips of A4 upright within margins of 720):
// 7299 twips. The body keeps the rest: the job prints its three lines on one page in every
// format, and the trace names the footer cut, once.
TEST_F(HostileReportJobs, APageFooterTallerThanThePageIsCutToLeaveTheBodyHalfThePage) {
  Shape tallFooter;
  tallFooter.footerBand = R"(height="30000")";
  for (const char* device : {"TXT", "PDF", "MS-WORD", "MS-EXCEL"}) {
    SCOPED_TRACE(device);
    const Outcome out = run(tallFooter, device);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.exported.empty()) << out.trace;
    EXPECT_EQ(Count(out.trace,
                    "Report pages: page footer PF is cut to the 7299 twips it may take, the body keeping half the page."),
              1u)
        << out.trace;
    EXPECT_EQ(Count(out.trace, "drawn past"), 0u) << out.trace;
    EXPECT_EQ(Count(out.trace, " error"), 0u) << out.trace;
    if (std::string(device) == "TXT") {
      for (const char* text : {"P-1", "05/12/2026", "Paracetamol 500mg Tab", "Amoxicillin 250mg Cap",
                               "Cough Syrup 100ml", "12/28", "02/28", "04/28", "Page 1 of 1"})
        EXPECT_EQ(Count(out.exported, text), 1u) << text << "\n" << out.exported;
    }
  }
}

// What has no meaning on paper is refused when the layout loads (the page is line 3 of the
// layout, the details band line 18, its objects lines 19 and 20, one more line 21): a negative
// band height or font size, a negative margin, margins that leave less than an inch of body (of
// A4 upright, 16838 x 11906 twips; of a paper of one twip), an object further below its band
// (300 twips) than the page's body (16838 - 720 - 720 = 15398 twips). The job traces why and, the stock layout being absent
// here, exports nothing: the job failed (exit 3).
TEST_F(HostileReportJobs, LayoutsWithoutMeaningOnPaperAreRefusedAtLoad) {
  struct Case {
    const char* name;
    Shape shape;
    const char* refusal;
  };
  Shape band, font, margin, margins, narrow, tinyPaper, farMargins, below, belowAndTall;
  band.detailsBand = R"(height="-3000")";
  font.details = R"(<field name="Name" left="0" top="0" width="4000" height="250" size="-8">{product.pname}</field>)";
  margin.page = R"(<page paper="9" orientation="1" top="720" bottom="-3000" left="720" right="720"/>)";
  margins.page = R"(<page paper="9" orientation="1" top="8000" bottom="8000" left="720" right="720"/>)";
  narrow.page = R"(<page paper="9" orientation="1" top="720" bottom="720" left="6000" right="5000"/>)";
  tinyPaper.page = R"(<page paper="256" orientation="1" length="1" width="1" top="0" bottom="0" left="0" right="0"/>)";
  farMargins.page =
      R"(<page paper="9" orientation="1" top="2147483647" bottom="2147483647" left="2147483647" right="2147483647"/>)";
  below.details += R"(
      <text name="Far" left="0" top="2147483647" width="2000" height="250">far out</text>)";
  belowAndTall.details += R"(
      <text name="Far" left="0" top="2147483647" width="2000" height="2147483647">far out</text>)";
  const Case cases[] = {
      {"a band of -3000 twips", band, "has a negative height -3000 at line 18"},
      {"a font of -8 points", font, "has a negative font size -8 at line 19"},
      {"a bottom margin of -3000 twips", margin, "has a negative margin bottom=\"-3000\" at line 3"},
      {"top and bottom margins that leave 838 twips", margins,
       "has top and bottom margins of 8000 and 8000 twips, which leave less than an inch (1440 twips) of body on a "
       "paper 16838 twips long at line 3"},
      {"left and right margins that leave 906 twips", narrow,
       "has left and right margins of 6000 and 5000 twips, which leave less than an inch (1440 twips) of body on a "
       "paper 11906 twips wide at line 3"},
      {"a paper of one twip", tinyPaper,
       "has top and bottom margins of 0 and 0 twips, which leave less than an inch (1440 twips) of body on a paper 1 "
       "twips long at line 3"},
      {"margins of 2147483647 twips", farMargins,
       "has top and bottom margins of 2147483647 and 2147483647 twips, which leave less than an inch (1440 twips) of "
       "body on a paper 16838 twips long at line 3"},
      {"an object 2147483647 twips down", below,
       "has object Far reaching 2147483597 twips below its band D, more than the 15398 twips of the page's body, at "
       "line 21"},
      {"an object 2147483647 twips down and as tall", belowAndTall,
       "has object Far reaching 4294966994 twips below its band D, more than the 15398 twips of the page's body, at "
       "line 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = run(c.shape, "TXT");
    EXPECT_EQ(out.status, 3);
    EXPECT_EQ(out.file, "");
    EXPECT_NE(out.trace.find("purchase.rpt\" " + std::string(c.refusal)), std::string::npos) << out.trace;
  }
}

// Objects 2147483647 twips right of their band (some 38 km) would be drawn off the paper: the
// layout is refused when it loads (the object is line 21), the job traces why, exports nothing
// (exit 3), and needs no more memory than an ordinary job, whatever the export: no grid, sheet or
// table is made by the object's distance.
TEST_F(HostileReportJobs, ObjectsFarOutAreRefusedAndNeedNoMoreMemoryThanTheirPage) {
  struct Case {
    const char* name;
    const char* object;
    const char* refusal;
  };
  const Case cases[] = {
      {"right", R"(<text name="Far" left="2147483647" top="0" width="2000" height="250">far out</text>)",
       "has object Far reaching 2147485647 twips across its band D, past the 10466 twips of the page's body, at "
       "line 21"},
      {"right and wide",
       R"(<text name="Far" left="2147483647" top="0" width="2147483647" height="250" align="right">far out</text>)",
       "has object Far reaching 4294967294 twips across its band D, past the 10466 twips of the page's body, at "
       "line 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape s;
    s.details += std::string("\n      ") + c.object;
    for (const char* device : {"TXT", "MS-WORD", "MS-EXCEL"}) {
      SCOPED_TRACE(device);
      const Outcome out = run(s, device);
      EXPECT_EQ(out.status, 3);
      EXPECT_EQ(out.exported, "");
      EXPECT_NE(out.trace.find("purchase.rpt\" " + std::string(c.refusal)), std::string::npos) << out.trace;
      // An ordinary job peaks near 30 MB (160 MB built with the sanitizers); a grid made by the
      // object's distance took from 300 MB to several GB.
      EXPECT_GT(out.peakKb, 0);
      EXPECT_LT(out.peakKb, 256L * 1024) << "peak memory " << out.peakKb << " KB";
    }
  }
}

// A product name of 30,000 lines (60 KB, below the 65,536 characters an object keeps) runs over
// hundreds of pages: each of its lines prints once, the lines after it follow it, and every page
// counts the same pages.
TEST_F(HostileReportJobs, AProductNameOfThirtyThousandLinesPrintsEveryLineOnce) {
  std::string name;
  for (int i = 0; i < 30000; ++i) name += i ? "\nx" : "x";
  InsertRow(db.conn(), "product", {{"pno1", Value(9)}, {"pname", Value(name)}, {"prodpack", Value("30049099")}});
  db.exec("update purchasedetail set pno1=9 where AutoInc=1;");
  const Outcome out = run(Shape{}, "TXT");
  EXPECT_EQ(out.status, 0);
  // A page holds more lines of the name than the text export has lines: the page's footer shares
  // the grid's line with one of them ("x Page 1 of 477").
  size_t xs = 0, pages = 0;
  std::vector<std::string> footers;
  for (const std::string& l : TextLines(out.exported)) {
    if (l == "x" || l.starts_with("x ")) ++xs;
    if (const size_t at = l.find("Page "); at != std::string::npos) footers.push_back(l.substr(at));
  }
  EXPECT_EQ(xs, 30000u);
  ASSERT_GT(footers.size(), 100u);
  pages = footers.size();
  for (size_t p = 0; p < pages; ++p)
    EXPECT_EQ(footers[p], "Page " + std::to_string(p + 1) + " of " + std::to_string(pages));
  EXPECT_EQ(Count(out.exported, "Amoxicillin 250mg Cap"), 1u);
  EXPECT_EQ(Count(out.exported, "Cough Syrup 100ml"), 1u);
}

// A PNG of `width` x `height` pixels of 8-bit RGBA whose pixel data is a few zeros: a picture whose
// header asks for more memory than its file holds (a decompression bomb when it is large).
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return be(static_cast<uint32_t>(data.size())) + body +
           be(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                          static_cast<uInt>(body.size()))));
  };
  std::string zeros(1000, '\0');
  std::string packed(compressBound(static_cast<uLong>(zeros.size())), '\0');
  uLongf size = static_cast<uLongf>(packed.size());
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
           static_cast<uLong>(zeros.size()));
  packed.resize(size);
  const std::string header = be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

// Pictures that are no pictures load nothing and say why, once each: a PNG and a JPEG cut short,
// a picture whose header asks for 20000 x 20000 pixels, a text file. A picture that is one is
// drawn, without a word; an external entity the layout declares is never read, and the text that
// uses it prints without it, traced.
TEST_F(HostileReportJobs, PicturesThatAreNoPicturesAndExternalEntitiesAreTraced) {
  QImage logo(16, 16, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(QString::fromStdString(home.file("reports/logo.png"))));
  ASSERT_TRUE(logo.save(QString::fromStdString(home.file("reports/logo.jpg"))));
  const std::string png = ReadFile(home.file("reports/logo.png")), jpg = ReadFile(home.file("reports/logo.jpg"));
  WriteFile(home.file("reports/cut.png"), png.substr(0, png.size() / 2));
  WriteFile(home.file("reports/cut.jpg"), jpg.substr(0, jpg.size() / 2));
  WriteFile(home.file("reports/bomb.png"), PngHeaderOnly(20000, 20000));
  WriteFile(home.file("reports/notes.png"), "Paracetamol 500mg Tab, 10 x 10\n");
  Shape s;
  s.prolog = "<!DOCTYPE report [<!ENTITY maker SYSTEM \"file:///etc/hostname\">]>\n";
  s.header = R"(<text name="Made" left="0" top="0" width="4000" height="300">Made by &maker;.</text>)";
  int left = 4200;
  for (const char* file : {"logo.png", "cut.png", "cut.jpg", "bomb.png", "notes.png"}) {
    s.header += "\n      <picture name=\"" + std::string(file) + "\" left=\"" + std::to_string(left) +
                "\" top=\"0\" width=\"300\" height=\"300\">" + file + "</picture>";
    left += 400;
  }
  const std::string folder = home.file("reports") + "/";
  struct Traced {
    const char* file;
    const char* reason;
  };
  const Traced traced[] = {
      {"cut.png", "a picture that cannot be read whole (damaged or cut short)"},
      {"cut.jpg", "a picture that cannot be read whole (damaged or cut short)"},
      {"bomb.png", "a picture of 20000 x 20000 pixels, more than the 128 MB a picture may take"},
      {"notes.png", "not a picture of a format that can be read"},
  };
  for (const char* device : {"TXT", "PDF"}) {
    SCOPED_TRACE(device);
    const Outcome out = run(s, device);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.exported.empty());
    for (const Traced& t : traced)
      EXPECT_EQ(Count(out.trace, "Report picture " + std::string(t.file) + " \"" + folder + t.file + "\": " +
                                     t.reason + "; it is left out."),
                1u)
          << out.trace;
    EXPECT_EQ(Count(out.trace, "Report picture "), 4u) << out.trace;
    EXPECT_EQ(Count(out.trace, "purchase.rpt\": the external entity \"maker\" (file:///etc/hostname) is not "
                               "read; a text that refers to it prints without it."),
              1u)
        << out.trace;
    if (std::string(device) == "TXT") {
      EXPECT_EQ(Count(out.exported, "Made by ."), 1u) << out.exported;
    }
  }
}

}  // namespace hostile_report_jobs_test
}  // namespace qz::test
