#pragma once
// "Inconsistent Correlations": a run had to repair the coefficients of a
// group of risks; the planner adjusts them for this run only, stores the
// adjusted ones in the plan, or stops the analysis.
#include <QDialog>

#include <string>

#include "core/app/choice_prompt.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class CRiskCorrelationInconsistenciesDlg final : public QDialog {
 public:
  // `changeText` is the sentence that states the change.
  CRiskCorrelationInconsistenciesDlg(const std::string& listText, const std::string& changeText, QWidget* parent);

  // 0 this run only, 1 permanently; read after the dialog ended with OK.
  int Choice() const { return choice_; }
  QPlainTextEdit* List() const { return list_; }
  QLabel* ChangeText() const { return change_; }
  QPushButton* ThisTimeButton() const { return thisTime_; }
  QPushButton* PermanentlyButton() const { return permanently_; }

 private:
  int choice_ = 0;
  QPlainTextEdit* list_ = nullptr;
  QLabel* change_ = nullptr;
  QPushButton* thisTime_ = nullptr;
  QPushButton* permanently_ = nullptr;
};

// Answers the run's repair request (kInconsistentCorrelationsDialogId) with
// the dialog.
ChoicePromptAnswer AskInconsistentCorrelations(const ChoicePromptRequest& request, QWidget* parent);

}  // namespace quel
