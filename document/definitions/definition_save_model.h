#pragma once
// What the dialog that names a definition before it is saved does without
// its window: it lists the definitions of the type already in the user and
// the shared folder (user ones first, each folder in its listing order),
// takes a listed name over, gives a listed file a new name in place, deletes
// a listed file, and checks the chosen name. It writes no definition: after
// Save the caller writes to GetDefinitionPath().
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;

class CDocFileSaveModel {
 public:
  struct Row {
    std::string name;
    bool user = true;
  };

  CDocFileSaveModel(ApplicationContext& context, int type);

  int GetType() const { return type_; }
  const std::string& GetExtension() const { return extension_; }
  // "Save Filter", "Please enter a unqiue name for your Filter.", "Existing Filters".
  std::string GetCaption() const;
  std::string GetPromptText() const;
  std::string GetHeaderText() const;

  // The dialog opens: the user folder chosen, no name, the list filled.
  void Open();
  void FillList();
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  const Row& GetRow(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

  bool IsUserFolder() const { return user_; }
  void SetUserFolder(bool user) { user_ = user; }
  const std::string& GetName() const { return name_; }
  // The user typed: the list's selection is cleared.
  void SetName(std::string name);
  // The selected (focus) row; -1 for none.
  int GetFocusRow() const { return focus_; }
  // A listed row chosen: its folder is chosen and its name taken over.
  void SelectRow(int row);

  // Gives the row's file the new name within its folder and fills the list
  // again. A protected file, or a name the file system refuses (one in use,
  // one that would leave the folder), is shown and gives false; the file
  // keeps its name.
  bool RenameRow(int row, std::string_view newName);
  // Deletes the selected row's file, without asking, and fills the list
  // again; a protected file is shown and kept. False when nothing was deleted.
  bool DeleteFocusRow();
  // Checks the name for the chosen folder (asking before an existing
  // definition is overwritten); true: the dialog may close.
  bool Save();
  // "<folder>/<name>.<extension>" of the chosen folder and name.
  std::filesystem::path GetDefinitionPath() const;

 private:
  std::filesystem::path RowPath(int row, std::string_view name) const;

  ApplicationContext& context_;
  int type_;
  std::string extension_;
  std::string singular_;
  std::string plural_;
  std::vector<Row> rows_;
  std::string name_;
  std::string chosen_;
  bool user_ = true;
  int focus_ = -1;
};

}  // namespace quel
