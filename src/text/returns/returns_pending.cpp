// Returns blocks whose printing is not in this build yet: each traces that and prints nothing,
// so the document printers can call them. A block leaves this file when it is built.
#include "base/error.h"
#include "base/trace.h"
#include "text/returns/returns.h"

namespace qz::text {

namespace {

int64_t NotBuilt(std::string_view proc, int64_t& lineCounter) {
  Trace(errorTraceText(proc, Error(ErrorKind::NotBuilt, "not in this build"), 0));
  return lineCounter;
}

}  // namespace

int64_t PrintReturnsCustom(TextContext&, std::string_view, int64_t&, const Value&, const Value&,
                           int64_t& lineCounter, std::string_view, const TextRow&,
                           std::string_view) {
  return NotBuilt("PrintReturnsCustom", lineCounter);
}

int64_t PrintPurchaseReturnsCustom(TextContext&, std::string_view, int64_t&, const Value&,
                                   const Value&, int64_t& lineCounter, std::string_view,
                                   const TextRow&, std::string_view) {
  return NotBuilt("PrintPurchaseReturnsCustom", lineCounter);
}

}  // namespace qz::text
