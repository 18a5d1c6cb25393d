// The quantity column of a line in its three forms (standard, strip-and-tab in the "QUZR"
// sector mode, variety slots), the replacement quantity cell, and QtyPlusFreeText.
//
// A composed quantity ("10+2+3R", "12Box,5Pc", "2KG 500GM+1") is a number: its figures are
// never cut. The words that follow the figures (a unit name, a scheme) may be cut to the width;
// when the figures themselves do not fit, the field is too wide: "#" in place, the figures whole
// where the line has room on its left (text/page/number_field.h).
#include <optional>

#include "base/convert.h"
#include "base/text.h"
#include "text/cells/cell_call.h"
#include "text/page/align.h"

namespace qz::text {

namespace cells {

namespace {

using S = Setting;
using F = LineField;

// A composed quantity text without padding, and where its figures end.
struct Composed {
  std::string text;
  size_t figureEnd = 0;

  void figure(std::string_view piece) {
    text += piece;
    figureEnd = text.size();
  }
  // A piece joined to the text: the separator and the figure (a blank text takes the piece
  // alone, separator first).
  void join(std::string_view separator, std::string_view piece) {
    text += separator;
    figure(piece);
  }
  void word(std::string_view piece) { text += piece; }
};

// The quantity placed in W by the alignment letter ("L" left, "C" centred, any other right);
// its words cut to W when longer, its figures never.
FieldText PlaceQty(const Composed& c, int width, std::string_view letter) {
  std::string t = Trim(c.text);
  size_t lead = c.text.size() - LTrim(c.text).size();
  size_t figures = c.figureEnd > lead ? c.figureEnd - lead : 0;
  if (figures > static_cast<size_t>(width)) return TooWideNumber(t.substr(0, figures), width);
  if (letter == "L") return LeftSet(t, width);
  if (letter == "C") return LeftSet(AlignCenter(t, width), width);
  return RightSet(t, width);
}

std::string QtyLetter(CellCall& call) { return UCase(Trim(call.text(S::qtyalign))); }

// A figure of the line that is shown only when it is not 0 (Null counts as 0).
double Piece(CellCall& call, F f) { return call.term(f).value_or(0); }

// The number text of a quantity figure: the plain number text, or nullopt when the figure has
// no number (the field then starts blank).
std::optional<std::string> PlainOf(CellCall& call, F f) {
  Figure g = call.figure(f);
  if (!g.ok()) return std::nullopt;
  return PlainNumber(g.value);
}

// QtyPlusFreeText with the end of its figures: the words after the last figure (the part name,
// or the unit name of a whole quantity) may be cut.
Composed QtyPlusFree(double quantity, double free, std::string_view unitName,
                     std::string_view partName) {
  Composed c;
  std::string t = CStr(quantity);
  size_t point = t.find('.');
  if (point == std::string::npos) {
    c.figure(t);
    c.word(unitName);
  } else {
    std::string whole = t.substr(0, point);
    std::string thousandths = CStr(Val("." + t.substr(point + 1)) * 1000);
    if (Val(whole) == 0) {
      // Between -1 and 1 only the thousandths show; they keep the quantity's sign.
      c.figure((t[0] == '-' ? "-" : "") + thousandths);
    } else {
      c.figure(whole);
      c.word(unitName);
      c.word(" ");
      c.figure(thousandths);
    }
    c.word(partName);
  }
  if (free != 0) c.join("+", CStr(free));
  return c;
}

// ---- standard form ----

// The mask text of a figure: the figure in the mask when the mask is not empty and the figure
// not 0, else its plain number text.
std::string MaskText(double v, const std::string& mask) {
  if (!mask.empty() && v != 0) return Trim(Format(v, mask));
  return PlainNumber(v);
}

// Codes 1, 3 and 5: one cell, the quantity with the free and replacement quantities joined.
void JoinedForm(CellCall& call, int code, const std::string& mask, const std::string& scheme) {
  if (!call.on(S::qty)) return;
  const bool wide = call.number(S::qtysize) == 13.0;
  Figure qty = call.figure(F::quantity);
  double free = Piece(call, F::freequantity), rep = Piece(call, F::repqty);
  auto number = [&](double v) { return wide ? PlainNumber(v) : MaskText(v, mask); };
  Composed c;
  if (qty.ok()) c.figure(number(qty.value));
  if (free != 0) c.join("+", number(free));
  if (rep != 0) c.join("+", PlainNumber(rep) + "R");
  if (wide) {
    call.append(PlaceQty(c, 13, "R"));
    return;
  }
  if (code == 3) c.word(Trim(scheme));
  if (call.on(S::qtywithpack)) {
    if (code == 5) {
      Figure f = call.figure(F::freequantity);
      if (qty.ok() && (f.ok() || f.read == Read::Null)) {
        c = QtyPlusFree(qty.value, f.ok() ? f.value : 0, call.fieldText(F::subhead1),
                        call.fieldText(F::subhead2));
      }
    } else {
      c.text = RTrim(c.text);  // the composed text has no leading blanks
      c.word(" " + call.fieldText(F::subhead1));
    }
  }
  call.append(PlaceQty(c, 10, QtyLetter(call)));
}

// The width of the separate form by the length of the mask.
int SeparateWidth(size_t maskLength) {
  if (maskLength == 0) return 5;
  if (maskLength <= 6) return 6;
  if (maskLength <= 9) return static_cast<int>(maskLength);
  return 11;
}

// Code 2: a quantity cell and a free cell, each fitted in the width of the mask.
void SeparateForm(CellCall& call, const std::string& mask) {
  const int w = SeparateWidth(mask.size());
  // At width 11 the text is left-set, then placed by the letter upper-cased but not trimmed.
  std::string letter = UCase(call.text(S::qtyalign));
  auto fit = [&](const Composed& c) {
    if (w != 11) return PlaceQty(c, w, "R");
    if (letter == "L" || letter == "R" || letter == "C") return PlaceQty(c, w, letter);
    return PlaceQty(c, w, "L");
  };
  if (call.on(S::qty)) {
    Composed c;
    Figure qty = call.figure(F::quantity);
    if (qty.ok()) c.figure(MaskText(qty.value, mask));
    call.append(fit(c));
  }
  if (call.on(S::free)) {
    Composed c;
    Figure free = call.figure(F::freequantity);
    if (free.ok()) c.figure(MaskText(free.value, mask));
    double rep = Piece(call, F::repqty);
    if (!call.on(S::rplqty) && rep != 0) c.join("+", PlainNumber(rep) + "R");
    call.append(S::freecol, fit(c));
  }
}

// Codes 6, 7 and 8: the first two variety slots of the quantity, free and replacement kinds.
void VarietyForm(CellCall& call, int code) {
  std::string first, second;
  if (code == 8) {
    if (std::optional<double> pno = call.productKey()) {
      const std::vector<std::string>& names = call.job().lookups.unitNames(*pno);
      if (!names.empty()) first = names[0];
      if (names.size() > 1) second = names[1];
    }
  }
  const bool wide = call.number(S::qtysize) == 13.0;
  struct Slots {
    F one, two;
    S flag, position;
  };
  const Slots kinds[] = {
      {F::UV1, F::UV2, S::qty, S::qtycol},
      {F::FUV1, F::FUV2, S::free, S::freecol},
      {F::RUV1, F::RUV2, S::rplqty, S::RplQtyCol},
  };
  for (const Slots& k : kinds) {
    if (!call.on(k.flag)) continue;
    Composed c;
    std::optional<std::string> one = PlainOf(call, k.one);
    if (wide) {
      if (one) c.figure(*one);
      call.append(k.position, PlaceQty(c, 13, "R"));
      continue;
    }
    if (one) c.figure(*one);
    double two = Piece(call, k.two);
    if (two != 0) {
      if (code == 6) c.join("-", PlainNumber(two));
      if (code == 7) c.join("/", PlainNumber(two));
      if (code == 8) {
        c.word(first);
        c.join(",", PlainNumber(two));
        c.word(second);
      }
    }
    call.append(k.position, PlaceQty(c, 7, QtyLetter(call)));
  }
}

void StandardForm(CellCall& call) {
  std::optional<double> code = call.number(S::qtyfreelot);
  if (!code) return;
  std::string schemeField = call.fieldText(F::scheme);
  std::string scheme = schemeField.empty() ? " " : "[" + Trim(schemeField) + "]";
  std::string mask = Trim(call.text(S::QtyFormat));
  if (*code == 1 || *code == 3 || *code == 5) JoinedForm(call, static_cast<int>(*code), mask, scheme);
  else if (*code == 2) SeparateForm(call, mask);
  else if (*code == 6 || *code == 7 || *code == 8) VarietyForm(call, static_cast<int>(*code));
}

// ---- strip-and-tab form ("QUZR") ----

void StripForm(CellCall& call) {
  std::optional<double> code = call.number(S::qtyfreelot);
  if (!code) return;
  const std::string letter = QtyLetter(call);
  std::optional<std::string> strip = PlainOf(call, F::quantitystrip);
  double tab = Piece(call, F::quantitytab);
  if (*code == 1 || *code == 3) {
    if (!call.on(S::qty)) return;
    Composed c;
    if (strip) c.figure(*strip);
    double free = Piece(call, F::freequantity);
    if (free != 0) c.join("+", PlainNumber(free));
    if (tab != 0) c.join("+", PlainNumber(tab));
    if (call.number(S::qtysize) == 13.0) {
      call.append(PlaceQty(c, 13, "R"));
    } else if (call.on(S::qtywithpack)) {
      // Trimmed and followed by one blank, not padded to the width.
      call.append(Trimmed(PlaceQty(c, 10, "L")) + " ");
    } else {
      call.append(PlaceQty(c, 10, letter));
    }
  } else if (*code == 2 || *code == 5) {
    if (call.on(S::qty)) {
      Composed c;
      if (strip) c.figure(*strip);
      if (*code == 5 && tab != 0) c.join("-", PlainNumber(tab));
      call.append(PlaceQty(c, 5, letter));
    }
    if (call.on(S::free)) {
      Composed c;
      if (std::optional<std::string> free = PlainOf(call, F::freequantity)) c.figure(*free);
      if (tab != 0 && (*code == 5 || !call.on(S::rplqty))) c.join("+", PlainNumber(tab));
      call.append(S::freecol, PlaceQty(c, 5, letter));
    }
  } else if (*code == 4) {
    if (!call.on(S::free)) return;
    double total = tab + (Piece(call, F::quantitystrip) + Piece(call, F::freequantity)) *
                             (Piece(call, F::pack1) * Piece(call, F::pack2));
    Composed c;
    c.figure(PlainNumber(total));
    double rep = Piece(call, F::repqty);
    if (rep != 0) c.join("+", PlainNumber(rep) + "R");
    call.append(S::freecol, PlaceQty(c, 5, letter));
  }
}

// ---- replacement quantity ----

// The line's replacement quantity: at widths 5 to 7 left-set, then placed by the letter
// upper-cased but not trimmed ("L", "R", "C"; any other leaves it left-set); at width 9
// right-set.
void ReplacementCell(CellCall& call) {
  FieldWidth w = Choose(*call.kind().ladder, call.number(call.kind().size));
  Composed c;
  if (std::optional<std::string> rep = PlainOf(call, call.kind().source)) c.figure(*rep);
  std::string letter = "R";
  if (w.width != 9) {
    letter = UCase(call.text(S::RplQtyAlign));
    if (letter != "L" && letter != "R" && letter != "C") letter = "L";
  }
  call.append(PlaceQty(c, w.width, letter));
}

}  // namespace

void ComposeQuantityCell(CellCall& call) {
  if (call.kind().rule == CellRule::Replacement) {
    ReplacementCell(call);
    return;
  }
  // Only the whole, exact text "QUZR" selects the strip-and-tab form.
  if (call.job().quzr) StripForm(call);
  else StandardForm(call);
}

}  // namespace cells

std::string QtyPlusFreeText(double quantity, double free, std::string_view unitName,
                            std::string_view partName) {
  return cells::QtyPlusFree(quantity, free, unitName, partName).text;
}

}  // namespace qz::text
