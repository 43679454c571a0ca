/*
 * Copies the default task styles, kind defaults and fonts out of the chart settings, lets them be
 * edited, and writes them back in one go with ApplyTo. The style edits act on the selection, a
 * sorted list of entry numbers that index the styles unchecked, so Select filters out anything
 * outside the range. Kinds, fonts, face and size are public and are changed directly. The settings
 * are not touched before ApplyTo.
 */
#include "views/barchart/styles/default_task_styles.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "views/string_ids.h"
#include "views/styles/styles_pane_model.h"

namespace quel {

namespace {

// Bits of a task kind's style byte. The constructor unpacks them, so 5 means bold and underlined,
// and ApplyTo packs them again.
constexpr std::uint8_t kBoldBit = 1;
constexpr std::uint8_t kItalicBit = 2;
constexpr std::uint8_t kUnderlineBit = 4;
constexpr int kFirstMilestoneEntry = 16;
constexpr int kLastMilestoneEntry = 25;
constexpr int kCriticalStartEntry = 34;
constexpr int kVeryCriticalStartEntry = 35;

}  // namespace

DefaultTaskStyles::DefaultTaskStyles(const BarchartSettings& settings)
    : styles(settings.m_barStyles),
      kinds(settings.m_defaultTaskStyles),
      fontFace(settings.m_sheetFontFace),
      fontSize(settings.m_sheetFontSize) {
  for (std::size_t kind = 0; kind < fonts.size(); ++kind) {
    const TaskKindText& text = settings.m_taskKindText[kind];
    fonts[kind] = {(text.style & kBoldBit) != 0, (text.style & kItalicBit) != 0, (text.style & kUnderlineBit) != 0,
                   text.colour};
  }
  selected_ = {kFirstSelected};
}

std::vector<std::string> DefaultTaskStyles::EntryNames() {
  std::vector<std::string> names;
  for (unsigned number : {kStrBarStyleNames1, kStrBarStyleNames2, kStrBarStyleNames3}) {
    std::vector<std::string> part;
    // The names are spread over three strings, each a '#'-separated list, and are joined in that
    // order to match the entry numbers.
    SplitTokens(part, LoadResString(number), U'#');
    names.insert(names.end(), part.begin(), part.end());
  }
  // Guarantees one name per style: missing names become empty and surplus ones are dropped.
  names.resize(kStyleCount);
  return names;
}

bool DefaultTaskStyles::IsSymbolEntry(int entry) {
  return (entry >= kFirstMilestoneEntry && entry <= kLastMilestoneEntry) || entry == kCriticalStartEntry ||
         entry == kVeryCriticalStartEntry;
}

void DefaultTaskStyles::Select(std::vector<int> entries) {
  std::erase_if(entries, [](int entry) { return entry < 0 || entry >= kStyleCount; });
  // Sorting gives list order and also brings duplicates together, which std::unique needs: {7, 4,
  // 7, 40} becomes {4, 7}.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  selected_ = std::move(entries);
}

ShapeStyleMerge DefaultTaskStyles::SelectionMerge() const {
  if (selected_.empty()) return ShapeStyleMerge();
  ShapeStyleMerge merge(styles[static_cast<std::size_t>(selected_.front())]);
  for (int entry : selected_) merge.Add(styles[static_cast<std::size_t>(entry)]);
  return merge;
}

bool DefaultTaskStyles::SymbolMode() const {
  // std::all_of and std::none_of are both true for an empty range, so without the empty test an
  // empty selection would be in both modes at once.
  return !selected_.empty() && std::all_of(selected_.begin(), selected_.end(), IsSymbolEntry);
}

bool DefaultTaskStyles::BarMode() const {
  return !selected_.empty() && std::none_of(selected_.begin(), selected_.end(), IsSymbolEntry);
}

void DefaultTaskStyles::TakePaneChange(int code, const ShapeStyle& paneStyle) {
  for (int entry : selected_) CopyStyleChange(code, paneStyle, styles[static_cast<std::size_t>(entry)]);
}

std::string DefaultTaskStyles::FontDescription() const {
  return Format(LoadResString(kStrTaskFontDescription), fontFace.c_str(), fontSize);
}

bool DefaultTaskStyles::ApplyTo(BarchartSettings& settings) const {
  for (std::size_t kind = 0; kind < fonts.size(); ++kind) {
    TaskKindText& text = settings.m_taskKindText[kind];
    const TaskKindFont& font = fonts[kind];
    // Only the three font bits are replaced; other bits of the byte survive. A byte of 10 with
    // just bold chosen becomes 8, then 9.
    std::uint8_t style = text.style & static_cast<std::uint8_t>(~(kBoldBit | kItalicBit | kUnderlineBit));
    if (font.bold) style |= kBoldBit;
    if (font.italic) style |= kItalicBit;
    if (font.underline) style |= kUnderlineBit;
    text.style = style;
    text.colour = font.colour;
  }
  // Compared before the settings are overwritten, as afterwards there would be no difference to
  // find. A change to a kind's bold, italic, underline or colour alone still returns false.
  const bool fontChanged = fontFace != settings.m_sheetFontFace || fontSize != settings.m_sheetFontSize;
  if (fontChanged) {
    settings.m_sheetFontFace = fontFace;
    settings.m_sheetFontSize = fontSize;
  }
  settings.m_barStyles = styles;
  settings.m_defaultTaskStyles = kinds;
  return fontChanged;
}

}  // namespace quel
