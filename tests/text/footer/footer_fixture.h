// A text context over a fresh company database with a sale document, its layout row and a
// resolver answering from a table, for the footer tests. Output goes to the in-memory writer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/footer/footer.h"
#include "text/footer/footer_context.h"
#include "text/page/map_resolver.h"
#include "text/page/page_fixture.h"

namespace qz::text::testing {

using namespace std::string_literals;

// ESC ! 0, the plain mode every style code but VBCR ends in.
inline const std::string kPlain = "\x1B!\x00"s;
inline std::string NL(std::string_view s) { return kPlain + std::string(s) + kPlain; }
inline std::string Blanks(size_t n) { return std::string(n, ' '); }
// A text right-aligned in a field of w columns.
inline std::string R(const std::string& s, size_t w) { return Blanks(w - s.size()) + s; }

class FooterFixture : public PageFixture {
 protected:
  FooterFixture() {
    resolver = std::make_shared<MapResolver>();
    ctx.resolver = resolver;
    call.documentType = "SALE";
  }

  // The sale row (invno "S1" unless given) opened as the document row.
  void Sale(Columns columns) {
    bool hasNumber = false;
    for (const auto& [name, value] : columns) hasNumber = hasNumber || name == "invno";
    if (!hasNumber) columns.insert(columns.begin(), {"invno", Value("S1")});
    Insert("sale", columns);
    OpenDocument("sale", columns.front().second);
  }
  void OpenDocument(const std::string& table, const Value& number) {
    const std::string key = table == "credit" ? "creditno" : "invno";
    document.open(Db(), "select * from " + table + " where " + key + " = ?", {number}, "document");
  }

  // Tax accounts: codes and amounts for slots 1..n (slot 0 is added).
  void TaxAccounts(std::vector<std::string> codes, std::vector<double> on,
                   std::vector<double> tax) {
    codes_ = {""};
    on_ = {0};
    tax_ = {0};
    codes_.insert(codes_.end(), codes.begin(), codes.end());
    on_.insert(on_.end(), on.begin(), on.end());
    tax_.insert(tax_.end(), tax.begin(), tax.end());
    call.taxAccounts = {codes_, on_, tax_};
  }
  void Discounts(std::vector<double> percents, std::vector<double> on,
                 std::vector<double> amounts, double count) {
    dPer_ = {0};
    dOn_ = {0};
    dAmt_ = {0};
    dPer_.insert(dPer_.end(), percents.begin(), percents.end());
    dOn_.insert(dOn_.end(), on.begin(), on.end());
    dAmt_.insert(dAmt_.end(), amounts.begin(), amounts.end());
    call.discounts = {dPer_, dOn_, dAmt_, count};
  }

  // Prints `footerline` (with the other layout columns given) in a fresh job context and
  // returns the line count; Printed() is what it wrote.
  int64_t Print(const std::string& footerline, Columns layout = {}) {
    layout.insert(layout.begin(), {"footerline", Value(footerline)});
    NewJob(layout);
    return PrintFooterText(*job, document, call);
  }
  // A footer context over a fresh job with this layout, for a block run on its own.
  FooterContext& Context(Columns layout = {}) {
    NewJob(layout);
    fc = std::make_unique<FooterContext>(*job, job->layoutRow, document, call);
    return *fc;
  }
  // The job's layout row "INV" (the one before is deleted) and a fresh context on it.
  void NewJob(Columns layout) {
    Db().execute("delete from distributionparameter");
    layout.insert(layout.begin(), {"recordname", Value("INV")});
    Insert("distributionparameter", layout);
    fc.reset();
    job = std::make_unique<TextContext>(db_.connPtr());
    job->resolver = catalogueResolver ? catalogueResolver : resolver;
    job->openCompanyAndParameter();
    job->openLayoutRows("INV");
  }
  // The distributionpara row of "INV" (opened by the next job).
  void Layout2(Columns columns) {
    Db().execute("delete from distributionpara");
    columns.insert(columns.begin(), {"recordname", Value("INV")});
    Insert("distributionpara", columns);
  }

  const std::string& Printed() const { return job->out.contents(); }
  std::string Visible() const { return test::Visible(Printed()); }
  std::string Trace() const { return test::ReadFile(home_.file("quzprtwn_trace.txt")); }

  std::shared_ptr<MapResolver> resolver;
  // When set, the jobs resolve through it instead (the system's keyword catalogue).
  std::shared_ptr<KeywordResolver> catalogueResolver;
  TextRow document;
  FooterCall call;
  std::unique_ptr<TextContext> job;
  std::unique_ptr<FooterContext> fc;

 private:
  std::vector<std::string> codes_;
  std::vector<double> on_, tax_, dPer_, dOn_, dAmt_;
};

}  // namespace qz::text::testing
