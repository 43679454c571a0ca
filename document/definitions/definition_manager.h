#pragma once
// What the manager of the filter or sort library does without its window.
// It lists every definition file of both library folders (the user's block
// first, each block in ascending order of the shown text, ignoring case),
// marks the row whose definition equals the owner's current one, and makes
// new, modified, deleted, copied and shared entries, applies the chosen
// definition to its owner or switches the owner's filter off. Every change
// of a library is followed by a complete refill from the folders.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/definitions/definition_library.h"

namespace quel {

class CBrenmoDoc;
class CFilter;
class CSortSpec;

// The one whose filter or sort the manager shows and changes: a view, or the
// task selector window.
class IDefinitionOwner {
 public:
  virtual ~IDefinitionOwner() = default;
  // The current filter or sort; null when the owner has none.
  virtual const CFilter* GetCurrentFilter() = 0;
  virtual const CSortSpec* GetCurrentSort() = 0;
  // The owner takes its own copy.
  virtual void ApplyFilter(CFilter& filter) = 0;
  virtual void ApplySort(CSortSpec& sort) = 0;
  // Switches the owner's filter off.
  virtual void ClearFilter() = 0;

 protected:
  IDefinitionOwner() = default;
  IDefinitionOwner(const IDefinitionOwner&) = default;
  IDefinitionOwner& operator=(const IDefinitionOwner&) = default;
};

// Definition types the manager keeps.
inline constexpr int kManagedFilters = 2;
inline constexpr int kManagedSorts = 3;

class CDocFileManager {
 public:
  // One listed file with the definition read from it (a filter or a sort,
  // as the manager's type says).
  struct Row {
    DefinitionEntry entry;
    std::string text;
    std::unique_ptr<CFilter> filter;
    std::unique_ptr<CSortSpec> sort;
  };

  // Any type but filters and sorts gives an empty manager.
  CDocFileManager(CBrenmoDoc& document, int type, IDefinitionOwner& owner);
  ~CDocFileManager();
  CDocFileManager(const CDocFileManager&) = delete;
  CDocFileManager& operator=(const CDocFileManager&) = delete;

  int GetType() const { return type_; }
  bool IsFilterManager() const { return type_ == kManagedFilters; }
  bool IsSortManager() const { return type_ == kManagedSorts; }
  CBrenmoDoc& GetDocument() { return document_; }
  // "Filters" or "Sorts", and the list's heading "Available Filters".
  std::string GetCaption() const;
  std::string GetHeaderText() const;

  // The dialog opens: the list filled with the owner's definition as current.
  void Open();

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  const Row& GetRow(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  // The selected data row; -1 for none.
  int GetSelectedRow() const { return selected_; }
  void SelectRow(int row);

  // The definition Modify and Apply act on: the selected row's, or a copy of
  // the owner's when no row matches it; null for neither.
  CFilter* GetWorkingFilter();
  CSortSpec* GetWorkingSort();

  // What the buttons may do now.
  bool CanModify() const;
  bool CanDelete() const { return selected_ >= 0; }
  bool CanCopyOrShare() const { return selected_ >= 0 && GetRow(selected_).entry.IsUser(); }

  // After the editing dialog closed with OK: the list filled again with
  // its definition as current.
  void RefillAfterEdit(const CFilter& edited);
  void RefillAfterEdit(const CSortSpec& edited);

  // Delete asks first; false when nothing was deleted. The row below a
  // deleted first row, else the row above, becomes selected.
  bool Delete();
  // The selected user file copied under a free "<name>_<n>" in the user
  // folder; the copy becomes selected.
  bool MakeCopy();
  // The selected user definition written under a new name into the shared
  // folder; its user file is deleted only when the write succeeded.
  bool MakeShared();
  // The working definition to the owner; the manager stays open.
  void Apply();
  // Filters only: the owner's filter switched off.
  void Clear();
  // Close: the plan's menu of the type rebuilt.
  void Close();

 private:
  void Refill(const CFilter* currentFilter, const CSortSpec* currentSort);
  void AppendFolderRows(bool user);
  void UseCurrentDefinition();

  CBrenmoDoc& document_;
  int type_;
  IDefinitionOwner& owner_;
  std::vector<Row> rows_;
  int selected_ = -1;
  // The owner's definition, copied, while no row is selected.
  std::unique_ptr<CFilter> ownFilter_;
  std::unique_ptr<CSortSpec> ownSort_;
};

}  // namespace quel
