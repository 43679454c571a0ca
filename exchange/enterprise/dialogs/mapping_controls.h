#pragma once
// The list controls of the import settings pages as the engine keeps them:
// the sorted drop-down lists whose items carry a mapping key, and the
// sorted multiple-selection lists whose items carry an enterprise ObjectId.
// The Qt pages show these and hand the user's changes back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quel::enterprise {

struct MappingItem {
  std::string title;
  std::string key;
};

class MappingBox {
 public:
  void Clear();
  // Sorted by title without regard to case; an equal title goes after the
  // ones already there. The index of the new item.
  int Add(std::string title, std::string key);
  const std::vector<MappingItem>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }

  int Selected() const { return selected_; }
  void Select(int index);
  // The first item whose title begins with `title` (any case), searched
  // from the second item on and wrapping to the first; an empty title
  // selects nothing.
  void SelectTitle(std::string_view title);
  // The selected item's key; empty when nothing is selected.
  std::string SelectedKey() const;

  bool enabled = true;

 private:
  std::vector<MappingItem> items_;
  int selected_ = -1;
};

// The first index of `titles` beginning with `prefix` (any case), searched
// from index 1 on and wrapping to 0; -1 when none.
int FindTitleFromSecond(const std::vector<std::string>& titles, std::string_view prefix);

struct ListItem {
  std::string text;
  int number = 0;
  bool selected = false;
};

class ItemList {
 public:
  void Clear() { items_.clear(); }
  int Add(std::string text, int number);
  const std::vector<ListItem>& Items() const { return items_; }
  std::vector<ListItem>& Items() { return items_; }
  void SelectAll();

 private:
  std::vector<ListItem> items_;
};

// The selected items of `from` go to `to` (sorted in there, with their
// numbers and without selection), in the order they stood.
void MoveSelectedItems(ItemList& from, ItemList& to);
// Every item of `from` goes to `to`; `from` is left empty.
void MoveAllItems(ItemList& from, ItemList& to);

// The width of a drop-down list showing `titles`: the widest title plus a
// vertical scroll bar, plus the width of "0"; never narrower than the box.
int DroppedWidthToFit(const std::vector<std::string>& titles, const std::function<int(std::string_view)>& textWidth,
                      int scrollBarWidth, int boxWidth);

}  // namespace quel::enterprise
