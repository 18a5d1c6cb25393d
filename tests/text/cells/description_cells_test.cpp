// The batch, unit name, piece quantity and expiry cells; the composition, company, group and
// salesman names; the godown and rack.
#include "cells_fixture.h"

namespace qz::text::testing {
namespace description_cells_test {

// Hands the flag name, its column setting and any further settings to FlagAt with position 14,
// which is why every expected cell in this file sits at 14; `more` is moved in, so callers build
// it inline.
Columns On(const std::string& flag, const std::string& col, Columns more = {}) {
  return FlagAt(flag, col, 14, std::move(more));
}

// Unlike the later tests, these cases put the batch settings in the first layout-row slot and
// leave the second (`Columns{}`) empty. Size 0 prints an empty cell, but a Null batch, a Null size
// or a negative size each print one blank.
TEST(DescriptionCells, Batch) {
  // The alignment defaults to Null; the "u" and "U" cases both give underscores, so the alignment
  // letter is matched in either case.
  const auto batch = [](Value size, Value align = Null()) {
    return On("batchtoprint", "batchtoprintcol",
              {{"BatchToPrintNameSize", size}, {"BatchToPrintalign", align}});
  };
  // The blanks on both sides are trimmed before cutting: size 4 keeps "ABC1", and size 10 gives
  // the six letters "ABC123" with no padding back to 10.
  const Columns padded = {{"batchtoprint", Value("  ABC123  ")}};
  // Passed as the case's last field; with Multidiscount 1 the cell reads batchtoprint2 instead of
  // batchtoprint, and an empty second batch prints one blank.
  const Columns multi = {{"Multidiscount", Value(1)}};
  // The final case shows the difference between an empty cell and no cell: with the flag off,
  // nothing is appended even though a column and size are set.
  RunCellCases(Db(), {
      {"u: underscores as wide as the size", batch(Value(10), Value("u")), Columns{}, {},
       "BATCHTOPRINT", {{14, "__________"}}},
      {"u with size 0: empty", batch(Value(0), Value("U")), Columns{}, {}, "BATCHTOPRINT",
       {{14, ""}}},
      {"size 0: empty", batch(Value(0)), Columns{}, {}, "BATCHTOPRINT", {{14, ""}}},
      {"a padded batch in 4: its first four", batch(Value(4)), Columns{}, padded, "BATCHTOPRINT",
       {{14, "ABC1"}}},
      {"a padded batch in 10: trimmed, unpadded", batch(Value(10)), Columns{}, padded,
       "BATCHTOPRINT", {{14, "ABC123"}}},
      {"the second batch with Multidiscount", batch(Value(10)), Columns{}, {}, "BATCHTOPRINT",
       {{14, "B1-X"}}, Value(""), "", multi},
      {"an empty second batch with Multidiscount: one blank", batch(Value(10)), Columns{},
       {{"batchtoprint2", Value("")}}, "BATCHTOPRINT", {{14, " "}}, Value(""), "", multi},
      {"a Null batch: one blank", batch(Value(10)), Columns{}, {{"batchtoprint", Null()}},
       "BATCHTOPRINT", {{14, " "}}},
      {"a Null size: one blank", batch(Null()), Columns{}, {}, "BATCHTOPRINT", {{14, " "}}},
      {"a negative size: one blank", batch(Value(-3)), Columns{}, {}, "BATCHTOPRINT", {{14, " "}}},
      {"the flag off: no cell",
       {{"batchtoprint", No()}, {"batchtoprintcol", Value(14)}, {"BatchToPrintNameSize", Value(5)}},
       Columns{}, {}, "BATCHTOPRINT", {}},
  });
}

// The unit style picks the field: 1 the unit's name, 2 its first sub-head, 3 its second, and 0 an
// empty cell that is still appended. An unknown product appends no cell, but a product whose unit
// row is missing gives an empty cell.
TEST(DescriptionCells, UnitNamePieceQuantityAndExpiry) {
  const auto unit = [](Value style) { return On("UnitName", "UnitNameCol", {{"UnitStyle", style}}); };
  const auto piece = [](Value style) {
    return On("PieceQty", "PieceQtyCol", {{"PieceQtyStyle", style}});
  };
  // The trailing blanks of the mask are dropped, so "dd-mm-yyyy  " prints ten characters with no
  // padding.
  const auto expiry = [](Value mask) {
    return On("exptoprint", "exptoprintcol", {{"expToprintformat", mask}});
  };
  // The piece quantity divides the quantity by the product's pack2: 30 / 12 = 2.50, printed with
  // two decimals and the unit's name. A pack2 of 0 or Null divides by 1, giving 30.00, and style 5
  // puts one blank where the name would go.
  const Columns thirty = {{"quantity", Value(30.0)}};
  RunCellCases(Db(), {
      {"style 1: the unit's name", {}, unit(Value(1)), {}, "UNITNAME", {{14, "Strip"}}},
      {"style 2: its first sub-head", {}, unit(Value(2)), {}, "UNITNAME", {{14, "TABLET"}}},
      {"style 3: its second sub-head", {}, unit(Value(3)), {}, "UNITNAME", {{14, "MG"}}},
      {"style 0: an empty cell, still counted", {}, unit(Value(0)), {}, "UNITNAME", {{14, ""}}},
      {"an unknown product: no cell", {}, unit(Value(1)), {{"pno1", Value(999)}}, "UNITNAME", {}},
      {"a product without its unit: empty", {}, unit(Value(1)), {}, "UNITNAME", {{14, ""}},
       Value(""), "UPDATE product SET unit = 9;"},
      {"30 by 12, with the unit's name", {}, piece(Value(1)), thirty, "PIECEQTY",
       {{14, "2.50 Strip"}}},
      {"pack2 0: divided by 1", {}, piece(Value(1)), thirty, "PIECEQTY", {{14, "30.00 Strip"}},
       Value(""), "UPDATE product SET pack2 = 0;"},
      {"pack2 Null: divided by 1", {}, piece(Value(1)), thirty, "PIECEQTY", {{14, "30.00 Strip"}},
       Value(""), "UPDATE product SET pack2 = NULL;"},
      {"style 5: the number and one blank", {}, piece(Value(5)), thirty, "PIECEQTY",
       {{14, "2.50 "}}},
      {"an unknown product: no cell", {}, piece(Value(1)), {{"pno1", Value(999)}}, "PIECEQTY", {}},
      {"the expiry in mm/yy", {}, expiry(Value("mm/yy")), {}, "exptoprint", {{14, "03/26"}}},
      {"the mask's trailing blanks are dropped", {}, expiry(Value("dd-mm-yyyy  ")), {},
       "exptoprint", {{14, "31-03-2026"}}},
      {"a Null expiry: empty", {}, expiry(Value("mm/yy")), {{"exptoprint", Null()}}, "exptoprint",
       {{14, ""}}},
  });
}

// The case names give the product three components and expect Calcium to print. Size 10 pads it to
// ten characters and size 5 cuts it, but sizes 4 and 17 and a Null size print the whole name. The
// keyword is matched here in three spellings of case.
TEST(NameCells, CompositionAndCompany) {
  const auto comp = [](Value size) {
    return On("Composition", "CompositionCol", {{"CompositionPrintsize", size}});
  };
  // The type picks the name: 1 the maker's name, 2 its prefby, 3 its print name; type 0, a missing
  // party row or a Null prefby give blanks as wide as the size.
  const auto company = [](Value type, Value size) {
    return On("ProdComp", "ProdCompCol", {{"ProdCompType", type}, {"ProdCompPrintSize", size}});
  };
  RunCellCases(Db(), {
      {"Zinc, Iron and Calcium: Calcium in 10", {}, comp(Value(10)), {}, "Prdcomposition",
       {{14, "Calcium   "}}},
      {"in 5: its first five letters", {}, comp(Value(5)), {}, "PRDCOMPOSITION", {{14, "Calci"}}},
      {"size 4: the whole name", {}, comp(Value(4)), {}, "prdcomposition", {{14, "Calcium"}}},
      {"size 17: the whole name", {}, comp(Value(17)), {}, "Prdcomposition", {{14, "Calcium"}}},
      {"a Null size: the whole name", {}, comp(Null()), {}, "Prdcomposition", {{14, "Calcium"}}},
      {"a product without components in 5: blanks", {}, comp(Value(5)), {}, "Prdcomposition",
       {{14, Blanks(5)}}, Value(""), "DELETE FROM prodcompdetail;"},
      {"components without names: empty", {}, comp(Value(4)), {}, "Prdcomposition", {{14, ""}},
       Value(""), "UPDATE comp SET compname = '' WHERE compno = 3; UPDATE comp SET compname = NULL"
                  " WHERE compno <> 3;"},
      {"the flag off: no cell", {}, Columns{{"Composition", No()}, {"CompositionCol", Value(14)}},
       {}, "Prdcomposition", {}},
      {"the maker's name in 12", {}, company(Value(1), Value(12)), {}, "ProdComp",
       {{14, "ACME LABS   "}}},
      {"its prefby in 4: whole", {}, company(Value(2), Value(4)), {}, "ProdComp", {{14, "ACME"}}},
      {"its print name, no size", {}, company(Value(3), Null()), {}, "ProdComp",
       {{14, "Acme Laboratories"}}},
      {"type 0 in 5: blanks", {}, company(Value(0), Value(5)), {}, "ProdComp", {{14, Blanks(5)}}},
      {"a maker without a party row in 6: blanks", {}, company(Value(1), Value(6)), {}, "ProdComp",
       {{14, Blanks(6)}}, Value(""), "UPDATE product SET company = 999;"},
      {"a Null prefby in 6: blanks", {}, company(Value(2), Value(6)), {}, "ProdComp",
       {{14, Blanks(6)}}, Value(""), "UPDATE party SET prefby = NULL;"},
  });
}

// A group name is padded or cut to the size (8 gives "ANA     " or "ANTIBIOT"), but size 4 prints
// it whole, and a leading blank is kept and counted. A salesperson without a party row prints
// blanks of the size.
TEST(NameCells, GroupAndSalesman) {
  const auto group = [](Value size) {
    return On("Prodgroup", "ProdgroupCol", {{"ProdgroupPrintsize", size}});
  };
  const auto salesman = [](Value size) {
    return On("salesman", "salesmanCol", {{"salesmanPrintsize", size}});
  };
  RunCellCases(Db(), {
      {"a group of 3 letters in 8", {}, group(Value(8)), {}, "GROUPNAME", {{14, "ANA     "}},
       Value(""), "UPDATE product SET groupname = 'ANA';"},
      {"a group of 10 letters in 8: its first 8", {}, group(Value(8)), {}, "GROUPNAME",
       {{14, "ANTIBIOT"}}},
      {"size 4: the whole group", {}, group(Value(4)), {}, "GROUPNAME", {{14, "ANTIBIOTIC"}}},
      {"blanks in the name count", {}, group(Value(6)), {}, "GROUPNAME", {{14, " AB   "}},
       Value(""), "UPDATE product SET groupname = ' AB';"},
      {"a Null group in 8: blanks", {}, group(Value(8)), {}, "GROUPNAME", {{14, Blanks(8)}},
       Value(""), "UPDATE product SET groupname = NULL;"},
      {"the salesperson in 12", {}, salesman(Value(12)), {}, "SALESMAN", {{14, "RAVI KUMAR  "}}},
      {"size 17: the whole name", {}, salesman(Value(17)), {}, "salesman", {{14, "RAVI KUMAR"}}},
      {"a salesperson without a party row in 5: blanks", {}, salesman(Value(5)),
       {{"SalesPersonNo", Value(699)}}, "SALESMAN", {{14, Blanks(5)}}},
      {"the flag off: no cell", {}, Columns{{"salesman", No()}, {"salesmanCol", Value(14)}}, {},
       "SALESMAN", {}},
  });
}

// Lines of another kind of document never take a sale's salesperson, even when a sale has the
// same number; their composition comes from the product alone.
TEST(NameCells, LinesOfOtherDocumentsReadNoSaleRows) {
  CellsDb& db = Db();
  db.Standard();
  // The transfer-out line reuses the sale's invoice number "S/1", so only the document kind can
  // keep the sale's salesperson off it.
  db.exec(
      "INSERT INTO transferoutdetail (invno, recpos, productPos, pno1, batchno, quantity, rate)"
      " VALUES ('S/1', 1, 1, 101, 'B1', 10, 100);");
  // The composition has a Null size so the whole name prints, while the salesperson is given 12 so
  // its blanks can be counted.
  db.Layout({}, Columns{{"salesman", Yes()}, {"salesmanCol", Value(14)},
                        {"salesmanPrintsize", Value(12)}, {"Composition", Yes()},
                        {"CompositionCol", Value(20)}, {"CompositionPrintsize", Null()}});
  TextContext ctx(db.connPtr());
  ctx.openCompanyAndParameter();
  ctx.openLayoutRows("INV");
  // The job names the transfer-out document and its detail table; with it, the salesperson cell is
  // twelve blanks instead of the sale's name.
  LineCellJob job(ctx, {LineDocument::TransferOut, "transferoutdetail"});
  db::Recordset lines = db.conn().query(
      "select transferoutdetail.* from transferoutdetail where invno = ?", {Value("S/1")});
  LineCells cells;
  AddLineCell(job, lines, cells, "SALESMAN");
  AddLineCell(job, lines, cells, "Prdcomposition");
  EXPECT_EQ(cells, (LineCells{{14, Blanks(12)}, {20, "Calcium"}}));

  // The same number as a sale line does print the salesperson.
  LineCellJob saleJob(ctx, {});
  // A job with no document given reads the sale lines through kLineQuery for the same number, and
  // there the salesperson is found.
  db::Recordset saleLines = db.conn().query(kLineQuery, {Value("S/1")});
  LineCells sale;
  AddLineCell(saleJob, saleLines, sale, "SALESMAN");
  EXPECT_EQ(sale, (LineCells{{14, "RAVI KUMAR  "}}));
}

// The godown prints a shorter name without padding, and size 0, a Null size or a Null name give an
// empty cell. A rack that is missing, or an unknown product, prints one blank, while a negative
// rack size prints an empty cell.
TEST(StockPlaceCells, GodownAndRack) {
  const auto godown = [](Value size) {
    return On("Godown", "GodownCol", {{"godownprintsize", size}});
  };
  const auto rack = [](Value size) { return On("RACK", "RACKCol", {{"RACKprintsize", size}}); };
  RunCellCases(Db(), {
      {"size 0: empty", {}, godown(Value(0)), {}, "Godown", {{14, ""}}},
      {"a shorter name: unpadded", {}, godown(Value(10)), {}, "Godown", {{14, "MAIN"}}},
      {"cut to 2", {}, godown(Value(2)), {}, "Godown", {{14, "MA"}}},
      {"a Null name: empty", {}, godown(Value(10)), {{"godownname", Null()}}, "Godown", {{14, ""}}},
      {"a Null size: empty", {}, godown(Null()), {}, "Godown", {{14, ""}}},
      {"the rack cut to 3", {}, rack(Value(3)), {}, "RACK", {{14, "R-0"}}},
      {"a product without rack: one blank", {}, rack(Value(5)), {}, "RACK", {{14, " "}},
       Value(""), "UPDATE product SET rack = NULL;"},
      {"an unknown product: one blank", {}, rack(Value(5)), {{"pno1", Value(999)}}, "RACK",
       {{14, " "}}},
      {"a negative size: empty", {}, rack(Value(-1)), {}, "RACK", {{14, ""}}},
  });
}

}  // namespace description_cells_test
}  // namespace qz::text::testing
