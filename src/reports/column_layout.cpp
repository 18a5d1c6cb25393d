// The grid of columns laid out from the bound data.
#include "reports/column_layout.h"

#include <algorithm>
#include <cmath>

#include "base/convert.h"
#include "base/format.h"
#include "base/text.h"
#include "base/trace.h"

namespace qz::reports {

namespace {

constexpr long kRowHeight = 260;
constexpr long kHeadingHeight = 280;
constexpr long kColumnGap = 100;  // between a column's box and the next: 4 points of ink and more

struct ColumnKind {
  bool number = false;
  bool real = false;  // amounts: some value is a real number, not a whole one
};

// A column with a value in some row (or any column of a table without rows).
bool HasValues(const report::Table& table, size_t column) {
  if (table.rows().empty()) return true;
  for (const auto& row : table.rows())
    if (!row[column].isMissing() && !(row[column].isText() && Trim(row[column].text()).empty()))
      return true;
  return false;
}

// Numbers right-aligned; a column that holds real numbers (the amounts of a day book, kept as
// real numbers whether or not they have paise) prints them with two decimals, a column of whole
// numbers (counts, codes) as they are.
ColumnKind KindOf(const report::Table& table, size_t column) {
  ColumnKind k;
  for (const auto& row : table.rows()) {
    const Value& v = row[column];
    if (v.isMissing()) continue;
    if (!v.isNumber()) return {};
    k.number = true;
    if (v.kind() == Value::Kind::Double) k.real = true;
  }
  return k;
}

// The room a column needs: its heading, its widest figure (a number is never cut) and the
// widest word of its texts (a text wraps between words), at least kMinColumnWidth; and the room
// it would like: its widest text on one line.
struct Room {
  long need = 0, want = 0;
};
Room RoomOf(const report::Table& table, size_t column, const ColumnKind& kind,
            const report::FontSpec& font) {
  report::FontSpec bold = font;
  bold.bold = true;
  long need = report::TextWidth(bold, table.columnNames()[column]);
  long want = need;
  for (const auto& row : table.rows()) {
    const Value& v = row[column];
    if (v.isMissing()) continue;
    const std::string text = kind.real ? Format(v, "0.00") : CStr(v);
    const long whole = report::TextWidth(font, text);
    want = std::max(want, whole);
    if (kind.number) {
      need = std::max(need, whole);
      continue;
    }
    for (const std::string& word : Split(Replace(text, "\n", " "), " "))
      need = std::max(need, report::TextWidth(font, word));
  }
  const long margin = kColumnGap + 20;
  need = std::max(kMinColumnWidth, need + margin);
  return {need, std::max(need, want + margin)};
}

report::Section* FirstOf(report::Report& r, report::SectionKind kind) {
  for (int i = 1; i <= r.sectionCount(); ++i)
    if (r.section(i).kind == kind) return &r.section(i);
  return nullptr;
}

void LayOut(report::Report& r, long width, bool subreport) {
  report::Section* details = FirstOf(r, report::SectionKind::Details);
  if (!details || !details->objects.empty() || r.tableCount() == 0) return;
  const report::Table& table = r.table(1);
  std::vector<size_t> columns;  // the columns that hold a value
  for (size_t c = 0; c < table.columnNames().size(); ++c)
    if (HasValues(table, c)) columns.push_back(c);
  if (columns.empty()) return;
  // Columns from the left as long as their room fits the width; the room left over is shared.
  report::FontSpec font;
  font.size = 8;
  std::vector<ColumnKind> kinds;
  std::vector<long> widths, wants;
  long used = 0;
  for (size_t c : columns) {
    const ColumnKind kind = KindOf(table, c);
    const Room room = RoomOf(table, c, kind, font);
    if (!widths.empty() && used + room.need > width) break;
    kinds.push_back(kind);
    widths.push_back(room.need);
    wants.push_back(room.want);
    used += room.need;
  }
  const size_t shown = widths.size();
  if (shown < columns.size())
    Trace("Columns of " + table.name() + ": " + std::to_string(columns.size() - shown) +
          " of " + std::to_string(columns.size()) + " do not fit the page and are left out");
  // The room left goes first to the columns whose texts would wrap, in proportion to what they
  // lack for one line each; what is left after that is shared evenly.
  long leftOver = std::max(0L, width - used);
  long lacking = 0;
  for (size_t c = 0; c < shown; ++c) lacking += wants[c] - widths[c];
  if (lacking > 0) {
    const long share = std::min(leftOver, lacking);
    long given = 0;
    for (size_t c = 0; c < shown; ++c) {
      const long more = static_cast<long>(static_cast<double>(wants[c] - widths[c]) * share / lacking);
      widths[c] += more;
      given += more;
    }
    leftOver -= given;
  }
  const long extra = leftOver / static_cast<long>(shown);
  report::Section* heads =
      FirstOf(r, subreport ? report::SectionKind::ReportHeader : report::SectionKind::PageHeader);
  const long headTop = heads ? heads->height : 0;
  long left = 0;
  for (size_t c = 0; c < shown; ++c) {
    const std::string& name = table.columnNames()[columns[c]];
    const ColumnKind& kind = kinds[c];
    const long each = widths[c] + extra;
    report::ReportObject field;
    field.name = "Column" + std::to_string(c + 1);
    field.kind = report::ObjectKind::Field;
    field.left = left;
    field.width = each - kColumnGap;
    field.height = kRowHeight - 20;
    field.source = "{" + table.name() + "." + name + "}";
    field.font = font;
    field.wrap = true;  // a long text wraps in its column and the row grows
    field.canGrow = true;
    field.align = kind.number ? report::Align::Right : report::Align::Left;
    if (kind.real) field.format = "0.00";
    left += each;
    details->objects.push_back(field);
    if (!heads) continue;
    report::ReportObject head = field;
    head.name = "Heading" + std::to_string(c + 1);
    head.kind = report::ObjectKind::Text;
    head.top = headTop;
    head.source = name;
    head.format.clear();
    head.font.bold = true;
    head.canGrow = false;
    heads->objects.push_back(head);
  }
  details->height = std::max(details->height, kRowHeight);
  if (heads) {
    report::ReportObject rule;
    rule.name = "HeadingRule";
    rule.kind = report::ObjectKind::Line;
    rule.top = headTop + kHeadingHeight - 20;
    rule.width = width;
    heads->objects.push_back(rule);
    heads->height = headTop + kHeadingHeight;
  }
}

}  // namespace

void LayOutColumns(report::Report& report) {
  const bool landscape = report.orientation() == 2;
  const long paper = landscape ? report.paperLength() : report.paperWidth();
  const long width = std::max(kMinColumnWidth, paper - report.leftMargin() - report.rightMargin());
  LayOut(report, width, false);
  for (const std::string& name : report.subreportNames())
    if (report::Report* sub = report.findSubreport(name)) LayOut(*sub, width, true);
  report.discardSavedData();
}

}  // namespace qz::reports
