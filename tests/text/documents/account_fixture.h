// The account documents of the printer's tests: a distributor's customers, cash and bank
// accounts, expense and tax accounts; money receipts, vouchers, journals and manual journals
// with their debit and credit lines; the sale bills and opening balances a receipt settles; text
// layouts; and a helper that runs PrintAccountDocumentText over a job.
//
// Every row means what the schema's documentation says: a document line is a debit ("Dr",
// dramount) or a credit ("Cr", cramount) of the account `pcode`; a receipt's credit line carries
// in `padjustment` the amount it settles against bills, and `adjustvalue` rows of type 15 name
// the bills it settles (`tono`) and the amount settled; `sale.gross` is the bill's party amount,
// `openingbalance.dramount` the opening bill's amount.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "app/routines.h"
#include "base/text.h"
#include "documents_fixture.h"

namespace qz::text::testing {

// An account kind: its tables and template keyword family.
struct AccountTables {
  std::string header, detail;
  std::string keywords;  // "MONEY->", ...
};
inline const AccountTables kMoneyTables{"money", "moneydetail", "MONEY->"};
inline const AccountTables kVoucherTables{"voucher", "Voucherdetail", "VOUCHER->"};
inline const AccountTables kJournalTables{"journal", "Journaldetail", "JOURNAL->"};
inline const AccountTables kManualJournalTables{"Mjournal", "mJOURNALdetail", "MJOURNAL->"};

// One account line: "Dr" or "Cr", the account, the amount, what it settles against bills.
struct AccountLine {
  std::string type;
  int pcode;
  double amount;
  double settles = 0;
};

class AccountDocuments : public DocumentsDb {
 public:
  AccountDocuments() {
    setenv("QUZPRTWN_NOW", "2027-01-15 10:30:00", 1);
    SeedSettingsAndUnits();
    Parties({{101, "Aarogya Medical Stores", 1, 0, "PUNE"},
             {102, "Shree Krishna Chemists", 1, 0, "NASHIK"},
             {501, "Cash", 5, 0, nullptr},
             {502, "HDFC Bank", 5, 0, nullptr},
             {601, "Office Rent", 6, 0, nullptr},
             {201, "CGST Output", 21, 1, nullptr},
             {202, "SGST Output", 21, 2, nullptr}});
  }
  ~AccountDocuments() { unsetenv("QUZPRTWN_NOW"); }

  // A document of the kind with its lines, in order.
  void Document(const AccountTables& k, const std::string& mno, const char* date,
                const std::vector<AccountLine>& lines, const Columns& header = {}) {
    Insert(k.header, Merged({{"mno", Value(mno)}, {"narration", Value("")}}, header));
    Db().execute("update " + k.header + " set mdate=? where mno=?",
                 {Value(std::string(date)), Value(mno)});
    for (const AccountLine& l : lines) {
      const bool debit = l.type == "Dr";
      Insert(k.detail, {{"mno", Value(mno)},
                        {"pcode", Value(l.pcode)},
                        {"acctype", Value(l.type)},
                        {"dramount", Value(debit ? l.amount : 0.0)},
                        {"cramount", Value(debit ? 0.0 : l.amount)},
                        {"padjustment", Value(l.settles)}});
    }
    // The lines carry the document's date, where their table has one.
    if (k.detail != "mJOURNALdetail")
      Db().execute("update " + k.detail + " set mdate=? where mno=?",
                   {Value(std::string(date)), Value(mno)});
  }

  // A sale bill (its party amount) and an opening bill that receipts may settle.
  void SaleBill(const std::string& invno, int pcode, const char* date, double total,
                double gross) {
    Insert("sale", {{"invno", Value(invno)}, {"pcode", Value(pcode)}, {"total", Value(total)},
                    {"gross", Value(gross)}});
    Db().execute("update sale set invdate=? where invno=?", {Value(std::string(date)), Value(invno)});
  }
  void OpeningBill(const std::string& no1, int pcode, const char* date, double amount) {
    Insert("openingbalance", {{"pcode", Value(pcode)}, {"no1", Value(no1)},
                              {"Type", Value("Distribution")}, {"dramount", Value(amount)},
                              {"cramount", Value(0.0)}, {"paid", Value(0.0)}});
    Db().execute("update openingbalance set date=? where no1=?",
                 {Value(std::string(date)), Value(no1)});
  }
  // A set-off: `fromno` settles `amount` of the bill `tono` of kind `totype`.
  void Settles(const std::string& fromno, int type, const std::string& totype,
               const std::string& tono, double amount) {
    Insert("adjustvalue", {{"fromno", Value(fromno)}, {"type", Value(type)},
                           {"totype", Value(totype)}, {"tono", Value(tono)},
                           {"amount", Value(amount)}});
  }

  // A layout row named `record`: four account columns (serial at 5, account at 9 in 30, debit at
  // 40, credit at 52), the header and footer templates of the kind's keyword family, then
  // `extra` (which may override any of them).
  void Layout(const std::string& record, const AccountTables& k, const Columns& extra = {}) {
    const Columns c = {
        {"recordname", Value(record)},
        {"headersize", Value(4)},
        {"footersize", Value(4)},
        {"pagelength", Value(24)},
        {"companyhead", Yes()},
        {"customhead", Yes()},
        {"headline10", Value(Replace(kHeader, "MONEY->", k.keywords))},
        {"footerline", Value(Replace(kFooter, "MONEY->", k.keywords))},
        {"productheader", Yes()},
        {"pheadertype", Value(1)},
        {"printmidstyle", Value(3)},
        {"prodlinesize", Value(62)},
        {"pagewithoutheader", Value(0)},
        {"hline", No()},
        {"extralines", Value(0)},
        {"sno", Yes()}, {"snocol", Value(5)}, {"snoprint", Value("No.")},
        {"product", Yes()}, {"productcol", Value(9)}, {"productprint", Value("Account")},
        {"productprintsize", Value(30)},
        {"amountrate", Yes()}, {"amountratecol", Value(40)}, {"amountrateprint", Value("Debit")},
        {"netsaleamount", Yes()}, {"netsaleamountcol", Value(52)},
        {"netsaleamountprint", Value("Credit")},
        {"noofitemprint", Value("E. & O.E.")}, {"noofitemcol", Value(5)},
    };
    Insert("distributionparameter", Merged(c, extra));
  }

  using Result = PrintResult;
  Result Print(const std::string& numbers, const std::string& record, int16_t copies,
               const AccountTables& k, const std::string& outputName = "\\account.txt") {
    return PrintWith(numbers, record, copies, k.header, k.detail, outputName);
  }
  Result PrintWith(const std::string& numbers, const std::string& record, int16_t copies,
                   const std::string& header, const std::string& detail,
                   const std::string& outputName = "\\account.txt") {
    return RunPrinter([&](app::Job& job) {
      return app::PrintAccountDocumentText(job, numbers, record, copies, header, detail,
                                           outputName);
    });
  }

  // The header template: company, document and date; four lines. Columns count the print-mode
  // codes around every item, as stored layouts do.
  static constexpr const char* kHeader =
      "COMPANY->NAME,1,NL,40~\r\n"
      "COMPANY->ADDRESS1,1,NL,30~COMPANY->CITY,40,NL,10~\r\n"
      "No:,1,NL,4~MONEY->MNO,12,NL,10~Date:,40,NL,6~MONEY->MDATE,52,NL,10~\r\n"
      "DASH,1,NL,62~\r\n";
  // The footer template: a rule, the narration, the receiver and a signature line; four lines.
  static constexpr const char* kFooter =
      "DASH,1,NL,62~~\r\n"
      "X,1,X,1~Narration:,1,NL,10~MONEY->NARRATION,17,NL,40~~\r\n"
      "X,1,X,1~Received by,1,NL,11~~\r\n"
      "X,1,X,1~Authorised signatory,40,NL,20~~\r\n";
};

}  // namespace qz::text::testing
