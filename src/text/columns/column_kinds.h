// The catalogue of the product grid's column kinds: one row of data per kind, in the fixed order
// in which the column table builder walks them. A kind names its layout fields exactly as the
// layout tables spell them (column names are matched without regard to case) and the caption
// rule that fits its caption; the rules themselves live in caption_fit.h.
#pragma once

#include <span>
#include <string_view>

#include "text/columns/caption_fit.h"

namespace qz::text {

// Which layout row holds the kind's flag, position and caption.
enum class LayoutSide {
  First,   // LayoutRow: the distributionparameter row
  Second,  // LayoutRow2: the distributionpara row
};

// What the kind stands behind. In normal operation the three forms of the second-row test agree;
// the builder evaluates the test once per build.
enum class ColumnGate {
  None,     // always runs
  Inner,    // always runs; the second row only chooses the caption rule (trade and sale rate)
  Block,    // runs only when the second row counts (kinds 29 to 41, tested once)
  PerKind,  // runs only when the second row counts (kinds 42 to 69, tested before each)
};

enum class CaptionRule {
  Trimmed,            // emptiness test, then the trimmed caption
  BoldProduct,        // as Trimmed; with productDosStyle 1 the bold product caption
  RightSetWhenFits,   // emptiness test, right-set in `width` when at most `fitTest` long
  RateLadder,         // the trade-rate and sale-rate rule, by the second row (size on it)
  Quantity,           // the quantity caption of the qtyfreelot code set
  Free,               // the free entry or the join, by the qtyfreelot code set
  LetterAligned,      // first fill in the 5-6-7-9 width, then the alignment letter
  Ladder,             // emptiness test, right-set in the width of `ladder` on `size`
  Sizes,              // one entry per SizeMaster row
  CutToSize,          // godown and rack: no caption when empty, cut to `size`, not padded
  ReplacementQuantity,  // the quantity rule under codes 6 to 8, else the 5-6-7-9 ladder
  TrimmedOrEmpty,     // the trimmed caption; a blank field gives the empty text
  RightSetAlways,     // right-set in `width`, no emptiness test
  Hsn,                // the HSN caption
};

struct ColumnKind {
  int number;             // place in the walk, 1 to 69
  std::string_view name;  // the kind, named by its flag
  LayoutSide side;
  ColumnGate gate;
  std::string_view flag;
  std::string_view position;
  std::string_view caption;  // empty for the size columns (their captions come from SizeMaster)
  CaptionRule rule;
  // The size field (width, ladder or step); for the trade and sale rate it lies in LayoutRow2.
  std::string_view size = {};
  // The alignment field; for the product kind the print-mode field `printmidstyle`.
  std::string_view align = {};
  int width = 0;    // RightSetWhenFits, RightSetAlways
  int fitTest = 0;  // RightSetWhenFits: the longest caption that is right-set
  SizeLadder ladder = kLadder5679;  // Ladder
  char fixedLetter = 0;  // LetterAligned without an alignment field: the letter it always uses
};

// All 69 kinds in the order of the walk.
std::span<const ColumnKind> ProductColumnKinds();
// The kind of that flag name (matched without regard to case); nullptr when there is none.
const ColumnKind* FindColumnKind(std::string_view name);

}  // namespace qz::text
