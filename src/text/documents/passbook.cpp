#include "text/documents/passbook.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "desktop/desktop.h"
#include "text/cells/cell_text.h"
#include "text/documents/frame.h"
#include "text/documents/statement_capture.h"
#include "text/page/context.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintPartyPassbook";
constexpr std::string_view kRecord = "PARTYPASSBOOK";
constexpr std::string_view kRestartMessage = "Insert PassBook from Page No. 1";
constexpr std::string_view kStart = "\x1B\x0F";  // ESC SI
constexpr std::string_view kEnd = "\x1B\x12";    // ESC DC2

// The passbook settings of the layout row.
struct PassbookSettings {
  int64_t pageLength = 0;   // 0: no page ends
  int64_t headerLines = 2;  // blank lines at the head of a page
  bool codeColumn = false;  // the entry's code at column 60
  int64_t codeWidth = 5;
};

PassbookSettings ReadSettings(const TextRow& s) {
  PassbookSettings p;
  p.pageLength = std::max<int64_t>(0, ColumnSettingOr(s, "pagelength", 0));
  const int64_t header = ColumnSettingOr(s, "HeaderSize", 0);
  if (header > 2) p.headerLines = header;
  const std::optional<int64_t> width = ColumnSetting(s, "ProductCodePrintSize");
  if (FlagIsTrue(s, "ProductCode") && width) {
    p.codeColumn = true;
    p.codeWidth = std::max<int64_t>(0, *width);
  }
  return p;
}

// One of the three numbers of the job; 0 (traced) when it is not a number.
double JobNumber(const std::string& text, std::string_view what) {
  if (IsNumeric(Value(text))) return Val(text);
  Trace(std::string(kProc) + ": the " + std::string(what) + " \"" + text +
        "\" is not a number; 0 is taken");
  return 0;
}

// The restart message, on the desktop of the run; traced when the run has none.
void ShowRestartMessage(app::Job& job) {
  try {
    if (job.desktopProvider) {
      job.Desktop().MsgBox(kRestartMessage, desktop::Buttons::Ok, desktop::Icon::Information, "");
      return;
    }
  } catch (const std::exception& e) {
    Trace(std::string(kProc) + ": the message could not be shown: " + e.what());
  }
  Trace(std::string(kProc) + ": " + std::string(kRestartMessage));
}

// An amount of an entry: its text right-set in 11, "0.00" when Null.
FieldText Amount(const Value& v) {
  return cells::NumberField(v.isMissing() ? std::string("0.00") : Trim(CStr(v)), 11);
}

class PassbookPrint {
 public:
  PassbookPrint(TextContext& ctx, const PassbookSettings& s) : ctx_(ctx), s_(s) {}

  int64_t count() const { return count_; }

  // One "blank line": five blanks at column 1, counted.
  void blankLines(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      ctx_.out.textAt(1, "     ");
      ++count_;
    }
  }
  // A label and a balance on the line printed last, counted as a line of its own.
  void labelLine(int64_t column, std::string_view label, const Value& balance) {
    ctx_.out.textAt(column, label);
    ctx_.out.moveTo(103);
    ctx_.out.value(balance);
    ++count_;
  }
  void entry(const TextRow& row) {
    TextWriter& out = ctx_.out;
    out.moveTo(5);
    out.value(row.fieldOr("AdjBillDate", Value::null()));
    out.textAt(15, Left(row.textOr("string5"), 13));
    out.textAt(30, Left(row.textOr("string1"), 29));
    if (s_.codeColumn) out.textAt(60, Left(row.textOr("string3"), static_cast<long>(s_.codeWidth)));
    WriteField(out, 76, Amount(row.fieldOr("AdjAmt", Value::null())));
    WriteField(out, 88, Amount(row.fieldOr("AdjBillGross", Value::null())));
    out.moveTo(103);
    out.value(row.fieldOr("AdjBalance", Value::null()));
    ++count_;
  }
  // The foot of a full page and the head of the next: the balance carried and brought forward.
  void pageEnd(const Value& balance) {
    ctx_.out.textAt(88, "Carry Forward");
    ctx_.out.moveTo(103);
    ctx_.out.value(balance);
    count_ = 0;
    blankLines(s_.headerLines + 1);
    labelLine(85, "Brought Forward", balance);
  }
  // The same after a skip to the page's end: "Carry Forward" on the line after the page's last,
  // where it stands after a page filled by entries.
  void skippedPageEnd(const Value& balance) {
    ctx_.out.lineEnd();
    pageEnd(balance);
  }
  void addLine() { ++count_; }

 private:
  TextContext& ctx_;
  const PassbookSettings& s_;
  int64_t count_ = 0;
};

// The party code of the job as the INTEGER column stores it: digits (a sign allowed) within the
// column's 64-bit range, or another form of a number that is whole and that a Double holds
// exactly ("12.0", "1E3"); nullopt for anything else.
std::optional<int64_t> PartyCode(const std::string& text) {
  if (!IsNumeric(Value(text))) return std::nullopt;
  const std::string t = Trim(text);
  const char* first = t.data() + (t.starts_with('+') ? 1 : 0);
  int64_t n = 0;
  const auto [end, error] = std::from_chars(first, t.data() + t.size(), n);
  if (error == std::errc() && end == t.data() + t.size()) return n;
  if (error == std::errc::result_out_of_range) return std::nullopt;
  constexpr double kExact = 9007199254740992.0;  // 2^53: every whole Double up to it is exact
  const double v = Val(text);
  if (v != Int(v) || v > kExact || v < -kExact) return std::nullopt;
  return static_cast<int64_t>(v);
}

// The line the party's last print reached; 0 for a book without rows.
std::optional<int64_t> LastLine(db::Connection& conn, const Value& pcode) {
  db::Recordset rs =
      conn.query("select * from passbookLine where pcode=? order by id desc", {pcode});
  if (rs.eof()) return std::nullopt;
  return rs.fieldOr("Linenumber", Value(0)).wholeOr(0);
}

}  // namespace

std::string PassbookOutputPath(const std::string& folder) {
  return TextOutputPath(folder, "\\print.txt");
}

void RemovePassbookOutput(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(PassbookOutputPath(folder)).parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!EqualsNoCase(it->path().filename().string(), "print.txt")) continue;
    std::error_code removed;
    if (it->is_regular_file(removed) && !fs::remove(it->path(), removed) && removed)
      Trace(std::string(kProc) + ": cannot delete \"" + it->path().string() +
            "\": " + removed.message());
  }
}

}  // namespace qz::text

namespace qz::app {

void PrintPartyPassbook(Job& job, std::string& partyCode, std::string& piece0, std::string& piece1,
                        std::string& piece2) {
  using namespace qz::text;
  RemovePassbookOutput(job.OutputFolder);
  TextContext ctx(job.CompanyConnection);
  if (!HaveCompanyDatabase(job, ctx, kProc)) return;
  StatementCapture capture(ctx.company);
  const std::string path = PassbookOutputPath(job.OutputFolder);
  if (!OpenTextOutput(job, ctx, path, kProc)) return;
  auto finish = [&] {
    if (!ctx.out.close()) {
      Trace(std::string(kProc) + ": the output file \"" + path + "\" failed: " + ctx.out.error());
      job.FailOutput(ctx.out.error());
    }
  };
  // The party is a whole number that passbookLine.pcode holds, bound; any other code prints and
  // changes nothing.
  const std::optional<int64_t> party = PartyCode(partyCode);
  if (!party) {
    Trace(std::string(kProc) + ": the party code \"" + partyCode +
          "\" is not a whole number a party code can hold; nothing is printed");
    return finish();
  }
  const Value pcode(*party);
  const double gapLine = JobNumber(piece0, "gap line");
  const bool newPageAsked = JobNumber(piece1, "new page") == 1;
  const bool restart = JobNumber(piece2, "new book") == 1;

  ctx.layoutRow.open(*ctx.company, "select * from distributionparameter where recordname=?",
                     {Value(kRecord)}, "LayoutRow");
  BoundPrinterSizes(ctx.layoutRow, "LayoutRow");
  const PassbookSettings settings = ReadSettings(ctx.layoutRow);
  TextWriter& out = ctx.out;
  out.text(kStart);
  db::Connection& conn = *ctx.company;
  std::optional<std::string> stopped;
  try {
    db::Transaction transaction(conn);
    if (restart) {
      conn.execute("delete from passbookLine where pcode=?", {pcode});
      transaction.commit();
      ShowRestartMessage(job);
      return finish();
    }
    const std::optional<int64_t> stored = LastLine(conn, pcode);
    bool firstPrint = !stored;
    int64_t last = stored.value_or(0);
    bool newPage = newPageAsked;
    if (newPage) last = 0;
    // The book stays on the page the last print reached. When the skip below that print reaches
    // the page's end, no entry fits there: the skip stops at the page's end, and before the
    // first entry the page is closed and the next one opened as a full page is (carry forward,
    // the page's opening lines, brought forward).
    bool closePage = settings.pageLength > 0 && last > 0 && last + 1 >= settings.pageLength;

    PassbookPrint print(ctx, settings);
    print.blankLines(last <= 0 ? settings.headerLines
                               : closePage ? settings.pageLength : last + 1);
    TextRow rows;
    // Entries that cannot be read stop the print: a book moved on without them would skip them.
    if (!rows.open(conn, "select * from temp3 ", {}, std::string(kProc) + " entries"))
      throw Error(ErrorKind::SqlError, "the entries (temp3) cannot be read");
    const Value opening = rows.fieldOr("curbal", Value::null());
    for (db::Recordset& rs = rows.recordset(); !rs.eof(); rs.moveNext()) {
      if (firstPrint) {
        print.labelLine(30, "Op.Balance", opening);
        firstPrint = false;
      }
      if (closePage) {
        print.skippedPageEnd(opening);
        closePage = false;
      }
      if (newPage) {
        print.labelLine(85, "Brought Forward", opening);
        newPage = false;
      }
      print.entry(rows);
      if (static_cast<double>(print.count()) == gapLine) print.blankLines(2);
      if (settings.pageLength > 0 && print.count() >= settings.pageLength)
        print.pageEnd(rows.fieldOr("AdjBalance", Value::null()));
    }
    if (print.count() == last) print.addLine();
    conn.execute("insert into passbookLine(pcode,Linenumber) values (?,?)",
                 {pcode, Value(static_cast<double>(print.count()))});
    transaction.commit();
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 9);
    stopped = e.what();
  }
  out.text(kEnd);
  finish();
  if (stopped) {
    // The book's line (passbookLine) stays where it was, so no part of this print may reach the
    // book either: the page is taken away and the job fails.
    RemovePassbookOutput(job.OutputFolder);
    Trace(std::string(kProc) + ": the passbook stopped (" + *stopped +
          "); print.txt is removed and nothing is printed");
    job.FailOutput(std::string(kProc) + " stopped: " + *stopped);
  }
}

}  // namespace qz::app
