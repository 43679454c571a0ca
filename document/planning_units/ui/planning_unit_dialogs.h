#pragma once
// The planning-unit dialogs: "Planning Unit" (CPlanningUnitDlg, a choice of
// Day, Hour or Quarter hour) and "Un-supported planning units"
// (CPlanningUnitConversionDlg, Days, Hours or Quarters), each showing the
// typed request the engine asks and answering it with the choice made.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QButtonGroup;
class QComboBox;

namespace quel {

class QtPrompt;

class CPlanningUnitDlg final : public QDialog {
 public:
  CPlanningUnitDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  QComboBox* UnitCombo() const { return units_; }
  ChoicePromptAnswer Answer() const;

 private:
  QComboBox* units_ = nullptr;
};

class CPlanningUnitConversionDlg final : public QDialog {
 public:
  CPlanningUnitConversionDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  QButtonGroup* Units() const { return units_; }
  ChoicePromptAnswer Answer() const;

 private:
  QButtonGroup* units_ = nullptr;
};

// The prompt shows the two requests in these dialogs.
void RegisterPlanningUnitDialogs(QtPrompt& prompt);

}  // namespace quel
