// The quick risk frame and its duration page offscreen: the page shown,
// its caption and frame, Enter, the scope taken from a real Gantt chart,
// refusals that keep it open and the settings the next opening shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "document/risk/quick/ui/quick_risk_view_scope.h"
#include "document/risk/quick/ui/risk_quick_dialog.h"
#include "document/risk/quick/ui/risk_quick_simple_page.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/risk/quick/ui/quick_risk_ui_fixture.h"

namespace quel {
namespace {

// A stand-in for the templated page: it records its OK action.
class RecordingTemplatedPage final : public CRiskQuickPage {
 public:
  explicit RecordingTemplatedPage(QWidget* parent) : CRiskQuickPage(parent) { setMinimumSize(300, 200); }
  // Only counts and leaves the frame alone, so a test can see that Enter by itself does not close
  // the frame.
  void OnOK() override { ++oks; }
  int oks = 0;
};

// Adds a recording page factory, typing into a spin box and access to a task's duration risk to
// the plan fixture.
class RiskQuickDialogTest : public QuickRiskDialogFixture {
 protected:
  // The frame creates the page itself, so the factory passes it out through the caller's pointer.
  // The lambda keeps a copy of that address, so the variable behind it must live at least until
  // the factory has run.
  static CRiskQuickDlg::TemplatedPageFactory RecordingPages(RecordingTemplatedPage** made) {
    return [made](CRiskQuickDlg& frame, CBrenmoDoc&, const QuickRiskViewScope&, const std::string&) {
      *made = new RecordingTemplatedPage(&frame);
      return *made;
    };
  }
  // Clears the box before the key events, which would otherwise add to the old text.
  static void TypeInto(QuickRiskSpinEdit* box, const QString& text) {
    box->SetText(QString());
    QTest::keyClicks(box, text);
  }
  // DurationRisk is an index into the plan's risks, and -1 stands for a task without one.
  const CRisk* RiskOf(int task) { return plan->GetRisk(plan->GetTask(task)->DurationRisk); }
};

TEST_F(RiskQuickDialogTest, DurationModeShowsTheFixedDurationPage) {
  CRiskQuickDlg frame(*plan, {}, false);
  frame.show();
  EXPECT_EQ(frame.windowTitle(), "Duration Quick Risk");
  EXPECT_FALSE(frame.IsTemplatedMode());
  EXPECT_TRUE(frame.DurationPage()->isVisible());
  // Equal minimum and maximum sizes are how Qt expresses a window of fixed size.
  EXPECT_EQ(frame.minimumSize(), frame.maximumSize()) << "cannot be resized";
  EXPECT_FALSE(frame.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // Opened without a Gantt chart: only all tasks.
  EXPECT_TRUE(frame.DurationPage()->ScopeButton(kQuickRiskAllTasks)->isChecked());
  EXPECT_FALSE(frame.DurationPage()->ScopeButton(kQuickRiskFilteredTasks)->isEnabled());
  EXPECT_FALSE(frame.DurationPage()->ScopeButton(kQuickRiskSelectedTasks)->isEnabled());
  QComboBox* types = frame.DurationPage()->DistributionBox();
  ASSERT_EQ(types->count(), 4);
  EXPECT_EQ(types->itemText(3), "Enhanced");
  // Each entry carries its risk type code as item data, so the type does not have to equal the
  // entry's position.
  EXPECT_EQ(types->itemData(2).toInt(), kRiskTypeBetaPert);
}

TEST_F(RiskQuickDialogTest, TemplatedModeShowsAResizableFrameAndEnterGoesToTheShownPage) {
  // Starts as null, so the ASSERT below proves that the frame called the factory.
  RecordingTemplatedPage* templated = nullptr;
  CRiskQuickDlg frame(*plan, {}, true, "rules.qrt", RecordingPages(&templated));
  frame.show();
  ASSERT_NE(templated, nullptr);
  EXPECT_EQ(frame.windowTitle(), "Templated Quick Risk");
  EXPECT_TRUE(templated->isVisible());
  EXPECT_FALSE(frame.DurationPage()->isVisible());
  EXPECT_TRUE(frame.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_NE(frame.minimumSize(), frame.maximumSize());
  // The key goes to the frame, not to the page; the counter shows that the frame passes it on.
  QTest::keyClick(&frame, Qt::Key_Return);
  EXPECT_EQ(templated->oks, 1);
  EXPECT_TRUE(frame.isVisible()) << "the page decides when the frame ends";

  // Switching must also undo the resizable state, not just swap the visible page.
  frame.SwitchMode();
  EXPECT_EQ(frame.windowTitle(), "Duration Quick Risk");
  EXPECT_TRUE(frame.DurationPage()->isVisible());
  EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
}

TEST_F(RiskQuickDialogTest, EnterInAPercentageAppliesTheRisksAndEndsTheFrameWithOk) {
  const int task = AddTask("A", 10);
  CRiskQuickDlg frame(*plan, {}, false);
  frame.show();
  QTest::keyClick(frame.DurationPage()->MaximumBox(), Qt::Key_Return);
  EXPECT_EQ(frame.result(), QDialog::Accepted);
  ASSERT_NE(RiskOf(task), nullptr);
  // The untouched maximum is 125 percent, and the result is rounded to the nearest whole sub-unit
  // with halves going up: 12.5 would become 13.
  EXPECT_DOUBLE_EQ(RiskOf(task)->Param(kRiskParamMax), std::floor(Days(10) * 1.25 + 0.5));
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(RiskQuickDialogTest, OrderAndRangeFaultsKeepThePageOpenWithNothingApplied) {
  const int task = AddTask("A", 10);
  CRiskQuickDlg frame(*plan, {}, false);
  frame.show();
  CRiskQuickDlgSimple& page = *frame.DurationPage();
  // 80 over 70 breaks the order while both values are in range. The next round repairs the order
  // with 100 and goes one past the upper limit with 100001, so each click meets exactly one fault.
  TypeInto(page.MinimumBox(), "80");
  TypeInto(page.MostLikelyBox(), "70");
  QTest::mouseClick(page.OkButton(), Qt::LeftButton);
  TypeInto(page.MostLikelyBox(), "100");
  TypeInto(page.MaximumBox(), "100001");
  QTest::mouseClick(page.OkButton(), Qt::LeftButton);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Most Likely can not be less than Minimum!",
                                                  "Please enter an integer between 0 and 100000."}));
  EXPECT_TRUE(frame.isVisible());
  // Still the index for no risk, so neither refused click reached the plan.
  EXPECT_EQ(plan->GetTask(task)->DurationRisk, -1);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskMinPercent", -1), -1) << "nothing stored";
}

TEST_F(RiskQuickDialogTest, TheSpinsStepInsideTheirRangeWhileTypingGoesBeyond) {
  CRiskQuickDlg frame(*plan, {}, false);
  frame.show();
  QuickRiskSpinEdit* maximum = frame.DurationPage()->MaximumBox();
  TypeInto(maximum, "499");
  // 499 + 5 would be 504; stepping stops at 500. Typing is not held to that limit, and the 9000
  // below stays because the page checks typed values only on OK, against 100000.
  maximum->stepBy(5);
  EXPECT_EQ(maximum->Text(), "500");
  TypeInto(maximum, "9000");
  EXPECT_EQ(maximum->Text(), "9000");
}

TEST_F(RiskQuickDialogTest, TheNextOpeningShowsTheLastOksSettings) {
  AddTask("A", 10);
  {
    // This frame is gone at the end of the block, so the second one can take its values only from
    // what OK stored.
    CRiskQuickDlg frame(*plan, {}, false);
    frame.show();
    CRiskQuickDlgSimple& page = *frame.DurationPage();
    TypeInto(page.MinimumBox(), "50");
    TypeInto(page.MostLikelyBox(), "90");
    TypeInto(page.MaximumBox(), "300");
    page.OverwriteBox()->setChecked(true);
    // Entry 3 is the last of the four distributions, so a page falling back to another entry would
    // be noticed.
    page.DistributionBox()->setCurrentIndex(3);
    QTest::keyClicks(page.NoteBox(), "monsoon");
    QTest::mouseClick(page.OkButton(), Qt::LeftButton);
    ASSERT_EQ(frame.result(), QDialog::Accepted);
  }
  CRiskQuickDlg again(*plan, {}, false);
  // The second frame is never shown: its boxes are filled while it is built.
  const CRiskQuickDlgSimple& page = *again.DurationPage();
  EXPECT_EQ(page.MinimumBox()->Text(), "50");
  EXPECT_EQ(page.MostLikelyBox()->Text(), "90");
  EXPECT_EQ(page.MaximumBox()->Text(), "300");
  EXPECT_TRUE(page.OverwriteBox()->isChecked());
  EXPECT_EQ(page.DistributionBox()->currentIndex(), 3);
  EXPECT_EQ(page.NoteBox()->text(), "monsoon");
}

TEST_F(RiskQuickDialogTest, CancelLeavesThePlanAsItWas) {
  const int task = AddTask("A", 10);
  // Adding the task may have marked the plan, so the flag is cleared afterwards and then reports
  // only what the dialog does.
  plan->SetModifiedFlag(false);
  CRiskQuickDlg frame(*plan, {}, false);
  frame.show();
  QTest::mouseClick(frame.DurationPage()->CancelButton(), Qt::LeftButton);
  EXPECT_EQ(frame.result(), QDialog::Rejected);
  EXPECT_FALSE(plan->IsModified());
  EXPECT_EQ(plan->GetTask(task)->DurationRisk, -1);
}

TEST_F(RiskQuickDialogTest, AFilteredChartOpensOnItsTasksAndAppliesOnlyToThem) {
  const int a = AddTask("A", 10);
  const int b = AddTask("B", 10);
  // The filter must be in place before the scope is taken from the chart in the next step.
  FilterChartTo("B");
  CRiskQuickDlg frame(*plan, QuickRiskScopeOfView(&Chart()), false);
  frame.show();
  EXPECT_TRUE(frame.DurationPage()->ScopeButton(kQuickRiskFilteredTasks)->isChecked());
  QTest::mouseClick(frame.DurationPage()->OkButton(), Qt::LeftButton);
  EXPECT_EQ(plan->GetTask(a)->DurationRisk, -1);
  EXPECT_NE(plan->GetTask(b)->DurationRisk, -1);
}

TEST_F(RiskQuickDialogTest, SelectedRowsOpenOnTheSelectionAndUndoTakesTheWholeRunBack) {
  const int a = AddTask("A", 10);
  const int b = AddTask("B", 10);
  const int c = AddTask("C", 10);
  // Rows count from 0, so 1 to 2 are B and C, and A stays outside the scope.
  SelectChartRows(1, 2);
  CRiskQuickDlg frame(*plan, QuickRiskScopeOfView(&Chart()), false);
  frame.show();
  EXPECT_TRUE(frame.DurationPage()->ScopeButton(kQuickRiskSelectedTasks)->isChecked());
  QTest::mouseClick(frame.DurationPage()->OkButton(), Qt::LeftButton);
  EXPECT_EQ(plan->GetTask(a)->DurationRisk, -1);
  EXPECT_NE(plan->GetTask(b)->DurationRisk, -1);
  EXPECT_NE(plan->GetTask(c)->DurationRisk, -1);
  // Two risks were added but only one step recorded. An ASSERT, because the single OnUndo below
  // has to take back both.
  ASSERT_EQ(UndoSteps(), 1);
  plan->OnUndo();
  EXPECT_EQ(plan->GetTask(b)->DurationRisk, -1);
  EXPECT_EQ(plan->GetTask(c)->DurationRisk, -1);
  // Redo must bring the risks back as well, which shows that the step keeps enough to go both
  // ways.
  plan->OnRedo();
  EXPECT_NE(plan->GetTask(c)->DurationRisk, -1);
}

}  // namespace
}  // namespace quel
