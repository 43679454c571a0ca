// The risk analysis options dialog offscreen: its pages, the states that
// follow convergence and the plan's cash-flow dates, a refused count that
// changes nothing, and convergence settings kept through Cancel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "document/risk/ui/risk_converge_dialog.h"
#include "document/risk/ui/risk_options_dialog.h"
#include "document/risk/ui/risk_percentiles_dialog.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Works the risk options dialog through its boxes and buttons, then reads the plan and the profile
// to see what was stored. The options themselves reach the plan on accept, once the iteration
// count has passed its check. The convergence and percentile dialogs opened from here store their
// values when they are confirmed, even if the options are cancelled afterwards. Both are modal, so
// the tests queue a timer to fill them in before they click the button that opens them.
class RiskOptionsDialog : public RiskRunFixture {
 protected:
  RiskOptionsDialog() { TestApp(); }
};

TEST_F(RiskOptionsDialog, PagesAndTheButtonsOfDialogsStillToCome) {
  // A start date of 0 means the plan has none, which leaves the net present value and cash-flow
  // boxes disabled.
  doc->PlanInfo().DCFStartDate = 0;
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Risk Analysis Options");
  ASSERT_EQ(dialog.Tabs()->count(), 3);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Risk Data");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Analysis");
  EXPECT_EQ(dialog.Tabs()->tabText(2), "Warnings");
  EXPECT_FALSE(dialog.SaveNpvBox()->isEnabled()) << "no discounted-cash-flow start date";
  EXPECT_FALSE(dialog.SaveCashFlowBox()->isEnabled());
  for (QPushButton* button : {dialog.SensitivityButton(), dialog.PercentilesButton(), dialog.LevelingButton(),
                              dialog.CashFlowButton()})
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
  // Percentiles... follows "Calculate Risk Percentiles"; the others wait
  // for their dialogs.
  dialog.Tabs()->setCurrentIndex(0);
  // The box is found by its caption, mnemonic ampersand included. If the caption changes, no box
  // is checked and the expectation on the Percentiles button fails.
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (box->text() == "Calculate Risk Percenti&les") box->setChecked(true);
  }
  EXPECT_TRUE(dialog.PercentilesButton()->isEnabled());
  EXPECT_FALSE(dialog.SensitivityButton()->isEnabled());
  EXPECT_EQ(dialog.IterationsBox()->value(), 1000);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(dialog.WarningBox(i)->isChecked());
}

TEST_F(RiskOptionsDialog, ConvergenceSwitchesLatinHypercubeOff) {
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.show();
  dialog.Tabs()->setCurrentIndex(1);
  EXPECT_TRUE(dialog.LatinHypercubeBox()->isEnabled());
  EXPECT_FALSE(dialog.ConvergenceButton()->isEnabled());
  EXPECT_EQ(dialog.IterationsLead()->text(), "Analyze for");
  dialog.ConvergenceBox()->setChecked(true);
  // Turning convergence on both clears and locks the Latin hypercube box, so accept stores the two
  // settings as opposites.
  EXPECT_FALSE(dialog.LatinHypercubeBox()->isChecked());
  EXPECT_FALSE(dialog.LatinHypercubeBox()->isEnabled());
  EXPECT_TRUE(dialog.ConvergenceButton()->isEnabled());
  EXPECT_EQ(dialog.IterationsLead()->text(), "Maximum iterations");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(doc->Settings().risk.m_bRiskUseConvergence);
  EXPECT_FALSE(doc->Settings().risk.m_bUseLHS);
}

TEST_F(RiskOptionsDialog, TooManyIterationsChangeNothing) {
  for (int i = 0; i < 999; ++i) Add("T" + std::to_string(i), 5);
  // The flag is cleared after the tasks are added, so a modified plan further down can only be the
  // dialog's doing.
  doc->SetModifiedFlag(false);
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.show();
  // This switch is the witness for the refused accept: the plan must still have the warning on
  // after the refusal, and off once a valid count is accepted.
  dialog.WarningBox(1)->setChecked(false);
  // Resource data and NPV off: 999 tasks and the plan give 1000 entries.
  dialog.SaveResourcesBox()->setChecked(false);
  dialog.SaveNpvBox()->setChecked(false);
  // One more than the limit of 89166 that the message names; the limit itself is accepted below,
  // so both sides of the boundary are covered.
  dialog.IterationsBox()->setValue(89167);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "Please choose less iterations.\n\nThe maximum allowed for this model is (89166)");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(doc->IsRiskWarningOn(kRiskWarningOutOfRange), 0)
      << "the warning switch is not written before the checks pass";
  // The refused dialog keeps what was entered, so only the count has to be corrected before the
  // second accept.
  dialog.IterationsBox()->setValue(89166);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(doc->IsRiskWarningOn(kRiskWarningOutOfRange), 0);
  EXPECT_EQ(doc->Settings().risk.m_nRiskIterations, 89166);
}

TEST_F(RiskOptionsDialog, CancelKeepsConvergenceSettingsConfirmedInTheirDialog) {
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.show();
  dialog.ConvergenceBox()->setChecked(true);
  // The timer has to be queued before the click, because click() returns only after the
  // convergence dialog has closed.
  QTimer::singleShot(0, [] {
    auto* converge = dynamic_cast<CRiskConvergeDlg*>(QApplication::activeModalWidget());
    if (converge == nullptr) return;
    converge->ToleranceBox(0)->setText("2.5");
    converge->accept();
  });
  dialog.ConvergenceButton()->click();
  dialog.reject();
  // The tolerance of 2.5 outlives the cancelled options, while the convergence switch set in the
  // options dialog does not.
  EXPECT_EQ(doc->Settings().risk.m_dRiskConvergenceTol[0], 2.5);
  EXPECT_FALSE(doc->Settings().risk.m_bRiskUseConvergence) << "the options themselves were cancelled";
}

TEST_F(RiskOptionsDialog, CancelKeepsPercentileEntriesConfirmedInTheirDialog) {
  // With this setting on, the Percentiles button is enabled from the start, and the percentiles
  // dialog shows the same choice checked but locked.
  doc->Settings().risk.m_bCreateRiskWindowAfterAnalysis = true;
  doc->SetModifiedFlag(false);
  const std::size_t before = doc->RiskPercentiles().entries.size();
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.SetPercentileSheets({"Gantt", "Costs"});
  dialog.show();
  // Starts as false, so the test also fails if the percentiles dialog never opens and the timer
  // finds nothing to work on.
  bool boxDisabled = false;
  QTimer::singleShot(0, [&] {
    auto* percentiles = dynamic_cast<CRiskOptionsPercentilesDlg*>(QApplication::activeModalWidget());
    if (percentiles == nullptr) return;
    boxDisabled = !percentiles->CalculateAfterRunBox()->isEnabled() && percentiles->CalculateAfterRunBox()->isChecked() &&
                  !percentiles->CalculateNowButton()->isVisible();
    percentiles->Grid().DeleteEntry(1);
    // Index 0 is the choice of no sheet, so "Gantt" is 1 and "Costs" is 2.
    percentiles->SheetBox()->setCurrentIndex(2);
    percentiles->accept();
  });
  ASSERT_TRUE(dialog.PercentilesButton()->isEnabled());
  dialog.PercentilesButton()->click();
  dialog.reject();
  EXPECT_TRUE(boxDisabled);
  EXPECT_EQ(doc->RiskPercentiles().entries.size(), before - 1);
  EXPECT_EQ(doc->RiskPercentiles().groupName, "Costs");
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(RiskOptionsDialog, DefaultsForNewPlansAreWrittenOnOk) {
  CRiskOptionsDlg dialog(*doc, &context.GetProfile());
  dialog.IterationsBox()->setValue(2500);
  dialog.DefaultsBox()->setChecked(true);
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // The fallbacks 0 here and -1 below differ from the expected 2500 and 1, so a value that was
  // never written cannot pass for a stored one.
  EXPECT_EQ(context.GetProfile().GetProfileInt("Risk", "m_nRiskIterations", 0), 2500);
  EXPECT_EQ(context.GetProfile().GetProfileInt("RiskWarnings", "MLNotSame", -1), 1);
}

}  // namespace
}  // namespace quel
