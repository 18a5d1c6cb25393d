// A company database with the tax plans, documents and accounts the figures tests build on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/fixture.h"

namespace qz::figures::test {

// One taxplan row; texts are SQL literals ("NULL" allowed).
struct PlanSpec {
  std::string name;
  int order = 1;
  std::string percent = "9";
  int account = 101;
  std::string taxonrate = "1";
  std::string taxonfree = "0";
  std::string calculateon = "2";
  std::string taxsur = "0";
  std::string afterbefore = "0";
  std::string less = "0";
  std::string taxinqty = "0";
  std::string schemewise = "0";
};

class FiguresDb {
 public:
  FiguresDb() : db_(home_.path()) {
    // Tax accounts and their structures: 101 CGST, 102 SGST, 103 IGST, 104 cess, 105 specific cess.
    exec(
        "insert into party(pcode,pname,accounttype) values (101,'CGST 9%',20),(102,'SGST 9%',20),"
        "(103,'IGST',20),(104,'Cess',20),(105,'Specific cess',20),(1,'Customer',1);"
        "insert into taxplanstructure(AccountNo,GSTTYPE,StructureName) values (101,2,'CGST'),"
        "(102,0,'SGST'),(103,1,'IGST'),(104,4,'CESS'),(105,3,'SPCESS');");
  }
  db::Connection& conn() { return db_.conn(); }
  const std::string& file() const { return db_.file(); }
  void exec(const std::string& sql) { db_.exec(sql); }

  void plan(const PlanSpec& p) {
    exec("insert into taxplan(taxname,orderby,percent,account,taxonrate,taxonfree,calculateon,"
         "taxsur,afterbefore,LessPerOnAmt,TAXINQTY,schemewisetaxplan) values ('" +
         p.name + "'," + std::to_string(p.order) + "," + p.percent + "," +
         std::to_string(p.account) + "," + p.taxonrate + "," + p.taxonfree + "," + p.calculateon +
         "," + p.taxsur + "," + p.afterbefore + "," + p.less + "," + p.taxinqty + "," +
         p.schemewise + ")");
  }

  // Rows of a query as maps of column name to text (Null as "<null>").
  std::vector<std::map<std::string, std::string>> rows(const std::string& sql) {
    std::vector<std::map<std::string, std::string>> out;
    db::Recordset rs = conn().query(sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::map<std::string, std::string> r;
      for (int i = 0; i < rs.fieldCount(); ++i)
        r[rs.fieldName(i)] = rs.field(i).isNull() ? "<null>" : rs.field(i).textOrEmpty();
      out.push_back(r);
    }
    return out;
  }

 private:
  qz::test::TempHome home_;
  qz::test::CompanyDb db_;
};

struct SaleLineSpec {
  std::string qty = "10", free = "0", rate = "100", mrp = "0", orgmrp = "0", discountper = "0",
              discount = "0", discountrs = "0", disfornet = "0";
};

inline void SaleLine(FiguresDb& f, const std::string& invno, int pos, int pno1, const std::string& tax,
              const SaleLineSpec& l = {}) {
  f.exec("insert into saledetail(invno,recpos,pno1,batchno,quantity,freequantity,rate,mrp,orgmrp,"
         "discount,discountper,discountrs,disfornet,taxper) values ('" +
         invno + "'," + std::to_string(pos) + "," + std::to_string(pno1) + ",'B1'," + l.qty + "," +
         l.free + "," + l.rate + "," + l.mrp + "," + l.orgmrp + "," + l.discount + "," + l.discountper + "," + l.discountrs + "," + l.disfornet + ",'" +
         tax + "')");
}

}  // namespace qz::figures::test
