#pragma once
// "Format Columns": the fields a column can show (grouped or alphabetic) on
// the left, the list's columns on the right, and the buttons that add,
// remove and move columns. OK gives the list the new columns; Cancel leaves
// it as it was.
#include <QDialog>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace quel {

class CTaskFields;
class FormatColumnsModel;
struct TaskSelectorColumn;

class CTaskSelectorFormatColumnsDlg final : public QDialog {
 public:
  CTaskSelectorFormatColumnsDlg(const CTaskFields& fields, std::vector<TaskSelectorColumn>& columns,
                                QWidget* parent = nullptr);
  ~CTaskSelectorFormatColumnsDlg() override;

  QTabBar& Tabs() { return *tabs_; }
  QTreeWidget& FieldGrid() { return *fieldGrid_; }
  QListWidget& ColumnGrid() { return *columnGrid_; }
  QPushButton& AddButton() { return *add_; }
  QPushButton& RemoveButton() { return *remove_; }
  QPushButton& UpButton() { return *up_; }
  QPushButton& DownButton() { return *down_; }
  FormatColumnsModel& Model() { return *model_; }

  void accept() override;

 private:
  void FillFields();
  void FillColumns(int current);
  void OnAdd();
  void OnRemove();
  void OnMove(bool up);

  std::unique_ptr<FormatColumnsModel> model_;
  QTabBar* tabs_;
  QTreeWidget* fieldGrid_;
  QListWidget* columnGrid_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace quel
