// The party passbook: a party's new ledger entries printed as the continuation of a physical
// passbook that stays in the printer between prints, into "print.txt" of the text folder. Each
// print starts below the line the last one reached (kept per party in passbookLine), leaves a
// gap of two lines after a given line, carries the balance over at the foot of a page, and can
// start a new page or start the book again from page 1. The entries are the rows of temp3, which
// the calling application fills before the job. Inside the documents library; the entry point is
// PrintPartyPassbook (app/routines.h).
//
// Contract:
// - The party code must be a whole number; it is bound in every statement, and only that
//   party's passbookLine rows are read, deleted or added. Any other code prints nothing (an empty
//   "print.txt"), touches no row and is traced.
// - The three numbers (gap line, new page, new book) that are not numbers count as 0 (traced):
//   such a value never starts the book again and never leaves a gap.
// - Starting the book again deletes the party's passbookLine rows and shows the message
//   "Insert PassBook from Page No. 1"; nothing more is printed and no row is added.
// - A print adds one passbookLine row: the line the print reached on the page. An entry's texts
//   print as text-mode values (a control character is a blank), so each entry takes exactly
//   the one line of paper the count gives it, and the row matches the book.
// - A page ends when the lines reach the page length or pass it: "Carry Forward" and the balance
//   on a line after the page's last, the page's opening lines and "Brought Forward" on the next
//   page. A print whose first entry would no longer fit on the page the book stands at skips to
//   that page's end and closes it the same way before its first entry (the entries already in
//   the book are never printed over); without entries it skips to the page's end alone.
// - "print.txt" is replaced (any file of that name, in any letter case, is deleted first); when
//   it cannot be created, written or closed the job's text output fails (exit status 3) with a
//   trace line.
// - An error that stops the print (the company database held by another job past the busy
//   timeout, a table missing, entries that cannot be read) changes no passbookLine row, removes
//   "print.txt" (no part of the print may reach the book while its line stays where it was) and
//   fails the job's output (exit status 3), traced.
#pragma once

#include <string>

namespace qz::text {

// The passbook's output file in `folder`, and the removal of any file of that name in any letter
// case (so that a print that does not start leaves no earlier page behind).
std::string PassbookOutputPath(const std::string& folder);
void RemovePassbookOutput(const std::string& folder);

}  // namespace qz::text
