// The "Set Data Date" dialog offscreen: OK with a date before the plan start
// stays open, a valid one sets the data date, and the Auto Progress choice
// is remembered. Also the risk options' Leveling... button in settings mode.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/levelling/plan_level_model.h"
#include "document/levelling/ui/plan_level_dialog.h"
#include "document/levelling/ui/set_data_date_dialog.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "document/risk/ui/risk_options_dialog.h"
#include "model/records/resource_record.h"
#include "platform/ui/widgets/date_box.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Enters dates into CTimeNowDlg, presses OK and checks the plan's TimeNow together with whether
// the dialog closed. The dialog works through a CTimeNow model built on the same document, so a
// refusal shows in three places: the model's last message, the dialog still being visible, and the
// unchanged date. The last test leaves this dialog and drives the risk options, where a callback
// supplies the levelling dialog.
class SetDataDateDialogTest : public PlanComponentsTest {
 protected:
  // Writes the date in the plan's own format, so that the dialog reads back the same day whatever
  // that format is.
  void TypeDate(CTimeNowDlg& dialog, int date) {
    QLineEdit& edit = dialog.DateBox()->Edit();
    edit.setText(QString::fromStdString(document->FormatDate(date, false)));
  }
  QApplication& app = TestApp();
};

TEST_F(SetDataDateDialogTest, ADateBeforeThePlanStartKeepsTheDialogOpen) {
  const int start = document->PlanInfo().StartDate;
  const int before = document->PlanInfo().TimeNow;
  CTimeNow model(*document);
  CTimeNowDlg dialog(model, *document, nullptr);
  dialog.show();
  dialog.AutoProgressBox()->setChecked(false);
  // One day before the plan start, the nearest whole day that has to be refused.
  TypeDate(dialog, start - document->SubUnitsPerDay());
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(model.GetLastMessage(), 6282);
  EXPECT_TRUE(dialog.isVisible());
  // Compared with the value read before the dialog was made, so a date that was set first and
  // refused afterwards would be noticed.
  EXPECT_EQ(document->PlanInfo().TimeNow, before);
}

TEST_F(SetDataDateDialogTest, OkSetsTheDateAndRemembersAutoProgress) {
  const int start = document->PlanInfo().StartDate;
  const int later = start + 3 * document->SubUnitsPerDay();
  {
    CTimeNow model(*document);
    CTimeNowDlg dialog(model, *document, nullptr);
    dialog.show();
    // The box starts checked; finding it unchecked later therefore means the choice was
    // remembered.
    EXPECT_TRUE(dialog.AutoProgressBox()->isChecked());
    dialog.AutoProgressBox()->setChecked(false);
    TypeDate(dialog, later);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(document->PlanInfo().TimeNow, later);
  // A new model and a new dialog, made after the first pair is gone, so the choice must have been
  // kept outside both of them.
  CTimeNow again(*document);
  CTimeNowDlg reopened(again, *document, nullptr);
  EXPECT_FALSE(reopened.AutoProgressBox()->isChecked());
}

TEST_F(SetDataDateDialogTest, LevelingInRiskOptionsEnablesLevellingEachIteration) {
  CRiskOptionsDlg options(*document, nullptr, nullptr);
  // Two separate reasons: the button has no dialog to open yet, and the box has no levelled
  // resource to work on.
  EXPECT_FALSE(options.LevelingButton()->isEnabled());
  EXPECT_FALSE(options.ResourceLevelBox()->isEnabled());
  options.SetLevelingDialog([this](CBrenmoDoc& plan, QWidget* parent) {
    // The user makes a resource levelled meanwhile, then presses OK.
    EXPECT_TRUE(plan.AddResource("R1", "Crane", kLoadingNormal, 0.0, -1, false, true, false));
    CResource& resource = *plan.GetResource(plan.FindResourceById("R1"));
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 1.0;
    PlanLevelModel model(plan, false);
    CPlanLevelDlg dialog(model, parent);
    EXPECT_EQ(dialog.OkButton()->text(), "OK");
    // Accepted without being shown or run modally, so the callback returns at once with the result
    // the user's OK would give.
    dialog.accept();
    return dialog.result() == QDialog::Accepted && document != nullptr;
  });
  ASSERT_TRUE(options.LevelingButton()->isEnabled());
  QTest::mouseClick(options.LevelingButton(), Qt::LeftButton);
  // The box follows the plan once the callback returns: R1 is levelled now, so levelling in each
  // iteration can be chosen.
  EXPECT_TRUE(options.ResourceLevelBox()->isEnabled());
}

}  // namespace
}  // namespace quel
