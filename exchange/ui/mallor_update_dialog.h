#pragma once
// "Varendel Mappings" (CMallorUpdateDlg): which task fields of the plan go
// to which activity codes and custom data items of the older planner's
// project, the mapping files, another project, and Update Now, which writes
// the batch file, starts the planner's batch program and waits, under the
// wait cursor, until it ends or the user presses Escape. What the rows and
// buttons do is MallorUpdateModel's.
#include <QDialog>

#include "exchange/olderplanner/mallor_update_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class OutsideProgram;

class CMallorUpdateDlg final : public QDialog {
 public:
  explicit CMallorUpdateDlg(CBrenmoDoc& plan, QWidget* parent = nullptr);

  MallorUpdateModel& Model() { return model_; }
  QListWidget& Rows() { return *rows_; }
  QComboBox& Fields() { return *fields_; }
  QComboBox& Items() { return *items_; }
  QLineEdit& PathEdit() { return *path_; }
  QLineEdit& ProjectEdit() { return *project_; }
  QCheckBox& ApplyToNewPlans() { return *applyToNew_; }
  QPushButton& AddButton() { return *add_; }
  QPushButton& RemoveButton() { return *remove_; }
  QPushButton& UpdateNowButton() { return *updateNow_; }
  QPushButton& SaveButton() { return *save_; }
  QPushButton& LoadButton() { return *load_; }
  QPushButton& BrowseButton() { return *browse_; }
  // While Update Now runs: writing the file and waiting for the program.
  bool IsWaiting() const { return waiting_; }

  void OnAdd();
  void OnRemove();
  void OnSave();
  void OnLoad();
  void OnBrowse();
  void OnUpdateNow();
  void accept() override;
  // Cancel; while Update Now waits, Escape (or the close box) only ends
  // the wait.
  void reject() override;

 private:
  // The lists, rows and target as the model has them.
  void ShowLists();
  void ShowRows(int selected);
  void WaitForBatchProgram(OutsideProgram& program);

  CBrenmoDoc& plan_;
  MallorUpdateModel model_;
  QGroupBox* mappings_ = nullptr;
  QGroupBox* target_ = nullptr;
  QListWidget* rows_ = nullptr;
  QComboBox* fields_ = nullptr;
  QComboBox* items_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLineEdit* project_ = nullptr;
  QCheckBox* applyToNew_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* updateNow_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* browse_ = nullptr;
  bool waiting_ = false;
  bool stopWaiting_ = false;
};

// The dialog for the plan, run modally over `parent`.
void ShowMallorUpdateDialog(CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
