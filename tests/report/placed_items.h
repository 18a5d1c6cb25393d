// Placed items made by hand, for the tests of the exporters: a text, a figure (a number shown as
// text, right-aligned), and the fields of one row of a block of rows as the engine gives them.
#pragma once

#include <string>
#include <vector>

#include "report/document.h"

namespace qz::report::placed {

// A text of the details band in an 8-point (or `size`) font.
inline PlacedItem Text(long x, long y, long w, long h, std::string text, Align align = Align::Left,
                       double size = 8, bool bold = false) {
  PlacedItem it;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.text = std::move(text);
  it.align = align;
  it.font.size = size;
  it.font.bold = bold;
  it.band = static_cast<int>(SectionKind::Details);
  return it;
}

inline PlacedItem Figure(long x, long y, long w, long h, double value, std::string text, double size = 8,
                         bool bold = false) {
  PlacedItem it = Text(x, y, w, h, std::move(text), Align::Right, size, bold);
  it.value = Value(value);
  return it;
}

inline PlacedItem Wrapping(PlacedItem it) {
  it.wrap = true;
  return it;
}

inline PlacedItem InBand(PlacedItem it, SectionKind band) {
  it.band = static_cast<int>(band);
  return it;
}

// The fields of row `row` of block `block` (-1: its headings): one top and one height (the row's
// tallest part), whatever the fields held.
inline std::vector<PlacedItem> BlockRow(int block, int row, long y, long h, std::vector<PlacedItem> fields) {
  for (PlacedItem& f : fields) {
    f.y = y;
    f.h = h;
    f.block = block;
    f.blockRow = row;
  }
  return fields;
}

}  // namespace qz::report::placed
