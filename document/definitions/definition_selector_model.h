#pragma once
// What the dialog that picks one saved definition does without its window:
// it lists the definitions of the type in the user folder and then the
// shared folder (for all views: the four view kinds in turn in each folder,
// names prefixed by their kind), remembers the chosen file, and checks at
// OK that a file was chosen and still exists. For views it may offer the
// check box "Insert view as New Sheet", whose state it gives back.
#include <filesystem>
#include <string>
#include <vector>

#include "document/definitions/definition_library.h"

namespace quel {

class ApplicationContext;

class CDocFileSelectorModel {
 public:
  CDocFileSelectorModel(ApplicationContext& context, int type, std::filesystem::path chosen = {});

  int GetType() const { return type_; }
  // "Select Workspace", "Available Workspaces".
  std::string GetCaption() const;
  std::string GetHeaderText() const;
  // "Currently selected Workspace:<name>", empty name until a row is chosen.
  const std::string& GetCurrentText() const { return current_; }

  // Set before the dialog opens; the box is offered for views (type 6) only.
  void SetShowBox(bool show) { showBox_ = show; }
  bool IsBoxShown() const;

  void Open();
  void FillList();
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  const DefinitionEntry& GetRow(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  // The row last chosen; -1 for none.
  int GetFocusRow() const { return focus_; }
  void SelectRow(int row);

  // OK with the check box's state: false, with the reason shown, when no
  // file was chosen or the chosen one has gone (the list is then filled
  // again).
  bool Ok(bool boxChecked);
  const std::filesystem::path& GetSelectedPath() const { return chosen_; }
  // The box's state when OK closed the dialog.
  bool GetCheckResult() const { return checked_; }

 private:
  void AddFolderRows(bool user, const std::string& extension);

  ApplicationContext& context_;
  int type_;
  std::string singular_;
  std::string plural_;
  std::vector<DefinitionEntry> rows_;
  std::filesystem::path chosen_;
  std::string current_;
  int focus_ = -1;
  bool showBox_ = false;
  bool checked_ = false;
};

}  // namespace quel
