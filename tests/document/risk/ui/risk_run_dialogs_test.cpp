// The run, test-run and convergence dialogs offscreen: what they show of
// the plan, and values they refuse with a message while staying open.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "document/risk/risk_run_commands.h"
#include "document/risk/ui/risk_converge_dialog.h"
#include "document/risk/ui/risk_run_dialog.h"
#include "document/risk/ui/risk_test_run_dialog.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Tests here build a dialog over the base fixture's plan, drive its widgets directly and read back
// the dialog's result, the plan's settings or the recorded prompts. The dialogs are shown with
// show() or accepted by hand, never run with exec(), so control stays in the test while a dialog
// is open. A fresh QDialog already has the result Rejected, so a refusal is proved by the message
// or by the dialog still being visible, not by the result alone.
class RiskRunDialogs : public RiskRunFixture {
 protected:
  // Qt needs an application object before the first widget exists; the fixture's constructor runs
  // before a test body builds its dialog.
  RiskRunDialogs() { TestApp(); }
  // Gives an empty string when nothing was shown, because back() on an empty list is undefined.
  std::string LastMessage() {
    const auto& shown = context.Prompt().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }
  std::size_t Messages() { return context.Prompt().Shown().size(); }
};

TEST_F(RiskRunDialogs, RunDialogShowsThePlansValues) {
  doc->Settings().risk.m_nRiskIterations = 750;
  doc->Settings().risk.m_eRiskViewType = 1;
  CRiskDlg dialog(*doc);
  // isVisible() is false for every child of a hidden window, so the visibility checks mean
  // something only after show().
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Risk Analysis");
  EXPECT_EQ(dialog.IterationsBox()->value(), 750);
  EXPECT_TRUE(dialog.IterationsBox()->isVisible());
  EXPECT_FALSE(dialog.ConvergenceNote()->isVisible());
  EXPECT_EQ(dialog.ViewTypeBox()->count(), 4);
  EXPECT_EQ(dialog.ViewTypeBox()->currentText(), "Tornado Graph");
  EXPECT_EQ(dialog.LastTimeBox()->text(), "risk analysis has not been run yet");
  EXPECT_TRUE(dialog.LastTimeBox()->isReadOnly());
  // Shown whole, from its first letter.
  EXPECT_GT(dialog.LastTimeBox()->width(),
            dialog.LastTimeBox()->fontMetrics().horizontalAdvance(dialog.LastTimeBox()->text()));
  EXPECT_EQ(dialog.LastTimeBox()->cursorPosition(), 0);
  EXPECT_FALSE(dialog.OptionsButton()->isEnabled()) << "until the options dialog is wired";
  // The spin steps by 50 and stops at 10000.
  dialog.IterationsBox()->setValue(9990);
  // 9990 + 50 would be 10040, so the step has to be cut to 10000.
  dialog.IterationsBox()->stepUp();
  EXPECT_EQ(dialog.IterationsBox()->value(), 10000);
}

TEST_F(RiskRunDialogs, ConvergenceShowsTheNoteInsteadOfTheCount) {
  doc->Settings().risk.m_bRiskUseConvergence = true;
  CRiskDlg dialog(*doc);
  dialog.show();
  EXPECT_FALSE(dialog.IterationsBox()->isVisible());
  EXPECT_TRUE(dialog.ConvergenceNote()->isVisible());
}

TEST_F(RiskRunDialogs, TooManyIterationsKeepTheDialogOpenWithTheLimit) {
  // The limit in the message belongs to this model: 999 tasks with both settings below switched
  // off. Changing one of these inputs can move the expected 89166.
  for (int i = 0; i < 999; ++i) Add("T" + std::to_string(i), 5);
  doc->Settings().risk.m_bSaveResInfo = false;
  doc->Settings().risk.m_bGenerateNPVRiskInfo = false;
  CRiskDlg dialog(*doc);
  dialog.show();
  // One above the limit. The box must hold numbers past the 10000 where its steps stop, or this
  // value would be cut before the Analyze check sees it.
  dialog.IterationsBox()->setValue(89167);
  QTest::mouseClick(dialog.AnalyzeButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(LastMessage(), "Please choose less iterations.\n\nThe maximum allowed for this model is (89166)");

  // The limit itself is accepted, and the same dialog goes on working after a refusal.
  dialog.IterationsBox()->setValue(89166);
  QTest::mouseClick(dialog.AnalyzeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(doc->Settings().risk.m_nRiskIterations, 89166);
}

TEST_F(RiskRunDialogs, CashFlowWindowSwitchesCollectingOn) {
  // Starts off, so the true found at the end can only come from the view type chosen in the
  // dialog.
  doc->Settings().risk.m_bNPVRiskCashFlow = false;
  CRiskDlg dialog(*doc);
  dialog.show();
  dialog.ViewTypeBox()->setCurrentIndex(kRiskViewProbabilisticCashFlow);
  EXPECT_TRUE(dialog.Values().createCashFlow);
  QTest::mouseClick(dialog.AnalyzeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(doc->Settings().risk.m_bNPVRiskCashFlow);
}

TEST_F(RiskRunDialogs, TestRunOpensWithTheStoredPercentile) {
  struct Case {
    int stored;
    bool ticked;
    int shown;
  };
  // The stored number carries two things: zero or a negative value means the box is ticked, and
  // the size is the percentile. So -50 shows ticked with 50, and 70 shows unticked with 70.
  for (const Case c : {Case{0, true, 0}, Case{-50, true, 50}, Case{70, false, 70}}) {
    doc->GetRiskRunState().testRunPercentile = c.stored;
    CRiskTestRun dialog(context.Context(), LoadRiskTestRunValues(*doc));
    EXPECT_EQ(dialog.MostLikelyBox()->isChecked(), c.ticked) << c.stored;
    EXPECT_EQ(dialog.PercentileBox()->value(), c.shown) << c.stored;
    EXPECT_EQ(dialog.ThresholdBox()->value(), 50);
    EXPECT_EQ(dialog.PercentileBox()->maximum(), 100);
    dialog.accept();
    // Saving has to put the sign back: ticked with 50 becomes -50 again, not 50.
    EXPECT_EQ(StoredRiskTestRunPercentile(dialog.Values()), c.stored) << "OK keeps it";
  }
}

TEST_F(RiskRunDialogs, ConvergenceToleranceBelowItsRangeIsRefused) {
  CRiskConvergeDlg dialog(context.Context(), LoadRiskConvergenceValues(*doc));
  dialog.show();
  EXPECT_EQ(dialog.MethodBox()->count(), 4);
  EXPECT_EQ(dialog.MethodBox()->currentIndex(), 3);
  dialog.ToleranceBox(0)->setText("0.00005");
  // Counted just before accept(), so that exactly one new message is tied to this refusal.
  const std::size_t before = Messages();
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Messages(), before + 1);
  EXPECT_EQ(dialog.Values().tolerance[0], 0.1) << "nothing changed";

  // The tolerance is now acceptable, so the next refusal is about the 1 in the second iterations
  // box.
  dialog.ToleranceBox(0)->setText("100");
  dialog.IterationsBox(1)->setValue(1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "2 consecutive iterations at least";
  dialog.IterationsBox(1)->setValue(2);
  dialog.MethodBox()->setCurrentIndex(0);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Values().tolerance[0], 100.0);
  EXPECT_EQ(dialog.Values().iterations[1], 2);
  EXPECT_EQ(dialog.Values().method, 0);
}

}  // namespace
}  // namespace quel
