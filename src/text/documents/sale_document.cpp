// The sale document printer: the frame steps of distribution, transfer-out, sample,
// packing-slip and quotation documents.
#include <cmath>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
#include "text/documents/grid_output.h"
#include "text/documents/sale_printer.h"
#include "text/page/column_bands.h"
#include "text/page/company_header.h"
#include "text/page/header_template.h"
#include "text/page/page_break.h"
#include "text/page/product_lookups.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

// Drives the sale-family printers over five header tables and their detail tables. buildColumns
// picks the line document from the kind found for the header and makes the cell job. startDocument
// opens one transaction per document, raises the print counter, runs the tax pre-pass and opens
// the ordered product-line query. The frame then cycles newPage, band and printLine: printLine
// composes one product's block, prints it when blockRoom leaves room and otherwise closes the
// page. PageMode decides whether a page closes with the continuation line, the footer, or the
// frame that pageBreakStep prints between pages; framedPage tells newPage that the frame already
// raised the page number.
constexpr std::string_view kProc = "PrintSaleDocumentText";
constexpr std::string_view kHeaders[] = {"sale", "transferout", "pack", "quotation", "Sample"};
constexpr std::string_view kDetails[] = {"saledetail", "transferoutdetail", "packdetail",
                                         "Quotationdetail", "sampledetail"};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "invdate,invno", .partyName = true, .numericNumbers = false},
    .partyRowPerDocument = true,
};

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A number of the current line; Null or unreadable is 0.
double LineNumber(const TextFrame& f, std::string_view field) {
  return f.lines.numberOr(field, 0);
}

void PrepassLine(TextFrame& f, const db::Recordset& rs) {
  auto num = [&](std::string_view field) { return rs.fieldOr(field, Value()).numberOr(0); };
  // The MRP is orgmrp when it reads as non-zero and mrp otherwise, so a row whose orgmrp is 0 or
  // blank falls back to mrp; any missing field counts as 0.
  double mrp = Val(rs.fieldOr("orgmrp", Value())) != 0 ? num("orgmrp") : num("mrp");
  PlanLine line{.rate = num("rate"),
                .mrp = mrp,
                .quantity = num("quantity"),
                .free = num("freequantity"),
                .discountPer = static_cast<float>(num("discountper")),
                .taxName = rs.fieldOr("taxper", Value()).textOrEmpty()};
  // The extra discount sums discountrs and disfornet, e.g. 5 and 2.5 give 7.5, and the scheme rate
  // is the row's orgrate.
  PrePassArgs args{.discountAmount = 0,
                   .extraDiscount = num("discountrs") + num("disfornet"),
                   .schemeRate = num("orgrate")};
  TaxByTaxPlanAccounts(f.ctx, line, args, f.taxAccounts);
}

}  // namespace

SalePrinter::SalePrinter() = default;
SalePrinter::~SalePrinter() = default;

const PrinterTables& SalePrinter::tables() const { return kTables; }

ColumnTable SalePrinter::buildColumns(TextFrame& f) {
  kind = FindSaleDocumentKind(f.header->name);
  productDosStyle = static_cast<int16_t>(IsProductDosStyle(f.ctx));
  LineDocument document = LineDocument::Sale;
  struct KindDocument {
    std::string_view header;
    LineDocument document;
  };
  static constexpr KindDocument kDocuments[] = {
      {"SALE", LineDocument::Sale},          {"TRANSFEROUT", LineDocument::TransferOut},
      {"PACK", LineDocument::PackingSlip},   {"QUOTATION", LineDocument::Quotation},
      {"SAMPLE", LineDocument::Sample}};
  // The kind's header table is compared in upper case, e.g. "PACK" selects PackingSlip; without a
  // kind or a match the document stays Sale.
  for (const KindDocument& k : kDocuments)
    if (kind && k.header == kind->headerTable) document = k.document;
  // The cell job is rebuilt each time the columns are built and carries the detail table's name;
  // composeLine and secondPartCells pass it to AddLineCell for every keyword cell.
  cellJob = std::make_unique<LineCellJob>(
      f.ctx, LineSource{.document = document, .detailTable = std::string(f.detail->name)});
  return BuildProductColumns(f.ctx, productDosStyle);
}

void SalePrinter::startDocument(TextFrame& f) {
  TextContext& ctx = f.ctx;
  db::Connection& conn = *ctx.company;
  const std::string header(f.header->name), detail(f.detail->name);
  f.doc.kindWord = std::string(kind->kindWord);
  // Each previous group value becomes an empty string, not nullopt, so the document's first line
  // with a non-blank group value compares unequal and prints its heading.
  for (auto& previous : headingPrevious) previous = std::string();
  framedPage = false;
  // Any transaction left open is ended before this document's opens, so the counter update and the
  // line reads of one document share one transaction until documentEnd ends it.
  EndDocumentTransaction(documentTransaction, kProc);
  documentTransaction.emplace(conn);

  // The print counter of the document and copy, read and written back inside the document's
  // transaction (a counter never printed counts from 0).
  try {
    db::Recordset counter =
        conn.query("select printcopy from " + header + " where invno=?", {f.doc.number});
    if (!counter.eof()) {
      double next = Val(counter.field("printcopy")) + 1;
      conn.execute("update " + header + " set printcopy=? where invno=?",
                   {Value(next), f.doc.number});
    }
  } catch (const std::exception& e) {
    // A failed counter read or write is traced as step 10 and the document still prints.
    TraceStepError(kProc, e, 10);
  }

  // Tax pre-pass: the document's tax per tax account.
  try {
    // The pre-pass binds the document number's text with leading blanks removed, while the
    // product-line query binds the number value itself.
    db::Recordset rs = conn.query("select " + detail + ".* from " + detail + " where invno =? " +
                                      "order by " + std::string(f.detail->positionColumn),
                                  {Value(LTrim(f.doc.numberText))});
    for (; !rs.eof(); rs.moveNext()) PrepassLine(f, rs);
  } catch (const std::exception& e) {
    TraceStepError(kProc, e, 11);
  }

  // Tax lines of the document into temp4, for every ProductOrder.
  figures::ZR_PrepareTaxCalProductWise(conn, "'" + f.doc.numberText + "'", kind->taxLineType, 0,
                                       "", ctx.taxPlans.get());

  // The product lines.
  std::optional<int64_t> order = WholeSetting(ctx.layoutRow, "ProductOrder");
  // A ProductOrder outside the int16 range counts as unset, the same as an absent setting.
  if (order && (*order < INT16_MIN || *order > INT16_MAX)) order.reset();
  ProductLineQuery q = BuildProductLineQuery(
      ProductLineQueryInput{.kind = kind,
                            .detailTable = f.detail->name,
                            .positionColumn = f.detail->positionColumn,
                            .sectorMode = ctx.settings.sectorMode,
                            .productOrder = order},
      f.doc.number);
  // An empty statement means this ordering yields no lines; it is traced and the lines are not
  // opened.
  if (q.sql.empty())
    Trace(std::string(kProc) + ": ProductOrder " +
          ctx.layoutRow.fieldOr("ProductOrder", Value()).debugString() + " of layout " +
          Quoted(ctx.settings.recordName) + " orders no product lines of " + header + " " +
          f.doc.numberText);
  else
    f.lines.open(conn, q.sql, q.params, std::string(kProc) + " product lines");
  // The cursor is moved to the first row only when the set has rows.
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();

  // A pagelength of 0 makes blockRoom report no room; a pagebreakline of 0 puts the continuation
  // line at column 50.
  f.doc.pageLength = WholeSettingOr(ctx.layoutRow, "pagelength", 0);
  breakColumn = ColumnSettingOr(ctx.layoutRow, "pagebreakline", 0);
  if (breakColumn == 0) breakColumn = 50;
}

PageStep SalePrinter::newPage(TextFrame& f) {
  // A page-break frame at the top of this page has already raised the page number and
  // printed its lines here.
  if (!framedPage) ++f.doc.pageNumber;
  // Cleared so that the next page raises its own number unless another frame is printed before it.
  framedPage = false;
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep SalePrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  // With productheader off nothing of the grid prints: noGrid makes documentEnd skip the remaining
  // rows, and the frame goes straight to the document end.
  if (IsFalse(s, "productheader")) {
    f.doc.noGrid = true;
    return PageStep::DocumentEnd;
  }
  f.doc.noGrid = false;
  std::optional<int64_t> type = WholeSetting(s, "pheadertype");
  std::vector<int16_t> positions = f.columnPositions();
  std::vector<std::string> captions = f.columnCaptions();
  // Type 1 prints the styled header and, in page mode 5 after the first page, a line such as
  // "Cont.. from Pg: 2" on page 3; type 2 prints the boxed header; any other type prints no column
  // header but still goes on to the lines.
  if (type == 1) {
    PrintBand(f, [&] {
      int64_t lines = PrintColumnHeaderStyled(f.ctx, positions, captions);
      if (f.doc.pageNumber > 1 && PageMode(f) == 5) {
        f.ctx.out.moveTo(1);
        f.ctx.out.moveTo(2);
        f.ctx.out.text("Cont.. from Pg: ");
        f.ctx.out.number(static_cast<double>(f.doc.pageNumber - 1));
        f.ctx.out.lineEnd();
        // The added line is counted so the band's height includes it.
        ++lines;
      }
      return lines;
    });
  } else if (type == 2) {
    PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  }
  return PageStep::Lines;
}

void SalePrinter::composeBlock(TextFrame& f) {
  DocumentState& d = f.doc;
  // Totals are added when the block is composed, not when it prints; since a pending block is
  // never recomposed, a block moved to the next page is counted once.
  d.schemeDiscountTotal += LineNumber(f, "discount1Amt");
  d.tradeDiscountTotal += LineNumber(f, "discount2Amt");
  // The document's quantity, free and case totals; the cases as the line's cases cell counts
  // them (a negative units per case counts cases per unit), in paise.
  double quantity = LineNumber(f, "quantity"), free = LineNumber(f, "freequantity");
  d.quantityTotal += quantity;
  d.freeTotal += free;
  // Cases count quantity, free and replaced quantity together and are rounded half away from zero
  // to two places.
  d.casesTotal += RoundHalfAway(
      CaseCount(quantity + free + LineNumber(f, "repqty"), LineNumber(f, "noofcase")), 2);

  f.block = ProductBlock{};
  composeLine(f);
  // The group heading, then the product's line: the heading's line ends at the line's first
  // move to the left.
  f.block.add([heading = heading, cells = f.cells](TextFrame& frame) {
    if (heading) frame.ctx.out.textAt(5, *heading);
    frame.cells = cells;
    PrintGridLine(frame, frame.cells);
  });
  while (nextWrappedPiece(f)) AddGridLinePart(f, f.cells);
  // Raised after composeLine, which printed productSerial + 1, so the serial cell and the count
  // handed to the product end agree.
  ++d.productSerial;
  AddProductEndParts(f, ProductEnd{.actualRate = f.lines.fieldOr("orgrate", Value()),
                                   .scheme = f.lines.fieldOr("scheme", Value()),
                                   .productCount = d.productSerial,
                                   .lineSpace = WholeSettingOr(f.ctx.layoutRow, "prodlinespace", 0)});
  // The row advances as soon as the block is built, so the next printLine reads the next product
  // only after this block has printed.
  f.lines.recordset().moveNext();
}

PageStep SalePrinter::printLine(TextFrame& f) {
  if (!f.block.pending()) composeBlock(f);
  // When the block does not fit in the room left, the page closes and the still pending block
  // prints on the next page.
  if (PrintBlock(f, blockRoom(f))) return PageStep::Lines;
  return closePage(f);
}

namespace {
bool Intimation(const TextFrame& f) {
  // Only the exact text "1", after trimming, turns this on.
  return Trim(f.ctx.layoutRow.textOr("IntimationPrintName")) == "1";
}
}  // namespace

int64_t SalePrinter::footerLines(TextFrame& f) { return FooterLines(f, f.doc.kindWord, kind->document); }

int64_t SalePrinter::blockRoom(TextFrame& f) {
  const int64_t p = f.doc.pageLength;
  std::optional<int64_t> mode = PageMode(f);
  if (p <= 0) return 0;
  // IntimationPrintName "1" outside mode 0: the page closes where the footer would begin.
  if (mode != 0 && Intimation(f)) return p - 1 - WholeSettingOr(f.ctx.layoutRow, "footersize", 0);
  // Only mode 0 prints the footer on every page, so only then are the footer's lines kept free.
  return BlockRoom(f, mode == 0 ? footerLines(f) : 0);
}

PageStep SalePrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  std::optional<int64_t> mode = PageMode(f);
  // Mode 0 closes each page with the continuation line and the full footer and starts the next
  // page with its header.
  if (mode == 0) {
    PrintContinuationLine(f, breakColumn);
    printFooter(f);
    EndPage(f);
    return PageStep::NewPage;
  }
  // Modes 1 and 5 reprint the page header on the next page; other modes continue with the band
  // alone.
  const bool headerModes = mode == 1 || mode == 5;
  if (Intimation(f)) {
    // The page closed early is filled to its length; in mode 5 its continuation line stands
    // on its last line but one.
    d.pageBreakFlag = false;
    if (mode == 5) {
      PadPageTo(f, d.pageLength - 2);
      PrintContinuationLine(f, breakColumn);
    }
    EndPage(f);
    return headerModes ? PageStep::NewPage : PageStep::Band;
  }
  PadPageTo(f, d.pageLength - 2);
  PrintContinuationLine(f, breakColumn);
  PrintClosingBlankLine(f, breakColumn);
  EndPage(f);
  // The flag asks pageBreakStep for the frame between pages; the intimation path clears it, so no
  // frame follows there.
  d.pageBreakFlag = true;
  pageBreakStep(f, false);
  return headerModes ? PageStep::NewPage : PageStep::Band;
}

void SalePrinter::pageBreakStep(TextFrame& f, bool atEnd) {
  DocumentState& d = f.doc;
  if (!d.pageBreakFlag) return;
  std::optional<int64_t> mode = PageMode(f);
  // Modes 1 to 4 and 6 print the frame; only mode 6 fills in the carried total and the party name.
  if (mode && (*mode == 6 || (*mode >= 1 && *mode < 5))) {
    // The frame between two pages; in mode 6 with the running total of the lines above it.
    bool carried = *mode == 6;
    PrintPageBreak(f.ctx, f.doc.number, Value(static_cast<double>(d.pageNumber)),
                   f.master.fieldOr("invdate", Value()), carried ? d.carriedTotal.rupees() : 0.0,
                   carried ? f.master.textOr("party_nm") : std::string());
    // The frame raises the page number itself and sets framedPage, so the newPage that follows
    // does not raise it a second time.
    ++d.pageNumber;
    framedPage = true;
  } else if (atEnd && (mode == 5 || mode == 0)) {
    // The last page of a document whose footer moved to it starts with the page header.
    ++d.pageNumber;
    PrintPageHeading(f);
  }
}

}  // namespace qz::text

namespace qz::app {

std::string PrintSaleDocumentText(Job& job, const std::string& numbers,
                                  const std::string& recordName, int16_t copies,
                                  const std::string& headerTable, const std::string& detailTable,
                                  const std::string& outputFileName) {
  return text::RunTextPrinter<text::SalePrinter>(job, numbers, recordName, copies, headerTable,
                                                 detailTable, outputFileName);
}

}  // namespace qz::app
