// The "Auto Progress" dialog offscreen: the controls that follow the
// action, Select All, a refused OK and an OK that updates the ticked task.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/plan_services/data_date/progress_update.h"
#include "document/plan_services/ui/progress_update_dialog.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Both tests start from a plan with two tasks, so the dialog's list has a second row on which
// Select All can be seen to work.
class ProgressUpdateDialogTest : public PlanComponentsTest {
 protected:
  ProgressUpdateDialogTest() {
    first = AddTask("P1", 2);
    AddTask("P2", 2);
    // Comes before newDate is worked out, so that the start date read below is the one after the
    // analysis.
    document->RunTimeAnalysis(0, 0);
    newDate = Task(first).Start + 5 * document->SubUnitsPerDay();
  }
  int first = -1;
  int newDate = 0;
  // Qt needs an application object before any widget is made; the fixture takes hold of it before
  // a test body builds its dialog.
  QApplication& app = TestApp();
};

TEST_F(ProgressUpdateDialogTest, TheListAndOptionsFollowTheAction) {
  CProgressUpdate model(*document, newDate, nullptr);
  CProgressUpdateDlg dialog(model);
  dialog.show();
  ASSERT_EQ(dialog.TaskList()->count(), 2);
  EXPECT_EQ(dialog.TaskList()->item(0)->text().left(5), "   P1");
  EXPECT_TRUE(dialog.ApplyButton()->isChecked());
  EXPECT_TRUE(dialog.TaskList()->isEnabled());
  // A radio button reacts only to clicks on its indicator or label. QTest aims at the widget's
  // centre by default, which can miss both in a wide button, so the click goes 8 pixels from the
  // left edge.
  QTest::mouseClick(dialog.NoActionButton(), Qt::LeftButton, {}, QPoint(8, dialog.NoActionButton()->height() / 2));
  // The element type is spelled out because the controls are of different classes, from which no
  // common type could be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{dialog.TaskList(), dialog.SelectAllButton(),
                                                          dialog.ResourcesBox(), dialog.DurationRiskBox(),
                                                          dialog.ResourceRiskBox()})
    EXPECT_FALSE(control->isEnabled());
  QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton, {}, QPoint(8, dialog.ApplyButton()->height() / 2));
  EXPECT_TRUE(dialog.SelectAllButton()->isEnabled());
  QTest::mouseClick(dialog.SelectAllButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.SelectAllButton()->text(), "Unselect All");
  EXPECT_EQ(dialog.TaskList()->item(1)->checkState(), Qt::Checked);
  QTest::mouseClick(dialog.SelectAllButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.SelectAllButton()->text(), "Select All");
  EXPECT_EQ(dialog.TaskList()->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(ProgressUpdateDialogTest, OkNeedsATickThenUpdatesTheTickedTask) {
  CProgressUpdate model(*document, newDate, nullptr);
  CProgressUpdateDlg dialog(model);
  dialog.show();
  // Nothing is ticked yet, so this OK must leave the dialog unaccepted and show one message.
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "You have not selected any tasks to update");
  dialog.TaskList()->item(0)->setCheckState(Qt::Checked);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The new date lies five days after P1's start, so the update is expected to record a finish as
  // well as a start.
  EXPECT_EQ(Task(first).ActualStart, Task(first).Start);
  EXPECT_NE(Task(first).ActualFinish, 0);
}

}  // namespace
}  // namespace quel
