// A company with a few products, units and tax plans, and the return lines of two sale
// documents and a purchase: the rows the returns blocks print. Every row means what the schema
// says of its columns (amount = quantity x rate less the discount; mrp the retail price).
#pragma once

#include <string>

#include "text/page/page_fixture.h"

namespace qz::text::testing {

class ReturnsFixture : public PageFixture {
 protected:
  ReturnsFixture() {
    Parameter({{"decimalupto", Value(2)}});
    // Units, products and tax plans.
    Insert("unit", {{"unitno", Value(1)}, {"subhead1", Value("TABLETS")}});
    Insert("unit", {{"unitno", Value(2)}, {"subhead1", Value("BOTTLE")}});
    Insert("unit", {{"unitno", Value(3)}, {"subhead1", Value("STRIP")}});
    Insert("product", {{"pno1", Value(1)}, {"pname", Value("PARACETAMOL 500MG TABLETS  ")},
                       {"unit", Value(1)}, {"pack1", Value(10)}, {"pack2", Value(10)}});
    Insert("product", {{"pno1", Value(2)}, {"pname", Value("COUGH SYRUP")}, {"unit", Value(2)},
                       {"pack1", Value(0)}, {"pack2", Value(15)}});
    Insert("product", {{"pno1", Value(3)}, {"pname", Value("BANDAGE ROLL")}, {"unit", Value(3)},
                       {"pack1", Value(10)}, {"pack2", Value(0)}});
    Insert("taxplan", {{"taxname", Value("GST 12%")}, {"orderby", Value(1)},
                       {"percent", Value(12.0)}, {"printname", Value(" G12 ")}});
    Insert("taxplan", {{"taxname", Value("GST 5%")}, {"orderby", Value(1)},
                       {"percent", Value(5.0)}, {"printname", Value("")}});
  }

  // One return line of `table`.
  void ReturnLine(const std::string& table, const Columns& columns) { Insert(table, columns); }

  // The four return lines of sale INV001 (one of each status), hand-checked:
  //   F  10+2 x 12.50 less 5%: 125.00 - 6.25 = 118.75
  //   B  3 x 45.00, invoice rate 48.40:         135.00
  //   E  100+20 x 2.50:                         250.00
  //   P  price difference 10 x 1.25:             12.50
  //   total                                      516.25
  void SaleReturnsOfInv001(const std::string& table = "salesreturndetail") {
    ReturnLine(table, {{"creditno", Value("INV001")}, {"pno1", Value(1)},
                       {"batchno", Value("B2024APR0001")}, {"productPos", Value(1)},
                       {"status", Value("F")}, {"expdate", Value("2026-03-31")},
                       {"quantity", Value(10.0)}, {"quantityfree", Value(2.0)},
                       {"rate1", Value(12.5)}, {"rate2", Value(0.0)}, {"scheme", Value(" 10+1 ")},
                       {"discountper", Value(5.0)}, {"taxtype", Value("GST 12%")},
                       {"amount", Value(118.75)}, {"mrp", Value(18.0)}});
    ReturnLine(table, {{"creditno", Value("INV001")}, {"pno1", Value(2)},
                       {"batchno", Value("CS12")}, {"productPos", Value(2)},
                       {"status", Value("B")}, {"expdate", Value("2025-11-30")},
                       {"quantity", Value(3.0)}, {"quantityfree", Value(0.0)},
                       {"rate1", Value(45.0)}, {"rate2", Value(48.4)}, {"scheme", Value("")},
                       {"discountper", Value::null()}, {"taxtype", Value(" GST 5% ")},
                       {"amount", Value(135.0)}, {"mrp", Value(60.0)}});
    ReturnLine(table, {{"creditno", Value("INV001")}, {"pno1", Value(3)},
                       {"batchno", Value("BR9")}, {"productPos", Value(3)},
                       {"status", Value("E")}, {"expdate", Value("2025-01-31")},
                       {"quantity", Value(100.0)}, {"quantityfree", Value(20.0)},
                       {"rate1", Value(2.5)}, {"rate2", Value::null()}, {"scheme", Value::null()},
                       {"discountper", Value(0.0)}, {"taxtype", Value("GST 12%")},
                       {"amount", Value(250.0)}, {"mrp", Value(3.5)}});
    ReturnLine(table, {{"creditno", Value("INV001")}, {"pno1", Value(1)},
                       {"batchno", Value("B2024APR0001")}, {"productPos", Value(4)},
                       {"status", Value("P")}, {"expdate", Value("2026-03-31")},
                       {"quantity", Value(10.0)}, {"quantityfree", Value::null()},
                       {"rate1", Value(1.25)}, {"rate2", Value(0.0)}, {"scheme", Value("")},
                       {"discountper", Value(0.0)}, {"taxtype", Value("GST 12%")},
                       {"amount", Value(12.5)}, {"mrp", Value(18.0)}});
  }
};

}  // namespace qz::text::testing
