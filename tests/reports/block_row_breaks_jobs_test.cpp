// Stored values with a line break (LF, CR LF or CR) in the listings a document prints as blocks
// of rows: a bill number set off against it, a tax account's name, an account of the invoice's
// other adjustments. Through the executable, each document is printed to PDF and exported as
// text and as a workbook, and every row of its blocks stands as in the same job without the
// break: each bill's figures on its bill number's line (the break read as a blank), the next
// bill's on its own, on the page (pdftotext), in the text export and in the workbook's rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document_report_fixture.h"
#include "invoice_job_home.h"
#include "pdf_text.h"
#include "printed_document.h"
#include "support/fixture.h"
#include "support/office.h"
#include "support/skip.h"

namespace qz::test {
namespace block_row_breaks_jobs_test {

using Row = std::vector<std::string>;

bool HaveReaders() {
  for (const char* program : {"pdftotext", "unzip"})
    if (CommandOutput(std::string("command -v ") + program + " 2>/dev/null").find('/') == std::string::npos)
      return false;
  return true;
}

// One document as a job prints it: the PDF's text, the text export, the workbook's rows.
struct Printed {
  std::string page, text;
  std::map<int, std::vector<std::string>> sheet;
};

Printed Print(const TempHome& home, const CompanyDb& db, const std::string& now, const std::string& record,
              const std::string& number) {
  Printed out;
  out.page = PdfText(PrintedFile(home, db, now, record, number, "PDF", "pdf"));
  out.text = ReadFile(PrintedFile(home, db, now, record, number, "TXT", "text"));
  out.sheet = SheetRows(PrintedFile(home, db, now, record, number, "MS-EXCEL", "sheet"));
  return out;
}

// A figure as the workbook holds it: a number ("=300" for "300.00"); any other text as it is.
std::string InSheet(const std::string& cell) {
  if (cell.empty() || cell.find_first_not_of("0123456789.") != std::string::npos) return cell;
  std::string n = cell;
  if (n.find('.') != std::string::npos) {
    while (n.back() == '0') n.pop_back();
    if (n.back() == '.') n.pop_back();
  }
  return "=" + n;
}

// Each row on one line of the page and of the text export, and in one sheet row, in its order.
void ExpectRows(const Printed& p, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    EXPECT_TRUE(OnOneLine(p.page, row)) << "the page";
    EXPECT_TRUE(OnOneLine(p.text, row)) << "the text export";
    const std::vector<std::string> cells = RowWith(p.sheet, row.front());
    size_t at = 0;
    for (const std::string& part : row) {
      while (at < cells.size() && cells[at] != InSheet(part)) ++at;
      EXPECT_LT(at, cells.size()) << "the sheet row of \"" << row.front() << "\" has no " << InSheet(part)
                                  << " in its place: " << testing::PrintToString(cells);
      ++at;
    }
  }
}

// The breaks of one job, each value taking one of them (none: the job without the value).
struct Breaks {
  const char* label;
  std::string bill, account, other;
};
const Breaks kBreaks[] = {
    {"without a break", "", "", ""},
    {"LF, CR LF, CR", "\n", "\r\n", "\r"},
    {"CR LF, CR, LF", "\r\n", "\r", "\n"},
    {"CR, LF, CR LF", "\r", "\n", "\r\n"},
};

// "first" and "second" joined by the break, or by `without` when there is none.
std::string Joined(const std::string& first, const std::string& brk, const std::string& second,
                   const std::string& without) {
  return first + (brk.empty() ? without : brk) + second;
}

// The demo invoice S-0001 (figures in export_reader_jobs_test.cpp): taxable 2504.00, CGST and SGST
// 150.24 each on it; credit notes C-0007 (02/11/26, 300.00, all set off: 2504.48 left) and C-0009
// (20/11/26, 125.50: 2378.98 left). Its footer lists two other adjustments, as fullest.sql's
// invoice does: 60.00 credited to Freight Inward (by road) and 15.00 to Insurance (transit).
// The bill number C-0007, the name of the CGST account and of the freight account take a break.
TEST(BlockRowBreaksJobs, TheSaleInvoicesBillsTaxAccountsAndOtherAdjustmentsKeepTheirRows) {
  if (!HaveReaders()) QZ_SKIP_UNLESS_CI("pdftotext and unzip (Debian poppler-utils, unzip) are needed");
  for (const Breaks& b : kBreaks) {
    SCOPED_TRACE(b.label);
    TempHome home;
    CompanyDb db(home.path());
    PrepareInvoiceHome(home, db);
    db.exec("INSERT INTO party(pcode,pname,printname,accounttype) VALUES (601,'Freight Inward','FREIGHT',3),"
            "(602,'Insurance','INSURANCE',3);"
            "INSERT INTO footerdetail(mno,type,mdate,pcode,onamount,onamountper,dramount,cramount,REMARKS) "
            "VALUES ('S-0001','SALE','2026-12-10',601,0,0,0,60.00,'By road'),"
            "('S-0001','SALE','2026-12-10',602,0,0,0,15.00,'Transit');");
    const std::string bill = Joined("C-", b.bill, "0007", "");
    db.conn().execute("UPDATE credit SET creditno = ? WHERE creditno = 'C-0007'", {Value(bill)});
    db.conn().execute("UPDATE adjustvalue SET tono = ? WHERE tono = 'C-0007'", {Value(bill)});
    db.conn().execute("UPDATE party SET pname = ? WHERE pcode = 201", {Value(Joined("CGST", b.account, "Payable", " "))});
    db.conn().execute("UPDATE party SET pname = ? WHERE pcode = 601", {Value(Joined("Freight", b.other, "Inward", " "))});
    const Printed p = Print(home, db, "2026-12-12 10:00:00", "SALE INVOICE", "S-0001");
    ExpectRows(p, {{"CGST Payable", "2504.00", "150.24"},
                   {"SGST Payable", "2504.00", "150.24"},
                   {"Freight Inward", "60.00", "By road"},
                   {"Insurance", "15.00", "Transit"},
                   {"CDT-C-" + std::string(b.bill.empty() ? "" : " ") + "0007", "02/11/26", "300.00", "300.00", "2504.48"},
                   {"CDT-C-0009", "20/11/26", "125.50", "125.50", "2378.98"}});
  }
}

// The purchase P-101 of document_report_fixture.h: CGST and SGST 291.00 each on 4850.00; debit
// note D-7 (08/12/26, 560.00, 500.00 set off: 4932.00 left) and voucher V-3 (10/12/26, 4000.00, of
// which 3000.00: 1932.00 left). The debit note's number and the CGST account's name take a break.
TEST(BlockRowBreaksJobs, APurchasesBillsAndTaxAccountsKeepTheirRows) {
  if (!HaveReaders()) QZ_SKIP_UNLESS_CI("pdftotext and unzip (Debian poppler-utils, unzip) are needed");
  for (const Breaks& b : kBreaks) {
    SCOPED_TRACE(b.label);
    TempHome home;
    CompanyDb db(home.path());
    PrepareDocumentHome(home, db);
    const std::string bill = Joined("D-", b.bill, "7", "");
    db.conn().execute("UPDATE debit SET creditno = ? WHERE creditno = 'D-7'", {Value(bill)});
    db.conn().execute("UPDATE adjustvalue SET tono = ? WHERE tono = 'D-7'", {Value(bill)});
    db.conn().execute("UPDATE party SET pname = ? WHERE pcode = 201", {Value(Joined("CGST", b.account, "Account", " "))});
    const Printed p = Print(home, db, "2026-12-31 10:00:00", "PURCHASE", "P-101");
    ExpectRows(p, {{"CGST Account", "4850.00", "291.00"},
                   {"SGST Account", "4850.00", "291.00"},
                   {"DBT-D-" + std::string(b.bill.empty() ? "" : " ") + "7", "08/12/26", "560.00", "500.00", "4932.00"},
                   {"VHR-V-3", "10/12/26", "4000.00", "3000.00", "1932.00"}});
  }
}

}  // namespace block_row_breaks_jobs_test
}  // namespace qz::test
