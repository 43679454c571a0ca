#pragma once
// The "Resources" dialog of one task: its assignments in a grid of resource
// ID, description and quantity, with an empty row for adding one, and a
// Delete button. Accepted cell edits go into the task at once; Cancel puts
// the task back as it was. Also the "Select a Resource" list.
#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace quel {

class GridWidget;
class ResourcePickList;
class TaskResourcesEdit;

class CTopEditResDlg final : public QDialog {
 public:
  explicit CTopEditResDlg(TaskResourcesEdit& edit, QWidget* parent = nullptr);

  GridWidget& GridView() { return *grid_; }
  QPushButton* DeleteButton() const { return delete_; }

  void reject() override;

 private:
  TaskResourcesEdit& edit_;
  GridWidget* grid_ = nullptr;
  QPushButton* delete_ = nullptr;
};

class CTopEditResResDlg final : public QDialog {
 public:
  // The list opens on its selected entry; choosing another changes it.
  explicit CTopEditResResDlg(ResourcePickList& list, QWidget* parent = nullptr);

  QTreeWidget* ListBox() const { return listBox_; }

  // OK with no entry selected closes as Cancel.
  void accept() override;

 private:
  ResourcePickList& list_;
  QTreeWidget* listBox_ = nullptr;
};

// The dialogs as the program runs them (modal); true when closed with OK.
bool RunTaskResourcesDialog(TaskResourcesEdit& edit, QWidget* parent);
bool RunSelectResourceDialog(ResourcePickList& list, QWidget* parent);

}  // namespace quel
