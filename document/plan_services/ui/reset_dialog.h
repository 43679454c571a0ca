#pragma once
// The "Reset" dialog (CResetDlg) answering the Reset command's request:
// which tasks to reset, to which start, and whether suspend and resume
// dates after the data date are removed.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quel {

class ApplicationContext;

class CResetDlg final : public QDialog {
 public:
  CResetDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  // OK without a choice of tasks says so and stays open.
  void accept() override;
  ChoicePromptAnswer Answer() const;
  QRadioButton* TasksButton(int choice) const { return tasks_[choice]; }
  QRadioButton* StartButton(int choice) const { return starts_[choice]; }
  QCheckBox* RemoveSuspendsBox() const { return removeSuspends_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  ApplicationContext& context_;
  QRadioButton* tasks_[3] = {};
  QRadioButton* starts_[3] = {};
  QCheckBox* removeSuspends_ = nullptr;
  QPushButton* ok_ = nullptr;
};

ChoicePromptAnswer AskResetDialog(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent);

}  // namespace quel
