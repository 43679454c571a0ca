#pragma once
// The "Rename Task IDs" dialog over TaskRenumber: the selected or all
// tasks, the first new ID (upper case) and the increment (digits, spin
// buttons 1 to 9999). OK closes it only once the tasks are renamed.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel {

class CBrenmoDoc;
class TaskRenumber;

class CTaskRenum final : public QDialog {
 public:
  CTaskRenum(TaskRenumber& model, CBrenmoDoc& plan, QWidget* parent = nullptr);

  QRadioButton* AllTasksButton() const { return all_; }
  QRadioButton* SelectedTasksButton() const { return selected_; }
  QLineEdit* FirstIdBox() const { return firstId_; }
  QLineEdit* IncrementBox() const { return increment_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TaskRenumber& model_;
  QRadioButton* all_ = nullptr;
  QRadioButton* selected_ = nullptr;
  QLineEdit* firstId_ = nullptr;
  QLineEdit* increment_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog modally; true once the tasks are renamed.
bool RunTaskRenumDialog(TaskRenumber& model, CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
