// The note document printer: the frame steps of credit notes, debit notes and replace-in
// documents (document start, heading, band, product line, page test and page frame), and the
// statement of a note's product lines.
#include <cmath>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "figures/tax_lines.h"
#include "text/documents/grid_output.h"
#include "text/documents/note_printer.h"
#include "text/documents/variety_pivot.h"
#include "text/page/column_bands.h"
#include "text/page/company_header.h"
#include "text/page/header_template.h"
#include "text/page/page_break.h"
#include "text/page/settings.h"
#include "text/totals/tax_plan.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintNoteDocumentText";
constexpr std::string_view kHeaders[] = {"credit", "debit", "replacein"};
constexpr std::string_view kDetails[] = {"creditdetail", "debitdetail", "replaceindetail"};
// A replace-in's number is a whole number: an item of the list that is not one is left out.
constexpr HeaderForm kHeaderForms[] = {
    {.header = "replacein",
     .master = {.orderBy = "creditdate,creditno", .partyName = true, .numericNumbers = true}},
};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "creditdate,creditno", .partyName = true, .numericNumbers = false},
    .partyRowPerDocument = true,
    .headerForms = kHeaderForms,
};

constexpr NoteDocumentKind kKinds[] = {
    {.headerTable = "CREDIT",
     .taxLineType = 4,
     .varietyTable = "InDetailVariety",
     .entryType = 3101,
     .sizeRecord = "CDT",
     .returnWord = "Sale Return",
     .numericNumber = false,
     .lineDocument = LineDocument::CreditNote,
     .document = figures::DocKind::CreditNote},
    {.headerTable = "DEBIT",
     .taxLineType = 5,
     .varietyTable = "OutDetailVariety",
     .entryType = 31301,
     .sizeRecord = "DBT",
     .returnWord = "Pur. Return",
     .numericNumber = false,
     .lineDocument = LineDocument::DebitNote,
     .document = figures::DocKind::DebitNote},
    {.headerTable = "REPLACEIN",
     .taxLineType = 13,
     .varietyTable = "InDetailVariety",
     .entryType = 3401,
     .sizeRecord = "RPLIN",
     .returnWord = "Sale Return",
     .numericNumber = true,
     .lineDocument = LineDocument::ReplaceIn,
     .document = figures::DocKind::ReplaceIn},
};

// The footer's document word, the same for the three kinds.
constexpr std::string_view kFooterWord = "CREDIT";

// The line's own columns, then the product, tax slot, unit, stock and variety columns the cells
// read. {D} stands for the detail table.
constexpr std::string_view kSelect =
    "SELECT {D}.*,product.flat,product.noofcase, temp4.string1, temp4.string2, temp4.string3, "
    "temp4.double1, product.pno, product.pname,  product.pack1, product.pack2, "
    "product.mfg,unit.subhead1, unit.unitname, unit.subhead2, stock.mfgdate, stock.expdate AS "
    "sexpdate, stock.instrate, stock.traderate, ";
// The joins; {P} stands for the pivot, {AA} and {T4} for the note numbers of the variety rows
// and the tax slots as the detail lines compare them.
constexpr std::string_view kFrom =
    " FROM (((({D} LEFT JOIN ({P}) AS AA ON ({D}.productPos=AA.productPos)  AND "
    "({D}.batchno=AA.batchno) AND ({D}.pno1=AA.pno1) AND ({D}.creditno={AA})) LEFT JOIN temp4 ON "
    "({D}.creditno = {T4}) AND ({D}.batchno = temp4.string4) AND ({D}.pno1 = temp4.double2) AND "
    "({D}.AutoInc = temp4.double3))  LEFT JOIN product ON {D}.pno1 = product.pno1) LEFT JOIN unit "
    "ON product.unit = unit.unitno) LEFT JOIN stock ON ({D}.batchno = stock.batchno) AND "
    "({D}.pno1 = stock.pno1)  WHERE {D}.creditno =? order by {D}.AutoInc";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }

// The note number as the text columns (variety rows, size rows) hold it: without leading blanks.
Value NumberText(const Value& number) { return Value(LTrim(number.textOrEmpty())); }
// The note number as its detail lines hold it: a whole number, or the text without leading
// blanks (so a number stored with leading blanks in the header finds its lines).
Value LineKey(const NoteDocumentKind& kind, const Value& number) {
  return kind.numericNumber ? number : NumberText(number);
}

// The scheme and trade discounts of a line whose batch text carries its two discounts ("10+5":
// 10% of the amount, then 5% of the rest), each to paise; a line without that text its discount
// amount as the scheme discount.
void AddLineDiscounts(DocumentState& d, const db::Recordset& rs) {
  const std::string text = Trim(rs.fieldOr("batchtoprint", Value()).textOrEmpty());
  const double amount = rs.fieldOr("amount", Value()).numberOr(0);
  if (text.empty()) {
    d.schemeDiscountTotal += rs.fieldOr("discount", Value()).numberOr(0);
    return;
  }
  const long plus = InStr(text, "+");
  if (plus == 0) return;
  const double first = amount * Val(Left(text, plus - 1)) / 100;
  const double second = (amount - first) * Val(Mid(text, plus + 1)) / 100;
  d.schemeDiscountTotal += Val(Format(first, "########0.00"));
  d.tradeDiscountTotal += Val(Format(second, "########0.00"));
}

}  // namespace

const NoteDocumentKind* FindNoteDocumentKind(std::string_view headerTable) {
  const std::string upper = UCase(headerTable);
  for (const NoteDocumentKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

double SchemeSpreadRate(double rate, std::string_view scheme) {
  if (Trim(scheme).empty()) return rate;
  const long plus = InStr(scheme, "+");
  if (plus == 0) return rate;
  const double paid = Val(Left(scheme, plus - 1));
  const double free = Val(Mid(scheme, plus + 1, static_cast<long>(Trim(scheme).size())));
  return paid + free == 0 ? rate : rate * paid / (paid + free);
}

double NotePrepassRate(const db::Recordset& rs) {
  auto num = [&](std::string_view field) { return rs.fieldOr(field, Value()).numberOr(0); };
  const std::string status = rs.fieldOr("status", Value()).textOrEmpty();
  const double rate = num("rate1");
  if (status == "P") return num("rate2") - rate;
  if (status != "F" && status != "B" && status != "E") return rate;
  if (num("OrgRate") > 0) return rate;
  return SchemeSpreadRate(rate, rs.fieldOr("scheme", Value()).textOrEmpty());
}

NoteLineQuery BuildNoteLineQuery(const NoteDocumentKind& kind, std::string_view detailTable,
                                 const Value& number) {
  const VarietyTable variety = OwnKindVariety(kind.varietyTable, kind.entryType);
  std::string from = Replace(kFrom, "{P}", FifteenSlotPivot(variety));
  from = Replace(from, "{AA}", kind.numericNumber ? "Val(AA.INVNO)" : "AA.INVNO");
  from = Replace(from, "{T4}", kind.numericNumber ? "VAL(temp4.InvNo)" : "temp4.InvNo");
  NoteLineQuery q;
  q.sql = Replace(std::string(kSelect) + PivotSelectItems() + from, "{D}", detailTable);
  // Three placeholders in the pivot (the variety rows' text numbers), one for the lines.
  const Value text = NumberText(number);
  q.params = {text, text, text, LineKey(kind, number)};
  return q;
}

NotePrinter::NotePrinter() = default;
NotePrinter::~NotePrinter() = default;

const PrinterTables& NotePrinter::tables() const { return kTables; }

ColumnTable NotePrinter::buildColumns(TextFrame& f) {
  kind = FindNoteDocumentKind(f.header->name);
  cellJob = std::make_unique<LineCellJob>(
      f.ctx,
      LineSource{.document = kind->lineDocument, .detailTable = std::string(f.detail->name)});
  return BuildProductColumns(f.ctx, 0);
}

void NotePrinter::taxPrepass(TextFrame& f) {
  const std::string detail(f.detail->name);
  const bool discounts = f.ctx.parameterRow.isYes("Multidiscount");
  try {
    db::Recordset rs = f.ctx.company->query(
        "select " + detail + ".* from " + detail + " where creditno =?",
        {LineKey(*kind, f.doc.number)});
    for (; !rs.eof(); rs.moveNext()) {
      auto num = [&](std::string_view field) { return rs.fieldOr(field, Value()).numberOr(0); };
      PlanLine line{.rate = NotePrepassRate(rs),
                    .mrp = num("mrp"),
                    .quantity = num("quantity"),
                    .free = num("quantityfree"),
                    .discountPer = static_cast<float>(num("discountper")),
                    .taxName = rs.fieldOr("taxtype", Value()).textOrEmpty()};
      TaxByTaxPlanAccounts(f.ctx, line, PrePassArgs{.schemeRate = num("OrgRate")},
                           f.taxAccounts);
      // The scheme and trade discount totals of the footer, over every line of the note.
      if (discounts) AddLineDiscounts(f.doc, rs);
    }
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 11);
  }
}

void NotePrinter::loadSizeRows(TextFrame& f) {
  sizeRows.clear();
  if (!f.ctx.layout2Counts() || !f.ctx.layoutRow2.isYes("Dsize")) return;
  db::Connection& conn = *f.ctx.company;
  try {
    sizeRows.load(conn,
                  "select * from SizeData where rno=? and recordof = '" +
                      std::string(kind->sizeRecord) + "' order by autono",
                  {NumberText(f.doc.number)});
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 14);
  }
}

void NotePrinter::startDocument(TextFrame& f) {
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  DocumentState& d = f.doc;
  d.kindWord = std::string(kFooterWord);
  d.pageNumber = 1;
  d.pageLength = WholeSettingOr(ctx.layoutRow, "pagelength", 0);
  // Nothing of the previous note's last line reaches this one.
  f.lineEndColumn = 0;
  nameLines.clear();
  nameLineIndex = 0;
  // The tax lines and the reads that depend on them run in one transaction per document.
  EndDocumentTransaction(documentTransaction, kProc);
  documentTransaction.emplace(conn);

  taxPrepass(f);
  figures::ZR_PrepareTaxCalProductWise(conn, "'" + d.numberText + "'", kind->taxLineType, 0, "",
                                       ctx.taxPlans.get());
  NoteLineQuery q = BuildNoteLineQuery(*kind, f.detail->name, d.number);
  f.lines.open(conn, q.sql, q.params, std::string(kProc) + " product lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();
  loadSizeRows(f);
}

PageStep NotePrinter::newPage(TextFrame& f) {
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep NotePrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  if (IsFalse(s, "productheader")) return PageStep::Lines;
  const std::optional<int64_t> type = WholeSetting(s, "pheadertype");
  std::vector<int16_t> positions = f.columnPositions();
  std::vector<std::string> captions = f.columnCaptions();
  if (type == 1)
    PrintBand(f, [&] { return PrintColumnHeaderNote(f.ctx, positions, captions); });
  else if (type == 2)
    PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  return PageStep::Lines;
}

void NotePrinter::composeBlock(TextFrame& f) {
  f.block = ProductBlock{};
  composeLine(f);
  AddGridLinePart(f, f.cells);
  while (nextNameLine(f)) AddGridLinePart(f, f.cells);
  // The product's end: its serial counts products, not printed lines.
  ++f.doc.productSerial;
  AddProductEndParts(f, ProductEnd{.productCount = f.doc.productSerial});
  f.lines.recordset().moveNext();
}

PageStep NotePrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) composeBlock(f);
  if (PrintBlock(f, blockRoom(f))) return PageStep::Lines;
  return closePage(f);
}

int64_t NotePrinter::footerLines(TextFrame& f) { return FooterLines(f, kFooterWord, kind->document); }

int64_t NotePrinter::blockRoom(TextFrame& f) {
  // In the other layouts than 0 the footer follows the last line, after the page's close.
  return BlockRoom(f, PageMode(f) == 0 ? footerLines(f) : 0);
}

void NotePrinter::closeFramedPage(TextFrame& f) {
  DocumentState& d = f.doc;
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, kContinuationColumn);
  PrintClosingBlankLine(f, kClosingBlankColumn);
  EndPage(f);
  // With carried totals (pagewithoutheader 6) the total of the lines above, to the paisa.
  PrintPageBreak(f.ctx, d.number, Value(static_cast<double>(d.pageNumber)),
                 f.master.fieldOr("creditdate", Value::null()), d.carriedTotal.rupees(), "");
  ++d.pageNumber;
}

PageStep NotePrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  const std::optional<int64_t> mode = PageMode(f);
  if (mode == 0) {
    // Every page ends with the continuation line and the footer at its foot; the next starts
    // with the heading.
    PadPageTo(f, d.pageLength - 1 - footerLines(f));
    PrintContinuationLine(f, kContinuationColumn0);
    PrintDocumentFooter(f, kFooterWord, kind->document);
    EndPage(f);
    ++d.pageNumber;
    return PageStep::NewPage;
  }
  // Pages break two lines before their end, with the page frame; the footer follows the note's
  // last line only.
  closeFramedPage(f);
  return mode == 1 ? PageStep::NewPage : PageStep::Band;
}

}  // namespace qz::text

namespace qz::app {

std::string PrintNoteDocumentText(Job& job, const std::string& numbers,
                                  const std::string& recordName, int16_t copies,
                                  const std::string& headerTable, const std::string& detailTable,
                                  const std::string& outputFileName) {
  return text::RunTextPrinter<text::NotePrinter>(job, numbers, recordName, copies, headerTable,
                                                 detailTable, outputFileName);
}

}  // namespace qz::app
