/*
 * Walks the four account column kinds in a fixed order and keeps those whose flag is True. Each
 * kept kind gets its position and the caption its rule shapes, and the entries are then
 * stable-sorted by position.
 */
#include "text/documents/account_columns.h"

#include <algorithm>
#include <string_view>

#include "text/columns/caption_fit.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {

// Text captions are only trimmed; Amount captions are also right-set in the amount field.
enum class AccountCaption { Text, Amount };

struct AccountColumnKind {
  std::string_view flag;
  std::string_view position;
  std::string_view caption;
  AccountCaption rule;
};

// The four kinds, in the order they are collected.
constexpr AccountColumnKind kKinds[] = {
    {.flag = "sno", .position = "snocol", .caption = "snoprint", .rule = AccountCaption::Text},
    {.flag = "product",
     .position = "productcol",
     .caption = "productprint",
     .rule = AccountCaption::Text},
    {.flag = "amountrate",
     .position = "amountratecol",
     .caption = "amountrateprint",
     .rule = AccountCaption::Amount},
    {.flag = "netsaleamount",
     .position = "netsaleamountcol",
     .caption = "netsaleamountprint",
     .rule = AccountCaption::Amount},
};

std::string Caption(const Value& field, AccountCaption rule) {
  // A field that CaptionIsEmpty reports empty gives kBlankCaption before any trimming, so no entry
  // carries an empty string.
  if (CaptionIsEmpty(field)) return std::string(kBlankCaption);
  const std::string trimmed = TrimmedCaption(field);
  // An amount caption of up to 7 characters stands right-set in the 9 of the amount field.
  return rule == AccountCaption::Amount ? RightSetWhenFits(trimmed, 7, 9) : trimmed;
}

}  // namespace

ColumnTable CollectAccountColumns(const TextRow& layoutRow) {
  ColumnTable table;
  for (const AccountColumnKind& k : kKinds) {
    if (!FlagIsTrue(layoutRow, k.flag)) continue;
    // A position that cannot be used falls back to 0, which sorts ahead of every positive print
    // column.
    table.push_back(ColumnEntry{
        .position = static_cast<int16_t>(ColumnSettingOr(layoutRow, k.position, 0)),
        .caption = Caption(layoutRow.fieldOr(k.caption, Value::null()), k.rule)});
  }
  // The sort is stable, so kinds at the same position keep the order of kKinds; a plain sort could
  // swap two captions sharing a column.
  std::stable_sort(table.begin(), table.end(), [](const ColumnEntry& a, const ColumnEntry& b) {
    return a.position < b.position;
  });
  return table;
}

}  // namespace qz::text
