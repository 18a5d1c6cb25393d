// A company database with one sale, one transfer-out and one packing slip of one party, and the
// resolver over it. Rows carry blank-padded texts and Null columns where the cases need them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/error.h"
#include "base/trace.h"
#include "text/keywords/resolver.h"
#include "text/page/page_fixture.h"

namespace qz::text::testing {

// A next link that records what reaches it.
class RecordingLink : public NextKeywordLink {
 public:
  Value resolve(const std::string& keyword, int16_t, const TextRow&, TextContext&) override {
    asked.push_back(keyword);
    if (fail) throw Error(ErrorKind::TypeMismatch, "a Null read as text");
    return Value(keyword);
  }
  std::vector<std::string> asked;
  bool fail = false;
};

struct KeywordCase {
  std::string keyword;
  Value expected;
};

inline std::string Show(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "<Empty>";
    case Value::Kind::Null: return "<Null>";
    case Value::Kind::Text: return "\"" + test::Visible(v.text()) + "\"";
    case Value::Kind::Date: return "<date " + v.debugString() + ">";
    default: return "<number " + v.debugString() + ">";
  }
}

class KeywordFixture : public PageFixture {
 protected:
  KeywordFixture() {
    link = std::make_shared<RecordingLink>();
    services.next = link;
  }

  // The document row of `table` with number `invno` (the text printer's header row).
  void Open(const std::string& table, const std::string& invno) {
    doc.open(Db(), "select * from " + table + " where invno=?", {Value(invno)}, "document");
  }
  void OpenParty(int pcode) { ctx.openPartyRow(Value(pcode)); }

  Value Resolve(const std::string& keyword, int width = 40) {
    return ResolveTemplateKeyword(keyword, static_cast<int16_t>(width), doc, ctx, services);
  }
  // Resolves each case and compares kind and content.
  void ExpectCases(const std::vector<KeywordCase>& cases, int width = 40) {
    for (const auto& c : cases)
      EXPECT_EQ(Show(Resolve(c.keyword, width)), Show(c.expected)) << c.keyword;
  }

  TextRow doc;
  KeywordServices services;
  std::shared_ptr<RecordingLink> link;
};

// The resolver with its real later links, for the keywords of the later families.
class LaterLinksFixture : public KeywordFixture {
 protected:
  LaterLinksFixture() { services.next = std::make_shared<LaterKeywordLinks>(); }

  // A document row held in memory, with these columns (the printer's header row).
  void Record(const Columns& columns) {
    std::vector<std::string> names;
    std::vector<Value> values;
    for (const auto& [name, value] : columns) {
      names.push_back(name);
      values.push_back(value);
    }
    doc = TextRow(db::Recordset(names, {values}));
  }
  // What the trace file holds so far.
  static std::string TraceText() { return test::ReadFile(TraceFilePath()); }
};

// Keyword lists as the families document them: suffixes under a prefix, lists joined.
using Names = std::vector<std::string>;
inline Names Prefixed(const std::string& prefix, const Names& suffixes) {
  Names out;
  for (const auto& s : suffixes) out.push_back(prefix + s);
  return out;
}
inline Names Join(std::initializer_list<Names> lists) {
  Names out;
  for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
  return out;
}

inline Value Null() { return Value::null(); }
inline Value Date(int y, int m, int d) { return Value::date(DateSerial(y, m, d)); }
inline Value Num(double d) { return Value(d); }

}  // namespace qz::text::testing
