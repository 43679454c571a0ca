// The register wizard offscreen: Cancel on the introduction and on a step,
// the band count reaching the scheme, a risk entered and added, a task
// ticked on the last step, and File > Launch Risk Register Wizard... of the
// register window handing the risks over at Finish.
#include "register/wizard/ui/register_wizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "document/task_select/ui/task_collection_dlg.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/ui/risk_register_window.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"
#include "register/wizard/wizard_sheet.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/when_modal_opens.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Builds the chain the wizard works on: a plan with one task, a register dialog over it, a wizard
// sheet over the dialog and the window over the sheet. Tests drive the window and then check the
// sheet and the register behind it.
class RegisterWizardWindowTest : public ::testing::Test {
 protected:
  // The widgets are created in the body, after TestApp(), because Qt needs an application object
  // before the first widget. The profile entry is written before the register dialog exists, so
  // its load options setting is already 0 when the dialog is built.
  RegisterWizardWindowTest() {
    TestApp();
    plan.Context().SetPrompt(prompt);
    plan.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    CTask task;
    task.ID = "T1";
    task.Description = "Dig";
    // Durations are held in sub-units, so five days are multiplied by the plan's sub-units per
    // day.
    task.CalculatedDuration = 5 * plan.Doc().SubUnitsPerDay();
    EXPECT_TRUE(plan.Doc().AppendTask(task, false));
    reg = std::make_unique<CRiskRegisterDlg>(&plan.Doc(), false);
    sheet = std::make_unique<CRiskRegisterWizardSheet>(*reg);
    wizard = std::make_unique<CRiskRegisterWizard>(*sheet, plan.Doc());
    wizard->show();
    wizard->restart();
  }
  void Next() { wizard->next(); }

  // The order matters at teardown: members are destroyed in reverse, so the wizard goes before the
  // sheet it refers to, the sheet before the register, and the register before the plan.
  RegisterTestPlan plan;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CRiskRegisterDlg> reg;
  std::unique_ptr<CRiskRegisterWizardSheet> sheet;
  std::unique_ptr<CRiskRegisterWizard> wizard;
};

// Escape reaches the dialog as a reject. No answer is scripted, and the empty message list proves
// that leaving from the first page asks nothing.
TEST_F(RegisterWizardWindowTest, CancelOnTheIntroductionClosesWithoutAQuestion) {
  QTest::keyClick(wizard.get(), Qt::Key_Escape);
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_TRUE(sheet->m_bCancelled);
  EXPECT_TRUE(prompt->Messages().empty());
}

// Past the introduction, reject() asks first. No must leave the window, the page and the chosen
// count untouched and must not set m_bCancelled; Yes then closes the same window, so a refused
// cancel can be repeated.
TEST_F(RegisterWizardWindowTest, NoToTheCancelQuestionKeepsTheStepAndItsData) {
  Next();
  wizard->BandCount(WizardScale::probability)->setCurrentIndex(1);
  prompt->Script(PromptResult::No);
  wizard->reject();
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_FALSE(sheet->m_bCancelled);
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_EQ(wizard->currentId(), CRiskRegisterWizard::kBands);
  EXPECT_EQ(wizard->BandCount(WizardScale::probability)->currentText(), "3");
  // The zero band is in the grid but not shown.
  EXPECT_TRUE(wizard->BandGrid(WizardScale::probability)->isRowHidden(1));
  // The model has 5 rows for 3 chosen bands, the hidden row 1 among them, so the row count must
  // not be read as the band count.
  EXPECT_EQ(wizard->BandGrid(WizardScale::probability)->ItemModel().rowCount(), 5);
  prompt->Script(PromptResult::Yes);
  wizard->reject();
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_TRUE(sheet->m_bCancelled);
}

TEST_F(RegisterWizardWindowTest, BandsReachTheSchemeAndRisksAreEnteredAndTicked) {
  Next();
  wizard->BandCount(WizardScale::probability)->setCurrentIndex(1);
  Next();
  ASSERT_EQ(wizard->currentId(), CRiskRegisterWizard::kCalibration);
  // Leaving the band step is what writes to the register's scheme: index 1 stands for "3", and
  // three probability levels are there once the next page shows.
  EXPECT_EQ(reg->m_PID.probabilityLevels.GetCount(), 3);
  EXPECT_EQ(wizard->ProbabilityGrid()->ItemModel().columnCount(), 5);
  Next();
  ASSERT_EQ(wizard->currentId(), CRiskRegisterWizard::kRisks);
  // The step opens on a blank risk that already counts as 1 of 1, so there is nothing to step to
  // or delete yet.
  EXPECT_EQ(wizard->Position()->text(), "Risk 1 of 1");
  EXPECT_TRUE(wizard->EntryButton("Add Risk")->isEnabled());
  EXPECT_FALSE(wizard->EntryButton("<")->isEnabled());
  EXPECT_FALSE(wizard->EntryButton(">")->isEnabled());
  EXPECT_FALSE(wizard->EntryButton("Delete Risk")->isEnabled());
  // A title without an ID stays on the step.
  QTest::keyClicks(wizard->RiskTitle(), "Flood");
  Next();
  EXPECT_EQ(wizard->currentId(), CRiskRegisterWizard::kRisks);
  EXPECT_EQ(prompt->Messages().back().text, "The Risk ID cannot be blank.");
  QTest::keyClicks(wizard->RiskId(), "R1");
  // An assessment choice keeps what was typed and rescores at once.
  const QString topScore = wizard->ScoreBox()->text();
  GridWidget* assessment = wizard->AssessmentGrid();
  // The edit goes through the model with EditRole, as a cell editor would do it. The score was
  // read beforehand so that the change can be seen, and the typed ID and title must survive the
  // refresh.
  ASSERT_TRUE(assessment->ItemModel().setData(assessment->ItemModel().index(0, 1), "L", Qt::EditRole));
  EXPECT_EQ(wizard->RiskId()->text(), "R1");
  EXPECT_EQ(wizard->RiskTitle()->text(), "Flood");
  EXPECT_NE(wizard->ScoreBox()->text(), topScore);
  wizard->EntryButton("Add Risk")->click();
  EXPECT_EQ(wizard->Position()->text(), "Risk 2 of 2");
  EXPECT_TRUE(wizard->RiskId()->text().isEmpty());
  EXPECT_FALSE(wizard->ScoreBox()->text().isEmpty());
  Next();
  // The blank second risk does not hold up the step and is not listed: the grid has a heading row
  // and R1, two rows in all.
  ASSERT_EQ(wizard->currentId(), CRiskRegisterWizard::kTasks);
  GridWidget* risks = wizard->RiskGrid();
  ASSERT_EQ(risks->ItemModel().rowCount(), 2);
  EXPECT_EQ(risks->ItemModel().index(1, 0).data().toString(), "R1");
  EXPECT_FALSE(wizard->Selector()->isEnabled());
  risks->setCurrentIndex(risks->ItemModel().index(1, 1));
  EXPECT_TRUE(wizard->Selector()->isEnabled());
  // Compares addresses: the task page must work on the very risk object held in the list of new
  // risks, so that ticks made there belong to that risk.
  EXPECT_EQ(sheet->page4.Current(), sheet->page3.m_listNewRisks.front().get());
}

// Runs the whole path from the menu command: the wizard opens modally, a risk is typed in, and
// after Finish the register holds it and counts as modified while its window stays open.
TEST(RegisterWizardLaunchTest, TheRegisterWindowTakesTheRisksAtFinish) {
  TestApp();
  RegisterTestPlan plan;
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  plan.Context().SetPrompt(prompt);
  plan.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
  CRiskRegisterDlg reg(&plan.Doc(), false);
  CRiskRegisterWindow window(reg, plan.Context().GetProfile());
  window.show();
  ASSERT_TRUE(window.Start());
  // The script is registered before the command because OnCommand does not return until the modal
  // wizard has closed. Three steps lead over the bands and the calibration to the risks, the
  // fourth to the tasks, where accept() finishes.
  WhenModalOpens<CRiskRegisterWizard>([](CRiskRegisterWizard& wizard) {
    wizard.next();
    wizard.next();
    wizard.next();
    QTest::keyClicks(wizard.RiskId(), "R7");
    QTest::keyClicks(wizard.RiskTitle(), "Late permit");
    wizard.next();
    wizard.accept();
  });
  EXPECT_TRUE(reg.OnCommand(register_cmd::kLaunchWizard));
  ASSERT_EQ(reg.m_listRisks.size(), 1u);
  EXPECT_EQ(reg.m_listRisks[0]->ID, "R7");
  EXPECT_EQ(reg.m_listRisks[0]->Title, "Late permit");
  EXPECT_TRUE(reg.IsModified());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.Ended());
}

}  // namespace
}  // namespace quel
