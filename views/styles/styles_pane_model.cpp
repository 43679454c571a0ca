/*
 * Translates between a style's values and list indexes, using an offset of 1 when a default entry
 * comes first and 0 otherwise. SetStyle sets the starting point; Choose, SetColour and SetDefault
 * then edit only the current style and return a change code. CopyStyleChange uses such a code to
 * carry that one kind of edit to another style, while GetChangeMask compares the current style
 * with the initial one to find all edits together.
 */
#include "views/styles/styles_pane_model.h"

#include <algorithm>
#include <cstdio>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "platform/string_ids.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// The colour values each colour change code stands for.
constexpr int kInteriorColourValues[] = {ShapeStyle::kColor1, ShapeStyle::kColor2, ShapeStyle::kColor3};
constexpr int kTransparencyPercentStep = 10;

// Gives 0 for a code without a single value of its own, including the interior colours. Values
// count from 1, so 0 can't be mistaken for one.
int ValueOfChange(int code) {
  switch (code) {
    case kPaneBackColour: return ShapeStyle::kBackColor;
    case kPaneBorderColour: return ShapeStyle::kBorderColor;
    case kPaneBorderSize: return ShapeStyle::kBorderSize;
    case kPaneFillStyle: return ShapeStyle::kFillStyle;
    case kPaneBarStyle: return ShapeStyle::kBarStyle;
    case kPaneSymbol: return ShapeStyle::kSymbol;
    case kPaneShadow: return ShapeStyle::kShadow;
    case kPaneTransparency: return ShapeStyle::kTransparency;
    default: return 0;
  }
}

}  // namespace

// The three interior colours share one code, so a change to one of them copies all three. An
// unknown code copies nothing.
void CopyStyleChange(int code, const ShapeStyle& from, ShapeStyle& to) {
  if (code == kPaneInteriorColours) {
    for (int n : kInteriorColourValues) to.Value(n) = from.Value(n);
    return;
  }
  if (const int n = ValueOfChange(code); n != 0) to.Value(n) = from.Value(n);
}

StylesPaneModel::StylesPaneModel(bool defaultAllowed) : defaultAllowed_(defaultAllowed) {}

void StylesPaneModel::SetStyle(const ShapeStyle& style) {
  current_ = style;
  initial_ = style;
}

ShapeStyleMerge StylesPaneModel::GetChangeMask() const {
  ShapeStyleMerge mask(current_);
  // Compares values, not edits: a value changed and then set back counts as the same and won't be
  // written.
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) mask.SetSame(n, current_.Value(n) == initial_.Value(n));
  return mask;
}

int StylesPaneModel::Count(PaneList list) const {
  switch (list) {
    case PaneList::fill: return Offset() + kFillStyles;
    case PaneList::barStyle: return Offset() + kBarStyles;
    case PaneList::symbol: return Offset() + kSymbols;
    case PaneList::borderSize: return Offset() + kBorderSizes;
    case PaneList::shadow: return Offset() + kShadows;
    case PaneList::transparency: return Offset() + ShapeStyle::kTransparencySteps;
  }
  return 0;
}

std::vector<std::string> StylesPaneModel::Texts(PaneList list) const {
  std::vector<std::string> texts;
  switch (list) {
    case PaneList::borderSize:
      SplitTokens(texts, LoadResString(defaultAllowed_ ? kStrPaneBorderSizesWithDefault : kStrPaneBorderSizes), U'#');
      break;
    case PaneList::shadow:
      SplitTokens(texts, LoadResString(defaultAllowed_ ? kStrPaneShadowsWithDefault : kStrNoYes), U'#');
      break;
    case PaneList::transparency: {
      if (defaultAllowed_) texts.push_back(LoadResString(kStrDefaultEntry));
      for (int step = 0; step < ShapeStyle::kTransparencySteps; ++step) {
        char text[16];
        // Step 3, for example, shows as "30%".
        std::snprintf(text, sizeof text, "%d%%", step * kTransparencyPercentStep);
        texts.emplace_back(text);
      }
      break;
    }
    default:
      texts.assign(static_cast<std::size_t>(Count(list)), std::string());
      // The offset of 1 is part of the count here, so there is a first entry to replace.
      if (defaultAllowed_) texts.front() = LoadResString(kStrDefaultEntry);
      break;
  }
  // The split texts may not match the expected number of entries. Cutting or padding with empty
  // texts keeps the list in step with the indexes that Selection and Choose use.
  texts.resize(static_cast<std::size_t>(Count(list)));
  return texts;
}

int& StylesPaneModel::ValueOf(PaneList list) {
  switch (list) {
    case PaneList::fill: return current_.Value(ShapeStyle::kFillStyle);
    case PaneList::barStyle: return current_.Value(ShapeStyle::kBarStyle);
    case PaneList::symbol: return current_.Value(ShapeStyle::kSymbol);
    case PaneList::borderSize: return current_.Value(ShapeStyle::kBorderSize);
    case PaneList::shadow: return current_.Value(ShapeStyle::kShadow);
    case PaneList::transparency: break;
  }
  return current_.Value(ShapeStyle::kTransparency);
}

// Shares the lookup above; the value is returned as a copy, so callers get no way to change the
// style.
int StylesPaneModel::ValueOf(PaneList list) const { return const_cast<StylesPaneModel*>(this)->ValueOf(list); }

int StylesPaneModel::Selection(PaneList list) const {
  if ((list == PaneList::barStyle || list == PaneList::symbol) && !StyleListEnabled()) return -1;
  const int value = ValueOf(list);
  // A value the merged styles do not share (-2) shows blank.
  if (value == -2) return -1;
  const int count = Count(list);
  // A stored shadow counts every positive value as "yes".
  const int shown = list == PaneList::shadow && value > 1 ? 1 : value;
  // With a default entry, "not set" (-1) gives index 0 and fill value 57 gives 58, the last of 59
  // entries.
  const int index = shown + Offset();
  if (index >= 0 && index < count) return index;
  if (defaultAllowed_) return 0;
  // Without a default entry, a border size of 7 selects index 4, the last of five, and "not set"
  // selects index 0.
  return std::clamp(index, 0, count - 1);
}

int StylesPaneModel::Choose(PaneList list, int index) {
  // An index outside the list, such as -1 for no selection, counts as the first entry: it stores
  // -1 when there is a default entry and 0 when there is none.
  if (index < 0 || index >= Count(list)) index = 0;
  ValueOf(list) = index - Offset();
  switch (list) {
    case PaneList::fill: return kPaneFillStyle;
    case PaneList::barStyle: return kPaneBarStyle;
    case PaneList::symbol: return kPaneSymbol;
    case PaneList::borderSize: return kPaneBorderSize;
    case PaneList::shadow: return kPaneShadow;
    case PaneList::transparency: break;
  }
  return kPaneTransparency;
}

// Any `n` other than the background or border colour is reported as an interior colour, so `n`
// must be a colour value.
int StylesPaneModel::SetColour(int n, int colour) {
  current_.Value(n) = colour;
  if (n == ShapeStyle::kBackColor) return kPaneBackColour;
  if (n == ShapeStyle::kBorderColor) return kPaneBorderColour;
  return kPaneInteriorColours;
}

// An unknown code changes nothing but is still returned.
int StylesPaneModel::SetDefault(int code) {
  if (code == kPaneInteriorColours) {
    for (int n : kInteriorColourValues) current_.Value(n) = ShapeStyle::kNotSet;
  } else if (const int n = ValueOfChange(code); n != 0) {
    current_.Value(n) = ShapeStyle::kNotSet;
  }
  return code;
}

bool StylesPaneModel::Colour2Enabled() const {
  const int index = Selection(PaneList::fill);
  // With a default entry, fill values 2 to 5 sit at indexes 3 to 6. A mixed fill selects -1, which
  // disables the colour.
  return index == 0 || (index >= Offset() + 2 && index <= Offset() + 5);
}

bool StylesPaneModel::Colour3Enabled() const {
  const int index = Selection(PaneList::fill);
  // Fill values 3 and 5 use the third colour; each of them, like index 0, enables the second one
  // too.
  return index == 0 || index == Offset() + 3 || index == Offset() + 5;
}

}  // namespace quel
