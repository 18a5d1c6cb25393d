/*
 * Decides once per process whether fonts are found through a set-up built here from the fixed
 * fontconfig text or through the system's, and finds characters no installed font can draw.
 * PrepareFonts parses OwnSetUp into a new config, checks every family the report tree names
 * against that config's installed families, and only then makes it current. InstalledCharacters
 * gathers the character sets of whatever set-up is current at its first call and keeps that union
 * for the process, so PrepareFonts has to run before any CharactersWithoutFont or
 * TraceCharactersWithoutFont call for the lookups to use the chosen set-up.
 */
#include "report/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QChar>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "base/text.h"
#include "base/trace.h"
#include "report/document.h"
#include "report/report.h"

namespace qz::report {

namespace {

// The font folders and caches of the system's set-up, and the rules it applies to the fonts we
// print with; see the contract in fonts.h.
constexpr const char* kOwnSetUp = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont><rejectfont><pattern>
    <patelt name="scalable"><bool>false</bool></patelt>
  </pattern></rejectfont></selectfont>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
%UNHINTED%  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// Small text of the DejaVu and Vera families is not hinted (their instructions are poor below
// 8 pixels per em).
std::string OwnSetUp() {
  // One match rule is built per listed family and spliced in where the placeholder stands, so
  // these rules come before the oblique and bold rules of the set-up.
  std::string unhinted;
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "DejaVu LGC Sans",
                             "DejaVu LGC Serif", "DejaVu LGC Sans Mono", "Bitstream Vera Sans",
                             "Bitstream Vera Serif", "Bitstream Vera Sans Mono"})
    unhinted += std::string("  <match target=\"font\"><test name=\"family\"><string>") + family +
                "</string></test><test compare=\"less\" name=\"pixelsize\"><double>7.5</double>"
                "</test><edit name=\"hinting\"><bool>false</bool></edit></match>\n";
  std::string text = kOwnSetUp;
  // 10 is the length of "%UNHINTED%"; kOwnSetUp holds the placeholder exactly once, so find never
  // gives npos here.
  return text.replace(text.find("%UNHINTED%"), 10, unhinted);
}

bool Set(const char* name) {
  // An empty value counts as unset, so a variable exported as "" does not keep the system's
  // set-up.
  const char* v = std::getenv(name);
  return v && *v;
}

// A process that shows windows on a screen keeps the user's set-up.
bool PrintsWithoutScreen() {
  // Without an application instance there is no platform to show windows on, so the process counts
  // as printing without a screen.
  if (!QCoreApplication::instance()) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void AddFamilies(Report& report, std::set<std::string>& out, int depth) {
  for (const Section& s : report.sections())
    for (const ReportObject& o : s.objects)
      if (!o.font.family.empty()) out.insert(o.font.family);
  // Depths 0 to 4 recurse, so subreports are followed five levels down; the level reached at depth
  // 5 still adds its own families but goes no deeper, which also ends a subreport that names
  // itself.
  if (depth > 4) return;
  for (const std::string& name : report.subreportNames())
    if (Report* sub = report.findSubreport(name)) AddFamilies(*sub, out, depth + 1);
}

// The family names of the fonts of a set-up, in lower case.
std::set<std::string> InstalledFamilies(FcConfig* config) {
  std::set<std::string> out;
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // A font may carry several family names; k walks them until FcPatternGetString stops matching,
    // so any of them counts as installed.
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      out.insert(LCase(reinterpret_cast<const char*>(family)));
  }
  return out;
}

// Whether a character shows nothing and so needs no font.
bool NeedsNoFont(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      // Variation selectors and U+034F fall outside the categories above but show nothing either.
      return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F;
  }
}

// The characters of every font of the current set-up, gathered once: fonts are not installed
// while a job runs.
const FcCharSet* InstalledCharacters() {
  static FcCharSet* all = nullptr;
  static std::once_flag once;
  // call_once lets concurrent first callers build the union once; the set is never freed and is
  // read afterward without a lock.
  std::call_once(once, [] {
    all = FcCharSetCreate();
    FcConfig* config = FcConfigGetCurrent();
    // Fonts the application added count as well as the system's.
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
      FcFontSet* fonts = config ? FcConfigGetFonts(config, set) : nullptr;
      for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && chars)
          FcCharSetMerge(all, chars, nullptr);
      }
    }
  });
  return all;
}

}  // namespace

std::vector<char32_t> CharactersWithoutFont(std::string_view text) {
  std::vector<char32_t> out;
  // Pure ASCII skips both the UTF-8 decoding and the fontconfig lookup.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return out;  // every font set-up has a font for ASCII
  for (char32_t c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4()) {
    // The linear find keeps each missing character once, in first-seen order; ASCII is skipped by
    // the same rule as above.
    if (c < 0x80 || NeedsNoFont(c) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (!FcCharSetHasChar(InstalledCharacters(), c)) out.push_back(c);
  }
  return out;
}

void TraceCharactersWithoutFont(const Document& doc) {
  static std::set<std::string> traced;  // objects, once per process
  for (const Page& page : doc.pages()) {
    for (const PlacedItem& it : page.items) {
      // The set is keyed by object name, so objects sharing a name are traced as one.
      if (it.kind != PlacedItem::Kind::Text || traced.count(it.name)) continue;
      const std::vector<char32_t> missing = CharactersWithoutFont(it.text);
      if (missing.empty()) continue;
      traced.insert(it.name);
      std::string codes;
      for (char32_t c : missing) {
        char code[16];
        // For missing U+4E2D and U+1F600 the loop gives "U+4E2D U+1F600"; %04X pads shorter codes
        // to four digits.
        std::snprintf(code, sizeof code, "%sU+%04X", codes.empty() ? "" : " ", static_cast<unsigned>(c));
        codes += code;
      }
      Trace("Report object " + it.name + ": no installed font has " + codes + " of \"" + TraceItem(it.text, 200) +
            "\"; " + (missing.size() == 1 ? "it prints as an empty box." : "they print as empty boxes."));
    }
  }
}

std::vector<std::string> FontFamiliesOf(Report& report) {
  std::set<std::string> families;
  AddFamilies(report, families, 0);
  // The set sorts the names and drops exact duplicates only, so "Arial" and "arial" both appear.
  return {families.begin(), families.end()};
}

void PrepareFonts(Report& report) {
  static bool decided = false;
  if (decided) return;
  // The flag is set before any check, so a declined or failed set-up is not tried again for later
  // reports.
  decided = true;
  if (Set("QUZPRTWN_SYSTEM_FONTS") || Set("FONTCONFIG_FILE") || Set("FONTCONFIG_PATH") || !PrintsWithoutScreen())
    return;
  FcConfig* own = FcConfigCreate();
  if (!own) return;
  const std::string setUp = OwnSetUp();
  if (!FcConfigParseAndLoadFromMemory(own, reinterpret_cast<const FcChar8*>(setUp.c_str()), FcFalse) ||
      !FcConfigBuildFonts(own)) {
    FcConfigDestroy(own);
    return;
  }
  const std::set<std::string> installed = InstalledFamilies(own);
  for (const std::string& family : FontFamiliesOf(report)) {
    // InstalledFamilies lowercases, so names match without regard to case; one family missing
    // keeps the system's set-up, whose aliases then pick the font.
    if (!installed.count(LCase(family))) {
      FcConfigDestroy(own);
      return;
    }
  }
  FcConfigSetCurrent(own);
  FcConfigDestroy(own);  // the current set-up holds its own reference
}

}  // namespace qz::report
