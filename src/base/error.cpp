/*
 * Gives each error kind its trace number from a fixed table and builds the trace line of a caught
 * exception.
 */
#include "base/error.h"

namespace qz {

namespace {

struct ErrorNumberRow {
  ErrorKind kind;
  int number;
};

// Searched in order and the first match is used, so the order of the rows does not matter.
constexpr ErrorNumberRow kErrorNumbers[] = {
    {ErrorKind::TypeMismatch, 13},
    {ErrorKind::Overflow, 6},
    {ErrorKind::DivisionByZero, 11},
    {ErrorKind::InvalidArgument, 5},
    {ErrorKind::FileNotFound, 53},
    {ErrorKind::FileIo, 75},
    {ErrorKind::NoCurrentRecord, 3021},
    {ErrorKind::ItemNotFound, 3265},
    {ErrorKind::ObjectClosed, 3704},
    {ErrorKind::SqlError, -2147217900},
    {ErrorKind::DatabaseOpen, -2147467259},
    {ErrorKind::ReportEngine, -2147206461},
    {ErrorKind::NotBuilt, 438},
};

}  // namespace

int errorNumber(ErrorKind kind) {
  for (const auto& row : kErrorNumbers)
    if (row.kind == kind) return row.number;
  // A kind absent from the table takes the number of InvalidArgument (5); that row is present, so
  // this call ends.
  return errorNumber(ErrorKind::InvalidArgument);
}

std::string errorTraceText(std::string_view proc, const std::exception& e, int step) {
  int number = errorNumber(ErrorKind::InvalidArgument);
  // Any exception that is not a qz::Error is traced with 5. For example, Overflow in "Load" at
  // step 3 gives "Load error. Err=6; Desc=...; Erl=3".
  if (const auto* err = dynamic_cast<const Error*>(&e)) number = err->number();
  std::string out(proc);
  out += " error. Err=";
  out += std::to_string(number);
  out += "; Desc=";
  out += e.what();
  out += "; Erl=";
  out += std::to_string(step);
  return out;
}

}  // namespace qz
