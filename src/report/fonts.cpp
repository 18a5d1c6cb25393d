#include "report/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QGuiApplication>

#include <cstdlib>
#include <set>

#include "base/text.h"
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
  std::string unhinted;
  for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "DejaVu LGC Sans",
                             "DejaVu LGC Serif", "DejaVu LGC Sans Mono", "Bitstream Vera Sans",
                             "Bitstream Vera Serif", "Bitstream Vera Sans Mono"})
    unhinted += std::string("  <match target=\"font\"><test name=\"family\"><string>") + family +
                "</string></test><test compare=\"less\" name=\"pixelsize\"><double>7.5</double>"
                "</test><edit name=\"hinting\"><bool>false</bool></edit></match>\n";
  std::string text = kOwnSetUp;
  return text.replace(text.find("%UNHINTED%"), 10, unhinted);
}

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// A process that shows windows on a screen keeps the user's set-up.
bool PrintsWithoutScreen() {
  if (!QCoreApplication::instance()) return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void AddFamilies(Report& report, std::set<std::string>& out, int depth) {
  for (const Section& s : report.sections())
    for (const ReportObject& o : s.objects)
      if (!o.font.family.empty()) out.insert(o.font.family);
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
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      out.insert(LCase(reinterpret_cast<const char*>(family)));
  }
  return out;
}

}  // namespace

std::vector<std::string> FontFamiliesOf(Report& report) {
  std::set<std::string> families;
  AddFamilies(report, families, 0);
  return {families.begin(), families.end()};
}

void PrepareFonts(Report& report) {
  static bool decided = false;
  if (decided) return;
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
    if (!installed.count(LCase(family))) {
      FcConfigDestroy(own);
      return;
    }
  }
  FcConfigSetCurrent(own);
  FcConfigDestroy(own);  // the current set-up holds its own reference
}

}  // namespace qz::report
