// Readers of the layout and settings tables: the layout row of a record name, the values the
// Windows layout dispatch takes from it, the sector mode of the company, and the keyed switches
// of `parameter2`. Every value from the job reaches the database bound, never spliced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/job.h"
#include "app/steps.h"
#include "base/value.h"
#include "db/connection.h"
#include "db/recordset.h"

namespace qz::app {

// "QUZR" when the company table has a row with sectorid 5, else "QUZW". Throws when the query
// fails; the callers then take "QUZW".
std::string ReadSectorMode(db::Connection& conn);

// The columns of `distributionparameter` that the Windows layout dispatch reads, for one record
// name (compared without regard to case; the first row counts).
db::Recordset OpenLayoutRow(db::Connection& conn, std::string_view recordName);

// The values of a layout row, as the report routines take them.
struct LayoutValues {
  Value reportFile;           // headline10
  Value styleCode;            // remarksstyle
  int16_t productOrder = 0;   // ProductOrder, rounded half to even
  PageValues page;            // all but `kind`; read only when customfooter is true
  int16_t balanceSwitch = 0;  // InWordsPosition rounded, then 1 -> 0, 2 -> 1, others kept
  bool adjustments = true;    // printcreditadj not 0 (Null counts as not 0)
  bool totals = true;         // Hlinestyle not 0 (Null counts as not 0)
};

// Reads the values of the current row. Each value is its own step: an unreadable value is traced
// through `steps` and keeps its starting value; a Null column leaves it without a trace.
LayoutValues ReadLayoutValues(const db::Recordset& row, Steps& steps);

// A layout column "read as a number and rounded": the leading number of its text, half to even.
int32_t LayoutNumber32(const Value& v);
int16_t LayoutNumber16(const Value& v);
// InWordsPosition to the balance switch.
int16_t BalanceSwitchOf(int16_t inWordsPosition);

// A `distributionpara` row pairs with the `distributionparameter` row when both record names,
// trimmed and upper-cased, agree.
bool LayoutRowsPair(const Value& recordName, const Value& recordName2);

// `FiledValue2` of the first `parameter2` row of a key (key compared without regard to case);
// nullopt when there is no row or the value is Null or empty. Throws when the query fails.
std::optional<Value> Parameter2Value2(db::Connection& conn, std::string_view key);
// A switch of `parameter2` that is on when a row of the key has FieldValue1 = 1.
bool Parameter2SwitchOn(db::Connection& conn, std::string_view key);
// `defaultprintset` counts as 2 only when its value reads whole as the number 2 ("2", " 2 ", 2).
bool IsDefaultPrintSetTwo(const std::optional<Value>& value);

}  // namespace qz::app
