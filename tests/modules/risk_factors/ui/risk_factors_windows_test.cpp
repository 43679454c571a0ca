// The module's windows open, take input and close under the offscreen
// platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "modules/risk_factors/driving_risks.h"
#include "modules/risk_factors/options_form.h"
#include "modules/risk_factors/ui/command_chooser.h"
#include "modules/risk_factors/ui/driving_risks_dialog.h"
#include "modules/risk_factors/ui/options_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::riskfactors {
namespace {

TEST(RiskFactorsWindows, TheChooserGivesTheChosenWordOnOkAndNothingOnCancel) {
  TestApp();
  frmCommandSelect chooser;
  EXPECT_EQ(chooser.List()->currentText(), "edit");
  chooser.List()->setCurrentIndex(3);
  // exec blocks until the dialog ends, so accept is queued beforehand and runs once the dialog's
  // event loop starts.
  QTimer::singleShot(0, &chooser, [&] { chooser.accept(); });
  chooser.m_bOK = false;
  chooser.exec();
  // Index 3 of the list is the word "save", and the choice can still be read after the dialog has
  // closed.
  EXPECT_EQ(chooser.m_strSelectCommand, "save");
  frmCommandSelect cancelled;
  QTimer::singleShot(0, &cancelled, [&] { cancelled.reject(); });
  cancelled.exec();
  EXPECT_FALSE(cancelled.m_bOK);
}

TEST(RiskFactorsWindows, OptionsShowTheFormAndEnableTheFileControlsForTheFirstChoice) {
  TestApp();
  OptionsForm form;
  form.SelectOption(2);
  form.fileName = "/tmp/factors.xml";
  int helped = 0;
  // The second callback is the one the Help button runs; the first does nothing here. The dialog
  // stays open after Help, so Cancel can still reject it.
  frmLoadRiskFactors dialog(form, {[] {}, [&] { ++helped; }});
  EXPECT_TRUE(dialog.Option(2)->isChecked());
  // Choice 2 leaves the file name disabled although the form already has one; choosing 1 enables
  // it.
  EXPECT_FALSE(dialog.FileName()->isEnabled());
  dialog.Option(1)->click();
  EXPECT_TRUE(dialog.FileName()->isEnabled());
  dialog.HelpButton()->click();
  EXPECT_EQ(helped, 1);
  dialog.CancelButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(RiskFactorsWindows, DrivingRisksRedrawsForTheModeAndTheSpinAndCopiesTheTable) {
  TestApp();
  std::vector<clsRiskFactor> factors(3);
  // Duration values are 0.1, 0.2 and 0.3, cost values -0.2, -0.4 and -0.6. The largest effect
  // comes last in the input and the two sets differ, so both the ranking and the mode show in the
  // results.
  for (std::size_t i = 0; i < factors.size(); ++i) {
    factors[i].strDescription = "F" + std::to_string(i + 1);
    factors[i].dblDurSens = 0.1 * static_cast<double>(i + 1);
    factors[i].m_dCostSens = -0.2 * static_cast<double>(i + 1);
  }
  DrivingRisksChart chart(factors, 10, "Plan");
  frmTornado dialog(chart);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Driving Risks");
  // Three factors cap the count at 3 although the chart is given 10, so the spin up below changes
  // nothing.
  EXPECT_EQ(dialog.TopRisks()->text(), "3");
  dialog.SpinUp()->click();
  EXPECT_EQ(dialog.TopRisks()->text(), "3");
  dialog.SpinDown()->click();
  EXPECT_EQ(dialog.TopRisks()->text(), "2");
  dialog.CostOption()->click();
  EXPECT_EQ(chart.Plot().Title(), "Risk Factors Driving Project Cost");
  // The spin down to 2 still holds after the mode changes, so the channel has two points.
  EXPECT_EQ(chart.Plot().Channels()[0].Count(), 2u);
  dialog.Plot()->grab();
  dialog.CopyButton()->click();
  // The copied table has all three factors, not just the two drawn, with the greatest effect
  // first: -0.6 becomes -60.00%. Each row ends with a tab and CRLF.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "3\tF3\t-60.00%\t\r\n2\tF2\t-40.00%\t\r\n1\tF1\t-20.00%\t\r\n");
  dialog.CloseButton()->click();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace quel::riskfactors
