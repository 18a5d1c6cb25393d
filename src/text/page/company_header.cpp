/*
 * Prints the fixed company header into ctx.out, switching between condensed, normal and
 * double-width text with DC2, SI and SO. count adds one per line the routine treats as printed,
 * each line of the party list included.
 */
#include "text/page/company_header.h"

#include <cmath>
#include <string>

#include "base/convert.h"
#include "base/text.h"
#include "text/page/align.h"
#include "text/page/escp.h"

namespace qz::text {

namespace {
constexpr int64_t kListWidth = 135;

// The company field trimmed; "" when absent (Null, unreadable).
std::string Company(const TextContext& ctx, std::string_view name) {
  return Trim(ctx.companyRow.textOr(name));
}

std::vector<std::string> PartyList(TextContext& ctx) {
  std::vector<std::string> names;
  if (!ctx.company) return names;
  try {
    db::Recordset rs =
        ctx.company->query("select party.prefby from party where accounttype=2 order by prefby");
    // A failing query or read is traced as step 11 and keeps the names read before it.
    for (; !rs.eof(); rs.moveNext()) names.push_back(ToTextMode(rs.field("prefby")).textOrEmpty());
  } catch (const std::exception& e) {
    TraceStepError("PrintCompanyHeaderFixed", e, 11);
  }
  return names;
}

void WriteListLine(TextContext& ctx, const std::string& list) {
  // Centres by the trimmed length within 135 columns: a 35-character list starts at column 50; a
  // list of 133 or more starts at column 1.
  double c = std::nearbyint((kListWidth - static_cast<double>(Trim(list).size())) / 2);
  ctx.out.moveTo(c < 1 ? 1 : static_cast<int64_t>(c));
  ctx.out.text(list);
  ctx.out.lineEnd();
}
}  // namespace

int64_t PrintCompanyHeaderFixed(TextContext& ctx) {
  TextWriter& out = ctx.out;
  int64_t count = 0;
  std::string name = Company(ctx, "name"), bstno = Company(ctx, "bstno"),
              address1 = Company(ctx, "address1"), phone1 = Company(ctx, "phone1"),
              phone2 = Company(ctx, "phone2"), cstno = Company(ctx, "cstno"),
              address2 = Company(ctx, "address2"), nature = Company(ctx, "nature"),
              dlno = Company(ctx, "dlno");
  bool natureDone = false;

  out.byte(escp::kDC2);
  out.byte(escp::kSO);
  out.textAt(1, AlignCenter(name, 40));
  out.lineEnd();
  ++count;

  out.byte(escp::kDC2);
  if (!bstno.empty()) out.textAt(1, Left(bstno, 20));
  out.byte(escp::kDC2);
  if (!address1.empty()) out.textAt(21, AlignCenter(address1, 40));
  // The two phones are joined without a separator and cut or padded to exactly 25 columns.
  std::string phones = LeftSet(phone1 + phone2, 25);
  out.byte(escp::kSI);
  out.textAt(68, phones);
  out.lineEnd();
  out.byte(escp::kDC2);
  ++count;

  if (!cstno.empty()) out.textAt(1, Left(cstno, 20));
  out.byte(escp::kDC2);
  if (!address2.empty()) {
    out.textAt(21, AlignCenter(address2, 40));
    ++count;
  } else if (!nature.empty()) {
    out.textAt(21, AlignCenter(nature, 40));
    ++count;
    natureDone = true;
  }
  if (!dlno.empty()) {
    out.byte(escp::kSI);
    out.textAt(68, LeftSet(dlno, 25));
    out.lineEnd();
  }
  if (!natureDone) {
    out.byte(escp::kDC2);
    if (!nature.empty()) {
      out.textAt(21, AlignCenter(nature, 40));
      ++count;
    }
  }

  std::string list = "**";
  out.moveTo(1);
  out.byte(escp::kSI);
  for (const std::string& raw : PartyList(ctx)) {
    std::string prefby = Trim(raw);
    // A name that would pass 135 columns first flushes the line; the next starts empty, not with
    // "**".
    if (static_cast<int64_t>(list.size() + prefby.size()) > kListWidth) {
      WriteListLine(ctx, list);
      ++count;
      list.clear();
    }
    if (!prefby.empty()) list += prefby + "*";
  }
  // The closing "*" makes the ends match: names A and B give "**A*B**".
  list += "*";
  WriteListLine(ctx, list);
  ++count;
  return count;
}

}  // namespace qz::text
