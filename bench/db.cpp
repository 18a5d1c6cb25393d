// The database layer's costs: translating a typical statement, and opening a static recordset of
// 100,000 rows and 20 columns against a bare sqlite3_step loop over the same query.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/connection.h"
#include "db/dialect.h"

namespace {

// Both the inserting loop in BigTable and the items-processed figures of the two recordset
// benchmarks use this count, so rows per second stays true if it changes.
constexpr int kRows = 100000;

// The statement is only translated here and never run, so none of the tables it names has to exist
// in any database.
const char* const kLineQuery =
    "SELECT saledetail.*, product.pname as product_nm, product.prodpack, party.pname as Company, "
    "iif(saledetail.proddetail1 is null,saledetail.proddetail,strconv(saledetail.proddetail1,128)) as "
    "HindiProdDetail, 'CDT-' + saledetail.invno as ref, stock.netrate as ntrate FROM ((saledetail LEFT JOIN "
    "product ON saledetail.pno1 = product.pno1) LEFT JOIN party ON product.company = party.pcode) LEFT JOIN "
    "stock ON (saledetail.pno1 = stock.pno1) AND (saledetail.batchno = stock.batchno) WHERE saledetail.invno = "
    "? AND Val(saledetail.taxper) = '5' AND saledetail.freequantity <> NULL AND product.flat = true AND "
    "sale.invdate between #04-01-2025# and #03-31-2026# ORDER BY saledetail.recpos";

// A layout-row read, the most frequent kind of statement.
const char* const kRowQuery =
    "select taxplan.*,taxplanstructure.GSTTYPE from taxplan left join taxplanstructure on "
    "taxplan.account=taxplanstructure.AccountNo where (taxname = ?) order by orderby asc";

// The sale document's line query: joins nested in parentheses, IIF, "+", Val, dates, true.
void BM_TranslateTypicalStatement(benchmark::State& state) {
  // Every iteration translates the same constant; DoNotOptimize keeps the result so the call is
  // not dropped.
  for (auto _ : state) benchmark::DoNotOptimize(qz::db::TranslateAccessSql(kLineQuery));
}
BENCHMARK(BM_TranslateTypicalStatement)->Unit(benchmark::kMicrosecond);

// Shares the translation path with the benchmark above, so the two times show how the cost scales
// with statement length.
void BM_TranslateShortStatement(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qz::db::TranslateAccessSql(kRowQuery));
}
BENCHMARK(BM_TranslateShortStatement)->Unit(benchmark::kMicrosecond);

// A database of one 20-column table: integers, amounts, texts, dates and Yes/No flags.
struct BigTable {
  std::string file;
  qz::db::ConnectionPtr conn;
  BigTable() {
    // A file left by an earlier run is removed first; otherwise CREATE TABLE would find the table
    // already there.
    file = (std::filesystem::temp_directory_path() / "quzprtwn-bench-db.sqlite").string();
    std::filesystem::remove(file);
    conn = qz::db::Connection::create(file);
    std::string ddl = "CREATE TABLE big (";
    const char* types[] = {"INTEGER", "REAL", "TEXT COLLATE NOCASE", "DATE", "BOOL"};
    // Columns are named c0 to c19 and typed by c % 5: for example c7 gives 7 % 5 = 2, a NOCASE
    // text, and c9 gives 4, a BOOL.
    for (int c = 0; c < 20; ++c) ddl += (c ? ", c" : "c") + std::to_string(c) + " " + types[c % 5];
    ddl += ");";
    conn->executeScript(ddl);
    // All 100,000 inserts go into one transaction, so they commit once and not once per row.
    conn->begin();
    std::string ins = "insert into big values (";
    for (int c = 0; c < 20; ++c) ins += c ? ", ?" : "?";
    ins += ")";
    sqlite3_stmt* st = nullptr;
    // Prepared once on the raw handle and reused for every row after a reset.
    sqlite3_prepare_v2(conn->handle(), ins.c_str(), -1, &st, nullptr);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < 20; ++c) {
        // SQLite parameters count from 1, columns from 0.
        int i = c + 1;
        switch (c % 5) {
          // Row 2, column 5 stores 2 * 7 + 5 = 19.
          case 0: sqlite3_bind_int64(st, i, r * 7 + c); break;
          case 1: sqlite3_bind_double(st, i, r * 1.25 + c); break;
          case 2: {
            std::string t = "Item name " + std::to_string(r % 977) + " batch " + std::to_string(c);
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because t is destroyed
            // at the end of this case.
            sqlite3_bind_text(st, i, t.c_str(), -1, SQLITE_TRANSIENT);
            break;
          }
          // SQLITE_STATIC is enough here because the literal lives for the whole program.
          case 3: sqlite3_bind_text(st, i, "2025-04-01", -1, SQLITE_STATIC); break;
          // Yes/No flags are stored as -1 on odd rows and 0 on even rows.
          default: sqlite3_bind_int(st, i, r % 2 ? -1 : 0); break;
        }
      }
      sqlite3_step(st);
      // The reset lets the same statement run again; the next row's binds overwrite these values.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    conn->commit();
  }
  ~BigTable() {
    // The connection is released before the file is removed, so the database is closed when it is
    // deleted.
    conn.reset();
    std::filesystem::remove(file);
  }
};

BigTable& Big() {
  // Built on first use and shared by both recordset benchmarks; Big() is called before each timed
  // loop, so building the table is never timed.
  static BigTable t;
  return t;
}

// c0 is r * 7, never negative, so the filter keeps every row.
const char* const kBigQuery = "select * from big where c0 >= 0";

void BM_RecordsetOpen(benchmark::State& state) {
  auto& b = Big();
  for (auto _ : state) {
    // The recordset is held on the heap so that releasing it can be moved outside the timing
    // below.
    auto rs = std::make_unique<qz::db::Recordset>(b.conn->query(kBigQuery));
    benchmark::DoNotOptimize(rs->recordCount());
    state.PauseTiming();  // the open is measured, not the release of the rows
    rs.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetOpen)->Unit(benchmark::kMillisecond);

// The same query read with the bare C API: every column of every row taken by its type.
void BM_BareStepLoop(benchmark::State& state) {
  auto& b = Big();
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    // Preparing the statement sits inside the loop, so it is counted just as the recordset open
    // counts its own preparation.
    sqlite3_prepare_v2(b.conn->handle(), kBigQuery, -1, &st, nullptr);
    long rows = 0;
    double sum = 0;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 20; ++c) {
        // Columns are read by their stored type; NULL and blob values fall through to default
        // unread.
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(st, c)); break;
          case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
          case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
            break;
          default: break;
        }
      }
      ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareStepLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
