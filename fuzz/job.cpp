// The job as the caller hands it over in a parameter file: the file read (UTF-8 or
// Windows-1252, a BOM skipped), the items cut at "|QUZ|" and the "@" fields, every item the
// start-up reads as a number, a date, a number list or the WhatsApp item, and the traced forms.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/job_items.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/number_list.h"
#include "base/trace.h"
#include "db/connection.h"
#include "fuzz_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qz;
  static const std::string file = fuzz::FuzzHome() + "/job.txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string text;
  bool wasCp1252 = false;
  try {
    text = app::ReadParameterFile(file, wasCp1252);
  } catch (const Error&) {
    return 0;
  }
  Trace("Main start. Command=" + app::TraceJobText(MaskSecrets(text)));
  (void)app::CharacterCount(text);
  const auto items = app::SplitJob(text, app::kItemSeparator);
  (void)app::FindWhatsAppMobileParam(items);
  for (size_t i : {3u, 5u, 13u}) {
    if (i >= items.size()) break;
    try {
      (void)app::ItemNumber(items[i]);
    } catch (const Error&) {
    }
  }
  if (items.size() > 2) (void)SplitNumberList(items[2], "Fuzz");
  if (items.size() > 10) (void)db::DatabaseFileOf(items[10]);
  const auto fields = app::SplitJob(text, app::kFieldSeparator);
  for (size_t i : {2u, 4u, 5u}) {
    if (i >= fields.size()) break;
    (void)ParseDateText(fields[i]);
    (void)SplitNumberList(fields[i], "Fuzz");
  }
  return 0;
}
