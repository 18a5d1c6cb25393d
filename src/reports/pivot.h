// The variety pivot: the derived table of a document's variety quantities per line, joined to the
// lines as AA. Quantity rows (QFR 'Q'), free rows ('F') and the third kind ('R') each carry their
// slots into a group of columns of their own; the groups are summed per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/frame.h"

namespace qz::reports {

struct PivotSpec {
  std::string table;          // saleDetailVariety, InDetailVariety, OutDetailVariety, ...
  bool entType = false;       // the table carries ENTTYPE
  int branchEntType = 0;      // two-slot form: entry type tested in every branch (0: none)
  std::string lines;          // the lines table as the join names it
  std::string lineNumber;     // INVNO or Creditno
  bool numericKey = false;    // the lines' number is numeric: it is matched with Val(AA.INVNO)
};
// Fifteen slots: UV1..UV15, FUV1..FUV15, RUV1..RUV15. A row with a Null QFR counts as Q.
Sql VarietyPivot15(const PivotSpec& spec, const std::vector<std::string>& numbers);
// Two slots: QuantityStrip, QuantityTab, QTYFREESTRIP, QTYFREETAB, RPLQTYSTRIP, RPLQTYTAB.
Sql VarietyPivot2(const PivotSpec& spec, const std::vector<std::string>& numbers);
// "AA.UV1 As UV1, ..." (45 columns) and the six two-slot columns.
std::string PivotColumns15();
std::string PivotColumns2();

}  // namespace qz::reports
