// Scratch rows kept per job: the tables a job empties (or clears for its documents), refills and
// reads back itself live on the job's own connection, not in the company file.
//
// Contract:
// - KeepScratchInJob(conn, table) gives the connection its own copy of the table in its TEMP
//   schema (in memory): the company file's definition (column types, COLLATE NOCASE, defaults),
//   its indexes and its triggers (the counter columns' numbering). For every statement of the
//   connection that names the table without a schema, the copy then stands in for the company
//   file's table, statements prepared before included. The copy starts empty.
// - Call it where a routine refills the table, before the first write: the routine reads only
//   the rows it wrote. A table whose rows the calling application writes for a job to read
//   (temp1 for the day book, temp3 for the passbook) is kept in the job only by the routines that
//   empty it first; every other reader keeps reading the company file's rows.
// - A transaction that writes only kept rows touches no page of the company file: no journal
//   and no wait for the disk. Write-backs to the company file's own tables (print counters,
//   component names, ...) made in the same transaction commit durably as before.
// - Two jobs never see each other's kept rows (each connection has its own copy), and the rows
//   go when the connection closes: nothing outside the job reads them.
// - With QUZPRTWN_SCRATCH_IN_FILE=1 in the environment a job keeps its scratch rows in the
//   company file's tables, as the tables' lifecycle was before (to look at the rows a job wrote,
//   from support or from a test that runs the executable); the commits then wait for the disk.
// - Calling it again is cheap and changes nothing while the copy exists. When the transaction
//   the copy was made in rolls back, the copy goes with it and the next call makes it again.
// - Nothing is thrown. A table the company file lacks gets no copy (its statements fail as they
//   would have); a definition that cannot be copied is traced, naming the table, and the job
//   goes on with the company file's table, as it did before copies were kept. The result tells
//   whether the connection holds its copy.
#pragma once

#include <string_view>

#include "db/connection.h"

namespace qz::db {

enum class ScratchTable {
  TaxLines,          // temp4
  TaxPerAccount,     // Invtaxdetail
  ReportSummary,     // temp3
  ManufacturerRows,  // temp1
};

// How a scratch table is used: its name in the company file, how a job refills it, and who
// reads rows of it that the job did not write (those readers keep the company file's rows).
struct ScratchTableUse {
  ScratchTable table;
  std::string_view name;
  std::string_view refill;
  std::string_view othersRows;
};

const ScratchTableUse& ScratchUseOf(ScratchTable table);

bool KeepScratchInJob(Connection& conn, ScratchTable table);

// Whether the connection holds its own copy of the table now.
bool ScratchKeptInJob(const Connection& conn, ScratchTable table);

}  // namespace qz::db
