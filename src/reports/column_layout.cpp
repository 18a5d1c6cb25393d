// The grid of columns laid out from the bound data.
#include "reports/column_layout.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "base/trace.h"

namespace qz::reports {

namespace {

constexpr long kRowHeight = 260;
constexpr long kHeadingHeight = 280;

struct ColumnKind {
  bool number = false;
  bool fraction = false;
};

// A column with a value in some row (or any column of a table without rows).
bool HasValues(const report::Table& table, size_t column) {
  if (table.rows().empty()) return true;
  for (const auto& row : table.rows())
    if (!row[column].isMissing() && !(row[column].isText() && Trim(row[column].text()).empty()))
      return true;
  return false;
}

ColumnKind KindOf(const report::Table& table, size_t column) {
  ColumnKind k;
  for (const auto& row : table.rows()) {
    const Value& v = row[column];
    if (v.isMissing()) continue;
    if (!v.isNumber()) return {};
    k.number = true;
    const double x = v.numberOr(0);
    if (x != std::floor(x)) k.fraction = true;
  }
  return k;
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
  const size_t fit = static_cast<size_t>(std::max(1L, width / kMinColumnWidth));
  const size_t shown = std::min(columns.size(), fit);
  if (shown < columns.size())
    Trace("Columns of " + table.name() + ": " + std::to_string(columns.size() - shown) +
          " of " + std::to_string(columns.size()) + " do not fit the page and are left out");
  const long each = width / static_cast<long>(shown);
  report::Section* heads =
      FirstOf(r, subreport ? report::SectionKind::ReportHeader : report::SectionKind::PageHeader);
  const long headTop = heads ? heads->height : 0;
  for (size_t c = 0; c < shown; ++c) {
    const std::string& name = table.columnNames()[columns[c]];
    const ColumnKind kind = KindOf(table, columns[c]);
    report::ReportObject field;
    field.name = "Column" + std::to_string(c + 1);
    field.kind = report::ObjectKind::Field;
    field.left = static_cast<long>(c) * each;
    field.width = each - 60;
    field.height = kRowHeight - 20;
    field.source = "{" + table.name() + "." + name + "}";
    field.font.size = 8;
    field.wrap = true;  // a long text wraps in its column and the row grows
    field.canGrow = true;
    field.align = kind.number ? report::Align::Right : report::Align::Left;
    if (kind.fraction) field.format = "0.00";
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
