// Stored values that hold control characters or bytes that are no text, printed through the
// executable by each family of text printers: a value prints as the text it stands for, each
// control character one blank and a character outside Windows-1252 one "?". The file of a job
// over such a value is therefore, byte for byte, the file of the same job over that text: the
// only control bytes in it are the ones the printer writes, every line keeps its length, every
// page its paper lines. A document number, a batch, a tax name or a settled bill's number that
// holds such a value still finds its rows, and the passbook stores the line its paper reached.
//
// The documents are those of the printers' fixtures (their figures are worked there); the value
// stands inside the names, numbers and narrations below, the same in the job over the text.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "account_fixture.h"
#include "base/encoding.h"
#include "movement_fixture.h"
#include "note_fixture.h"
#include "purchase_fixture.h"
#include "sale_fixture.h"
#include "support/paper.h"

namespace qz::text::testing {
namespace stored_text_jobs_test {

// A value as the database stores it, and the text it prints as (UTF-8, as a clean database
// would store that text). The families that share the sale's entry points take the values marked
// `everyFamily`, one of each kind, to keep the run short.
struct StoredValue {
  const char* what;
  std::string stored;
  std::string printed;
  bool everyFamily = false;
};

const std::vector<StoredValue>& Values() {
  static const std::vector<StoredValue> values = {
      {"ESC @, the printer's reset", "\x1B@", " @", true},
      {"ESC C 5, a page of five lines", std::string{'\x1B', 'C', '\x05'}, " C ", true},
      {"form feed", "\f", " "},
      {"line feed", "\n", " "},
      {"carriage return", "\r", " "},
      {"CR LF", "\r\n", "  ", true},
      {"tab", "\t", " "},
      {"NUL", std::string(1, '\0'), " ", true},
      {"DEL", "\x7F", " "},
      {"C1 code points U+0085, U+008D, U+009B", "\xC2\x85\xC2\x8D\xC2\x9B", "   ", true},
      // Taken as Windows-1252: 0x81 and 0x9D have no character, 0xE9 is e acute.
      {"bytes that are no UTF-8", "\x81\x1B\x9D\xE9", "   \xC3\xA9", true},
      {"U+FFFE", "\xEF\xBF\xBE", "?"},
      {"U+202E, the right-to-left override", "\xE2\x80\xAE", "?", true},
      {"Devanagari, an emoji, a zero-width joiner, a combining acute",
       "\xE0\xA4\x95\xF0\x9F\x98\x80\xE2\x80\x8D\xCC\x81", "????"},
  };
  return values;
}

// A value a job item can carry (a document number the job names): UTF-8 without NUL and without
// the job's separators.
bool FitsAJobItem(const std::string& s) {
  return IsValidUtf8(s) && s.find_first_of(std::string("@|,\0", 4)) == std::string::npos;
}

// What a job left: its exit status, trace, file, and the passbook's stored line (-1: none).
struct Printed {
  int status = -1;
  std::string trace, output;
  int64_t storedLine = -1;
};

// A family of text printers: its job over a database where `v` stands in the business fields
// (in the document number too when `numbered`).
struct Family {
  const char* what;
  std::function<Printed(const std::string& v, bool numbered)> print;
  bool numbers = false;    // the document number can hold the value
  // The texts around the value in the number, shown when the number holds it.
  std::pair<std::string, std::string> number = {};
  int64_t pageLength = 0;  // the paper's page; 0: the file is no whole pages (the passbook)
  bool everyValue = false;  // every value of the table, not only those marked everyFamily
  // The texts around the value in fields that print whole: each prints with the value's text.
  std::vector<std::pair<std::string, std::string>> shown;
};

Printed Job(DocumentsDb& db, const std::vector<std::string>& fields) {
  const DocumentsDb::JobResult r = db.RunTextJob(fields);
  return {.status = r.status, .trace = r.trace, .output = r.output};
}

// Sets text columns, the values bound: {statement, values}.
void Texts(DocumentsDb& db,
           const std::vector<std::pair<std::string, std::vector<std::string>>>& s) {
  for (const auto& [sql, values] : s) {
    db::Params params;
    for (const std::string& v : values) params.emplace_back(v);
    db.Db().execute(sql, params);
  }
}

// The company and the party every family prints.
void CompanyAndParty(DocumentsDb& db, const std::string& v, int pcode) {
  Texts(db, {{"update company set name=?, address1=?",
              {"SHREE" + v + "GANESH", "14 Market" + v + "Yard"}},
             {"update party set pname=? where pcode=" + std::to_string(pcode),
              {"Aarogya" + v + "Medical"}}});
}

// Product 1 and its first batch, the batch of the line's stock row too (its key).
void ProductAndBatch(DocumentsDb& db, const std::string& v) {
  Texts(db, {{"update product set pname=? where pno1=1", {"Paracetamol" + v + "500mg"}},
             {"update stock set batchno=? where pno1=1", {"PC" + v + "11"}}});
}

// The sale family, with the header template (company, party, number) and the footer template
// with the remarks: invoice S-101 of the golden tests, its first line taxed by a plan (12%, as
// the fixture's) whose name holds the value and prints as "GST12".
Printed Sale(const std::string& v, bool numbered) {
  SaleDocuments db;
  const std::string number = numbered ? "S-" + v + "101" : "S-101";
  const std::string plan = "VAT" + v + "12%";
  db.Layout("DIST", kSaleTables,
            {{"footerline",
              Value(std::string(SaleDocuments::kFooter) + "X,1,X,1~SALE->REMARKS,1,NL,40~~\r\n")}});
  db.Document(kSaleTables, number, 101, "2027-01-10",
              {{1, "PC" + v + "11", 100, 10, 25.00, 35.00, 2, plan},
               {2, "AMX2603", 20, 0, 72.00, 98.50, 0},
               {3, "CSY2605", 12, 2, 84.00, 115.00, 5}});
  Texts(db, {{"insert into taxplan (taxname, orderby, percent, account, taxplanaccount, "
              "taxonrate, taxonfree, calculateon, taxsur, afterbefore, printname) select ?, "
              "orderby, percent, account, taxplanaccount, taxonrate, taxonfree, calculateon, "
              "taxsur, afterbefore, 'GST12' from taxplan where taxname='GST 12%'",
              {plan}},
             {"update sale set remarks=?", {"Deliver" + v + "by noon"}}});
  CompanyAndParty(db, v, 101);
  ProductAndBatch(db, v);
  return Job(db, {"DOSP_PREVIEW", "DISTRIBUTION", number, "DIST", "1", "sale", "saledetail",
                  "\\bill.txt"});
}

// A purchase from supplier 301 (entry P-1, the supplier's bill B-77) whose party is named with
// the value.
Printed Purchase(const std::string& v, bool numbered) {
  PurchaseDocuments db;
  const std::string number = numbered ? "P-" + v + "1" : "P-1";
  db.Layout("PUR", kPurchaseTables, {});
  db.Document(
      kPurchaseTables, number, 301, "2027-01-08", "B" + v + "77",
      {{1, "PC" + v + "11", 100, 10, 20.00, 35.00, 0}, {2, "AMX2603", 50, 0, 60.00, 98.50, 2}});
  CompanyAndParty(db, v, 301);
  ProductAndBatch(db, v);
  return Job(db, {"DOSP_PREVIEW", "PURCHASE", number, "PUR", "1", "purchase", "purchasedetail",
                  "\\purchase.txt"});
}

// A credit note to party 101 with its remarks in the footer.
Printed CreditNote(const std::string& v, bool numbered) {
  NoteDocuments db;
  const std::string number = numbered ? "CN-" + v + "4" : "CN-4";
  db.Layout("CN", kCreditTables,
            {{"footerline", Value(std::string(NoteDocuments::kFooter) +
                                  "X,1,X,1~CREDIT->REMARKS,1,NL,40~~\r\n")}});
  db.Document(kCreditTables, number, 101, "2027-01-09",
              {{1, "PC" + v + "11", 10, 0, 25.00, 35.00, 0}, {2, "AMX2603", 5, 0, 72.00, 98.50, 0}},
              {{"remarks", Value("Goods" + v + "returned")}});
  CompanyAndParty(db, v, 101);
  ProductAndBatch(db, v);
  return Job(db, {"DOSP_PREVIEW", "CREDITNOTE", number, "CN", "1", "credit", "creditdetail",
                  "\\note.txt"});
}

// A movement document numbered 7 (numbers of these kinds are whole numbers) of party 501, with
// the document's own text (`narration`, a keyword) and, where the kind has one, the party's name
// (`party`) in a header line of their own.
Printed Movement(const MoveTables& k, const char* kind, const std::string& party,
                 const std::string& narration, const std::string& v) {
  MovementDocuments db;
  std::string line = narration + ",52,NL,30~\r\n";
  if (!party.empty()) line = "To:,1,NL,4~" + party + ",12,NL,30~" + line;
  db.Layout(
      "MOVE", k,
      {{"headline10", Value(MovementDocuments::Keywords(MovementDocuments::kHeader, k) + line)},
       {"headersize", Value(6)}});
  db.Document(
      k, 7,
      {{1, "PC" + v + "11", 100, 0, 25.00, 35.00, 0}, {2, "AMX2603", 50, 0, 60.00, 98.50, 2}});
  CompanyAndParty(db, v, 501);
  ProductAndBatch(db, v);
  Texts(db, {{"update " + k.header + " set " + narration.substr(narration.find("->") + 2) + "=?",
              {"Goods" + v + "moved"}}});
  return Job(db, {"DOSP_PREVIEW", kind, "7", "MOVE", "1", k.header, k.detail, "\\movement.txt"});
}

// Money receipt R-1 of party 101, its narration in the footer, settling sale bill S-11.
Printed MoneyReceipt(const std::string& v, bool numbered) {
  AccountDocuments db;
  const std::string number = numbered ? "R-" + v + "1" : "R-1";
  const std::string bill = "S-" + v + "11";
  db.Layout("ACC", kMoneyTables);
  db.Document(kMoneyTables, number, "2027-01-12",
              {{"Dr", 501, 5000.00}, {"Cr", 101, 5000.00, 5000.00}},
              {{"narration", Value("Received" + v + "by cheque")}});
  db.SaleBill(bill, 101, "2026-12-02", 3000.00, 3540.00);
  db.Settles(number, 15, "Distribution", bill, 3000.00);
  CompanyAndParty(db, v, 101);
  return Job(db, {"DOSP_PREVIEW", "MONEYRECEIPT", number, "ACC", "1", "money", "moneydetail",
                  "\\account.txt"});
}

// The first print of party 101's passbook (pages of 6 lines, two header lines, the code column
// 6 wide), three entries whose kind, text and code hold the value.
Printed Passbook(const std::string& v, bool) {
  DocumentsDb db;
  db.SeedSettingsAndUnits();
  db.Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"}});
  db.Insert("distributionparameter", {{"recordname", Value("PARTYPASSBOOK")},
                                      {"pagelength", Value(6)},
                                      {"HeaderSize", Value(2)},
                                      {"ProductCode", Yes()},
                                      {"ProductCodePrintSize", Value(6)}});
  struct Entry {
    const char* date;
    std::string kind, text, code;
    Value debit, credit;
    const char* balance;
  };
  const Entry entries[] = {
      {"02/01/27", "SALE" + v + "S11", "Goods" + v + "sold", "S" + v + "1", Value("3540.00"),
       Value::null(), "5040.00 Dr"},
      {"05/01/27", "RCPT" + v + "R1", "Cash" + v + "received", "R" + v + "1", Value::null(),
       Value("3000.00"), "2040.00 Dr"},
      {"09/01/27", "CN" + v + "CN4", "Goods" + v + "returned", "C" + v + "4", Value::null(),
       Value("250.00"), "1790.00 Dr"},
  };
  for (const Entry& e : entries)
    db.Insert("temp3", {{"curbal", Value("1500.00 Dr")},
                        {"AdjBillDate", Value(e.date)},
                        {"string5", Value(e.kind)},
                        {"string1", Value(e.text)},
                        {"string3", Value(e.code)},
                        {"AdjAmt", e.debit},
                        {"AdjBillGross", e.credit},
                        {"AdjBalance", Value(e.balance)}});
  const DocumentsDb::JobResult r =
      db.RunTextJob({"CUST_PREVIEW", "PASSBOOK", "0#0#0", "101", "01/04/2026", "31/03/2027", ""});
  Printed p{
      .status = r.status, .trace = r.trace, .output = test::ReadFile(db.Home() + "/print.txt")};
  db::Recordset rs = db.Db().query("select Linenumber from passbookLine where pcode=101");
  if (!rs.eof()) p.storedLine = rs.field("Linenumber").wholeOr(-1);
  return p;
}

// The control bytes of a file: below 0x20, DEL, and the bytes 0x80-0x9F without a character.
std::string ControlBytes(const std::string& out) {
  std::string controls;
  for (char c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
      controls += c;
  }
  return controls;
}

// The length of every paper line (up to its line feed).
std::vector<size_t> LineLengths(const std::string& out) {
  std::vector<size_t> lengths;
  size_t start = 0;
  for (size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', start)) {
    lengths.push_back(at - start);
    start = at + 1;
  }
  lengths.push_back(out.size() - start);
  return lengths;
}

// The first line where two files differ, both made visible.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t start = std::min(a.rfind('\n', at == 0 ? 0 : at - 1), a.size());
  const size_t from = start == a.size() || start == std::string::npos ? 0 : start + 1;
  return "line " + std::to_string(LinesBefore(a, at) + 1) + ":\n  " +
         test::Visible(a.substr(from, std::min<size_t>(a.find('\n', at), a.size()) - from)) +
         "\n  " +
         test::Visible(b.substr(from, std::min<size_t>(b.find('\n', at), b.size()) - from));
}

// Every value of the table in the family's job, against the job over the text it prints as.
void ExpectEachValuePrintsAsItsText(const Family& f) {
  std::map<std::pair<std::string, bool>, Printed> texts;  // the jobs over the texts, run once
  for (const StoredValue& v : Values()) {
    if (!f.everyValue && !v.everyFamily) continue;
    SCOPED_TRACE(std::string(f.what) + ", " + v.what);
    const bool numbered = f.numbers && FitsAJobItem(v.stored);
    const Printed stored = f.print(v.stored, numbered);
    auto [it, added] = texts.try_emplace({v.printed, numbered});
    if (added) it->second = f.print(v.printed, numbered);
    const Printed& text = it->second;
    ASSERT_EQ(text.status, 0) << text.trace;
    EXPECT_EQ(stored.status, 0) << stored.trace;
    const std::string printed = ToCp1252(v.printed);
    std::vector<std::pair<std::string, std::string>> shown = f.shown;
    if (numbered) shown.push_back(f.number);
    for (const auto& [before, after] : shown)
      EXPECT_NE(stored.output.find(before + printed + after), std::string::npos)
          << before << "..." << after << "\n"
          << test::Visible(stored.output);
    EXPECT_EQ(ControlBytes(stored.output), ControlBytes(text.output))
        << "control bytes other than the printer's";
    EXPECT_EQ(LineLengths(stored.output), LineLengths(text.output)) << "line lengths";
    if (f.pageLength > 0) {
      EXPECT_TRUE(test::WholePages(stored.output, {.pageLength = f.pageLength}));
    }
    EXPECT_EQ(stored.output, text.output) << FirstDifference(stored.output, text.output);
    EXPECT_EQ(stored.storedLine, text.storedLine);
  }
}

const std::vector<std::pair<std::string, std::string>> kCompanyAndParty = {
    {"SHREE", "GANESH"}, {"14 Market", "Yard"}, {"Aarogya", "Medical"}};

TEST(StoredTextJobs, SaleInvoiceHeaderAndFooterTemplates) {
  Family f{.what = "sale invoice",
           .print = Sale,
           .numbers = true,
           .number = {"S-", "101"},
           .pageLength = 36,
           .everyValue = true,
           .shown = kCompanyAndParty};
  for (const auto& s : std::vector<std::pair<std::string, std::string>>{
           {"Paracetamol", "500mg"}, {"PC", "11"}, {"Deliver", "by noon"}})
    f.shown.push_back(s);
  ExpectEachValuePrintsAsItsText(f);
  // The tax plan is found by its name as stored: the first line shows the plan's print name.
  const std::string out = Sale("\x1B@", false).output;
  EXPECT_NE(out.find("GST12"), std::string::npos) << test::Visible(out);
}

TEST(StoredTextJobs, PurchaseAndCreditNote) {
  std::vector<std::pair<std::string, std::string>> shown = kCompanyAndParty;
  shown.insert(shown.end(), {{"Paracetamol", "500mg"}, {"PC", "11"}});
  Family purchase{.what = "purchase",
                  .print = Purchase,
                  .numbers = true,
                  .number = {"P-", "1"},
                  .pageLength = 36,
                  .shown = shown};
  purchase.shown.push_back({"B", "77"});
  ExpectEachValuePrintsAsItsText(purchase);
  Family note{.what = "credit note",
              .print = CreditNote,
              .numbers = true,
              .number = {"CN-", "4"},
              .pageLength = 36,
              .shown = shown};
  note.shown.push_back({"Goods", "returned"});
  ExpectEachValuePrintsAsItsText(note);
}

TEST(StoredTextJobs, SaleOrderReplaceOutAndShortage) {
  const struct {
    const char* what;
    const MoveTables* tables;
    const char* kind;
    const char* party;  // the kind's keyword of the party's name; a stock document has none
    const char* narration;
  } kinds[] = {
      {"sale order", &kSaleOrderTables, "SALEORDER", "ORDERIN->PARTYNAME", "ORDERIN->NARRATION"},
      {"replace-out", &kReplaceOutTables, "REPLACEOUT", "REPLACEOUT->PARTYNAME",
       "REPLACEOUT->REMARKS"},
      {"shortage", &kShortageTables, "SHORTAGE", "", "SHORTAGE->REMARKS"}};
  for (const auto& k : kinds) {
    Family f{.what = k.what,
             .print = [&](const std::string& v,
                          bool) { return Movement(*k.tables, k.kind, k.party, k.narration, v); },
             .pageLength = 30,
             .shown = {{"SHREE", "GANESH"},
                       {"14 Market", "Yard"},
                       {"Paracetamol", "500mg"},
                       {"PC", "11"},
                       {"Goods", "moved"}}};
    if (*k.party) f.shown.push_back({"Aarogya", "Medical"});
    ExpectEachValuePrintsAsItsText(f);
  }
}

TEST(StoredTextJobs, MoneyReceiptWithTheBillItSettles) {
  Family f{.what = "money receipt",
           .print = MoneyReceipt,
           .numbers = true,
           .number = {"R-", "1"},
           .pageLength = 24,
           .everyValue = true,
           .shown = kCompanyAndParty};
  f.shown.insert(f.shown.end(), {{"Received", "by cheque"}, {"S-", "11"}});
  ExpectEachValuePrintsAsItsText(f);
  // The settled bill is found by its number as stored: its date and party amount print.
  const std::string out = MoneyReceipt("\r\n", true).output;
  EXPECT_NE(out.find("Dt.:02/12/26 Total:3540.00"), std::string::npos) << test::Visible(out);
}

// Pages of 6 lines: the ESC SI line, two header lines (the opening balance on the second, count
// 3), the entries (4, 5, 6); the page is full: "Carry Forward" on the next line (not counted),
// three blank lines of the next page, "Brought Forward" on the third (count 4). The book has
// reached line 4, whatever the entries hold.
TEST(StoredTextJobs, PassbookFeedsAndStoresTheLinesItCounts) {
  Family f{.what = "passbook",
           .print = Passbook,
           .everyValue = true,
           .shown = {{"SALE", "S11"}, {"Goods", "sold"}, {"S", "1 "}, {"Cash", "received"}}};
  ExpectEachValuePrintsAsItsText(f);
  for (const char* v : {"\r\n", "\f", "\n"}) {
    SCOPED_TRACE(test::Visible(v));
    const Printed p = Passbook(v, false);
    EXPECT_EQ(p.storedLine, 4);
    EXPECT_EQ(LineLengths(p.output).size(), 10u) << test::Visible(p.output);
    const size_t carry = p.output.find("Carry Forward"), brought = p.output.find("Brought Forward");
    ASSERT_NE(carry, std::string::npos);
    ASSERT_NE(brought, std::string::npos);
    EXPECT_EQ(LinesBefore(p.output, carry), 6);
    EXPECT_EQ(LinesBefore(p.output, brought), 9);
  }
}

}  // namespace stored_text_jobs_test
}  // namespace qz::text::testing
