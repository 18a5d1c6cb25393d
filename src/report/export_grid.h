// The cell grid of a laid-out document, for the exporters that write cells: the spreadsheet (a
// sheet row per grid row, merged cells) and the word processor (a table row per grid row).
//
// Contract:
// - Columns come from the left and right edges of every text item written, edges closer than
//   kGridColumnSnap taken as one; rows from the tops of the items of each page, tops closer than
//   kGridRowSnap taken as one. Rows are in page order and, within a page, top to bottom.
// - Every text item written becomes one cell covering the columns its box covers and the rows
//   that start before its bottom (items of one row and one span of columns share a cell, their
//   texts joined by a blank). Cells never overlap: where two boxes of one row overlap, the one
//   that begins first ends where the other begins (of two that begin together, the one reaching
//   further begins where the other ends), and a cell stops above a row in which another cell
//   starts within its columns.
// - A text that does not wrap and whose room is narrower than its text (as the engine sets it,
//   with room for a reader's cell padding) takes free columns beside it in its row: to the left
//   first for a right-aligned text (its right edge stays), to the right first otherwise.
// - The items of a block's row share their top (document.h), so a row of a block is one grid row,
//   each of its fields one cell: the exporters write a block's rows as rows without knowing it.
// - A row's height is the distance to the next row of its page; the last row of a page is as tall
//   as the cells it holds reach. A cell's rows together are never lower than its text (its lines
//   in its font, wrapped at its box's width where it wraps): where they would be (a cell stopped
//   above a cell that starts within its columns), the cell's last row grows by the difference,
//   and the rows below it on the page stand that much lower in the sheet and the table.
// - A text that lies wholly or partly outside its page (a layout's object far out, a page with no
//   room for its body) is taken at the page's nearest edge, within the page, as the text export
//   places it: the grid of a document is never larger than its pages.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/document.h"

namespace qz::report {

inline constexpr long kGridColumnSnap = 45;  // twips: three pixels of a sheet at 96 dpi
inline constexpr long kGridRowSnap = 20;     // twips: a point

struct GridRow {
  int page = 0;
  long top = 0;     // twips on its page
  long height = 0;  // twips
};

struct GridCell {
  const PlacedItem* item = nullptr;  // the first item of the cell: font, alignment, value
  std::string text;                  // the item's text (texts of items sharing it joined)
  int page = 0;
  long bottom = 0;            // twips on its page: where its items end
  size_t row0 = 0, row1 = 0;  // the rows it covers, inclusive
  size_t col0 = 0, col1 = 0;  // the columns it covers, inclusive
  bool shared = false;        // more than one item's text
};

// Where the text lies on the pages (twips): the first and last column edges, the highest top and
// the lowest bottom of the rows of any page (its first row's top and its rows' heights).
struct GridExtent {
  long left = 0, top = 0, right = 0, bottom = 0;
};

struct Grid {
  std::vector<long> edges;  // column i runs from edges[i] to edges[i + 1] (twips)
  std::vector<GridRow> rows;
  std::vector<GridCell> cells;  // by first row, then first column
  // Texts outside their page, as the grid takes them (moved within the page); cells point at them.
  std::vector<std::unique_ptr<PlacedItem>> movedIn;
  size_t columnCount() const { return edges.empty() ? 0 : edges.size() - 1; }
  long left(size_t col) const { return edges[col]; }
  long right(size_t col) const { return edges[col + 1]; }
  GridExtent extent() const;  // all 0 for a grid without rows
};

// Which text items of which page go into the grid (page from 0).
using GridFilter = std::function<bool(int page, const PlacedItem& item)>;

// The grid of the document's text items that `wanted` takes (every one when it is empty); only
// items with a text and a visible font count. `padding` is the room a reader's cell takes beside
// a text (twips, both sides together).
Grid BuildGrid(const Document& doc, const GridFilter& wanted, long padding);

// The figure a text item shows when its value is a number it shows plainly ("2804.48", "-3",
// "0.50"), with the digits after its point: the number as printed, so that a sheet sums what the
// page shows. None for a text value, a date, a Boolean, or a figure with a suffix or grouping
// ("4054.98 Dr.", "1,000.00"): those are written as text.
struct PlainNumber {
  double value = 0;
  int decimals = 0;
};
std::optional<PlainNumber> PlainNumberOf(const PlacedItem& item, const std::string& text);

}  // namespace qz::report
