/*
 * Implements the report model outside layout reading and writing. It looks up bands, objects,
 * tables, formulas and subreports by 1-based index or case-blind name, binds tables to recordset
 * rows, and holds paper size, orientation and margins. Every change that affects the pages goes
 * through changed(), which drops the cached Document in pages_ and passes the call up to any
 * parent report, so the next render() lays the report out afresh through Engine::Layout. printOut
 * and exportReport both render first. They then hand the pages to the print module or to a writer
 * picked by format, with the spreadsheet writer reached through the desktop module.
 */
#include "report/report.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "base/trace.h"
#include "report/desktop_services.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/print.h"
#include "report/print_pages.h"

namespace qz::report {

namespace {

// The spreadsheet writer lives in the desktop module with its library (desktop_services.h).
void WriteXlsxThroughDesktop(const Document& doc, const std::string& path,
                             const ExportOptions& options) {
  RequireDesktopServices("The spreadsheet export").WriteXlsx(doc, path, options);
}

// Engine-side refusals here carry ErrorKind::ReportEngine; missing files, file I/O and unknown
// fields use their own kinds.
Error EngineError(std::string message) { return Error(ErrorKind::ReportEngine, std::move(message)); }

// Paper codes of the platform and their sizes in twips (portrait width, length).
struct PaperEntry {
  int code;
  long width, length;
};
// Twips are 1440 to the inch, so 12240 x 15840 is 8.5 x 11 inches; a code absent here is unknown
// to PaperTwips and to setPaperSize.
constexpr PaperEntry kPapers[] = {
    {1, 12240, 15840},   // Letter
    {3, 15840, 24480},   // Tabloid
    {5, 12240, 20160},   // Legal
    {7, 10440, 15120},   // Executive
    {8, 16838, 23811},   // A3
    {9, 11906, 16838},   // A4
    {11, 8391, 11906},   // A5
    {13, 10318, 14570},  // B5 (JIS)
    {14, 12240, 18720},  // Folio
};

std::string TrimQ(std::string_view s) { return Trim(s); }

}  // namespace

// Leaves `width` and `length` untouched for an unlisted code, so callers preset them to a
// fallback.
bool PaperTwips(int code, long& width, long& length) {
  for (const auto& p : kPapers)
    if (p.code == code) {
      width = p.width;
      length = p.length;
      return true;
    }
  return false;
}

// ---- Section -------------------------------------------------------------------------------

ReportObject& Section::object(int index1) {
  // Objects count from 1; an index of 0 or past the count throws, naming the band.
  if (index1 < 1 || index1 > objectCount())
    throw EngineError("Band " + name + " has no object " + std::to_string(index1));
  return objects[index1 - 1];
}

ReportObject* Section::findObject(std::string_view objectName) {
  for (auto& o : objects)
    if (EqualsNoCase(o.name, objectName)) return &o;
  return nullptr;
}

// ---- Table ---------------------------------------------------------------------------------

std::string Table::fieldName(std::string_view field) const {
  // Layout fields are searched before bound columns, and the reply keeps the table's own spelling:
  // "amount" in table Orders with a field "Amount" gives "{Orders.Amount}".
  for (const auto& f : fields_)
    if (EqualsNoCase(f, field)) return "{" + name_ + "." + f + "}";
  for (const auto& c : columns_)
    if (EqualsNoCase(c, field)) return "{" + name_ + "." + c + "}";
  throw Error(ErrorKind::ItemNotFound,
              "Table " + name_ + " of the report has no field \"" + std::string(field) + "\"");
}

void Table::bind(const db::Recordset& rs) {
  columns_.clear();
  rows_.clear();
  // The table counts as bound even when the recordset is closed; it then has no columns and no
  // rows.
  bound_ = true;
  if (rs.isOpen()) {
    for (int i = 0; i < rs.fieldCount(); ++i) columns_.push_back(rs.fieldName(i));
    db::Recordset walk = rs;  // a copy: the caller's position stays where it was
    rows_.reserve(static_cast<size_t>(walk.recordCount()));
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
      std::vector<Value> row;
      row.reserve(columns_.size());
      for (int i = 0; i < walk.fieldCount(); ++i) row.push_back(walk.field(i));
      rows_.push_back(std::move(row));
    }
  }
  // Drops the owner's laid-out pages, so the next render shows the new rows.
  if (owner_) owner_->changed();
}

void Table::unbind() {
  bound_ = false;
  columns_.clear();
  rows_.clear();
  if (owner_) owner_->changed();
}

int Table::columnIndex(std::string_view field) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (EqualsNoCase(columns_[i], field)) return static_cast<int>(i);
  return -1;
}

void Table::addConnectionProperty(std::string name, std::string value) {
  properties_.emplace_back(std::move(name), std::move(value));
}

std::string Table::connectionProperty(std::string_view name) const {
  for (const auto& [n, v] : properties_)
    if (EqualsNoCase(n, name)) return v;
  // An unknown property gives an empty string.
  return "";
}

// ---- FormulaField --------------------------------------------------------------------------

void FormulaField::setText(std::string text) {
  text_ = std::move(text);
  if (owner_) owner_->changed();
}

// ---- Report --------------------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

ReportPtr Report::open(const std::string& path, int /*openOption*/) {
  QFile f(QString::fromStdString(path));
  // A missing file and an unreadable one are told apart: FileNotFound is checked before FileIo.
  if (!f.exists()) throw Error(ErrorKind::FileNotFound, "Layout file \"" + path + "\" not found");
  if (!f.open(QIODevice::ReadOnly))
    throw Error(ErrorKind::FileIo, "Layout file \"" + path + "\" cannot be read: " + f.errorString().toStdString());
  QByteArray bytes = f.readAll();
  f.close();
  auto r = std::make_shared<Report>();
  // path_ keeps the absolute path, while ReadLayout receives the path as passed.
  r->path_ = QFileInfo(f).absoluteFilePath().toStdString();
  ReadLayout(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), path, *r);
  return r;
}

ReportPtr Report::fromXml(std::string_view xml, std::string origin) {
  auto r = std::make_shared<Report>();
  // An empty origin leaves path_ empty.
  if (!origin.empty()) r->path_ = QFileInfo(QString::fromStdString(origin)).absoluteFilePath().toStdString();
  ReadLayout(xml, origin, *r);
  return r;
}

std::string Report::toXml() const { return WriteLayout(*this); }

void Report::save(const std::string& path) const {
  std::string xml = toXml();
  // A layout is written only as one that loads again (a designer's object dragged off the paper
  // would leave a file no job could print): the refusal is the one its loading would give.
  Report check;
  ReadLayout(xml, path, check);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old layout file in place.
  QSaveFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::WriteOnly) || f.write(xml.data(), static_cast<qint64>(xml.size())) != static_cast<qint64>(xml.size()) ||
      !f.commit())
    throw Error(ErrorKind::FileIo, "Layout file \"" + path + "\" cannot be written: " + f.errorString().toStdString());
}

void Report::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

Table& Report::table(int index1) {
  if (index1 < 1 || index1 > tableCount())
    throw EngineError("The report has no table " + std::to_string(index1) + " (it has " +
                      std::to_string(tableCount()) + ")");
  return *tables_[index1 - 1];
}

// The const overload reuses the non-const one for its bounds check and message; it only reads.
const Table& Report::table(int index1) const { return const_cast<Report*>(this)->table(index1); }

Table* Report::findTable(std::string_view name) {
  for (auto& t : tables_)
    if (EqualsNoCase(t->name(), name)) return t.get();
  return nullptr;
}

Section& Report::section(int index1) {
  if (index1 < 1 || index1 > sectionCount())
    throw EngineError("The report has no band " + std::to_string(index1));
  return sections_[index1 - 1];
}

Section& Report::section(std::string_view name) {
  if (Section* s = findSection(name)) return *s;
  throw EngineError("The report has no band \"" + std::string(name) + "\"");
}

Section* Report::findSection(std::string_view name) {
  for (auto& s : sections_)
    if (EqualsNoCase(s.name, name)) return &s;
  return nullptr;
}

ReportObject* Report::findObject(std::string_view name) {
  for (auto& s : sections_)
    if (ReportObject* o = s.findObject(name)) return o;
  return nullptr;
}

std::vector<std::string> Report::subreportNames() const {
  std::vector<std::string> names;
  for (const auto& s : sections_)
    for (const auto& o : s.objects)
      if (o.kind == ObjectKind::Subreport) names.push_back(o.subreport);
  return names;
}

Report& Report::openSubreport(std::string_view name) {
  if (Report* sub = findSubreport(name)) return *sub;
  throw EngineError("The report has no subreport \"" + std::string(name) + "\"");
}

Report* Report::findSubreport(std::string_view name) {
  for (auto& [n, sub] : subreports_)
    if (EqualsNoCase(n, name)) return sub.get();
  return nullptr;
}

FormulaField& Report::formula(int index1) {
  if (index1 < 1 || index1 > formulaCount()) throw EngineError("The report has no formula " + std::to_string(index1));
  return *formulas_[index1 - 1];
}

FormulaField* Report::findFormula(std::string_view name) {
  std::string n = Trim(name);
  // A formula may be named as written in a formula, "{@Total}", or bare, "Total"; the braces and
  // '@' are stripped only when at least one character sits between them.
  if (n.size() > 3 && n.front() == '{' && n[1] == '@' && n.back() == '}') n = n.substr(2, n.size() - 3);
  for (auto& f : formulas_)
    if (EqualsNoCase(f->name(), n)) return f.get();
  return nullptr;
}

std::vector<FormulaField*> Report::formulaFields() {
  std::vector<FormulaField*> out;
  for (auto& f : formulas_) out.push_back(f.get());
  return out;
}

void Report::changed() {
  // The cache is dropped before the parent is told, so a subreport's change clears the pages of
  // every report above it.
  pages_.reset();
  if (parent_) parent_->changed();
}

void Report::discardSavedData() { changed(); }

void Report::setPaperSize(int code) {
  if (code == 0) return;  // keep the layout's paper
  long w, l;
  // Code 256 is the user's own size (setUserPaperSize sets it) and needs no table entry; any other
  // code must be in kPapers, or the call only traces and keeps the current paper.
  if (code != 256 && !PaperTwips(code, w, l)) {
    Trace("Report paper size " + std::to_string(code) + " is not known; the layout's paper is kept.");
    return;
  }
  paperSize_ = code;
  changed();
}

void Report::setUserPaperSize(long length, long width) {
  // Sizes past 32767 are only traced; zero or negative ones throw, after that trace.
  if (length > 32767 || width > 32767)
    Trace("Report user paper size " + std::to_string(length) + " x " + std::to_string(width) +
          " twips is beyond the 16-bit range; applied as given.");
  if (length <= 0 || width <= 0) throw EngineError("User paper size must be above 0");
  userLength_ = length;
  userWidth_ = width;
  // Choosing a user size also switches the paper to code 256, which paperLength and paperWidth
  // read.
  paperSize_ = 256;
  changed();
}

long Report::paperLength() const {
  // The fallback is the code 9 size, used for a code not in kPapers, including 256 without a
  // positive user size.
  long w = 11906, l = 16838;
  if (paperSize_ == 256 && userLength_ > 0 && userWidth_ > 0) return userLength_;
  PaperTwips(paperSize_, w, l);
  return l;
}

long Report::paperWidth() const {
  long w = 11906, l = 16838;
  if (paperSize_ == 256 && userLength_ > 0 && userWidth_ > 0) return userWidth_;
  PaperTwips(paperSize_, w, l);
  return w;
}

// Gives an empty string when both directions keep at least kLeastBody; otherwise it names the
// first failing pair, top and bottom checked first.
std::string MarginProblem(const Report& report) {
  // The least body a page keeps between its margins each way: an inch, a line of text with the
  // page's headers and footers around it.
  constexpr long kLeastBody = 1440;
  long width = report.paperWidth(), length = report.paperLength();
  // Orientation 2 swaps the paper's sides, so the margins are measured against the paper as
  // turned.
  if (report.orientation() == 2) std::swap(width, length);
  // Example: a paper 16838 twips long with top and bottom margins of 8000 each leaves 838, below
  // 1440, so that pair is named.
  auto leaves = [](const char* pair, long a, long b, const char* along, long paper) -> std::string {
    if (paper - a - b >= kLeastBody) return "";
    return std::string(pair) + " margins of " + std::to_string(a) + " and " + std::to_string(b) +
           " twips, which leave less than an inch (1440 twips) of body on a paper " + std::to_string(paper) +
           " twips " + along;
  };
  std::string problem = leaves("top and bottom", report.topMargin(), report.bottomMargin(), "long", length);
  return problem.empty() ? leaves("left and right", report.leftMargin(), report.rightMargin(), "wide", width) : problem;
}

void Report::setOrientation(int orientation) {
  if (orientation != 1 && orientation != 2) return;
  orientation_ = orientation;
  changed();
}

// Negative margins are stored as 0, and each setter drops the laid-out pages.
void Report::setTopMargin(long twips) { margins_[0] = std::max(0L, twips); changed(); }
void Report::setBottomMargin(long twips) { margins_[1] = std::max(0L, twips); changed(); }
void Report::setLeftMargin(long twips) { margins_[2] = std::max(0L, twips); changed(); }
void Report::setRightMargin(long twips) { margins_[3] = std::max(0L, twips); changed(); }

// ---- Printers ------------------------------------------------------------------------------
// The printers and the print system live in the print module (print.h).

std::vector<PrinterEntry> SystemPrinters() {
  // Throws when the print module cannot be loaded, rather than giving an empty list.
  return RequirePrintServices("The list of printers").Printers();
}

bool Report::selectPrinter(std::string_view driver, std::string_view device, std::string_view port) {
  // Only the device name is matched, after trimming; the driver and port given replace the
  // printer's own only when they are not empty.
  std::string want = TrimQ(device);
  for (const auto& p : SystemPrinters()) {
    // An empty name matches nothing, so it falls through to the default printer.
    if (TrimQ(p.deviceName) == want && !want.empty()) {
      printerName_ = p.deviceName;
      driverName_ = driver.empty() ? p.driverName : std::string(driver);
      portName_ = port.empty() ? p.portName : std::string(port);
      return true;
    }
  }
  // With no match every stored name is cleared, so the print goes to the default queue, "" in
  // SpoolJob.
  Trace("Report printer \"" + want + "\" not found; the default printer is used.");
  printerName_.clear();
  driverName_.clear();
  portName_.clear();
  return false;
}

void Report::printOut(bool promptUser, int copies, const PrintDialogHook& dialog) {
  EnsureGuiApplication();
  // The report is laid out, or its cached layout reused, before any dialog, so the settings carry
  // its real page count.
  auto doc = render();
  const int pages = doc->pageCount();
  if (pages <= 0) throw EngineError("The report has no page to print");
  PrintSettings settings;
  settings.printer = printerName_;
  settings.copies = std::max(1, copies);
  settings.lastPage = pages;
  settings.pageCount = pages;
  // The dialog edits `settings` in place, and a false return cancels without a trace. When there
  // is no dialog or promptUser is false, the settings keep the values above: the chosen printer,
  // at least 1 copy, and pages 1 to the last.
  if (promptUser && dialog && !dialog(settings)) return;  // cancelled: nothing printed
  const std::string name = title_.empty() ? "Report" : title_;
  // A list of pages prints a document of those pages alone, in its order; a range prints the
  // pages as laid out.
  std::vector<Page> listed;
  std::vector<int> printedPages;
  // Listed pages outside 1..pages are dropped quietly; the rest keep their order and repeats, each
  // copied into a new Document.
  for (int p : settings.pages) {
    if (p < 1 || p > pages) continue;
    listed.push_back(doc->page(p - 1));
    printedPages.push_back(p);
  }
  // A list is refused only when every page in it was dropped.
  if (!settings.pages.empty() && listed.empty())
    throw EngineError("None of the pages chosen is a page of the report (it has " +
                      std::to_string(pages) + ")");
  const Document pickedPages(std::move(listed));
  const Document& printed = settings.pages.empty() ? *doc : pickedPages;
  // A range is clamped to the report, with `last` never before `first`: first 0 and last 9 on 5
  // pages print 1-5. A list prints every page of its own document.
  const int first = settings.pages.empty() ? std::clamp(settings.firstPage, 1, pages) : 1;
  const int last = settings.pages.empty() ? std::clamp(settings.lastPage, first, pages)
                                          : printed.pageCount();
  // Either way, printedPages ends up holding the report's page numbers for the account.
  if (settings.pages.empty())
    for (int p = first; p <= last; ++p) printedPages.push_back(p);
  // A file name sends the PDF to that file, and nothing goes to the print system.
  if (!settings.file.empty()) {
    // A file holds one copy, whatever the copies asked.
    WriteWholeFile(settings.file, PdfBytes(printed, first - 1, last - 1, "PDF file \"" + settings.file + "\""),
                   "PDF file");
    Trace("Print of \"" + name + "\" written to the PDF file \"" + settings.file + "\" " +
          PrintAccount(printedPages, pages, 1));
    return;
  }
  // The PDF holds pages first..last of the chosen document, passed as 0-based indexes.
  const std::string pdf = PdfBytes(printed, first - 1, last - 1, "The print of \"" + name + "\"");
  const int copiesOfJob = std::max(1, settings.copies);
  // Spool throws on any refusal by the scheduler; the job id it returns is not used here.
  RequirePrintServices("Printing").Spool(SpoolJob{
      .printer = settings.printer,
      .title = name,
      .copies = copiesOfJob,
      .account = PrintAccount(printedPages, pages, copiesOfJob),
      .document = pdf});
}

// ---- Export --------------------------------------------------------------------------------

void Report::exportReport(bool /*promptUser*/) {
  // Only destination 1 is handled; any other throws before anything is rendered.
  if (exportOptions_.destinationType != 1)
    throw EngineError("Export destination " + std::to_string(exportOptions_.destinationType) + " is not supported");
  if (Trim(exportOptions_.diskFileName).empty()) throw EngineError("Export without a file name");
  const std::string& path = exportOptions_.diskFileName;
  using Writer = void (*)(const Document&, const std::string&, const ExportOptions&);
  Writer write = nullptr;
  // The switch has no default, so a format outside the four cases leaves `write` null and is
  // refused below.
  switch (exportOptions_.format) {
    case ExportFormat::Pdf: write = WritePdf; break;
    case ExportFormat::Excel: write = WriteXlsxThroughDesktop; break;
    case ExportFormat::Word: write = WriteRtf; break;
    case ExportFormat::Text: write = WriteText; break;
  }
  if (!write)
    throw EngineError("Export format " + std::to_string(static_cast<int>(exportOptions_.format)) +
                      " is not supported");
  // Written whole or not at all: a failure leaves what was under the export's name before.
  write(*render(), path, exportOptions_);
  // A writer that returns without leaving a non-empty file is also treated as a failure.
  QFileInfo fi(QString::fromStdString(path));
  if (!fi.exists() || fi.size() == 0)
    throw Error(ErrorKind::FileIo, "Export made no file at \"" + path + "\"");
}

void Report::exportTo(ExportFormat format, const std::string& path) {
  // The format and path stay in exportOptions_ after the call.
  exportOptions_.format = format;
  exportOptions_.diskFileName = path;
  exportReport(false);
}

// ---- Pages ---------------------------------------------------------------------------------

std::shared_ptr<const Document> Report::render() {
  // Only a top-level report lays out; asking a subreport throws.
  if (parent_) throw EngineError("A subreport is laid out inside its report");
  // Layout runs only when changed() has dropped the cache or it never ran; callers holding the
  // returned pointer keep their Document even after a later reset of pages_.
  if (!pages_) pages_ = Engine::Layout(*this);
  return pages_;
}

// Each page query renders first, so it can set off a full layout.
int Report::pageCount() { return render()->pageCount(); }

void Report::paintPage(int index0, QPainter& painter, const QRectF& target) {
  render()->paintPage(index0, painter, target);
}

QImage Report::pageImage(int index0, double dpi) { return render()->pageImage(index0, dpi); }

}  // namespace qz::report
