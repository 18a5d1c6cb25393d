#include "text/columns/product_columns.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "base/convert.h"
#include "base/error.h"
#include "base/trace.h"
#include "text/columns/size_master.h"

namespace qz::text {

namespace {

constexpr std::string_view kProc = "BuildProductColumns";

void TraceKindError(int kindNumber, const std::exception& e) {
  TraceStepError(kProc, e, kindNumber);
}

// A layout field as the table reads it: a field that cannot be read (missing column, no row,
// closed row) is traced and counts as Null.
Value ReadField(const TextRow& row, std::string_view name, int kindNumber) {
  try {
    return row.field(name);
  } catch (const std::exception& e) {
    TraceKindError(kindNumber, e);
    return Value::null();
  }
}

// A print column: the value converted to 16 bits, or 0 (traced) when it cannot be.
int16_t PositionOf(const Value& v, std::string_view field, int kindNumber) {
  if (std::optional<int16_t> p = v.isMissing() ? std::nullopt : TryCInt(v)) return *p;
  TraceKindError(kindNumber, Error(ErrorKind::TypeMismatch,
                                   "position " + std::string(field) + " is " + v.debugString()));
  return 0;
}

// The qtyfreelot code is one of `codes` (a Null or non-numeric code is none of them).
bool CodeIs(const std::optional<double>& code, std::initializer_list<int> codes) {
  return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

class KindRun {
 public:
  KindRun(const ColumnKind& kind, const ColumnLayout& layout, ColumnTable& table)
      : kind_(kind),
        layout_(layout),
        table_(table),
        row_(kind.side == LayoutSide::First ? layout.layoutRow : layout.layoutRow2) {}

  void run() {
    if (!read(kind_.flag).isYes()) return;
    switch (kind_.rule) {
      case CaptionRule::Sizes: return addSizes();
      case CaptionRule::Quantity: return addQuantity();
      case CaptionRule::Free: return addFree();
      default: break;
    }
    ColumnEntry& entry = add(kind_.position);
    const Value caption = read(kind_.caption);
    if (std::optional<std::string> text = captionOf(caption)) entry.caption = std::move(*text);
  }

 private:
  Value read(std::string_view name) const { return ReadField(row_, name, kind_.number); }
  Value readFirst(std::string_view name) const {
    return ReadField(layout_.layoutRow, name, kind_.number);
  }

  ColumnEntry& add(std::string_view positionField) {
    table_.push_back({PositionOf(read(positionField), positionField, kind_.number), {}});
    return table_.back();
  }

  // The caption by the kind's rule; nullopt leaves the entry's caption empty.
  std::optional<std::string> captionOf(const Value& caption) const {
    const std::string blank(kBlankCaption);
    switch (kind_.rule) {
      case CaptionRule::Trimmed:
        return CaptionIsEmpty(caption) ? blank : TrimmedCaption(caption);
      case CaptionRule::BoldProduct: return productCaption(caption);
      case CaptionRule::RightSetWhenFits:
        return CaptionIsEmpty(caption)
                   ? blank
                   : RightSetWhenFits(TrimmedCaption(caption), kind_.fitTest, kind_.width);
      case CaptionRule::RateLadder:
        // The size field of the trade and sale rate lies in the second row.
        return layout_.secondRowCounts
                   ? RateLadderCaption(caption,
                                       ReadField(layout_.layoutRow2, kind_.size, kind_.number))
                   : RateFallbackCaption(caption);
      case CaptionRule::LetterAligned: {
        const Value letter = kind_.align.empty() ? Value(std::string(1, kind_.fixedLetter))
                                                 : read(kind_.align);
        return LetterAlignedCaption(caption, read(kind_.size), letter);
      }
      case CaptionRule::Ladder: return LadderCaption(caption, read(kind_.size), kind_.ladder);
      case CaptionRule::CutToSize: return CutToSizeCaption(caption, read(kind_.size));
      case CaptionRule::ReplacementQuantity: {
        // The quantity code, size and alignment come from the first row.
        if (CodeIs(SizeNumber(readFirst("qtyfreelot")), {6, 7, 8})) {
          return QtyFittedCaption(caption, 7, true, readFirst("qtysize"), readFirst("qtyalign"));
        }
        return LadderCaption(caption, read(kind_.size), kLadder5679);
      }
      case CaptionRule::TrimmedOrEmpty: return TrimmedCaption(caption);
      case CaptionRule::RightSetAlways: return RightSet(TrimmedCaption(caption), kind_.width);
      case CaptionRule::Hsn: return HsnCaption(caption, read(kind_.size));
      case CaptionRule::Sizes:
      case CaptionRule::Quantity:
      case CaptionRule::Free: break;
    }
    return std::nullopt;
  }

  std::string productCaption(const Value& caption) const {
    std::string text = CaptionIsEmpty(caption) ? std::string(kBlankCaption)
                                               : TrimmedCaption(caption);
    if (layout_.productDosStyle != 1) return text;
    // A layout without the print-mode field restores mode 1 after the bold caption.
    const bool styleReadable = row_.hasField(kind_.align);
    const Value style = read(kind_.align);  // traced when missing
    return BoldProductCaption(text, read(kind_.size), styleReadable ? style : Value(1));
  }

  // Quantity: the entry is added for every code; the code chooses the caption form.
  void addQuantity() {
    ColumnEntry& entry = add(kind_.position);
    const std::optional<double> code = SizeNumber(read("qtyfreelot"));
    int width = 0;
    bool sizeStep = true;
    if (CodeIs(code, {1, 3, 5})) {
      width = 10;
    } else if (CodeIs(code, {2})) {
      width = 5;
      sizeStep = false;
    } else if (CodeIs(code, {6, 7, 8})) {
      width = 7;
    } else {
      return;  // codes 0, 4, 9 and above, Null: the entry has no caption
    }
    entry.caption = QtyFittedCaption(read(kind_.caption), width, sizeStep, read(kind_.size),
                                     read(kind_.align));
  }

  // Free: its own entry under codes 2, 4, 6, 7 and 8; joined into the last entry's caption
  // under codes 1 and 3; nothing otherwise.
  void addFree() {
    const std::optional<double> code = SizeNumber(read("qtyfreelot"));
    if (CodeIs(code, {1, 3})) {
      if (table_.empty()) return;  // nothing to join into
      ColumnEntry& last = table_.back();
      last.caption = JoinedFreeCaption(last.caption, read(kind_.caption), read(kind_.align));
    } else if (CodeIs(code, {2, 4})) {
      ColumnEntry& entry = add(kind_.position);
      entry.caption = QtySetCaption(read(kind_.caption), 5, read(kind_.align));
    } else if (CodeIs(code, {6, 7, 8})) {
      ColumnEntry& entry = add(kind_.position);
      entry.caption =
          QtyFittedCaption(read(kind_.caption), 7, true, read(kind_.size), read(kind_.align));
    }
  }

  // One entry per SizeMaster row, from the start position on, a step apart.
  void addSizes() {
    if (layout_.company == nullptr) {
      TraceKindError(kind_.number, Error(ErrorKind::ObjectClosed, "no company connection"));
      return;
    }
    std::vector<std::string> sizes;
    try {
      sizes = ReadSizeMaster(*layout_.company);
    } catch (const std::exception& e) {
      TraceKindError(kind_.number, e);
      return;
    }
    const Value startField = read(kind_.position);
    const std::optional<double> start = startField.isMissing() ? std::nullopt : TryCDbl(startField);
    if (!start) PositionOf(startField, kind_.position, kind_.number);  // traces the bad start
    // A Null step counts as 0, and a step of 0 becomes 3.
    double step = SizeNumber(read(kind_.size)).value_or(0);
    if (step == 0) step = 3;
    double p = start.value_or(0);
    for (std::string& size : sizes) {
      const int16_t position = start ? PositionOf(Value(p), kind_.position, kind_.number) : 0;
      table_.push_back({position, std::move(size)});
      p += step;
    }
  }

  const ColumnKind& kind_;
  const ColumnLayout& layout_;
  ColumnTable& table_;
  const TextRow& row_;
};

}  // namespace

void AddColumnKind(const ColumnKind& kind, const ColumnLayout& layout, ColumnTable& table) {
  KindRun(kind, layout, table).run();
}

size_t AddExciseColumn(const ColumnLayout& layout, ColumnTable& table) {
  AddColumnKind(*FindColumnKind("excise"), layout, table);
  return table.size();
}

void SortColumnsByPosition(ColumnTable& table) {
  std::stable_sort(table.begin(), table.end(), [](const ColumnEntry& a, const ColumnEntry& b) {
    return a.position < b.position;
  });
}

std::vector<int16_t> ColumnPositionsOf(const ColumnTable& table) {
  std::vector<int16_t> positions;
  positions.reserve(table.size());
  for (const ColumnEntry& e : table) positions.push_back(e.position);
  return positions;
}

std::vector<std::string> ColumnCaptionsOf(const ColumnTable& table) {
  std::vector<std::string> captions;
  captions.reserve(table.size());
  for (const ColumnEntry& e : table) captions.push_back(e.caption);
  return captions;
}

ColumnTable BuildProductColumns(const ColumnLayout& layout) {
  ColumnTable table;
  // Without a readable first row no flag of kinds 1 to 28 can be read: they stay off.
  const bool firstReadable = layout.layoutRow.hasRow();
  if (!firstReadable) ReadField(layout.layoutRow, "recordname", 0);  // traces why, once
  for (const ColumnKind& kind : ProductColumnKinds()) {
    if (kind.side == LayoutSide::First && !firstReadable) continue;
    const bool gated = kind.gate == ColumnGate::Block || kind.gate == ColumnGate::PerKind;
    if (gated && !layout.secondRowCounts) continue;
    AddColumnKind(kind, layout, table);
  }
  SortColumnsByPosition(table);
  return table;
}

ColumnTable BuildProductColumns(const TextContext& ctx, int16_t productDosStyle) {
  return BuildProductColumns(ColumnLayout{ctx.layoutRow, ctx.layoutRow2, ctx.layout2Counts(),
                                          ctx.company.get(), productDosStyle});
}

}  // namespace qz::text
