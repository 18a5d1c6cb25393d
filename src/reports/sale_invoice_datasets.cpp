// The data sets of the sale invoice reports: ten statements each, in the order the report's
// tables are bound (header, lines, parties, products, stock, company, copy titles, size rows or
// doctors, units, return lines).
#include <fstream>

#include "base/convert.h"
#include "base/encoding.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/trace.h"
#include "figures/tax_lines.h"
#include "reports/product_documents.h"
#include "reports/sale_invoice_report.h"

namespace qz::reports {

namespace {

// The temp3 figures and the region names every header statement carries.
constexpr std::string_view kHeaderFigures =
    "TEMP3.Accname As Accname ,temp3.AccOnAmt As AccOnAmt, temp3.AccTax As "
    "AccTax,temp3.TotalOnTaxAmt As TotalOnTaxAmt,temp3.TotalTaxAmt As TotalTaxAmt, "
    "district.districtname As districtname, area.areaname As areaname, state.statename As "
    "statename, msr.msrname As msrname, asm.asmname As asmname, rsm.rsmname As rsmname, "
    "dsm.dsmname As dsmname,temp3.AdjBillno As AdjBillno, temp3.AdjBillDate As "
    "AdjBillDate,temp3.AdjBillGross As AdjBillGross,temp3.AdjAmt As AdjAmt, temp3.AdjBalance As "
    "AdjBalance";

// The party, its staff hierarchy and region, from the header table H; the caller closes the
// sales-person join.
std::string HeaderJoins(std::string_view h, std::string_view salesPersonAlias) {
  const std::string H(h);
  // The text starts with the header table and closes six parentheses: one each after the party,
  // staff-hierarchy, district, area and state joins, and one after the sales-person join on
  // SalesPersonno. The caller writes six opening parentheses before it, or more when it adds joins
  // of its own after TEMP3. The staff tables nest, so dsm joins rsm, rsm joins asm and asm joins
  // msr before msr meets party.
  return H + " LEFT JOIN party ON " + H +
         ".pcode = party.pcode) LEFT JOIN (msr LEFT JOIN (asm LEFT JOIN (rsm LEFT JOIN dsm ON "
         "rsm.dsmno = dsm.dsmno) ON asm.rsmno = rsm.rsmno) ON msr.asmno = asm.asmno) ON "
         "party.msrno = msr.msrno) LEFT JOIN district ON party.partydistrict = "
         "district.districtno) LEFT JOIN area ON district.areano = area.areano) LEFT JOIN state "
         "ON area.stateno = state.stateno) Left Join Party as " +
         std::string(salesPersonAlias) + " on " + H + ".SalesPersonno = " +
         std::string(salesPersonAlias) + ".Pcode)";
}

// These columns use the aliases party and party_1 that kTaxPlanJoins sets up, so any statement
// that selects them needs those joins or its own joins with the same aliases.
constexpr std::string_view kTaxPlanCols =
    "taxplan.percent AS Taxpercent, taxplan.printname AS TaxPrintname, party.pname AS "
    "Taxaccountname, party_1.pname AS Postingaccountname";
// This text closes three parentheses, one per join, so the statement must open them before its
// detail table. {D} stands for the detail table whose taxper names the plan.
constexpr std::string_view kTaxPlanJoins =
    " LEFT JOIN taxplan ON {D}.taxper = taxplan.taxname) LEFT JOIN party ON taxplan.account = "
    "party.pcode) LEFT JOIN party AS party_1 ON taxplan.taxplanaccount = party_1.pcode)";
// One tax-plan row per line: the row ordered first (or a line without plan rows).
constexpr std::string_view kFirstPlanRow =
    " And IIF(taxplan.orderby IS NOT NULL,taxplan.orderby,1) = (1)";

std::string TaxPlanJoins(std::string_view d) {
  // Puts the detail table name in place of {D}, so the first join reads, for example,
  // saledetail.taxper = taxplan.taxname.
  return Replace(kTaxPlanJoins, "{D}", d);
}

std::string Temp4Join(std::string_view d) {
  // Opens and closes its own four key groups and then closes one more parenthesis that the caller
  // opened. A line matches temp4 on invoice, product (double2), batch (string4) and position
  // (double3).
  const std::string D(d);
  return " LEFT JOIN temp4 ON (" + D + ".invno = temp4.InvNo) AND (" + D +
         ".pno1 = temp4.double2) AND (" + D + ".batchno = temp4.string4) and (" + D +
         ".RecPos = temp4.double3))";
}

// Return lines of the documents with their variety quantities of entry type `entType`.
Sql ReturnStatement(std::string_view headerTable, const std::vector<std::string>& numbers,
                    bool twoSlots, int entType) {
  // The returns table that belongs to the header table; its Creditno column holds the document
  // numbers.
  const std::string R = ReturnsTableOf(headerTable);
  PivotSpec spec{"InDetailVariety", true, 0, R, "Creditno"};
  Sql s;
  // twoSlots chooses the two-column or the fifteen-column variety layout. The column list here and
  // the pivot on the next lines must make the same choice.
  s << "SELECT " << R << ".*, " << kTaxPlanCols << ", "
    << (twoSlots ? PivotColumns2() : PivotColumns15()) << " FROM ((" << R << " LEFT JOIN ";
  Sql pivot = twoSlots ? VarietyPivot2(spec, numbers) : VarietyPivot15(spec, numbers);
  // The entry type joins the variety rows of this kind only, so that a line prints once.
  pivot.text.insert(pivot.text.size() - 1, " AND IIF(AA.EntType IS NOT NULL,AA.EntType," +
                                               std::to_string(entType) + ")=(" +
                                               std::to_string(entType) + ")");
  // Returns join the tax plan on their taxtype column rather than taxper, so they use their own
  // join text instead of TaxPlanJoins. The parenthesis after taxplan.taxname matches one of the
  // two opened after FROM.
  s << pivot
    << " LEFT JOIN ((taxplan LEFT JOIN party ON taxplan.account = party.pcode) LEFT JOIN party "
       "AS party_1 ON taxplan.taxplanaccount = party_1.pcode) ON "
    << R << ".taxtype = taxplan.taxname) WHERE " << R << ".Creditno IN(";
  s.in(numbers) << ")" << kFirstPlanRow;
  return s;
}

// The statement with its values written in as literals (for "query.txt").
std::string WithLiterals(const Sql& s) {
  // Each ? outside single-quoted text is replaced by the next bound value, in order. Missing
  // values become NULL, text is quoted with its quotes doubled, and anything else goes through
  // CStr. For example, 'a?' AND x = ? with the value it's becomes 'a?' AND x = 'it''s'. A ? beyond
  // the last value stays as written.
  std::string out;
  size_t p = 0;
  bool quoted = false;
  for (char c : s.text) {
    // A doubled quote inside a literal flips the state twice, so it leaves the state unchanged.
    if (c == '\'') quoted = !quoted;
    if (c != '?' || quoted || p >= s.params.size()) {
      out += c;
      continue;
    }
    const Value& v = s.params[p++];
    if (v.isMissing())
      out += "NULL";
    else if (v.isText())
      out += "'" + Replace(v.text(), "'", "''") + "'";
    else
      out += CStr(v);
  }
  return out;
}

// The ten statements of a "QUZR" report: its own header and lines, the plain tables, the copy
// titles, the eighth set (doctors or size rows), units and the return lines.
std::vector<Sql> QuzrDataSets(Sql header, Sql lines, CopySet copies, Sql eighth, Sql returns) {
  // The order is the binding order of the report's tables and must stay as listed. The product set
  // here is the plain table, without the productdetail columns that the full sale report adds.
  return {std::move(header),
          std::move(lines),
          Sql("Select * From Party"),
          Sql("Select * From Product"),
          Sql("Select * From Stock"),
          Sql("Select * From Company"),
          CopyTitles(copies),
          std::move(eighth),
          Sql("Select * From Unit"),
          std::move(returns)};
}

}  // namespace

// Builds the ten statements of the sale invoice report for the given numbers. Along the way it
// runs WriteGroupAmounts and the product-wise tax preparation on the connection, writes the header
// with its values inlined to query.txt, and stamps steps 14 to 17 in the log.
std::vector<Sql> SaleInvoiceDataSets(db::Connection& conn, const std::vector<std::string>& numbers,
                                     const SaleSwitches& sw, int productOrder, CopySet copies,
                                     const Sql& literalColumns, StepLog& log) {
  const std::string H = "sale", D = "saledetail";
  log.stamp("14. Start: ");
  bool otherInfoRows = false;
  // The invtype filter is added to the header's SaleOtherInfo join below only when some
  // SaleOtherInfo row exists for these invoices.
  if (sw.otherInfo) {
    Sql probe("select invno from SaleOtherInfo where invno IN( ");
    probe.in(numbers) << ")";
    otherInfoRows = !conn.query(probe.text, probe.params).eof();
  }
  // Header.
  Sql header;
  header << "SELECT " << H << (sw.otherInfo ? ".*,  " : ".*,") << kHeaderFigures
         << " , Party_S.Pname as SalesMan, temp3.ExtraAdjAccount As ExtraAdjAccount, "
            "temp3.ExtraAdjOnAmount As ExtraAdjOnAmount,temp3.ExtraAdjOnAmountPer As "
            "ExtraAdjOnAmountPer, temp3.ExtraAdjAmount As ExtraAdjAmount, temp3.ExtraAdjRemarks As "
            "ExtraAdjRemarks, "
         << literalColumns
         << " ,temp3.batch As TEMPBATCH,temp3.pname As TEMPPNAME,temp3.rate As "
            "TEMPRATE,temp3.QTY As TEMPQTY,temp3.amount As TEMPAMOUNT,temp3.caseqty As CASEQTY, "
            "TEMP3.string1 As ReceiveDetal,TEMP3.string2 As RefundDetal,TEMP3.string3 As "
            "P_Mode,TEMP3.double1 As ReceiveAmt,TEMP3.double2 As RefundAmt";
  if (sw.otherInfo)
    header << ", SaleOtherInfo.txtField1, SaleOtherInfo.txtField2,SaleOtherInfo.txtField3,"
              "SaleOtherInfo.txtField4,SaleOtherInfo.txtField5,SaleOtherInfo.txtField6";
  // GroupByAmount reads the text that WriteGroupAmounts writes into temp3.String9.
  if (!sw.batchSize) header << ",temp3.string9 as GroupByAmount";
  // The balance of this invoice, so that a layout takes the party row of its own balance: the
  // party data set has one row per party and balance, and two invoices of one party on
  // different days would otherwise print each line twice.
  header << ",TEMP3.curbal As Curbal";
  // The other-info row of the sale kind is joined, so that an invoice without one still prints.
  header << " FROM " << (sw.otherInfo ? "(((((((" : "((((((") << HeaderJoins(H, "Party_S")
         << " LEFT JOIN TEMP3 ON TEMP3.InvNo=SALE.InvNo"
         << (sw.otherInfo ? " ) LEFT JOIN SaleOtherInfo ON sale.invno=SaleOtherInfo.invno" : "")
         << (otherInfoRows ? " and UCASE(SaleOtherInfo.invtype)='SALE'" : "") << " Where " << H
         << ".invno IN( ";
  header.in(numbers) << ") And " << H << ".Type = ";
  // Type is compared with a bound value, not with a literal in the statement text.
  header.bind(Value("SALE"));

  // Runs now even though the header is only built here, because the group texts must be in temp3
  // before the statements are opened.
  WriteGroupAmounts(conn, numbers);
  {
    // The header, with its values written in and converted by ToCp1252, is saved in the program
    // folder and replaces any earlier file. A failed write is only traced, and the report goes on.
    const std::string path = JoinPath(ProgramFolder(), "query.txt");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToCp1252(WithLiterals(header));
    if (!out) Trace("query.txt could not be written: " + path);
  }

  log.stamp("16. Start: ");
  figures::ZR_PrepareTaxCalProductWise(conn, QuotedList(numbers), 0, 0, "");

  log.stamp("17. Start: ");
  Sql lines;
  // With the MFG switch the lines come from ZR_ReturnMfgByQuery, which also fills temp1. In that
  // case productOrder and the sales-person switch do not change the lines.
  if (sw.mfg) {
    lines = ZR_ReturnMfgByQuery(conn, numbers);
  } else {
    std::vector<std::string> joins;
    // salesPersonname is always selected, as empty text unless salespersonshow is 2, so the layout
    // can bind it either way.
    lines << "SELECT " << D << ".*, " << kTaxPlanCols
          << ", pack.invdate as Challandate, iif(saledetail.proddetail1 is "
             "null,saledetail.proddetail,strconv(saledetail.proddetail1,128)) as HindiProdDetail, "
             "temp4.string1, temp4.string2, temp4.string3, temp4.double1,temp4.string5,"
             "temp4.string6, "
          << (sw.salesPerson == 2 ? "SalesPersonparty.pname as salesPersonname, "
                                  : "'' as salesPersonname, ")
          << PivotColumns15();
    // The base six parentheses are closed by the pivot, tax-plan, pack and temp4 joins. One more
    // is added for the product join and one for the sales-person join when those joins are
    // present; for example, productOrder 1 with salesPerson 2 opens eight.
    const int parens = 6 + (productOrder == 1) + (sw.salesPerson == 2);
    lines << " FROM " << std::string(parens, '(') << D << " LEFT JOIN "
          << VarietyPivot15({"saleDetailVariety", false, 0, "SALEDETAIL", "INVNO"}, numbers)
          << TaxPlanJoins(D)
          << (productOrder == 1 ? " left join product on saledetail.pno1=product.pno1)" : "")
          << " left join pack on saledetail.packno=pack.invno )"
          << (sw.salesPerson == 2 ? " LEFT JOIN party AS SalesPersonparty ON " + D +
                                        ".SalesPersonNo = SalesPersonparty.pcode) "
                                  : std::string())
          << Temp4Join(D) << " Where " << D << ".invno IN (";
    // Ordering by product name needs the product join, which is added only for productOrder 1.
    // Otherwise the lines keep their entry position.
    lines.in(numbers) << ")" << kFirstPlanRow
                      << (productOrder == 1 ? " order by product.pname" : " order by recpos");
  }

  // The inner join with TEMP3 limits the set to parties that have summary rows. DISTINCT folds the
  // several temp3 rows of one invoice (its batch product rows) into one row per party and balance.
  Sql party(
      "SELECT distinct Party.*, partydetail.bankadd1, partydetail.bankadd2, partydetail.bankcity, "
      "partydetail.bankpincode, partydetail.cadd1, partydetail.cadd2, partydetail.cpincode, "
      "partydetail.partyrange, partydetail.ECC AS ECCNO, partydetail.Division, "
      "partydetail.Commissionerate, partydetail.cashdiscount, partydetail.tinno1, "
      "partydetail.destination, partydetail.DOB, partydetail.ImpDate, "
      "saletype.Saletype,temp3.curbal as CurrentBalance ");
  // The names for PartyRankId, PartyOrgId and PartyServRetId come from JobStatuSMaster, told apart
  // by JobStatusTypeNo 1, 2 and 3.
  if (!sw.batchSize)
    party << ",(Select Name from JobStatuSMaster WHERE JobStatusTypeNo = 1 AND "
             "SerialNo=PartyRankId) as partyRank, (Select Name from JobStatuSMaster WHERE "
             "JobStatusTypeNo = 2 AND SerialNo=PartyOrgId) as partyOrg, (Select Name from "
             "JobStatuSMaster WHERE JobStatusTypeNo = 3 AND SerialNo=PartyServRetId) as "
             "PartyJobStatus ";
  party << "FROM ((Party LEFT JOIN partydetail ON Party.pcode = partydetail.pcode) LEFT JOIN "
           "saletype ON partydetail.saletype = saletype.Sno) INNER JOIN TEMP3 ON Party.pcode = "
           "TEMP3.pcode";

  Sql sizes("Select * From Sizedata Where recordof = ");
  sizes.bind(Value("SALE"));

  // The whole header becomes a derived table so that QrCode can be added from saleEinvoice. The
  // left join keeps invoices that have no e-invoice row.
  Sql wrappedHeader("select a.*,b.QrCode from ( ");
  wrappedHeader << header << ")as a left join saleEinvoice as b on a.invno=b.invno";
  // The outer ProductPos ordering sets the final order of the lines. A description is matched on
  // invoice and ProductPos, from SALE records only.
  Sql wrappedLines("select a.*,b.Description as ProductDetailDescription from ( ");
  wrappedLines << lines
               << ")as a left join (select * from  ProductDetailDescription where "
                  "RecordType='SALE')  as b on a.invno=b.invno and a.ProductPos=b.ProductPos "
                  "order by a.ProductPos";

  // The tenth set holds the returns of these numbers, with the fifteen-slot pivot and entry type
  // 1102.
  return {wrappedHeader,
          wrappedLines,
          party,
          Sql("Select product.*,pd.GenericName, pd.MfgLicNo, pd.Validupto, pd.ShelfLife, "
              "pd.StoreCond,pd.DWarning, pd.Line1, pd.Line2, pd.Line3, pd.Line4, pd.Line5, "
              "pd.Line6, pd.Line7, pd.Line8, pd.Line9, pd.Line10   From Product left join "
              "productdetail pd on product.pno1=pd.pno1"),
          Sql("Select * From Stock "),
          Sql("Select * From Company"),
          CopyTitles(copies),
          sizes,
          Sql("Select * From Unit"),
          ReturnStatement(H, numbers, false, 1102)};
}

// Builds the statements of the QUZR sale report: two-slot variety columns, the doctor table as the
// eighth set, and no other-info, group, e-invoice or description wrapping. Only statements are
// built here; nothing is run.
std::vector<Sql> SaleInvoiceDataSetsQuzr(const std::vector<std::string>& numbers, CopySet copies) {
  const std::string R = "sale", D = "saledetail";
  Sql header;
  header << "SELECT " << R << ".*," << kHeaderFigures << ",party_1.pname As Salespersonname "
         << " FROM ((((((" << HeaderJoins(R, "Party_1")
         << " LEFT JOIN TEMP3 ON TEMP3.InvNo=SALE.InvNo  Where " << R << ".invno in ( ";
  header.in(numbers) << ") And Type = ";
  header.bind(Value("SALE"));

  Sql lines;
  lines << "SELECT " << D << ".*," << kTaxPlanCols
        << ",pack.invdate as Challandate,  temp4.string1, temp4.string2, temp4.string3, "
           "temp4.double1, temp4.string5, temp4.string6, "
        << PivotColumns2() << " FROM (((((" << D << " LEFT JOIN "
        << VarietyPivot2({"saleDetailVariety", false, 0, "SALEDETAIL", "INVNO"}, numbers)
        << TaxPlanJoins(D) << " left join pack on saledetail.packno=pack.invno )"
        << Temp4Join(D).substr(0, Temp4Join(D).size() - 1) << " WHERE " << D << ".INVNO IN(";
  lines.in(numbers) << ")" << kFirstPlanRow << " order by recpos";

  // The return lines use entry type 1102 and two slots, like the lines above.
  return QuzrDataSets(header, lines, copies, Sql("Select * From Doctor"),
                      ReturnStatement(R, numbers, true, 1102));
}

// Builds the QUZR transfer-out report in the same shape as the sale one, over Transferout with
// type TOUT. Its lines keep variety entries of type 3301, and its returns use 3302.
std::vector<Sql> TransferOutDataSetsQuzr(const std::vector<std::string>& numbers, CopySet copies,
                                         std::string_view packInfo, bool doctorSet) {
  const std::string H = "Transferout", D = "transferoutdetail";
  Sql header;
  header << "SELECT " << H << ".*," << kHeaderFigures
         << ", Party_S.Pname as SalesMan,TEMP3.curbal As Curbal,";
  // packInfo is bound as a value under the name PackInfo, so its text never becomes part of the
  // statement text.
  header.bind(Value(std::string(packInfo))) << " as PackInfo  FROM ((((((" << HeaderJoins(H, "Party_S")
                                            << " LEFT JOIN temp3 on  " << H
                                            << ".invno =temp3.invno  Where " << H << ".invno in (";
  header.in(numbers) << ") And " << H << ".Type = ";
  header.bind(Value("TOUT"));

  Sql lines;
  lines << "SELECT " << D << ".*," << kTaxPlanCols
        << ", temp4.string1, temp4.string2,temp4.string3, temp4.double1, temp4.string5, "
           "temp4.string6, "
        << PivotColumns2()
        << " FROM (((((" << D << " LEFT JOIN ";
  // Unlike the sale lines, the transfer lines keep only variety rows of entry type 3301, or lines
  // with no variety rows, through the clause put before the last character of the pivot text.
  Sql pivot = VarietyPivot2({"OutDetailVariety", true, 3301, "transferoutdetail", "INVNO"}, numbers);
  pivot.text.insert(pivot.text.size() - 1,
                    " AND IIF(AA.EntType IS NOT NULL,AA.EntType,3301)=(3301)");
  lines << pivot << TaxPlanJoins(D) << Temp4Join(D) << " Where " << D << ".invno in (";
  lines.in(numbers) << ")" << kFirstPlanRow << " order by " << D << ".recpos";

  Sql eighth;
  // doctorSet picks the doctor table; otherwise the eighth set is the transfer-out size rows.
  if (doctorSet) {
    eighth << "Select * From Doctor";
  } else {
    eighth << "Select * From Sizedata Where recordof = ";
    eighth.bind(Value("TOUT"));
  }
  return QuzrDataSets(header, lines, copies, eighth, ReturnStatement(H, numbers, true, 3302));
}

}  // namespace qz::reports
