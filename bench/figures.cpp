// Tax lines of one invoice of N lines under a two-row plan (CGST and SGST), one call per
// iteration on a company database; the plan rows are read once per job.
#include <benchmark/benchmark.h>

#include <string>

#include "figures/plan_walk.h"
#include "figures/tax_lines.h"
#include "support/fixture.h"

namespace {

void TaxLinesOfOneInvoice(benchmark::State& state) {
  qz::test::TempHome home;
  qz::test::CompanyDb db(home.path());
  db.exec(
      "insert into taxplanstructure(AccountNo,GSTTYPE,StructureName) values (101,2,'CGST'),"
      "(102,0,'SGST');"
      "insert into taxplan(taxname,orderby,percent,account,taxonrate,taxonfree,calculateon,taxsur,"
      "afterbefore,LessPerOnAmt,TAXINQTY) values ('GST 18%',1,9,101,1,0,2,0,1,0,0),"
      "('GST 18%',2,9,102,1,0,2,0,1,0,0);");
  const long lines = state.range(0);
  std::string sql = "BEGIN;";
  for (long i = 1; i <= lines; ++i)
    sql += "insert into saledetail(invno,recpos,pno1,batchno,quantity,freequantity,rate,mrp,"
           "discount,discountper,taxper) values ('INV1'," +
           std::to_string(i) + "," + std::to_string(i) + ",'B" + std::to_string(i) +
           "',10,1,12.5,15,0,5,'GST 18%');";
  sql += "COMMIT;";
  db.exec(sql);
  qz::figures::TaxPlanCache cache;
  for (auto _ : state) qz::figures::ZR_PrepareTaxCalProductWise(db.conn(), "'INV1'", 0, 0, "", &cache);
  state.SetComplexityN(lines);
}

BENCHMARK(TaxLinesOfOneInvoice)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
