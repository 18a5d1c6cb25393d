// A company database and a text context for the totals tests: tax plans, products, batch stock
// and the documents of each family, written as the schema means its columns.
#pragma once

#include <string>
#include <string_view>

#include "support/fixture.h"
#include "text/page/context.h"

namespace qz::text::test {

// An SQL text literal (quotes doubled).
std::string Quote(std::string_view text);

// One taxplan row; texts are SQL literals ("NULL" allowed). taxonfree: -1 True, 0 False.
struct PlanSpec {
  std::string name = "P";
  int order = 1;
  std::string percent = "5";
  std::string account = "101";
  std::string taxonrate = "1";
  std::string taxonfree = "0";
  std::string calculateon = "2";
  std::string taxsur = "1";
  std::string afterbefore = "1";
  std::string less = "0";
  std::string taxinqty = "NULL";
  std::string schemewise = "0";
  std::string reimbursable = "0";
};

// One document line; texts are SQL literals. A table without a column leaves it out.
struct LineSpec {
  std::string invno = "NULL";  // the document's number as a literal ("'S1'", or 12 for the numeric keys)
  int pos = 1;
  int pno1 = 1;
  std::string batch = "'B1'";
  std::string qty = "0", free = "0", rep = "0", rate = "0", mrp = "0", orgmrp = "0";
  std::string discountper = "0", discount = "0", discountrs = "0", disfornet = "0";
  std::string amount = "0", tax = "0";
  std::string taxper = "NULL";
};

class TotalsDb {
 public:
  TotalsDb();
  TotalsDb(const TotalsDb&) = delete;
  TotalsDb& operator=(const TotalsDb&) = delete;

  db::Connection& conn() { return db_.conn(); }
  TextContext& ctx() { return ctx_; }
  void exec(const std::string& sql) { db_.exec(sql); }

  void plan(const PlanSpec& p);
  // Lines of each family's table.
  void saleLine(const LineSpec& l);
  void transferOutLine(const LineSpec& l);
  void packLine(const LineSpec& l);
  void replaceInLine(const LineSpec& l);   // invno is the creditno; free is quantityfree
  void replaceOutLine(const LineSpec& l);  // invno is the number

  // The header row of a document: "select * from <table> where <key> = <literal>".
  TextRow header(std::string_view table, std::string_view key, const std::string& literal);

 private:
  qz::test::TempHome home_;
  qz::test::CompanyDb db_;
  TextContext ctx_;
};

}  // namespace qz::text::test
