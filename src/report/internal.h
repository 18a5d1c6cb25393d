// Pieces of the report engine that its own files share; not for callers outside src/report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/whole_file.h"
#include "report/document.h"
#include "report/report.h"

class QFont;
class QImage;
class QString;

namespace qz::report {

// Layout XML (layout_io.cpp).
void ReadLayout(std::string_view xml, const std::string& origin, Report& report);
std::string WriteLayout(const Report& report);
std::string DefaultSectionName(SectionKind kind, int group);

// Fonts and painting need a GUI application object, made on first need and kept for the process:
// a QApplication where a window may show, else a QGuiApplication (the rule is in
// desktop_services.h, which defines it).
void EnsureGuiApplication();

// Fields shown whole (figure_fit.cpp). A field's text never loses a character to its box, and
// never stands outside it. A figure (a text item whose value is a number: a field's value, or a
// line of a block's field that holds figures), a field that does not wrap and a text in a figure
// column (a right-aligned field) are measured on one line; a field that wraps (a name, an address)
// as it wraps, so that only a word wider than its box counts. One wider than its box, measured as
// the PDF writer sets it, is set in a smaller size of its font, by twentieths of a point down to
// the least size: the larger of kFigureLeastScale of its size and kFigureLeastPoints (a text set
// smaller than that to start with is not made smaller). Where even the least size is too wide, it
// goes on further lines inside its box: a text breaks between its words, and inside a word wider
// than the box; a figure breaks from its end, its last line as full as the box takes. The breaks
// are soft breaks (kSoftBreak) put into the item's text, so that the page, the preview and the PDF
// draw those lines, the engine grows the object and its band to hold them, and the exports take
// them out again (JoinedText): a cell holds the value whole on one line. Only a box narrower than
// one character of the text is widened, to that character, away from the edge it is aligned to (a
// right-aligned text keeps its right edge, a centred one its middle). A text that fits its box
// keeps its font, box and text; a `text` object (a caption) and a page number are not looked at:
// the engine hands this only the items of fields. One object serves a whole layout run: the fonts
// are resolved once.
class PdfDeviceFonts;
inline constexpr double kFigureLeastScale = 0.6;
inline constexpr double kFigureLeastPoints = 5;
inline constexpr char16_t kSoftBreak = 0x2028;  // LINE SEPARATOR
class FigureFit {
 public:
  FigureFit();
  ~FigureFit();
  FigureFit(const FigureFit&) = delete;
  FigureFit& operator=(const FigureFit&) = delete;
  // `lo` and `hi`: the left and right edges of the page's body, which a widened box keeps
  // inside.
  void operator()(PlacedItem& item, long lo, long hi);

 private:
  const QFont& font(const FontSpec& spec);
  // The widest line of `text`: its lines as '\n' ends them, or as they wrap in a box `boxWidth`
  // wide.
  double width(const FontSpec& font, const std::string& text);
  double wrappedWidth(const FontSpec& font, const std::string& text, long boxWidth);
  // Soft breaks into the item's text so that every line takes at most `room` twips.
  void breakText(PlacedItem& it, double room, long lo, long hi);
  void breakFigure(PlacedItem& it, double room, long lo, long hi);
  std::unique_ptr<PdfDeviceFonts> fonts_;  // made on first need
};
// A text item's text without the soft breaks the fit put into it: the value as it stands, for
// the exports and the page's text.
std::string JoinedText(std::string_view text);
bool HasSoftBreak(std::string_view text);

// Lays a report out into pages (engine.cpp).
class Engine {
 public:
  static std::shared_ptr<const Document> Layout(Report& report);
};

// Paper size in twips, portrait, for a paper code; false for a code the engine does not know.
bool PaperTwips(int code, long& width, long& length);

// What is wrong with a report's margins on its paper, in its orientation: "" when they leave at
// least an inch of body between them both ways, else which two do not ("top and bottom margins of
// 6000 and 6000 twips, which leave less than an inch (1440 twips) of body on a paper 11906 twips
// long").
std::string MarginProblem(const Report& report);

// Writers of the export formats (export_*.cpp). Each writes the whole file or throws.
void WritePdf(const Document& doc, const std::string& path, const ExportOptions& options);
// Pages first..last (0-based) as a PDF in memory: our own writer, or the painter where the writer
// cannot write the document (traced) or QUZPRTWN_QT_PDF=1 asks for it. `what` names the document
// in messages; a failure throws FileIo.
std::string PdfBytes(const Document& doc, int first, int last, const std::string& what);
void WriteXlsx(const Document& doc, const std::string& path, const ExportOptions& options);
void WriteRtf(const Document& doc, const std::string& path, const ExportOptions& options);
void WriteText(const Document& doc, const std::string& path, const ExportOptions& options);
// Export files are written whole or not at all (base/whole_file.h).
using ::qz::WriteThroughTemporary;
using ::qz::WriteWholeFile;
// The text of an item as every exported file holds it (exported_text.cpp): what the page shows,
// whatever bytes the stored value holds. The stored bytes are decoded as the painter decodes
// them (a byte that is no UTF-8 is U+FFFD; a NUL does not end the text); a tab or a carriage
// return is a blank, as the painter sets it; the line feed stays the line break; the other
// control characters (C0, DEL, C1), which the page does not show, are left out; the code points
// XML 1.0 forbids (U+FFFE, U+FFFF, a lone surrogate), which the page shows as a missing
// character, are U+FFFD. So the result is valid XML 1.0 text and holds no control character but
// the line feed.
QString ExportedText(std::string_view stored);
// The text the page sets for a stored text (exported_text.cpp), by the same rule: the control
// characters ExportedText leaves out are left out, a tab or a carriage return is a blank, and
// every other byte stays as it is (a byte that is no UTF-8 is left for the painter, which
// decodes it as U+FFFD). The painter must never take them itself: Qt reads U+009C as the
// separator of a text's length variants and draws, and measures, only the first variant that
// fits ("Cipla" of a stored "Cipla<U+009C>Ltd"), and its own PDF writes the other controls into
// the text layer. The engine makes every text item's text with it, so the page, the preview, the
// PDF's text layer and the exports show one text.
std::string PrintedText(std::string_view stored);
// The text of the character grid (the text export writes it as UTF-8).
std::string TextGrid(const Document& doc, const ExportOptions& options);

// The text items of a page in rows: items with the same top, left to right; rows top to bottom.
struct TextRow {
  long y = 0;
  std::vector<const PlacedItem*> items;
};
std::vector<TextRow> TextRows(const Page& page);

// Line breaks in a text item: a carriage return, a line feed or the pair of them each end a line
// (lists kept in one field use any of the three), and so do a LINE and a PARAGRAPH SEPARATOR.
// The engine hands every text item on with its lines separated by '\n' alone, so that painting,
// the height of a growing object and the exports agree.
std::string UnifyLineBreaks(std::string_view text);
// The lines of a text item (one more than its '\n'); an empty text is one line.
int LineCount(std::string_view text);

// Picture files (picture_file.cpp). Only a regular file of at most kPictureFileLimit bytes is
// read (a scanned logo or signature is far below); a FIFO, a device or a folder is never opened
// for reading in a way that could block. ReadPictureFile gives "" and the bytes, or why the file
// is refused or unreadable (and no bytes); PictureProblem gives "" for a file that holds a
// picture that can be read whole, or why it gives none (refused as a file, not a picture, a
// picture larger than a picture may take in memory, damaged or cut short); LoadPicture gives the
// image, or a null one.
inline constexpr unsigned long long kPictureFileLimit = 32ull * 1024 * 1024;
std::string ReadPictureFile(const std::string& path, std::string& bytes);
std::string PictureProblem(const std::string& path);
QImage LoadPicture(const std::string& path);

// Code 128 (set B) bar widths of `data`, in modules: bar, space, bar, ... with the quiet zones
// left out. Characters outside set B are left out.
std::vector<int> Code128Widths(std::string_view data);

}  // namespace qz::report
