// A company database for the text document printers' tests: the settings, parties, products,
// units, stock and tax plans of a small pharmaceutical distributor, and helpers to add documents
// and layouts and to run a printer over a job.
//
// Every row means what the schema's documentation says of its columns: sale.gross is the party
// amount (goods total + tax), sale.total the goods total, product.prodpack the HSN code,
// saledetail.amount the line's quantity x rate, discount the rupee discount, tax the line's tax,
// netamount amount - discount + tax.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/job.h"
#include "base/convert.h"
#include "support/executable.h"
#include "support/fixture.h"
#include "support/text_checks.h"
#include "text/documents/frame.h"

namespace qz::text::testing {

using Columns = qz::test::Columns;

using qz::test::Yes;
using qz::test::No;

// Lines on paper: every line feed (CR LF or a bare LF) ends one, and a last line that is not
// ended counts too.
inline int64_t PaperLines(const std::string& out) {
  int64_t n = std::count(out.begin(), out.end(), '\n');
  if (!out.empty() && !out.ends_with("\n")) ++n;
  return n;
}
// Lines ended before byte `pos`: the line feeds before it.
inline int64_t LinesBefore(const std::string& out, size_t pos) {
  return std::count(out.begin(), out.begin() + static_cast<long>(std::min(pos, out.size())), '\n');
}
// Occurrences of `part`, overlapping ones included.
inline int64_t Count(const std::string& out, const std::string& part) {
  return static_cast<int64_t>(qz::test::Count(out, part));
}

class DocumentsDb {
 public:
  DocumentsDb() : db_(home_.path()) {
    sqlite3_exec(db_.conn().handle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }

  // The company, its print settings, the tax-account groups (20, and 21 under it) and the units
  // TAB, CAP and BTL.
  void SeedSettingsAndUnits() {
    Insert("company", {{"sectorid", Value(1)}, {"name", Value("SHREE GANESH PHARMA")},
                       {"address1", Value("14 Market Yard")}, {"city", Value("PUNE")},
                       {"bstno", Value("27AABCS1234F1Z5")}, {"phone1", Value("020-24261234")}});
    Insert("parameter", {{"decimalupto", Value(2)}, {"tearoff", No()}, {"notearspace", Value(0)},
                         {"Multidiscount", Value(0)}, {"productprintname", No()}});
    Insert("groupaccount", {{"groupaccno", Value(20)}, {"groupunder", Value(0)}});
    Insert("groupaccount", {{"groupaccno", Value(21)}, {"groupunder", Value(20)}});
    Insert("unit", {{"unitno", Value(1)}, {"unitname", Value("TAB")}, {"subhead1", Value("TABLET")}});
    Insert("unit", {{"unitno", Value(2)}, {"unitname", Value("CAP")}, {"subhead1", Value("CAPSULE")}});
    Insert("unit", {{"unitno", Value(3)}, {"unitname", Value("BTL")}, {"subhead1", Value("BOTTLE")}});
  }

  // Parties: code, name, account type (21: a tax account), account order, city (nullptr: Null).
  struct PartyRow {
    int pcode;
    const char* name;
    int type, order;
    const char* city;
  };
  void Parties(std::initializer_list<PartyRow> parties) {
    for (const PartyRow& p : parties)
      Insert("party", {{"pcode", Value(p.pcode)}, {"pname", Value(p.name)},
                       {"accounttype", Value(p.type)}, {"accountorder", Value(p.order)},
                       {"city", p.city ? Value(p.city) : Value::null()}});
  }

  // Stock of a batch: 100 units at the MRP and trade rate, made and expiring on ISO dates.
  void Stock(int pno1, const std::string& batch, double mrp, double tradeRate,
             const std::string& made, const std::string& expiry) {
    Sql("insert into stock (pno1,batchno,mrp,quantity,traderate,purchaserate,netrate,mfgdate,"
        "expdate) values (" + std::to_string(pno1) + ",'" + batch + "'," + CStr(mrp) + ",100," +
        CStr(tradeRate) + ",0,0,'" + made + "','" + expiry + "')");
  }

  // `base` with the columns of `over` replaced or added.
  static Columns Merged(Columns base, const Columns& over) {
    for (const auto& kv : over) {
      bool replaced = false;
      for (auto& old : base)
        if (old.first == kv.first) {
          old.second = kv.second;
          replaced = true;
        }
      if (!replaced) base.push_back(kv);
    }
    return base;
  }

  // A returns layout for the configured returns block: serial, product, quantity, rate and
  // amount, and the given footer template.
  void ReturnsLayout(const std::string& name, const std::string& footerline) {
    Insert("distributionparameter",
           {{"recordname", Value(name)}, {"printmidstyle", Value(3)}, {"hline", No()},
            {"prodlinesize", Value(80)}, {"sno", Yes()}, {"snocol", Value(4)},
            {"snoprint", Value("No")}, {"product", Yes()}, {"productcol", Value(8)},
            {"productprint", Value("Goods returned")}, {"qty", Yes()}, {"qtycol", Value(32)},
            {"qtyprint", Value("Qty")}, {"qtyfreelot", Value(2)}, {"salerate", Yes()},
            {"saleratecol", Value(40)}, {"salerateprint", Value("Rate")}, {"amountrate", Yes()},
            {"amountratecol", Value(50)}, {"amountrateprint", Value("Amount")},
            {"footerline", Value(footerline)}});
  }

  // What a printer call left: the file it wrote, the trace lines of the call, the path, and the
  // output error the job recorded.
  struct PrintResult {
    std::string output;
    std::string trace;
    std::string path;
    std::optional<std::string> outputError;
  };
  // Runs `call(job)` (a printer entry point returning its output path) on a fresh job.
  template <typename Call>
  PrintResult RunPrinter(Call call) {
    app::Job job = MakeJob();
    const std::string trace = test::ReadFile(Home() + "/quzprtwn_trace.txt");
    PrintResult r;
    r.path = call(job);
    r.output = test::ReadFile(r.path);
    r.trace = test::ReadFile(Home() + "/quzprtwn_trace.txt").substr(trace.size());
    r.outputError = job.OutputError();
    return r;
  }
  // Runs `call(job, number, file)` (a printer entry point returning its output path) for two
  // documents at the same time, each eight times on a thread of its own, every call a fresh job
  // on a connection of its own; gives what each document's calls wrote, one after another.
  template <typename Call>
  std::pair<std::string, std::string> PrintAtOnce(Call call, const std::string& first,
                                                  const std::string& second) {
    auto run = [&](const std::string& number, const std::string& file, std::string* out) {
      for (int i = 0; i < 8; ++i) {
        app::Job job = MakeJob();
        job.CompanyConnection = db::Connection::open(job.CompanyConnString);
        *out += test::ReadFile(call(job, number, "\\" + file));
      }
    };
    std::string a, b;
    std::thread ta(run, first, "a.txt", &a), tb(run, second, "b.txt", &b);
    ta.join();
    tb.join();
    return {a, b};
  }

  // A text-mode job through the executable: "DOSP_PREVIEW" and its fields (kind, numbers,
  // layout record, copies, header table, detail table, output name), the home's company
  // database as item 10 of the job, the clock of the test (QUZPRTWN_NOW) handed on. Gives the
  // exit status, the output file, the trace lines of the run and "printconf.txt".
  struct JobResult {
    int status = 0;
    std::string output;
    std::string trace;
    std::string printconf;
  };
  JobResult RunTextJob(const std::vector<std::string>& fields) {
    std::string head;
    for (const std::string& f : fields) head += f + "@";
    std::vector<std::string> items(14);
    items[0] = head;
    items[5] = "1";
    items[6] = "PREVIEW";
    items[10] = db_.connectionString();
    std::string job;
    for (size_t i = 0; i < items.size(); ++i) job += (i ? "|QUZ|" : "") + items[i];
    std::vector<std::string> env;
    if (const char* now = std::getenv("QUZPRTWN_NOW")) env.push_back("QUZPRTWN_NOW=" + std::string(now));
    const std::string tracePath = Home() + "/quzprtwn_trace.txt";
    const size_t before = test::ReadFile(tracePath).size();
    JobResult r;
    r.status = test::RunExecutable(Home(), {job}, env);
    if (fields.size() > 7) r.output = test::ReadFile(TextOutputPath(Home(), fields[7]));
    r.trace = test::ReadFile(tracePath).substr(before);
    r.printconf = test::ReadFile(Home() + "/printconf.txt");
    return r;
  }

  // Inserts one row (values bound).
  void Insert(const std::string& table, const Columns& columns) {
    qz::test::InsertRow(db_.conn(), table, columns);
  }
  // SQLite text run as it is (dates as ISO text, as the schema stores them).
  void Sql(const std::string& sqliteScript) { db_.exec(sqliteScript); }
  db::Connection& Db() { return db_.conn(); }
  db::ConnectionPtr DbPtr() { return db_.connPtr(); }
  const std::string& Home() const { return home_.path(); }
  const test::CompanyDb& Company() const { return db_; }

  // A job as the "DOSP_PREVIEW" dispatch hands it to a text printer: folders, connection and
  // sector mode set.
  app::Job MakeJob(const std::string& sectorMode = "QUZW") {
    app::Job job;
    job.ProgramFolder = home_.path();
    job.ReportFolder = home_.path();
    job.OutputFolder = home_.path();
    job.CompanyConnString = db_.connectionString();
    job.CompanyConnection = db_.connPtr();
    job.SectorMode = sectorMode;
    job.UserName = "ADMIN";
    return job;
  }

 private:
  test::TempHome home_;
  test::CompanyDb db_;
};

}  // namespace qz::text::testing
