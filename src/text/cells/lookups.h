// The lookups of the line cells in the company database, kept for one print job.
//
// Contract:
// - Each statement is sent through the connection, which keeps it translated and prepared (once
//   per connection), and bound afresh for every key; no value is ever spliced into a statement.
// - What a key found is kept for the job: a product or a batch that many lines share is read
//   once. The rows are snapshots: a job does not see changes made after it read them.
// - A statement that cannot be prepared or run is traced (once per statement) and finds nothing.
// - Texts come back as text-mode values (Windows-1252).
// - The lookups hold the connection open; they belong to one thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/value.h"
#include "db/connection.h"

namespace qz::text::cells {

// The product master columns the cells print, with its unit and its company (the party of
// product.company). `found` is false when the product has no row.
struct ProductFacts {
  bool found = false;
  Value prodpack, noofcase, weight, rack, packing, dpack, pack2;
  Value unitname, subhead1, subhead2;  // Null when the product's unit has no row
  bool companyFound = false;           // the company has a party row
  Value companyName, companyPrefby, companyPrintName;
};

// The rates of one batch of a product (the stock row).
struct StockRates {
  bool found = false;
  Value instrate, traderate, purchaserate, netrate;
};

// The case, box and pack sub-heads of a unit found by its name.
struct UnitHeads {
  bool found = false;
  Value subhead3, subhead4, subhead5;
};

class CellLookups {
 public:
  explicit CellLookups(db::ConnectionPtr connection);
  ~CellLookups();
  CellLookups(const CellLookups&) = delete;
  CellLookups& operator=(const CellLookups&) = delete;

  const ProductFacts& product(double pno1);
  // The stock row of the product and batch; the batch is compared as given (the callers trim it
  // or not, as their cell does).
  const StockRates& stock(double pno1, const std::string& batch);
  // The date of the pack document (Null when none or not found).
  const Value& packDate(const std::string& packNumber);
  const UnitHeads& unitByName(const std::string& unitName);
  // The unit names of the product, Null names left out.
  const std::vector<std::string>& unitNames(double pno1);
  // The first component name of the product, by name ("" when it has none).
  const std::string& firstComponent(double pno1);
  // The name of the salesperson of the sale line of this invoice and product ("" when none or
  // when the person has no party row); the invoice's first line of the product decides. The
  // salespersons of an invoice's lines are read together, at its first lookup.
  const std::string& saleSalesman(const std::string& invoice, double pno1);

  // Statements run so far, and statements the connection translated and prepared for them (at
  // most one per kind of lookup and connection): for the benchmark and the tests.
  long statementsRun() const { return runs_; }
  long statementsPrepared() const { return prepared_; }

  class Prepared;

 private:
  db::ConnectionPtr conn_;
  std::unique_ptr<Prepared> productSql_, stockSql_, packSql_, unitSql_, unitNamesSql_,
      componentSql_, salesmanSql_;
  std::map<double, ProductFacts> products_;
  std::map<std::pair<double, std::string>, StockRates> stocks_;
  std::map<std::string, Value> packs_;
  std::map<std::string, UnitHeads> units_;
  std::map<double, std::vector<std::string>> unitNames_;
  std::map<double, std::string> components_;
  std::map<std::string, std::map<double, std::string>> salesmen_;  // by invoice, then product
  long runs_ = 0;
  long prepared_ = 0;
};

}  // namespace qz::text::cells
