#pragma once
// The Custom Legend dialog's working list: the entries in legend order,
// each list item naming its entry by index, so the items can be inserted,
// deleted and reordered while the entries stay put until OK rearranges
// them. A new entry always gets an index of its own, so no item ever shares
// an entry with another.
#include <cstddef>
#include <string>
#include <vector>

#include "document/print/print_legend.h"

namespace quel {

class CustomLegendList {
 public:
  explicit CustomLegendList(const std::vector<CustomLegendEntry>& entries);

  // The style a new entry starts with: a blue gradient bar with a black
  // border and a shadow.
  static ShapeStyle NewEntryStyle();

  // Inserts an entry with `text` before the selected item (at the end
  // without a selection) and selects it; false, changing nothing, at the
  // most entries a legend holds.
  bool Insert(const std::string& text);
  // Removes the selected item; false without one.
  bool DeleteSelected();
  // -1 for none.
  void Select(int item);
  int Selected() const { return selected_; }
  std::size_t Count() const { return items_.size(); }
  // The entry shown by an item of the list.
  const CustomLegendEntry& EntryOf(std::size_t item) const { return entries_[items_.at(item)]; }
  // Set the selected entry's text or style; false without a selection.
  bool SetSelectedText(const std::string& text);
  bool SetSelectedStyle(const ShapeStyle& style);
  // The entries in list order, as OK hands them back.
  std::vector<CustomLegendEntry> Result() const;

 private:
  std::vector<CustomLegendEntry> entries_;
  std::vector<std::size_t> items_;
  int selected_ = -1;
};

}  // namespace quel
