#pragma once
// The "Baseline" dialog (CPlanTargetDlg) answering the Baseline command's
// request: which tasks, and the switches of what is copied. The budget cost
// switch is not shown and stays on.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quel {

class ApplicationContext;

class CPlanTargetDlg final : public QDialog {
 public:
  CPlanTargetDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  // The dialog's answer as it stands (OK's result).
  ChoicePromptAnswer Answer() const;
  QRadioButton* ScopeButton(int scope) const { return scopes_[scope]; }
  QCheckBox* SwitchBox(int index) const { return switches_[index]; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QRadioButton* scopes_[3] = {};
  QCheckBox* switches_[4] = {};
  QPushButton* ok_ = nullptr;
};

ChoicePromptAnswer AskBaselineDialog(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent);

}  // namespace quel
