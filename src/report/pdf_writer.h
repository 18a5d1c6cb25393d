// The PDF of a laid-out document, written directly from its pages (no paint engine).
//
// Contract:
// - WriteDocumentPdf(doc, first, last, why) gives the whole PDF file of pages first..last
//   (0-based, inclusive): each page at its own size (MediaBox in whole points, as QPageSize
//   keeps a size in points), text placed glyph by glyph where QPainter::drawText puts it
//   (pdf_text.h) with its underlines, each font used embedded once as a Type0/CIDFontType2 font
//   with a subset TrueType file (glyph ids kept, identity CID-to-glyph map) and a ToUnicode map,
//   the text reading back as it was written: each shaped cluster of glyphs stands for the
//   characters it was shaped from, through the ToUnicode map where it is one glyph that reads
//   so (a glyph with no code point of its own, such as a conjunct's half form, spelt by the
//   first cluster it stands alone for), else through an actual text around it (a vowel sign
//   drawn before its consonant, a repha, marks over a letter, a ligature); characters that only
//   steer the layout are left out,
//   lines and boxes stroked as QPen(Qt::black, width) strokes, bar codes as filled bars,
//   pictures as Flate-compressed RGB images (with a soft mask for transparency). Creator
//   "quzprtwn".
// - When the document needs something this writer does not do (a font that is not TrueType
//   outlined or forbids embedding, a bold or italic face the font file does not have and the
//   font set-up emulates, a text of several length variants, a page without a size), it gives ""
//   and the reason in `why`; the caller paints the document through QPdfWriter instead.
// - WritePdf (internal.h) uses this writer; QUZPRTWN_QT_PDF=1 in the environment makes it paint
//   through QPdfWriter always (to compare the two).
#pragma once

#include <string>

#include "report/document.h"

namespace qz::report {

std::string WriteDocumentPdf(const Document& doc, int first, int last, std::string& why);

}  // namespace qz::report
