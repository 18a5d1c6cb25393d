/*
 * Opens the report file, points its table 8 at the given connection, then reads the name of the
 * field "sno"; with its braces removed and split at dots, the result is 1 only when the second
 * piece reads SNO in any case.
 */
#include <algorithm>

#include "app/windows_routines.h"
#include "base/text.h"
#include "report/report.h"

namespace qz::app {

int16_t ReportFileHasSnoField(const std::string& reportPath, const std::string& connString) {
  report::ReportPtr rpt = report::Report::open(reportPath, 1);
  report::Table& table = rpt->table(8);
  table.clearConnectionProperties();
  table.addConnectionProperty("Connectionstring", connString);
  std::string name = table.fieldName("sno");
  std::erase(name, '{');
  std::erase(name, '}');
  std::vector<std::string> pieces = Split(name, ".");
  return pieces.size() > 1 && UCase(pieces[1]) == "SNO" ? 1 : 0;
}

}  // namespace qz::app
