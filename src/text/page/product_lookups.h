// Lookups of the sale document printer in the company database: two parameter2 switches read
// once per job, the manufacturer text of a batch and the expiry date to print, read per line.
// Every value is bound; nothing is spliced into the statements.
#pragma once

#include "base/value.h"
#include "db/recordset.h"
#include "text/page/context.h"

namespace qz::text {

// 1 when parameter2 has the key (compared upper-cased) with FieldValue1 1; otherwise 0 (also
// when the table cannot be read: traced).
int IsProductDosStyle(TextContext& ctx);
int IsUseSimpleDiscount(TextContext& ctx);

// The mfgby of the latest purchase or transfer-in line of the product's batch that has one
// (as stored, in Windows-1252); Empty when none. productNumber and batchNumber are the product
// line's pno1 and batchno as the database holds them.
Value GetMfgBy(TextContext& ctx, const Value& productNumber, const Value& batchNumber);

// The expiry date to print for a product line (its pno1, batchno, expdate): the stock's expiry
// when the matching distributionpara row asks for it (exptoprint), otherwise the line's own date,
// else the stock's; "" when there is none. Not formatted.
Value GetExpiryToPrint(TextContext& ctx, const db::Recordset& line);

}  // namespace qz::text
