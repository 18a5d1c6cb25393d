// Word-processor export as RTF: every page of the report is a page of the file, laid out as a
// table without borders over the page's cell grid (export_grid.h). A table row per grid row, as
// tall as the distance to the next (at least: a reader that sets a text taller lets the row
// grow rather than cut it); a cell per field, spanning the columns its box covers and, merged,
// the rows it reaches down into; its text in the field's font, size, weight and alignment. So a
// block of rows (tax per account, bills adjusted) is a row of the table per entry, a cell per
// column, and a text of several lines (an address) stays one cell. The paper is the report's,
// the margins put the text where the page has it, and each page begins on a new page of the file
// (`wordPageBreaks`); the room below the lowest text of the pages is halved, so that a reader
// whose rows come out a little taller still ends each page on its own page.
#include <QString>

#include <algorithm>
#include <map>

#include "base/error.h"
#include "report/export_grid.h"
#include "report/internal.h"

namespace qz::report {

namespace {

// Text in RTF: the markup characters escaped, line breaks as \line, everything outside ASCII as
// \uN? of its UTF-16 code units (a character beyond the Basic Multilingual Plane as its two
// surrogates), with "?" for a reader that cannot show it. The text is the exported one
// (ExportedText), so no control character but the line break reaches the file: a tab there
// would move the rest of the cell to a tab stop beyond the page.
std::string Escape(const std::string& stored) {
  std::string out;
  for (QChar c : ExportedText(stored)) {
    char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\n') {
      out += "\\line ";
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
    }
  }
  return out;
}

std::string N(long v) { return std::to_string(v); }

constexpr long kCellPadding = 60;  // twips: a reader's setting of a text may run a little wider
constexpr long kSpacer = 20;       // twips: the least height of the paragraph that opens a page
// An empty paragraph (a spacer, an empty cell) in a one-point font, so that it takes no more room
// than its row or its line spacing gives it.
constexpr const char* kEmpty = "\\pard\\plain\\fs2\\afs2";

const char* AlignWord(Align a) {
  switch (a) {
    case Align::Right: return "\\qr";
    case Align::Center: return "\\qc";
    case Align::Justify: return "\\qj";
    case Align::Left: break;
  }
  return "\\ql";
}

// The margins of the file: left and right where the grid's columns begin and end, the top a
// spacer's height above the highest first row of a page, the bottom half the room below the
// lowest text.
struct Margins {
  long left = 0, right = 0, top = 0, bottom = 0;
};

Margins MarginsOf(const Page& first, const Grid& grid) {
  Margins m;
  if (grid.rows.empty()) return m;
  const GridExtent text = grid.extent();
  m.left = std::max(0L, text.left);
  m.right = std::max(0L, first.width - text.right);
  m.top = std::max(0L, text.top - kSpacer);
  m.bottom = std::max(0L, (first.height - text.bottom) / 2);
  return m;
}

class RtfWriter {
 public:
  RtfWriter(const Document& doc, const ExportOptions& options)
      : doc_(doc), options_(options), grid_(BuildGrid(doc, {}, kCellPadding)) {}

  std::string write() {
    for (const GridCell& c : grid_.cells) fonts_.emplace(c.item->font.family, 0);
    if (fonts_.empty()) fonts_.emplace("DejaVu Sans", 0);
    int n = 0;
    for (auto& [name, id] : fonts_) id = n++;
    for (size_t i = 0; i < grid_.cells.size(); ++i)
      for (size_t r = grid_.cells[i].row0; r <= grid_.cells[i].row1; ++r) covering_[r].push_back(i);

    out_ = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (const auto& [name, id] : fonts_) out_ += "{\\f" + N(id) + "\\fswiss\\fcharset0 " + Escape(name) + ";}";
    out_ += "}\n";
    pageSetup();
    size_t r = 0;
    for (int p = 0; p < doc_.pageCount(); ++p) {
      // A page opens with a spacer paragraph from the top margin down to its first row; it also
      // ends the table of the page before.
      long first = r < grid_.rows.size() && grid_.rows[r].page == p ? grid_.rows[r].top : margins_.top + kSpacer;
      out_ += kEmpty;
      if (p > 0 && options_.wordPageBreaks) out_ += "\\pagebb";
      out_ += "\\sl-" + N(std::max(kSpacer, first - margins_.top)) + "\\slmult0\\par\n";
      for (; r < grid_.rows.size() && grid_.rows[r].page == p; ++r) row(r);
    }
    out_ += kEmpty + std::string("\\sl-") + N(kSpacer) + "\\slmult0\\par\n}\n";
    return std::move(out_);
  }

 private:
  void pageSetup() {
    if (doc_.pageCount() == 0) return;
    const Page& first = doc_.page(0);
    margins_ = MarginsOf(first, grid_);
    const bool landscape = first.width > first.height;
    out_ += "\\paperw" + N(first.width) + "\\paperh" + N(first.height) + "\\margl" + N(margins_.left) +
            "\\margr" + N(margins_.right) + "\\margt" + N(margins_.top) + "\\margb" + N(margins_.bottom) +
            (landscape ? "\\landscape" : "") + "\n\\sectd\\pgwsxn" + N(first.width) + "\\pghsxn" +
            N(first.height) + "\\marglsxn" + N(margins_.left) + "\\margrsxn" + N(margins_.right) +
            "\\margtsxn" + N(margins_.top) + "\\margbsxn" + N(margins_.bottom) +
            (landscape ? "\\lndscpsxn" : "") + "\n";
  }

  // One row of the table: the cells that cover it left to right, an empty cell over each gap and
  // after the last.
  void row(size_t r) {
    std::vector<const GridCell*> cells;
    for (size_t i : covering_[r]) cells.push_back(&grid_.cells[i]);
    std::sort(cells.begin(), cells.end(), [](const GridCell* a, const GridCell* b) { return a->col0 < b->col0; });
    std::string defs = "\\trowd\\trgaph0\\trleft0\\trrh" + N(std::max(1L, grid_.rows[r].height)) +
                       "\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3";
    std::string body;
    size_t col = 0;
    auto edge = [&](size_t c) { return N(grid_.right(c) - margins_.left); };
    for (const GridCell* c : cells) {
      if (c->col0 > col) {
        defs += "\\clvertalt\\cellx" + edge(c->col0 - 1);
        body += kEmpty + std::string("\\intbl\\cell\n");
      }
      defs += std::string(c->row0 == r ? (c->row1 > r ? "\\clvmgf" : "") : "\\clvmrg") + "\\clvertalt\\cellx" +
              edge(c->col1);
      body += c->row0 == r ? text(*c) : kEmpty + std::string("\\intbl\\cell\n");
      col = c->col1 + 1;
    }
    // Every row as wide as the grid: readers line up merged cells only in rows of one width.
    if (col < grid_.columnCount()) {
      defs += "\\clvertalt\\cellx" + edge(grid_.columnCount() - 1);
      body += kEmpty + std::string("\\intbl\\cell\n");
    }
    out_ += defs + "\n" + body + "\\row\n";
  }

  // A field's text in its font, size, weight and slant. A reader sets the letters of complex
  // scripts (Devanagari and the other scripts of India) with the run's complex-script properties,
  // which default to twelve points: they are given the field's too (after \rtlch, as a word
  // processor writes them; \ltrch then gives the Latin ones and keeps the run left to right).
  std::string text(const GridCell& c) {
    const PlacedItem& it = *c.item;
    const std::string font = N(fonts_[it.font.family]), size = N(static_cast<long>(it.font.size * 2 + 0.5));
    return "\\pard\\plain\\intbl" + std::string(AlignWord(it.align)) + "{\\rtlch\\af" + font + "\\afs" + size +
           (it.font.bold ? "\\ab" : "") + (it.font.italic ? "\\ai" : "") + "\\ltrch\\f" + font + "\\fs" + size +
           (it.font.bold ? "\\b" : "") + (it.font.italic ? "\\i" : "") + (it.font.underline ? "\\ul" : "") + " " +
           Escape(c.text) + "}\\cell\n";
  }

  const Document& doc_;
  const ExportOptions& options_;
  const Grid grid_;
  Margins margins_;
  std::map<std::string, int> fonts_;
  std::map<size_t, std::vector<size_t>> covering_;
  std::string out_;
};

}  // namespace

void WriteRtf(const Document& doc, const std::string& path, const ExportOptions& options) {
  WriteWholeFile(path, RtfWriter(doc, options).write(), "Word-processor file");
}

}  // namespace qz::report
