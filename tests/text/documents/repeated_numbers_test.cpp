// A document listed more than once in a text job's number list, by every text printer and kind:
// listed twice, listed again in other letters (or, for a numeric number, written otherwise), or
// ten thousand times, it prints exactly the pages it prints when listed once, its lines once,
// and its print counter, where it keeps one, rises once.
//
// Every document holds one line, 10 Amoxicillin 250mg Cap at 72.00 = 720.00; where the kind
// carries tax, GST 12 %: CGST 43.20 + SGST 43.20 = 86.40, the party amount 806.40. Account
// documents: 5000.00 received in cash from the party.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "account_fixture.h"
#include "movement_fixture.h"
#include "note_fixture.h"
#include "purchase_fixture.h"
#include "sale_fixture.h"
#include "support/fixture.h"

namespace qz::text::testing {
namespace repeated_numbers_test {

// One kind: how to print a list, the document, the same document written otherwise, a figure its
// print shows, and its print counter (nullptr: the printer keeps none).
struct Kind {
  std::string name;
  std::function<DocumentsDb::PrintResult(const std::string& numbers)> print;
  std::string number, otherSpelling, figure;
  std::function<double()> counter = nullptr;
};

void Check(const Kind& k) {
  SCOPED_TRACE(k.name);
  auto counter = [&] { return k.counter ? k.counter() : 0.0; };
  const double start = counter();
  const DocumentsDb::PrintResult once = k.print(k.number);
  ASSERT_FALSE(once.outputError.has_value());
  EXPECT_NE(once.output.find(k.figure), std::string::npos) << once.output;
  EXPECT_EQ(counter(), k.counter ? start + 1 : 0);
  std::string many = k.number;
  for (int i = 1; i < 10000; ++i) many += "," + k.number;
  const std::pair<const char*, std::string> lists[] = {
      {"listed twice", k.number + "," + k.number},
      {"listed again otherwise", k.number + "," + k.otherSpelling},
      {"listed ten thousand times", many},
  };
  int runs = 1;
  for (const auto& [what, list] : lists) {
    SCOPED_TRACE(what);
    const DocumentsDb::PrintResult r = k.print(list);
    ++runs;
    EXPECT_FALSE(r.outputError.has_value());
    EXPECT_EQ(r.output, once.output);
    EXPECT_EQ(counter(), k.counter ? start + runs : 0);
    EXPECT_NE(r.trace.find("documents listed more than once print once: \"" + k.number +
                           "\" (listed "),
              std::string::npos)
        << r.trace;
  }
}

// The counter of a document: its header's printcopy.
std::function<double()> PrintCopy(DocumentsDb& db, std::string table, std::string column,
                                  Value number) {
  return [&db, table, column, number] {
    return db.Db()
        .query("select printcopy from " + table + " where " + column + " = ?", {number})
        .field(0)
        .numberOr(0);
  };
}

TEST(RepeatedNumbers, SaleDocumentKinds) {
  for (const KindTables* k :
       {&kSaleTables, &kTransferOutTables, &kPackTables, &kQuotationTables, &kSampleTables}) {
    SaleDocuments db;
    db.Layout("BILL", *k, {});
    db.Document(*k, "H77", 101, "2027-01-12", {{2, "AMX2603", 10, 0, 72.00, 98.50, 0}});
    Check({k->header,
           [&](const std::string& numbers) { return db.Print(numbers, "BILL", 1, *k); }, "H77",
           "h77", "806.40", PrintCopy(db, k->header, "invno", Value("H77"))});
  }
}

TEST(RepeatedNumbers, PurchaseDocumentKinds) {
  for (const PurchaseTables* k : {&kPurchaseTables, &kTransferInTables, &kChallanTables}) {
    PurchaseDocuments db;
    db.Layout("PUR", *k, {});
    db.Document(*k, "P-7", 301, "2027-01-12", "CIP/9", {{2, "AMX2603", 10, 0, 72.00, 98.50, 0}});
    Check({k->header,
           [&](const std::string& numbers) { return db.Print(numbers, "PUR", 1, *k); }, "P-7",
           "p-7", "806.40"});
  }
}

TEST(RepeatedNumbers, AccountDocumentKinds) {
  for (const AccountTables* k :
       {&kMoneyTables, &kVoucherTables, &kJournalTables, &kManualJournalTables}) {
    AccountDocuments db;
    db.Layout("ACC", *k);
    db.Document(*k, "R-5", "2027-01-12", {{"Dr", 501, 5000.00}, {"Cr", 101, 5000.00}});
    Check({k->header,
           [&](const std::string& numbers) { return db.Print(numbers, "ACC", 1, *k); }, "R-5",
           "r-5", "5000.00"});
  }
}

TEST(RepeatedNumbers, NoteDocumentKinds) {
  struct NoteKind {
    const NoteTables* tables;
    const char* number;
    const char* otherSpelling;
  };
  for (const NoteKind& n : {NoteKind{&kCreditTables, "C-7", "c-7"},
                            NoteKind{&kDebitTables, "D-7", "d-7"},
                            NoteKind{&kReplaceInTables, "17", "17.0"}}) {
    NoteDocuments db;
    db.Layout("NOTE", *n.tables);
    db.Document(*n.tables, n.number, 101, "2027-01-12", {{2, "AMX2603", 10, 0, 72.00, 98.50, 0}});
    Check({n.tables->header,
           [&](const std::string& numbers) { return db.Print(numbers, "NOTE", 1, *n.tables); },
           n.number, n.otherSpelling, "806.40"});
  }
}

// Replace-outs, orders and stock documents are numbered by whole numbers.
TEST(RepeatedNumbers, MovementDocumentKinds) {
  const MoveLine line{2, "AMX2603", 10, 0, 72.00, 98.50, 0};
  struct MoveKind {
    const MoveTables* tables;
    const char* otherSpelling;
    const char* figure;  // an order form carries no tax; stock documents neither
    std::function<void(MovementDocuments&)> make;
  };
  auto stock = [&](const MoveTables& k) {
    return [&line, &k](MovementDocuments& db) {
      db.StockDocument(k, 17, 501, "2027-01-12", {line});
    };
  };
  const MoveKind kinds[] = {
      {&kReplaceOutTables, "17.0", "806.40",
       [&](MovementDocuments& db) { db.ReplaceOut(17, 501, "2027-01-12", {line}); }},
      {&kSaleOrderTables, " 17", "806.40",
       [&](MovementDocuments& db) { db.Order(kSaleOrderTables, 17, 501, "2027-01-12", {line}); }},
      {&kOrderFormTables, "017", "720.00",
       [&](MovementDocuments& db) { db.Order(kOrderFormTables, 17, 501, "2027-01-12", {line}); }},
      {&kHoldTables, "17.00", "720.00", stock(kHoldTables)},
      {&kBreakageTables, " 17 ", "720.00", stock(kBreakageTables)},
      {&kSurplusTables, "17.0", "720.00", stock(kSurplusTables)},
      {&kShortageTables, "017", "720.00", stock(kShortageTables)},
      {&kReleaseTables, " 17", "720.00", stock(kReleaseTables)},
      {&kTransferTables, "17.0", "720.00",
       [&](MovementDocuments& db) { db.Transfer(17, "2027-01-12", "MAIN", "SHOP", {line}); }},
  };
  for (const MoveKind& m : kinds) {
    MovementDocuments db;
    db.Layout("MOVE", *m.tables, {});
    m.make(db);
    Check({m.tables->header,
           [&](const std::string& numbers) { return db.Print(numbers, "MOVE", 1, *m.tables); },
           "17", m.otherSpelling, m.figure});
  }
}

}  // namespace repeated_numbers_test
}  // namespace qz::text::testing
