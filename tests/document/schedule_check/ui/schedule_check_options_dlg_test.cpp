// The "Schedule Check" options dialog driven through its boxes and buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "document/schedule_check/schedule_check.h"
#include "document/schedule_check/ui/schedule_check_options_dlg.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class ScheduleCheckOptionsDlgTest : public ::testing::Test {
 protected:
  ScheduleCheckOptionsDlgTest() {
    TestApp();
    test.Context().m_strProgramFolder = programFolder.path();
    std::filesystem::create_directories(programFolder.path() / "Others");
    std::filesystem::copy_file(SourceTreePath("resources/Others/DefaultScheduleRationale.xml"),
                               programFolder.path() / "Others" / kScheduleRationaleFile);
  }
  void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

  TempDir programFolder;
  TempDir userFolder;
  DocumentTestContext test;
};

TEST_F(ScheduleCheckOptionsDlgTest, SelectAllAndTheOpenEndedRuleFollowTheBoxes) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  EXPECT_TRUE(dialog.Box("SelectAll")->isChecked());
  EXPECT_FALSE(dialog.ApplyButton()->isEnabled());
  Click(dialog.Box("ChkFF"));
  EXPECT_FALSE(dialog.Box("SelectAll")->isChecked());
  EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
  EXPECT_TRUE(dialog.CategoryEdit()->isEnabled());
  Click(dialog.Box("ChkOpenEnded"));
  EXPECT_FALSE(dialog.CategoryEdit()->isEnabled());
  EXPECT_FALSE(dialog.Box("ChkLackingPred")->isEnabled());
  EXPECT_TRUE(dialog.Box("ChkIgnoreTasks")->isChecked());
  Click(dialog.Box("SelectAll"));
  EXPECT_TRUE(dialog.Box("ChkFF")->isChecked());
  EXPECT_TRUE(dialog.CategoryEdit()->isEnabled());
}

TEST_F(ScheduleCheckOptionsDlgTest, RunCheckWithNothingChosenIsRefusedAndSavesNothing) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  Click(dialog.Box("SelectAll"));
  for (const char* key : {"BookMark", "IncludeRationale", "AddToPlan"}) {
    dialog.Box(key)->setChecked(false);
  }
  QTest::mouseClick(dialog.RunCheckButton(), Qt::LeftButton);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "At least one option in the check list must be selected to run the schedule check report.");
  EXPECT_FALSE(test.GetProfile().SectionExists(kScheduleCheckSection));
  EXPECT_EQ(dialog.result(), 0);
  dialog.Box("BookMark")->setChecked(true);
  dialog.LagEdit()->setValue(5);
  QTest::mouseClick(dialog.RunCheckButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "ChkLagLength", 0), 5);
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "ChkConstraint", -1), 0);
}

TEST_F(ScheduleCheckOptionsDlgTest, TheRationaleOfLagsLongerIsEditedAsNumberFour) {
  CScheduleCheckOptionsDlg dialog(test.Context(), userFolder.path(), nullptr);
  dialog.show();
  dialog.RationaleList()->setCurrentIndex(3);
  EXPECT_EQ(dialog.RationaleList()->currentText(), "Lags longer than");
  dialog.RationaleEdit()->setPlainText("typed for long lags");
  QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  ASSERT_TRUE(model.LoadRationale());
  EXPECT_EQ(model.RationaleText(4), "typed for long lags");
  EXPECT_EQ(test.GetProfile().GetProfileInt(kScheduleCheckSection, "RationaleIndex", 0), 3);
}

}  // namespace
}  // namespace quel
