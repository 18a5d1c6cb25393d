// Captions of the kinds of the first layout row (distributionparameter), as tables of cases.
#include "layout_fixture.h"

namespace qz::text::testing {
namespace first_row_columns_test {

// One switched-on kind at position 10 with its caption field and more fields.
Row On(const std::string& flag, const std::string& position, const std::string& captionField,
       const std::string& caption, const Row& more = {}) {
  // A flag of "-1" is True and switches the kind on, and position "10" puts every expected cell at
  // 10. Fields are SQL literals, so captions keep their quotes and "NULL" stores Null.
  Row row = {{flag, "-1"}, {position, "10"}, {captionField, caption}};
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

// The second layout row of the same record name, with its size fields.
std::optional<Row> Paired(const Row& fields) { return fields; }

// The escape byte that starts the bold product caption's control sequences.
const std::string kEsc = "\x1b";

// A caption with nothing printable becomes one blank, and the pack caption is the trimmed
// packingprint. A four-character cases caption is right-set in 5 and one of five or more is kept.
// A six-character MRP caption is right-set in 7 and one of nine is kept.
TEST(FirstRowColumns, SerialProductPackBatchAndMrp) {
  // The bytes that open every bold product caption below.
  const std::string boldOn = kEsc + "!" + std::string(1, '\x08');
  // The last field is the bold switch: with 1 the caption gets control bytes, and with 0 or -1 it
  // is only trimmed. The caption is padded to productprintsize (7 + 13 blanks = 20) and not cut
  // when longer. An empty caption becomes one blank plus the size, 11 blanks. The closing bytes
  // follow printmidstyle: 1 gives "\x01", 2 gives "\x04", 3 gives "\0", and 4 adds ESC "-1" after
  // "\x01". Modes 0 and 7 pad with no control bytes.
  RunColumnCases(Db(), {
      {"an empty serial caption is one blank", On("sno", "snocol", "snoprint", "''"), {}, {{10, " "}}},
      {"a serial caption of blanks is one blank", On("sno", "snocol", "snoprint", "'   '"), {},
       {{10, " "}}},
      {"a Null serial caption is one blank", On("sno", "snocol", "snoprint", "NULL"), {},
       {{10, " "}}},
      {"the pack caption comes from packingprint",
       On("pack", "packcol", "packingprint", "'  Pack  '"), {}, {{10, "Pack"}}},
      {"a cases caption of 5 is kept", On("cases", "casescol", "casesprint", "'Cases'"), {},
       {{10, "Cases"}}},
      {"a cases caption of 4 is right-set in 5", On("cases", "casescol", "casesprint", "'Case'"),
       {}, {{10, " Case"}}},
      {"a cases caption of 8 is kept whole", On("cases", "casescol", "casesprint", "'CaseQtys'"),
       {}, {{10, "CaseQtys"}}},
      {"an MRP caption of 6 is right-set in 7", On("mrp", "mrpcol", "mrpprint", "'M.R.P.'"), {},
       {{10, " M.R.P."}}},
      {"an MRP caption of 9 is kept", On("mrp", "mrpcol", "mrpprint", "'MRP Rate.'"), {},
       {{10, "MRP Rate."}}},
      {"bold product: padded to 20, emphasised, then pica (26 bytes)",
       On("product", "productcol", "productprint", "'Product'",
          {{"productprintsize", "20"}, {"printmidstyle", "3"}}),
       {}, {{10, boldOn + "Product" + Blanks(13) + kEsc + "!" + std::string(1, '\0')}}, {}, 1},
      {"bold product: a caption longer than its width is not cut",
       On("product", "productcol", "productprint", "'ProductName'",
          {{"productprintsize", "5"}, {"printmidstyle", "1"}}),
       {}, {{10, boldOn + "ProductName" + kEsc + "!\x01"}}, {}, 1},
      {"bold product: an empty caption is one blank and the width in blanks",
       On("product", "productcol", "productprint", "''",
          {{"productprintsize", "10"}, {"printmidstyle", "2"}}),
       {}, {{10, boldOn + Blanks(11) + kEsc + "!\x04"}}, {}, 1},
      {"bold product: print modes 4 to 6 set underline again",
       On("product", "productcol", "productprint", "'Item'",
          {{"productprintsize", "0"}, {"printmidstyle", "4"}}),
       {}, {{10, boldOn + "Item" + kEsc + "!\x01" + kEsc + "-1"}}, {}, 1},
      {"bold product: print mode 0 pads without control bytes",
       On("product", "productcol", "productprint", "'Product'",
          {{"productprintsize", "10"}, {"printmidstyle", "0"}}),
       {}, {{10, "Product   "}}, {}, 1},
      {"bold product: print mode 7 pads without control bytes",
       On("product", "productcol", "productprint", "'Product'",
          {{"productprintsize", "10"}, {"printmidstyle", "7"}}),
       {}, {{10, "Product   "}}, {}, 1},
      {"product without the bold switch: the trimmed caption",
       On("product", "productcol", "productprint", "' Product '",
          {{"productprintsize", "20"}, {"printmidstyle", "3"}}),
       {}, {{10, "Product"}}, {}, 0},
      {"product with the switch at -1: the trimmed caption",
       On("product", "productcol", "productprint", "'Product'",
          {{"productprintsize", "20"}, {"printmidstyle", "3"}}),
       {}, {{10, "Product"}}, {}, -1},
  });
}

// Trade rate captions depend on whether a second row of the same record name exists. When paired,
// the caption is cut to tradeRateprintsize and right-set in it, and sizes of 0 and below give 5.
// An empty paired caption stays "", but a Null one becomes the size in blanks.
TEST(FirstRowColumns, TradeRate) {
  const auto trade = [](const std::string& caption) {
    return On("traderate", "traderatecol", "traderateprint", caption);
  };
  // Unpaired, a caption is right-set in 7 or 9 by its length and kept whole from 10 characters up,
  // and an empty one is one blank. "TRate1" (6) gains one blank to fill 7, and "TradeRt1" (8)
  // gains one to fill 9.
  RunColumnCases(Db(), {
      {"paired, size 7: a caption of 10 is cut to 7", trade("'TradeRate1'"),
       Paired({{"tradeRateprintsize", "7"}}), {{10, "TradeRa"}}},
      {"paired, size 12: an empty caption stays empty", trade("''"),
       Paired({{"tradeRateprintsize", "12"}}), {{10, ""}}},
      {"paired, size 8: right-set in 8", trade("'TR'"), Paired({{"tradeRateprintsize", "8"}}),
       {{10, Blanks(6, "TR")}}},
      {"paired, size 0: right-set in 5", trade("'TR'"), Paired({{"tradeRateprintsize", "0"}}),
       {{10, Blanks(3, "TR")}}},
      {"paired, size -2: right-set in 5", trade("'TR'"), Paired({{"tradeRateprintsize", "-2"}}),
       {{10, Blanks(3, "TR")}}},
      {"paired, Null caption in 6: six blanks", trade("NULL"),
       Paired({{"tradeRateprintsize", "6"}}), {{10, Blanks(6)}}},
      {"unpaired: a caption of 6 is right-set in 7", trade("'TRate1'"), {}, {{10, " TRate1"}}},
      {"unpaired: a caption of 8 is right-set in 9", trade("'TradeRt1'"), {}, {{10, " TradeRt1"}}},
      {"unpaired: a caption of 10 is kept", trade("'TradeRate1'"), {}, {{10, "TradeRate1"}}},
      {"unpaired: an empty caption is one blank", trade("''"), {}, {{10, " "}}},
  });
}

// The qtyfreelot code decides how the quantity and free captions combine. Code 4 blanks the
// quantity caption and right-sets the free one in 5, and code 5 drops the free entry. Codes 1 and
// 3 join both into the quantity entry, fitted to 10. Code 2 fits the quantity caption and cuts the
// free one to 5, and code 6 right-sets both in the size plus 3. Codes 0, 9 and Null give an empty
// caption and no free entry.
TEST(FirstRowColumns, QuantityAndFree) {
  // Builds the first row with the quantity at 10 and the code as text, then appends the extra
  // fields.
  const auto qty = [](const std::string& code, const Row& more) {
    Row row = {{"qty", "-1"}, {"qtycol", "10"}, {"qtyfreelot", code}};
    row.insert(row.end(), more.begin(), more.end());
    return row;
  };
  // Free fields that place free at 20. Codes 4 and 2 keep a free entry there.
  const Row free = {{"free", "-1"}, {"freecol", "20"}};
  // Appends the free fields after the given extras, then builds the quantity row from them.
  const auto both = [&](const std::string& code, Row more) {
    more.insert(more.end(), free.begin(), free.end());
    return qty(code, more);
  };
  // Code 1 with the quantity off joins "Free" to the entry added last, so "Sr" becomes "SrFree",
  // right-set in 10; with no earlier entry nothing changes. Code 6 with size 10 puts 13 - 3 = 10
  // blanks before "Qty" and 9 before "Free". The align text is trimmed, so " l " left-sets. "Qnty"
  // centred in 7 gets one blank each side, six characters in all, and in 5 it gets none.
  RunColumnCases(Db(), {
      {"code 4: the quantity entry has no caption, the free one 5",
       both("4", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}}), {},
       {{10, ""}, {20, " Free"}}},
      {"code 5: no free column",
       both("5", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}}), {},
       {{10, Blanks(7, "Qty")}}},
      {"code 1, size 12: the joined caption is right-set in 10",
       both("1", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}, {"qtysize", "12"},
                  {"qtyalign", "''"}}),
       {}, {{10, "   QtyFree"}}},
      {"code 3, centred: the centred quantity caption keeps its inner blanks",
       both("3", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}, {"qtysize", "5"},
                  {"qtyalign", "'C'"}}),
       {}, {{10, "Qty   Free"}}},
      {"code 3, left: the joined caption is left-set in 10",
       both("3", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}, {"qtysize", "5"},
                  {"qtyalign", "'L'"}}),
       {}, {{10, "QtyFree   "}}},
      {"code 1, an empty free caption blanks the quantity caption",
       both("1", {{"qtyprint", "'Qty'"}, {"freeprint", "''"}}), {}, {{10, " "}}},
      {"code 1 without quantity: the free caption joins the entry added last",
       Row{{"qty", "0"}, {"qtyfreelot", "1"}, {"free", "-1"}, {"freeprint", "'Free'"},
           {"sno", "-1"}, {"snocol", "1"}, {"snoprint", "'Sr'"}},
       {}, {{1, "    SrFree"}}},
      {"code 1 without any earlier entry: nothing changes",
       Row{{"qty", "0"}, {"qtyfreelot", "1"}, {"free", "-1"}, {"freeprint", "'Free'"}}, {}, {}},
      {"code 2: the quantity caption is fitted, the free caption cut to 5",
       both("2", {{"qtyprint", "'Quantit'"}, {"freeprint", "'FreeQty'"}, {"qtyalign", "''"}}),
       {}, {{10, "Quantit"}, {20, "FreeQ"}}},
      {"code 6, size 10: both right-set in 13",
       both("6", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}, {"qtysize", "10"},
                  {"qtyalign", "'L'"}}),
       {}, {{10, Blanks(10, "Qty")}, {20, Blanks(9, "Free")}}},
      {"code 7, size 9: a caption of 8 is kept",
       qty("7", {{"qtyprint", "'Quantity'"}, {"qtysize", "9"}}), {}, {{10, "Quantity"}}},
      {"code 0: no caption, no free entry",
       both("0", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}}), {}, {{10, ""}}},
      {"code 9: no caption, no free entry",
       both("9", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}}), {}, {{10, ""}}},
      {"Null code: no caption, no free entry",
       both("NULL", {{"qtyprint", "'Qty'"}, {"freeprint", "'Free'"}}), {}, {{10, ""}}},
      {"a lower-case l between blanks left-sets",
       qty("6", {{"qtyprint", "'Qty'"}, {"qtyalign", "' l '"}}), {}, {{10, "Qty    "}}},
      {"centred in 7: one blank each side", qty("6", {{"qtyprint", "'Qnty'"}, {"qtyalign", "'C'"}}),
       {}, {{10, " Qnty "}}},
      {"centred in 5: no blank", qty("2", {{"qtyprint", "'Qnty'"}, {"qtyalign", "'C'"}}), {},
       {{10, "Qnty"}}},
  });
}

// A discount rate caption shorter than 6 is right-set in 6, and 6 or 7 characters are kept. Trade
// discount captions of 5 and 6 are kept uncut. An amount caption of 7 is right-set in 9, and one
// of 8 is kept. The manufacturing date is trimmed, and a blank one becomes one blank.
TEST(FirstRowColumns, DiscountSaleRateAmountAndDate) {
  const auto sale = [](const std::string& caption) {
    return On("salerate", "saleratecol", "salerateprint", caption);
  };
  // The sale rate pairs only with a second row of the same record name, ignoring case and
  // surrounding blanks. Otherwise it acts unpaired: 4 characters are right-set in 7, 8 in 9, and
  // 12 are kept trimmed. When paired, SaleRateprintsize cuts "Sale Rate" to "Sale " in 5 and
  // right-sets "Rate" in 6, and an empty caption in 7 becomes seven blanks.
  RunColumnCases(Db(), {
      {"discount rate of 6 is kept",
       On("discountrate", "discountratecol", "discountrateprint", "'Disc.%'"), {},
       {{10, "Disc.%"}}},
      {"discount rate of 3 is right-set in 6",
       On("discountrate", "discountratecol", "discountrateprint", "'D%.'"), {},
       {{10, "   D%."}}},
      {"discount rate of 7 is kept",
       On("discountrate", "discountratecol", "discountrateprint", "'Disc.%%'"), {},
       {{10, "Disc.%%"}}},
      {"trade discount of 5 is kept",
       On("tradediscount", "tradediscountcol", "tradediscountprint", "'TDis%'"), {},
       {{10, "TDis%"}}},
      {"trade discount of 6 is not cut",
       On("tradediscount", "tradediscountcol", "tradediscountprint", "'TDisc%'"), {},
       {{10, "TDisc%"}}},
      {"amount of 7 is right-set in 9",
       On("amountrate", "amountratecol", "amountrateprint", "'Amount.'"), {},
       {{10, "  Amount."}}},
      {"amount of 8 is kept",
       On("amountrate", "amountratecol", "amountrateprint", "'Amounts.'"), {},
       {{10, "Amounts."}}},
      {"manufacturing date of blanks is one blank",
       On("mfgdate", "mfgdatecol", "mfgdateprint", "'    '"), {}, {{10, " "}}},
      {"manufacturing date of 20 is kept",
       On("mfgdate", "mfgdatecol", "mfgdateprint", "' Date of Manufacture. '"), {},
       {{10, "Date of Manufacture."}}},
      {"sale rate unpaired: 4 right-set in 7", sale("'Rate'"), {}, {{10, "   Rate"}}},
      {"sale rate unpaired: 8 right-set in 9", sale("'SaleRate'"), {}, {{10, " SaleRate"}}},
      {"sale rate unpaired: 12 kept", sale("' Sale Rate Rs '"), {}, {{10, "Sale Rate Rs"}}},
      {"sale rate with another record name: as unpaired", sale("'Rate'"),
       Paired({{"recordname", "'OTHER'"}, {"SaleRateprintsize", "5"}}), {{10, "   Rate"}}},
      {"sale rate paired, size 5: cut to 5", sale("'Sale Rate'"),
       Paired({{"SaleRateprintsize", "5"}}), {{10, "Sale "}}},
      {"sale rate paired, size 12: the trimmed caption", sale("'Sale Rate'"),
       Paired({{"SaleRateprintsize", "12"}}), {{10, "Sale Rate"}}},
      {"sale rate paired, size 7, empty: seven blanks", sale("''"),
       Paired({{"SaleRateprintsize", "7"}}), {{10, Blanks(7)}}},
      {"sale rate paired, names differing in case and blanks", sale("'Rate'"),
       Paired({{"recordname", "' inv  '"}, {"SaleRateprintsize", "6"}}), {{10, "  Rate"}}},
  });
}

// Tax rate captions fit a width from taxprintsize (8 and Null both give 9) and are placed by
// taxalign. C or c centres, L drops leading blanks and left-sets, and R right-sets. Any other
// text, including " L", leaves the caption left-set with its leading blanks.
TEST(FirstRowColumns, TaxRate) {
  const auto tax = [](const std::string& caption, const std::string& size,
                      const std::string& align) {
    return On("taxrate", "taxratecol", "taxrateprint", caption,
              {{"taxprintsize", size}, {"taxalign", align}});
  };
  // Centring puts the odd blank after: "GST" in 6 has one blank before and two after, and "VATX"
  // in 9 has two before and three after. The caption is cut to the width before it is set, so
  // "GST4 Rate%" in 5 becomes "GST4 " and then " GST4". An empty or Null caption prints as the
  // width in blanks.
  RunColumnCases(Db(), {
      {"GST in 6 centred", tax("'GST'", "6", "'C'"), {}, {{10, " GST  "}}},
      {"lower-case c centres", tax("'VATX'", "9", "'c'"), {}, {{10, "  VATX   "}}},
      {"4 in 5 centred: no blank before", tax("'VATX'", "5", "'C'"), {}, {{10, "VATX "}}},
      {"leading blanks count when centred", tax("'  TAXR'", "6", "'C'"), {}, {{10, "   TAX"}}},
      {"leading blanks stay without a letter", tax("'  TAXR'", "6", "'X'"), {},
       {{10, "  TAXR"}}},
      {"L removes leading blanks", tax("'  TAXR'", "6", "'L'"), {}, {{10, "TAXR  "}}},
      {"a letter with a blank before it matches nothing", tax("'GST'", "6", "' L'"), {},
       {{10, "GST   "}}},
      {"size 8 is width 9", tax("'GST'", "8", "'R'"), {}, {{10, Blanks(6, "GST")}}},
      {"cut to 5 before right-setting", tax("'GST4 Rate%'", "5", "'R'"), {}, {{10, " GST4"}}},
      {"an empty caption is W blanks", tax("''", "7", "'C'"), {}, {{10, Blanks(7)}}},
      {"a Null caption is W blanks", tax("NULL", "NULL", "NULL"), {}, {{10, Blanks(9)}}},
  });
}

// Short and net amount captions below 8 characters are right-set in 9, and a net rate caption of 4
// is right-set in 7. The longer short, net amount, discount amount and tax amount captions tested
// are kept whole. Leakage and pack-in-invoice captions are trimmed, and a Null batch-to-print
// caption becomes one blank.
TEST(FirstRowColumns, ShortNetAndAmountKinds) {
  RunColumnCases(Db(), {
      {"short of 5 in 9", On("short", "shortcol", "shortprint", "'Short'"), {},
       {{10, "    Short"}}},
      {"short of 7 in 9", On("short", "shortcol", "shortprint", "'Shortag'"), {},
       {{10, "  Shortag"}}},
      {"short of 8 kept", On("short", "shortcol", "shortprint", "'Shortage'"), {},
       {{10, "Shortage"}}},
      {"net amount of 14 kept",
       On("netsaleamount", "netsaleamountcol", "netsaleamountprint", "'Net Sale Amt.X'"), {},
       {{10, "Net Sale Amt.X"}}},
      {"net amount of 5 in 9",
       On("netsaleamount", "netsaleamountcol", "netsaleamountprint", "'NetAm'"), {},
       {{10, "    NetAm"}}},
      {"net rate of 4 in 7", On("netsalerate", "netsaleratecol", "netsalerateprint", "'NetR'"),
       {}, {{10, "   NetR"}}},
      {"discount amount of 7 kept",
       On("discountamount", "discountamountcol", "discountamountprint", "'DisAmt.'"), {},
       {{10, "DisAmt."}}},
      {"tax amount of 8 kept", On("taxamount", "taxamountcol", "taxamountprint", "'Tax Amt.'"),
       {}, {{10, "Tax Amt."}}},
      {"leakage trimmed", On("leakage", "leakagecol", "leakageprint", "'  Leakage Qty  '"), {},
       {{10, "Leakage Qty"}}},
      {"batch to print: Null is one blank",
       On("batchtoprint", "batchtoprintcol", "batchtoprintname", "NULL"), {}, {{10, " "}}},
      {"pack in invoice trimmed", On("PackInv", "PackInvCol", "PackInvPrint", "' PInv '"), {},
       {{10, "PInv"}}},
  });
}

// Pack quantity and product code captions fit their print size. Sizes 5 to 7 give themselves, 8,
// 12 and Null give 9, and 0 or below give 5. With no letter the caption is left-set and keeps
// leading blanks that fit, and L left-sets without them. In 5 the caption is trimmed first. A
// whole word such as 'Left' acts as no letter.
TEST(FirstRowColumns, PackQuantityProductCodeAndRupeeDiscount) {
  const auto pack = [](const std::string& caption, const std::string& size,
                       const std::string& align) {
    return On("PackQty", "PackQtycol", "PackQtyprint", caption,
              {{"PackQtyPrintsize", size}, {"PackQtyalign", align}});
  };
  // Builds the rupee discount row, which carries a print size but no alignment field.
  const auto rupees = [](const std::string& caption, const std::string& size) {
    return On("DiscountRs", "DiscountRscol", "DiscountRsprint", caption,
              {{"DiscountRsPrintsize", size}});
  };
  // Centring "Pck" gives " Pck " in 5 and " Pck  " in 6, with the odd blank after. "Pack Quantity"
  // in 7 is cut to "Pack Qu", and in 5 the cut "Pack " ends in a blank, which moves to the front.
  // The rupee discount does the same, turning "Disc Rs" into " Disc" in 5. Its leading blanks stay
  // in 6 ("  Disc") but are trimmed first in 5 ("DiscA").
  RunColumnCases(Db(), {
      {"size 5, lower-case c", pack("'Pck'", "5", "'c'"), {}, {{10, " Pck "}}},
      {"size 5, R", pack("'Pck'", "5", "'R'"), {}, {{10, "  Pck"}}},
      {"size 5, no letter", pack("'Pck'", "5", "''"), {}, {{10, "Pck  "}}},
      {"size 6, C", pack("'Pck'", "6", "'C'"), {}, {{10, " Pck  "}}},
      {"size 7, C", pack("'Pck'", "7", "'C'"), {}, {{10, "  Pck  "}}},
      {"size 8, C", pack("'Pck'", "8", "'C'"), {}, {{10, "   Pck   "}}},
      {"size 12, C", pack("'Pck'", "12", "'C'"), {}, {{10, "   Pck   "}}},
      {"Null size, C", pack("'Pck'", "NULL", "'C'"), {}, {{10, "   Pck   "}}},
      {"size 0, R", pack("'Pck'", "0", "'R'"), {}, {{10, "  Pck"}}},
      {"negative size, R", pack("'Pck'", "-3", "'R'"), {}, {{10, "  Pck"}}},
      {"13 with a blank fifth, size 7, R", pack("'Pack Quantity'", "7", "'R'"), {},
       {{10, "Pack Qu"}}},
      {"13 with a blank fifth, size 5, R", pack("'Pack Quantity'", "5", "'R'"), {},
       {{10, " Pack"}}},
      {"leading blanks kept in 6", pack("'  Pck'", "6", "''"), {}, {{10, "  Pck "}}},
      {"leading blanks removed by L", pack("'  Pck'", "6", "'L'"), {}, {{10, "Pck   "}}},
      {"leading blanks trimmed in 5", pack("'  Pck'", "5", "''"), {}, {{10, "Pck  "}}},
      {"empty caption, size 5", pack("''", "5", "'C'"), {}, {{10, Blanks(5)}}},
      {"Null caption, Null size", pack("NULL", "NULL", "'R'"), {}, {{10, Blanks(9)}}},
      {"a whole word matches no letter", pack("'  Pck'", "6", "'Left'"), {}, {{10, "  Pck "}}},
      {"product code, size 5, C",
       On("ProductCode", "ProductCodecol", "ProductCodeprint", "'PC'",
          {{"ProductCodeprintsize", "5"}, {"ProductCodeAlign", "'C'"}}),
       {}, {{10, " PC  "}}},
      {"product code, size 5, no letter",
       On("ProductCode", "ProductCodecol", "ProductCodeprint", "'PC'",
          {{"ProductCodeprintsize", "5"}, {"ProductCodeAlign", "''"}}),
       {}, {{10, "PC   "}}},
      {"rupee discount, size 5: the cut's blank goes to the front", rupees("'Disc Rs'", "5"),
       {}, {{10, " Disc"}}},
      {"rupee discount, size 7, empty: seven blanks", rupees("''", "7"), {}, {{10, Blanks(7)}}},
      {"rupee discount, size 6: leading blanks take part in the cut",
       rupees("'  DiscAmt'", "6"), {}, {{10, "  Disc"}}},
      {"rupee discount, size 5: leading blanks trimmed first", rupees("'  DiscAmt'", "5"), {},
       {{10, "DiscA"}}},
      {"rupee discount, size 8 is width 9", rupees("'Dis'", "8"), {}, {{10, Blanks(6, "Dis")}}},
  });
}

}  // namespace first_row_columns_test
}  // namespace qz::text::testing
