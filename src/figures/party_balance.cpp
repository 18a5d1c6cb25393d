/*
 * Computes one account's ledger balance at the start of a day: its opening columns plus every
 * document and account-line posting dated from the company's year start to the day before.
 * CalcPartyBalance reads the party row and the company's year start, then fills a Call with the
 * account, its trading-party flag and the date range. It passes that Call to AddSums twice, once
 * for the document sources and once for the line sources. AddSums keeps the sources whose Applies
 * test passes, unions them into one aggregate statement and adds its eight sums into a shared
 * array. kSign then folds those eight sums into the balance.
 */
#include "figures/party_balance.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/trace.h"

namespace qz::figures {

namespace {

// Procedure name on every trace line of this file; each trace also carries a step number that
// tells which statement failed.
constexpr std::string_view kProc = "CalcPartyBalance";

// The eight sums of a balance; the debit columns add, the credit columns take off.
enum Column { BillTot, PurTot, PurAcTot, PurAcTot227, SaleAcTot, SaleAcTot236, Mf1, Mt, kColumns };
// Aliases of the eight columns of every inner select. Each inner select writes all eight, its
// amount under its own column and 0 under the rest, so UNION ALL lines them up by position.
constexpr std::array<const char*, kColumns> kColumnNames = {
    "billtot", "purtot", "puractot", "puractot227", "saleactot", "saleactot236", "mf1", "mt"};
// Aliases of the outer sums, read back by name in AddSums; they must stay in Column order.
constexpr std::array<const char*, kColumns> kSumNames = {
    "billtot1", "purtot1", "puractot1", "puractot2", "saleactot1", "saleactot2", "mf11", "mt1"};
// Sign per column, indexed by Column. Example: opening 100, billtot 500, purtot 200, mf1 30 and mt
// 50 give 100 + 500 - 200 - 30 + 50 = 420.
constexpr std::array<int, kColumns> kSign = {1, -1, 1, -1, 1, -1, -1, 1};

// Which account a source posts to: the document's own party (when the account is a trading
// party of group 1 or 2), or one system account whatever the party.
enum class PostsTo { Party, Account2, Account3, Account6, Account7, LineAccount };

// One posting source: a single aggregate over one table, or over a line table joined to its
// header, limited to a date range and feeding one of the eight columns.
struct Source {
  Column column;
  const char* from;    // table, or line table joined to its header
  const char* amount;  // aggregate expression; a Null term counts as 0
  const char* date;    // date column of the range
  PostsTo postsTo;
  bool posted;         // only documents posted to the accounts
  bool debitNotesOf6;  // left out when a purchase of the range carries an other adjustment
};

// Makes a Null column count as 0 inside the sums; it pastes string literals, so it only takes
// literal column names.
#define NZ(x) "iif(" x " is null,0," x ")"

// Header sources. Party sources post to the document's own party and need a trading party. The
// Account2, 3, 6 and 7 sources post whole-table totals to those system codes whatever the party.
// Sources with posted set also require postinginaccount = true.
const std::vector<Source> kDocumentSources = {
    {.column = BillTot, .from = "sale", .amount = "sum(" NZ("sale.gross") ")",
     .date = "sale.invdate", .postsTo = PostsTo::Party, .posted = false, .debitNotesOf6 = false},
    {.column = BillTot, .from = "transferout", .amount = "sum(" NZ("transferout.gross") ")",
     .date = "transferout.invdate", .postsTo = PostsTo::Party, .posted = true,
     .debitNotesOf6 = false},
    {.column = BillTot, .from = "debit", .amount = "sum(" NZ("debit.gross") ")",
     .date = "debit.creditdate", .postsTo = PostsTo::Party, .posted = true, .debitNotesOf6 = false},
    {.column = PurTot, .from = "purchase", .amount = "sum(" NZ("purchase.invamt") ")",
     .date = "purchase.sdate", .postsTo = PostsTo::Party, .posted = false, .debitNotesOf6 = false},
    {.column = PurTot, .from = "transferin", .amount = "sum(" NZ("transferin.invamt") ")",
     .date = "transferin.sdate", .postsTo = PostsTo::Party, .posted = true, .debitNotesOf6 = false},
    {.column = PurTot, .from = "credit", .amount = "sum(" NZ("credit.gross") ")",
     .date = "credit.creditdate", .postsTo = PostsTo::Party, .posted = true,
     .debitNotesOf6 = false},
    {.column = PurAcTot, .from = "purchase",
     .amount = "sum(" NZ("purchase.total") "+" NZ("purchase.exciseamt") "+" NZ(
         "purchase.kotamt") "-" NZ("purchase.proddis") ")",
     .date = "purchase.sdate", .postsTo = PostsTo::Account2, .posted = false,
     .debitNotesOf6 = false},
    {.column = PurAcTot, .from = "transferin",
     .amount = "sum(" NZ("transferin.total") "+" NZ("transferin.exciseamt") "+" NZ(
         "transferin.kotamt") "-" NZ("transferin.proddis") ")",
     .date = "transferin.sdate", .postsTo = PostsTo::Account2, .posted = true,
     .debitNotesOf6 = false},
    {.column = PurAcTot227, .from = "debit",
     .amount = "sum(" NZ("debit.amount") "-" NZ("debit.lessdiscount") ")",
     .date = "debit.creditdate", .postsTo = PostsTo::Account6, .posted = true,
     .debitNotesOf6 = true},
    {.column = PurAcTot227, .from = "purchase",
     .amount = "iif(sum(purchase.otheradj)>0,sum(purchase.otheradj),sum(purchase.otheradj)*(-1))",
     .date = "purchase.sdate", .postsTo = PostsTo::Account6, .posted = false,
     .debitNotesOf6 = false},
    {.column = SaleAcTot, .from = "credit",
     .amount = "sum(" NZ("credit.amount") "-" NZ("credit.lessdiscount") ")",
     .date = "credit.creditdate", .postsTo = PostsTo::Account7, .posted = true,
     .debitNotesOf6 = false},
    {.column = SaleAcTot236, .from = "sale",
     .amount = "sum(" NZ("sale.total") "-" NZ("sale.prodwisediscount") ")", .date = "sale.invdate",
     .postsTo = PostsTo::Account3, .posted = false, .debitNotesOf6 = false},
    {.column = SaleAcTot236, .from = "transferout",
     .amount = "sum(" NZ("transferout.total") "-" NZ("transferout.prodwisediscount") ")",
     .date = "transferout.invdate", .postsTo = PostsTo::Account3, .posted = true,
     .debitNotesOf6 = false},
};

// Line sources over the money, voucher, journal, footer and manual-journal lines. The account's
// credits go to Mf1, which is subtracted, and its debits go to Mt, which is added. They apply to
// every account and are filtered by the line's own pcode.
const std::vector<Source> kLineSources = {
    {.column = Mf1, .from = "moneydetail left join [money] on moneydetail.mno = [money].mno",
     .amount = "sum(moneydetail.cramount)", .date = "[money].mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mf1, .from = "voucherdetail left join voucher on voucherdetail.mno = voucher.mno",
     .amount = "sum(voucherdetail.cramount)", .date = "voucher.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mf1, .from = "journaldetail left join journal on journaldetail.mno = journal.mno",
     .amount = "sum(journaldetail.cramount)", .date = "journal.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mf1, .from = "footerdetail", .amount = "sum(footerdetail.cramount)",
     .date = "footerdetail.mdate", .postsTo = PostsTo::LineAccount, .posted = false,
     .debitNotesOf6 = false},
    {.column = Mf1,
     .from = "mjournaldetail left join mjournal on mjournaldetail.mno = mjournal.mno",
     .amount = "sum(mjournaldetail.cramount)", .date = "mjournal.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mt, .from = "moneydetail left join [money] on moneydetail.mno = [money].mno",
     .amount = "sum(moneydetail.dramount)", .date = "[money].mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mt, .from = "voucherdetail left join voucher on voucherdetail.mno = voucher.mno",
     .amount = "sum(voucherdetail.dramount)", .date = "voucher.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mt, .from = "journaldetail left join journal on journaldetail.mno = journal.mno",
     .amount = "sum(journaldetail.dramount)", .date = "journal.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
    {.column = Mt, .from = "footerdetail", .amount = "sum(footerdetail.dramount)",
     .date = "footerdetail.mdate", .postsTo = PostsTo::LineAccount, .posted = false,
     .debitNotesOf6 = false},
    {.column = Mt,
     .from = "mjournaldetail left join mjournal on mjournaldetail.mno = mjournal.mno",
     .amount = "sum(mjournaldetail.dramount)", .date = "mjournal.mdate",
     .postsTo = PostsTo::LineAccount, .posted = false, .debitNotesOf6 = false},
};

#undef NZ

// The account-code column of a source's line table.
std::string AccountColumn(const Source& s) {
  // The line table is the first word of `from`, so 'moneydetail left join ...' gives
  // 'moneydetail.pcode'. A plain table name has no space, find returns npos, and the whole name is
  // kept.
  std::string from = s.from;
  return from.substr(0, from.find(' ')) + ".pcode";
}

// What AddSums needs for one request: the account code, whether it is a trading party, whether
// account 6 drops its debit-note source, and the bound ISO date range.
struct Call {
  long code;
  bool tradingParty;  // group 1 or 2
  bool debitNoteSwitch;
  Value from, to;
};

// Decides whether a source posts to the requested account. For account 6 with debitNoteSwitch set,
// only the purchase otheradj source fills PurAcTot227.
bool Applies(const Source& s, const Call& c) {
  switch (s.postsTo) {
    case PostsTo::Party: return c.tradingParty;
    case PostsTo::Account2: return c.code == 2;
    case PostsTo::Account3: return c.code == 3;
    case PostsTo::Account6: return c.code == 6 && !(s.debitNotesOf6 && c.debitNoteSwitch);
    case PostsTo::Account7: return c.code == 7;
    case PostsTo::LineAccount: return true;
  }
  // Reached only for a PostsTo value outside the enum; such a source never applies.
  return false;
}

// Sums the sources that apply in one statement; a failing statement adds nothing.
void AddSums(db::Connection& conn, const std::vector<Source>& sources, const Call& c,
             std::array<double, kColumns>& sums) {
  // One select per applying source goes into inner, and its bound values go into params in the
  // same order as its placeholders.
  std::string inner;
  db::Params params;
  for (const Source& s : sources) {
    if (!Applies(s, c)) continue;
    // Example: the sale BillTot source yields 'sum(...) as billtot, 0 as purtot, ... 0 as mt'.
    std::string select = "select ";
    for (int col = 0; col < kColumns; ++col) {
      if (col) select += ", ";
      select += (col == s.column ? std::string(s.amount) : std::string("0")) + " as " +
                kColumnNames[col];
    }
    select += " from " + std::string(s.from) + " where (" + s.date + " between ? and ?)";
    params.push_back(c.from);
    params.push_back(c.to);
    // Only party and line sources are limited to the account. System-account sources have already
    // passed the code test in Applies and sum the whole table.
    if (s.postsTo == PostsTo::Party || s.postsTo == PostsTo::LineAccount) {
      select += " and " + (s.postsTo == PostsTo::Party ? std::string(s.from) + ".pcode"
                                                          : AccountColumn(s)) +
                " = ?";
      params.emplace_back(static_cast<long long>(c.code));
    }
    if (s.posted) select += " and " + std::string(s.from) + ".postinginaccount = true";
    // UNION ALL keeps equal rows coming from different sources.
    inner += inner.empty() ? select : " UNION ALL " + select;
  }
  // With no applying source nothing is queried and the sums stay as they were.
  if (inner.empty()) return;
  // The outer select sums each column over all inner rows into one row; for example, billtot1 is
  // the sale sum plus the transferout sum plus the debit sum.
  std::string sql = "select ";
  for (int col = 0; col < kColumns; ++col)
    sql += std::string(col ? ", " : "") + "sum(" + kColumnNames[col] + ") as " + kSumNames[col];
  sql += " from (" + inner + ")";
  try {
    db::Recordset rs = conn.query(sql, params);
    // Null sums add 0 through numberOr(0).
    if (rs.eof()) return;
    for (int col = 0; col < kColumns; ++col) sums[col] += rs.field(kSumNames[col]).numberOr(0);
  } catch (const std::exception& e) {
    Trace(errorTraceText(kProc, e, 9));
  }
}

}  // namespace

// The steps must run in this order: the party row fixes tradingParty and the opening, the company
// row fixes the range start, and the range must be set before the account-6 count and the sums.
// The trailing text parameter is unnamed and unused.
double CalcPartyBalance(db::Connection& conn, long accountCode, double day, std::string_view) {
  double opening = 0;
  // Starts as a non-trading party without the debit-note switch, so a missing or failing party
  // read still lets the system and line sums be added.
  Call c{accountCode, false, false, Value(), Value()};
  try {
    db::Recordset party = conn.query("select * from party where pcode = ?",
                                     {Value(static_cast<long long>(accountCode))});
    if (!party.eof()) {
      const Value& group = party.field("accounttype");
      c.tradingParty = !group.isMissing() && (group.numberOr(0) == 1 || group.numberOr(0) == 2);
      // Debit minus credit, so a debit opening is positive.
      opening = party.field("dropening").numberOr(0) - party.field("cropening").numberOr(0);
    } else {
      Trace(std::string(kProc) + ": account " + std::to_string(accountCode) + " has no party row");
    }
  } catch (const std::exception& e) {
    Trace(errorTraceText(kProc, e, 1));
  }
  std::optional<double> yearFrom;
  try {
    // Only yearfrom of the first company row is used.
    db::Recordset company = conn.query("SELECT yearfrom, yearto, prefix From company");
    if (!company.eof() && !company.field("yearfrom").isMissing())
      yearFrom = CDate(company.field("yearfrom"));
  } catch (const std::exception& e) {
    Trace(errorTraceText(kProc, e, 3));
  }
  // Account 4 also carries the opening stock value: (quantity + free) × purchaserate summed and
  // rounded to 2 decimals. For example, 10 + 2 units at 5.25 give 63.00.
  if (accountCode == 4) {
    try {
      db::Recordset stock = conn.query(
          "select sum((iif(quantity is null,0,quantity)+iif(quantityfree is null,0,quantityfree))"
          "*iif(purchaserate is null,0,purchaserate)) as ss2 from prodstockopening");
      if (!stock.eof() && !stock.field("ss2").isMissing())
        opening += RoundHalfAway(stock.field("ss2").numberOr(0), 2);
    } catch (const std::exception& e) {
      Trace(errorTraceText(kProc, e, 5));
    }
  }
  // Without a year start no range can be formed, so the opening is returned, including the stock
  // value for account 4.
  if (!yearFrom) {
    Trace(std::string(kProc) + ": the company has no year start; the balance is the opening");
    return opening;
  }
  // A day on or before the year start gives an empty range.
  if (*yearFrom >= day) return opening;
  // Both ends are floored to whole days, and the range ends the day before. For example, day
  // 45200.75 ends the range at serial 45199.
  c.from = Value(ToIsoDate(std::floor(*yearFrom)));
  c.to = Value(ToIsoDate(std::floor(day) - 1));
  // A purchase in the range with a non-Null otheradj sets debitNoteSwitch, which makes Applies
  // drop the debit-note source. If the count fails, the switch stays false.
  if (accountCode == 6) {
    try {
      db::Recordset rs = conn.query(
          "select count(*) as n from purchase where (purchase.sdate between ? and ?) and "
          "purchase.otheradj is not null",
          {c.from, c.to});
      c.debitNoteSwitch = !rs.eof() && rs.field("n").numberOr(0) > 0;
    } catch (const std::exception& e) {
      Trace(errorTraceText(kProc, e, 8));
    }
  }
  // Both passes add into the same zeroed array.
  std::array<double, kColumns> sums{};
  AddSums(conn, kDocumentSources, c, sums);
  AddSums(conn, kLineSources, c, sums);
  double balance = opening;
  for (int col = 0; col < kColumns; ++col) balance += kSign[col] * sums[col];
  return balance;
}

}  // namespace qz::figures
