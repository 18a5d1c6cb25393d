// The report engine: a banded report layout of our own XML format (layouts/README.md), bound to
// recordsets of the database layer, laid out into pages, shown, printed and exported.
//
// Contract (what a caller may rely on):
// - Report::open reads the whole layout file and closes it: the file is never held open, so a
//   routine may overwrite it while the report lives. A file that is missing, not XML, truncated
//   or not a layout throws qz::Error (FileNotFound or ReportEngine) with a message naming the file.
// - Every operation that fails throws qz::Error; the calling routine skips or reports it by its
//   own rule. Nothing here shows a window or waits for a person.
// - Tables are numbered from 1 in the order of the layout. Table::bind copies the recordset's rows
//   at that moment (a snapshot): later moves or closes of the caller's recordset change nothing.
//   A table that is never bound has no rows; its fields print empty.
// - A layout field that the bound recordset lacks prints empty, with one trace line per report
//   and field; it never fails the report.
// - Formula texts may be read and set at any time; a formula that does not parse or evaluate
//   prints empty, with a trace line.
// - The model objects (Table, Section, ReportObject, FormulaField) are owned by their report and
//   live as long as it. Their setters take effect at the next render. A caller that edits the
//   public members of ReportObject or Section directly (the designer) calls discardSavedData()
//   before painting again.
// - Units: lengths are twips (1/1440 inch), the report units of the page settings; paper codes
//   are the platform paper numbers (9 A4, 1 Letter, 256 user-defined, 0 keep the layout's paper).
// - An export or a print that produced nothing throws: a caller never sees a failure as success.
//   After exportTo returns, the file exists and is not empty. An export is written whole or not
//   at all (a temporary file renamed when complete): a failure (a full disk included) throws and
//   leaves what was under the export's name before (an earlier export stays whole); a caller
//   tells success by the exception, never by the file being there.
// - Not thread-safe; one report is used by one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "db/recordset.h"

class QPainter;
class QImage;
class QRectF;

namespace qz::report {

class Document;
class Report;
using ReportPtr = std::shared_ptr<Report>;

// Kinds of the bands, in the order a report prints them.
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, ReportFooter,
                         PageFooter };

// Kinds of report objects. The numbers are the engine's object kind codes (5 is a subreport, the
// code routines test to find subreports).
enum class ObjectKind : int {
  Field = 1,      // a database field, formula field, running total or special field (see source)
  Text = 2,       // literal text; may embed {table.field} and {@formula} references
  Line = 3,
  Box = 4,
  Subreport = 5,
  Picture = 6,    // an image file, path relative to the layout file's folder
  Barcode = 7,    // Code 128 of its source's value
};

enum class Align { Left, Center, Right, Justify };

// Export format codes of the engine: 31 PDF, 36 spreadsheet, 14 word processor, 10 text.
enum class ExportFormat : int { Text = 10, Word = 14, Pdf = 31, Excel = 36 };

struct FontSpec {
  std::string family = "DejaVu Sans";
  double size = 10;  // points; 0 or less hides the text
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// The width in twips of `text` set in `font` as the engine sets it: its widest line.
long TextWidth(const FontSpec& font, std::string_view text);

// A link of a subreport to its container: the subreport shows the rows of its record source whose
// `field` ("{table.field}" of the subreport) equals `value` ("{table.field}" or "{@name}" of the
// container, evaluated on the container's current row).
struct SubreportLink {
  std::string field;
  std::string value;
  bool operator==(const SubreportLink&) const = default;
};

// One object of a band. Positions are twips from the band's top-left corner.
struct ReportObject {
  std::string name;
  ObjectKind kind = ObjectKind::Text;
  long left = 0, top = 0, width = 0, height = 0;
  // Text: the literal text. Field and Barcode: the source, "{table.field}", "{@formula}",
  // "{#runningtotal}" or a special field ("PageNumber", "TotalPageCount", "PageNofM",
  // "PrintDate", "PrintTime", "RecordNumber", "GroupNumber", "ReportTitle"). Picture: the file.
  std::string source;
  std::string format;        // Format mask for numbers and dates ("" = as the value prints)
  FontSpec font;
  Align align = Align::Left;
  bool wrap = false;          // wrap at the width; with canGrow the band grows to fit
  bool canGrow = false;
  bool suppressIfZero = false;
  bool suppress = false;
  // A formula: when it is true on the row the object is drawn for, the object prints nothing
  // (a caption whose value is empty, the heading of an empty list). "" = always printed.
  std::string suppressIf;
  // Text and Field: a block of rows ("" = none). The objects of one band that name the same block
  // print their lines side by side: line k of each on row k of the block, each line wrapping in
  // its own box, each row as tall as its tallest part (a listing kept as one text per column,
  // such as the tax per account or the bills adjusted). With blockHeading the object is a heading
  // of that block instead: it prints as any object, marked as the block's heading.
  std::string block;
  bool blockHeading = false;
  // With block: the object is the block's total instead (the "Total" line under a listing): it
  // prints as any object, marked as the block's total, and stands on the page of the block's last
  // row.
  bool blockTotal = false;
  // A kept group ("" = none): the objects of a report that name the same group stand on one page,
  // whether in one band or in bands that follow one another (the signature with the grand total);
  // a page breaks above or below them, never between them. A group taller than a page breaks as
  // any objects do. Names are matched without regard to letter case.
  std::string keep;
  long lineWidth = 20;        // Line and Box: pen width in twips
  std::string subreport;      // Subreport: the name of the subreport it shows
  std::vector<SubreportLink> links;
  bool operator==(const ReportObject&) const = default;
};

// A band. Heights are twips; a band never splits across pages when keepTogether is set (the
// default for details bands).
struct Section {
  std::string name;           // "RH", "PH", "GH1", "D", "GF1", "RF", "PF" unless the layout names it
  SectionKind kind = SectionKind::Details;
  int group = 0;              // 1-based group level of a group header or footer
  long height = 0;
  bool suppress = false;
  // A formula: when it is true on the band's row the band is left out ("" = never).
  std::string suppressIf;
  // The band is left out when none of its objects prints anything: every text empty, every
  // subreport without rows to show (lines and boxes alone do not count).
  bool suppressBlank = false;
  // Page header only: the band prints only on the pages whose body carries one of these bands of
  // the report (names separated by blanks), such as the column headings over the lines; on other
  // pages it is left out and what lies below it moves up. "" = on every page.
  std::string withBands;
  bool keepTogether = true;
  // The band stands on the page where the band after it begins (a heading or caption over what
  // follows), or on the page where the band before it ends (a total under the lines: with at
  // least the last line). Not on page headers and footers.
  bool keepWithNext = false;
  bool keepWithPrevious = false;
  bool newPageBefore = false;
  bool newPageAfter = false;
  bool resetPageNumber = false;  // group header: page numbers count from 1 again
  std::vector<ReportObject> objects;

  int objectCount() const { return static_cast<int>(objects.size()); }
  ReportObject& object(int index1);                // 1-based; throws ReportEngine
  ReportObject* findObject(std::string_view name);  // nullptr when absent
  bool operator==(const Section&) const = default;
};

// A group: the rows with one value of `field` ("{table.field}" or "{@name}"). Groups come in the
// order their first row comes in the data (the order the routine gave), rows with the same value
// brought together; the sort keys order the rows inside the innermost group.
struct GroupDef {
  std::string field;
  bool operator==(const GroupDef&) const = default;
};

struct SortKey {
  std::string field;
  bool descending = false;
  bool operator==(const SortKey&) const = default;
};

// A running total "{#name}": `op` of `field` over the rows printed, reset at the start of the
// report (resetGroup 0), of a group level (resetGroup N) or of every page (resetGroup -1).
// A Null term counts as 0.
struct RunningTotal {
  enum class Op { Sum, Count, Min, Max, Average };
  std::string name;
  std::string field;
  Op op = Op::Sum;
  int resetGroup = 0;
  bool operator==(const RunningTotal&) const = default;
};

// The rows of a report: the rows of `table`, each joined with the rows of the joined tables
// whose `on` fields match ("field=field", the left one of the joined table, the right one of a
// table before it, "{t.f}" form or bare names of the two tables); a join without `on` repeats
// the rows for every row of the joined table (copy titles). A joined table with no matching row
// leaves its fields Null. A `first` join takes only the first matching row of the joined table
// (in its row order): a look-up that never repeats the rows (a document's first debit line).
struct JoinDef {
  int table = 0;
  std::string on;  // "" or "leftfield={table.field}"; several joined by ";"
  bool first = false;
  bool operator==(const JoinDef&) const = default;
};
struct RowSource {
  int table = 0;  // 0: the first table
  std::vector<JoinDef> joins;
  bool operator==(const RowSource&) const = default;
};

class Table {
 public:
  int index() const { return index_; }  // 1-based
  const std::string& name() const { return name_; }
  // The fields the layout declares for the table.
  const std::vector<std::string>& fields() const { return fields_; }
  // "{table.field}" as the engine writes a field's name; throws ItemNotFound when the table
  // declares no such field (letter case is ignored; the declared spelling is given).
  std::string fieldName(std::string_view field) const;

  // Binds the table to a snapshot of the recordset's visible rows (filter and sort applied), in
  // its order. A recordset that is not open binds no rows.
  void bind(const db::Recordset& rs);
  void setDataSource(const db::Recordset& rs) { bind(rs); }
  void unbind();
  bool isBound() const { return bound_; }
  long rowCount() const { return static_cast<long>(rows_.size()); }
  const std::vector<std::string>& columnNames() const { return columns_; }
  const std::vector<std::vector<Value>>& rows() const { return rows_; }
  // Column index of a bound field, -1 when the bound recordset lacks it.
  int columnIndex(std::string_view field) const;

  // Log-on settings of the table: recorded so that a routine can set them, not acted on (every
  // table gets its rows from bind). The connection text is never traced.
  void setLocation(std::string location) { location_ = std::move(location); }
  const std::string& location() const { return location_; }
  void setDllName(std::string dll) { dllName_ = std::move(dll); }
  const std::string& dllName() const { return dllName_; }
  void clearConnectionProperties() { properties_.clear(); }
  void addConnectionProperty(std::string name, std::string value);
  std::string connectionProperty(std::string_view name) const;  // "" when absent
  int connectionPropertyCount() const { return static_cast<int>(properties_.size()); }

 private:
  friend class Report;
  friend class LayoutReader;
  int index_ = 0;
  std::string name_;
  std::vector<std::string> fields_;
  bool bound_ = false;
  std::vector<std::string> columns_;
  std::vector<std::vector<Value>> rows_;
  std::string location_, dllName_;
  std::vector<std::pair<std::string, std::string>> properties_;
  Report* owner_ = nullptr;
};

class FormulaField {
 public:
  const std::string& name() const { return name_; }                // the bare name, "TOTINWORDS"
  std::string formulaName() const { return "{@" + name_ + "}"; }  // "{@TOTINWORDS}"
  const std::string& text() const { return text_; }
  void setText(std::string text);

 private:
  friend class Report;
  friend class LayoutReader;
  std::string name_;
  std::string text_;
  Report* owner_ = nullptr;
};

// Further export settings. Defaults are what the output step asks for.
struct ExportOptions {
  int destinationType = 1;  // 1: a disk file (the only destination)
  ExportFormat format = ExportFormat::Pdf;
  std::string diskFileName;
  // spreadsheet: page headers written only where they change (a new document) and the page
  // footer once at the end; numbers written as numbers.
  bool excelHeadersOnce = true;
  bool excelNumbersAsNumbers = true;
  bool wordPageBreaks = true;  // word processor: a page break between pages
  bool pdfAllPages = true;     // PDF: all pages (false: pdfFirstPage..pdfLastPage)
  int pdfFirstPage = 1, pdfLastPage = 1;
  // text: the character grid; lines of a page, 0 = no form feed between pages (else 1),
  // characters per inch.
  int textLinesPerPage = 60;
  int textPageBreaks = 0;
  int textCharsPerInch = 14;
};

// A printer of the system, as the walk of the printers sees it.
struct PrinterEntry {
  std::string deviceName;
  std::string driverName;
  std::string portName;
  bool isDefault = false;
};
// The printers of the system (CUPS queues), in the system's order.
std::vector<PrinterEntry> SystemPrinters();

// What a print is made of; the print dialog may change it.
struct PrintSettings {
  std::string printer;  // the queue; "" the default printer
  int copies = 1;
  int firstPage = 1, lastPage = 1;  // 1-based, both printed
  // Not empty: exactly these pages (1-based), in this order, in place of firstPage..lastPage;
  // those past the report's pages are left out.
  std::vector<int> pages;
  int pageCount = 1;                // the report's pages: the bounds of the range
  std::string file;  // not empty: the person chose to print into this file (a PDF) instead
};

// The print dialog, supplied by the desktop; it may change the settings and returns false when
// the user cancelled.
using PrintDialogHook = std::function<bool(PrintSettings&)>;

class Report {
 public:
  // Opens a layout file. `openOption` is accepted for the callers' form (1: a temporary copy)
  // and changes nothing: the file is read whole and closed.
  static ReportPtr open(const std::string& path, int openOption = 1);
  // A report from layout text; `origin` names it in messages and anchors relative pictures.
  static ReportPtr fromXml(std::string_view xml, std::string origin = "");
  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Writes the layout (bound data is not saved). Loading the result gives the same layout, and
  // saving that again gives the same bytes. Throws FileIo when the file cannot be written.
  void save(const std::string& path) const;
  std::string toXml() const;
  const std::string& path() const { return path_; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);

  // Tables, 1-based, in layout order.
  int tableCount() const { return static_cast<int>(tables_.size()); }
  Table& table(int index1);  // throws ReportEngine for an index out of range
  const Table& table(int index1) const;
  Table* findTable(std::string_view name);  // letter case ignored; nullptr when absent

  // Bands, 1-based, in print order; by name (letter case ignored).
  int sectionCount() const { return static_cast<int>(sections_.size()); }
  Section& section(int index1);                 // throws ReportEngine
  Section& section(std::string_view name);      // throws ReportEngine
  Section* findSection(std::string_view name);  // nullptr when absent
  ReportObject* findObject(std::string_view name);  // in any band; nullptr when absent

  // Subreports: names in the order their objects appear; openSubreport gives the subreport's own
  // report (tables, bands, formula fields); throws ReportEngine for an unknown name. A subreport
  // placed twice is one subreport.
  std::vector<std::string> subreportNames() const;
  Report& openSubreport(std::string_view name);
  Report* findSubreport(std::string_view name);  // nullptr when the layout lacks it
  bool isSubreport() const { return parent_ != nullptr; }

  // Formula fields in layout order.
  int formulaCount() const { return static_cast<int>(formulas_.size()); }
  FormulaField& formula(int index1);
  FormulaField* findFormula(std::string_view name);  // "NAME" or "{@NAME}", case ignored
  std::vector<FormulaField*> formulaFields();

  // Grouping, sorting, running totals and the record source of the layout.
  std::vector<GroupDef>& groups() { return groups_; }
  std::vector<SortKey>& sortKeys() { return sort_; }
  std::vector<RunningTotal>& runningTotals() { return totals_; }
  RowSource& rowSource() { return rowSource_; }
  const std::vector<GroupDef>& groups() const { return groups_; }
  const std::vector<SortKey>& sortKeys() const { return sort_; }
  const std::vector<RunningTotal>& runningTotals() const { return totals_; }
  const RowSource& rowSource() const { return rowSource_; }
  const std::vector<Section>& sections() const { return sections_; }

  // Forgets the pages laid out so far; the next render lays out again.
  void discardSavedData();

  // Page settings. Paper code 0 keeps the layout's paper; 256 is the user-defined size of
  // setUserPaperSize. Orientation 1 portrait, 2 landscape; any other value is ignored.
  int paperSize() const { return paperSize_; }
  void setPaperSize(int code);
  // The user-defined paper: length (height) first, then width, in twips. A length above the
  // 16-bit range is applied, with a trace line. Sets the paper code to 256.
  void setUserPaperSize(long length, long width);
  long paperLength() const;  // of the paper in use, portrait, twips
  long paperWidth() const;
  int orientation() const { return orientation_; }
  void setOrientation(int orientation);
  long topMargin() const { return margins_[0]; }
  long bottomMargin() const { return margins_[1]; }
  long leftMargin() const { return margins_[2]; }
  long rightMargin() const { return margins_[3]; }
  void setTopMargin(long twips);
  void setBottomMargin(long twips);
  void setLeftMargin(long twips);
  void setRightMargin(long twips);

  // Printer. selectPrinter makes the printer whose device name equals `device` (trimmed, exact
  // case) the report's printer and returns true; an unknown name leaves the default printer, with
  // a trace line, and returns false. printerName() is "" for the default printer.
  bool selectPrinter(std::string_view driver, std::string_view device, std::string_view port);
  bool selectPrinter(std::string_view device) { return selectPrinter("", device, ""); }
  const std::string& printerName() const { return printerName_; }
  const std::string& driverName() const { return driverName_; }
  const std::string& portName() const { return portName_; }

  // Prints every page on the selected printer: the pages go to the print system as a PDF of
  // our own writer, and its answer is known (report/print.h): the job id is traced; a print the
  // print system did not take throws ReportEngine with its reason. With promptUser and a dialog
  // hook the hook runs first (false from it: nothing printed, no error).
  void printOut(bool promptUser = false, int copies = 1, const PrintDialogHook& dialog = {});

  // Export: through the options (diskFileName, format) or directly. The file is written whole;
  // a file that does not exist or is empty afterwards throws FileIo naming the path.
  ExportOptions& exportOptions() { return exportOptions_; }
  void exportReport(bool promptUser = false);
  void exportTo(ExportFormat format, const std::string& path);

  // Pages for the viewer, the printer and the exporters. render() lays the report out once and
  // keeps the result until the report changes.
  std::shared_ptr<const Document> render();
  int pageCount();
  // Paints page `index0` (0-based) scaled into `target` (device units of the painter).
  void paintPage(int index0, QPainter& painter, const QRectF& target);
  QImage pageImage(int index0, double dpi);

 private:
  friend class LayoutReader;
  friend class LayoutWriter;
  friend class Table;
  friend class FormulaField;
  friend class Engine;
  void changed();
  std::string path_, title_;
  std::vector<std::unique_ptr<Table>> tables_;
  std::vector<Section> sections_;
  std::vector<std::unique_ptr<FormulaField>> formulas_;
  std::vector<std::pair<std::string, std::unique_ptr<Report>>> subreports_;
  std::vector<GroupDef> groups_;
  std::vector<SortKey> sort_;
  std::vector<RunningTotal> totals_;
  RowSource rowSource_;
  int paperSize_ = 9;            // layout paper
  long userLength_ = 0, userWidth_ = 0;
  int orientation_ = 1;
  long margins_[4] = {1440, 1440, 1440, 1440};  // top, bottom, left, right
  std::string printerName_, driverName_, portName_;
  ExportOptions exportOptions_;
  Report* parent_ = nullptr;
  std::shared_ptr<const Document> pages_;
};

}  // namespace qz::report
