// The account document printer: the frame steps of money receipts, vouchers, journals and
// manual journals (document start, heading, band, account line, page test, document end).
#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "figures/tax_lines.h"
#include "text/cells/cell_text.h"
#include "text/documents/account_columns.h"
#include "text/documents/account_printer.h"
#include "text/documents/grid_output.h"
#include "text/page/align.h"
#include "text/page/column_bands.h"
#include "text/page/company_header.h"
#include "text/page/escp.h"
#include "text/page/header_template.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintAccountDocumentText";
constexpr std::string_view kHeaders[] = {"money", "voucher", "journal", "Mjournal"};
constexpr std::string_view kDetails[] = {"moneydetail", "Voucherdetail", "Journaldetail",
                                         "mJOURNALdetail"};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "mdate,mno", .partyName = false, .numericNumbers = false},
    // The party row is the account of each line, opened per line.
    .partyRowPerDocument = false,
};

constexpr AccountDocumentKind kKinds[] = {
    {.headerTable = "MONEY",
     .advanceTaxType = 6,
     .advanceWithoutFlag = false,
     .listsSettledBills = true,
     .document = figures::DocKind::MoneyReceipt},
    {.headerTable = "VOUCHER",
     .advanceTaxType = 7,
     .advanceWithoutFlag = false,
     .listsSettledBills = false,
     .document = figures::DocKind::Voucher},
    {.headerTable = "JOURNAL",
     .advanceTaxType = 0,
     .advanceWithoutFlag = false,
     .listsSettledBills = false,
     .document = std::nullopt},
    {.headerTable = "MJOURNAL",
     .advanceTaxType = 777,
     .advanceWithoutFlag = true,
     .listsSettledBills = false,
     .document = figures::DocKind::ManualJournal},
};

// The footer's document word, the same for the four kinds.
constexpr std::string_view kFooterWord = "MONEY";
// The cell of a debit or credit amount.
constexpr int kAmountWidth = 9;
constexpr std::string_view kAmountMask = "########0.00";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }
// An amount of the line in the amount field; the field's blanks when it is Null. Twelve lakh
// (1200000.00) is wider than the field: it prints where the line has room on the field's left.
FieldText AmountCell(const TextRow& line, std::string_view field) {
  const Value v = line.fieldOr(field, Value::null());
  if (v.isMissing()) return std::string(kAmountWidth, ' ');
  return cells::NumberField(Format(v.numberOr(0), kAmountMask), kAmountWidth);
}

// The line filter of `extralines`: 1 debit lines only, 2 credit lines only, else every line.
std::string_view LineFilter(const TextRow& s) {
  const std::optional<int64_t> filter = WholeSetting(s, "extralines");
  if (filter == 1) return " and acctype='Dr'";
  if (filter == 2) return " and acctype='Cr'";
  return "";
}

}  // namespace

const AccountDocumentKind* FindAccountDocumentKind(std::string_view headerTable) {
  const std::string upper = UCase(headerTable);
  for (const AccountDocumentKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

const PrinterTables& AccountPrinter::tables() const { return kTables; }

std::string AccountPrinter::SerialText(int64_t pageLines) {
  return CStr(static_cast<double>(pageLines + 1)) + ".";
}

ColumnTable AccountPrinter::buildColumns(TextFrame& f) {
  kind_ = FindAccountDocumentKind(f.header->name);
  return CollectAccountColumns(f.ctx.layoutRow);
}

void AccountPrinter::startDocument(TextFrame& f) {
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  DocumentState& d = f.doc;
  d.kindWord = std::string(kFooterWord);
  d.pageNumber = 1;
  d.pageLength = WholeSettingOr(ctx.layoutRow, "pagelength", 0);
  lineSerial_ = 0;
  // Only this document's credit lines decide whether its settled bills are listed.
  lastCreditAdjust_ = 0;
  // The advance-tax rows and the template keywords that read them run in one transaction.
  EndDocumentTransaction(transaction_, tables().name);
  transaction_.emplace(conn);

  // Advance-tax rows of an advance payment (manual journals, which carry no flag, always).
  if (kind_->advanceTaxType != 0 &&
      (kind_->advanceWithoutFlag || f.master.numberOr("isAdvancePayment", 0) == 1))
    figures::ZR_PrepareTaxCalProductWise(conn, "'" + d.numberText + "'", kind_->advanceTaxType,
                                         0, "", ctx.taxPlans.get());

  // The account lines, in the order the database keeps them.
  const std::string detail(f.detail->name);
  f.lines.open(conn,
               "select " + detail + ".* from " + detail + " where mno =?" +
                   std::string(LineFilter(ctx.layoutRow)),
               {Value(LTrim(d.numberText))}, std::string(kProc) + " account lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();
}

PageStep AccountPrinter::newPage(TextFrame& f) {
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep AccountPrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  if (!IsFalse(s, "productheader") && WholeSetting(s, "pheadertype") == 1) {
    std::vector<int16_t> positions = f.columnPositions();
    std::vector<std::string> captions = f.columnCaptions();
    PrintBand(f, [&] { return PrintColumnHeaderAccount(f.ctx, positions, captions); });
  }
  // The serial number starts again on every page.
  lineSerial_ = 0;
  return PageStep::Lines;
}

void AccountPrinter::composeLine(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  const TextRow& line = f.lines;
  LineCells& cells = f.cells;
  cells.clear();
  // The account of the line; an account without a party row has a blank name.
  f.ctx.openPartyRow(line.storedOr("pcode", Value::null()));
  if (line.textOr("acctype") == "Cr") lastCreditAdjust_ = line.numberOr("padjustment", 0);
  serialCell_.reset();
  if (FlagIsTrue(s, "sno")) {
    serialCell_ = cells.size();
    AddOwnCell(cells, CellColumn(s, "snocol"), SerialText(lineSerial_));
  }
  if (FlagIsTrue(s, "product")) {
    const int64_t width = ColumnSettingOr(s, "productprintsize", 0);
    const std::string name = RTrim(f.ctx.partyRow.textOr("pname"));
    AddOwnCell(cells, CellColumn(s, "productcol"),
               width <= 0 ? std::string()
                          : AlignLeft(Left(name, static_cast<long>(width - 1)), width));
  }
  // Both amount columns print on every line: a debit line shows 0.00 as its credit.
  if (FlagIsTrue(s, "netsaleamount"))
    AddOwnCell(cells, CellColumn(s, "netsaleamountcol"), AmountCell(line, "cramount"));
  if (FlagIsTrue(s, "amountrate"))
    AddOwnCell(cells, CellColumn(s, "amountratecol"), AmountCell(line, "dramount"));
}

PageStep AccountPrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) {
    f.block = ProductBlock{};
    composeLine(f);
    // The serial number and the rule count the lines of the page the line prints on.
    f.block.add([this, cells = f.cells, serial = serialCell_](TextFrame& frame) {
      frame.cells = cells;
      if (serial) frame.cells[*serial].text = SerialText(lineSerial_);
      PrintGridLine(frame, frame.cells);
      PrintLineEndCodes(frame);
      PrintProductRule(frame, lineSerial_ + 1);
    });
    f.block.printed = [this](TextFrame&) { ++lineSerial_; };
    f.lines.recordset().moveNext();
  }
  // The page keeps room for its continuation line and the footer's lines.
  if (PrintBlock(f, f.doc.pageLength - 1 - footerLines(f))) return PageStep::Lines;
  return closePage(f);
}

int64_t AccountPrinter::footerLines(TextFrame& f) {
  return PageMode(f) == 0 ? FooterLines(f, kFooterWord, kind_->document)
                    : WholeSettingOr(f.ctx.layoutRow, "footersize", 0);
}

PageStep AccountPrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  ++d.pageNumber;
  // In layout 0 every page ends with the footer at its foot and the next one starts with the
  // page heading; later pages of the other layouts start with the band.
  const bool layout0 = PageMode(f) == 0;
  if (layout0) PadPageTo(f, d.pageLength - 1 - footerLines(f));
  PrintNextPageLine(f, kContinuationColumn);
  if (layout0) PrintDocumentFooter(f, kFooterWord, kind_->document);
  EndPage(f);
  return layout0 ? PageStep::NewPage : PageStep::Band;
}

void AccountPrinter::documentEnd(TextFrame& f) {
  TextContext& ctx = f.ctx;
  const TextRow& s = ctx.layoutRow;
  DocumentState& d = f.doc;
  // Condensed print on for the totals cell and the settled bills, off again after them.
  ctx.out.byte(escp::kSI);
  const Value caption = s.fieldOr("noofitemprint", Value::null());
  const int64_t column = ColumnSettingOr(s, "noofitemcol", 0);
  if (!Trim(caption.textOrEmpty()).empty() && column > 0)
    ctx.out.textAt(column, caption.textOrEmpty());
  const int64_t bills = lastCreditAdjust_ > 0 ? printSettledBills(f) : 0;
  // Condensed print off on the last line of the list: on a line of its own the code would feed
  // the paper a line.
  ctx.out.byte(escp::kDC2);
  if (bills > 0) ctx.out.lineEnd();
  if (PageMode(f) == 0) {
    // A footer that does not fit goes to the next page, under its heading.
    if (!Fits(f, footerLines(f))) {
      ++d.pageNumber;
      PadPageTo(f, d.pageLength - 1);
      PrintNextPageLine(f, kContinuationColumn);
      EndPage(f);
      PrintPageHeading(f);
    }
    PrintDocumentFooter(f, kFooterWord, kind_->document);
  }
  EndPage(f);
  EndDocumentTransaction(transaction_, tables().name);
}

}  // namespace qz::text

namespace qz::app {

std::string PrintAccountDocumentText(Job& job, const std::string& numbers,
                                     const std::string& recordName, int16_t copies,
                                     const std::string& headerTable,
                                     const std::string& detailTable,
                                     const std::string& outputFileName) {
  return text::RunTextPrinter<text::AccountPrinter>(job, numbers, recordName, copies, headerTable,
                                                    detailTable, outputFileName);
}

}  // namespace qz::app
