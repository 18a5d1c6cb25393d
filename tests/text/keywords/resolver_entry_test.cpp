/*
 * Exercises the resolver's entry point: keyword matching, passing unknown keywords on to a later
 * link, and installing the resolver in a TextContext. The fixture gives the company a name with
 * blanks on both sides. The link records in link->asked every keyword passed to it, echoes it
 * back, and can be set to fail. Known keywords match in any letter case and are answered without
 * asking the link. Anything else goes to the link, including a known keyword with a leading blank.
 */
#include <gtest/gtest.h>

#include "keyword_fixture.h"

namespace qz::text::testing {
namespace resolver_entry_test {

class ResolverEntry : public KeywordFixture {
 protected:
  ResolverEntry() { Company({{"name", Value(" Shree Traders ")}}); }
};

TEST_F(ResolverEntry, KeywordsMatchInAnyCaseButNotWithBlanks) {
  // COMPANY->NAME loses only its leading blanks; the trailing blank of " Shree Traders " stays.
  EXPECT_EQ(Show(Resolve("company->name")), Show(Value("Shree Traders ")));
  EXPECT_EQ(Show(Resolve("Company->Name")), Show(Value("Shree Traders ")));
  // Keywords the resolver knows never reach the later link.
  EXPECT_TRUE(link->asked.empty());
  // The leading blank stops the match, so the keyword is handed on whole and echoed back.
  EXPECT_EQ(Show(Resolve(" COMPANY->NAME")), Show(Value(" COMPANY->NAME")));
  EXPECT_EQ(link->asked, std::vector<std::string>{" COMPANY->NAME"});
}

TEST_F(ResolverEntry, UnknownKeywordsGoOnAsWritten) {
  EXPECT_EQ(Show(Resolve("Plain Text, kept")), Show(Value("Plain Text, kept")));
  EXPECT_EQ(Show(Resolve("transferout->RmDate")), Show(Value("transferout->RmDate")));
  EXPECT_EQ(Show(Resolve("PACKINGSLIP->REMARKS2")), Show(Value("PACKINGSLIP->REMARKS2")));
  EXPECT_EQ(link->asked, (std::vector<std::string>{"Plain Text, kept", "transferout->RmDate",
                                                   "PACKINGSLIP->REMARKS2"}));
}

TEST_F(ResolverEntry, DefaultLinksPrintTheKeywordAndTheFiguresNothing) {
  // A default-constructed KeywordServices echoes unknown keywords and gives an empty Value for
  // footer figures such as SALEPRINTMRPTOTAL and TOTALCASES.
  KeywordServices defaults;
  EXPECT_EQ(Show(ResolveTemplateKeyword("Thank You", 10, doc, ctx, defaults)),
            Show(Value("Thank You")));
  Insert("sale", {{"invno", Value("S1")}});
  Open("sale", "S1");
  EXPECT_EQ(Show(ResolveTemplateKeyword("SALE->SALEPRINTMRPTOTAL", 10, doc, ctx, defaults)),
            Show(Value()));
  EXPECT_EQ(Show(ResolveTemplateKeyword("SALE->TOTALCASES", 10, doc, ctx, defaults)),
            Show(Value()));
}

TEST_F(ResolverEntry, AFailureInALaterLinkGivesEmpty) {
  // When the link is set to fail, the keyword resolves to an empty Value.
  link->fail = true;
  EXPECT_EQ(Show(Resolve("VOUCHER->NARRATION")), Show(Value()));
}

TEST_F(ResolverEntry, AnUnopenedRowGivesEmpty) {
  // Closing the company row empties company keywords, and sale keywords are empty because no sale
  // has been opened.
  ctx.companyRow.close();
  EXPECT_EQ(Show(Resolve("COMPANY->NAME")), Show(Value()));
  EXPECT_EQ(Show(Resolve("SALE->INVNO")), Show(Value()));  // no document row
  EXPECT_EQ(Show(Resolve("SALE->PARTYNAME")), Show(Value()));
}

TEST_F(ResolverEntry, InstalledInTheContextItAnswersThePrinters) {
  // Once installed as ctx.resolver, ctx.resolve answers through it. isNumberKeyword matches in any
  // case: it is true for amount and quantity keywords, and false for text, times, INWORDS wrappers
  // and plain text.
  auto resolver = std::make_shared<TemplateKeywordResolver>(services);
  ctx.resolver = resolver;
  EXPECT_EQ(Show(ctx.resolve("COMPANY->NAME", 40, doc)), Show(Value("Shree Traders ")));
  EXPECT_TRUE(resolver->isNumberKeyword("sale->gross"));
  EXPECT_TRUE(resolver->isNumberKeyword("SALE->QTY"));
  EXPECT_FALSE(resolver->isNumberKeyword("SALE->INVNO"));
  EXPECT_FALSE(resolver->isNumberKeyword("SALE->RMTIME"));
  EXPECT_FALSE(resolver->isNumberKeyword("INWORDS(SALE->GROSS)"));
  EXPECT_FALSE(resolver->isNumberKeyword("Plain text"));
}

}  // namespace resolver_entry_test
}  // namespace qz::text::testing
