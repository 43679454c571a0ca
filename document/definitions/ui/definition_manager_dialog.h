#pragma once
// The manager of the filter or sort library: the listed definitions with the
// shared ones marked, and the buttons that make, change, delete, copy and
// share them, apply the chosen one to the owner, or switch its filter off.
// What the buttons do is CDocFileManager's; this window shows it. Filters
// are made and changed in the Filter dialog, sorts in the Sort dialog.
#include <QDialog>

#include "document/definitions/definition_manager.h"

class QPushButton;
class QTableWidget;

namespace quel {

class CBrenmoDoc;
class CFilter;

class CDocFileManagerDlg final : public QDialog {
 public:
  // `type`: 2 filters, 3 sorts; any other gives an empty list.
  CDocFileManagerDlg(int type, CBrenmoDoc& document, IDefinitionOwner& owner, QWidget* parent = nullptr);

  CDocFileManager& Manager() { return manager_; }
  // Row 0 of the list is its heading; each other row one definition file.
  QTableWidget& List() { return *list_; }
  QPushButton& ApplyButton() { return *apply_; }
  QPushButton& NewButton() { return *new_; }
  QPushButton& ModifyButton() { return *modify_; }
  QPushButton& DeleteButton() { return *delete_; }
  QPushButton& CopyButton() { return *copy_; }
  QPushButton& ShareButton() { return *share_; }
  QPushButton& ClearButton() { return *clear_; }

  int exec() override;
  // Close: the plan's menu of the type is rebuilt.
  void accept() override;

 private:
  void OnNew();
  void OnModify();
  void OnDelete();
  void OnMakeCopy();
  void OnMakeShared();
  void OnRowClicked(int row);
  // The list and the buttons as the manager now stands.
  void ShowRows();
  void UpdateButtons();
  // The Sort dialog on a new sort or a copy of the working one; true on OK.
  bool EditSort(const CSortSpec* existing);
  // The Filter dialog on a new filter or a copy of the working one (whose
  // file an accepted edit replaces); true on OK.
  bool EditFilter(const CFilter* existing);

  CDocFileManager manager_;
  QTableWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* modify_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* share_ = nullptr;
};

}  // namespace quel
