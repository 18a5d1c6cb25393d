// A laid-out report: pages of placed items, every value already evaluated and formatted.
//
// Contract: a Document is immutable once made and independent of the report that made it (the
// viewer may keep it while the report is bound again). Positions are twips from the page's
// top-left corner (margins included); a page's size is that of the paper in its orientation.
// The page count and "Page N of M" texts are final. Painting the same page twice gives the same
// picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/value.h"
#include "report/report.h"

class QPainter;
class QRectF;
class QImage;

namespace qz::report {

struct PlacedItem {
  enum class Kind { Text, Line, Box, Picture, Barcode };
  Kind kind = Kind::Text;
  long x = 0, y = 0, w = 0, h = 0;  // twips on the page
  std::string text;                  // Text: what prints, lines separated by '\n' alone, no
                                     // other control character (the engine's items);
                                     // Picture: file path; Barcode: the data
  Value value;                       // Text from a field: the value before formatting
  FontSpec font;
  Align align = Align::Left;
  bool wrap = false;
  long lineWidth = 20;
  int band = 0;                      // the SectionKind of the band it came from
  std::string name;                  // the name of the layout's object that placed it
  // Rows of a block: where the layout makes several fields one block of rows (line k of every
  // field on one row, as the tax-per-account and bills-adjusted listings are), each row of each
  // field is an item of its own. `block` is shared by the items of one printing of the block and
  // unique in the document (0: the item is in no block); `blockRow` is the row, from 0, or -1 for
  // the block's headings. The items of one row share their y and their height (the row's tallest
  // part), so every exporter can write the block as rows: table rows, one sheet row per entry.
  int block = 0;
  int blockRow = 0;
  // Page breaks: what pages must keep together, so that a check of the pages (fit.h) reads it here
  // instead of guessing it back from positions. `list` (unique in the document, 0: none) is a
  // listing with its heading and its total: the lines with their Total row, a block of rows, the
  // rows of a subreport. `part` says what the item is of it; the items of one row share `listRow`
  // (rows count from 0 in print order; a block's rows are its blockRow). A heading stands on a page
  // with at least one row of its listing under it, a total with at least one row above it. A
  // heading repeated at the top of a further page keeps its list and part.
  enum class Part { None, Heading, Row, Total };
  int list = 0;
  Part part = Part::None;
  int listRow = 0;
  // A kept group of the layout (an object's `keep`; unique in the document, 0: none): its items
  // stand on one page.
  int keep = 0;
};

struct Page {
  long width = 0, height = 0;  // twips
  std::vector<PlacedItem> items;
};

class Document {
 public:
  Document() = default;
  explicit Document(std::vector<Page> pages) : pages_(std::move(pages)) {}
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const Page& page(int index0) const { return pages_.at(index0); }
  const std::vector<Page>& pages() const { return pages_; }
  // The whole text of a page, items in reading order (top to bottom, left to right), one line per
  // row of items (an item of several lines keeps its '\n'); for tests and the text export.
  std::string pageText(int index0) const;

  // Paints one page scaled into `target` (device units of the painter).
  void paintPage(int index0, QPainter& painter, const QRectF& target) const;
  QImage pageImage(int index0, double dpi) const;

 private:
  std::vector<Page> pages_;
};

}  // namespace qz::report
