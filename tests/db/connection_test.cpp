// The connection, its recordsets, bound values, changes and the errors a caller sees.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <thread>

#include "base/dates.h"
#include "base/error.h"
#include "db/connection.h"
#include "support/fixture.h"
#include "print.h"

namespace qz::db {
namespace connection_test {

// Each test gets its own temporary home and a fresh company database, seeded by SetUp. Tests that
// need more rows add them with db.exec before they query. home is declared before db because
// members are built in declaration order, and db's initializer reads home.path().
class ConnectionTest : public ::testing::Test {
 protected:
  test::TempHome home;
  test::CompanyDb db{home.path()};
  void SetUp() override {
    // Seed rows. Party 3 has an empty name and party 4 a NULL name. Party 1 owns sales 11 and 13,
    // so there are three sales in all. The money row carries a time of day. The four tax plans
    // include 'GST 5%' and 'gst 5%', which differ only in case, and their taxonfree values are -1,
    // 0, NULL and 0, so filters, sorts and Yes/No reads each have a case to tell apart.
    db.exec(
        "INSERT INTO party (pcode, pname, accounttype) VALUES (1, 'Ravi Traders', 1), (2, 'Shah & Sons', 2),"
        " (3, '', 1), (4, NULL, 1);"
        "INSERT INTO sale (invno, invdate, pcode, gross, paid) VALUES ('11', '2025-04-01', 1, 100.5, 0),"
        " ('12', '2025-04-02', 2, 200, 200), ('13', '2025-04-02', 1, 7.25, 0);"
        "INSERT INTO money (mno, invtime) VALUES ('M1', '2025-04-01 13:45:10');"
        "INSERT INTO taxplan (taxname, orderby, percent, taxonfree) VALUES ('GST 5%', 2, 2.5, -1),"
        " ('GST 12%', 1, 6, 0), ('gst 5%', 1, 2.5, NULL), ('GST 18%', 3, 9, 0);");
  }
  // Every test queries through this same connection, so rows added by db.exec are visible to c().
  Connection& c() { return db.conn(); }
};

// ---- connection text ----

struct ConnText {
  // The connection text exactly as a caller would pass it.
  const char* text;
  // The file DatabaseFileOf must extract; empty when the text names no file.
  const char* file;
};

TEST(ConnectionString, NamesTheDatabaseFile) {
  // The file can come from a Data Source or DBQ key. Keys match whatever their case and blanks. A
  // quoted value may hold a ';'. Text with no key=value pairs is itself the file, after trimming.
  // Text that has keys but no file key yields "".
  const ConnText cases[] = {
      {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/co.db;Persist Security Info=False", "/data/co.db"},
      {"Driver={Microsoft Access Driver (*.mdb)};DBQ=/data/a b.mdb;Pwd=secret", "/data/a b.mdb"},
      {"data source = /x/y.db ; Jet OLEDB:Database Password=pw", "/x/y.db"},
      {"Data Source=\"/x/with;semicolon.db\";Provider=x", "/x/with;semicolon.db"},
      {"/plain/file.db", "/plain/file.db"},
      {"  company.db  ", "company.db"},
      {"Provider=x;User ID=Admin", ""},
  };
  // The input text is streamed so a failing case shows which text it was.
  for (const ConnText& c : cases) EXPECT_EQ(DatabaseFileOf(c.text), c.file) << c.text;
}

// Opening a missing file must fail with DatabaseOpen, name the file, keep the password value out
// of the message and leave no file behind. An SQLite open with default flags would create an empty
// database at that path.
TEST(ConnectionOpen, MissingFileIsAnErrorNamingItAndCreatesNothing) {
  test::TempHome home;
  std::string file = home.file("nothere.db");
  try {
    // The path sits between other keys, so the message must be built from the extracted file
    // rather than echo the whole text.
    Connection::open("Provider=x;Data Source=" + file + ";Password=hush");
    FAIL() << "opened a missing file";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DatabaseOpen);
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("hush"), std::string::npos) << e.what();
  }
  // Checked after the catch, so it holds on the failing path too.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ConnectionOpen, AFileThatIsNoDatabaseIsAnError) {
  test::TempHome home;
  // 4096 bytes of 'x' do not form an SQLite header, yet the test expects open itself to throw, so
  // Connection::open must detect a bad file at once rather than at the first query.
  test::WriteFile(home.file("junk.db"), std::string(4096, 'x'));
  try {
    Connection::open(home.file("junk.db"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DatabaseOpen);
    EXPECT_NE(std::string(e.what()).find("junk.db"), std::string::npos) << e.what();
  }
}

// Both forms reach the same file: the counts 3 and 4 match the seeded sales and parties.
TEST_F(ConnectionTest, OpensByConnectionTextAndByBareFileName) {
  auto a = Connection::open(db.connectionString());
  EXPECT_EQ(a->query("select * from sale").recordCount(), 3);
  auto b = Connection::open(db.file());
  EXPECT_EQ(b->query("select * from party").recordCount(), 4);
}

// ---- recordsets ----

TEST_F(ConnectionTest, ReadsFieldsByNameWithTheirKinds) {
  // The invoice number is bound to '?' rather than spliced. Field names match regardless of case
  // (INVNO, InvDate), and operator[] reads the same as field(). Stored text '2025-04-01' comes
  // back as a date Value, gross as a double, pcode as an integer, and lrdate, which the seed never
  // set, as Null.
  Recordset rs = c().query("select * from sale where invno = ?", {Value("11")});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_TRUE(rs.bof() == false && rs.eof() == false);
  EXPECT_EQ(rs.field("INVNO"), Value("11"));
  EXPECT_EQ(rs["InvDate"], Value::date(DateSerial(2025, 4, 1)));
  EXPECT_EQ(rs["gross"], Value(100.5));
  EXPECT_EQ(rs["pcode"], Value(1));
  EXPECT_TRUE(rs["lrdate"].isNull());
  // After stepping past the only row, eof is set: field and moveNext throw, while fieldOr returns
  // its fallback instead.
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  EXPECT_THROW(rs.field("invno"), Error);
  EXPECT_THROW(rs.moveNext(), Error);
  EXPECT_EQ(rs.fieldOr("invno", Value("none")), Value("none"));
}

// With credit.* listed first, a name both tables share resolves to credit's column. The credit row
// set only creditno and pcode, so pcode is 2 and gross is Null, while invdate exists only in sale.
TEST_F(ConnectionTest, ANameTwoTablesShareReadsTheFirst) {
  db.exec("INSERT INTO credit (creditno, pcode) VALUES ('11', 2);");
  Recordset rs = c().query("SELECT credit.*, sale.* FROM credit INNER JOIN sale ON credit.creditno = sale.invno");
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["pcode"], Value(2));  // credit's, not sale's 1
  EXPECT_TRUE(rs["gross"].isNull());  // credit's Gross too
  EXPECT_EQ(rs["invdate"], Value::date(DateSerial(2025, 4, 1)));
}

TEST_F(ConnectionTest, AStatementRunThroughARecordsetOpen) {
  // A non-select sent through query still runs: it gives a recordset with no fields that is
  // already at eof, and the delete leaves 2 of the 3 sales.
  Recordset rs = c().query("delete from sale where invno = '13'");
  EXPECT_EQ(rs.fieldCount(), 0);
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(c().query("select * from sale").recordCount(), 2);
}

TEST_F(ConnectionTest, DateLiteralsWithATimeOfDay) {
  // Literals between # are month/day/year and may carry a 12-hour time, so 1:45:10 PM matches the
  // stored 13:45:10. The second range ends at 13:45, which is before 13:45:10, so the count of 0
  // proves the time part is kept rather than dropped.
  EXPECT_EQ(c().query("select mno from [money] where invtime = #4/1/2025 1:45:10 PM#").recordCount(), 1);
  EXPECT_EQ(c().query("select mno from [money] where invtime between #04-01-2025# and #04-01-2025 13:45#")
                .recordCount(),
            0);
}

// The seeded -1, 0, NULL, 0 come back in insertion order as true, false, Null, false.
TEST_F(ConnectionTest, YesNoColumnsAreBooleansAndTimesAreKept) {
  Recordset rs = c().query("select taxonfree from taxplan");
  std::vector<Value> got;
  for (; !rs.eof(); rs.moveNext()) got.push_back(rs["TaxOnFree"]);
  EXPECT_EQ(got, (std::vector<Value>{Value(true), Value(false), Value::null(), Value(false)}));
  Recordset m = c().query("select invtime from [money]");
  // DateSerial plus TimeSerial is a single date value holding both parts, so the stored time must
  // survive the read.
  EXPECT_EQ(m["invtime"], Value::date(DateSerial(2025, 4, 1) + TimeSerial(13, 45, 10)));
}

TEST_F(ConnectionTest, OnlyMinusOneInAYesNoColumnIsYes) {
  // Layout flags hold -1 for on; a stored 1 must not switch a column on, yet reads as a number.
  c().execute("create table flags(id INTEGER, f BOOL)");
  // One row for each kind of value a BOOL column can hold: -1, 0, another integer, a fraction and
  // NULL.
  c().execute("insert into flags values (1, -1), (2, 0), (3, 1), (4, 2.5), (5, NULL)");
  Recordset rs = c().query("select f from flags order by id");
  // value is what the read gives; yes is isYes(); truthy is truthy().
  struct Case { Value value; bool yes; bool truthy; };
  // Traced: -1 reads as true and is both yes and truthy. 0 reads as false and is neither. 1 stays
  // the integer 1 and is truthy but not yes. 2.5 stays a double and behaves like 1. NULL is
  // neither.
  std::vector<Case> want = {{Value(true), true, true},   {Value(false), false, false},
                            {Value(1LL), false, true},   {Value(2.5), false, true},
                            {Value::null(), false, false}};
  for (const Case& w : want) {
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["f"], w.value);
    EXPECT_EQ(rs["f"].isYes(), w.yes);
    EXPECT_EQ(rs["f"].truthy(), w.truthy);
    rs.moveNext();
  }
}

// Ordered by pcode: party 3's empty name reads as "" and party 4's NULL as Null, so the two must
// not be merged.
TEST_F(ConnectionTest, NullIsNotTheEmptyText) {
  Recordset rs = c().query("select pname from party where pcode in (3, 4) order by pcode");
  EXPECT_EQ(rs["pname"], Value(""));
  rs.moveNext();
  EXPECT_TRUE(rs["pname"].isNull());
}

// With no rows, eof and bof are both true, and reading any field throws.
TEST_F(ConnectionTest, EmptyRecordsetIsAtBothEnds) {
  Recordset rs = c().query("select * from sale where invno = 'none'");
  EXPECT_EQ(rs.recordCount(), 0);
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.bof());
  EXPECT_THROW(rs.field("invno"), Error);
}

// Each bad statement must throw SqlError, and its message must contain the named text. That text
// is the unknown name, the statement itself, or a description such as which operator lacks a
// value. The statement ending in 'invno =' appears twice so that both kinds of text are checked.
TEST_F(ConnectionTest, ErrorsNameWhatWasWrong) {
  struct Bad {
    const char* sql;
    const char* named;
    ErrorKind kind;
  };
  // Other failures covered: an empty IN list, also inside a subquery or with no parentheses at
  // all; a function error, which names the function and the statement; an unterminated quote; an
  // unbalanced parenthesis; an impossible #13-45-2025# date; IIF with two arguments; and a second
  // statement after ';'.
  const Bad cases[] = {
      {"select * from nosuchtable", "nosuchtable", ErrorKind::SqlError},
      {"select nosuchcolumn from sale", "nosuchcolumn", ErrorKind::SqlError},
      {"select * from sale where invno =", "select * from sale where invno =", ErrorKind::SqlError},
      {"select * from sale where invno =", "Missing value after '='", ErrorKind::SqlError},
      {"select * from passbookLine where pcode=  order by id desc", "Missing value after '='", ErrorKind::SqlError},
      {"update sale set paid= where invno='11'", "Missing value after '='", ErrorKind::SqlError},
      {"select * from sale where (gross >) and paid = 0", "Missing value after '>'", ErrorKind::SqlError},
      {"select * from sale where invno IN ()", "Empty IN list", ErrorKind::SqlError},
      {"select * from orderin where sno in () order by date,sno", "Empty IN list", ErrorKind::SqlError},
      {"select * from sale where pcode in (select pcode from party where pcode IN( ))", "Empty IN list",
       ErrorKind::SqlError},
      {"select * from sale where invno in", "Empty IN list", ErrorKind::SqlError},
      {"select * from sale order by", "Missing ORDER BY list", ErrorKind::SqlError},
      // A function that fails fails its statement, naming both.
      {"select Val('1E999') as v from sale", "Overflow in statement: select Val('1E999')", ErrorKind::SqlError},
      {"select Mid(invno, 0) as v from sale", "Mid in statement", ErrorKind::SqlError},
      {"select * from sale where invno = 'open", "Unterminated", ErrorKind::SqlError},
      {"select * from sale where (invno = '1'", "Missing ')'", ErrorKind::SqlError},
      {"select * from sale where invdate = #13-45-2025#", "#13-45-2025#", ErrorKind::SqlError},
      {"select iif(paid > 0, 1) from sale", "IIF", ErrorKind::SqlError},
      {"select * from sale; delete from sale", "delete from sale", ErrorKind::SqlError},
  };
  // ADD_FAILURE is used rather than FAIL so that one unexpected success does not stop the
  // remaining cases.
  for (const Bad& b : cases) {
    try {
      c().query(b.sql);
      ADD_FAILURE() << "no error for " << b.sql;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), b.kind) << b.sql;
      EXPECT_NE(std::string(e.what()).find(b.named), std::string::npos) << e.what();
    }
  }
  // An unknown field is ItemNotFound, not SqlError, and its message names the field.
  Recordset rs = c().query("select * from sale");
  try {
    (void)rs.field("nosuchfield");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::ItemNotFound);
    EXPECT_NE(std::string(e.what()).find("nosuchfield"), std::string::npos);
  }
  // A closed recordset and a default-built one both refuse reads.
  rs.close();
  EXPECT_THROW(rs.recordCount(), Error);
  Recordset never;
  EXPECT_FALSE(never.isOpen());
  EXPECT_THROW(never.field("x"), Error);
  EXPECT_THROW(c().query("select * from sale where invno = ?"), Error);  // value missing
}

// Filters test conditions against rows already fetched. Text compares ignoring case; AND, OR and
// parentheses work; a quoted '2' compares numerically against orderby; '= Null' matches the NULL
// row; and true matches -1.
TEST_F(ConnectionTest, FilterWithTheConditionSyntax) {
  struct F {
    const char* condition;
    std::vector<std::string> taxnames;  // with orderby, in order
  };
  // Expected rows are taxname/orderby in table order. For example, 'GST 5%' matches both GST 5%/2
  // and gst 5%/1 because case is ignored, and '<> 2.5' keeps only the 6 and 9 percent plans.
  const F cases[] = {
      {"taxname ='GST 5%'", {"GST 5%/2", "gst 5%/1"}},
      {"taxname = 'gst 5%' AND orderby = 1", {"gst 5%/1"}},
      {"orderby > 1 OR taxname = 'GST 12%'", {"GST 5%/2", "GST 12%/1", "GST 18%/3"}},
      {"percent <> 2.5", {"GST 12%/1", "GST 18%/3"}},
      {"orderby <= '2' and (percent < 7)", {"GST 5%/2", "GST 12%/1", "gst 5%/1"}},
      {"taxonfree = Null", {"gst 5%/1"}},
      {"taxonfree = true", {"GST 5%/2"}},
      {"taxname = 'none'", {}},
  };
  Recordset rs = c().query("select * from taxplan");
  for (const F& f : cases) {
    // Each loop starts where the previous one left off at eof, so setFilter must move back to the
    // first matching row.
    rs.setFilter(f.condition);
    std::vector<std::string> got;
    for (; !rs.eof(); rs.moveNext()) got.push_back(rs["taxname"].text() + "/" + rs["orderby"].toText());
    EXPECT_EQ(got, f.taxnames) << f.condition;
    // recordCount counts only the rows the filter lets through.
    EXPECT_EQ(rs.recordCount(), static_cast<long>(f.taxnames.size()));
  }
  // An empty filter brings back all 4 rows.
  rs.setFilter("");
  EXPECT_EQ(rs.recordCount(), 4);
  // An unknown column or a missing value throws, just as in a query.
  EXPECT_THROW(rs.setFilter("nosuch = 1"), Error);
  EXPECT_THROW(rs.setFilter("taxname = "), Error);
}

// The filter percent < 7 keeps GST 5%/2, GST 12%/1 and gst 5%/1. Sorting by orderby puts the two
// orderby 1 rows first, in table order: GST 12% before gst 5%.
TEST_F(ConnectionTest, SortIsStableAndCombinesWithTheFilter) {
  Recordset rs = c().query("select * from taxplan");
  rs.setFilter("percent < 7");
  rs.setSort("orderby");
  std::vector<std::string> got;
  for (; !rs.eof(); rs.moveNext()) got.push_back(rs["taxname"].text());
  EXPECT_EQ(got, (std::vector<std::string>{"GST 12%", "gst 5%", "GST 5%"}));  // ties keep row order
  // Descending by name with case ignored, the two 5% names tie, because '5' is greater than '1'.
  // The tie is broken by orderby ascending (1 before 2), and GST 12% comes last. The filter still
  // applies, and setSort also rewinds to the first row.
  rs.setSort("taxname DESC, orderby");
  got.clear();
  for (; !rs.eof(); rs.moveNext()) got.push_back(rs["taxname"].text() + rs["orderby"].toText());
  EXPECT_EQ(got, (std::vector<std::string>{"gst 5%1", "GST 5%2", "GST 12%1"}));
  // Clearing the sort restores table order under the same filter, so the current row is the first
  // seeded plan.
  rs.setSort("");
  EXPECT_EQ(rs["taxname"], Value("GST 5%"));
}

// Two extra plans whose names differ only in case and contain an apostrophe, linked through
// account to structure rows 7 and 8. The seeded GST 5% plans have no account, so the left join
// gives them a Null GSTTYPE.
TEST_F(ConnectionTest, PlanRowsOfOneTaxNameFromTheJoinedPlanSet) {
  db.exec("INSERT INTO taxplan (taxname, orderby, percent, account) VALUES ('O''Neil GST', 2, 1, 7),"
          " ('O''NEIL GST', 1, 3, 8);"
          "INSERT INTO taxplanstructure (AccountNo, GSTTYPE) VALUES (7, 2), (8, 1);");
  Recordset rs = c().query(
      "select taxplan.*,taxplanstructure.GSTTYPE  from taxplan left join taxplanstructure on "
      "taxplan.account=taxplanstructure.AccountNo  order by orderby");
  struct F {
    const char* condition;
    const char* rows;  // percent/GSTTYPE after sorting by orderby
  };
  // The doubled quote stands for an apostrophe and matches both case variants. Sorted by orderby,
  // that gives orderby 1 (percent 3, account 8, GSTTYPE 1) and then orderby 2 (percent 1, GSTTYPE
  // 2). A name with no plan prints "".
  const F cases[] = {
      {"taxname ='GST 5%'", "2.5/Null 2.5/Null "},
      {"taxname ='o''neil gst'", "3/1 1/2 "},
      {"taxname ='GST 28%'", ""},
  };
  for (const F& f : cases) {
    rs.setFilter(f.condition);
    // The sort is set again after each filter, and the query's own order by is left in place.
    rs.setSort("orderby");
    std::string got;
    for (; !rs.eof(); rs.moveNext())
      got += rs["percent"].toText() + "/" + (rs["gsttype"].isNull() ? "Null" : rs["gsttype"].toText()) + " ";
    EXPECT_EQ(got, f.rows) << f.condition;
  }
}

// An empty parameterised recordset can take a new row: addNew, setField and update insert it into
// Invtaxdetail. It then counts as 1 and stays current, so the second update changes that same row
// rather than adding one. The read-back shows a single row at 9.25, with the unset Account left
// Null.
TEST_F(ConnectionTest, AddNewAndUpdateWriteThroughToTheTable) {
  Recordset rs = c().query("select * from Invtaxdetail where Invno = ?", {Value("11")});
  EXPECT_EQ(rs.recordCount(), 0);
  rs.addNew();
  rs.setField("invno", Value("11"));
  rs.setField("Type", Value(1));
  rs.setField("TaxAmt", Value(4.5));
  rs.setField("Accountname", Value("O'Neil Tax"));
  rs.update();
  EXPECT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs["TaxAmt"], Value(4.5));
  rs.setField("TaxAmt", Value(9.25));
  rs.update();
  Recordset back = c().query("select Invno, Type, TaxAmt, Accountname, Account from Invtaxdetail");
  ASSERT_EQ(back.recordCount(), 1);
  EXPECT_EQ(back["TaxAmt"], Value(9.25));
  EXPECT_EQ(back["Accountname"], Value("O'Neil Tax"));
  EXPECT_TRUE(back["Account"].isNull());
  EXPECT_THROW(back.setField("nosuch", Value(1)), Error);
}

// moveNext lands on the second 2.5% plan, gst 5%/1, whose taxonfree was NULL. Setting -1 reads
// back as true before any write. Afterwards only that row and the already -1 GST 5%/2 are true, so
// update touched nothing else.
TEST_F(ConnectionTest, UpdateChangesOnlyTheCurrentRow) {
  Recordset rs = c().query("select * from taxplan where percent = 2.5");
  ASSERT_EQ(rs.recordCount(), 2);
  rs.moveNext();
  rs.setField("taxonfree", Value(-1));
  EXPECT_EQ(rs["taxonfree"], Value(true));
  rs.update();
  Recordset back = c().query("select taxname, orderby from taxplan where taxonfree = true order by orderby");
  std::vector<std::string> got;
  for (; !back.eof(); back.moveNext()) got.push_back(back["taxname"].text() + back["orderby"].toText());
  EXPECT_EQ(got, (std::vector<std::string>{"gst 5%1", "GST 5%2"}));
}

// Setting a field on a joined result is accepted, but update throws because the row belongs to no
// single table.
TEST_F(ConnectionTest, JoinedRecordsetCannotWriteBack) {
  Recordset rs = c().query("select sale.*, party.pname from sale inner join party on sale.pcode = party.pcode");
  rs.setField("paid", Value(1));
  EXPECT_THROW(rs.update(), Error);
}

// A date binds as 'YYYY-MM-DD' text, which the replace shows as 2025/05/06, and true binds as -1.
// Binding the same values in a where clause finds the row again.
TEST_F(ConnectionTest, DatesAndBooleansBindAsStored) {
  c().execute("insert into credit (creditno, creditdate, postinginaccount) values (?, ?, ?)",
              {Value("C1"), Value::date(DateSerial(2025, 5, 6)), Value(true)});
  Recordset raw = c().query("select replace(creditdate, '-', '/') as d, postinginaccount + 0 as p from credit");
  EXPECT_EQ(raw["d"], Value("2025/05/06"));
  EXPECT_EQ(raw["p"], Value(-1));
  Recordset rs = c().query("select * from credit where creditdate = ? and postinginaccount = ?",
                           {Value::date(DateSerial(2025, 5, 6)), Value(true)});
  EXPECT_EQ(rs.recordCount(), 1);
}

// execute returns the number of affected rows. Paid goes from 0 to 1.0. The 'Delete * From' form
// removes party 1's two sales. The delete that follows removes the one left. A statement with a
// missing value throws rather than returning 0.
TEST_F(ConnectionTest, ChangesReturnTheirRowCount) {
  EXPECT_EQ(c().execute("update sale set paid=paid+1 where invno=?", {Value("11")}), 1);
  EXPECT_EQ(c().query("select paid from sale where invno='11'")["paid"], Value(1.0));
  EXPECT_EQ(c().execute("insert into passbookLine(pcode,Linenumber) values (5, 3)"), 1);
  EXPECT_EQ(c().execute("update distributionparameter set InterestDiscountBillPrintName='' where recordname='x'"), 0);
  EXPECT_EQ(c().execute("Delete * From sale Where pcode = ?", {Value(1)}), 2);
  EXPECT_EQ(c().execute("delete from sale"), 1);
  EXPECT_EQ(c().query("select count(*) as n from sale")["n"], Value(0));
  EXPECT_THROW(c().execute("insert into passbookLine(pcode,Linenumber) values (5, )"), Error);
}

// Transaction follows scope: leaving the block without commit rolls back, so all 3 sales return,
// and only commit keeps the change.
TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted) {
  {
    Transaction t(c());
    EXPECT_TRUE(c().inTransaction());
    c().execute("delete from sale");
  }
  EXPECT_FALSE(c().inTransaction());
  EXPECT_EQ(c().query("select * from sale").recordCount(), 3);
  {
    Transaction t(c());
    c().execute("delete from sale where invno = '12'");
    t.commit();
  }
  EXPECT_EQ(c().query("select * from sale").recordCount(), 2);
}

// The other connection holds a write transaction until a helper thread commits it after 300 ms.
// The write on c() must wait through that time rather than fail with a busy error. Sale 13 goes
// through other and sale 12 through c(), which leaves 1 sale.
TEST_F(ConnectionTest, ASecondConnectionWaitsForALockInsteadOfFailing) {
  auto other = Connection::open(db.file());
  other->begin();
  other->execute("delete from sale where invno = '13'");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other->commit();
  });
  // Writing while the other connection holds the lock: waits, then goes through.
  EXPECT_EQ(c().execute("delete from sale where invno = '12'"), 1);
  // Joined before the count so the other connection's commit has certainly happened.
  release.join();
  EXPECT_EQ(c().query("select * from sale").recordCount(), 1);
}

// TOP is handled on each connection separately. Without an order, TOP 1 gives the first inserted
// invoice, 11. Ordered descending, TOP 2 leaves 13 as the current row.
TEST_F(ConnectionTest, SeveralConnectionsTranslateIndependently) {
  auto other = Connection::open(db.file());
  EXPECT_EQ(other->query("select top 1 invno from sale")["invno"], Value("11"));
  EXPECT_EQ(c().query("select top 2 invno from sale order by invno desc")["invno"], Value("13"));
}

// A recordset built from field names and in-memory rows supports field lookup ignoring case, sort
// ('A' before 'b'), filter and addNew without a database. The new row's unset Qty reads Null, and
// after update it is the current row.
TEST(RecordsetFromRows, ReadsFiltersAndSortsWithoutADatabase) {
  Recordset rs({"Name", "Qty"}, {{Value("b"), Value(2)}, {Value("A"), Value(1)}, {Value("c"), Value::null()}});
  EXPECT_EQ(rs.recordCount(), 3);
  rs.setSort("name");
  EXPECT_EQ(rs["NAME"], Value("A"));
  rs.setFilter("qty >= 2");
  EXPECT_EQ(rs.recordCount(), 1);
  rs.setFilter("");
  rs.addNew();
  rs.setField("name", Value("d"));
  rs.update();
  EXPECT_EQ(rs["qty"], Value::null());
}

}  // namespace connection_test
}  // namespace qz::db
