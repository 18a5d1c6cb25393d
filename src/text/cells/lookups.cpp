/*
 * Runs the line cells' lookups against the company database and keeps each key's result for the
 * print job. Every public lookup first checks its own map. On a miss it binds the key into its
 * Prepared statement, copies up to a row limit of rows into text-mode values, and stores the
 * result under the key, whether or not anything was found. A later call for the same key therefore
 * sends nothing. Prepared adds each run, and each statement the connection prepared for it, to the
 * two counters that CellLookups passes in.
 */
#include "text/cells/lookups.h"

#include <cstdint>
#include <optional>

#include "base/convert.h"
#include "base/error.h"
#include "base/trace.h"
#include "text/page/text_row.h"

namespace qz::text::cells {

// One statement of the lookups, sent through the connection for every key: the connection keeps
// it translated and prepared, so each key only binds and runs it. A statement that fails is
// traced once and finds nothing.
class CellLookups::Prepared {
 public:
  Prepared(db::Connection& conn, std::string_view what, std::string accessSql)
      : conn_(conn), what_(what), sql_(std::move(accessSql)) {}

  // The rows found for the values (at most maxRows of them), their texts in text mode; false
  // when the statement could not run (traced).
  bool run(const db::Params& params, std::vector<std::vector<Value>>& rows, size_t maxRows,
           long& runs, long& prepared) {
    rows.clear();
    // The connection's prepared count is read before the query, so the difference counts only what
    // this run prepared, whether the query succeeds or throws.
    const long before = conn_.statementsPrepared();
    try {
      ++runs;
      db::Recordset rs = conn_.query(sql_, params);
      prepared += conn_.statementsPrepared() - before;
      const int width = rs.fieldCount();
      // Reading stops at maxRows even when more records remain; each field is converted while the
      // recordset still stands at that record.
      for (; rows.size() < maxRows && !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(width));
        for (int i = 0; i < width; ++i) row.push_back(ToTextMode(rs.field(i)));
        rows.push_back(std::move(row));
      }
      return true;
    } catch (const std::exception& e) {
      // Counted on failure too, because the statement may have been prepared before the run threw.
      prepared += conn_.statementsPrepared() - before;
      // traced_ belongs to this statement, so only its first failure is traced; later failures of
      // the same kind return false silently.
      if (!traced_) Trace(errorTraceText(what_, e, 1));
      traced_ = true;
      // Cleared so that rows read before the throw are never handed back as a partial result.
      rows.clear();
      return false;
    }
  }

 private:
  db::Connection& conn_;
  std::string what_;
  std::string sql_;
  bool traced_ = false;
};

namespace {

// A missing value, or one whose conversion throws, gives "", so callers of the lookups never see a
// conversion exception.
std::string TextOf(const Value& v) {
  if (v.isMissing()) return "";
  try {
    return v.toText();
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

CellLookups::CellLookups(db::ConnectionPtr connection) : conn_(std::move(connection)) {
  // With no connection no Prepared exists; every lookup then skips its statement through the null
  // checks below, finds nothing and still keeps the empty result.
  if (!conn_) return;
  db::Connection& c = *conn_;
  productSql_ = std::make_unique<Prepared>(
      c, "AddLineCell product",
      "SELECT product.prodpack, product.noofcase, product.weight, product.rack, product.packing, "
      "product.dpack, product.pack2, unit.unitname, unit.subhead1, unit.subhead2, party.pcode, "
      "party.pname, party.prefby, party.PrintName FROM (product LEFT JOIN unit ON product.unit = "
      "unit.unitno) LEFT JOIN party ON product.company = party.pcode WHERE product.pno1 = ?");
  stockSql_ = std::make_unique<Prepared>(
      c, "AddLineCell stock",
      "SELECT stock.instrate, stock.traderate, stock.purchaserate, stock.netrate FROM stock "
      "WHERE stock.pno1 = ? AND stock.batchno = ?");
  packSql_ = std::make_unique<Prepared>(c, "AddLineCell pack",
                                        "SELECT pack.invdate FROM pack WHERE pack.invno = ?");
  unitSql_ = std::make_unique<Prepared>(
      c, "CasesCell unit",
      "SELECT unit.subhead3, unit.subhead4, unit.subhead5 FROM [unit] WHERE unit.unitname = ?");
  unitNamesSql_ = std::make_unique<Prepared>(
      c, "AddLineCell unit names",
      "SELECT UnitName.unitname FROM ((product LEFT JOIN unit ON product.unit = unit.unitno) "
      "LEFT JOIN unitdetail ON unit.unitno = unitdetail.unitno) LEFT JOIN UnitName ON "
      "unitdetail.unitNameNo = UnitName.Sno WHERE product.pno1 = ?");
  componentSql_ = std::make_unique<Prepared>(
      c, "AddLineCell composition",
      "SELECT comp.compname FROM prodcompdetail INNER JOIN comp ON prodcompdetail.compno = "
      "comp.compno WHERE prodcompdetail.pno = ? AND comp.compname <> '' ORDER BY comp.compname");
  salesmanSql_ = std::make_unique<Prepared>(
      c, "AddLineCell salesman",
      "SELECT saledetail.pno1, party.pname FROM saledetail LEFT JOIN party ON "
      "saledetail.SalesPersonNo = party.pcode WHERE saledetail.invno = ?");
}

CellLookups::~CellLookups() = default;

// A failed or empty lookup is stored as found = false, so a product without a row, or one whose
// statement fails, is not asked again in this job.
const ProductFacts& CellLookups::product(double pno1) {
  auto it = products_.find(pno1);
  if (it != products_.end()) return it->second;
  ProductFacts f;
  std::vector<std::vector<Value>> rows;
  // Only the first row is read (maxRows 1); later rows for the same pno1 are ignored.
  if (productSql_ && productSql_->run({Value(pno1)}, rows, 1, runs_, prepared_) && !rows.empty()) {
    const std::vector<Value>& r = rows.front();
    f.found = true;
    f.prodpack = r[0], f.noofcase = r[1], f.weight = r[2], f.rack = r[3], f.packing = r[4];
    f.dpack = r[5], f.pack2 = r[6], f.unitname = r[7], f.subhead1 = r[8], f.subhead2 = r[9];
    // The company counts as found when the joined party.pcode is not Null, which the LEFT JOIN
    // leaves Null when no party matches; a party with a Null name still counts as found.
    f.companyFound = !r[10].isMissing();
    f.companyName = r[11], f.companyPrefby = r[12], f.companyPrintName = r[13];
  }
  return products_.emplace(pno1, std::move(f)).first->second;
}

const StockRates& CellLookups::stock(double pno1, const std::string& batch) {
  // The batch is part of the key as given, so "A1" and "A1 " are separate entries, each with its
  // own statement.
  auto key = std::make_pair(pno1, batch);
  auto it = stocks_.find(key);
  if (it != stocks_.end()) return it->second;
  StockRates s;
  std::vector<std::vector<Value>> rows;
  if (stockSql_ && stockSql_->run({Value(pno1), Value(batch)}, rows, 1, runs_, prepared_) && !rows.empty()) {
    const std::vector<Value>& r = rows.front();
    s.found = true;
    s.instrate = r[0], s.traderate = r[1], s.purchaserate = r[2], s.netrate = r[3];
  }
  return stocks_.emplace(std::move(key), std::move(s)).first->second;
}

const Value& CellLookups::packDate(const std::string& packNumber) {
  auto it = packs_.find(packNumber);
  if (it != packs_.end()) return it->second;
  // A pack with no row, or a statement that fails, keeps Null for that number.
  Value date = Value::null();
  std::vector<std::vector<Value>> rows;
  if (packSql_ && packSql_->run({Value(packNumber)}, rows, 1, runs_, prepared_) && !rows.empty())
    date = rows.front()[0];
  return packs_.emplace(packNumber, std::move(date)).first->second;
}

const UnitHeads& CellLookups::unitByName(const std::string& unitName) {
  auto it = units_.find(unitName);
  if (it != units_.end()) return it->second;
  UnitHeads u;
  std::vector<std::vector<Value>> rows;
  if (unitSql_ && unitSql_->run({Value(unitName)}, rows, 1, runs_, prepared_) && !rows.empty()) {
    u.found = true;
    u.subhead3 = rows.front()[0], u.subhead4 = rows.front()[1], u.subhead5 = rows.front()[2];
  }
  return units_.emplace(unitName, std::move(u)).first->second;
}

const std::vector<std::string>& CellLookups::unitNames(double pno1) {
  auto it = unitNames_.find(pno1);
  if (it != unitNames_.end()) return it->second;
  std::vector<std::string> names;
  std::vector<std::vector<Value>> rows;
  // Up to 1000 rows are kept. A product whose unit has no unitdetail rows yields one all-Null row
  // through the LEFT JOINs, and the Null check below turns it into an empty list.
  if (unitNamesSql_ && unitNamesSql_->run({Value(pno1)}, rows, 1000, runs_, prepared_)) {
    for (const std::vector<Value>& r : rows)
      if (!r[0].isMissing()) names.push_back(TextOf(r[0]));
  }
  return unitNames_.emplace(pno1, std::move(names)).first->second;
}

const std::string& CellLookups::firstComponent(double pno1) {
  auto it = components_.find(pno1);
  if (it != components_.end()) return it->second;
  std::string name;
  std::vector<std::vector<Value>> rows;
  if (componentSql_ && componentSql_->run({Value(pno1)}, rows, 1, runs_, prepared_) && !rows.empty())
    name = TextOf(rows.front()[0]);
  return components_.emplace(pno1, std::move(name)).first->second;
}

const std::string& CellLookups::saleSalesman(const std::string& invoice, double pno1) {
  // A static empty string gives callers a reference that stays valid when the invoice has no line
  // for the product.
  static const std::string kNone;
  auto it = salesmen_.find(invoice);
  if (it == salesmen_.end()) {
    std::map<double, std::string> byProduct;
    std::vector<std::vector<Value>> rows;
    // SIZE_MAX reads every line of the invoice in one statement; the per-product map built here
    // then answers every product of that invoice without another run.
    if (salesmanSql_ && salesmanSql_->run({Value(invoice)}, rows, SIZE_MAX, runs_, prepared_)) {
      for (const std::vector<Value>& r : rows) {
        // Lines whose product number is Null or not a number are skipped. emplace keeps the first
        // entry, so a later line of the same product does not replace its salesperson. A line with
        // no party match gives "" through TextOf.
        std::optional<double> pno = r[0].isMissing() ? std::nullopt : TryCDbl(r[0]);
        if (pno) byProduct.emplace(*pno, TextOf(r[1]));  // the first line of a product decides
      }
    }
    it = salesmen_.emplace(invoice, std::move(byProduct)).first;
  }
  auto found = it->second.find(pno1);
  return found == it->second.end() ? kNone : found->second;
}

}  // namespace qz::text::cells
