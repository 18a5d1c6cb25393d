// The sample invoice layout bound to rows made in memory: invoices "A1" and "A2", each with its
// lines and tax rows. Shared by the report engine's tests and its benchmark.
#pragma once

#include <string>
#include <vector>

#include "db/recordset.h"
#include "report/report.h"
#include "support/fixture.h"

namespace qz::test {

inline db::Recordset SaleRows() {
  return db::Recordset({"invno", "invdate", "partyname", "total"},
                       {{Value("A1"), Value::date(45292), Value("Sharma Traders"), Value(1180.5)},
                        {Value("A2"), Value::date(45293), Value("Gupta & Sons"), Value(250.0)}});
}

// `a1Lines` lines of invoice A1 (amount 10 each, sno 1..n) and one line of A2, in the order
// given; sno is stored in reverse so that the layout's sort shows.
inline db::Recordset SaleDetailRows(int a1Lines = 3) {
  std::vector<std::vector<Value>> rows;
  for (int i = a1Lines; i >= 1; --i)
    rows.push_back({Value("A1"), Value(i), Value("Item " + std::to_string(i)), Value(1.0), Value(10.0), Value(10.0)});
  rows.push_back({Value("A2"), Value(1), Value("Rice bag"), Value(2.5), Value(100.0), Value(250.0)});
  return db::Recordset({"invno", "sno", "productname", "qty", "rate", "amount"}, std::move(rows));
}

inline db::Recordset TaxRows() {
  return db::Recordset({"invno", "taxname", "taxable", "tax"},
                       {{Value("A1"), Value("GST 18%"), Value(1000.0), Value(180.5)},
                        {Value("A2"), Value("GST 5%"), Value(238.1), Value(11.9)}});
}

inline report::ReportPtr BoundSample(int a1Lines = 3) {
  auto r = report::Report::open(SourcePath("layouts/sample_invoice.rpt"));
  r->table(1).bind(SaleRows());
  r->table(2).bind(SaleDetailRows(a1Lines));
  r->openSubreport("taxsummary").table(1).bind(TaxRows());
  return r;
}

}  // namespace qz::test
