// The Format function: the number mask grammar (0 # . , % literals, sections), the date and time
// mask grammar, the named formats, and the report-side amount formats built on them.
#include "base/format.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "base/convert.h"
#include "base/convert_internal.h"
#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"

namespace qz {

namespace {

using detail::DateText;
using detail::Decimal;
using detail::Pad2;
using detail::ParseWholeNumber;
using detail::RoundedDigits;
using detail::ToDecimal;

// Splits the rounded digits into the integer digits ("" for none) and exactly `decimals`
// fraction digits.
void SplitRounded(const std::string& n, int decimals, std::string& whole, std::string& frac) {
  // Padding to decimals + 1 digits ensures at least one whole digit before the cut. "5" with 2
  // decimals gives "005", which splits into whole "" and frac "05"; "12345" gives "123" and "45".
  std::string padded = n;
  if (static_cast<int>(padded.size()) < decimals + 1)
    padded.insert(0, decimals + 1 - padded.size(), '0');
  whole = padded.substr(0, padded.size() - decimals);
  frac = padded.substr(padded.size() - decimals);
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "" : whole.substr(nz);
}

// ---- Number masks -------------------------------------------------------------------------

struct MaskToken {
  // A mask is a list of these: digit places, and literal runs that are merged when they are next
  // to each other.
  enum Kind { Digit, Point, Literal } kind;
  char ch = 0;          // '0' or '#' for a digit
  std::string text;     // literal text
};

// The first "." divides whole from frac, and a later "." is a literal. scale shifts the decimal
// point before rounding.
struct NumberMask {
  std::vector<MaskToken> whole;  // tokens before the decimal point
  std::vector<MaskToken> frac;   // tokens after it
  bool hasPoint = false;
  bool grouping = false;
  int scale = 0;  // powers of ten applied before rounding ("%" +2, a scaling "," -3)
};

// Cuts a mask into its sections at ";" outside quotes.
std::vector<std::string> MaskSections(std::string_view mask) {
  // The list starts with one section, so an empty mask gives one empty section. Quotes and
  // backslash pairs stay in the section text for ParseNumberMask, and a backslash before ";" keeps
  // that ";" from splitting. "0.00;(0.00);\"nil\"" gives three sections.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c == '"') quoted = !quoted;
    if (c == '\\' && i + 1 < mask.size()) {
      out.back() += c;
      out.back() += mask[++i];
      continue;
    }
    if (c == ';' && !quoted) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

NumberMask ParseNumberMask(std::string_view m) {
  NumberMask mask;
  auto addLiteral = [&](std::string_view text) {
    auto& list = mask.hasPoint ? mask.frac : mask.whole;
    if (!list.empty() && list.back().kind == MaskToken::Literal)
      list.back().text.append(text);
    else
      list.push_back({MaskToken::Literal, 0, std::string(text)});
  };
  for (size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    // A "," right of the point is not handled here and falls through to be a literal.
    if (c == '0' || c == '#') {
      (mask.hasPoint ? mask.frac : mask.whole).push_back({MaskToken::Digit, c, {}});
    } else if (c == '.' && !mask.hasPoint) {
      mask.hasPoint = true;
    } else if (c == ',' && !mask.hasPoint) {
      // Between digit places a "," groups thousands; right of the last one it scales by 1000.
      size_t j = i + 1;
      while (j < m.size() && m[j] == ',') ++j;
      bool digitFollows = j < m.size() && (m[j] == '0' || m[j] == '#');
      bool digitBefore = false;
      for (const auto& t : mask.whole)
        if (t.kind == MaskToken::Digit) digitBefore = true;
      // "#,##0" groups. A run of commas after the last place scales instead: "0," gives -3, so
      // 12345 prints 12, and "0,," gives -6. A "," before any digit place adds nothing to the
      // mask.
      if (digitFollows && digitBefore)
        mask.grouping = true;
      else if (digitBefore)
        mask.scale -= 3 * static_cast<int>(j - i);
      i = j - 1;
    } else if (c == '%') {
      mask.scale += 2;
      addLiteral("%");
    } else if (c == '\\' && i + 1 < m.size()) {
      addLiteral(m.substr(++i, 1));
    } else if (c == '"') {
      size_t close = m.find('"', i + 1);
      if (close == std::string_view::npos) close = m.size();
      addLiteral(m.substr(i + 1, close - i - 1));
      // An unclosed quote runs to the end of the mask. The loop's ++i then steps past the closing
      // quote.
      i = close;
    } else {
      addLiteral(m.substr(i, 1));
    }
  }
  return mask;
}

// A comma stands before each group of three counted from the right: "1234567" gives "1,234,567",
// and "" gives "".
std::string GroupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Formats |x| (its sign is the caller's) with one section of a number mask; `isZero` tells
// whether the rounded value is 0.
std::string FormatSection(const Decimal& value, std::string_view section, bool& isZero) {
  // fracRequired is the position of the last "0" right of the point, so "#" places after it can
  // drop trailing zeros: with "0.0#", 1.5 keeps "5" of "50" and prints "1.5".
  NumberMask mask = ParseNumberMask(section);
  int wholeZeros = 0, wholePlaces = 0;
  for (const auto& t : mask.whole)
    if (t.kind == MaskToken::Digit) {
      ++wholePlaces;
      if (t.ch == '0') ++wholeZeros;
    }
  int fracPlaces = 0, fracRequired = 0;
  for (const auto& t : mask.frac)
    if (t.kind == MaskToken::Digit) {
      ++fracPlaces;
      if (t.ch == '0') fracRequired = fracPlaces;
    }

  Decimal scaled = value;
  // The scale moves only the decimal point and is skipped for zero, which has no digits. 0.125
  // with "0%" becomes 12.5 and prints "13%".
  if (!scaled.digits.empty()) scaled.point += mask.scale;
  std::string whole, frac;
  std::string rounded = RoundedDigits(scaled, fracPlaces);
  // A value whose rounded digits are all zero is zero here, so 0.004 with "0.00" reports zero and
  // its caller prints no minus sign.
  isZero = rounded.empty();
  SplitRounded(rounded, fracPlaces, whole, frac);
  while (static_cast<int>(frac.size()) > fracRequired && frac.back() == '0') frac.pop_back();
  if (static_cast<int>(whole.size()) < wholeZeros) whole.insert(0, wholeZeros - whole.size(), '0');

  // The whole part: literals keep their places; digits fill the places from the right and the
  // leftmost place takes every digit that is left.
  std::string wholeText;
  // With no whole places, the literals come first and then any whole digits: ".00" prints 0.5 as
  // ".50" and 1.5 as "1.50".
  if (wholePlaces == 0) {
    for (const auto& t : mask.whole) wholeText += t.text;
    wholeText += whole;
  } else if (mask.grouping) {
    bool digitsDone = false;
    std::string after;
    for (const auto& t : mask.whole) {
      if (t.kind == MaskToken::Digit) {
        if (!digitsDone) wholeText += GroupThousands(whole);
        digitsDone = true;
        wholeText += after;  // literals between places stand after the digits
        after.clear();
      } else {
        (digitsDone ? after : wholeText) += t.text;
      }
    }
    wholeText += after;
  } else {
    // Filled from the right: "00-00" with "12345" puts 5 and 4 in the last two places, the "-", 3
    // in the next place, and "12" in the leftmost place, which gives "123-45".
    std::vector<std::string> pieces;
    size_t r = whole.size();
    int placesLeft = wholePlaces;
    for (auto it = mask.whole.rbegin(); it != mask.whole.rend(); ++it) {
      if (it->kind == MaskToken::Literal) {
        pieces.push_back(it->text);
        continue;
      }
      --placesLeft;
      if (placesLeft == 0) {
        pieces.push_back(whole.substr(0, r));
        r = 0;
      } else if (r > 0) {
        pieces.push_back(whole.substr(--r, 1));
      }
    }
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) wholeText += *it;
  }

  std::string out = wholeText;
  // The point is printed whenever the mask has one, even with no digits after it: "0.##" prints 1
  // as "1.". Places beyond the kept digits print nothing.
  if (mask.hasPoint) {
    out += '.';
    size_t k = 0;
    for (const auto& t : mask.frac) {
      if (t.kind == MaskToken::Literal)
        out += t.text;
      else if (k < frac.size())
        out += frac[k++];
    }
  }
  return out;
}

std::string FormatNumberMask(double d, std::string_view mask) {
  // The short road handles the plain amount masks; every other mask goes through the grammar.
  if (std::optional<std::string> t = detail::PlainMaskText(d, mask)) return std::move(*t);
  return detail::FormatNumberMaskByGrammar(d, mask);
}

}  // namespace

namespace detail {

std::optional<std::string> PlainMaskText(double d, std::string_view mask) {
  // The mask: blanks, "#" places, one "0", then a point and 1 to 9 "0"s or nothing.
  size_t i = 0;
  while (i < mask.size() && mask[i] == ' ') ++i;
  const size_t blanks = i;
  while (i < mask.size() && mask[i] == '#') ++i;
  // "0" alone is enough; before it only blanks and then "#" may stand.
  if (i >= mask.size() || mask[i] != '0') return std::nullopt;
  ++i;
  int decimals = 0;
  if (i < mask.size()) {
    if (mask[i] != '.') return std::nullopt;
    for (++i; i < mask.size(); ++i, ++decimals)
      if (mask[i] != '0') return std::nullopt;
    // A point with no zeros after it, or more than nine, leaves the mask to the grammar.
    if (decimals == 0 || decimals > 9) return std::nullopt;
  }
  // Before a minus sign the blanks have an order of their own: the grammar places them.
  if (!std::isfinite(d) || std::fabs(d) >= 1e15 || (blanks > 0 && d < 0)) return std::nullopt;

  // The digits of |d| * 10^decimals rounded half away from zero to a whole number.
  ShortDecimal dec = ToShortDecimal(d);
  // For |d| below 1E15 the point is at most 16 once rounded to 15 digits, so keep is at most 25
  // and one carry digit more fits well within 48.
  char rounded[48];
  int n = 0;
  // keep counts the digits left of the cut. Places beyond the known digits are zeros, and a
  // negative keep (0.0004 at 2 decimals) leaves nothing, which prints as 0.
  const int keep = dec.point + decimals;
  if (dec.count > 0 && keep >= 0) {
    for (int k = 0; k < keep; ++k) rounded[n++] = k < dec.count ? dec.digits[k] : '0';
    // 2.675 at 2 decimals: digits "2675", point 1, keep 3 gives "267", and the next "5" rounds it
    // to "268", which prints "2.68".
    if (keep < dec.count && dec.digits[keep] >= '5') {
      int k = n - 1;
      while (k >= 0 && rounded[k] == '9') rounded[k--] = '0';
      if (k >= 0) {
        ++rounded[k];
      } else {
        std::memmove(rounded + 1, rounded, static_cast<size_t>(n));
        rounded[0] = '1';
        ++n;
      }
    }
  }
  int lead = 0;
  while (lead < n && rounded[lead] == '0') ++lead;
  std::string_view value(rounded + lead, static_cast<size_t>(n - lead));
  // One whole digit at least, exactly `decimals` decimals; a value that rounds to 0 has no sign.
  std::string out(blanks, ' ');
  if (dec.negative && !value.empty()) out += '-';
  const size_t places = static_cast<size_t>(decimals);
  // A value shorter than the decimals is padded: "4" at 2 decimals prints "0.04".
  if (value.size() <= places) {
    out += '0';
    if (decimals > 0) {
      out += '.';
      out.append(places - value.size(), '0');
      out += value;
    }
  } else {
    out += value.substr(0, value.size() - places);
    if (decimals > 0) {
      out += '.';
      out += value.substr(value.size() - places);
    }
  }
  return out;
}

std::string FormatNumberMaskByGrammar(double d, std::string_view mask) {
  std::vector<std::string> sections = MaskSections(mask);
  Decimal dec = ToDecimal(d);
  bool isZero = false;
  // A non-empty second section formats the absolute value and adds no sign of its own; its
  // literals carry any sign: "0;(0)" prints -5 as "(5)".
  if (dec.negative && sections.size() >= 2 && !sections[1].empty()) {
    Decimal abs = dec;
    abs.negative = false;
    return FormatSection(abs, sections[1], isZero);
  }
  // The third section is used only when d is exactly zero, not when it rounds to zero.
  if (d == 0 && sections.size() >= 3 && !sections[2].empty())
    return FormatSection(dec, sections[2], isZero);
  // An empty or absent second section leaves negatives to the first section with "-": "0.00;;x"
  // prints -1 as "-1.00".
  std::string body = FormatSection(dec, sections[0], isZero);
  // A value that rounds to nothing prints without a sign.
  return dec.negative && !isZero ? "-" + body : body;
}

}  // namespace detail

namespace {

// ---- Date masks ---------------------------------------------------------------------------

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Indexed by Weekday - 1, since Weekday gives 1 for Sunday.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// count is the length of a run of the same letter; minute is set by the second pass of
// LexDateMask.
struct DateToken {
  char part = 0;  // d m y h n s w q c, 'a' for an AM/PM designator, 0 for a literal
  int count = 0;
  std::string text;  // literal text, or the designator as written in the mask
  bool minute = false;
};

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDatePart(char lower) {
  return lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' || lower == 's' ||
         lower == 'w' || lower == 'q' || lower == 'c';
}

std::vector<DateToken> LexDateMask(std::string_view m) {
  std::vector<DateToken> tokens;
  auto addLiteral = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().part == 0)
      tokens.back().text.append(text);
    else
      tokens.push_back({0, 0, std::string(text)});
  };
  for (size_t i = 0; i < m.size();) {
    char c = m[i];
    char lower = LowerChar(c);
    // The designators are matched before single letters, so their "m" and "p" never become date
    // parts.
    if (StartsWithNoCase(m.substr(i), "am/pm")) {
      tokens.push_back({'a', 5, std::string(m.substr(i, 5))});
      i += 5;
    } else if (StartsWithNoCase(m.substr(i), "a/p")) {
      tokens.push_back({'a', 3, std::string(m.substr(i, 3))});
      i += 3;
    } else if (StartsWithNoCase(m.substr(i), "ampm")) {
      // The four-letter form always prints upper case, whatever case the mask uses.
      tokens.push_back({'a', 4, "AM/PM"});
      i += 4;
    } else if (IsDatePart(lower)) {
      size_t j = i;
      while (j < m.size() && LowerChar(m[j]) == lower) ++j;
      tokens.push_back({lower, static_cast<int>(j - i), {}});
      i = j;
    } else if (c == '\\' && i + 1 < m.size()) {
      addLiteral(m.substr(i + 1, 1));
      i += 2;
    } else if (c == '"') {
      size_t close = m.find('"', i + 1);
      if (close == std::string_view::npos) close = m.size();
      addLiteral(m.substr(i + 1, close - i - 1));
      // An unclosed quote takes the rest of the mask, and i then passes the end.
      i = close + 1;
    } else {
      addLiteral(m.substr(i, 1));
      ++i;
    }
  }
  // "m" right after an hour or right before a second is the minute.
  for (size_t i = 0; i < tokens.size(); ++i) {
    // A run of three or more letters is always the month name. Literals are skipped when finding
    // neighbours: "hh:mm" and "mm:ss" are minutes, while "dd/mm/yy" is the month.
    if (tokens[i].part != 'm' || tokens[i].count > 2) continue;
    int before = -1, after = -1;
    for (int k = static_cast<int>(i) - 1; k >= 0; --k)
      if (tokens[k].part != 0) {
        before = k;
        break;
      }
    for (size_t k = i + 1; k < tokens.size(); ++k)
      if (tokens[k].part != 0) {
        after = static_cast<int>(k);
        break;
      }
    if ((before >= 0 && tokens[before].part == 'h') || (after >= 0 && tokens[after].part == 's'))
      tokens[i].minute = true;
  }
  return tokens;
}

std::string FormatDateMask(double serial, std::string_view mask) {
  // Past this check mo and wd are at least 1, so the name tables are indexed in range.
  if (!InCalendar(serial)) return "";  // no date: its parts would have no value
  std::vector<DateToken> tokens = LexDateMask(mask);
  bool twelveHour = false;
  // One designator anywhere in the mask turns every hour into a 12-hour value.
  for (const auto& t : tokens)
    if (t.part == 'a') twelveHour = true;
  int y, mo, d, h, n, s;
  SplitDate(serial, y, mo, d);
  SplitTime(serial, h, n, s);
  int wd = Weekday(serial);
  std::string out;
  // Two or more letters pad to two digits ("hhh" too); one letter gives the plain number.
  auto num = [&](int v, int count) { out += count >= 2 ? Pad2(v) : std::to_string(v); };
  for (const auto& t : tokens) {
    switch (t.part) {
      case 0:
        out += t.text;
        break;
      case 'd':
        // One or two letters give the day number, three the short day name, four the full name,
        // five the short date, and six or more the long form "5 March 2024".
        if (t.count <= 2)
          num(d, t.count);
        else if (t.count == 3)
          out += std::string(kDayNames[wd - 1]).substr(0, 3);
        else if (t.count == 4)
          out += kDayNames[wd - 1];
        else if (t.count == 5)
          out += ShortDate(serial);
        else
          out += std::to_string(d) + " " + kMonthNames[mo - 1] + " " + std::to_string(y);
        break;
      case 'm':
        if (t.minute)
          num(n, t.count);
        else if (t.count <= 2)
          num(mo, t.count);
        else if (t.count == 3)
          out += std::string(kMonthNames[mo - 1]).substr(0, 3);
        else
          out += kMonthNames[mo - 1];
        break;
      case 'y':
        // One "y" is the day of the year: 1 February gives 31 + 1 = 32. Two give the last two
        // digits, and three or more the full year.
        if (t.count == 1)
          out += std::to_string(static_cast<int>(std::floor(serial) - DateSerial(y, 1, 1)) + 1);
        else if (t.count == 2)
          out += Pad2(y % 100);
        else
          out += std::to_string(y);
        break;
      case 'h': {
        // Hour 0 prints 12 and 13 prints 1.
        int hour = twelveHour ? (h % 12 == 0 ? 12 : h % 12) : h;
        num(hour, t.count);
        break;
      }
      case 'n':
        num(n, t.count);
        break;
      case 's':
        num(s, t.count);
        break;
      case 'w':
        out += std::to_string(wd);
        break;
      case 'q':
        // Month 5 gives (4 / 3) + 1 = 2.
        out += std::to_string((mo - 1) / 3 + 1);
        break;
      case 'c':
        out += DateText(serial);
        break;
      case 'a': {
        // AM or PM is judged on the 24-hour hour, before any 12-hour change.
        bool pm = h >= 12;
        if (t.count == 3) {
          // "a/p": the letter of the side in the case written.
          out += pm ? t.text[2] : t.text[0];
        } else if (t.count == 5) {
          // The side is printed in the case written: "Am/Pm" gives "Am" or "Pm".
          std::string side = pm ? t.text.substr(3, 2) : t.text.substr(0, 2);
          out += side;
        } else {
          out += pm ? "PM" : "AM";
        }
        break;
      }
    }
  }
  return out;
}

// ---- Mask kinds -----------------------------------------------------------------------------

struct NamedFormat {
  const char* name;
  const char* mask;
};

// A name is replaced by its mask, which is then classified by the same scan as any written mask.
constexpr NamedFormat kNamedFormats[] = {
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
    {"Short Date", "dd/mm/yyyy"},
    {"Medium Date", "dd-mmm-yy"},
    {"Long Date", "d mmmm yyyy"},
    {"Short Time", "hh:nn"},
    {"Medium Time", "hh:nn AM/PM"},
    {"Long Time", "hh:nn:ss"},
};

enum class MaskKind { General, GeneralDate, Number, Date, YesNo, TrueFalse, OnOff };

// The mask is passed by reference: a named format points the caller's view at the static mask text
// in its place. The word formats return before that, leaving the view unchanged.
MaskKind KindOfMask(std::string_view& mask) {
  std::string trimmed = Trim(mask);
  if (trimmed.empty() || EqualsNoCase(trimmed, "General Number")) return MaskKind::General;
  if (EqualsNoCase(trimmed, "General Date")) return MaskKind::GeneralDate;
  if (EqualsNoCase(trimmed, "Yes/No")) return MaskKind::YesNo;
  if (EqualsNoCase(trimmed, "True/False")) return MaskKind::TrueFalse;
  if (EqualsNoCase(trimmed, "On/Off")) return MaskKind::OnOff;
  for (const auto& f : kNamedFormats)
    if (EqualsNoCase(trimmed, f.name)) {
      mask = f.mask;
      break;
    }
  bool quoted = false;
  bool datePart = false;
  // The first "0" or "#" outside quotes and escapes makes the mask a number mask even after date
  // letters; a mask with neither and no date letter, such as "%", is a number mask too.
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '0' || c == '#') return MaskKind::Number;
    if (IsDatePart(LowerChar(c))) datePart = true;
  }
  return datePart ? MaskKind::Date : MaskKind::Number;
}

// Text counts only when it reads whole as a number; else nullopt, and Format prints the text
// itself. A date gives its serial, so a number mask prints the serial.
std::optional<double> NumberForMask(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return std::nullopt;
    case Value::Kind::Empty:
      return 0.0;
    case Value::Kind::Date:
      return v.dateValue().serial;
    case Value::Kind::Text:
      return ParseWholeNumber(v.text());
    default:
      return v.toDouble();
  }
}

std::optional<double> DateForMask(const Value& v) {
  // A number outside the calendar is no date: it prints as the number it is.
  auto dated = [](std::optional<double> d) { return d && InCalendar(*d) ? d : std::nullopt; };
  switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty:
      return std::nullopt;
    case Value::Kind::Date:
      return v.dateValue().serial;
    case Value::Kind::Text:
      // A date text is tried first, then CDate, which also reads a time of day, and last a number
      // text inside the calendar: "45000" is refused by CDate and then read as serial 45000.
      if (auto d = ParseDateText(v.text())) return d;
      try {
        return CDate(v);
      } catch (const Error&) {
        return dated(ParseWholeNumber(v.text()));
      }
    default:
      return dated(v.toDouble());
  }
}
}  // namespace

// ---- Format ---------------------------------------------------------------------------------

std::string Format(const Value& v, std::string_view mask) {
  // Null prints "" under every mask.
  if (v.isNull()) return "";
  // The amount masks take the short road without being classified.
  if ((v.kind() == Value::Kind::Double || v.kind() == Value::Kind::Integer) && !mask.empty() &&
      (mask.back() == '0'))
    if (std::optional<std::string> t = detail::PlainMaskText(v.toDouble(), mask)) return std::move(*t);
  // A copy, so KindOfMask can replace a format name with its mask.
  std::string_view m = mask;
  switch (KindOfMask(m)) {
    case MaskKind::General:
      return CStr(v);
    case MaskKind::GeneralDate: {
      auto d = DateForMask(v);
      return d ? DateText(*d) : CStr(v);
    }
    case MaskKind::YesNo:
    case MaskKind::TrueFalse:
    case MaskKind::OnOff: {
      auto d = NumberForMask(v);
      if (!d) return CStr(v);
      static const char* const kWords[][2] = {{"No", "Yes"}, {"False", "True"}, {"Off", "On"}};
      // m still holds the word mask that KindOfMask left unchanged, so the repeated calls give the
      // same kind. "Yes/No" prints 0 as "No" and 3 as "Yes".
      int row = KindOfMask(m) == MaskKind::YesNo ? 0 : KindOfMask(m) == MaskKind::TrueFalse ? 1 : 2;
      return kWords[row][*d != 0 ? 1 : 0];
    }
    case MaskKind::Date: {
      auto d = DateForMask(v);
      // Empty prints "" under a date mask, while under a number mask it is 0, so "0.00" prints
      // "0.00".
      if (!d) return v.isEmpty() ? "" : CStr(v);
      return FormatDateMask(*d, m);
    }
    case MaskKind::Number: {
      auto d = NumberForMask(v);
      if (!d) return CStr(v);
      return FormatNumberMask(*d, m);
    }
  }
  // The switch returns for every MaskKind; this line keeps every path returning.
  return CStr(v);
}

std::string Format(double d, std::string_view mask) { return Format(Value(d), mask); }

// ---- Report-side amount formats -------------------------------------------------------------

std::string DecimalMask(int decimals) {
  // Any count other than 3 to 6, 0 and 2 included, gives two decimals.
  switch (decimals) {
    case 4:
      return "########0.0000";
    case 3:
      return "########0.000";
    case 5:
      return "########0.00000";
    case 6:
      return "########0.000000";
    default:
      return "########0.00";
  }
}

Value FormatByDecimals(const Value& v, int decimals) {
  if (v.isNull()) return Value::null();
  // Text is measured by its leading number, other values by the leading number of their CStr text;
  // a missing value measures as "", which gives 0.
  double number = v.kind() == Value::Kind::Text ? Val(v.text()) : Val(v.isMissing() ? std::string() : CStr(v));
  // Zero, a negative number and NaN all give a default Value instead of text. Otherwise v itself
  // is formatted: 3.14159 with 3 decimals gives "3.142".
  if (!(number > 0)) return Value();
  return Value(Format(v, DecimalMask(decimals)));
}

Value FormatByDecimalUptoPositive(const Value& v, std::optional<Value> decimalupto) {
  int decimals = 4;
  if (decimalupto) {
    decimals = 2;
    // Without decimalupto there are 4 decimals. With it, only a whole 3 to 6 is taken; anything
    // else gives 2: 5 gives 5, while 7, 2.5 and a missing value give 2.
    if (auto d = TryCDbl(*decimalupto); d && !decimalupto->isMissing() && *d == std::floor(*d) &&
                                        *d >= 3 && *d <= 6)
      decimals = static_cast<int>(*d);
  }
  return FormatByDecimals(v, decimals);
}

}  // namespace qz

