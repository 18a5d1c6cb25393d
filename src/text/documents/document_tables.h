// The document tables the text printers accept from a job. A job names its header and detail
// tables ("DOSP_PREVIEW" fields 5 and 6); a printer puts into its statements only the spelling
// this catalogue holds for the name, never the job's text, and refuses a name it does not hold.
//
// Contract:
// - A name is found without regard to letter case, exactly otherwise (" sale" is no table).
// - `numberColumn` is the document number of the table (header and lines carry it under the same
//   name); `positionColumn` (detail tables) orders a document's lines and pairs each with its
//   `temp4` row; "" where no printer reads one yet.
// - A printer that needs a table of its own adds a row here.
#pragma once

#include <string_view>

namespace qz::text {

enum class TableRole { Header, Detail };

struct DocumentTable {
  std::string_view name;            // as the schema spells it
  TableRole role;
  std::string_view numberColumn;    // "invno", "sno", "creditno", "mno", ...
  std::string_view positionColumn;  // detail tables: the line position; else ""
};

const DocumentTable* FindDocumentTable(std::string_view name, TableRole role);

}  // namespace qz::text
