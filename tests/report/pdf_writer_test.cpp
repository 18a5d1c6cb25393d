// The PDF writer against the painter: the same text where drawText puts it, the same page images,
// the same extracted text, fonts embedded as subsets; and the TrueType subsetter on its own.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "report/document.h"
#include "report/font_subset.h"
#include "report/internal.h"
#include "report/pdf_text.h"
#include "report/pdf_writer.h"
#include "support/fixture.h"
#include "support/skip.h"
#include "tools.h"

namespace qz::report {
namespace pdf_writer_test {

PlacedItem TextItem(long x, long y, long w, long h, std::string text, Align align = Align::Left, bool wrap = false,
                    double size = 9) {
  PlacedItem it;
  it.kind = PlacedItem::Kind::Text;
  it.x = x, it.y = y, it.w = w, it.h = h;
  it.text = std::move(text);
  it.align = align;
  it.wrap = wrap;
  it.font.size = size;
  return it;
}

PlacedItem Shape(PlacedItem::Kind kind, long x, long y, long w, long h, long width = 20) {
  PlacedItem it;
  it.kind = kind;
  it.x = x, it.y = y, it.w = w, it.h = h;
  it.lineWidth = width;
  return it;
}

// One case of text placement: an item as the layouts make them.
struct TextCase {
  const char* name;
  PlacedItem item;
};

std::vector<TextCase> TextCases() {
  PlacedItem bold = TextItem(200, 1200, 3000, 300, "GST Tax Invoice 12,345.67", Align::Left, false, 11);
  bold.font.bold = true;
  PlacedItem italic = TextItem(200, 1600, 3000, 300, "Goods once sold are not taken back", Align::Left, false, 8);
  italic.font.italic = true;
  PlacedItem both = TextItem(3400, 1600, 2600, 300, "Subject to local jurisdiction", Align::Center, false, 8);
  both.font.bold = both.font.italic = true;
  PlacedItem under = TextItem(200, 2400, 3000, 300, "Terms and conditions");
  under.font.underline = true;
  PlacedItem underRight = TextItem(3400, 2400, 3000, 700, "Bank details \nA/c 0012 ", Align::Right);
  underRight.font.underline = underRight.font.bold = true;
  PlacedItem underWrapped =
      TextItem(6600, 2400, 1500, 900, "Received the goods in good order  ", Align::Center, true);
  underWrapped.font.underline = true;
  return {
      {"underlined", under},
      {"underlined right, two lines", underRight},
      {"underlined wrapped", underWrapped},
      {"left", TextItem(200, 200, 3000, 250, "Invoice No: A1")},
      {"centre", TextItem(3400, 200, 3000, 250, "TAX INVOICE", Align::Center)},
      {"right", TextItem(6600, 200, 2000, 250, "1,23,456.00", Align::Right)},
      {"right with trailing space", TextItem(6600, 500, 2000, 250, "Total ", Align::Right)},
      {"wrapped", TextItem(200, 500, 2500, 700, "Plot 14, Industrial Area Phase II, Near Bus Stand, Ludhiana",
                           Align::Left, true)},
      {"justified", TextItem(3000, 500, 2500, 900,
                             "Certified that the particulars given above are true and correct and the amount "
                             "indicated represents the price actually charged",
                             Align::Justify, true, 7)},
      {"clipped", TextItem(200, 2000, 900, 200, "A name far too long for its box")},
      {"multi-line", TextItem(1400, 2000, 3000, 800, "Line one\nLine two, longer\n\nLine four", Align::Center)},
      {"bold", bold},
      {"italic", italic},
      {"bold italic", both},
  };
}

QFont DeviceFont(const FontSpec& spec) {
  // As the writer resolves fonts: for a 1440 dpi device (a twip image here).
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(qRound(1440 / 0.0254));
  device.setDotsPerMeterY(qRound(1440 / 0.0254));
  return QFont(PaintFont(spec), &device);
}

// The text of `it` painted at `scale` image pixels per twip, by drawText or by the laid-out runs.
QImage Painted(const PlacedItem& it, bool byRuns) {
  const double scale = 0.1;
  QImage image(1000, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  p.setPen(Qt::black);
  const QRectF r(it.x, it.y, it.w, it.h);
  if (!byRuns) {
    p.setFont(PaintFont(it.font));
    p.drawText(r, TextFlags(it), QString::fromStdString(it.text));
  } else {
    p.setFont(PaintFont(it.font));
    LaidOutText laid =
        LayOutText(p.font(), QFontMetricsF(p.font()).leading(), r, TextFlags(it), QString::fromStdString(it.text));
    if (laid.clip) p.setClipRect(r);
    for (const QGlyphRun& run : laid.runs) p.drawGlyphRun(QPointF(0, 0), run);
    for (const TextUnderline& u : laid.underlines) {
      QPen pen(Qt::black, u.width);
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      p.drawLine(u.from, u.to);
    }
  }
  p.end();
  return image;
}

TEST(PdfText, GlyphRunsLieWhereDrawTextPaintsThem) {
  EnsureGuiApplication();
  for (const TextCase& c : TextCases()) {
    SCOPED_TRACE(c.name);
    QImage expected = Painted(c.item, false), actual = Painted(c.item, true);
    EXPECT_TRUE(expected == actual);
    // The case paints something (the comparison is not of two blank images).
    EXPECT_FALSE(expected == QImage(expected.size(), expected.format()).convertToFormat(expected.format()));
  }
}

// The clusters of a laid-out text, each as its characters and its glyphs (a cluster of one glyph
// per character given as that many clusters).
struct Cluster {
  std::string text;
  std::vector<quint32> glyphs;
  QRawFont font;
};
std::vector<Cluster> ClustersOf(const std::string& text, const QRectF& box = QRectF(0, 0, 9000, 400)) {
  const QFont f = DeviceFont(FontSpec{});
  const LaidOutText laid = LayOutText(f, QFontMetricsF(f).leading(), box, Qt::AlignTop | Qt::AlignLeft,
                                      QString::fromStdString(text), nullptr, true);
  EXPECT_EQ(laid.clusters.size(), laid.runs.size());
  std::vector<Cluster> out;
  for (qsizetype r = 0; r < std::min(laid.runs.size(), laid.clusters.size()); ++r) {
    const QList<quint32> glyphs = laid.runs[r].glyphIndexes();
    int next = 0;
    for (const GlyphCluster& k : laid.clusters[r]) {
      EXPECT_EQ(k.first, next) << "the clusters of a run take its glyphs in order";
      EXPECT_GT(k.count, 0);
      EXPECT_FALSE(k.asMapped);
      next = k.first + k.count;
      for (int part = 0; part < (k.oneEach ? k.count : 1); ++part) {
        Cluster c{k.oneEach ? k.text.mid(part, 1).toStdString() : k.text.toStdString(), {}, laid.runs[r].rawFont()};
        for (int g = k.first + (k.oneEach ? part : 0); g < (k.oneEach ? k.first + part + 1 : k.first + k.count); ++g)
          c.glyphs.push_back(glyphs.value(g));
        out.push_back(std::move(c));
      }
    }
    EXPECT_EQ(next, glyphs.size()) << "every glyph of a run is in a cluster";
  }
  return out;
}

// Which characters each group of shaped glyphs stands for: a vowel sign drawn before its
// consonant or around it, a conjunct, a repha drawn after the letter it stands before, a ligature
// of Latin letters; the characters that show nothing stand in no cluster.
TEST(PdfText, ClustersGiveTheCharactersEachGroupOfGlyphsStandsFor) {
  EnsureGuiApplication();
  for (const char* language : {"hi", "ta"})
    if (Shell(std::string("fc-list :lang=") + language + " family").empty())
      QZ_SKIP_UNLESS_CI("fonts of the scripts of India (Debian fonts-noto-core) are needed");
  // Where the glyph the font maps a character to stands in its cluster: 0 first, -1 last.
  struct Place {
    const char* cluster;
    const char* character;
    int at;
  };
  const struct Case {
    const char* text;
    std::vector<std::string> clusters;
    std::vector<Place> places = {};
  } cases[] = {
      {"\u0938\u093f", {"\u0938\u093f"}, {{"\u0938\u093f", "\u0938", -1}}},  // the i-sign before
      {"\u091a\u093f\u0915\u093f\u0924\u094d\u0938\u093e",
       {"\u091a\u093f", "\u0915\u093f", "\u0924\u094d", "\u0938\u093e"},
       {{"\u091a\u093f", "\u091a", -1}, {"\u0915\u093f", "\u0915", -1}}},
      {"\u0915\u094d\u0937\u093f", {"\u0915\u094d\u0937\u093f"}},  // the i-sign before a conjunct
      {"\u0915\u093e\u0930\u094d\u092f\u093e\u0932\u092f",  // the repha after the letters it precedes
       {"\u0915\u093e", "\u0930\u094d\u092f\u093e", "\u0932", "\u092f"},
       {{"\u0930\u094d\u092f\u093e", "\u092f", 0}}},
      {"\u0906\u0930\u094b\u0917\u094d\u092f \u0938\u094d\u091f\u094b\u0930\u094d\u0938",
       {"\u0906", "\u0930\u094b", "\u0917\u094d", "\u092f", " ", "\u0938\u094d", "\u091f\u094b",
        "\u0930\u094d\u0938"},
       {{"\u0930\u094d\u0938", "\u0938", 0}}},
      {"\u0b95\u0bca", {"\u0b95\u0bca"}, {{"\u0b95\u0bca", "\u0b95", 1}}},  // a vowel sign on both sides
      {"\u0b9a\u0bbf\u0bb0\u0baa\u0bcd", {"\u0b9a\u0bbf", "\u0bb0", "\u0baa\u0bcd"}},
      {"office", {"o", "ffi", "c", "e"}},
      {"Total 12.50", {"T", "o", "t", "a", "l", " ", "1", "2", ".", "5", "0"}},
      {"ab  \ncd", {"a", "b", " ", "c", "d"}},  // a blank left undrawn before the line break
      // A soft hyphen (not drawn) and a direction mark (drawn blank): the blank stands for nothing.
      {"a\u00adb\u200e.", {"a", "b", "", "."}},
      {"\u0938\u094d\u091f\u094b\n\u0938\u093f", {"\u0938\u094d", "\u091f\u094b", "\u0938\u093f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Cluster> clusters = ClustersOf(c.text);
    std::vector<std::string> texts;
    for (const Cluster& k : clusters) texts.push_back(k.text);
    EXPECT_EQ(texts, c.clusters);
    for (const Place& p : c.places) {
      auto k = std::find_if(clusters.begin(), clusters.end(), [&](const Cluster& k) { return k.text == p.cluster; });
      ASSERT_NE(k, clusters.end()) << p.cluster;
      const quint32 own = k->font.glyphIndexesForString(QString::fromUtf8(p.character)).value(0);
      const size_t at = p.at < 0 ? k->glyphs.size() - 1 : size_t(p.at);
      ASSERT_GT(k->glyphs.size(), at) << p.cluster;
      EXPECT_EQ(k->glyphs[at], own) << p.cluster << ": " << p.character;
    }
  }
  // A joiner stays with the letters whose form it chooses.
  std::string joined;
  for (const Cluster& k : ClustersOf("\u0915\u094d\u200d\u0937")) joined += k.text;
  EXPECT_EQ(joined, "\u0915\u094d\u200d\u0937");
}

TEST(PdfText, OverflowIsClippedAndOnlyLinesThatStartInsideAreLaidOut) {
  EnsureGuiApplication();
  QFont f = DeviceFont(TextItem(0, 0, 0, 0, "").font);
  // 9 points = 180 twips a line and more: two lines need more than 250 twips.
  const qreal leading = QFontMetricsF(f).leading();
  LaidOutText two = LayOutText(f, leading, QRectF(0, 0, 2000, 250), Qt::AlignTop | Qt::AlignLeft, "one\ntwo\nthree");
  EXPECT_TRUE(two.clip);
  std::set<qreal> baselines;
  for (const QGlyphRun& run : two.runs)
    for (QPointF p : run.positions()) baselines.insert(p.y());
  EXPECT_EQ(baselines.size(), 2u);  // the third line is below the rectangle
  LaidOutText fits = LayOutText(f, leading, QRectF(0, 0, 2000, 1000), Qt::AlignTop | Qt::AlignLeft, "one\ntwo");
  EXPECT_FALSE(fits.clip);
}

// --- The subsetter -----------------------------------------------------------------------

QRawFont DejaVu() {
  QFont f("DejaVu Sans");
  f.setPixelSize(100);
  return QRawFont::fromFont(f);
}

struct ParsedFont {
  std::map<std::string, std::string> tables;
  bool checksumsRight = true;
  uint32_t wholeSum = 0;
};

ParsedFont Parse(const std::string& file) {
  ParsedFont out;
  uint32_t whole = 0;
  for (size_t i = 0; i + 4 <= file.size(); i += 4) whole += FontU32(file, i);
  out.wholeSum = whole;
  const uint32_t n = FontU16(file, 4);
  for (uint32_t i = 0; i < n; ++i) {
    const size_t at = 12 + i * 16;
    std::string tag = file.substr(at, 4);
    const uint32_t sum = FontU32(file, at + 4), offset = FontU32(file, at + 8), length = FontU32(file, at + 12);
    std::string data = file.substr(offset, length);
    uint32_t computed = 0;
    std::string padded = data + std::string((4 - data.size() % 4) % 4, '\0');
    if (tag == "head") padded.replace(8, 4, std::string(4, '\0'));
    for (size_t k = 0; k < padded.size(); k += 4) computed += FontU32(padded, k);
    if (computed != sum) out.checksumsRight = false;
    out.tables[tag] = data;
  }
  return out;
}

TEST(FontSubset, KeepsGlyphIdsAndTheComponentsOfCompositeGlyphs) {
  EnsureGuiApplication();
  QRawFont raw = DejaVu();
  ASSERT_TRUE(raw.isValid());
  auto source = [&](std::string_view tag) {
    QByteArray b = raw.fontTable(std::string(tag).c_str());
    return std::string(b.constData(), static_cast<size_t>(b.size()));
  };
  const std::string originalGlyf = source("glyf"), originalLoca = source("loca"), originalHead = source("head");
  const bool longLoca = FontS16(originalHead, 50) == 1;
  auto span = [&](const std::string& loca, bool isLong, uint32_t g) {
    return isLong ? std::pair<uint32_t, uint32_t>{FontU32(loca, g * 4), FontU32(loca, g * 4 + 4)}
                  : std::pair<uint32_t, uint32_t>{FontU16(loca, g * 2) * 2, FontU16(loca, g * 2 + 2) * 2};
  };
  // A composite glyph of the font: an accented capital is made of its letter and its accent.
  QList<quint32> ids = raw.glyphIndexesForString(QStringLiteral("\u00C4Z"));
  ASSERT_EQ(ids.size(), 2);
  const uint16_t composite = uint16_t(ids[0]), plain = uint16_t(ids[1]);
  auto [from, to] = span(originalLoca, longLoca, composite);
  std::set<uint16_t> components = CompositeComponents(std::string_view(originalGlyf).substr(from, to - from));
  ASSERT_FALSE(components.empty()) << "the test needs a composite glyph";

  std::string why;
  std::string file = SubsetTrueType(source, {composite}, why);
  ASSERT_FALSE(file.empty()) << why;
  ParsedFont parsed = Parse(file);
  EXPECT_TRUE(parsed.checksumsRight);
  EXPECT_EQ(parsed.wholeSum, 0xB1B0AFBAu);
  for (const char* tag : {"glyf", "loca", "head", "hhea", "hmtx", "maxp"}) EXPECT_TRUE(parsed.tables.count(tag)) << tag;
  const std::string& loca = parsed.tables["loca"];
  const uint32_t count = FontU16(parsed.tables["maxp"], 4);
  EXPECT_EQ(count, FontU16(source("maxp"), 4));  // glyph ids unchanged
  EXPECT_EQ(FontS16(parsed.tables["head"], 50), 1);
  ASSERT_EQ(loca.size(), (count + 1) * 4u);
  for (uint32_t g = 0; g < count; ++g) EXPECT_LE(FontU32(loca, g * 4), FontU32(loca, g * 4 + 4)) << g;
  EXPECT_EQ(FontU32(loca, count * 4), parsed.tables["glyf"].size());
  auto size = [&](uint16_t g) { return FontU32(loca, g * 4 + 4) - FontU32(loca, g * 4); };
  EXPECT_EQ(size(composite), to - from);
  for (uint16_t c : components) EXPECT_GT(size(c), 0u) << "component " << c;
  EXPECT_GT(size(0), 0u);      // .notdef stays
  EXPECT_EQ(size(plain), 0u);  // a glyph not asked for is emptied
  // The subset is a font Qt loads.
  QRawFont back(QByteArray(file.data(), static_cast<qsizetype>(file.size())), 20);
  EXPECT_TRUE(back.isValid());
}

TEST(FontSubset, AFontWithoutTrueTypeOutlinesIsRefused) {
  std::string why;
  auto none = [](std::string_view) { return std::string(); };
  EXPECT_EQ(SubsetTrueType(none, {1, 2}, why), "");
  EXPECT_NE(why.find("TrueType"), std::string::npos);
  // A loca shorter than the glyph count says is refused, not read past.
  auto cut = [](std::string_view tag) {
    if (tag == "maxp") return std::string("\0\1\0\0\0\x10", 6);
    if (tag == "head") return std::string(54, '\0');
    if (tag == "hhea") return std::string(36, '\0');
    return std::string(4, '\0');
  };
  why.clear();
  EXPECT_EQ(SubsetTrueType(cut, {1}, why), "");
  EXPECT_FALSE(why.empty());
}

// --- Whole documents against the painter ---------------------------------------------------

// A picture with transparency (a round stamp on a clear ground) in `folder`.
std::string StampPicture(const std::string& folder) {
  QImage image(60, 40, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setBrush(QColor(30, 60, 160));
  p.setPen(Qt::NoPen);
  p.drawEllipse(5, 5, 50, 30);
  p.end();
  std::string path = folder + "/stamp.png";
  image.save(QString::fromStdString(path));
  return path;
}

Document SampleDocument(const std::string& picture) {
  Page a4;
  a4.width = 11906, a4.height = 16838;
  for (const TextCase& c : TextCases()) a4.items.push_back(c.item);
  a4.items.push_back(Shape(PlacedItem::Kind::Line, 200, 3000, 9000, 0));
  a4.items.push_back(Shape(PlacedItem::Kind::Line, 200, 3100, 0, 1000, 10));
  a4.items.push_back(Shape(PlacedItem::Kind::Box, 400, 3200, 4000, 800, 30));
  PlacedItem code = Shape(PlacedItem::Kind::Barcode, 5000, 3200, 3000, 600);
  code.text = "A0001234";
  a4.items.push_back(code);
  PlacedItem pic = Shape(PlacedItem::Kind::Picture, 8200, 3200, 1200, 800);
  pic.text = picture;
  a4.items.push_back(pic);
  Page slip;  // a second paper: a landscape slip
  slip.width = 8000, slip.height = 5000;
  slip.items.push_back(TextItem(300, 300, 5000, 300, "Money Receipt No. 17", Align::Center, false, 12));
  slip.items.push_back(Shape(PlacedItem::Kind::Box, 200, 200, 7600, 4600, 15));
  return Document({a4, slip});
}

// The pages of a PDF at 150 dpi.
std::vector<QImage> PageImages(const std::string& pdf, const std::string& prefix) {
  Shell("pdftoppm -r 150 -png '" + pdf + "' '" + prefix + "'");
  std::vector<QImage> pages;
  for (int i = 1;; ++i) {
    QImage image(QString::fromStdString(prefix + "-" + std::to_string(i) + ".png"));
    if (image.isNull()) break;
    pages.push_back(image.convertToFormat(QImage::Format_RGB32));
  }
  return pages;
}

// Pixels that differ, and those that differ by more than an antialiasing shade at a glyph's edge
// (the painter's PDF embeds outlines it has redrawn; ours are the font's own).
// Pixels inside `skip` are left out.
std::pair<long, long> Differences(const QImage& a, const QImage& b, const QRect& skip) {
  long any = 0, strong = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (la[x] == lb[x] || skip.contains(x, y)) continue;
      ++any;
      int d = std::max({std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                        std::abs(qBlue(la[x]) - qBlue(lb[x]))});
      if (d > 48) ++strong;
    }
  }
  return {any, strong};
}

void WriteBoth(const Document& doc, const std::string& own, const std::string& painted) {
  ExportOptions options;
  unsetenv("QUZPRTWN_QT_PDF");
  WritePdf(doc, own, options);
  setenv("QUZPRTWN_QT_PDF", "1", 1);
  WritePdf(doc, painted, options);
  unsetenv("QUZPRTWN_QT_PDF");
}

TEST(PdfWriter, PrintsWhatThePainterPrints) {
  if (!Have("pdftotext") || !Have("pdffonts") || !Have("pdftoppm") || !Have("pdfinfo"))
    QZ_SKIP_UNLESS_CI("pdftotext, pdffonts, pdftoppm and pdfinfo (Debian poppler-utils) are needed");
  EnsureGuiApplication();
  test::TempHome home;
  Document doc = SampleDocument(StampPicture(home.path()));
  std::string why;
  ASSERT_FALSE(WriteDocumentPdf(doc, 0, 1, why).empty()) << why;  // the writer's own path
  const std::string own = home.file("own.pdf"), painted = home.file("painted.pdf");
  WriteBoth(doc, own, painted);

  // The same words on the same lines; the painter's text gives a ligature as its own character
  // ("Certi\uFB01ed"), ours as the letters it joins, which moves the columns of the layout by
  // a character.
  auto words = [](std::string text) {
    for (const auto& [ligature, letters] : {std::pair{"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"},
                                             {"\uFB03", "ffi"}, {"\uFB04", "ffl"}})
      text = Replace(text, ligature, letters);
    std::string out;
    for (char c : text)
      if (c != ' ' || (!out.empty() && out.back() != ' ' && out.back() != '\n')) out += c;
    return Replace(out, " \n", "\n");
  };
  EXPECT_EQ(words(Shell("pdftotext -layout '" + own + "' -")), words(Shell("pdftotext -layout '" + painted + "' -")));
  std::string text = Shell("pdftotext '" + own + "' -");
  EXPECT_TRUE(InOrder(text, {"Invoice No: A1", "Ludhiana", "TAX INVOICE", "1,23,456.00", "Certified", "price actually",
                             "GST Tax Invoice", "Money Receipt No. 17"}))
      << text;
  auto pageSizes = [](const std::string& info) {
    std::string sizes;
    for (size_t at = info.find("Page"); at != std::string::npos; at = info.find("Page", at + 1))
      if (info.compare(at, 5, "Page ") == 0) sizes += info.substr(at, info.find('\n', at) - at) + "\n";
    return sizes;
  };
  EXPECT_EQ(pageSizes(Shell("pdfinfo -f 1 -l 2 '" + own + "'")),
            pageSizes(Shell("pdfinfo -f 1 -l 2 '" + painted + "'")));
  EXPECT_NE(Shell("pdfinfo -f 1 -l 2 '" + own + "'").find("400 x 250 pts"), std::string::npos);

  // Every font embedded as a subset: a line per font, each "yes yes" for embedded and subset.
  std::string fonts = Shell("pdffonts '" + own + "'");
  int fontLines = 0;
  for (size_t at = fonts.find("CID TrueType"); at != std::string::npos; at = fonts.find("CID TrueType", at + 1)) {
    ++fontLines;
    size_t end = fonts.find('\n', at);
    EXPECT_NE(fonts.substr(at, end - at).find("yes yes yes"), std::string::npos) << fonts;
  }
  EXPECT_EQ(fontLines, 4) << fonts;  // book, bold, oblique, bold oblique

  std::vector<QImage> ownPages = PageImages(own, home.file("own")), paintedPages = PageImages(painted, home.file("qt"));
  ASSERT_EQ(ownPages.size(), 2u);
  ASSERT_EQ(paintedPages.size(), 2u);
  for (size_t i = 0; i < ownPages.size(); ++i) {
    ASSERT_EQ(ownPages[i].size(), paintedPages[i].size());
    // The painter's PDF stores a picture as a JPEG (its colours shift); ours keeps it exact.
    const QRect picture = i == 0 ? QRect(8200 * 150 / 1440 - 2, 3200 * 150 / 1440 - 2, 1200 * 150 / 1440 + 4,
                                         800 * 150 / 1440 + 4)
                                 : QRect();
    auto [any, strong] = Differences(ownPages[i], paintedPages[i], picture);
    const long pixels = long(ownPages[i].width()) * ownPages[i].height();
    // Only antialiasing shades at edges may differ, and few of them.
    EXPECT_LT(any, pixels / 100) << "page " << i + 1 << ": " << any << " pixels differ";
    EXPECT_EQ(strong, 0) << "page " << i + 1;
  }
  // The stamp's colour at its centre, and the clear ground around it shows the page.
  EXPECT_EQ(ownPages[0].pixel(8800 * 150 / 1440, 3600 * 150 / 1440), qRgb(30, 60, 160));
  EXPECT_EQ(ownPages[0].pixel(8210 * 150 / 1440, 3210 * 150 / 1440), qRgb(255, 255, 255));
}

// Text a user may type into a name: each case on a page of its own prints through the writer as
// it prints through the painter (same page image, same extracted text), or goes through the
// painter with a reason.
TEST(PdfWriter, UnusualTextPrintsWhatThePainterPrints) {
  if (!Have("pdftotext") || !Have("pdftoppm"))
    QZ_SKIP_UNLESS_CI("pdftotext and pdftoppm (Debian poppler-utils) are needed");
  EnsureGuiApplication();
  const std::string word300(300, 'W');
  struct Case {
    const char* name;
    std::string text;
    Align align = Align::Left;
    bool wrap = false, underline = false;
    long w = 5000, h = 600;
    double size = 10;
    // Set where the painter's PDF loses characters from its text that ours keeps (beyond the basic
    // plane: an emoji the font has), or reads them otherwise than written (Arabic letters as their
    // presentation forms, a letter and its mark as one composed letter, control bytes as text)
    // where ours reads as written: our text has this.
    const char* ownText = nullptr;
  };
  const Case cases[] = {
      {.name = "Arabic", .text = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631 12",
       .ownText = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631"},
      {.name = "Hebrew right", .text = "\u05e9\u05dc\u05d5\u05dd 10", .align = Align::Right},
      {.name = "mixed directions", .text = "ABC \u0634\u0631\u0643\u0629 123 \u05e9\u05dc\u05d5\u05dd xyz",
       .ownText = "\u0634\u0631\u0643\u0629"},
      {.name = "combining marks", .text = "Cafe\u0301 e\u0308\u0309\u030a x\u0303 \u0301",
       .ownText = "Cafe\u0301 e\u0308\u0309\u030a x\u0303 \u0301\n"},
      {.name = "emoji", .text = "Shop \U0001F600\U0001F44D\U0001F3FD \u20b9", .ownText = "Shop \U0001F600"},
      {.name = "long word wrapped", .text = word300, .wrap = true, .w = 3000, .h = 3000},
      {.name = "long word cut", .text = word300, .w = 3000},
      {.name = "tabs and returns", .text = "A\tB\t\tC\rD", .underline = true},
      {.name = "line breaks", .text = "\n\n\nA\n\nB\n", .h = 3000},
      {.name = "control characters", .text = "Ctl\x01\x1b Party\x7f", .ownText = "Ctl Party\n"},
      {.name = "replacement and spaces", .text = "\ufffd \u00a0\u200b\u00ad x\u202eabc\u202c"},
      {.name = "underlined wrap", .text = "Goods once sold   are not taken back   ", .wrap = true, .underline = true,
       .w = 1500, .h = 2000},
      {.name = "justified", .text = "Goods once sold are not taken back or exchanged at all", .align = Align::Justify,
       .wrap = true, .w = 2000, .h = 2000},
      {.name = "centred right-to-left", .text = "\u0634\u0631\u0643\u0629 A", .align = Align::Center,
       .ownText = "\u0634\u0631\u0643\u0629"},
      {.name = "right-to-left wrapped right", .text = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631 Pharma 12 "
       "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631", .align = Align::Right, .wrap = true, .underline = true,
       .w = 1800, .h = 2000, .ownText = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631"},
      {.name = "right-to-left underlined spaces", .text = "\u05e9\u05dc\u05d5\u05dd Ltd   ", .underline = true},
      {.name = "right-to-left centred wrapped", .text = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631 \u0634\u0631\u0643\u0629 "
       "\u0627\u0644\u0646\u0648\u0631 12", .align = Align::Center, .wrap = true, .w = 1500, .h = 2000,
       .ownText = "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631"},
      {.name = "right-to-left justified", .text = "\u05e9\u05dc\u05d5\u05dd \u05e9\u05dc\u05d5\u05dd Ltd \u05e9\u05dc\u05d5\u05dd "
       "\u05e9\u05dc\u05d5\u05dd \u05e9\u05dc\u05d5\u05dd", .align = Align::Justify, .wrap = true, .w = 1500, .h = 2000},
      {.name = "right-to-left lines right", .text = "\u05e9\u05dc\u05d5\u05dd  \n\u05e9 1 \n\u05e9    \n\u05e9 \u05e9\n A",
       .align = Align::Right, .h = 1500},
      {.name = "Hebrew first, Latin after", .text = "\u05e9\u05dc\u05d5\u05dd Ltd.\nNo. 5 \u05e9\u05dc\u05d5\u05dd", .h = 1000},
      {.name = "tiny", .text = "tiny text", .size = 0.3},
      {.name = "large", .text = "Hg", .w = 9000, .h = 3000, .size = 100},
      {.name = "no room", .text = "No room at all", .wrap = true, .w = 0, .h = 0},
      {.name = "negative room", .text = "Negative", .align = Align::Right, .w = -400, .h = -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    Page page;
    page.width = 11906, page.height = 16838;
    page.items.push_back(TextItem(1000, 1000, c.w, c.h, c.text, c.align, c.wrap, c.size));
    page.items.back().font.underline = c.underline;
    Document doc({page});
    std::string why;
    if (WriteDocumentPdf(doc, 0, 0, why).empty()) {
      EXPECT_NE(why, "");
      continue;
    }
    const std::string own = home.file("own.pdf"), painted = home.file("painted.pdf");
    WriteBoth(doc, own, painted);
    if (c.ownText)
      EXPECT_NE(Shell("pdftotext '" + own + "' -").find(c.ownText), std::string::npos) << Shell("pdftotext '" + own + "' -");
    else
      EXPECT_EQ(Shell("pdftotext -layout '" + own + "' -"), Shell("pdftotext -layout '" + painted + "' -"));
    std::vector<QImage> a = PageImages(own, home.file("own")), b = PageImages(painted, home.file("qt"));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    auto [any, strong] = Differences(a[0], b[0], QRect());
    EXPECT_LT(any, long(a[0].width()) * a[0].height() / 100);
    EXPECT_EQ(strong, 0);
  }
}

// Fonts the writer does not embed itself send the whole document through the painter.
TEST(PdfWriter, FontsItCannotEmbedGoThroughThePainter) {
  if (!Have("pdftotext")) QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  EnsureGuiApplication();
  struct Case {
    const char* family;  // installed with the system's fonts where the case runs
    bool bold;
    const char* why;
  };
  const Case cases[] = {
      {"Nimbus Sans", false, "without TrueType outlines"},          // a CFF (PostScript-outlined) font
      {"Droid Sans Fallback", true, "bold or italic face"},         // bold made by the font set-up
  };
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    if (!QFontDatabase::hasFamily(c.family)) continue;
    QRawFont raw = QRawFont::fromFont(QFont(c.family));
    if (raw.familyName() != c.family) continue;
    ++ran;
    test::TempHome home;
    Page page;
    page.width = 11906, page.height = 16838;
    page.items.push_back(TextItem(200, 200, 3000, 300, "Terms and conditions"));
    page.items.back().font.family = c.family;
    page.items.back().font.bold = c.bold;
    Document doc({page});
    std::string why;
    EXPECT_EQ(WriteDocumentPdf(doc, 0, 0, why), "");
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    ExportOptions options;
    WritePdf(doc, home.file("f.pdf"), options);
    EXPECT_NE(Shell("pdftotext '" + home.file("f.pdf") + "' -").find("Terms and conditions"), std::string::npos);
  }
  if (ran == 0) GTEST_SKIP() << "none of the fonts of the cases is installed";
}

// Characters the item's font lacks are set by Qt in a fallback face, which carries no family name
// of its own through QRawFont: the writer embeds it like any other font file.
TEST(PdfWriter, CharactersFromAFallbackFaceAreEmbeddedToo) {
  if (!Have("pdftotext") || !Have("pdffonts"))
    QZ_SKIP_UNLESS_CI("pdftotext and pdffonts (Debian poppler-utils) are needed");
  EnsureGuiApplication();
  if (!QFontDatabase::hasFamily("Droid Sans Fallback"))
    QZ_SKIP_UNLESS_CI("a face with Chinese characters (Debian fonts-droid-fallback) is needed");
  test::TempHome home;
  Page page;
  page.width = 11906, page.height = 16838;
  page.items.push_back(TextItem(200, 200, 6000, 300, "Shop 3, \u4e2d\u6587 Road"));
  page.items.back().font.family = "DejaVu Sans";
  Document doc({page});
  std::string why;
  EXPECT_NE(WriteDocumentPdf(doc, 0, 0, why), "") << why;
  ExportOptions options;
  WritePdf(doc, home.file("cjk.pdf"), options);
  EXPECT_NE(Shell("pdftotext '" + home.file("cjk.pdf") + "' -").find("Shop 3, \u4e2d\u6587 Road"), std::string::npos);
  const std::string fonts = Shell("pdffonts '" + home.file("cjk.pdf") + "'");
  EXPECT_NE(fonts.find("+DroidSansFallback"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("+DejaVuSans"), std::string::npos) << fonts;
}

// A script no installed font has (Devanagari on a machine without Indian fonts) is set by Qt in
// a face without font tables: the document goes through the painter, which prints what it can.
TEST(PdfWriter, AScriptNoFontHasGoesThroughThePainter) {
  if (!Have("pdftotext")) QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  EnsureGuiApplication();
  test::TempHome home;
  Page page;
  page.width = 11906, page.height = 16838;
  page.items.push_back(TextItem(200, 200, 6000, 300, "Shri \u0936\u094d\u0930\u0940 Ganesh Medical"));
  page.items.back().font.family = "DejaVu Sans";
  page.items.back().font.bold = true;
  Document doc({page});
  std::string why;
  const std::string own = WriteDocumentPdf(doc, 0, 0, why);
  if (own.empty()) {
    EXPECT_NE(why, "");
  }
  ExportOptions options;
  WritePdf(doc, home.file("deva.pdf"), options);
  const std::string text = Shell("pdftotext '" + home.file("deva.pdf") + "' -");
  EXPECT_TRUE(InOrder(text, {"Shri", "Ganesh Medical"})) << text;
}

// Names in the scripts of India: the text layer of the PDF reads exactly as the text was written,
// conjuncts, vowel signs drawn before their consonant, marks above and below, and ligatures
// included; one text per page, each read back whole.
TEST(PdfWriter, TextInIndianScriptsReadsBackAsWritten) {
  if (!Have("pdftotext")) QZ_SKIP_UNLESS_CI("pdftotext (Debian poppler-utils) is needed");
  EnsureGuiApplication();
  for (const char* language : {"hi", "gu", "pa", "bn", "or", "ta", "te", "kn", "ml"})
    if (Shell(std::string("fc-list :lang=") + language + " family").empty())
      QZ_SKIP_UNLESS_CI("fonts of the scripts of India (Debian fonts-noto-core) are needed");
  const char* const texts[] = {
      "\u0906\u0930\u094b\u0917\u094d\u092f \u092e\u0947\u0921\u093f\u0915\u0932 \u0938\u094d\u091f\u094b\u0930\u094d\u0938",
      "\u092a\u0945\u0930\u093e\u0938\u093f\u091f\u093e\u092e\u0949\u0932 500mg Tab",
      "\u0a8f\u0aae\u0acb\u0a95\u0acd\u0ab8\u0abf\u0ab8\u0abf\u0ab2\u0abf\u0aa8 250mg Cap",
      "\u0b87\u0bb0\u0bc1\u0bae\u0bb2\u0bcd \u0b9a\u0bbf\u0bb0\u0baa\u0bcd 100ml",
      "\u0915\u093f",                                     // i-sign drawn before its consonant
      "\u0915\u094d\u0937\u093f\u0924\u093f\u091c",       // a conjunct under a reordered i-sign
      "\u0936\u094d\u0930\u0940 \u0926\u094d\u0935\u093e\u0930",  // conjuncts of two forms
      "\u0930\u094d\u0915 \u0915\u093e\u0930\u094d\u092f\u093e\u0932\u092f",  // a repha, at the end and within
      "\u0926\u0941\u0915\u093e\u0928 \u0915\u094d\u0930\u092e \u091f\u094d\u0930\u0915",  // marks below, ra below
      // Marks above and below within words: "पोटैशियम क्लैवुलानेट, दवा का पूरा कोर्स करें"
      "\u092a\u094b\u091f\u0948\u0936\u093f\u092f\u092e \u0915\u094d\u0932\u0948\u0935\u0941\u0932\u093e"
      "\u0928\u0947\u091f, \u0926\u0935\u093e \u0915\u093e \u092a\u0942\u0930\u093e \u0915\u094b\u0930\u094d"
      "\u0938 \u0915\u0930\u0947\u0902",
      "\u0a38\u0a3f\u0a70\u0a18",                         // Gurmukhi
      "\u0995\u09cb\u09b2\u0995\u09be\u09a4\u09be",       // Bengali: a two-part vowel sign
      "\u0b13\u0b21\u0b3c\u0b3f\u0b36\u0b3e",             // Oriya
      "\u0c24\u0c46\u0c32\u0c41\u0c17\u0c41 \u0c15\u0c4d\u0c37",  // Telugu
      "\u0c95\u0ca8\u0ccd\u0ca8\u0ca1",                   // Kannada
      "\u0d2e\u0d32\u0d2f\u0d3e\u0d33\u0d02 \u0d15\u0d4d\u0d15",  // Malayalam
      "Office flat affix",                                // ligatures of Latin letters
      "Shri \u0936\u094d\u0930\u0940 Medical 12.50",       // scripts mixed on one line
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    test::TempHome home;
    Page page;
    page.width = 11906, page.height = 16838;
    page.items.push_back(TextItem(400, 400, 9000, 400, text, Align::Left, false, 10));
    for (bool bold : {false, true}) {
      page.items.push_back(TextItem(400, bold ? 1400 : 1000, 9000, 400, text, Align::Right, false, 7));
      page.items.back().font.bold = bold;
    }
    std::string why;
    const std::string pdf = WriteDocumentPdf(Document({page}), 0, 0, why);
    ASSERT_NE(pdf, "") << why;
    test::WriteFile(home.file("t.pdf"), pdf);
    std::vector<std::string> lines;
    for (const std::string& line : Split(Shell("pdftotext '" + home.file("t.pdf") + "' -"), "\n"))
      if (!line.empty() && line != "\f") lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>(3, text));
  }
}

TEST(PdfWriter, PageRangeAndItsOwnPaperPerPage) {
  if (!Have("pdfinfo")) QZ_SKIP_UNLESS_CI("pdfinfo (Debian poppler-utils) is needed");
  EnsureGuiApplication();
  test::TempHome home;
  Document doc = SampleDocument(home.file("missing.png"));  // a missing picture prints nothing
  ExportOptions options;
  options.pdfAllPages = false;
  options.pdfFirstPage = 2;
  options.pdfLastPage = 2;
  WritePdf(doc, home.file("p2.pdf"), options);
  std::string info = Shell("pdfinfo '" + home.file("p2.pdf") + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       400 x 250 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         quzprtwn"), std::string::npos) << info;
}

}  // namespace pdf_writer_test
}  // namespace qz::report
