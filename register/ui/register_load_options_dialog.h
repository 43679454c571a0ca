#pragma once
// The dialog "Risk Register" that asks how a new register starts: three
// choices and "Don't show this again", answering the engine's request.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QCheckBox;
class QRadioButton;

namespace quel {

class QtPrompt;

class CRiskRegisterLoadOptions final : public QDialog {
  Q_OBJECT

 public:
  CRiskRegisterLoadOptions(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  ChoicePromptAnswer Answer() const;
  QRadioButton* Option(int index) const { return options_[index]; }
  QCheckBox* DontShowAgain() const { return dontShow_; }

 private:
  QRadioButton* options_[3] = {};
  QCheckBox* dontShow_ = nullptr;
};

// Makes the prompt answer the register's load-options request with it.
void RegisterRiskRegisterDialogs(QtPrompt& prompt);

}  // namespace quel
