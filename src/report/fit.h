// The fit report: what of a laid-out document does not show as its layout means it. Every text is
// set in its own font exactly as the painter and the PDF writer draw it (pdf_text.h), and
// - a text that does not fit its box is reported with what of it is drawn: a right-aligned amount
//   too wide for its field loses its first digits to the box's edge ("10779.12" is drawn as
//   ".0779.12"), a text of more lines than a box that does not grow holds loses the lines below;
// - two texts that stand too close on a page are reported: the ink of two texts on one line must
//   stand apart by at least kFitGap, 4 points whatever their fonts, so that a reader sees two
//   columns and not one phrase ("1710.00 12.00" read as one amount and its rate, "Balance Entry
//   No." as one caption). A program that reads the page's text back (pdftotext) keeps two words
//   on one line unless about an em of their font stands between them: more than this asks;
// - rows of a listing that stand apart are reported: two items of one row of a block (document.h)
//   that do not share their page, top and height; and two lists side by side that are no block
//   (texts of several lines starting on one top, boxes apart) whose line k do not start on one
//   height, to within half a line of the smaller font: a name wrapped in one list has pushed its
//   later lines below the other list's (an account standing beside another account's tax);
// - pages that break where the document's structure (document.h) says they must not: a heading
//   with no row of its listing under it on its page ("HSN-wise tax summary" and its captions
//   ending a page), a total with no row of its listing above it on its page (the lines' Total row
//   beginning a page), and a kept group whose items stand on more than one page (a signature cut
//   in two, or on another page than the grand total it is kept with). A listing without rows has
//   no heading or total to report.
// Texts of size 0 (hidden) and empty texts are never reported. Lines, boxes, pictures and bar codes
// are not looked at, but for a kept group standing apart.
//
// Contract: CheckFit looks at a finished document and changes nothing; it is for tests and for the
// trace. With QUZPRTWN_FIT_REPORT=1 in the environment, every report laid out writes one trace line
// per problem (at most kFitTraceLines per layout, then one line with the count left out), each
// beginning "Report fit: ".
#pragma once

#include <string>
#include <vector>

#include "report/document.h"

namespace qz::report {

inline constexpr long kFitGap = 80;  // twips
inline constexpr int kFitTraceLines = 200;

struct FitProblem {
  enum class Kind { Cut, Overlap, RowsApart, HeadingAlone, TotalAlone, KeptApart };
  Kind kind = Kind::Cut;
  int page = 0;            // 0-based
  std::string name, text;  // the object and its text
  FontSpec font;
  long x = 0, y = 0, w = 0, h = 0;  // its box on the page
  std::string shown;                // Cut: what of the text is drawn whole ("" when nothing)
  std::string otherName, otherText; // Overlap, RowsApart, KeptApart: the other text (RowsApart: its
                                    // line; KeptApart: an item of the group on another page)
  long gap = 0;                     // Overlap: room between their inks, twips (negative: overlap);
                                    // RowsApart: how far the other's line stands below (above)
  int row = 0;                      // RowsApart: the row (line of the lists) from 0; `text` is
                                    // this one's line of it
  int otherPage = 0;                // RowsApart, KeptApart: the page of the other text
};

std::vector<FitProblem> CheckFit(const Document& doc);
// Only the page breaks of CheckFit (HeadingAlone, TotalAlone, KeptApart): read from the items'
// structure, nothing measured.
std::vector<FitProblem> CheckPageBreaks(const Document& doc);

// One line for a trace or a test's message: "page 1: TotalTaxAmt "10779.12" is drawn as
// ".0779.12" (box 660 x 230 at 9150,880; DejaVu Sans 7 bold)".
std::string DescribeFit(const FitProblem& problem);

// With QUZPRTWN_FIT_REPORT=1: the problems of a document laid out from `layout` (its file or its
// title), traced.
void TraceFit(const Document& doc, const std::string& layout);

}  // namespace qz::report
