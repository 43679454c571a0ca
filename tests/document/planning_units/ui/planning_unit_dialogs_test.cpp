// The planning-unit dialogs offscreen, as the Qt prompt shows them for the
// engine's typed requests: "Planning Unit" opens on the plan's unit and
// answers the unit chosen; the conversion dialog confirmed without a click
// answers Days.
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

#include "core/app/choice_prompt.h"
#include "document/plan_services/planning_unit_command.h"
#include "document/planning_units/planning_unit_question.h"
#include "document/planning_units/ui/planning_unit_dialogs.h"
#include "platform/ui/qt_prompt.h"
#include "tests/document/options/ui/options_dialog_fixture.h"

namespace quel {
namespace {

using PlanningUnitDialogsTest = OptionsDialogTest;

TEST_F(PlanningUnitDialogsTest, ThePlanningUnitDialogOpensOnThePlansUnit) {
  CPlanningUnitDlg dialog(MakePlanningUnitRequest(24));
  ASSERT_EQ(dialog.UnitCombo()->count(), 3);
  EXPECT_EQ(dialog.UnitCombo()->itemText(2), "Quarter hour");
  EXPECT_EQ(dialog.UnitCombo()->currentIndex(), 1);
  dialog.UnitCombo()->setCurrentIndex(2);
  EXPECT_EQ(dialog.Answer().selections, std::vector<int>{2});
}

TEST_F(PlanningUnitDialogsTest, TheConversionDialogConfirmedWithoutAClickGivesDays) {
  CPlanningUnitConversionDlg dialog(MakePlanningUnitQuestion(48));
  EXPECT_EQ(dialog.windowTitle(), "Un-supported planning units");
  ASSERT_EQ(dialog.Units()->buttons().size(), 3);
  EXPECT_EQ(dialog.Units()->checkedId(), 0);
  EXPECT_EQ(dialog.Answer().selections, std::vector<int>{0});
  dialog.Units()->button(1)->click();
  EXPECT_EQ(dialog.Answer().selections, std::vector<int>{1});
}

TEST_F(PlanningUnitDialogsTest, TheQtPromptShowsTheRequestsInTheirOwnDialogs) {
  QtPrompt shown;
  RegisterPlanningUnitDialogs(shown);
  // OK on whichever dialog comes up, as it opened.
  QTimer::singleShot(50, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      EXPECT_NE(dialog->findChild<QComboBox*>(), nullptr);
      dialog->accept();
    }
  });
  const ChoicePromptAnswer answer = shown.AskChoice(MakePlanningUnitRequest(96));
  EXPECT_EQ(answer.result, kChoicePromptOk);
  EXPECT_EQ(answer.selections, std::vector<int>{2});
}

}  // namespace
}  // namespace quel
