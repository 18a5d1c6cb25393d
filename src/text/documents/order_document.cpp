// The order document printer: the frame steps (document start, page tops, product line, page
// break) and the order end.
#include <algorithm>

#include "app/routines.h"
#include "base/convert.h"
#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "text/documents/grid_output.h"
#include "text/documents/order_printer.h"
#include "text/documents/variety_pivot.h"
#include "text/page/column_bands.h"
#include "text/page/escp.h"
#include "text/page/page_break.h"
#include "text/page/print_mode.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "PrintOrderDocumentText";
constexpr std::string_view kHeaders[] = {"orderin", "companyorder"};
constexpr std::string_view kDetails[] = {"orderindetail", "companyorderdetail"};
const PrinterTables kTables = {
    .name = kProc,
    .headers = kHeaders,
    .details = kDetails,
    .master = {.orderBy = "date,sno", .partyName = true, .numericNumbers = true},
    .partyRowPerDocument = true,
};

constexpr OrderKind kKinds[] = {
    {.headerTable = "ORDERIN",
     .variety = "OutDetailVariety",
     .entryType = 1301,
     .document = figures::DocKind::SaleOrder,
     .itemCountColumn = "noitem"},
    {.headerTable = "COMPANYORDER",
     .variety = "InDetailVariety",
     .entryType = 2401,
     .document = figures::DocKind::CompanyOrder,
     .itemCountColumn = "noofitem"},
};

// The footer's document word, the same for both kinds.
constexpr std::string_view kFooterWord = "ORDERIN";
// The grid fill: bars whenever the grid has them, no side copy (the lines have none).
constexpr GridFillForm kFillForm{.sideCopy = false, .barsNeedStyle = false};
// The rule line of the page-break blocks.
constexpr int64_t kRuleLength = 79;

// The product line's own columns, the product and unit columns the cells read. {D} stands for
// the detail table.
constexpr std::string_view kSelect =
    "SELECT {D}.*, product.pname, unit.unitname, unit.subhead1, unit.subhead2, product.pack1, "
    "product.pack2,product.noofcase, product.mfg, product.pno, ";
// The joins; {P} stands for the pivot, {POS} for the position column. A line whose product is
// missing still prints (with its product cells blank).
constexpr std::string_view kFrom =
    " FROM (({D} LEFT JOIN ({P}) AS AA ON ({D}.productPos=AA.productPos)  AND "
    "({D}.batchno=AA.batchno) AND ({D}.pno1=AA.pno1) AND ({D}.sno=Val(AA.INVNO))) LEFT JOIN "
    "product ON {D}.pno1 = product.pno1) LEFT JOIN unit ON product.unit = unit.unitno  where "
    "{D}.sno =? ORDER BY {D}.{POS}";

bool IsFalse(const TextRow& row, std::string_view flag) { return !FlagIsNotFalse(row, flag); }

// The column of the page total: by `pagetotal` the amount, net amount or shortage column; 60
// otherwise (also where no total is carried, so that "Cont.. on Page" has its column).
int64_t TotalColumn(const TextRow& s) {
  switch (WholeSettingOr(s, "pagetotal", 0)) {
    case 1: return ColumnSettingOr(s, "amountratecol", 0);
    case 2: return ColumnSettingOr(s, "netsaleamountcol", 0);
    case 3: return ColumnSettingOr(s, "shortagecol", 0);
    default: return 60;
  }
}

// The lines the carried-forward block closes a page with: the carried total (with a rule before
// it under PageBreakline 2) where a total is carried, the "Cont.. on Page" line of
// PageBreakStyle 1, the rule after it under PageBreakline 1 or 2. The page test keeps room for
// them, so that a page closed by the block (and the footer in the page mode 0) ends at the
// page's length.
int64_t CarriedBlockLines(const TextRow& s) {
  const bool total = WholeSettingOr(s, "pagetotal", 0) > 0;
  const int64_t rule = WholeSettingOr(s, "PageBreakline", 0);
  return (total ? 1 : 0) + (total && rule == 2 ? 1 : 0) +
         (WholeSettingOr(s, "PageBreakStyle", 0) == 1 ? 1 : 0) + (rule == 1 || rule == 2 ? 1 : 0);
}

// The two line feeds that open a later page. The next item's move to column 1 ends their line,
// so on a line already ended (the page before closed by its carried total or rule) they take
// three lines; after a line left in progress (the footer's last) the first of them ends that
// line and they take two.
void PageGap(TextWriter& out) {
  out.byte(escp::kLF);
  out.byte(escp::kLF);
}

// A label of the layout, or its default when it is blank.
std::string Label(const TextRow& s, std::string_view field, std::string_view fallback) {
  const std::string label = s.textOr(field);
  return RTrim(label).empty() ? std::string(fallback) : label;
}

}  // namespace

const OrderKind* FindOrderKind(std::string_view headerTable) {
  const std::string upper = UCase(headerTable);
  for (const OrderKind& k : kKinds)
    if (k.headerTable == upper) return &k;
  return nullptr;
}

OrderLineQuery BuildOrderLineQuery(const OrderKind& kind, std::string_view detailTable,
                                   std::string_view positionColumn, const Value& orderNumber) {
  std::string from =
      Replace(kFrom, "{P}", FifteenSlotPivot(OwnKindVariety(kind.variety, kind.entryType)));
  from = Replace(from, "{POS}", positionColumn);
  OrderLineQuery q;
  q.sql = Replace(std::string(kSelect) + PivotSelectItems() + from, "{D}", detailTable);
  // The variety rows carry the number as text; the lines as a number.
  q.params.assign(3, Value(CStr(orderNumber.numberOr(0))));
  q.params.emplace_back(orderNumber.numberOr(0));
  return q;
}

OrderPrinter::OrderPrinter() = default;
OrderPrinter::~OrderPrinter() = default;

const PrinterTables& OrderPrinter::tables() const { return kTables; }

ColumnTable OrderPrinter::buildColumns(TextFrame& f) {
  kind = FindOrderKind(f.header->name);
  cellJob = std::make_unique<LineCellJob>(
      f.ctx,
      LineSource{.document = LineDocument::Order, .detailTable = std::string(f.detail->name)});
  const Value setting = f.ctx.parameterRow.fieldOr("Multidiscount", Value());
  multiDiscount = !setting.isMissing() && setting.numberOr(0) != 0;
  return BuildProductColumns(f.ctx, 0);
}

void OrderPrinter::startDocument(TextFrame& f) {
  DocumentState& d = f.doc;
  d.kindWord = std::string(kFooterWord);
  d.pageNumber = 1;
  d.pageLength = WholeSettingOr(f.ctx.layoutRow, "pagelength", 0);
  gapWritten = false;
  OrderLineQuery q = BuildOrderLineQuery(*kind, f.detail->name, f.detail->positionColumn, d.number);
  f.lines.open(*f.ctx.company, q.sql, q.params, std::string(kProc) + " product lines");
  if (f.lines.isOpen() && f.lines.recordset().recordCount() > 0) f.lines.recordset().moveFirst();
}

PageStep OrderPrinter::newPage(TextFrame& f) {
  // A later page begins with two line feeds before its heading.
  if (f.doc.pageNumber > 1) {
    gapWritten = true;
    PageGap(f.ctx.out);
  }
  PrintPageHeading(f);
  return PageStep::Band;
}

PageStep OrderPrinter::band(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  DocumentState& d = f.doc;
  if (d.pageNumber > 1) {
    if (!gapWritten) PageGap(f.ctx.out);
    broughtForward(f, false);
  }
  if (!IsFalse(s, "productheader")) {
    std::optional<int64_t> type = WholeSetting(s, "pheadertype");
    std::vector<int16_t> positions = f.columnPositions();
    std::vector<std::string> captions = f.columnCaptions();
    if (type == 1)
      PrintBand(f, [&] { return PrintColumnHeader(f.ctx, positions, captions); });
    else if (type == 2)
      PrintBand(f, [&] { return PrintColumnHeaderBox(f.ctx, positions, captions); });
  }
  return PageStep::Lines;
}

int64_t OrderPrinter::footerLines(TextFrame& f) { return FooterLines(f, kFooterWord, kind->document); }

PageStep OrderPrinter::printLine(TextFrame& f) {
  DocumentState& d = f.doc;
  if (!f.block.pending()) {
    f.block = ProductBlock{};
    composeLine(f);
    AddGridLinePart(f, f.cells, GridLineOptions{.sideCopy = false});
    ++d.productSerial;
    AddProductEndParts(f, ProductEnd{.productCount = d.productSerial});
    f.lines.recordset().moveNext();
  }
  // The page keeps room for the carried-forward block, and in the page mode 0 the footer.
  const int64_t room = d.pageLength - CarriedBlockLines(f.ctx.layoutRow) -
                       (PageMode(f) == 0 ? footerLines(f) : 0);
  if (PrintBlock(f, room)) return PageStep::Lines;
  return closePage(f);
}

void OrderPrinter::ruleLine(TextFrame& f) {
  const std::string chars = RTrim(f.ctx.layoutRow.textOr("PageBreaklineChar"));
  TextWriter& out = f.ctx.out;
  out.moveTo(1);
  out.text(std::string_view("\x1B!\x00", 3));
  out.text(std::string(kRuleLength, chars.empty() ? '-' : chars[0]));
  out.lineEnd();
}

void OrderPrinter::carriedForward(TextFrame& f, bool lineEnds) {
  const TextRow& s = f.ctx.layoutRow;
  TextWriter& out = f.ctx.out;
  DocumentState& d = f.doc;
  const int64_t style = WholeSettingOr(s, "PageBreakStyle", 0);
  const int64_t rule = WholeSettingOr(s, "PageBreakline", 0);
  const int64_t column = TotalColumn(s);
  if (WholeSettingOr(s, "pagetotal", 0) > 0) {
    if (rule == 2) ruleLine(f);
    PrintMiddleStyle(f.ctx);
    if (style == 2) {
      out.text("Cont.. on Page ");
      out.number(static_cast<double>(d.pageNumber + 1));
    }
    out.textAt(column - 20, Label(s, "PageC_FText", "Total c/f :"));
    WriteField(out, std::max<int64_t>(column, 1), PageTotalText(d.carriedTotal.rupees()));
    out.text(std::string_view("\x1B\x00", 2));
    if (lineEnds) out.lineEnd();
  }
  if (style == 1) {
    out.textAt(column - 13, "Cont.. on Page ");
    out.number(static_cast<double>(d.pageNumber + 1));
    if (lineEnds) out.lineEnd();
  }
  if (rule == 1 || rule == 2) ruleLine(f);
}

void OrderPrinter::broughtForward(TextFrame& f, bool footerPage) {
  const TextRow& s = f.ctx.layoutRow;
  TextWriter& out = f.ctx.out;
  DocumentState& d = f.doc;
  const int64_t style = WholeSettingOr(s, "PageBreakStyle", 0);
  const int64_t column = TotalColumn(s);
  // A page after a break continues from the page before it; the footer's page from this one.
  const int64_t from = footerPage ? d.pageNumber : d.pageNumber - 1;
  PrintMiddleStyle(f.ctx);
  if (style == 2 || (style == 3 && !footerPage)) {
    out.text("Contd.. From ");
    out.number(static_cast<double>(from));
  }
  out.textAt(column - 20, Label(s, "PageB_FText", "Total b/f :"));
  WriteField(out, std::max<int64_t>(column, 1), PageTotalText(d.carriedTotal.rupees()));
  out.text(std::string_view("\x1B\x00", 2));
  if (footerPage) out.lineEnd();
  if (style == 1) {
    // At a page top the page number is joined to the words; on the footer's page it is a number.
    out.textAt(column - 13, "Contd.. From ");
    if (footerPage) out.number(static_cast<double>(from));
    else out.text(CStr(static_cast<double>(from)));
  }
}

int64_t OrderPrinter::printFooter(TextFrame& f) {
  return PrintDocumentFooter(f, kFooterWord, kind->document);
}

PageStep OrderPrinter::closePage(TextFrame& f) {
  DocumentState& d = f.doc;
  const std::optional<int64_t> mode = PageMode(f);
  const int64_t footer = mode == 0 ? footerLines(f) : 0;
  // The carried-forward block at the page's foot (over the footer in the page mode 0).
  PadPageTo(f, d.pageLength - CarriedBlockLines(f.ctx.layoutRow) - footer, BlankLineForm::Feed);
  carriedForward(f, true);
  if (mode == 0) printFooter(f);
  // The next page opens with two line feeds, the first of them ending the footer's last line.
  EndPage(f, BlankLineForm::Feed, true);
  ++d.pageNumber;
  return mode == 0 || mode == 2 ? PageStep::NewPage : PageStep::Band;
}

void OrderPrinter::documentEnd(TextFrame& f) {
  const TextRow& s = f.ctx.layoutRow;
  DocumentState& d = f.doc;
  const int64_t p = d.pageLength, footer = footerLines(f);
  const bool everyPage = PageMode(f) == 0;
  // The totals row stays on the page when the page holds it and the footer (the page mode 0),
  // or it and the carried-forward block; else the page closes first and the totals row and the
  // footer open the next page.
  const TotalsRowForm totalsForm{.centredWidth = 10,
                                 .plainNumbers = true,
                                 .itemCaptionMustShow = false,
                                 .itemCountColumn = kind->itemCountColumn};
  const LineCells totals = BuildTotalsCells(f, totalsForm);
  const int64_t row = MeasureLines(f, [&] { PrintTotalsRow(f, totals); });
  if (p > 0 && !Fits(f, row + footer) &&
      (everyPage || !Fits(f, row + CarriedBlockLines(s)))) {
    if (closePage(f) == PageStep::NewPage) newPage(f);
    band(f);
  }
  PrintGridFill(f, p - (PageLines(f) + footer + 1), kFillForm);
  // The row ends with the two DC2 of the totals row and of the footer section.
  PrintTotalsRow(f, totals);
  if (everyPage || Fits(f, footer)) {
    printFooter(f);  // the footer fits under the lines
  } else {
    // The footer goes to a continuation page: the carried total, line feeds to the page's end,
    // the brought-forward total at the top of the next page, the footer.
    carriedForward(f, false);
    EndPage(f, BlankLineForm::Feed);
    broughtForward(f, true);
    if (WholeSetting(s, "pageend") == 1) PadPageTo(f, p - footer, BlankLineForm::Feed);
    printFooter(f);
  }
  EndPage(f, BlankLineForm::Feed);
}

}  // namespace qz::text

namespace qz::app {

std::string PrintOrderDocumentText(Job& job, const std::string& numbers,
                                   const std::string& recordName, int16_t copies,
                                   const std::string& headerTable, const std::string& detailTable,
                                   const std::string& outputFileName) {
  return text::RunTextPrinter<text::OrderPrinter>(job, numbers, recordName, copies, headerTable,
                                                  detailTable, outputFileName);
}

}  // namespace qz::app
