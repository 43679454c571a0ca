#pragma once
// The "Auto Progress" dialog over CProgressUpdate: the two actions, the
// three options, the tasks the new data date overtakes as a check list,
// "Select All", OK and Cancel. The list, the options and "Select All" are
// on only while the update applies actual dates.
#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quel {

class CProgressUpdate;

class CProgressUpdateDlg final : public QDialog {
 public:
  explicit CProgressUpdateDlg(CProgressUpdate& model, QWidget* parent = nullptr);

  QRadioButton* NoActionButton() const { return noAction_; }
  QRadioButton* ApplyButton() const { return apply_; }
  QCheckBox* DurationRiskBox() const { return durationRisk_; }
  QCheckBox* ResourcesBox() const { return resources_; }
  QCheckBox* ResourceRiskBox() const { return resourceRisk_; }
  QListWidget* TaskList() const { return list_; }
  QPushButton* SelectAllButton() const { return selectAll_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 private:
  void UpdateEnabled();
  void ReadControls();

  CProgressUpdate& model_;
  QRadioButton* noAction_ = nullptr;
  QRadioButton* apply_ = nullptr;
  QCheckBox* durationRisk_ = nullptr;
  QCheckBox* resources_ = nullptr;
  QCheckBox* resourceRisk_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Shows the dialog modally; true when it closed with OK. A model with no
// task to list closes at once with OK, storing nothing.
bool RunProgressUpdateDialog(CProgressUpdate& model, QWidget* parent);

}  // namespace quel
