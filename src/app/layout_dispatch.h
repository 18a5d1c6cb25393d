// Windows printing of a layout record: the output word, the sector mode, the layout row and its
// report file, the page values, and the report routine of the row's style code, called once or,
// for sale invoices and transfer-outs sent to the printer, once per document and copy: pass k
// prints one copy with copy k's title (Job::CopyOfPass), as one call for all copies would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/job.h"
#include "base/value.h"

namespace qz::app {

// The output kind of an output word (exact, case-sensitive); any other word is 0 (preview).
int32_t OutputKindOf(std::string_view printToDevice);

// The routine of a style code: the document it prints, or nullptr when the code prints nothing.
// A code stored as text matches when it reads as the number; Null matches nothing.
const char* StyleCodeDocument(const Value& styleCode);

// Items 0, 3 and 4 are not used. Returns when the report routine returns, or at once when the
// layout record has no row or its style code prints nothing. A missing report file shows the
// "Report Format" message and ends the run (throws EndOfJob).
void WindowsPrintingCustom(Job& job, const std::string& item0, const std::string& recNm,
                           Value& recno, int16_t item3, const std::string& item4,
                           const std::string& copiesItem, const std::string& printToDevice,
                           std::string& transferOutText, int16_t forMail, std::string& pdfFileName,
                           std::string& pdfFileLocation);

}  // namespace qz::app
