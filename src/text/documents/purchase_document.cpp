// The purchase document printer: the frame steps of purchase, transfer-in and challan
// documents (document start, heading, band, product line, page test and page end).
#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
#include "text/documents/grid_output.h"
#include "text/documents/purchase_printer.h"
#include "text/page/column_bands.h"
#include "text/page/company_header.h"
#include "text/page/header_template.h"
#include "text/page/page_break.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintPurchaseDocumentText";
constexpr std::string_view kHeaders[] = {"purchase", "transferin", "challan"};
constexpr std::string_view kDetails[] = {"purchasedetail", "transferindetail", "challandetail"};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "invdate,invno", .partyName = true, .numericNumbers = false},
    .partyRowPerDocument = true,
};

// The footer's document word, the same for the three kinds.
constexpr std::string_view kFooterWord = "PURCHASE";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }

// One detail line of the tax pre-pass: its tax per tax account into the frame's sums.
void PrepassLine(TextFrame& f, const db::Recordset& rs) {
  auto num = [&](std::string_view field) { return rs.fieldOr(field, Value()).numberOr(0); };
  double mrp = num("orgmrp") != 0 ? num("orgmrp") : num("mrp");
  PlanLine line{.rate = num("purchaserate"),
                .mrp = mrp,
                .quantity = num("qtybilled"),
                .free = num("qtyfree"),
                .discountPer = static_cast<float>(num("discountper")),
                .taxName = rs.fieldOr("taxper", Value()).textOrEmpty()};
  TaxByTaxPlanAccounts(f.ctx, line, PrePassArgs{}, f.taxAccounts);
}

}  // namespace

PurchasePrinter::PurchasePrinter() = default;
PurchasePrinter::~PurchasePrinter() = default;

const PrinterTables& PurchasePrinter::tables() const { return kTables; }

ColumnTable PurchasePrinter::buildColumns(TextFrame& f) {
  kind = FindPurchaseDocumentKind(f.header->name);
  cellJob = std::make_unique<LineCellJob>(
      f.ctx,
      LineSource{.document = kind->lineDocument, .detailTable = std::string(f.detail->name)});
  return BuildProductColumns(f.ctx, 0);
}

void PurchasePrinter::startDocument(TextFrame& f) {
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  DocumentState& d = f.doc;
  const std::string detail(f.detail->name);
  const Value key(LTrim(d.numberText));
  d.kindWord = std::string(kFooterWord);
  d.pageNumber = 1;
  d.pageLength = WholeSettingOr(ctx.layoutRow, "pagelength", 0);
  // Nothing of the previous document's last line reaches this one (its grid fill draws its
  // bars from this document's lines only).
  f.lineEndColumn = 0;
  nameLines.clear();
  nameLineIndex = 0;
  sizeRows.clear();
  // The tax lines and the reads that depend on them run in one transaction per document.
  EndDocumentTransaction(documentTransaction, kProc);
  documentTransaction.emplace(conn);

  // Tax pre-pass: the document's tax per tax account.
  try {
    db::Recordset rs = conn.query("select " + detail + ".* from " + detail + " where sno =? " +
                                      "order by " + std::string(f.detail->positionColumn),
                                  {key});
    for (; !rs.eof(); rs.moveNext()) PrepassLine(f, rs);
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 11);
  }

  // Tax lines of the document into temp4.
  figures::ZR_PrepareTaxCalProductWise(conn, "'" + d.numberText + "'", kind->taxLineType, 0, "",
                                       ctx.taxPlans.get());

  // The product lines.
  PurchaseLineQuery q =
      BuildPurchaseLineQuery(*kind, f.detail->name, f.detail->positionColumn, d.number);
  f.lines.open(conn, q.sql, q.params, std::string(kProc) + " product lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();

  // The size rows, when the layout prints sizes.
  if (!ctx.layoutRow2.isYes("Dsize")) return;
  try {
    sizeRows.load(conn, std::string(PurchaseSizeRowsStatement()), {key});
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 14);
  }
}

PageStep PurchasePrinter::newPage(TextFrame& f) {
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep PurchasePrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  // Without a band the product lines still follow.
  if (IsFalse(s, "productheader")) return PageStep::Lines;
  std::optional<int64_t> type = WholeSetting(s, "pheadertype");
  std::vector<int16_t> positions = f.columnPositions();
  std::vector<std::string> captions = f.columnCaptions();
  if (type == 1)
    PrintBand(f, [&] { return PrintColumnHeader(f.ctx, positions, captions); });
  else if (type == 2)
    PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  return PageStep::Lines;
}

void PurchasePrinter::composeBlock(TextFrame& f) {
  f.block = ProductBlock{};
  composeLine(f);
  AddGridLinePart(f, f.cells);
  while (nextNameLine(f)) AddGridLinePart(f, f.cells);
  ++f.doc.productSerial;
  AddProductEndParts(f, ProductEnd{.actualRate = f.lines.fieldOr("actualrate", Value()),
                                   .scheme = f.lines.fieldOr("scheme", Value()),
                                   .productCount = f.doc.productSerial});
  f.lines.recordset().moveNext();
}

PageStep PurchasePrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) composeBlock(f);
  if (PrintBlock(f, blockRoom(f))) return PageStep::Lines;
  return closePage(f);
}

int64_t PurchasePrinter::footerLines(TextFrame& f) { return FooterLines(f, kFooterWord, kind->document); }

int64_t PurchasePrinter::blockRoom(TextFrame& f) {
  // In the other layouts than 0 the footer follows the last line, after the page's close.
  return BlockRoom(f, PageMode(f) == 0 ? footerLines(f) : 0);
}

PageStep PurchasePrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  if (PageMode(f) == 0) {
    // Layout 0 has no frame: every page ends with the footer at its foot and the next one
    // starts with the full heading, numbered here.
    PadPageTo(f, d.pageLength - 1 - footerLines(f));
    PrintContinuationLine(f, kContinuationColumn0);
    PrintDocumentFooter(f, kFooterWord, kind->document);
    EndPage(f);
    ++d.pageNumber;
    return PageStep::NewPage;
  }
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, kContinuationColumn);
  PrintClosingBlankLine(f, kClosingBlankColumn);
  EndPage(f);
  d.pageBreakFlag = true;
  pageBreakFrame(f);
  return PageMode(f) == 1 ? PageStep::NewPage : PageStep::Band;
}

void PurchasePrinter::pageBreakFrame(TextFrame& f) {
  DocumentState& d = f.doc;
  if (!d.pageBreakFlag) return;
  // With carried totals (pagewithoutheader 6) the total of the lines above, to the paisa.
  PrintPageBreak(f.ctx, d.number, Value(static_cast<double>(d.pageNumber)),
                 f.master.fieldOr("sdate", Value::null()), d.carriedTotal.rupees(), "");
  ++d.pageNumber;
  d.pageBreakFlag = false;
}

}  // namespace qz::text

namespace qz::app {

std::string PrintPurchaseDocumentText(Job& job, const std::string& numbers,
                                      const std::string& recordName, int16_t copies,
                                      const std::string& headerTable,
                                      const std::string& detailTable,
                                      const std::string& outputFileName) {
  return text::RunTextPrinter<text::PurchasePrinter>(job, numbers, recordName, copies, headerTable,
                                                     detailTable, outputFileName);
}

}  // namespace qz::app
