// The statements a footer sends do not grow with the document: each block reads its rows once.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "large_document.h"
#include "support/fixture.h"
#include "text/keywords/resolver.h"
#include "text/totals/keyword_figures.h"

namespace qz::text::testing {
namespace statements_test {

int CountStatement(unsigned, void* counter, void*, void*) {
  ++*static_cast<int*>(counter);
  return 0;
}

struct Printed {
  int64_t lines = 0;
  int statements = 0;
  std::string text;
};

Printed PrintCounted(db::ConnectionPtr conn, const std::string& invno, const FooterCall& call) {
  TextContext ctx(conn);
  KeywordServices services;
  services.figures = std::make_shared<TotalsKeywordFigures>();
  ctx.resolver = std::make_shared<TemplateKeywordResolver>(services);
  ctx.openCompanyAndParameter();
  ctx.openLayoutRows("INV");
  TextRow document;
  document.open(*conn, "select * from sale where invno = ?", {Value(invno)}, "sale");
  Printed p;
  sqlite3_trace_v2(conn->handle(), SQLITE_TRACE_STMT, CountStatement, &p.statements);
  p.lines = PrintFooterText(ctx, document, call);
  sqlite3_trace_v2(conn->handle(), 0, nullptr, nullptr);
  p.text = ctx.out.contents();
  return p;
}

TEST(FooterStatements, SameForTwentyAndTwoHundredLines) {
  test::TempHome home;
  test::CompanyDb company(home.path());
  LargeSale::MakeShared(company.conn());
  LargeSale small, large;
  FooterCall smallCall, largeCall;
  small.Make(company.conn(), "A20", 20, smallCall);
  large.Make(company.conn(), "A200", 200, largeCall);
  Printed a = PrintCounted(company.connPtr(), "A20", smallCall);
  Printed b = PrintCounted(company.connPtr(), "A200", largeCall);
  EXPECT_GT(a.statements, 0);
  EXPECT_EQ(a.statements, b.statements);
  // Both print the whole template: ten HSN and rate pairs, three other adjustments, three credit
  // notes and four receipt lines.
  for (const Printed* p : {&a, &b}) {
    EXPECT_NE(p->text.find("[#]C.Note No.:"), std::string::npos);
    EXPECT_NE(p->text.find("Authorised Signatory"), std::string::npos);
    EXPECT_GE(p->lines, 60);
  }
}

}  // namespace statements_test
}  // namespace qz::text::testing
