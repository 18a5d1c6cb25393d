// The sizes of the size columns: the rows of SizeMaster in the order the database returns them
// (insertion order). The k-th size (1-based) is the k-th size column of every grid that has one,
// and a line's quantity of that size is its field SizeQuantityField(k). The product column table
// and the printers that print size quantities all read the list through this one helper, so
// captions and quantities pair by the same k.
#pragma once

#include <string>
#include <vector>

#include "db/connection.h"

namespace qz::text {

// Each row's `size`, trimmed, as a text-mode caption (Windows-1252); a Null size gives "".
// Throws qz::Error when the table cannot be read.
std::vector<std::string> ReadSizeMaster(db::Connection& company);

// The line field holding the quantity of the k-th size: "s1", "s2", ...
std::string SizeQuantityField(int k);

}  // namespace qz::text
