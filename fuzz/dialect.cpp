// The Access-dialect translator: any text either translates or is refused with qz::Error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "db/dialect.h"
#include "fuzz_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)qz::fuzz::FuzzHome();
  std::string_view sql(reinterpret_cast<const char*>(data), size);
  try {
    qz::db::Translation t = qz::db::TranslateAccess(sql);
    (void)t;
  } catch (const qz::Error&) {
  }
  return 0;
}
