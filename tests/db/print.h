// Values shown readably in test messages.
#pragma once

#include <ostream>

#include "base/value.h"

namespace qz {
inline void PrintTo(const Value& v, std::ostream* os) {
  static const char* const kinds[] = {"Empty", "Null", "Boolean", "Integer", "Double", "Date", "Text"};
  *os << kinds[static_cast<int>(v.kind())] << "(" << v.debugString() << ")";
}
}  // namespace qz
