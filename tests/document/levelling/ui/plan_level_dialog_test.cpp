// The "Level Resources" dialog offscreen: its pages, the suspend fields'
// texts as the user types, Restore Default, and the two modes.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "document/levelling/plan_level_model.h"
#include "document/levelling/ui/plan_level_dialog.h"
#include "document/plan_settings.h"
#include "model/records/resource_record.h"
#include "platform/ui/widgets/tab_window.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Drives CPlanLevelDlg with Qt mouse and key events and checks both what its widgets show and what
// the plan's levelling settings hold afterwards. Each test prepares the plan first, then builds a
// PlanLevelModel and a dialog on top of it; the dialog refers to the model and the model to the
// document, so they are created in that order and destroyed in reverse. Accepting the dialog
// writes the settings, rejecting it leaves them as they were. Pages are picked by index: 2 holds
// the priority list and 3 the suspend fields.
class PlanLevelDialogTest : public PlanComponentsTest {
 protected:
  // Adds the one resource these tests level, with a constant supply of 2, which the list shows as
  // "R1, Crane, [2]".
  void AddCrane() {
    EXPECT_TRUE(document->AddResource("R1", "Crane", kLoadingNormal, 0.0, -1, false, true, false));
    CResource& resource = *document->GetResource(document->FindResourceById("R1"));
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 2.0;
  }
  PlanLevellingSettings& Levelling() { return document->Settings().levelling; }

  QApplication& app = TestApp();
};

TEST_F(PlanLevelDialogTest, LevelNowNeedsALevelledResource) {
  PlanLevelModel empty(*document, true);
  CPlanLevelDlg dialog(empty, nullptr);
  ASSERT_EQ(dialog.Tabs()->count(), 4);
  EXPECT_EQ(dialog.Tabs()->tabText(3), "Suspend and Resume");
  EXPECT_EQ(dialog.OkButton()->text(), "Level Now");
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // The two lines are the explanation, not resources; with the crane added the count below falls
  // to 1.
  ASSERT_EQ(dialog.ResourceList()->count(), 2);
  EXPECT_EQ(dialog.ResourceList()->item(0)->text(), "There are no resources to level");

  AddCrane();
  // A second model and dialog, built after the crane was added, show the state a user would find
  // on opening the dialog again.
  PlanLevelModel levelled(*document, true);
  CPlanLevelDlg withCrane(levelled, nullptr);
  EXPECT_TRUE(withCrane.OkButton()->isEnabled());
  ASSERT_EQ(withCrane.ResourceList()->count(), 1);
  EXPECT_EQ(withCrane.ResourceList()->item(0)->text(), "R1, Crane, [2]");
}

// "Set Resources..." opens the plan's resource dialog (here an editor that
// makes the crane a levelled resource); the list and Level Now follow the
// edit. Without an editor the button stays disabled.
TEST_F(PlanLevelDialogTest, SetResourcesEditsThePlansResourcesAndRefillsTheList) {
  PlanLevelModel model(*document, true);
  // Built without an editor callback, so the button has nothing to open.
  CPlanLevelDlg without(model, nullptr);
  EXPECT_FALSE(without.SetResourcesButton()->isEnabled());

  std::vector<int> asked;
  CPlanLevelDlg dialog(model, nullptr, [&](int resource) {
    asked.push_back(resource);
    // The editor is called twice in this test, by the button and by the double click, and the
    // crane may be added just once.
    if (document->FindResourceById("R1") < 0) AddCrane();
  });
  ASSERT_TRUE(dialog.SetResourcesButton()->isEnabled());
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  QTest::mouseClick(dialog.SetResourcesButton(), Qt::LeftButton);
  // The button names no particular resource, which the callback sees as -1; a double-clicked line
  // passes its resource's index instead.
  ASSERT_EQ(asked, std::vector<int>{-1});
  // The same dialog and model are still in use, so the edit has to be picked up when the callback
  // returns, without reopening.
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  ASSERT_EQ(dialog.ResourceList()->count(), 1);
  EXPECT_EQ(dialog.ResourceList()->item(0)->text(), "R1, Crane, [2]");

  // A double-clicked resource line opens the dialog on that resource.
  QListWidget& list = *dialog.ResourceList();
  // The signal is emitted directly, which spares the test from working out where the line is on
  // screen.
  emit list.itemDoubleClicked(list.item(0));
  EXPECT_EQ(asked, (std::vector<int>{-1, document->FindResourceById("R1")}));
}

TEST_F(PlanLevelDialogTest, SettingsModeKeepsOkAndOffersNoStepThrough) {
  PlanLevelModel model(*document, false);
  CPlanLevelDlg dialog(model, nullptr);
  EXPECT_EQ(dialog.OkButton()->text(), "OK");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  // Settings mode starts no levelling run, so there would be nothing to step through.
  EXPECT_FALSE(dialog.StepThroughBox()->isEnabled());
}

TEST_F(PlanLevelDialogTest, TypedZeroShowsUnlimitedAndOkStoresZero) {
  Levelling().SplitDefaultAllowed = true;
  Levelling().SplitDefaultMaxSplits = 3;
  // Both fields start with a real limit, so "Unlimited" can come from nothing but the typed zero.
  Levelling().SplitDefaultMaxNonWork = document->SubUnitsPerDay();
  PlanLevelModel model(*document, false);
  CPlanLevelDlg dialog(model, nullptr);
  // Shown and turned to the suspend page before typing, since a widget on a hidden page cannot
  // take the focus.
  dialog.show();
  dialog.Tabs()->setCurrentIndex(3);
  for (QLineEdit* edit : {dialog.MaxSplitsEdit(), dialog.MaxNonWorkEdit()}) {
    edit->setFocus();
    // Selecting everything lets the key replace the old text; otherwise "0" would be added to it,
    // making "30" out of "3".
    edit->selectAll();
    QTest::keyClicks(edit, "0");
    EXPECT_EQ(edit->text(), "Unlimited");
  }
  dialog.MinWorkEdit()->setFocus();
  dialog.MinWorkEdit()->selectAll();
  QTest::keyClicks(dialog.MinWorkEdit(), "3");
  // The minimum work is reformatted on leaving the field, not while typing, so Tab is needed
  // before its text can be checked.
  QTest::keyClick(dialog.MinWorkEdit(), Qt::Key_Tab);
  EXPECT_EQ(dialog.MinWorkEdit()->text().toStdString(), document->FormatDuration(3 * document->SubUnitsPerDay(), false));
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 0);
  EXPECT_EQ(Levelling().SplitDefaultMaxNonWork, 0);
  EXPECT_EQ(Levelling().SplitDefaultMinWork, 3 * document->SubUnitsPerDay());
}

TEST_F(PlanLevelDialogTest, TheSuspendFieldsSpinWithTheArrowKeys) {
  Levelling().SplitDefaultAllowed = true;
  Levelling().SplitDefaultMaxSplits = 2;
  PlanLevelModel model(*document, false);
  CPlanLevelDlg dialog(model, nullptr);
  dialog.show();
  dialog.Tabs()->setCurrentIndex(3);
  QLineEdit* splits = dialog.MaxSplitsEdit();
  splits->setFocus();
  QTest::keyClick(splits, Qt::Key_Up);
  EXPECT_EQ(splits->text(), "3");
  // From 3 the arrow goes to 2, then 1, then 0, which is shown as "Unlimited" and stored as 0 by
  // OK.
  for (int i = 0; i < 3; ++i) QTest::keyClick(splits, Qt::Key_Down);
  EXPECT_EQ(splits->text(), "Unlimited");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 0);
}

TEST_F(PlanLevelDialogTest, UncheckedSuspendDisablesTheEditsYetStoresThem) {
  Levelling().SplitDefaultAllowed = true;
  PlanLevelModel model(*document, false);
  CPlanLevelDlg dialog(model, nullptr);
  dialog.show();
  dialog.Tabs()->setCurrentIndex(3);
  // Set while the field is still enabled; the value has to survive both the disabling and OK.
  dialog.MaxSplitsEdit()->setText("7");
  // Clicks near the left edge, on the check mark itself. The default is the widget's centre, which
  // can lie beyond the label when the layout stretches the box, and a click there does not toggle
  // it.
  QTest::mouseClick(dialog.SplitAllowedBox(), Qt::LeftButton, {}, QPoint(6, dialog.SplitAllowedBox()->height() / 2));
  EXPECT_FALSE(dialog.MaxSplitsEdit()->isEnabled());
  EXPECT_FALSE(dialog.MinWorkEdit()->isEnabled());
  EXPECT_FALSE(dialog.MaxNonWorkEdit()->isEnabled());
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(Levelling().SplitDefaultAllowed);
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 7);
}

TEST_F(PlanLevelDialogTest, RestoreDefaultListsTheFloatsAndCancelStoresNothing) {
  Levelling().LevelPriorityName = "Mine";
  // One key to begin with, so that the change from one line to two shows that the button refilled
  // the list.
  Levelling().LevelPriority = {LevelPriorityKey{kFieldPriority}};
  PlanLevelModel model(*document, false);
  CPlanLevelDlg dialog(model, nullptr);
  dialog.show();
  dialog.Tabs()->setCurrentIndex(2);
  ASSERT_EQ(dialog.PriorityList()->count(), 1);
  QTest::mouseClick(dialog.RestoreDefaultButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.PriorityList()->count(), 2);
  EXPECT_EQ(dialog.PriorityList()->item(0)->text(), "Total Start Float");
  EXPECT_EQ(dialog.PriorityList()->item(1)->text(), "Free Start Float");
  dialog.reject();
  // The list already showed the default when the dialog was rejected, so the old name shows that
  // Restore Default changed the model and not the plan.
  EXPECT_EQ(Levelling().LevelPriorityName, "Mine");
}

}  // namespace
}  // namespace quel
