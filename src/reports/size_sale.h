// The size-wise sale report's own pieces besides the frame.
#pragma once

#include <string_view>

namespace qz::reports {

// More copies than any copy-title table holds; a larger answer is cut to it (traced).
inline constexpr int kMostCopies = 999;

// The copies typed into the input box: the whole number the answer starts with (2.5 gives 2,
// "4 copies" gives 4); no number, or one not above 0, gives 1; above kMostCopies, kMostCopies.
int CopiesOfAnswer(std::string_view answer);

}  // namespace qz::reports
