// The "User Defined Plan Data" dialog driven through its widgets.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_services/ui/custom_data_dialog.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Builds a plan with two named texts, clears its modified flag and works the custom data dialog
// over it through its widgets. The tests pick entries, type, press Save, OK or Cancel, then read
// the plan texts back to see what was stored. The dialog holds a reference to the plan, so the
// plan has to outlive it.
class CustomDataDialogTest : public ::testing::Test {
 protected:
  CustomDataDialogTest() {
    TestApp();
    plan->GetPlanTexts().SetPlanData("RR2-XML", "<Register/>");
    plan->GetPlanTexts().SetPlanData("WeatherMod", "rain");
    plan->SetModifiedFlag(false);
  }

  DocumentTestContext test;
  // A plan without named texts (a new plan starts with its cash-flow settings).
  std::unique_ptr<CBrenmoDoc> plan = test.MakeDocument();
};

TEST_F(CustomDataDialogTest, ListsTheEntriesInTheOrderFirstStoredAndShowsTheFirst) {
  CustomDataDialog dialog(*plan);
  ASSERT_EQ(dialog.NameList()->count(), 2);
  EXPECT_EQ(dialog.NameList()->itemText(0), "RR2-XML");
  // The name was stored as "WeatherMod" and is listed in capitals.
  EXPECT_EQ(dialog.NameList()->itemText(1), "WEATHERMOD");
  EXPECT_EQ(dialog.TextEdit()->toPlainText(), "<Register/>");
  EXPECT_FALSE(dialog.SaveButton()->isEnabled());
  dialog.NameList()->setCurrentIndex(1);
  EXPECT_EQ(dialog.TextEdit()->toPlainText(), "rain");
}

TEST_F(CustomDataDialogTest, AnEditLocksTheListUntilSaveWhichStoresItWithoutMarkingThePlan) {
  CustomDataDialog dialog(*plan);
  dialog.show();
  dialog.TextEdit()->setFocus();
  // The cursor goes to the end so that the typed x is appended: "<Register/>" becomes
  // "<Register/>x".
  dialog.TextEdit()->moveCursor(QTextCursor::End);
  QTest::keyClicks(dialog.TextEdit(), "x");
  EXPECT_FALSE(dialog.NameList()->isEnabled());
  EXPECT_TRUE(dialog.SaveButton()->isEnabled());
  QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.NameList()->isEnabled());
  EXPECT_FALSE(dialog.SaveButton()->isEnabled());
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("RR2-XML"), "<Register/>x");
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(CustomDataDialogTest, OkStoresTheShownTextAndCancelLosesAnEdit) {
  {
    CustomDataDialog dialog(*plan);
    dialog.NameList()->setCurrentIndex(1);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("WEATHERMOD"), "rain");
  {
    CustomDataDialog dialog(*plan);
    // Changes the first entry without pressing Save, so reject has an unsaved edit to drop.
    dialog.TextEdit()->setPlainText("changed");
    dialog.reject();
  }
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("RR2-XML"), "<Register/>");
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(CustomDataDialogTest, APlanWithoutEntriesStoresNothing) {
  auto empty = test.MakeDocument();
  // The whole string list is compared, so an entry added under any name would show up.
  const StringArray before = empty->GetPlanTexts().Strings();
  CustomDataDialog dialog(*empty);
  EXPECT_EQ(dialog.NameList()->count(), 0);
  EXPECT_TRUE(dialog.TextEdit()->isReadOnly());
  dialog.accept();
  EXPECT_EQ(empty->GetPlanTexts().Strings(), before);
}

}  // namespace
}  // namespace quel
