#pragma once
// The entries of the "Select a Resource" list: every resource of the plan as
// its ID, a tab and its description, sorted as the list shows them, each
// with its resource index.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;

struct ResourcePickEntry {
  std::string text;
  int resource = -1;
};

class ResourcePickList {
 public:
  // `preselected`: the resource whose entry is selected first (-1 none).
  ResourcePickList(const CBrenmoDoc& document, int preselected);

  const std::vector<ResourcePickEntry>& Entries() const { return entries_; }
  // The selected entry's row; -1 while none is selected.
  int SelectedRow() const { return selectedRow_; }
  // A new selection; a row outside the list selects nothing.
  void Select(int row);
  // The resource of the selected entry; -1 when none is selected, which
  // makes OK close the dialog as Cancel.
  int ChosenResource() const;

 private:
  std::vector<ResourcePickEntry> entries_;
  int selectedRow_ = -1;
};

}  // namespace quel
