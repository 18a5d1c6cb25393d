// Inside the keyword resolver: the arms that find a catalogue entry's value, and the helpers
// they share.
//
// Contract:
// - RunArm runs the arm of the entry's source once, reading the document row, the run-wide rows
//   of the context and statements of its own on the company connection, and keeps nothing.
// - A column bound into a statement (a document number, a code) is read as stored
//   (TextRow::stored); a value the entry prints is read in text mode (field(), Read).
// - A row or column that cannot be read throws qz::Error; the link that called RunArm traces
//   it and gives Empty. A statement the database refuses is traced here and gives the entry's
//   no-row result, as does a Null or blank key (no statement is sent for it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "db/recordset.h"
#include "text/keywords/catalogue.h"
#include "text/keywords/links.h"
#include "text/page/context.h"

namespace qz::text {

struct Arm {
  const KeywordEntry& e;
  int16_t width;
  const TextRow& doc;
  TextContext& ctx;
  KeywordFigures& figures;
};

Value RunArm(const Arm& a);

// The arms of the sources up to GroupAmounts (arms_basic.cpp: columns, names by code, words,
// balances, the sale's figures) and of the sources from LayoutColumn on (arms_keyed.cpp: the
// keyed statements of the later families, tax slots, states, payment words).
Value RunBasicArm(const Arm& a);
Value RunKeyedArm(const Arm& a);

// The statement run with one bound key; a refused statement (or no connection) is traced under
// the entry's link and gives nullopt.
std::optional<db::Recordset> Query(const Arm& a, std::string_view sql, const Value& key);
// A field of a statement's current row as a text-mode value.
Value Read(const db::Recordset& rs, std::string_view name);
// A code as the number its text reads as (bound as a whole number when it is one).
Value CodeKey(const Value& code);
// A code that names nothing: Null, or a text of blanks.
bool NoCode(const Value& code);
// A number operand of the document's own arithmetic: Null counts as 0.
double Operand(const Value& v);
// The value an entry gives when its key is missing or its statement finds no row.
Value NoRowValue(NoRow noRow);
// A balance as printed: "1200.00 Dr.", "300.50 Cr.".
std::string BalanceText(double balance);
// The trace name of the link that answers the entry ("ResolveTemplateKeyword3").
std::string LinkName(const KeywordEntry& e);

}  // namespace qz::text
