// The grid a stock layout shows for data whose columns the calling application chooses (the
// custom report, the day book): a report or subreport whose details band is empty gets one column
// per field of its first table's bound data, headed by the field's name.
#pragma once

#include "report/report.h"

namespace qz::reports {

// For the report and each of its subreports with an empty details band: the columns that hold a
// value in some row (every column of data without rows) laid out across the page's printable
// width, each as wide as its heading, its widest figure and the widest word of its texts need (at
// least kMinColumnWidth); the room left over goes first to the columns whose texts would wrap (in
// proportion to what they lack for one line), the rest shared evenly; columns beyond the width are
// left out, traced. Numbers are right-aligned; a column of real numbers (amounts) prints them with two
// decimals, a column of whole numbers as they are. The headings stand at the foot of the page
// header (the report header of a subreport), which grows to hold them. A report without bound
// columns is left as it is.
void LayOutColumns(report::Report& report);

inline constexpr long kMinColumnWidth = 900;  // twips

}  // namespace qz::reports
