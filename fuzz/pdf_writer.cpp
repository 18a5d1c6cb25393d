// The PDF writer on any document: pages of any size, items of every kind in any rectangle, text of
// any bytes (invalid UTF-8, control characters, every script, very long words) in any font. No
// crash, no hang; a PDF the writer gives is whole: every object the cross-reference table names
// starts where it says. The same document then goes through the export (the painter where the
// writer declines).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "fuzz_home.h"
#include "report/document.h"
#include "report/internal.h"
#include "report/pdf_writer.h"

namespace {

using qz::report::PlacedItem;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : d_(data), n_(size) {}
  bool empty() const { return at_ >= n_; }
  uint8_t Take() { return at_ < n_ ? d_[at_++] : 0; }
  template <size_t N, typename T>
  T Pick(const T (&table)[N]) { return table[Take() % N]; }
  std::string Raw(size_t most) {
    size_t len = std::min<size_t>(Take() % (most + 1), n_ - std::min(at_, n_));
    std::string s(reinterpret_cast<const char*>(d_ + at_), len);
    at_ += len;
    return s;
  }

 private:
  const uint8_t* d_;
  size_t n_, at_ = 0;
};

constexpr long kSizes[] = {0, -1, -500, 1, 7, 100, 1440, 2880, 12240, 15840, 100000, 2000000, 1L << 30, -(1L << 30)};
constexpr const char* kPieces[] = {
    "Invoice 12,345.67", " ", "\t", "\n", "\n\n\n", "\r\n", "e\xCC\x81", "\xCC\x81\xCC\x82\xCC\x83",
    "\xD8\xB4\xD8\xB1\xD9\x83\xD8\xA9 \xD8\xA7\xD9\x84\xD9\x86\xD9\x88\xD8\xB1",  // Arabic
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",                                          // Hebrew
    "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE \xE0\xA4\x9F\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA5\x87",  // Devanagari
    "\xE4\xB8\xAD\xE6\x96\x87\xE5\x95\x86\xE5\xBA\x97",                          // CJK
    "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",                          // emoji
    "\xEF\xBF\xBD", "\x01\x02\x1b\x7f", "\xC2\x9C", "\xC2\xA0", "\xE2\x80\x8B\xE2\x80\x8F\xE2\x80\xAE",
    "\xFF\xFE\xC0\x80\xED\xA0\x80", "\xE2\x82\xB9", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "\xEF\xAC\x81", "\xE0\xB8\x81\xE0\xB8\xB3", "(x) \\ <y>", "\xE2\x80\xA8\xE2\x80\xA9", "\xF4\x8F\xBF\xBF"};
// Installed TrueType, CFF and Type 1 families, a fallback face, aliases and names nothing has.
constexpr const char* kFamilies[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "No Such Family", "",
                                     "Liberation Sans", "Noto Sans CJK SC", "Courier", "Sans",
                                     "Nimbus Sans", "Noto Mono", "D050000L", "Standard Symbols PS",
                                     "Droid Sans Fallback", "DejaVu Math TeX Gyre", "C059", "Monospace",
                                     "DejaVu Sans ExtraLight", "Serif"};
constexpr double kFontSizes[] = {9, 0, -3, 0.01, 1, 7.5, 11, 72, 400, 5000, 1e9};
constexpr const char* kPictures[] = {"/no/such/picture.png", "/dev/null", "/etc/hostname", "", "/tmp"};

std::string Text(Bytes& in) {
  std::string s;
  for (int n = in.Take() % 6; n > 0; --n) {
    uint8_t how = in.Take();
    if (how % 4 == 0) s += in.Raw(24);
    else s += kPieces[how / 4 % std::size(kPieces)];
    if (how & 0x80) {  // a long run of what came so far
      std::string repeated;
      for (int k = in.Take() % 40; k > 0 && repeated.size() < 4000; --k) repeated += s;
      s += repeated;
    }
  }
  return s.substr(0, 8000);  // as long as a text of a layout gets
}

PlacedItem Item(Bytes& in) {
  PlacedItem it;
  it.kind = static_cast<PlacedItem::Kind>(in.Take() % 5);
  it.x = in.Pick(kSizes) % 20000, it.y = in.Pick(kSizes) % 20000;
  it.w = in.Pick(kSizes), it.h = in.Pick(kSizes);
  if (in.Take() & 1) it.x = in.Pick(kSizes), it.y = in.Pick(kSizes);
  uint8_t style = in.Take();
  it.font.family = in.Pick(kFamilies);
  it.font.size = in.Pick(kFontSizes);
  it.font.bold = style & 1;
  it.font.italic = style & 2;
  it.font.underline = style & 4;
  it.wrap = style & 8;
  it.align = static_cast<qz::report::Align>((style >> 4) % 4);
  it.lineWidth = in.Pick(kSizes) % 5000;
  it.text = it.kind == PlacedItem::Kind::Picture ? std::string(in.Pick(kPictures)) : Text(in);
  return it;
}

// Every object of the cross-reference table starts at its offset with "N 0 obj".
void CheckStructure(const std::string& pdf) {
  const size_t start = pdf.rfind("startxref\n");
  if (pdf.compare(0, 5, "%PDF-") != 0 || start == std::string::npos) std::abort();
  const size_t xref = std::strtoull(pdf.c_str() + start + 10, nullptr, 10);
  if (pdf.compare(xref, 7, "xref\n0 ") != 0) std::abort();
  char* end = nullptr;
  const unsigned long count = std::strtoul(pdf.c_str() + xref + 7, &end, 10);
  size_t at = static_cast<size_t>(end - pdf.c_str()) + 1 + 20;  // past the free entry 0
  for (unsigned long i = 1; i < count; ++i, at += 20) {
    if (at + 20 > pdf.size()) std::abort();
    const size_t offset = std::strtoull(pdf.c_str() + at, nullptr, 10);
    const std::string want = std::to_string(i) + " 0 obj\n";
    if (pdf.compare(offset, want.size(), want) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qz::report;
  static const std::string home = qz::fuzz::FuzzHome();
  Bytes in(data, size);
  std::vector<Page> pages(in.Take() % 3);
  for (Page& p : pages) {
    p.width = in.Pick(kSizes);
    p.height = in.Pick(kSizes);
    if (in.Take() & 1) p.width = 12240, p.height = 15840;
    for (int n = in.Take() % 8; n > 0 && !in.empty(); --n) p.items.push_back(Item(in));
  }
  const Document doc(std::move(pages));
  std::string why;
  const std::string pdf = WriteDocumentPdf(doc, 0, doc.pageCount() - 1, why);
  if (!pdf.empty()) {
    CheckStructure(pdf);
    // QZ_FUZZ_PDF_DIR keeps each PDF written (for a check with a PDF reader afterwards).
    if (const char* dir = std::getenv("QZ_FUZZ_PDF_DIR")) {
      static int kept = 0;
      if (FILE* f = std::fopen((std::string(dir) + "/" + std::to_string(++kept) + ".pdf").c_str(), "wb")) {
        std::fwrite(pdf.data(), 1, pdf.size(), f);
        std::fclose(f);
      }
    }
  }
  else if (why.empty() && doc.pageCount() > 0) std::abort();  // a refusal says why
  // The export as a job makes it, painter and all, for documents of reasonable pages.
  bool small = doc.pageCount() > 0;
  for (const Page& p : doc.pages()) small = small && p.width < 200000 && p.height < 200000;
  if (small) {
    try {
      WritePdf(doc, home + "/out.pdf", ExportOptions{});
    } catch (const qz::Error&) {
    }
  }
  return 0;
}
