#include "text/keywords/catalogue.h"

#include <string>
#include <unordered_map>

namespace qz::text {
namespace {

using S = KeywordSource;
using T = ValueTreatment;

// ---- Document columns shared by the families (P is "SALE", "TRANSFEROUT" or "PACKINGSLIP").
// X(P, suffix, column, source, treatment, mask)
#define QZ_COLUMNS_OF_ALL_DOCUMENTS(X, P)                                           \
  X(P, "INVDATE", "invdate", DocumentColumn, TrimText, "")                          \
  X(P, "LRNO", "lrno", DocumentColumn, RightTrim, "")                               \
  X(P, "ORDERDATE", "orderdate", DocumentColumn, TrimText, "")                      \
  X(P, "TRANSPORT", "transport", DocumentColumn, RightTrim, "")                     \
  X(P, "NOFCASES", "nofcases", DocumentColumn, TrimNumber, "")                      \
  X(P, "CHALLANNO", "challanno", DocumentColumn, RightTrim, "")                     \
  X(P, "CHALLANDATE", "challandate", DocumentColumn, TrimText, "")                  \
  X(P, "AMOUNT", "amount", DocumentColumn, FormatNumber, "########0.00")            \
  X(P, "SALETAXPER", "saletaxper", DocumentColumn, FormatNumber, "#######0.00")     \
  X(P, "TOT", "tot", DocumentColumn, FormatNumber, "########0.00")                  \
  X(P, "TOTPER", "totper", DocumentColumn, FormatNumber, "########0.00")            \
  X(P, "GROSS", "gross", DocumentColumn, FormatNumber, "########0.00")              \
  X(P, "CASHDISCOUNT", "cashdiscount", DocumentColumn, FormatNumber, "########0.00") \
  X(P, "CASHDISCOUNTPER", "cashdiscountper", DocumentColumn, FormatNumber, "#########0.00") \
  X(P, "NOITEM", "noitem", DocumentColumn, TrimNumber, "")                          \
  X(P, "PAID", "paid", DocumentColumn, FormatNumber, "########0.00")                \
  X(P, "TOTAL", "total", DocumentColumn, FormatNumber, "########0.00")              \
  X(P, "TAXES", "taxes", DocumentColumn, TrimNumber, "")                            \
  X(P, "EXTRATOT", "extratot", DocumentColumn, TrimNumber, "")                      \
  X(P, "EXTRATOTPER", "extratotper", DocumentColumn, TrimNumber, "")                \
  X(P, "LRDATE", "lrdate", DocumentColumn, TrimText, "")                            \
  X(P, "FRIEGHT", "frieght", DocumentColumn, FormatNumber, "########0.00")          \
  X(P, "REMARKS", "remarks", DocumentColumn, RightTrim, "")                         \
  X(P, "TAXNO", "taxno", DocumentColumn, TrimNumber, "")                            \
  X(P, "TOTALTAX", "totaltax", DocumentColumn, TrimNumber, "")                      \
  X(P, "DUEDATE", "duedate", DocumentColumn, TrimText, "")                          \
  X(P, "BANK", "bank", DocumentColumn, RightTrim, "")                               \
  X(P, "PRODWISETAX", "prodwisetax", DocumentColumn, FormatNumber, "########0.00")  \
  X(P, "PRODWISEDISCOUNT", "prodwisediscount", DocumentColumn, FormatNumber, "########0.00") \
  X(P, "ADDRESS1", "address1", DocumentColumn, RightTrim, "")                       \
  X(P, "ADDRESS2", "address2", DocumentColumn, RightTrim, "")                       \
  X(P, "RDPERMIT", "rdpermit", DocumentColumn, RightTrim, "")                       \
  X(P, "ORDERNO", "orderno", DocumentColumn, RightTrim, "")                         \
  X(P, "SORDERBY", "sorderby", DocumentColumn, RightTrim, "")                       \
  X(P, "PRIVATEMARK", "privatemark", DocumentColumn, RightTrim, "")                 \
  X(P, "NUMBERD", "numberd", DocumentColumn, TrimNumber, "")                        \
  X(P, "CPRODDISCOUNT", "cproddiscount", DocumentColumn, TrimNumber, "")            \
  X(P, "CROUNDEDOFF", "croundedoff", DocumentColumn, TrimNumber, "")                \
  X(P, "CGROSS", "cgross", DocumentColumn, TrimNumber, "")                          \
  X(P, "CNOOFITEM", "cnoofitem", DocumentColumn, TrimNumber, "")                    \
  X(P, "MASTERDIS", "masterdis", DocumentColumn, TrimNumber, "")                    \
  X(P, "MASTERTAX", "mastertax", DocumentColumn, Trim, "")                          \
  X(P, "TYPE", "type", DocumentColumn, Trim, "")                                    \
  X(P, "PACKNO", "packno", DocumentColumn, TrimNumber, "")                          \
  X(P, "INVOICETYPE", "invoicetype", InvoiceType, None, "")                         \
  X(P, "PRINTCOPY", "PRINTCOPY", DocumentColumn, TrimNumber, "")

// Document columns of sales and transfer-outs that packing slips lack.
#define QZ_COLUMNS_OF_SALE_AND_TRANSFEROUT(X, P)                    \
  X(P, "INVNO", "invno", DocumentColumn, Trim, "")                  \
  X(P, "REMARKS2", "remarks2", DocumentColumn, RightTrim, "")       \
  X(P, "OVERDUEDATE", "duedate", OverdueDate, TrimText, "")         \
  X(P, "HNAME", "HNAME", DocumentColumn, RightTrim, "")             \
  X(P, "WARD", "WARD", DocumentColumn, RightTrim, "")               \
  X(P, "PDETAIL", "PDETAIL", DocumentColumn, RightTrim, "")

// Party row columns of all three families; the pin code and phone of sales and transfer-outs.
#define QZ_PARTY_COLUMNS_OF_ALL_DOCUMENTS(X, P)                 \
  X(P, "PARTYNAME", "pname", PartyColumn, Trim, "")             \
  X(P, "PARTYADDRESS1", "address1", PartyColumn, Trim, "")      \
  X(P, "PARTYADDRESS2", "address2", PartyColumn, Trim, "")      \
  X(P, "PARTYADDRESS3", "address3", PartyColumn, Trim, "")      \
  X(P, "PARTYCITY", "city", PartyColumn, Trim, "")              \
  X(P, "PARTYDLNO", "DLNO", PartyColumn, Trim, "")              \
  X(P, "PARTYDLNO2", "DLNO2", PartyColumn, Trim, "")            \
  X(P, "PARTYCSTNO", "CSTNO", PartyColumn, Trim, "")            \
  X(P, "PARTYBSTNO", "BSTNO", PartyColumn, Trim, "")            \
  X(P, "PARTYTRANSPORT", "transport", PartyColumn, Trim, "")    \
  X(P, "PARTYBANK", "bname", PartyColumn, Trim, "")             \
  X(P, "PARTYCONTACTPERSON", "contactperson", PartyColumn, Trim, "") \
  X(P, "PARTYREFBY", "prefby", PartyColumn, Trim, "")           \
  X(P, "PARTYSTATE", "state", PartyColumn, Trim, "")

#define QZ_PARTY_PIN_AND_PHONE(X, P)                      \
  X(P, "PARTYPINCODE", "pincode", PartyColumn, Trim, "")  \
  X(P, "PARTYPHONE1", "phone1", PartyColumn, Trim, "")

// partydetail columns of sales and packing slips; the excise ones of sales only.
#define QZ_PARTY_DETAIL_COLUMNS(X, P)                                \
  X(P, "PARTYDESTINATION", "destination", PartyDetail, Trim, "")     \
  X(P, "PARTYBANKADD1", "BANKADD1", PartyDetail, Trim, "")           \
  X(P, "PARTYBANKADD2", "BANKADD2", PartyDetail, Trim, "")           \
  X(P, "PARTYBANKCITY", "BANKCITY", PartyDetail, Trim, "")           \
  X(P, "PARTYBANKPINCODE", "BANKPINCODE", PartyDetail, Trim, "")     \
  X(P, "PARTYCADD1", "CADD1", PartyDetail, Trim, "")                 \
  X(P, "PARTYCADD2", "CADD2", PartyDetail, Trim, "")                 \
  X(P, "PARTYCCITY", "CCITY", PartyDetail, Trim, "")                 \
  X(P, "PARTYCPINCODE", "CPINCODE", PartyDetail, Trim, "")           \
  X(P, "PARTYPARTYRANGE", "PARTYRANGE", PartyDetail, Trim, "")

#define QZ_PARTY_EXCISE_COLUMNS(X, P)                                \
  X(P, "PARTYECC", "ECC", PartyDetail, Trim, "")                     \
  X(P, "PARTYDIVISION", "DIVISION", PartyDetail, Trim, "")           \
  X(P, "PARTYCOMMISSIONERATE", "COMMISSIONERATE", PartyDetail, Trim, "")

// The doctor of sales and transfer-outs: X(P, suffix, doctor column)
#define QZ_DOCTOR_COLUMNS(X, P)              \
  X(P, "DOCTORNO", "pname")                  \
  X(P, "DOCTORADDRESS1", "ADDRESS1")         \
  X(P, "DOCTORADDRESS2", "ADDRESS2")         \
  X(P, "DOCTORCITY", "CITY")                 \
  X(P, "DOCTORREGNO", "REGNO")               \
  X(P, "DOCTORSPECNAME", "SPECNAME")         \
  X(P, "DOCTORQUALIFICATION", "QUALIFICATION") \
  X(P, "DOCTORPHONE1", "PHONE1")

#define QZ_COLUMN(P, SUFFIX, COLUMN, SOURCE, TREATMENT, MASK) \
  {P "->" SUFFIX, S::SOURCE, COLUMN, T::TREATMENT, MASK},

#define QZ_DOCTOR(P, SUFFIX, COLUMN) \
  {P "->" SUFFIX, S::Doctor, "Doctorno", T::Trim, "", "select " COLUMN " from doctor where sno=?", COLUMN},


constexpr std::string_view kSalespersonSql = "select pname from party where pcode=?";

constexpr KeywordEntry Detail(std::string_view keyword, std::string_view column,
                              std::string_view sql) {
  return {keyword, S::PartyDetail, column, T::Trim, "", sql, column};
}
constexpr KeywordEntry ByCode(std::string_view keyword, std::string_view keyColumn,
                              std::string_view sql, std::string_view nameColumn, int keyRow) {
  return {keyword, S::NameByCode, keyColumn, T::Trim, "", sql, nameColumn, keyRow};
}

// Entries whose shape has no shared list: written out one by one.
#define QZ_DETAIL(P, SUFFIX, COLUMN) \
  Detail(P "->" SUFFIX, COLUMN, "select partydetail." COLUMN " from partydetail where pcode = ?"),
#define QZ_DETAIL_ENTRY(P, SUFFIX, COLUMN, SOURCE, TREATMENT, MASK) QZ_DETAIL(P, SUFFIX, COLUMN)
#define QZ_PARTY_ENTRY(P, SUFFIX, COLUMN, SOURCE, TREATMENT, MASK) \
  {P "->" SUFFIX, S::SOURCE, COLUMN, T::TREATMENT, MASK},
// The party's representative and district, named by codes of the party row.
#define QZ_PARTY_NAMES(P)                                                          \
  ByCode(P "->MSR", "msrno", "select msrname from msr where msrno=?", "msrname",   \
         kKeyInParty),                                                             \
  ByCode(P "->PARTYDISTRICT", "partydistrict",                                     \
         "select districtname from district where districtno=?", "districtname",   \
         kKeyInParty),

// ---- Company and rule keywords.
constexpr KeywordEntry kCompany[] = {
    {"COMPANY->NAME", S::CompanyColumn, "name", T::LeftTrim},
    {"COMPANY->ADDRESS1", S::CompanyColumn, "address1", T::LeftTrim},
    {"COMPANY->ADDRESS2", S::CompanyColumn, "address2", T::LeftTrim},
    {"COMPANY->CITY", S::CompanyColumn, "city", T::LeftTrim},
    {"COMPANY->STATE", S::CompanyColumn, "state", T::LeftTrim},
    {"COMPANY->PINCODE", S::CompanyColumn, "pincode", T::LeftTrim},
    {"COMPANY->PHONE1", S::CompanyColumn, "phone1", T::LeftTrim},
    {"COMPANY->PHONE2", S::CompanyColumn, "phone2", T::LeftTrim},
    {"COMPANY->PHONE3", S::CompanyColumn, "phone3", T::LeftTrim},
    {"COMPANY->FAXNO", S::CompanyColumn, "faxno", T::LeftTrim},
    {"COMPANY->EMAIL", S::CompanyColumn, "email", T::LeftTrim},
    {"COMPANY->WEBSITE", S::CompanyColumn, "WEBSITE", T::LeftTrim},
    {"COMPANY->DLNO", S::CompanyColumn, "DLNO", T::LeftTrim},
    {"COMPANY->BSTNO", S::CompanyColumn, "bstno", T::LeftTrim},
    {"COMPANY->CSTNO", S::CompanyColumn, "cstno", T::LeftTrim},
    {"COMPANY->TELEGRAM", S::CompanyColumn, "TELEGRAM", T::LeftTrim},
    {"COMPANY->NATURE", S::CompanyColumn, "nature", T::LeftTrim},
    {"COMPANY->PREFIX", S::CompanyColumn, "prefix", T::LeftTrim},
    {"COMPANY->SUFFIX", S::CompanyColumn, "suffix", T::LeftTrim},
    {"COMPANY->YEARFROM", S::CompanyColumn, "yearfrom", T::TrimText},
    {"COMPANY->YEARTO", S::CompanyColumn, "yearto", T::TrimText},
    {"COMPANY->USERNAME", S::UserName, ""},
    {"COMPANY->REGNO", S::CompanyColumn, "Regno", T::LeftTrim},
};

// Rules: RuleRepeat prints `sql` (a prefix), then width - code times `fill`.
constexpr KeywordEntry kRules[] = {
    {"DASH", S::RuleRepeat, "", T::None, "", "", "", 6, '-'},
    {"DDASH", S::RuleRepeat, "", T::None, "", "", "", 6, '='},
    {"SLINE", S::RuleText, "", T::None, "", "\n"},
    {"SLINE1", S::RuleText, "", T::None, "", "\n"},
    {"SLINE2", S::RuleText, "", T::None, "", "          "},
    {"GDASH", S::RuleRepeat, "", T::None, "", "\x1b\x06", "", 6, '\xc4'},
    {"GDDASH", S::RuleRepeat, "", T::None, "", "\x1b\x06", "", 6, '\xcd'},
    {"SDASH", S::RuleRepeat, "", T::None, "", "", "", 0, '-'},
    {"SDDASH", S::RuleRepeat, "", T::None, "", "", "", 0, '='},
};

constexpr KeywordEntry Words(std::string_view keyword, S how, std::string_view subtrahend) {
  return {keyword, how, "gross", T::None, "", "", subtrahend};
}
constexpr KeywordEntry Sum(std::string_view keyword, S how, std::string_view sql,
                           std::string_view mask = {}) {
  return {keyword, how, "invno", T::None, mask, sql};
}
constexpr KeywordEntry Total(std::string_view keyword, FooterTotal which) {
  return {keyword, S::FooterTotal, "invno", T::None, "", "", "", static_cast<int>(which)};
}
constexpr KeywordEntry Kind(std::string_view keyword, std::string_view sql,
                            std::string_view column) {
  return {keyword, S::NameByKind, "pcode", T::Trim, "", sql, column};
}
constexpr KeywordEntry Cash(std::string_view keyword, S how, std::string_view column) {
  return {keyword, how, "invno", T::None, "########0.00",
          "select * from RsCollectionDetail where invno=? AND Invtype='SALE'", column};
}
#define QZ_LINKED_SALE_SQL(COLUMN)                                                    \
  "select sale." COLUMN " as m2 from sale left join pack on sale.invno = pack.con_inv " \
  "where pack.con_InvTout =?"

// ---- Sales.
constexpr KeywordEntry kSale[] = {
    QZ_COLUMNS_OF_ALL_DOCUMENTS(QZ_COLUMN, "SALE")
    QZ_COLUMNS_OF_SALE_AND_TRANSFEROUT(QZ_COLUMN, "SALE")
    {"SALE->RMDATE", S::DocumentColumn, "RMdate", T::TrimText},
    {"SALE->RMTIME", S::DocumentColumn, "rmtime", T::FormatValue, "MEDIUM TIME"},
    {"SALE->INVTIME", S::DocumentColumn, "invtime", T::FormatValue, "MEDIUM TIME"},
    {"SALE->INTACTCASE", S::DocumentColumn, "INTACTCASE", T::TrimNumber},
    {"SALE->NONINTACTCASE", S::DocumentColumn, "NONINTACTCASE", T::TrimNumber},
    {"SALE->MOBILE", S::DocumentColumn, "phone1", T::RightTrim},
    {"SALE->BOOKNO", S::DocumentColumn, "BOOKno", T::Trim},
    {"SALE->INTIMATIONDATE", S::DocumentColumn, "IntimationDate", T::TrimText},
    {"SALE->EXCISEVALUE", S::DocumentColumn, "EXCISEVALUE", T::FormatNumber, "#########0.00"},
    // Printed like the transfer-out and packing-slip keywords of the same name.
    {"SALE->SALETAX", S::DocumentColumn, "saletax", T::FormatNumber, "########0.00"},
    {"SALE->ROUNDEDOFF", S::DocumentColumn, "roundedoff", T::FormatNumber, "##0.00"},
    {"SALE->CASHDISCOUNTON", S::DocumentColumn, "cashdiscounton", T::FormatNumber, "#########0.00"},
    {"SALE->CAMOUNT", S::DocumentColumn, "camount", T::FormatNumber, "########0.00"},
    {"SALE->CPRODTAX", S::DocumentColumn, "cprodtax", T::FormatNumber, "#########0.00"},
    {"SALE->ADJUSTMENT", S::DocumentColumn, "adjustment", T::FormatNumber, "#########0.00"},
    {"SALE->PADJUSTMENT", S::DocumentColumn, "padjustment", T::FormatNumber, "#########0.00"},
    {"SALE->OTHERADJ", S::DocumentColumn, "OTHERADJ", T::FormatNumber, "#########0.00"},
    // Party.
    QZ_PARTY_COLUMNS_OF_ALL_DOCUMENTS(QZ_PARTY_ENTRY, "SALE")
    QZ_PARTY_NAMES("SALE")
    QZ_PARTY_PIN_AND_PHONE(QZ_PARTY_ENTRY, "SALE")
    QZ_PARTY_DETAIL_COLUMNS(QZ_DETAIL_ENTRY, "SALE")
    QZ_PARTY_EXCISE_COLUMNS(QZ_DETAIL_ENTRY, "SALE")
    // Doctor, copy title, quantities and discounts.
    QZ_DOCTOR_COLUMNS(QZ_DOCTOR, "SALE")
    {"SALE->COPYCOUNT", S::CopyTitle, "printcopy", T::None, "",
     "select printcopy as qqt from pcopymaster where pcopyno = ?"},
    Sum("SALE->QTY", S::LineSum, "select sum(quantity) as qqt from saledetail where invno = ?"),
    Sum("SALE->FREEQTY", S::LineSum,
        "select sum(Nz(freequantity,0)+Nz(repqty,0)) as qqt from saledetail where invno = ?"),
    Sum("SALE->TOTALQTY", S::LineSum,
        "select sum(Nz(quantity,0)+Nz(freequantity,0)+Nz(repqty,0)) as qqt from saledetail "
        "where invno = ?"),
    Sum("SALE->TOTALWT", S::LineSum,
        "select sum((Nz(quantity,0)+Nz(freequantity,0)+Nz(repqty,0))*Nz(weight,0)) as qqt from "
        "saledetail inner join product on saledetail.pno1 = product.pno1 where invno = ?",
        "######0"),
    Sum("SALE->DISCOUNTRS", S::DiscountSum,
        "select sum(discountrs) as m2 from saledetail where invno=?", "#######0.00"),
    Sum("SALE->DISCOUNTAMT", S::DiscountSum,
        "select sum(Nz(discount,0)-Nz(discountrs,0)-Nz(disfornet,0)) as m2 from saledetail "
        "where invno=?", "#######0.00"),
    Sum("SALE->DISFORNET", S::DiscountSum,
        "select sum(disfornet) as m2 from saledetail where invno=?", "#######0.00"),
    // Amounts in words.
    Words("INWORDS(SALE->GROSS)", S::WordsWithPaise, ""),
    {"INWORDS(SALE->PRODWISETAX)", S::WordsWithPaise, "prodwisetax"},
    Words("INWORDS(SALE->GROSS-SALE->ROUNDEDOFF)", S::WordsWithPaise, "ROUNDEDOFF"),
    Words("INWORDS(SALE->GROSS-SALE->ADJUSTMENT)", S::WordsWhole, "adjustment"),
    Words("INWORDS(SALE->GROSS-SALE->PADJUSTMENT)", S::WordsWhole, "padjustment"),
    // Lookups and balances.
    ByCode("SALE->SALESPERSON", "salespersonno", kSalespersonSql, "pname", kKeyInDocument),
    ByCode("SALE->SALESPERSONNO", "salespersonno", kSalespersonSql, "pname", kKeyInDocument),
    {"SALE->PARTYPRINTNAME", S::PrintName, "printname", T::Trim, "", "", "pname"},
    {"SALE->PARTYCURRENTBAL", S::CurrentBalance, "pcode"},
    {"SALE->PARTYOLDBAL", S::OldBalance, "pcode", T::None, "", "", "gross"},
    {"SALE->PARTYDLVALIDUPTO1", S::LicenceDate, "Validupto1", T::FormatValue, "dd/MM/yy"},
    {"SALE->PARTYDLVALIDUPTO2", S::LicenceDate, "Validupto2", T::FormatValue, "dd/MM/yy"},
    {"SALE->PARTYFOODLICNO", S::PartyColumn, "FoodLicenceNo", T::None},
    {"SALE->SALEPARTYNAME", S::DefaultParty, "pname", T::Trim, "", "", "address1"},
    {"SALE->SALEPARTYADDRESS", S::DefaultParty, "address1", T::Trim, "", "", "address2"},
    // Totals, margins, cash collection.
    Total("SALE->SALERPLTOTAL", FooterTotal::RplTotal),
    Total("SALE->SALERPLTOTALMRP", FooterTotal::RplTotalMrp),
    Total("SALE->SALEMRPTOTAL", FooterTotal::MrpTotal),
    Total("SALE->SALEMRPTOTALFREE", FooterTotal::MrpTotalFree),
    Total("SALE->SALEMRPTOTALWITHFREE", FooterTotal::MrpTotalWithFree),
    Total("SALE->SALEPRINTMRPTOTAL", FooterTotal::PrintMrpTotal),
    Total("SALE->SALEPRINTMRPTOTALFREE", FooterTotal::PrintMrpTotalFree),
    Total("SALE->SALEPRINTMRPTOTALWITHFREE", FooterTotal::PrintMrpTotalWithFree),
    {"SALE->TOTALCASES", S::CaseCount, "invno", T::None, "", "SALE"},
    {"SALE->MARGINTOTSTYLE1", S::Margin, "invno", T::FormatValue, "########0.00",
     "select sum(Nz(mrp,0)-Nz(rate,0)) as style1 from saledetail where invno=?", "style1"},
    {"SALE->MARGINTOTSTYLE2", S::Margin, "invno", T::FormatValue, "########0.00",
     "select sum(Nz(mrp,0)-Nz(NetRate,0)) as style2 from saledetail where invno=?", "style2"},
    {"SALE->MARGINTOTSTYLE3", S::Margin, "invno", T::FormatValue, "########0.00",
     "SELECT sum(Nz(saledetail.rate,0)-Nz(stock.purchaserate,0)) as style3 FROM saledetail "
     "INNER JOIN stock ON (saledetail.pno1 = stock.pno1) AND (saledetail.batchno = "
     "stock.batchno) where invno=?",
     "style3"},
    {"SALE->MARGINTOTSTYLE4", S::Margin, "invno", T::FormatValue, "########0.00",
     "SELECT sum(Nz(saledetail.rate,0)-Nz(stock.netrate,0)) as style3 FROM saledetail "
     "INNER JOIN stock ON (saledetail.pno1 = stock.pno1) AND (saledetail.batchno = "
     "stock.batchno) where invno=?",
     "style3"},
    Cash("SALE->CURRENCYRECEIVE", S::CashNotes, "Detail"),
    Cash("SALE->CURRENCYREFUND", S::CashNotes, "DetailRefund"),
    Cash("SALE->CURRENCYRECEIVETOT", S::CashAmount, "amtreceived"),
    Cash("SALE->CURRENCYREFUNDTOT", S::CashAmount, "amtrefund"),
    Cash("SALE->CURRENCYCOLLECTED", S::CashAmount, "CAmount"),
    Cash("SALE->CURRENCYPMOD", S::CashMode, "transdetail"),
    // Ranks and group amounts.
    Kind("SALE->PARTYRANKNAME",
         "Select JobStatuSMaster.Name as PARTYRANKNAME  from partydetail left join "
         "JobStatuSMaster on partydetail.PartyRankId = JobStatuSMaster.SerialNo WHERE "
         "JobStatuSMaster.JobStatusTypeNo = 1 AND partydetail.pcode = ?",
         "PARTYRANKNAME"),
    Kind("SALE->ORGANIZATIONNAME",
         "Select JobStatuSMaster.Name as ORGANIZATIONNAME  from partydetail left join "
         "JobStatuSMaster on partydetail.PartyOrgId = JobStatuSMaster.SerialNo WHERE "
         "JobStatuSMaster.JobStatusTypeNo = 2 AND partydetail.pcode = ?",
         "ORGANIZATIONNAME"),
    Kind("SALE->JOBSTATUS",
         "Select JobStatuSMaster.Name as JOBSTATUS  from partydetail left join "
         "JobStatuSMaster on partydetail.PartyServRetId = JobStatuSMaster.SerialNo WHERE "
         "JobStatuSMaster.JobStatusTypeNo = 3 AND partydetail.pcode = ?",
         "JOBSTATUS"),
    {"SALE->SLEGRUPAMT", S::GroupAmounts, "invno", T::None, "#.00",
     "SELECT product.groupname,Sum(saledetail.netamount) as NETAMT from ((sale left join "
     "saledetail on sale.invno = saledetail.invno) left join product on product.pno1 = "
     "saledetail.pno1) WHERE sale.invno =? group by product.groupname"},
};

// ---- Transfer-outs.
constexpr KeywordEntry kTransferOut[] = {
    QZ_COLUMNS_OF_ALL_DOCUMENTS(QZ_COLUMN, "TRANSFEROUT")
    QZ_COLUMNS_OF_SALE_AND_TRANSFEROUT(QZ_COLUMN, "TRANSFEROUT")
    {"TRANSFEROUT->SALETAX", S::DocumentColumn, "saletax", T::FormatNumber, "########0.00"},
    {"TRANSFEROUT->ROUNDEDOFF", S::DocumentColumn, "roundedoff", T::FormatValue, "##0.00"},
    {"TRANSFEROUT->CASHDISCOUNTON", S::DocumentColumn, "cashdiscounton", T::FormatValue,
     "#########0.00"},
    {"TRANSFEROUT->CAMOUNT", S::DocumentColumn, "camount", T::TrimNumber},
    {"TRANSFEROUT->CPRODTAX", S::DocumentColumn, "cprodtax", T::TrimNumber},
    {"TRANSFEROUT->ADJUSTMENT", S::DocumentColumn, "adjustment", T::FormatValue, "#########0.00"},
    {"TRANSFEROUT->PADJUSTMENT", S::DocumentColumn, "padjustment", T::FormatValue,
     "#########0.00"},
    {"TRANSFEROUT->OTHERADJ", S::DocumentColumn, "OTHERADJ", T::FormatValue, "#########0.00"},
    QZ_PARTY_COLUMNS_OF_ALL_DOCUMENTS(QZ_PARTY_ENTRY, "TRANSFEROUT")
    QZ_PARTY_NAMES("TRANSFEROUT")
    QZ_PARTY_PIN_AND_PHONE(QZ_PARTY_ENTRY, "TRANSFEROUT")
    QZ_DOCTOR_COLUMNS(QZ_DOCTOR, "TRANSFEROUT")
    {"TRANSFEROUT->COPYCOUNT", S::CopyTitle, "printcopy", T::None, "",
     "select printcopy as qqt from pcopymaster where pcopyno = ?"},
    Sum("TRANSFEROUT->QTY", S::LineSum,
        "select sum(quantity) as qqt from transferoutdetail where invno = ?"),
    Sum("TRANSFEROUT->FREEQTY", S::LineSum,
        "select sum(Nz(freequantity,0)+Nz(repqty,0)) as qqt from transferoutdetail where invno = ?"),
    Sum("TRANSFEROUT->TOTALQTY", S::LineSum,
        "select sum(Nz(quantity,0)+Nz(freequantity,0)+Nz(repqty,0)) as qqt from "
        "transferoutdetail where invno = ?"),
    Sum("TRANSFEROUT->DISCOUNTRS", S::DiscountSum,
        "select sum(discountrs) as m2 from transferoutdetail where invno=?", "#######0.00"),
    Sum("TRANSFEROUT->DISCOUNTAMT", S::DiscountSum,
        "select sum(Nz(discount,0)-Nz(discountrs,0)) as m2 from transferoutdetail where invno=?", "#######0.00"),
    Words("INWORDS(TRANSFEROUT->GROSS)", S::WordsWithPaise, ""),
    Words("INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->ROUNDEDOFF)", S::WordsWithPaise, "ROUNDEDOFF"),
    Words("INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->ADJUSTMENT)", S::WordsWhole, "adjustment"),
    Words("INWORDS(TRANSFEROUT->GROSS-TRANSFEROUT->PADJUSTMENT)", S::WordsWhole, "padjustment"),
    ByCode("TRANSFEROUT->SALESPERSON", "salespersonno", kSalespersonSql, "pname", kKeyInDocument),
    {"TRANSFEROUT->PARTYPRINTNAME", S::PartyColumn, "printname", T::Trim},
    {"TRANSFEROUT->PARTYCURRENTBAL", S::CurrentBalance, "pcode"},
    {"TRANSFEROUT->GROSSWITHSALE", S::LinkedSaleGross, "invno", T::FormatValue, "#######0.00",
     QZ_LINKED_SALE_SQL("gross"), "gross"},
    {"TRANSFEROUT->SALEINVNO", S::LinkedSale, "invno", T::None, "", QZ_LINKED_SALE_SQL("invno")},
    {"TRANSFEROUT->SALEINVDATE", S::LinkedSale, "invno", T::None, "",
     QZ_LINKED_SALE_SQL("invdate")},
    {"TRANSFEROUT->TOTALCASES", S::CaseCount, "invno", T::None, "", "TOUT"},
    {"TRANSFEROUT->TOUTMRPTOTAL", S::ToutMrpTotal, "invno"},
};

// ---- Packing slips.
constexpr KeywordEntry kPackingSlip[] = {
    QZ_COLUMNS_OF_ALL_DOCUMENTS(QZ_COLUMN, "PACKINGSLIP")
    {"PACKINGSLIP->ROUNDEDOFF", S::DocumentColumn, "roundedoff", T::FormatNumber, "##0.00"},
    {"PACKINGSLIP->INVNO", S::DocumentNumber, "invno", T::TrimNumber},
    {"PACKINGSLIP->SALETAX", S::DocumentColumn, "saletax", T::FormatNumber, "########0.00"},
    {"PACKINGSLIP->CASHDISCOUNTON", S::DocumentColumn, "cashdiscounton", T::TrimNumber},
    {"PACKINGSLIP->CAMOUNT", S::DocumentColumn, "camount", T::TrimNumber},
    {"PACKINGSLIP->CPRODTAX", S::DocumentColumn, "cprodtax", T::TrimNumber},
    {"PACKINGSLIP->SALESPERSON", S::DocumentColumn, "salesperson", T::Trim},
    QZ_PARTY_COLUMNS_OF_ALL_DOCUMENTS(QZ_PARTY_ENTRY, "PACKINGSLIP")
    QZ_PARTY_NAMES("PACKINGSLIP")
    QZ_PARTY_DETAIL_COLUMNS(QZ_DETAIL_ENTRY, "PACKINGSLIP")
    {"PACKINGSLIP->PARTYPRINTNAME", S::PartyColumn, "printname", T::Trim},
    {"PACKINGSLIP->COPYCOUNT", S::CopyTitle, "printcopy", T::None, "",
     "select printcopy as qqt from pcopymaster where pcopyno = ?"},
    Sum("PACKINGSLIP->QTY", S::LineSum,
        "select sum(quantity) as qqt from packdetail where invno = ?"),
    Sum("PACKINGSLIP->FREEQTY", S::LineSum,
        "select sum(freequantity) as qqt from packdetail where invno = ?"),
    Sum("PACKINGSLIP->REPQTY", S::LineSum,
        "select sum(repqty) as qqt from packdetail where invno = ?"),
    Words("INWORDS(PACKINGSLIP->GROSS)", S::WordsWithPaise, ""),
    Words("INWORDS(PACKINGSLIP->GROSS-PACKINGSLIP->ADJUSTMENT)", S::WordsWhole, "adjustment"),
    Words("INWORDS(PACKINGSLIP->GROSS-PACKINGSLIP->PADJUSTMENT)", S::WordsWhole, "padjustment"),
};

struct Index {
  std::unordered_map<std::string_view, const KeywordEntry*> entries;
  std::unordered_map<const KeywordEntry*, KeywordFamily> families;
  Index() {
    for (KeywordFamily f : {KeywordFamily::Company, KeywordFamily::Rule, KeywordFamily::Sale,
                            KeywordFamily::TransferOut, KeywordFamily::PackingSlip})
      for (const KeywordEntry& e : FamilyKeywords(f)) {
        entries.emplace(e.keyword, &e);
        families.emplace(&e, f);
      }
  }
};

const Index& TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

std::span<const KeywordEntry> FamilyKeywords(KeywordFamily family) {
  switch (family) {
    case KeywordFamily::Company: return kCompany;
    case KeywordFamily::Rule: return kRules;
    case KeywordFamily::Sale: return kSale;
    case KeywordFamily::TransferOut: return kTransferOut;
    case KeywordFamily::PackingSlip: return kPackingSlip;
  }
  return {};
}

const KeywordEntry* FindKeyword(std::string_view upperKeyword) {
  const auto& map = TheIndex().entries;
  auto it = map.find(upperKeyword);
  return it == map.end() ? nullptr : it->second;
}

KeywordFamily FamilyOf(const KeywordEntry& entry) { return TheIndex().families.at(&entry); }

bool IsNumberEntry(const KeywordEntry& entry) {
  switch (entry.source) {
    case S::LineSum:
    case S::DiscountSum:
    case S::CurrentBalance:
    case S::OldBalance:
    case S::FooterTotal:
    case S::CaseCount:
    case S::ToutMrpTotal:
    case S::Margin:
    case S::CashAmount:
    case S::LinkedSaleGross:
      return true;
    case S::DocumentColumn:
      return entry.treatment == T::TrimNumber || entry.treatment == T::FormatNumber ||
             (entry.treatment == T::FormatValue && entry.mask.find('0') != std::string_view::npos);
    default:
      return false;
  }
}

}  // namespace qz::text
