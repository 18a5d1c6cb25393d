/*
 * Writes the column heading bands of a product grid into ctx.out. The plain band is a dash rule,
 * the print mode, the captions and another dash rule, with rules and captions copied further right
 * when page2 is set; the public plain variants differ only in the layout row read and whether
 * printmidstyle 5 drops the mode.
 */
#include "text/page/column_bands.h"

#include <algorithm>
#include <vector>

#include "text/page/escp.h"
#include "text/page/print_mode.h"
#include "text/page/settings.h"

namespace qz::text {

namespace {
constexpr int16_t kBandLines = 3;

// prodlinesize "-" characters; a negative or unset length writes nothing.
void Rule(TextContext& ctx, const TextRow& s) {
  std::optional<int64_t> n = ColumnSetting(s, "prodlinesize");
  if (n && *n >= 0) ctx.out.text(std::string(static_cast<size_t>(*n), '-'));
}

void RuleWithCopy(TextContext& ctx, const TextRow& s, bool page2) {
  Rule(ctx, s);
  // The copy needs both page2 and a page2posline column; without the column only the first rule is
  // drawn.
  if (!page2) return;
  std::optional<int64_t> at = ColumnSetting(s, "page2posline");
  if (!at) return;
  ctx.out.moveTo(*at);
  Rule(ctx, s);
}

void Captions(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions, bool bars,
              int64_t offset) {
  for (size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 1 || i >= captions.size()) continue;
    ctx.out.moveTo(positions[i] + offset);
    if (bars) ctx.out.text("|");
    ctx.out.text(captions[i]);
  }
  // With bars on, one closing bar follows the last caption, and it is written even when no caption
  // was.
  if (bars) ctx.out.text("|");
}

int16_t PlainBand(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions,
                  const TextRow& s, bool skipModeFive) {
  bool page2 = FlagIsTrue(s, "page2");
  bool bars = FlagIsNotFalse(s, "hline");
  ctx.out.moveTo(1);
  ctx.out.text(escp::kPlain);
  RuleWithCopy(ctx, s, page2);
  if (!(skipModeFive && ReadPrintMidStyle(s) == 5)) PrintMiddleStyleFor(ctx, s);
  Captions(ctx, positions, captions, bars, 0);
  // The copy reuses the same positions shifted by page2pos; an unset page2pos gives offset 0, the
  // same columns again.
  if (page2) Captions(ctx, positions, captions, bars, ColumnSettingOr(s, "page2pos", 0));
  ctx.out.moveTo(1);
  ctx.out.text(escp::kPlain);
  RuleWithCopy(ctx, s, page2);
  return kBandLines;
}

void BoxRule(TextContext& ctx, const std::vector<int16_t>& sorted, unsigned char tee) {
  for (size_t k = 0; k < sorted.size(); ++k) {
    // Fills the columns strictly between two tees: positions 1 and 5 give three ═ after the tee at
    // 1, then moveTo lands the next tee on 5.
    if (k > 0)
      for (int64_t c = sorted[k - 1] + 1; c < sorted[k]; ++c)
        ctx.out.byte(escp::kBoxDoubleHorizontal);
    ctx.out.moveTo(sorted[k]);
    ctx.out.byte(tee);
  }
}
}  // namespace

int16_t PrintColumnHeader(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions) {
  return PlainBand(ctx, positions, captions, ctx.layoutRow, false);
}

int16_t PrintColumnHeaderAccount(TextContext& ctx, ColumnPositions positions,
                                 ColumnCaptions captions) {
  return PrintColumnHeader(ctx, positions, captions);
}

int16_t PrintColumnHeaderNote(TextContext& ctx, ColumnPositions positions,
                              ColumnCaptions captions) {
  return PrintColumnHeader(ctx, positions, captions);
}

int16_t PrintColumnHeaderStyled(TextContext& ctx, ColumnPositions positions,
                                ColumnCaptions captions) {
  return PlainBand(ctx, positions, captions, ctx.layoutRow, true);
}

int16_t PrintColumnHeaderFor(TextContext& ctx, ColumnPositions positions, ColumnCaptions captions,
                             const TextRow& layout) {
  return PlainBand(ctx, positions, captions, layout, false);
}

int16_t PrintColumnHeaderBox(TextContext& ctx, ColumnPositions positions,
                             ColumnCaptions captions) {
  std::optional<long long> style = ReadPrintMidStyle(ctx.layoutRow);
  // Only styles 1 to 3 have a mode sent around the box; any other value, or none, sends nothing
  // and modeLine does nothing.
  std::string_view mode = style && *style >= 1 && *style <= 3 ? PrintModeBytes(*style)
                                                               : std::string_view{};
  std::vector<int16_t> sorted;
  for (int16_t p : positions)
    if (p >= 1) sorted.push_back(p);
  // Sorting lets BoxRule fill left to right; equal positions give a tee with no fill between them.
  std::stable_sort(sorted.begin(), sorted.end());

  ctx.out.text(escp::kUpperControlPrintable);
  ctx.out.lineEnd();
  ctx.out.text(mode);
  BoxRule(ctx, sorted, escp::kBoxTeeDown);
  auto modeLine = [&] {
    if (mode.empty()) return;
    ctx.out.moveTo(1);
    ctx.out.text(mode);
  };
  modeLine();
  bool first = true;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (positions[i] < 1) continue;
    // The first used position in the given order, not the leftmost after sorting, is the one whose
    // bar and caption are left out.
    if (first) {
      first = false;
      continue;
    }
    if (i >= captions.size()) continue;
    ctx.out.moveTo(positions[i]);
    ctx.out.byte(escp::kBoxDoubleVertical);
    ctx.out.text(captions[i]);
  }
  modeLine();
  BoxRule(ctx, sorted, escp::kBoxTeeUp);
  ctx.out.moveTo(1);
  ctx.out.text(escp::kPlain);
  return kBandLines;
}

}  // namespace qz::text
