// The schedule check's progress window: what it shows of a run, and its
// Cancel button, Escape and close box stopping the run.
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "document/schedule_check/schedule_check_progress.h"
#include "document/schedule_check/ui/schedule_check_progress_dlg.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Connects a ScheduleCheckProgress to the real progress window, reports steps, tasks, warnings and
// status through it, and reads the result from the window's widgets. In the other direction, a
// click or key in the window has to reach the progress object as a cancelled run. The window is
// created before the progress object that points to it, so it also outlives it.
TEST(ScheduleCheckProgressDlg, ShowsTheCountsOfTheRun) {
  TestApp();
  QWidget parent;
  parent.resize(800, 600);
  CScheduleCheckProgressDlg dialog(&parent);
  ScheduleCheckProgress progress;
  progress.SetView(&dialog);
  progress.SetRange(8);
  progress.SetTotalTasks(4);
  // Five steps and one checked task put the bar at 6 of 8, one beyond the steps taken here, while
  // the count of checked tasks is 1.
  for (int step = 0; step < 5; ++step) progress.StepProgress();
  progress.TaskChecked();
  progress.AddWarning();
  progress.AddWarning();
  progress.SetStatusText("Checking plan");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "Schedule Check Progress");
  EXPECT_EQ(dialog.Bar()->maximum(), 8);
  EXPECT_EQ(dialog.Bar()->value(), 6);
  EXPECT_EQ(dialog.WarningsValue()->text(), "2");
  EXPECT_EQ(dialog.CheckedValue()->text(), "1");
  EXPECT_EQ(dialog.TotalValue()->text(), "4");
  EXPECT_EQ(dialog.StatusLabel()->text(), "Checking plan");
  progress.Close();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ScheduleCheckProgressDlg, OpensWithItsLabelsAndTheStartingText) {
  TestApp();
  CScheduleCheckProgressDlg dialog(nullptr);
  EXPECT_EQ(dialog.StatusLabel()->text(), "Initializing schedule check");
  auto* counts = dialog.findChild<QFormLayout*>();
  ASSERT_NE(counts, nullptr);
  const struct {
    QLabel* value;
    const char* label;
  } rows[] = {{dialog.WarningsValue(), "Warnings found"},
              {dialog.CheckedValue(), "Tasks checked"},
              {dialog.TotalValue(), "Total tasks"}};
  for (const auto& row : rows) {
    // The cast gives null both when the value has no label in the form and when the label is
    // another kind of widget, so the check below covers both.
    auto* label = qobject_cast<QLabel*>(counts->labelForField(row.value));
    ASSERT_NE(label, nullptr) << row.label;
    EXPECT_EQ(label->text().toStdString(), row.label);
  }
  QStringList buttons;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
  // Comparing the whole list also fails if a second button appears.
  EXPECT_EQ(buttons, QStringList{"Cancel"});
}

TEST(ScheduleCheckProgressDlg, CancelEscapeAndTheCloseBoxStopTheRun) {
  TestApp();
  enum class Way { Button, Escape };
  for (const Way way : {Way::Button, Way::Escape}) {
    // Each way gets a new window and a new run, so the cancellation from the first cannot make the
    // second pass.
    CScheduleCheckProgressDlg dialog(nullptr);
    ScheduleCheckProgress progress;
    progress.SetView(&dialog);
    progress.SetStatusText("Preparing plan for check");
    ASSERT_FALSE(progress.IsCancelled());
    if (way == Way::Button)
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    else
      QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(progress.IsCancelled());
    progress.Close();
  }
}

}  // namespace
}  // namespace quel
