#include "document/print/custom_legend_list.h"

#include <algorithm>

namespace quel {

CustomLegendList::CustomLegendList(const std::vector<CustomLegendEntry>& entries) {
  const std::size_t count = std::min(entries.size(), static_cast<std::size_t>(kMaxCustomLegendEntries));
  entries_.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t index = 0; index < count; ++index) items_.push_back(index);
}

ShapeStyle CustomLegendList::NewEntryStyle() {
  ShapeStyle style;
  style.Value(ShapeStyle::kColor1) = 0xFF5757;
  style.Value(ShapeStyle::kColor2) = 0xFFA0A0;
  style.Value(ShapeStyle::kColor3) = 0xFFFFFF;
  style.Value(ShapeStyle::kBackColor) = 0xFFFFFF;
  style.Value(ShapeStyle::kBorderColor) = 0;
  style.Value(ShapeStyle::kBorderSize) = 1;
  style.Value(ShapeStyle::kBarStyle) = 1;
  style.Value(ShapeStyle::kFillStyle) = 2;
  style.Value(ShapeStyle::kSymbol) = -1;
  style.Value(ShapeStyle::kShadow) = 1;
  style.Value(ShapeStyle::kTransparency) = 0;
  return style;
}

bool CustomLegendList::Insert(const std::string& text) {
  if (items_.size() >= static_cast<std::size_t>(kMaxCustomLegendEntries)) return false;
  entries_.push_back({NewEntryStyle(), text});
  const std::size_t at = selected_ < 0 ? items_.size() : static_cast<std::size_t>(selected_);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), entries_.size() - 1);
  selected_ = static_cast<int>(at);
  return true;
}

bool CustomLegendList::DeleteSelected() {
  if (selected_ < 0) return false;
  items_.erase(items_.begin() + selected_);
  selected_ = -1;
  return true;
}

void CustomLegendList::Select(int item) {
  selected_ = item >= 0 && static_cast<std::size_t>(item) < items_.size() ? item : -1;
}

bool CustomLegendList::SetSelectedText(const std::string& text) {
  if (selected_ < 0) return false;
  entries_[items_[static_cast<std::size_t>(selected_)]].name = text;
  return true;
}

bool CustomLegendList::SetSelectedStyle(const ShapeStyle& style) {
  if (selected_ < 0) return false;
  entries_[items_[static_cast<std::size_t>(selected_)]].style = style;
  return true;
}

std::vector<CustomLegendEntry> CustomLegendList::Result() const {
  std::vector<CustomLegendEntry> result;
  result.reserve(items_.size());
  for (const std::size_t index : items_) result.push_back(entries_[index]);
  return result;
}

}  // namespace quel
