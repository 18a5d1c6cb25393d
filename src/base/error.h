// Errors of the system. A failing step throws qz::Error; the routine that owns the step catches
// it, traces it and goes on by its own rule. Trace lines keep the form
// "<Proc> error. Err=<number>; Desc=<message>; Erl=<step>", with the number from the table below.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qz {

// One table of error kinds; number() gives the "Err=" number of a trace line.
enum class ErrorKind {
  TypeMismatch,      // a value that cannot be converted (13)
  Overflow,          // a 16-bit or 32-bit conversion out of range (6)
  DivisionByZero,    // (11)
  InvalidArgument,   // invalid procedure call or argument (5)
  FileNotFound,      // (53)
  FileIo,            // file could not be opened, written or closed (75)
  NoCurrentRecord,   // end or start of a recordset (3021)
  ItemNotFound,      // a field name the recordset does not have (3265)
  ObjectClosed,      // a recordset or connection that is not open (3704)
  SqlError,          // the database refused a statement (-2147217900)
  DatabaseOpen,      // the database could not be opened (-2147467259)
  ReportEngine,      // the report engine failed an operation (-2147206461)
  NotBuilt,          // a routine that is not available in this build (438)
};

int errorNumber(ErrorKind kind);

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, std::string message)
      : std::runtime_error(std::move(message)), kind_(kind) {}
  ErrorKind kind() const { return kind_; }
  int number() const { return errorNumber(kind_); }

 private:
  ErrorKind kind_;
};

// "<proc> error. Err=<n>; Desc=<text>; Erl=<step>"
std::string errorTraceText(std::string_view proc, const std::exception& e, int step);

}  // namespace qz
