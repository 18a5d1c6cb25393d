// Spreadsheet export as an xlsx workbook (libxlsxwriter): one sheet; every row of text items a
// row, every distinct left position a column; numbers as numbers with the decimals they print
// with. Asked for headers once, a page header is written only where it changes and the page
// footer only at the end.
#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "base/error.h"
#include "report/internal.h"

namespace qz::report {

namespace {

constexpr long kColumnMerge = 100;  // left positions closer than this share a column
constexpr double kTwipsPerChar = 110;
constexpr double kPointsPerLine = 15;  // the sheet's default row height

int DecimalsOf(const std::string& text) {
  auto dot = text.rfind('.');
  if (dot == std::string::npos) return 0;
  int n = 0;
  for (size_t i = dot + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++n;
  return n;
}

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
      if (it.band == pageHeader && it.kind == PlacedItem::Kind::Text) header += it.text + '\x1f';
    headerChanged[p] = p == 0 || header != before;
    before = std::move(header);
  }
  auto wanted = [&](int page, const PlacedItem& it) {
    if (!options.excelHeadersOnce) return true;
    if (it.band == pageHeader) return static_cast<bool>(headerChanged[page]);
    if (it.band == pageFooter) return page == doc.pageCount() - 1;
    return true;
  };
  // Columns from the left positions of every item written.
  std::set<long> xs;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const auto& row : TextRows(doc.page(p)))
      for (const PlacedItem* it : row.items)
        if (wanted(p, *it)) xs.insert(it->x);
  std::vector<long> columns;
  for (long x : xs)
    if (columns.empty() || x - columns.back() >= kColumnMerge) columns.push_back(x);
  auto columnOf = [&](long x) {
    auto it = std::upper_bound(columns.begin(), columns.end(), x);
    return static_cast<lxw_col_t>(it == columns.begin() ? 0 : (it - columns.begin()) - 1);
  };

  WriteThroughTemporary(path, "Spreadsheet", [&](const std::string& temporary) {
    lxw_workbook_options wbOptions = {};
    wbOptions.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(temporary.c_str(), &wbOptions);
    if (!wb) throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be created");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Report");
    // Text cells: plain or bold; a text of several lines wraps at its "\n" (and its row is as
    // tall as its lines).
    std::map<std::pair<bool, bool>, lxw_format*> textFormats;
    auto textFormat = [&](bool isBold, bool lines) -> lxw_format* {
      if (!isBold && !lines) return nullptr;
      auto& f = textFormats[{isBold, lines}];
      if (!f) {
        f = workbook_add_format(wb);
        if (isBold) format_set_bold(f);
        if (lines) format_set_text_wrap(f);
      }
      return f;
    };
    std::map<std::pair<int, bool>, lxw_format*> numberFormats;
    auto numberFormat = [&](int decimals, bool isBold) {
      auto& f = numberFormats[{decimals, isBold}];
      if (!f) {
        f = workbook_add_format(wb);
        std::string mask = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
        format_set_num_format(f, mask.c_str());
        if (isBold) format_set_bold(f);
      }
      return f;
    };

    lxw_row_t r = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
      for (const auto& row : TextRows(doc.page(p))) {
        std::map<lxw_col_t, std::vector<const PlacedItem*>> cells;
        for (const PlacedItem* it : row.items)
          if (wanted(p, *it)) cells[columnOf(it->x)].push_back(it);
        if (cells.empty()) continue;
        int rowLines = 1;
        for (const auto& [c, items] : cells) {
          const PlacedItem* it = items.front();
          if (items.size() == 1 && options.excelNumbersAsNumbers && it->value.isNumber()) {
            worksheet_write_number(ws, r, c, it->value.numberOr(0), numberFormat(DecimalsOf(it->text), it->font.bold));
          } else {
            std::string text;
            for (const PlacedItem* i : items) text += (text.empty() ? "" : " ") + i->text;
            int lines = LineCount(text);
            rowLines = std::max(rowLines, lines);
            worksheet_write_string(ws, r, c, text.c_str(), textFormat(it->font.bold, lines > 1));
          }
        }
        if (rowLines > 1) worksheet_set_row(ws, r, kPointsPerLine * rowLines, nullptr);
        ++r;
      }
    }
    for (size_t c = 0; c < columns.size(); ++c) {
      long span = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1440;
      worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                           std::max(2.0, std::round(span / kTwipsPerChar)), nullptr);
    }
    lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
      throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be written: " + lxw_strerror(err));
    if (!WorkbookIsWhole(temporary))
      throw Error(ErrorKind::FileIo, "Spreadsheet \"" + path + "\" cannot be written: the file was cut short");
  });
}

}  // namespace qz::report
