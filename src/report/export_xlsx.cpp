// Spreadsheet export as an xlsx workbook (libxlsxwriter): one sheet laid out as the pages are.
// Its columns and rows are the cell grid of the pages (export_grid.h): every field a cell
// spanning the columns its box covers (merged), in its font and alignment, so that a reader shows
// every text and figure whole; numbers as numbers with the decimals they print with; a block of
// rows one sheet row per entry. The sheet prints on the report's paper and orientation, one page
// wide, a printed page per page of the report. Asked for headers once, a page header is written
// only where it changes and the page footer only at the end.
#include <QString>
#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "base/error.h"
#include "report/export_grid.h"
#include "report/internal.h"

namespace qz::report {

namespace {

uint32_t Le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The member inflated (stored or deflated); nullopt when it cannot be.
std::optional<std::string> Inflated(std::string_view data, uint32_t method, uint32_t size) {
  if (method == 0) return std::string(data);
  if (method != 8) return std::nullopt;
  std::string out(size, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  bool whole = rc == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}

// An XML member is whole when it ends by closing its root element.
bool XmlIsClosed(std::string_view xml) {
  size_t at = 0;
  while ((at = xml.find('<', at)) != std::string_view::npos && at + 1 < xml.size() &&
         (xml[at + 1] == '?' || xml[at + 1] == '!'))
    ++at;
  if (at == std::string_view::npos) return false;
  size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
  if (end == std::string_view::npos) return false;
  std::string closing = "</" + std::string(xml.substr(at + 1, end - at - 1)) + ">";
  while (!xml.empty() && std::isspace(static_cast<unsigned char>(xml.back()))) xml.remove_suffix(1);
  // A root with no content closes itself: "<root .../>" and nothing after it.
  bool selfClosed = xml.ends_with("/>") && xml.find('<', at + 1) == std::string_view::npos;
  return xml.ends_with(closing) || selfClosed;
}

// The workbook library does not check every write of its temporary files: a full disk can leave
// a zip that is whole but holds cut members. Every member must inflate to its stored size and
// checksum, and every XML member must close its root element.
bool WorkbookIsWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (zip.size() < 22) return false;
  const size_t eocd = zip.size() - 22;  // written without a comment
  if (zip.compare(eocd, 4, "PK\x05\x06") != 0) return false;
  size_t entries = Le(zip, eocd + 10, 2), at = Le(zip, eocd + 16, 4);
  for (size_t i = 0; i < entries; ++i) {
    if (at + 46 > zip.size() || zip.compare(at, 4, "PK\x01\x02") != 0) return false;
    uint32_t method = Le(zip, at + 10, 2), crc = Le(zip, at + 16, 4), packed = Le(zip, at + 20, 4),
             size = Le(zip, at + 24, 4), nameLen = Le(zip, at + 28, 2),
             skip = Le(zip, at + 30, 2) + Le(zip, at + 32, 2), local = Le(zip, at + 42, 4);
    if (at + 46 + nameLen > zip.size()) return false;
    std::string name = zip.substr(at + 46, nameLen);
    at += 46 + nameLen + skip;
    if (local + 30 > zip.size() || zip.compare(local, 4, "PK\x03\x04") != 0) return false;
    size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    if (data + packed > zip.size()) return false;
    std::optional<std::string> member = Inflated(std::string_view(zip).substr(data, packed), method, size);
    if (!member) return false;
    if (crc32(0, reinterpret_cast<const Bytef*>(member->data()), static_cast<uInt>(member->size())) != crc)
      return false;
    if ((name.ends_with(".xml") || name.ends_with(".rels")) && !XmlIsClosed(*member)) return false;
  }
  return true;
}


constexpr long kCellPadding = 120;        // twips a reader's cell takes beside its text
constexpr double kTwipsPerPixel = 15;     // a sheet's pixel at 96 to the inch
constexpr long kTallestRow = 409 * 20;    // twips: the tallest row a sheet keeps
constexpr size_t kLongestCellText = 32767;  // the longest text a cell holds

double Points(long twips) { return twips / 20.0; }

// The bytes of the UTF-8 character that starts with `lead`.
size_t Utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// "_x" and four hexadecimal digits and "_": the form in which a workbook writes a character that
// XML cannot carry. A reader takes such a run of a cell's own text for the character it names.
bool LooksEscaped(std::string_view text, size_t at) {
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return false;
  for (size_t k = at + 2; k < at + 6; ++k)
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  return true;
}

// A cell's text as the sheet holds it: the exported text (ExportedText: valid XML text, what the
// page shows), its underscore escaped ("_x005F_") where a run of it looks escaped, so that a
// reader shows it as it stands, and at most kLongestCellText bytes, never cut inside a character.
// The workbook library escapes the C0 controls itself but writes every other byte as it gets
// it: given bytes that are no UTF-8, a noncharacter or an encoded surrogate it writes a
// shared-strings part no reader can parse, and it ends the text at a NUL.
std::string CellText(std::string_view stored) {
  const std::string text = ExportedText(stored).toStdString();
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const bool escape = LooksEscaped(text, at);
    const std::string_view piece =
        escape ? std::string_view("_x005F_")
               : std::string_view(text).substr(at, Utf8Length(static_cast<unsigned char>(text[at])));
    if (out.size() + piece.size() > kLongestCellText) break;
    out += piece;
    at += escape ? 1 : piece.size();
  }
  return out;
}

// How the sheet prints: the platform's paper code and orientation of the report's pages, and
// margins that put the text where the pages have it (twips). A report page takes rowsPerPage
// twips of sheet rows, a little less than a printed page holds so that the readers' rounding
// of row heights never pushes a row onto a page of its own.
struct SheetPage {
  int paper = 9;
  bool landscape = false;
  long left = 0, right = 0, top = 0, bottom = 0;
  long rowsPerPage = 0;
};

constexpr long kPageSlack = 72;  // twips: a twentieth of an inch

// The paper of the page's size (either way round); for a size that is no known paper, the
// smallest known paper that holds it (the largest where none does: fitting takes care of it).
int PaperOf(long width, long height) {
  const long shortSide = std::min(width, height), longSide = std::max(width, height);
  int best = 0, largest = 9;
  double bestArea = 0, largestArea = 0;
  for (int code = 1; code < 256; ++code) {
    long w = 0, l = 0;
    if (!PaperTwips(code, w, l)) continue;
    if (std::labs(w - shortSide) <= 30 && std::labs(l - longSide) <= 30) return code;
    const double area = static_cast<double>(w) * l;
    if (area > largestArea) largestArea = area, largest = code;
    if (w >= shortSide && l >= longSide && (best == 0 || area < bestArea)) best = code, bestArea = area;
  }
  return best ? best : largest;
}

SheetPage SheetPageOf(const Document& doc, const Grid& grid) {
  SheetPage s;
  if (doc.pageCount() == 0) return s;
  const Page& page = doc.page(0);
  s.paper = PaperOf(page.width, page.height);
  s.landscape = page.width > page.height;
  if (grid.rows.empty()) return s;
  const GridExtent text = grid.extent();
  s.left = std::max(0L, text.left);
  s.right = std::max(0L, page.width - text.right);
  s.top = std::max(0L, text.top - kPageSlack);
  s.bottom = std::max(0L, page.height - text.bottom - kPageSlack);
  s.rowsPerPage = page.height - s.top - s.bottom - 2 * kPageSlack;
  return s;
}

// The cell formats of the workbook, one per kind of cell: the item's font and alignment, top
// aligned as on the page, lines wrapped at the cell's width, the decimals a number prints with
// (-1: a text).
class CellFormats {
 public:
  explicit CellFormats(lxw_workbook* wb) : wb_(wb) {}
  lxw_format* of(const PlacedItem& it, bool lines, int decimals) {
    const Key key{it.font.family, it.font.size, it.font.bold, it.font.italic, it.font.underline,
                  static_cast<int>(it.align), lines, decimals};
    lxw_format*& f = formats_[key];
    if (f) return f;
    f = workbook_add_format(wb_);
    format_set_font_name(f, it.font.family.c_str());
    format_set_font_size(f, it.font.size);
    if (it.font.bold) format_set_bold(f);
    if (it.font.italic) format_set_italic(f);
    if (it.font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    format_set_align(f, it.align == Align::Right    ? LXW_ALIGN_RIGHT
                        : it.align == Align::Center ? LXW_ALIGN_CENTER
                                                    : LXW_ALIGN_LEFT);
    format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (lines) format_set_text_wrap(f);
    if (decimals >= 0) {
      const std::string mask = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
      format_set_num_format(f, mask.c_str());
    }
    return f;
  }

 private:
  using Key = std::tuple<std::string, double, bool, bool, bool, int, bool, int>;
  lxw_workbook* wb_;
  std::map<Key, lxw_format*> formats_;
};

}  // namespace

void WriteXlsx(const Document& doc, const std::string& path, const ExportOptions& options) {
  const int pageHeader = static_cast<int>(SectionKind::PageHeader);
  const int pageFooter = static_cast<int>(SectionKind::PageFooter);
  // Page headers once: a page's header is written only where it differs from the page before
  // (a new document's header stays); the page footer only from the last page.
  std::vector<bool> headerChanged(doc.pageCount(), true);
  std::string before;
  for (int p = 0; p < doc.pageCount(); ++p) {
    std::string header;
    for (const auto& it : doc.page(p).items)
      if (it.band == pageHeader && it.kind == PlacedItem::Kind::Text)
        header += JoinedText(it.text) + '\x1f';
    headerChanged[p] = p == 0 || header != before;
    before = std::move(header);
  }
  auto wanted = [&](int page, const PlacedItem& it) {
    if (!options.excelHeadersOnce) return true;
    if (it.band == pageHeader) return static_cast<bool>(headerChanged[page]);
    if (it.band == pageFooter) return page == doc.pageCount() - 1;
    return true;
  };
  const Grid grid = BuildGrid(doc, wanted, kCellPadding);
  const SheetPage setup = SheetPageOf(doc, grid);

  WriteThroughTemporary(path, "Spreadsheet", [&](const std::string& temporary) {
    lxw_workbook_options wbOptions = {};
    wbOptions.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(temporary.c_str(), &wbOptions);
    if (!wb) throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be created");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Report");
    CellFormats formats(wb);

    // Sheet rows: the grid's rows, each report page but the last filled down to the sheet page's
    // foot so that a page of the report is a printed page of the sheet (also where a reader
    // paginates by itself), and a page break before each page.
    std::vector<lxw_row_t> sheetRow(grid.rows.size());
    std::vector<lxw_row_t> breaks;
    lxw_row_t next = 0;
    long used = 0;  // twips of the page's rows so far
    for (size_t r = 0; r < grid.rows.size(); ++r) {
      const GridRow& row = grid.rows[r];
      if (r == 0 || grid.rows[r - 1].page != row.page) {
        if (r > 0 && breaks.size() < LXW_BREAKS_MAX) breaks.push_back(next);
        used = 0;
      }
      used += row.height;
      const bool pageEnds = r + 1 < grid.rows.size() && grid.rows[r + 1].page != row.page;
      const long fill = pageEnds ? std::max(0L, setup.rowsPerPage - used) : 0;
      // The tallest row a sheet keeps is 409 points; what a row needs beyond it, and the filling,
      // go into rows of their own.
      sheetRow[r] = next;
      const long first = std::min(row.height, kTallestRow);
      worksheet_set_row(ws, next++, Points(first), nullptr);
      for (long rest = row.height - first + fill; rest > 0; rest -= kTallestRow)
        worksheet_set_row(ws, next++, Points(std::min(rest, kTallestRow)), nullptr);
    }
    for (const GridCell& c : grid.cells) {
      const PlacedItem& it = *c.item;
      const std::optional<PlainNumber> number =
          options.excelNumbersAsNumbers && !c.shared ? PlainNumberOf(it, c.text) : std::nullopt;
      const bool lines = it.wrap || c.text.find('\n') != std::string::npos;
      lxw_format* format = formats.of(it, lines, number ? number->decimals : -1);
      const lxw_row_t r0 = sheetRow[c.row0], r1 = sheetRow[c.row1];
      const auto c0 = static_cast<lxw_col_t>(c.col0), c1 = static_cast<lxw_col_t>(c.col1);
      if (r0 != r1 || c0 != c1) worksheet_merge_range(ws, r0, c0, r1, c1, "", format);
      if (number) {
        worksheet_write_number(ws, r0, c0, number->value, format);
      } else {
        worksheet_write_string(ws, r0, c0, CellText(c.text).c_str(), format);
      }
    }
    // Columns in whole pixels (96 to the inch), each edge at the pixel nearest its place on the
    // page, so that the columns together are as wide as the page's text.
    for (size_t c = 0; c < grid.columnCount(); ++c) {
      auto pixel = [&](long edge) { return std::lround((edge - grid.edges.front()) / kTwipsPerPixel); };
      const long width = std::max(1L, pixel(grid.right(c)) - pixel(grid.left(c)));
      worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                  static_cast<uint32_t>(width), nullptr);
    }
    // Printing: the report's paper and orientation, its text where the report puts it, one page
    // wide, a page of the sheet per page of the report.
    worksheet_set_paper(ws, static_cast<uint8_t>(setup.paper));
    if (setup.landscape) worksheet_set_landscape(ws);
    else worksheet_set_portrait(ws);
    worksheet_set_margins(ws, setup.left / 1440.0, setup.right / 1440.0, setup.top / 1440.0,
                          setup.bottom / 1440.0);
    worksheet_fit_to_pages(ws, 1, 0);
    if (!breaks.empty()) {
      breaks.push_back(0);
      worksheet_set_h_pagebreaks(ws, breaks.data());
    }
    lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
      throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be written: " + lxw_strerror(err));
    if (!WorkbookIsWhole(temporary))
      throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be written: the file was cut short");
  });
}

}  // namespace qz::report
