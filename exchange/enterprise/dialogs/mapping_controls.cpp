/*
 * Holds the items and selections of the import pages' lists without touching a window. Both Add
 * methods find their place by binary search, so they need the items in sorted order already; a
 * caller that changes texts or order through the writable item list breaks the next Add.
 */
#include "exchange/enterprise/dialogs/mapping_controls.h"

#include <algorithm>

#include "core/text.h"

namespace quel::enterprise {

void MappingBox::Clear() {
  items_.clear();
  selected_ = -1;
}

int MappingBox::Add(std::string title, std::string key) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), title, [](const std::string& text, const MappingItem& item) {
    return CompareNoCase(text, item.title) < 0;
  });
  const int index = static_cast<int>(at - items_.begin());
  items_.insert(at, MappingItem{std::move(title), std::move(key)});
  // Keeps the selection on the same item: with item 2 selected, an insert at 2 moves it to 3.
  if (selected_ >= index) ++selected_;
  return index;
}

void MappingBox::Select(int index) { selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1; }

int FindTitleFromSecond(const std::vector<std::string>& titles, std::string_view prefix) {
  const int count = static_cast<int>(titles.size());
  // Three titles are tried in the order 1, 2, 0, a single one as 0. An empty list skips the loop,
  // so the modulo never divides by zero.
  for (int k = 1; k <= count; ++k) {
    const int index = k % count;
    if (StartsWithNoCase(titles[static_cast<std::size_t>(index)], prefix)) return index;
  }
  return -1;
}

void MappingBox::SelectTitle(std::string_view title) {
  if (title.empty()) {
    selected_ = -1;
    return;
  }
  std::vector<std::string> titles;
  for (const MappingItem& item : items_) titles.push_back(item.title);
  selected_ = FindTitleFromSecond(titles, title);
}

std::string MappingBox::SelectedKey() const {
  return selected_ < 0 ? std::string() : items_[static_cast<std::size_t>(selected_)].key;
}

int ItemList::Add(std::string text, int number) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& value, const ListItem& item) {
    return CompareNoCase(value, item.text) < 0;
  });
  const int index = static_cast<int>(at - items_.begin());
  items_.insert(at, ListItem{std::move(text), number, false});
  return index;
}

void ItemList::SelectAll() {
  for (ListItem& item : items_) item.selected = true;
}

void MoveSelectedItems(ItemList& from, ItemList& to) {
  std::vector<ListItem> kept;
  // The two lists must be different objects, because Add inserts into one while this loop walks
  // the other.
  for (ListItem& item : from.Items()) {
    if (item.selected)
      to.Add(std::move(item.text), item.number);
    else
      kept.push_back(std::move(item));
  }
  from.Items() = std::move(kept);
}

void MoveAllItems(ItemList& from, ItemList& to) {
  from.SelectAll();
  MoveSelectedItems(from, to);
  from.Clear();
}

int DroppedWidthToFit(const std::vector<std::string>& titles, const std::function<int(std::string_view)>& textWidth,
                      int scrollBarWidth, int boxWidth) {
  int widest = 0;
  // Titles 80 and 120 wide with a bar of 17 give 137; a "0" of 8 makes 145.
  for (const std::string& title : titles) widest = std::max(widest, textWidth(title) + scrollBarWidth);
  return std::max(widest + textWidth("0"), boxWidth);
}

}  // namespace quel::enterprise
