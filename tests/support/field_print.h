// How a test failure shows a field of a text line (text/page/number_field.h).
#pragma once

#include <ostream>

#include "support/fixture.h"
#include "text/page/number_field.h"

namespace qz::text {

inline void PrintTo(const FieldText& f, std::ostream* os) {
  *os << "[" << qz::test::Visible(f.text) << "]";
  if (f.tooWide()) *os << ", whole [" << qz::test::Visible(f.wide) << "]";
}

}  // namespace qz::text
