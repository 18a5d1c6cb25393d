// The layout loader with the formula language: a layout read from any text, its tables bound to
// rows of every kind of value, laid out into pages (every formula compiled and evaluated) and
// into the text export's grid, and written again: what loads must write back to text that loads
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/value.h"
#include "db/recordset.h"
#include "fuzz_home.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/report.h"

namespace {

// Rows for a table: a number, a text with a line break, a date, Null, a text number, a date
// number outside the calendar.
qz::db::Recordset RowsFor(const qz::report::Table& t) {
  using qz::Value;
  std::vector<std::string> columns = t.fields();
  std::vector<std::vector<Value>> rows;
  const Value kinds[] = {Value(12.5),    Value("A-1\r\nB"), Value::date(45292),
                         Value::null(),  Value("0042"),     Value::date(1e300)};
  constexpr size_t kKinds = sizeof kinds / sizeof kinds[0];
  for (int r = 0; r < 3; ++r) {
    std::vector<Value> row;
    for (size_t c = 0; c < columns.size(); ++c) row.push_back(kinds[(r + c) % kKinds]);
    rows.push_back(std::move(row));
  }
  return qz::db::Recordset(columns, std::move(rows));
}

void Bind(qz::report::Report& r) {
  for (int i = 1; i <= r.tableCount(); ++i) r.table(i).bind(RowsFor(r.table(i)));
  for (const std::string& name : r.subreportNames()) {
    try {
      qz::report::Report& sub = r.openSubreport(name);
      for (int i = 1; i <= sub.tableCount(); ++i) sub.table(i).bind(RowsFor(sub.table(i)));
    } catch (const qz::Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qz::report;
  (void)qz::fuzz::FuzzHome();
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  ReportPtr r;
  try {
    r = Report::fromXml(xml, qz::fuzz::FuzzHome() + "/fuzz.rpt");
  } catch (const qz::Error&) {
    return 0;
  }
  const std::string written = r->toXml();
  // A layout must survive its own writing: what it writes loads, and loads to the same bytes.
  try {
    if (Report::fromXml(written, qz::fuzz::FuzzHome() + "/fuzz.rpt")->toXml() != written) std::abort();
  } catch (const qz::Error&) {
    std::abort();
  }
  try {
    Bind(*r);
    (void)TextGrid(*r->render(), ExportOptions{});
  } catch (const qz::Error&) {
  }
  return 0;
}
