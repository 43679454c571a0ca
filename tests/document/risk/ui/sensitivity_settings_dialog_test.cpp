// The sensitivity settings dialogs offscreen: picks through the task
// fields' browse action change the measured parts and task sets, "Reset to
// Entire Plan" starts over, and the values come back as shown.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "document/risk/ui/sensitivity_settings_dialog.h"
#include "model/fields/task_schedule_fields.h"
#include "platform/ui/widgets/task_edit_ctrl.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Four tasks of the kinds the rules tell apart; the picker hands out the
// next scripted ID.
class SensitivityTaskPlan final : public ITaskEditPlan {
 public:
  // The index is the position in the map's key order, the same order DescribeTask counts in, so
  // the two agree: M1 is 0, N1 is 1 and S1 is 2. An unknown ID gives -1.
  int FindTask(std::string_view id) const override {
    int index = 0;
    for (const auto& [taskId, type] : types) {
      if (taskId == id) return index;
      ++index;
    }
    return -1;
  }
  // Walks to the given position and fills both outputs; index 1 gives "N1" and "N1 - task". An
  // index outside the map returns false and leaves the outputs as they were.
  bool DescribeTask(int index, std::string& id, std::string& text) const override {
    int at = 0;
    for (const auto& [taskId, type] : types)
      if (at++ == index) {
        id = taskId;
        text = taskId + " - task";
        return true;
      }
    return false;
  }
  // Ignores the current text and the parent widget. The scripted ID is not used up, so a second
  // browse without a new script returns it again; with none set the result is an empty optional.
  std::optional<std::string> PickTask(const std::string&, QWidget*) override { return next; }
  // The returned function keeps a pointer to this plan, so the plan must outlive every dialog
  // given it. The fixture's member does, since the dialogs are locals of the test bodies. IDs
  // outside the map count as having no reference.
  SensitivityTaskType Types() const {
    return [this](const std::string& id) {
      const auto found = types.find(id);
      return found == types.end() ? kNoSensitivityReference : found->second;
    };
  }

  std::map<std::string, int> types{{"M1", kTaskStartMilestone}, {"N1", kTaskNormal}, {"S1", kTaskSummary}};
  std::optional<std::string> next;
};

class SensitivityDialogTest : public ::testing::Test {
 protected:
  SensitivityDialogTest() { TestApp(); }
  // Goes through the field's own browse action, so the dialog reacts to the pick by itself. The ID
  // must be scripted before Browse(), which asks the plan for it.
  void Pick(CTaskEditCtrl& field, const std::string& id) {
    plan.next = id;
    field.Browse();
  }
  static std::string Selected(QComboBox& list) { return list.currentText().toStdString(); }

  SensitivityTaskPlan plan;
};

TEST_F(SensitivityDialogTest, TheEntirePlanOffersOnlyDurationAndAllTasks) {
  // Default settings name no task, which the fields show as "<EntirePlan>".
  CRiskSensitivityDlg dialog(&plan, plan.Types(), TaskSensitivitySettings{});
  EXPECT_FALSE(dialog.Measure(0).isEnabled());
  EXPECT_TRUE(dialog.Measure(1).isEnabled());
  EXPECT_FALSE(dialog.Measure(2).isEnabled());
  EXPECT_TRUE(dialog.Measure(1).isChecked());
  ASSERT_EQ(dialog.DurationScope().count(), 1);
  EXPECT_EQ(Selected(dialog.DurationScope()), "All tasks");
  EXPECT_EQ(dialog.DurationTask().Edit().text().toStdString(), "<EntirePlan>");
  EXPECT_EQ(dialog.DurationMethod().count(), 2);
}

TEST_F(SensitivityDialogTest, PicksFollowTheReferenceRules) {
  CRiskSensitivityDlg dialog(&plan, plan.Types(), TaskSensitivitySettings{});
  // The default measure 1 is not allowed for a start milestone, so the check has to move to 0 and
  // not stay on a disabled button.
  Pick(dialog.DurationTask(), "M1");
  EXPECT_FALSE(dialog.Measure(1).isEnabled());
  EXPECT_TRUE(dialog.Measure(0).isChecked());

  // The measure moves with the kind of task: 0 for the milestone M1, 2 for the normal task N1 and,
  // further down, 1 for the summary S1.
  Pick(dialog.DurationTask(), "N1");
  EXPECT_TRUE(dialog.Measure(2).isChecked());
  ASSERT_EQ(dialog.DurationScope().count(), 2);
  // "All tasks" was chosen and stays.
  EXPECT_EQ(Selected(dialog.DurationScope()), "All tasks");
  // Entry 0 of N1's two. In the summary's list of three, entry 0 is "Child tasks only", so the
  // next pick shows that the choice is kept by its meaning and not by its position.
  dialog.DurationScope().setCurrentIndex(0);
  ASSERT_EQ(Selected(dialog.DurationScope()), "Logical predecessors only");
  // A summary keeps "Logical predecessors only".
  Pick(dialog.DurationTask(), "S1");
  EXPECT_EQ(dialog.DurationScope().count(), 3);
  EXPECT_EQ(Selected(dialog.DurationScope()), "Logical predecessors only");
  EXPECT_TRUE(dialog.Measure(1).isChecked());
  // "Child tasks only" is not offered for a normal task: the top entry.
  dialog.DurationScope().setCurrentIndex(0);
  ASSERT_EQ(Selected(dialog.DurationScope()), "Child tasks only");
  Pick(dialog.DurationTask(), "N1");
  EXPECT_EQ(Selected(dialog.DurationScope()), "Logical predecessors only");

  Pick(dialog.CostTask(), "S1");
  EXPECT_EQ(dialog.CostScope().count(), 3);
  const TaskSensitivitySettings values = dialog.Values();
  EXPECT_EQ(values.durationTask, "N1");
  EXPECT_EQ(values.costTask, "S1");
  EXPECT_EQ(values.measure, 2);
  // The stored scope is not the list position: "Logical predecessors only" is entry 0 in N1's list
  // but comes back as 1.
  EXPECT_EQ(values.durationScope, 1);
  // Nobody chose from the cost list, so its scope is still the default 0 although S1 was picked.
  EXPECT_EQ(values.costScope, 0);
}

TEST_F(SensitivityDialogTest, ResetToEntirePlanStartsOver) {
  // The starting values differ from what a reset gives, so each check after the click can fail if
  // the reset skips something.
  TaskSensitivitySettings start;
  start.durationTask = "N1";
  start.costTask = "S1";
  start.measure = 2;
  start.durationScope = 1;
  start.costScope = 2;
  start.durationMethod = 1;
  CRiskSensitivityDlg dialog(&plan, plan.Types(), start);
  // Loading must not let the reference rules alter values that fit their tasks: what went in comes
  // out before anything is clicked.
  EXPECT_EQ(dialog.Values(), start);
  QTest::mouseClick(&dialog.ResetButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.DurationTask().Edit().text().toStdString(), "<EntirePlan>");
  EXPECT_EQ(dialog.CostTask().Edit().text().toStdString(), "<EntirePlan>");
  EXPECT_TRUE(dialog.Measure(1).isChecked());
  EXPECT_EQ(Selected(dialog.DurationScope()), "All tasks");
  EXPECT_EQ(Selected(dialog.CostScope()), "All tasks");
  // The reset covers tasks, measure and scopes but leaves the method as it was chosen.
  EXPECT_EQ(dialog.Values().durationMethod, 1);
}

TEST_F(SensitivityDialogTest, TheRiskDialogAppliesTheDurationRulesToItsRadios) {
  RiskSensitivitySettings start;
  // Only the cost task is set. The radios must still follow the duration task, here the entire
  // plan, so measure 0 is off.
  start.costTask = "N1";
  CRiskSensitivityRisksDlg dialog(&plan, plan.Types(), start);
  EXPECT_FALSE(dialog.Measure(0).isEnabled());
  EXPECT_TRUE(dialog.Measure(1).isChecked());
  Pick(dialog.DurationTask(), "M1");
  EXPECT_TRUE(dialog.Measure(0).isChecked());
  EXPECT_FALSE(dialog.Measure(1).isEnabled());
  const RiskSensitivitySettings values = dialog.Values();
  EXPECT_EQ(values.durationTask, "M1");
  // Picking a duration task leaves the cost task alone.
  EXPECT_EQ(values.costTask, "N1");
  EXPECT_EQ(values.measure, 0);
}

TEST_F(SensitivityDialogTest, HelpIsThereOnlyWhenGiven) {
  // Searches by button role, not by label, so the text on the button does not matter. Returns null
  // when no button box has a help button.
  const auto helpButton = [](QDialog& dialog) {
    QPushButton* found = nullptr;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::HelpRole) found = qobject_cast<QPushButton*>(button);
    return found;
  };
  CRiskSensitivityDlg without(&plan, plan.Types(), TaskSensitivitySettings{});
  EXPECT_EQ(helpButton(without), nullptr);
  int asked = 0;
  CRiskSensitivityDlg with(&plan, plan.Types(), TaskSensitivitySettings{});
  // Both dialogs share one counter, so the 2 at the end stands for one call from each click.
  with.SetHelp([&asked] { ++asked; });
  CRiskSensitivityRisksDlg risks(&plan, plan.Types(), RiskSensitivitySettings{});
  risks.SetHelp([&asked] { ++asked; });
  // The casts give both pointers one type, which a braced list in a range-for needs.
  for (QDialog* dialog : {static_cast<QDialog*>(&with), static_cast<QDialog*>(&risks)}) {
    dialog->show();
    QPushButton* help = helpButton(*dialog);
    // Stops the test here, because the click below would use a null pointer.
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    // Asking for help must not close the dialog as OK or Cancel would.
    EXPECT_TRUE(dialog->isVisible());
  }
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace quel
