/*
 * Writes a scheme circular to a text file with printer control codes. The output runs in this
 * order: the company block, the title, the header free text, the circular's name, number, date and
 * city, a column heading, the scheme lines with blank fill lines, any remarks, the footer free
 * text and a form feed. PrintSchemeCircular reads the circular row, and SchemeLines reads its
 * detail rows, both with the circular number as a "?" parameter. Free text goes through
 * CutFreeText, which cuts it into pieces of up to 70 characters, and PrintedFreeTextLine, which
 * cuts at a tilde or justifies with JustifyLine. A missing circular is traced, and the page is
 * still written.
 */
#include "text/documents/scheme_circular.h"

#include <cmath>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/frame.h"
#include "text/documents/statement_capture.h"
#include "text/page/align.h"
#include "text/page/escp.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintSchemeCircular";
constexpr int64_t kFreeTextWidth = 70;
constexpr int64_t kSchemeRows = 20;  // the scheme lines are filled up to this many lines

std::string Text(const TextRow& row, std::string_view column) { return row.textOr(column); }
bool Blank(std::string_view s) { return Trim(s).empty(); }

void Rule(TextWriter& out) {
  out.text(std::string(80, '-'));
  out.lineEnd();
}

// A text centred in `width`: its start column, and the text cut to the width (trimmed again when
// `trimAfterCut`).
struct Centred {
  // The 1-based start column, never below 1.
  int64_t column;
  std::string text;
};
// The column is computed from the trimmed text before any cut, so an over-wide text starts at
// column 1. Example: width 80 and a 9-character text give 71 / 2 = 35.5, which rounds to column
// 36.
Centred Centre(std::string_view raw, int64_t width, bool trimAfterCut = true) {
  std::string text = Trim(raw);
  const int64_t column = CentredColumn(text, width);
  if (static_cast<int64_t>(text.size()) > width) {
    text = Left(text, static_cast<long>(width));
    if (trimAfterCut) text = Trim(text);
  }
  return {column, text};
}

// The free text of the circular between two rules.
void FreeTextBlock(TextWriter& out, std::string_view text) {
  // Lines that print as empty are skipped, so two breaks in a row, or a line starting with a
  // tilde, add no line.
  Rule(out);
  for (const FreeTextLine& line : CutFreeText(text)) {
    const std::string printed = PrintedFreeTextLine(line);
    if (printed.empty()) continue;
    out.textAt(1, printed);
    out.lineEnd();
  }
  Rule(out);
}

// The scheme of a line: so many bought "+" so many free; nothing when either is Null.
std::string SchemeText(const TextRow& line) {
  // Both counts are left-trimmed after CStr, e.g. 10 bought and 1 free give "10+1".
  const Value bought = line.fieldOr("quantity", Value::null());
  const Value free = line.fieldOr("free", Value::null());
  if (bought.isMissing() || free.isMissing()) return "";
  return LTrim(CStr(bought)) + "+" + LTrim(CStr(free));
}

// The pack of a line: pack1 " x " pack2; nothing when either is Null.
std::string PackText(const TextRow& line) {
  const Value p1 = line.fieldOr("pack1", Value::null());
  const Value p2 = line.fieldOr("pack2", Value::null());
  if (p1.isMissing() || p2.isMissing()) return "";
  return Trim(CStr(p1)) + " x " + Trim(CStr(p2));
}

// The scheme lines, then the blank lines that bring them to twenty.
void SchemeLines(TextContext& ctx, const Value& number) {
  TextWriter& out = ctx.out;
  int64_t n = 0;
  TextRow lines;
  lines.open(*ctx.company,
             "SELECT companyschemedetail.*, party.pname, product.pname as prd, product.pack1, "
             "product.pack2 FROM (companyschemedetail LEFT JOIN product ON "
             "companyschemedetail.pno1 = product.pno1) LEFT JOIN party ON product.company = "
             "party.pcode where companyschemedetail.sno = ?",
             {number}, std::string(kProc) + " scheme lines");
  if (lines.isOpen()) {
    db::Recordset& rs = lines.recordset();
    // n is one more than the lines printed, or 0 without any.
    if (!rs.eof()) n = 1;
    // A row ends no line of its own: the line end after the last row comes from the first fill
    // line, or from the test below it.
    for (; !rs.eof(); rs.moveNext(), ++n) {
      out.moveTo(1);
      out.number(static_cast<double>(n));
      // The product name is cut to 20 characters so it ends at column 24, before the pack at 26;
      // the maker is cut to 10, ending before the scheme at 47.
      out.textAt(5, Left(Trim(Text(lines, "prd")), 20));
      const std::string pack = PackText(lines);
      if (!pack.empty()) out.textAt(26, pack);
      out.textAt(36, Left(Trim(Text(lines, "pname")), 10));
      out.textAt(47, SchemeText(lines));
      out.moveTo(57);
      out.value(lines.fieldOr("fromdate", Value::null()));
      out.moveTo(68);
      out.value(lines.fieldOr("todate", Value::null()));
    }
  }
  // n is one past the count of rows. Example: 5 scheme lines give n = 6 and 14 fill lines, and no
  // rows at all give 20.
  const int64_t fill = kSchemeRows - n;
  // A page of twenty schemes or more has no fill line to end its last scheme line.
  if (fill <= 0 && n > 1) out.lineEnd();
  for (int64_t i = 0; i < fill; ++i) {
    out.text("  ");
    out.lineEnd();
  }
}

}  // namespace

// Takes half the room the trimmed text leaves, rounded by nearbyint (ties to even in the default
// rounding mode), and never goes below 1. Example: width 45 and a 20-character name give 12.5,
// which rounds to 12.
int64_t CentredColumn(std::string_view text, int64_t width) {
  const double half = static_cast<double>(width - static_cast<int64_t>(Trim(text).size())) / 2;
  return std::max<int64_t>(1, static_cast<int64_t>(std::nearbyint(half)));
}

void PrintCompanyBlock(TextContext& ctx) {
  TextWriter& out = ctx.out;
  const TextRow& c = ctx.companyRow;
  out.text(std::string(1, escp::kDC2));
  out.text(" ");
  out.lineEnd();

  const Centred name = Centre(Text(c, "name"), 45);
  out.text(std::string(1, escp::kSO));
  out.textAt(name.column, name.text);
  out.lineEnd();

  if (!Blank(Text(c, "nature"))) {
    const Centred nature = Centre(Text(c, "nature"), 80, false);
    out.text(std::string(1, escp::kDC2));
    out.textAt(nature.column, nature.text);
  }

  // The address parts after address1 are trimmed and appended with no separator; Centre then trims
  // the whole line.
  std::string address = Text(c, "address1");
  for (std::string_view column : {"address2", "city", "pincode"})
    if (!Blank(Text(c, column))) address += Trim(Text(c, column));
  const Centred addressLine = Centre(address, 80);
  out.text(std::string(1, escp::kDC2));
  out.textAt(addressLine.column, addressLine.text);

  // The three registration numbers are always joined by three blanks, even when empty. The phones
  // are added only when phone1 is there, with phone2 and phone3 after commas.
  std::string numbers;
  if (!Blank(Text(c, "bstno"))) numbers += Trim(Text(c, "bstno"));
  numbers += "   ";
  if (!Blank(Text(c, "cstno"))) numbers += Trim(Text(c, "cstno"));
  numbers += "   ";
  if (!Blank(Text(c, "dlno"))) numbers += Trim(Text(c, "dlno"));
  if (!Blank(Text(c, "phone1"))) {
    numbers += "   " + Trim(Text(c, "phone1"));
    if (!Blank(Text(c, "phone2"))) numbers += "," + Trim(Text(c, "phone2"));
    if (!Blank(Text(c, "phone3"))) numbers += "," + Trim(Text(c, "phone3"));
  }
  const Centred numbersLine = Centre(numbers, 80);
  out.text(std::string(1, escp::kDC2));
  out.textAt(numbersLine.column, numbersLine.text);
  out.lineEnd();
  out.text(std::string(1, escp::kDC2));
}

// Adds one blank after the last blank of each gap, left to right, and goes round again until the
// line reaches width. Example: "a b c" widened to 7 becomes "a  b  c". A line with no blank, or
// one already at or over the width, comes back unchanged.
std::string JustifyLine(std::string_view line, int64_t width) {
  std::string s(line);
  const int64_t need = width - static_cast<int64_t>(s.size());
  if (need <= 0 || s.find(' ') == std::string::npos) return s;
  int64_t added = 0;
  while (added < need) {
    for (size_t p = 0; p < s.size() && added < need; ++p) {
      if (s[p] != ' ') continue;
      while (p + 1 < s.size() && s[p + 1] == ' ') ++p;  // the last blank of the gap
      s.insert(p + 1, 1, ' ');
      ++added;
      p += 1;  // on past the inserted blank
    }
  }
  return s;
}

// Example: 100 characters without a CR give a 70-character piece and a 30-character piece, neither
// ending at a break. An empty text gives no lines.
std::vector<FreeTextLine> CutFreeText(std::string_view text) {
  std::vector<FreeTextLine> lines;
  size_t p = 0;
  while (p < text.size()) {
    // A line break within reach: 70 characters and the CR after them.
    const size_t reach = std::min(text.size(), p + static_cast<size_t>(kFreeTextWidth) + 1);
    // The search starts at p but only looks up to reach, so a CR more than 70 characters on does
    // not count.
    const size_t cr = text.substr(0, reach).find('\r', p);
    if (cr != std::string_view::npos) {
      lines.push_back({std::string(text.substr(p, cr - p)), true});
      // A CR as the last character moves p past the end, which ends the loop.
      p = cr + 2;  // the CR and the character after it (the LF of a CR LF pair)
    } else {
      lines.push_back({std::string(text.substr(p, kFreeTextWidth)), false});
      p += kFreeTextWidth;
    }
  }
  return lines;
}

// A tilde cuts the line and skips justification, and a line ending at a break prints as written.
// Every other piece is justified to 70, including the last piece of the text.
std::string PrintedFreeTextLine(const FreeTextLine& line) {
  const size_t tilde = line.text.find('~');
  if (tilde != std::string::npos) return line.text.substr(0, tilde);
  if (line.endsAtBreak) return line.text;
  return JustifyLine(line.text, kFreeTextWidth);
}

}  // namespace qz::text

namespace qz::app {

// Returns before writing anything when the company database is missing or the output cannot be
// opened. Without a header row, the page is written without the name, number and date line.
void PrintSchemeCircular(Job& job, std::string& circularNumber) {
  using namespace qz::text;
  TextContext ctx(job.CompanyConnection);
  if (!HaveCompanyDatabase(job, ctx, kProc)) return;
  StatementCapture capture(ctx.company);
  const std::string path = TextOutputPath(job.OutputFolder, "\\print.txt");
  ctx.openCompanyAndParameter();
  if (!OpenTextOutput(job, ctx, path, kProc)) return;
  TextWriter& out = ctx.out;
  // The number goes through Val and is bound as the parameter of both statements.
  const Value number(Val(circularNumber));
  TextRow header;
  if (ctx.company)
    header.open(*ctx.company,
                "select companyscheme.*,party.pname,party.city from companyscheme left join party "
                "on companyscheme.pcode=party.pcode where companyscheme.sno=?",
                {number}, std::string(kProc) + " circular");
  if (!header.hasRow())
    Trace(std::string(kProc) + ": no scheme circular " + CStr(number) + " was found");

  PrintCompanyBlock(ctx);
  out.text(std::string(1, escp::kSO));
  out.text(AlignCenter("Scheme Circular", 40));
  out.lineEnd();
  out.text(std::string(1, escp::kDC2));

  FreeTextBlock(out, header.linesTextOr("header"));
  if (header.hasRow()) {
    out.textAt(1, "Name :" + header.textOr("pname"));
    out.textAt(52, "S.Cir. No.:" + header.textOr("sno"));
    const Value date = header.fieldOr("date", Value::null());
    out.text(" Date :" + (date.isMissing() ? std::string() : Format(date, "dd/mm/yyyy")));
    out.lineEnd();
  }
  out.textAt(1, "City :" + header.textOr("city"));
  out.moveTo(86);
  out.lineEnd();
  Rule(out);
  out.textAt(1, "Sno.");
  out.textAt(8, "Particulars ");
  out.textAt(26, "Pack");
  out.textAt(36, "Mfg.");
  out.textAt(47, "Scheme");
  out.textAt(57, " From ");
  out.textAt(67, " Upto ");
  out.lineEnd();
  Rule(out);
  // Without the company connection, the grid gets neither scheme lines nor fill lines.
  if (ctx.company) SchemeLines(ctx, number);
  const std::string narration = header.textOr("narration");
  if (!Trim(narration).empty()) {
    Rule(out);
    out.text("Remarks :" + narration);
    out.lineEnd();
  }
  FreeTextBlock(out, header.linesTextOr("footer"));
  out.text(std::string(1, escp::kFF));
  out.lineEnd();
  // A failed close is traced and marks the job's output as failed with the writer's error.
  if (!out.close()) {
    Trace(std::string(kProc) + ": the output file \"" + path + "\" failed: " + out.error());
    job.FailOutput(out.error());
  }
}

}  // namespace qz::app
